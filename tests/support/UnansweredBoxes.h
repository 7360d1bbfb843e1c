#pragma once

// Fails the running test when a modal message box waits with nothing to answer it: a test
// answers the boxes it expects (tests/support/ModalAnswer.h) within milliseconds, so a box still
// waiting, on top, after kAnswerWithin is one the test did not expect (the start-up error of a
// program that could not start, a question a key raised). Its caption and text go into the
// failure, and the box is rejected, so that the test goes on to its end instead of waiting in
// the box's loop for as long as CTest lets it. The widget suites' main watches from the start.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace test_support {

class UnansweredBoxes final : public QObject {
public:
    // How long a box may wait for its answer.
    static constexpr int kAnswerWithinMs = 2000;

    explicit UnansweredBoxes(QApplication& application) : QObject(&application) {
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* box = qobject_cast<QMessageBox*>(watched);
            if (box != nullptr && box->isModal()) {
                Watch(box);
            }
        }
        return false;
    }

private:
    static void Watch(QMessageBox* box) {
        QTimer::singleShot(kAnswerWithinMs, box, [shown = QPointer<QMessageBox>(box)] {
            if (shown.isNull() || !shown->isVisible()) {
                return;
            }
            // A box under another modal window waits for that one: look again later.
            if (QApplication::activeModalWidget() != shown.data()) {
                Watch(shown.data());
                return;
            }
            ADD_FAILURE() << "a message box waited with nothing to answer it: \""
                          << shown->windowTitle().toStdString()
                          << "\": " << shown->text().toStdString();
            shown->reject();
        });
    }
};

}  // namespace test_support
