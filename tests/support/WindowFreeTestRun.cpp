// The run of the window-free test suites (tests/support/TestRuns.h).

#include <gtest/gtest.h>

#include "tests/support/CaseFolders.h"
#include "tests/support/SkippedCases.h"
#include "tests/support/TestRuns.h"

namespace test_support {

int RunWindowFreeTests(int& argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseFolders);
    return RunAllTestsNamingSkips();
}

}  // namespace test_support
