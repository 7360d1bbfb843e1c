/*
 * Builds a message dialog from a template and, for hints, wraps it in a check of the suite's
 * profile. The constructor makes the widgets and connects each button to done() with its own id;
 * done() records the check box before the dialog closes. WyvMessageBoxWithHint reads the profile
 * first, runs the dialog, and then uses the recorded box to decide whether to write the profile.
 * That order matters, since the recorded value stays 0 until done() has run.
 */
#include "uikit/MessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/Profile.h"
#include "platform/qt/AnsiText.h"
#include "uikit/model/SuiteProfile.h"

using platform::qt::FromAnsi;

namespace uikit {

MessageDlgTemplate MessageDlgTemplate::CameraUsage() {
    MessageDlgTemplate layout;
    layout.id = 11033;
    layout.caption = "Camera Usage";
    layout.text =
        "The Camera copies the list with its columns, which only the Details view shows.\n\n"
        "\"Show Me...\" switches to the Details view, lets you choose its columns and copies "
        "the whole list; \"Continue\" copies the list as it is shown now.";
    // "Show Me..." carries IdOk, which is also the answer WyvMessageBoxWithHint gives for a hint
    // that is turned off. A caller therefore takes the "Show Me..." path when the hint is skipped,
    // not the "Continue" one.
    layout.buttons = {{CWyvDialog::IdOk, "Show Me..."}, {CWyvDialog::IdCancel, "Continue"}};
    layout.dontShowAgain = "Do not display this message again ";
    layout.icon = Icon::Information;
    return layout;
}

namespace {

QStyle::StandardPixmap PixmapOf(MessageDlgTemplate::Icon icon) {
    switch (icon) {
        case MessageDlgTemplate::Icon::Error:
            return QStyle::SP_MessageBoxCritical;
        case MessageDlgTemplate::Icon::Warning:
            return QStyle::SP_MessageBoxWarning;
        default:
            return QStyle::SP_MessageBoxInformation;
    }
}

}  // namespace

CMessageDlg::CMessageDlg(const MessageDlgTemplate& layout, std::optional<std::string_view> text,
                         std::optional<std::string_view> caption, int flags, QWidget* parent)
    : CWyvDialog(layout.id, parent), flags_(flags), parent_(parent) {
    setWindowTitle(FromAnsi(caption && !caption->empty() ? *caption : layout.caption));
    // The template and the caller can each ask for the variable-width font; merging the template's
    // wish into flags_ leaves one test below and makes Flags() report it too.
    if (layout.variableFont) {
        flags_ |= FlagVariableFont;
    }

    auto* message = new QLabel(FromAnsi(text && !text->empty() ? *text : layout.text), this);
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    // Keeps the label from guessing at rich text, so characters such as < and & in a message
    // appear as written.
    message->setTextFormat(Qt::PlainText);
    if ((flags_ & FlagVariableFont) != 0) {
        message->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    }

    auto* top = new QHBoxLayout;
    if (layout.icon != MessageDlgTemplate::Icon::None) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("icon"));
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(PixmapOf(layout.icon), nullptr, this).pixmap(size));
        top->addWidget(icon, 0, Qt::AlignTop);
    }
    top->addWidget(message, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const MessageDlgTemplate::Button& button : layout.buttons) {
        auto* push = new QPushButton(FromAnsi(button.text), this);
        push->setObjectName(QStringLiteral("button%1").arg(button.id));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them.
        push->setAutoDefault(false);
        // Copied so that the handler holds the number itself and not a reference into the caller's
        // template.
        const int id = button.id;
        QObject::connect(push, &QPushButton::clicked, this, [this, id] { done(id); });
        buttons->addWidget(push);
    }

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    if (layout.dontShowAgain) {
        check_ = new QCheckBox(FromAnsi(*layout.dontShowAgain), this);
        check_->setObjectName(QStringLiteral("dontShowAgain"));
        column->addWidget(check_);
    }
    column->addLayout(buttons);
}

// Overrides the one function through which the dialog ends, so the box is recorded whichever way
// it closes. Ids other than IdOk are passed on as they are, and a dialog without a box records 0.
void CMessageDlg::done(int result) {
    // Every way out (a button, Escape, the close box) records the box.
    dontShowAgain_ = check_ != nullptr && check_->isChecked() ? 1 : 0;
    // Button 1 ends the dialog as accepted, so that DoModal gives IdOk for it.
    CWyvDialog::done(result == IdOk ? QDialog::Accepted : result);
}

void CMessageDlg::showEvent(QShowEvent* event) {
    CWyvDialog::showEvent(event);
    if ((flags_ & FlagCenter) != 0 && parent_ != nullptr) {
        const QRect area = parent_->frameGeometry();
        // Subtracting the dialog's own middle turns the parent's centre into a top left corner. A
        // parent frame of 400 by 300 at (100, 100) has its centre at (299, 249); a 200 by 100
        // dialog has its own at (99, 49), so it moves to (200, 200).
        move(area.center() - rect().center());
    }
}

bool WyvIsHintOff(platform::Profile& suite, std::string_view hintKey) {
    // The default of 1 means that a hint with no entry in the profile is still shown.
    return WyvGetSuiteProfileInt(suite, kHintsSection, hintKey, 1) == 0;
}

// Without a hint key the profile is neither read nor written, so the dialog is shown on each call
// even if its box was ticked before.
int WyvMessageBoxWithHint(const MessageDlgTemplate& layout, std::optional<std::string_view> text,
                          std::optional<std::string_view> caption, int flags, QWidget* parent,
                          platform::Profile& suite, std::optional<std::string_view> hintKey) {
    if (hintKey && WyvIsHintOff(suite, *hintKey)) {
        return CWyvDialog::IdOk;
    }
    CMessageDlg dialog(layout, text, caption, flags, parent);
    const int result = dialog.DoModal();
    // The dialog object outlives its modal run, so the recorded state can still be read here. An
    // unticked box writes nothing and leaves the profile as it was.
    if (hintKey && dialog.DontShowAgain() != 0) {
        WyvWriteSuiteProfileInt(suite, kHintsSection, *hintKey, 0);
    }
    return result;
}

}  // namespace uikit
