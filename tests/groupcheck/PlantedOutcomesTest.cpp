// Cases that end as they are asked to, for the check of the test machinery
// (planted_outcomes_test.py): QV_PLANTED_OUTCOMES names what to plant ("skip", "fail", "box",
// "dialog", "answered"); without it every case passes.

#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "tests/support/ModalAnswer.h"
#include "tests/support/UnansweredModals.h"

namespace {

bool Planted(const char* outcome) {
    const char* asked = std::getenv("QV_PLANTED_OUTCOMES");
    return asked != nullptr && std::string(asked).find(outcome) != std::string::npos;
}

TEST(PlantedOutcomes, Passes) {
    EXPECT_TRUE(true);
}

TEST(PlantedOutcomes, SkipsWhenAsked) {
    if (Planted("skip")) {
        GTEST_SKIP() << "the planted tool is not installed";
    }
}

TEST(PlantedOutcomes, FailsWhenAsked) {
    EXPECT_FALSE(Planted("fail")) << "the planted failure";
}

// A question that nothing in the case answers, as a program shows one when it cannot start.
TEST(PlantedOutcomes, LeavesABoxUnansweredWhenAsked) {
    if (Planted("box")) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Planted"),
                        QStringLiteral("The planted start-up error."), QMessageBox::Ok);
        box.exec();
    }
}

// A dialog that nothing in the case answers, as a key may open one.
TEST(PlantedOutcomes, LeavesADialogUnansweredWhenAsked) {
    if (Planted("dialog")) {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Planted Settings"));
        dialog.exec();
    }
}

// A dialog the case's answer works in for longer than a window may wait unanswered, then
// closes: the answer's, not an unanswered one.
TEST(PlantedOutcomes, AnswersADialogSlowlyWhenAsked) {
    if (Planted("answered")) {
        bool answered = false;
        test_support::ModalAnswer answer([&answered](QWidget& modal) {
            QElapsedTimer working;
            working.start();
            while (working.elapsed() < test_support::UnansweredModals::kAnswerWithinMs * 5 / 4) {
                QTest::qWait(50);
            }
            answered = true;
            static_cast<QDialog&>(modal).accept();
        });
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Planted Sweep"));
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_TRUE(answered);
    }
}

// A progress that moves for longer than a window may wait unanswered, then ends: the window
// waits for its work, not for an answer.
TEST(PlantedOutcomes, ShowsMovingProgressWhenAsked) {
    if (Planted("answered")) {
        QProgressDialog progress(QStringLiteral("Planted work"), QString(), 0, 100);
        progress.setWindowTitle(QStringLiteral("Planted Progress"));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        QTimer step;
        QObject::connect(&step, &QTimer::timeout, &progress, [&progress] {
            progress.setValue(progress.value() + 1);
            if (progress.value() >= progress.maximum()) {
                progress.accept();
            }
        });
        step.start(test_support::UnansweredModals::kAnswerWithinMs * 3 / 2 / 100 * 2);
        progress.exec();
        EXPECT_EQ(progress.value(), progress.maximum());
    }
}

}  // namespace
