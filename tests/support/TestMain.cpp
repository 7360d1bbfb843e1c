// The main of the window-free test suites; what it runs is tests/support/WindowFreeTestRun.cpp.

#include "tests/support/TestRuns.h"

int main(int argc, char** argv) {
    return test_support::RunWindowFreeTests(argc, argv);
}
