#pragma once

// How a test program ends when some of its cases skipped: the cases of a suite run in groups
// that share a process (cmake/QvTestGroups.cmake), and a group passes when its process exits
// with 0, so a case that skips inside a group would pass without a word. Here a process in which
// no case failed but some skipped names each of them with its reason and exits with
// kSkippedExitCode, which CTest reads as skipped (SKIP_RETURN_CODE of every group); scripts/test
// lists those names again after the run.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace test_support {

// The exit status of a test program in which no case failed and some skipped (set where the
// mains are built, in tests/CMakeLists.txt, which gives CTest the same).
inline constexpr int kSkippedExitCode = QV_TEST_SKIPPED_STATUS;

// What starts the line of each skipped case ("Skipped case: Suite.Case: reason").
inline constexpr const char* kSkippedCaseLine = "Skipped case: ";

// The reason a skipped case gave, on one line.
inline std::string SkipReason(const ::testing::TestResult& result) {
    std::string reason;
    for (int i = 0; i < result.total_part_count(); ++i) {
        const ::testing::TestPartResult& part = result.GetTestPartResult(i);
        if (part.skipped()) {
            reason += part.message();
        }
    }
    for (char& c : reason) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return reason;
}

// Runs every case (after InitGoogleTest); RUN_ALL_TESTS()'s status, or kSkippedExitCode when no
// case failed and some skipped, which are named on the standard output. A run whose filter
// matches no case fails, saying so: a group of CTest that names cases no longer there (renamed,
// removed) would otherwise pass with nothing run.
inline int RunAllTestsNamingSkips() {
    const int status = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (status == 0 && run.test_to_run_count() == 0 && !GTEST_FLAG_GET(list_tests)) {
        std::cout << "No case matches the filter \"" << GTEST_FLAG_GET(filter)
                  << "\": nothing ran\n";
        std::cout.flush();
        return 1;
    }
    if (status != 0 || run.skipped_test_count() == 0) {
        return status;
    }
    for (int s = 0; s < run.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *run.GetTestSuite(s);
        for (int c = 0; c < suite.total_test_count(); ++c) {
            const ::testing::TestInfo& info = *suite.GetTestInfo(c);
            if (info.result()->Skipped()) {
                std::cout << kSkippedCaseLine << suite.name() << '.' << info.name() << ": "
                          << SkipReason(*info.result()) << '\n';
            }
        }
    }
    std::cout.flush();
    return kSkippedExitCode;
}

}  // namespace test_support
