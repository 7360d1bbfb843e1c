#include "app/AppServices.h"

#include <filesystem>

#include "app/api/TWDialog.h"
#include "app/model/AppSettings.h"
#include "app/model/ShellUtilities.h"
#include "sequencing/project/KySeqProject.h"

namespace app {

void AppMessages::ShowWarning(const std::string& text) {
    TwMessageBox(frames_, text, {platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
}

std::unique_ptr<CKySeqProject> AppProjectServices::MakeProject() {
    return std::make_unique<CKySeqProject>(host_);
}

bool AppProjectServices::ImportFragmentFile(CKySeqProject& project, DocumentFileType type,
                                            const std::string& path) {
    const FragmentFileImport result = project.ImportFragmentFile(type, path);
    const std::string name = std::filesystem::path(path).filename().string();
    if (!result.error.empty()) {
        messages_.ShowWarning(result.error);
    } else if (result.ending != seqReadNoMore) {
        messages_.ShowWarning(FormatMoleculeReadError(name, result.line, result.ending));
    }
    if (const std::string notice = result.LeftOutNotice(name); !notice.empty()) {
        messages_.ShowWarning(notice);
    }
    return result.imported > 0;
}

bool AppProjectServices::LoadAssemblySettings(const std::string& path) {
    AppSettings* settings = settings_();
    return settings != nullptr && settings->LoadSettings(path);
}

}  // namespace app
