/*
 * Fills in the settings for opening or saving a project file and leaves showing the dialog to the
 * caller.
 */
#include "app/api/ProjectFileDialog.h"

#include "uikit/KitFileDialog.h"

using uikit::FileDialogRequest;

namespace app {

FileDialogRequest ProjectFileDialogRequest(FileDialogRequest::Mode mode,
                                           const std::string& initialPath) {
    FileDialogRequest request;
    request.mode = mode;
    request.filter = "Tarnwickglade project (*.twp)|*.twp|All Files (*.*)|*.*||";
    request.entries = uikit::SplitFileDialogFilter(request.filter);
    // One suffix for each filter entry, in the same order.
    request.defaultSuffixes = {"twp", ""};
    request.initialPath = initialPath;
    // A project never saved is first saved among the user's documents.
    if (mode == FileDialogRequest::save && initialPath.find('/') == std::string::npos) {
        request.initialFolder = uikit::NewDocumentFolder();
    }
    request.fileMustExist = mode == FileDialogRequest::open;
    request.overwritePrompt = true;
    return request;
}

}  // namespace app
