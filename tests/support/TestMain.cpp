// The main of the window-free test suites: every test case, each in folders of its own
// (tests/support/CaseFolders.h), and the cases that skipped named (tests/support/SkippedCases.h).

#include <gtest/gtest.h>

#include "tests/support/CaseFolders.h"
#include "tests/support/SkippedCases.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new test_support::CaseFolders);
    return test_support::RunAllTestsNamingSkips();
}
