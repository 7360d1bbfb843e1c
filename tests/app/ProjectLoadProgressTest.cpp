// The progress dialog of a project being read: a long reading shows the work window and the
// file and percentage over it, keeps the user's input from everything else, and Cancel stops
// the reading; a quick one shows nothing.

#include <gtest/gtest.h>

#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <chrono>

#include "app/ProjectLoadProgress.h"

namespace {

TEST(ProjectLoadProgress, ShowsTheReadingOverTheWindowUntilCancelled) {
    QWidget window;
    window.show();
    int windowShown = 0;
    app::ProjectLoadProgress progress(
        [&] {
            ++windowShown;
            return &window;
        },
        std::chrono::milliseconds(0));

    // Nothing shows before the first report.
    progress.Begin("/data/projects/Large.twp");
    EXPECT_EQ(progress.Dialog(), nullptr);
    EXPECT_TRUE(progress.Report(0));
    EXPECT_TRUE(progress.Report(40));
    QProgressDialog* dialog = progress.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(windowShown, 1);
    EXPECT_EQ(dialog->parentWidget(), &window);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->labelText(), "Opening Large.twp...");
    EXPECT_EQ(dialog->value(), 40);
    EXPECT_TRUE(progress.Report(250));
    EXPECT_EQ(dialog->value(), 100);

    // The user presses Cancel: every later report stops the reading.
    QPushButton* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(progress.Report(60));
    EXPECT_FALSE(progress.Report(70));

    // The dialog goes with the reading; the next reading starts afresh.
    progress.End();
    EXPECT_EQ(progress.Dialog(), nullptr);
    progress.Begin("/data/projects/Small.twp");
    EXPECT_TRUE(progress.Report(10));
    EXPECT_EQ(progress.Dialog()->labelText(), "Opening Small.twp...");
}

TEST(ProjectLoadProgress, AQuickReadingShowsNothing) {
    int windowShown = 0;
    app::ProjectLoadProgress progress(
        [&]() -> QWidget* {
            ++windowShown;
            return nullptr;
        },
        std::chrono::hours(1));
    progress.Begin("/data/projects/Small.twp");
    EXPECT_TRUE(progress.Report(50));
    EXPECT_TRUE(progress.Report(100));
    EXPECT_EQ(progress.Dialog(), nullptr);
    EXPECT_EQ(windowShown, 0);
}

}  // namespace
