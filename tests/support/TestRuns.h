#pragma once

// What the test programs' mains run. Each main is a file of its own that holds nothing but
// `main` and its call of one of these, compiled into a library of its own: a linker that looks
// in that library for any other symbol (a function of a header the main's file included) never
// finds it there, so a suite with a main of its own never gets a second one.

namespace test_support {

// The window-free suites: every test case, each in folders of its own
// (tests/support/CaseFolders.h), the cases that skipped named (tests/support/SkippedCases.h), and
// a missing test data folder named (tests/support/MissingTestData.h).
int RunWindowFreeTests(int& argc, char** argv);

// The suites with widgets: the QApplication on the offscreen platform, so that they run without
// a display, a watch that fails a test whose modal window nothing answers, then every test case
// on the GUI thread, each in folders of its own and from a clean state of the application
// (tests/support/CleanWidgetState.h), the cases that skipped named, and a missing test data
// folder named. `argc` must outlive the run: the application keeps it.
int RunWidgetTests(int& argc, char** argv);

}  // namespace test_support
