/*
 * Shows message boxes and reads or writes the text of controls. The short message box call goes
 * through the extended one, which settles caption and icon before it hands the converted text to
 * the platform layer. The title lives in a dynamic property of the application object, so it can
 * be stored only while that object exists. The text setter uses the getter to skip writes that
 * would change nothing.
 */
#include "uikit/WyvMessages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include "platform/qt/AnsiText.h"
#include "platform/qt/MessageBox.h"

using platform::MessageBoxType;
using platform::MessageButtons;
using platform::MessageIcon;

namespace uikit {

namespace {

// The application object's property that holds its title.
constexpr const char* kAppTitleProperty = "wyvAppTitle";

}  // namespace

void WyvSetAppTitle(const QString& title) {
    // Without an application object the title is dropped, not kept for later.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->setProperty(kAppTitleProperty, title);
    }
}

QString WyvAppTitle() {
    const QCoreApplication* application = QCoreApplication::instance();
    const QVariant title =
        application != nullptr ? application->property(kAppTitleProperty) : QVariant();
    // An invalid variant means the title was never set; a title set to an empty string is valid
    // and is returned empty.
    return title.isValid() ? title.toString() : QGuiApplication::applicationDisplayName();
}

QWidget* WyvGetActiveWindow() {
    return platform::qt::ActiveWindow();
}

QWidget* WyvGetActiveTopFrame() {
    return platform::qt::ActiveTopFrame();
}

MessageBoxType WyvAddDefaultIcon(MessageBoxType type) {
    if (type.icon == MessageIcon::None &&
        (type.buttons == MessageButtons::Ok || type.buttons == MessageButtons::OkCancel ||
         type.buttons == MessageButtons::YesNoCancel || type.buttons == MessageButtons::YesNo)) {
        type.icon = MessageIcon::Exclamation;
    }
    // The parameter is a copy, so the caller's own type keeps its icon.
    return type;
}

platform::MessageAnswer WyvMessageBox(std::string_view text, MessageBoxType type) {
    return WyvMessageBoxEx(WyvGetActiveTopFrame(), text, std::nullopt, type);
}

platform::MessageAnswer WyvMessageBoxEx(QWidget* owner, std::string_view text,
                                        std::optional<std::string_view> caption,
                                        MessageBoxType type) {
    // Only a missing caption falls back to the title; one that is present but empty is passed on
    // empty.
    const QString title = caption ? platform::qt::FromAnsi(*caption) : WyvAppTitle();
    return platform::qt::ShowMessageBox(owner, platform::qt::FromAnsi(text), title,
                                        WyvAddDefaultIcon(type));
}

void WyvSetDlgItemText(QWidget* control, const QString& text) {
    // Writing equal text to a line edit would still move its cursor and clear its undo history.
    if (control == nullptr || WyvGetDlgItemText(control) == text) {
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
        // A combo box that is not editable keeps its choice, although the getter does read its
        // current text.
        combo->setEditText(text);
    }
}

QString WyvGetDlgItemText(const QWidget* control) {
    // qobject_cast turns null into null, so a null control falls through each test to the empty
    // result.
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->currentText();
    }
    return {};
}

}  // namespace uikit
