/*
 * Turns a load or save choice into a file dialog request, and wraps the file work that follows so
 * that a thrown error becomes one message box and a false return.
 */
#include "explorer/trim/SetupFiles.h"

#include <exception>

#include "platform/Windows1252.h"
#include "uikit/WyvDialog.h"

using uikit::CWyvDialog;
using uikit::FileDialogRequest;
using uikit::SplitFileDialogFilter;

namespace explorer {

FileDialogRequest SetupFileRequest(FileDialogRequest::Mode mode, const char* filter,
                                   const char* suffix, const std::string& folder) {
    FileDialogRequest request;
    request.mode = mode;
    request.filter = filter;
    request.entries = SplitFileDialogFilter(request.filter);
    request.defaultSuffixes = {suffix, ""};
    request.initialFolder = folder;
    // For open this is true and noReadOnlyReturn below is false; for save the two swap.
    request.fileMustExist = mode == FileDialogRequest::open;
    request.overwritePrompt = true;
    request.noReadOnlyReturn = mode == FileDialogRequest::save;
    return request;
}

bool RunSetupFileAction(CWyvDialog& dialog, const char* verb, const std::string& path,
                        const std::function<void()>& action) {
    try {
        // A normal return counts as success, so the action must throw to report failure. Only
        // types derived from std::exception are caught; others reach the caller.
        action();
        return true;
    } catch (const std::exception& e) {
        dialog.MessageBox(std::string("The settings cannot be ") + verb + " " +
                              platform::TextOfFileName(path) + ": " + e.what(),
                          std::nullopt, {});
        return false;
    }
}

}  // namespace explorer
