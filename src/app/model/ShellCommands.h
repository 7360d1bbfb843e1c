#pragma once

// Carries out a command of the command line or one that a second start handed over: open a file
// as File Open does, or print one. Printing opens the file only when it is not the open project
// already, and afterwards closes only what it opened itself.

#include <functional>

#include "app/model/ProjectDocument.h"
#include "app/model/SeqCommandLine.h"

namespace app {

// Prints the open project with the command's printer (print-to) or the default one.
using PrintProject =
    std::function<void(ProjectDocument& document, const ShellCommandText& command)>;

// False when the file could not be opened (nothing was printed).
bool ExecuteShellCommand(const ShellCommandText& command, ProjectSession& session,
                         const PrintProject& print);

}  // namespace app
