// The main of the test suites with widgets: the QApplication on the offscreen platform, so that
// they run without a display, a watch that fails a test whose modal window nothing answers, then
// every test case on the GUI thread, each in folders of its own and from a clean state of the
// application (tests/support/CaseFolders.h, tests/support/CleanWidgetState.h), and the cases
// that skipped named (tests/support/SkippedCases.h).

#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/CaseFolders.h"
#include "tests/support/CleanWidgetState.h"
#include "tests/support/SkippedCases.h"
#include "tests/support/UnansweredModals.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    new test_support::UnansweredModals(application);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new test_support::CaseFolders);
    listeners.Append(new test_support::CleanWidgetState);
    return test_support::RunAllTestsNamingSkips();
}
