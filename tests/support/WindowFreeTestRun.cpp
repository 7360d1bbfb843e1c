// The run of the window-free test suites (tests/support/TestRuns.h).

#include <gtest/gtest.h>

#include "tests/support/CaseFolders.h"
#include "tests/support/MissingTestData.h"
#include "tests/support/SkippedCases.h"
#include "tests/support/TestRuns.h"

namespace test_support {

int RunWindowFreeTests(int& argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new CaseFolders);
    listeners.Append(new MissingTestData);
    return RunAllTestsNamingSkips();
}

}  // namespace test_support
