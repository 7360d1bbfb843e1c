#pragma once

// The file dialog of project files, as the program's Save As and the explorer's save show it:
// the project's filter and then all files, ".twp" appended to a name typed without an
// extension, a question before a file is replaced, and a project never saved proposed among
// the user's documents.

#include <string>

#include "uikit/model/FileDialog.h"

namespace app {

// The request of the project file dialog in the mode, starting with the path (may be empty).
uikit::FileDialogRequest ProjectFileDialogRequest(uikit::FileDialogRequest::Mode mode,
                                                  const std::string& initialPath);

}  // namespace app
