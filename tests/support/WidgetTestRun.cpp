// The run of the test suites with widgets (tests/support/TestRuns.h).

#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/CaseFolders.h"
#include "tests/support/CleanWidgetState.h"
#include "tests/support/MissingTestData.h"
#include "tests/support/SkippedCases.h"
#include "tests/support/TestRuns.h"
#include "tests/support/UnansweredModals.h"
#include "tests/support/WindowRuleFaults.h"

namespace test_support {

int RunWidgetTests(int& argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    new UnansweredModals(application);
    WindowRuleFaults::Install();
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new CaseFolders);
    listeners.Append(new CleanWidgetState);
    listeners.Append(new MissingTestData);
    return RunAllTestsNamingSkips();
}

}  // namespace test_support
