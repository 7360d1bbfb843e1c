#pragma once

// The windows the program registers with its application before start-up: the explorer's
// factory and the templates of the fragment and contig windows. A window that is not
// registered is not in the program: without an explorer the main frame is the window the user
// works in, and without a template no window of that kind opens. The program's tests register
// the same windows through the same function.

#include "app/api/AppShell.h"

namespace app {
class SequenceApp;
}

// The explorer window the program shows.
app::ExplorerFactory ProgramExplorerFactory();

void RegisterProgramWindows(app::SequenceApp& application);
