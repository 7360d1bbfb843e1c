// The main of the window-free test suites: every test case, and the cases that skipped named
// (tests/support/SkippedCases.h).

#include <gtest/gtest.h>

#include "tests/support/SkippedCases.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return test_support::RunAllTestsNamingSkips();
}
