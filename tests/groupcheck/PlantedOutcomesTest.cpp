// Cases that end as they are asked to, for the check of the test machinery
// (planted_outcomes_test.py): QV_PLANTED_OUTCOMES names what to plant ("skip", "fail", "box",
// "dialog", "answered", "leave"); without it every case passes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// What a case may leave behind for the next one: a window shown, a mouse button pressed (the
// test library's double click leaves it down), text on the clipboard, a settings file.
TEST(PlantedOutcomes, LeavesAWindowOpenWhenAsked) {
    if (Planted("leave")) {
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Planted Window"));
        window->show();
    }
}

TEST(PlantedOutcomes, LeavesAButtonPressedWhenAsked) {
    if (Planted("leave")) {
        QWidget window;
        window.resize(50, 50);
        window.show();
        QTest::mouseDClick(&window, Qt::LeftButton);
    }
}

TEST(PlantedOutcomes, LeavesTextAndSettingsWhenAsked) {
    if (Planted("leave")) {
        QApplication::clipboard()->setText(QStringLiteral("planted text"));
        const std::filesystem::path config = std::getenv("XDG_CONFIG_HOME");
        std::filesystem::create_directories(config / "Orrinvale");
        std::ofstream(config / "Orrinvale" / "Quorvane.conf") << "[Planted]\nleft=1\n";
    }
}

// Runs after the cases above: whatever they left, this one starts clean.
TEST(PlantedOutcomes, StartsClean) {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(widget->isVisible()) << widget->windowTitle().toStdString();
    }
    EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
    EXPECT_EQ(QTestPrivate::qtestMouseButtons, Qt::NoButton);
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const char* folder = std::getenv(variable);
        ASSERT_NE(folder, nullptr) << variable;
        std::filesystem::path path(folder);
        EXPECT_TRUE(std::filesystem::is_directory(path)) << variable;
        if (std::string(variable) != "HOME") {
            EXPECT_TRUE(std::filesystem::is_empty(path)) << variable << ": " << folder;
        }
    }
}

}  // namespace
