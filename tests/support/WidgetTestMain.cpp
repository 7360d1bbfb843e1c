// The main of the test suites with widgets; what it runs is tests/support/WidgetTestRun.cpp.

#include "tests/support/TestRuns.h"

int main(int argc, char** argv) {
    return test_support::RunWidgetTests(argc, argv);
}
