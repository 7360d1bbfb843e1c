#pragma once

// Fails the running test when a modal window (a message box, a dialog run with exec(), a
// progress shown modal) waits with nothing to answer it: a test answers the windows it expects
// (tests/support/ModalAnswer.h) within milliseconds, so a window still waiting, on top, after
// kAnswerWithinMs is one the test did not expect (the start-up error of a program that could not
// start, a question or a dialog a key raised). Its title (and a message box's text) go into the
// failure, and the window is rejected, so that the test goes on to its end instead of waiting in
// the window's loop for as long as CTest lets it. A window a test's answer is still working in
// (typing keys into a dialog, say) is the test's, and a window that shows the progress of work
// (a progress bar) waits for the work, not for an answer, as long as its progress moves: both are
// looked at again later. The widget suites' main watches from the start.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <string>

#include "tests/support/ModalAnswer.h"

namespace test_support {

class UnansweredModals final : public QObject {
public:
    // How long a modal window may wait for its answer.
    static constexpr int kAnswerWithinMs = 2000;
    // How long the progress a modal window shows may stand still before the work counts as hung.
    static constexpr qint64 kProgressMovesWithinMs = 60000;

    explicit UnansweredModals(QApplication& application) : QObject(&application) {
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->isModal()) {
                Watch(window);
            }
        }
        return false;
    }

private:
    // Whether the window shows progress (its bars) that moved within kProgressMovesWithinMs:
    // the window keeps what its bars showed at the last look and when they last moved.
    static bool ProgressMoves(QWidget& window) {
        const QList<QProgressBar*> bars = window.findChildren<QProgressBar*>();
        if (bars.isEmpty()) {
            return false;
        }
        QString shown;
        for (const QProgressBar* bar : bars) {
            shown += QString::number(bar->value()) + '/' + QString::number(bar->maximum()) + ' ';
        }
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (window.property(kProgressShown).toString() != shown) {
            window.setProperty(kProgressShown, shown);
            window.setProperty(kProgressMovedAt, now);
        }
        return now - window.property(kProgressMovedAt).toLongLong() < kProgressMovesWithinMs;
    }

    static constexpr const char* kProgressShown = "qvProgressShown";
    static constexpr const char* kProgressMovedAt = "qvProgressMovedAt";

    static void Watch(QWidget* window) {
        QTimer::singleShot(kAnswerWithinMs, window, [shown = QPointer<QWidget>(window)] {
            if (shown.isNull() || !shown->isVisible()) {
                return;
            }
            // A window under another modal window waits for that one, one a test's answer works
            // in is the test's, and one whose progress moves waits for its work: look again
            // later.
            if (QApplication::activeModalWidget() != shown.data() ||
                shown->property(kAnswerWorksIn).toBool() || ProgressMoves(*shown)) {
                Watch(shown.data());
                return;
            }
            std::string said = "\"" + shown->windowTitle().toStdString() + "\"";
            if (const auto* box = qobject_cast<const QMessageBox*>(shown.data())) {
                said += ": " + box->text().toStdString();
            }
            ADD_FAILURE() << "a modal window waited with nothing to answer it: " << said << " ("
                          << shown->metaObject()->className() << ")";
            if (auto* dialog = qobject_cast<QDialog*>(shown.data())) {
                dialog->reject();
            } else {
                shown->close();
            }
        });
    }
};

}  // namespace test_support
