/*
 * Shows a modal message box and turns the pressed button back into a MessageAnswer; it also finds
 * the active window and the outermost frame above it. ButtonsOf describes a button set as one
 * ordered list of pairs, and ShowMessageBox uses that list to add the buttons, choose the default,
 * settle what closing the box means and translate the result.
 */
#include "platform/qt/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <utility>
#include <vector>

namespace platform::qt {

namespace {

using Button = std::pair<QMessageBox::StandardButton, MessageAnswer>;

// The order counts: the default button is an index into this list, and the last entry answers a
// close when there is no Cancel. The list must never be empty, as ShowMessageBox takes size() - 1
// and back() of it.
std::vector<Button> ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return {{QMessageBox::Ok, MessageAnswer::Ok}};
        case MessageButtons::OkCancel:
            return {{QMessageBox::Ok, MessageAnswer::Ok},
                    {QMessageBox::Cancel, MessageAnswer::Cancel}};
        case MessageButtons::AbortRetryIgnore:
            return {{QMessageBox::Abort, MessageAnswer::Abort},
                    {QMessageBox::Retry, MessageAnswer::Retry},
                    {QMessageBox::Ignore, MessageAnswer::Ignore}};
        case MessageButtons::YesNoCancel:
            return {{QMessageBox::Yes, MessageAnswer::Yes},
                    {QMessageBox::No, MessageAnswer::No},
                    {QMessageBox::Cancel, MessageAnswer::Cancel}};
        case MessageButtons::YesNo:
            return {{QMessageBox::Yes, MessageAnswer::Yes}, {QMessageBox::No, MessageAnswer::No}};
        case MessageButtons::RetryCancel:
            return {{QMessageBox::Retry, MessageAnswer::Retry},
                    {QMessageBox::Cancel, MessageAnswer::Cancel}};
    }
    // A value that matches no case still gets one button, which keeps the list from being empty.
    return {{QMessageBox::Ok, MessageAnswer::Ok}};
}

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::None:
            return QMessageBox::NoIcon;
        case MessageIcon::Stop:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QWidget* ActiveWindow() {
    return QApplication::activeWindow();
}

QWidget* ActiveTopFrame() {
    QWidget* top = ActiveWindow();
    if (top == nullptr) {
        return nullptr;
    }
    // The parent may be a widget inside a window, so window() lifts it to the window itself. Each
    // round goes one window outward, from message box to dialog to frame, until one has no parent.
    while (QWidget* parent = top->parentWidget()) {
        top = parent->window();
    }
    return top;
}

MessageAnswer ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                             MessageBoxType type) {
    QMessageBox box(IconOf(type.icon), caption, text, QMessageBox::NoButton, owner);
    // Messages often quote names and paths: never take them for markup.
    box.setTextFormat(Qt::PlainText);
    const std::vector<Button> buttons = ButtonsOf(type.buttons);
    for (const auto& [standard, answer] : buttons) {
        box.addButton(standard);
    }
    // An index past the end falls to the last button: 2 with Yes and No becomes min(2, 1) = 1,
    // which is No.
    const std::size_t focus =
        std::min(static_cast<std::size_t>(type.defaultButton), buttons.size() - 1);
    box.setDefaultButton(buttons[focus].first);
    // Escape and the close box: Cancel when there is one, else the last button.
    MessageAnswer closed = buttons.back().second;
    for (const auto& [standard, answer] : buttons) {
        if (answer == MessageAnswer::Cancel) {
            closed = answer;
        }
    }
    // Left alone, Qt picks the escape button by its own rules. Setting it keeps the key in step
    // with `closed`: No for Yes and No, Ignore for Abort, Retry and Ignore.
    for (const auto& [standard, answer] : buttons) {
        if (answer == closed) {
            box.setEscapeButton(standard);
        }
    }
    box.exec();
    // Without a clicked button this is NoButton, which matches no entry, so the function returns
    // `closed`.
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const auto& [standard, answer] : buttons) {
        if (standard == pressed) {
            return answer;
        }
    }
    return closed;
}

}  // namespace platform::qt
