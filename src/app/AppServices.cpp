/*
 * Reports warnings and carries out project steps that need the program's host, messages or
 * settings; an import sends its texts to the message sink and returns only whether it brought
 * anything in.
 */
#include "app/AppServices.h"

#include "app/api/TWDialog.h"
#include "app/model/AppSettings.h"
#include "app/model/ShellUtilities.h"
#include "sequencing/project/KySeqProject.h"

namespace app {

void AppMessages::ShowWarning(const std::string& text) {
    if (gathered_ != nullptr) {
        gathered_->push_back(text);
        return;
    }
    TwMessageBox(frames_, text, {platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
}

std::unique_ptr<CKySeqProject> AppProjectServices::MakeProject() {
    return std::make_unique<CKySeqProject>(host_);
}

bool AppProjectServices::ImportFragmentFile(CKySeqProject& project, DocumentFileType type,
                                            const std::string& path) {
    const platform::Result<FragmentFileImport> result = project.ImportFragmentFile(type, path);
    if (const std::optional<std::string> problem = ImportProblem(result, path)) {
        messages_.ShowWarning(*problem);
    }
    if (const std::optional<std::string> notice = ImportNotice(result, path)) {
        messages_.ShowWarning(*notice);
    }
    // A reported problem or notice does not decide the answer: one fragment imported gives true, a
    // successful result with none gives false.
    return result && result.value().imported > 0;
}

bool AppProjectServices::LoadAssemblySettings(const std::string& path) {
    // Asked for at each call, since the settings may not exist yet; null then means false.
    AppSettings* settings = settings_();
    return settings != nullptr && settings->LoadSettings(path);
}

}  // namespace app
