// The run of the window-free test suites (tests/support/TestRuns.h).

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <utility>

#include "tests/support/CaseFolders.h"
#include "tests/support/MissingTestData.h"
#include "tests/support/SkippedCases.h"
#include "tests/support/TestRuns.h"

namespace test_support {

namespace {

// The locale a run is asked to take, as the program takes the environment's at start: the
// locale runs of a suite's cases that format or parse numbers (tests/locale/CMakeLists.txt).
// A run that cannot take it fails every case, since its cases would prove nothing.
class AskedLocale : public ::testing::Environment {
public:
    explicit AskedLocale(std::string locale) : locale_(std::move(locale)) {}

    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, locale_.c_str()), nullptr)
            << "the locale " << locale_ << " cannot be taken (scripts/setup-deps generates it)";
    }

private:
    std::string locale_;
};

}  // namespace

int RunWindowFreeTests(int& argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new CaseFolders);
    listeners.Append(new MissingTestData);
    if (const char* locale = std::getenv("QV_TEST_LOCALE"); locale != nullptr && *locale != 0) {
        ::testing::AddGlobalTestEnvironment(new AskedLocale(locale));
    }
    return RunAllTestsNamingSkips();
}

}  // namespace test_support
