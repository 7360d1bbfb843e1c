#pragma once

// The project document's dialogs: the file dialog of project files (app/api/ProjectFileDialog.h)
// and the document's questions and failures in the program's message box.

#include <optional>
#include <string>
#include <vector>

#include "app/api/ProjectFileDialog.h"
#include "app/api/TopFrames.h"
#include "app/model/ProjectDocument.h"
#include "uikit/model/FileDialog.h"

namespace app {

// The document's questions and reports through the program's message box and file dialog.
class AppDocumentPrompter : public DocumentPrompter {
public:
    AppDocumentPrompter(const TopFrames& frames, uikit::FileDialogService& dialogs)
        : frames_(frames), dialogs_(dialogs) {}

    SaveAnswer AskSaveChanges(const std::string& question) override;
    std::optional<std::string> AskSavePath(const std::string& suggestedName) override;
    void ReportError(const std::string& text) override;
    // While `texts` is set, a reported error goes into it instead of a box (a step that tells
    // its user once, at its end); null: shown as it comes.
    void GatherInto(std::vector<std::string>* texts) { gathered_ = texts; }

private:
    const TopFrames& frames_;
    uikit::FileDialogService& dialogs_;
    std::vector<std::string>* gathered_ = nullptr;
};

}  // namespace app
