/*
 * Puts a project document's save questions and failures to the user through message boxes and a
 * file dialog; failures can go into a list instead.
 */
#include "app/ProjectDialogs.h"

#include "app/api/TWDialog.h"

using uikit::FileDialogChoice;
using uikit::FileDialogRequest;

namespace app {

SaveAnswer AppDocumentPrompter::AskSaveChanges(const std::string& question) {
    platform::MessageBoxType type;
    type.buttons = platform::MessageButtons::YesNoCancel;
    type.icon = platform::MessageIcon::Exclamation;
    switch (TwMessageBox(frames_, question, type)) {
        case platform::MessageAnswer::Yes:
            return SaveAnswer::yes;
        case platform::MessageAnswer::No:
            return SaveAnswer::no;
        // Any answer other than Yes or No counts as cancel, so changes are dropped only on an
        // explicit No.
        default:
            return SaveAnswer::cancel;
    }
}

std::optional<std::string> AppDocumentPrompter::AskSavePath(const std::string& suggestedName) {
    std::optional<FileDialogChoice> choice =
        dialogs_.Run(ProjectFileDialogRequest(FileDialogRequest::save, suggestedName));
    if (!choice) {
        return std::nullopt;
    }
    return choice->path;
}

void AppDocumentPrompter::ReportError(const std::string& text) {
    // The list belongs to the caller, who must set it back to null before the list is destroyed.
    if (gathered_ != nullptr) {
        gathered_->push_back(text);
        return;
    }
    platform::MessageBoxType type;
    type.icon = platform::MessageIcon::Exclamation;
    TwMessageBox(frames_, text, type);
}

}  // namespace app
