#pragma once

// The setup files of the trimmers' settings dialogs: the file dialog request for loading or
// saving one, and a file action whose failure the dialog shows in its own message box.

#include <functional>
#include <string>

#include "uikit/model/FileDialog.h"

namespace uikit {
class CWyvDialog;
}  // namespace uikit

namespace explorer {

// An open (the file must exist) or save (asks before replacing) request with the filter, the
// extension given to a name typed without one, and the folder to start in.
uikit::FileDialogRequest SetupFileRequest(uikit::FileDialogRequest::Mode mode, const char* filter,
                                          const char* suffix, const std::string& folder = {});

// Runs the action; a file or archive error is shown as "The settings cannot be <verb> <path>:
// <reason>" and leaves the dialog as it was. Whether the action succeeded.
bool RunSetupFileAction(uikit::CWyvDialog& dialog, const char* verb, const std::string& path,
                        const std::function<void()>& action);

}  // namespace explorer
