#pragma once

// Answers modal windows for tests with widgets: while it lives, every modal window that opens
// (a message box, a dialog run with exec()) is handed once to the test's function, from a timer
// inside the window's own modal loop; the function looks at it and closes it. A function left by
// a failed assertion leaves the window open: it is closed then, so that the test ends with its
// failure instead of waiting in the window's loop.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

// The property an answer sets on the modal window while it works in it (typing keys into a
// dialog, say), so that the watch of unanswered windows leaves the window to it.
inline constexpr const char* kAnswerWorksIn = "qvTestAnswerWorksIn";

class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget&)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == last_ || !modal->isVisible()) {
                return;
            }
            last_ = modal;
            // The window is the test's while its answer works in it (UnansweredModals.h).
            const bool outer = modal->property(kAnswerWorksIn).toBool();
            modal->setProperty(kAnswerWorksIn, true);
            answer_(*modal);
            if (!outer && last_) {
                last_->setProperty(kAnswerWorksIn, false);
            }
            if (::testing::Test::HasFatalFailure() && last_ && last_->isVisible()) {
                last_->close();
            }
        });
        timer_.start();
    }

private:
    std::function<void(QWidget&)> answer_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

// What a message box showed.
struct ShownBox {
    std::string text;
    std::string caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    const QWidget* owner = nullptr;
};

// Answers every message box with `button` (or closes it with Escape when that is NoButton) and
// keeps what each one showed.
class MessageBoxAnswer {
public:
    explicit MessageBoxAnswer(QMessageBox::StandardButton button = QMessageBox::NoButton)
        : answer_([this, button](QWidget& modal) {
              auto* box = qobject_cast<QMessageBox*>(&modal);
              if (box == nullptr) {
                  return;
              }
              shown.push_back({box->text().toStdString(), box->windowTitle().toStdString(),
                               box->icon(), box->standardButtons(), box->parentWidget()});
              if (onShow) {
                  onShow(*box);
              }
              if (button != QMessageBox::NoButton && box->button(button) != nullptr) {
                  box->button(button)->click();
              } else {
                  box->reject();
              }
          }) {}

    std::vector<ShownBox> shown;
    // Runs while the box shows, before it is answered.
    std::function<void(QMessageBox&)> onShow;

private:
    ModalAnswer answer_;
};

}  // namespace test_support
