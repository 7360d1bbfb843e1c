/*
 * Shows an object's name, description and comment in a modal form and hands back the edited texts.
 * RunObjectEditDialog fills the dialog from the caller's texts, runs it and overwrites them after
 * OK alone. Texts are converted from ANSI on the way in and back on the way out.
 */
#include "explorer/ObjectEditDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/qt/AnsiText.h"

using platform::qt::FromAnsi;
using platform::qt::ToAnsi;

namespace explorer {

// The fields are created without a parent; adding the form to the dialog's layout makes the dialog
// their owner.
ObjectEditDialog::ObjectEditDialog(const ObjectEditText& text, QWidget* parent)
    : QDialog(parent),
      name_(new QLineEdit(FromAnsi(text.name))),
      description_(new QLineEdit(FromAnsi(text.description))),
      comment_(new QPlainTextEdit) {
    setWindowTitle(QStringLiteral("Edit"));
    name_->setObjectName(QStringLiteral("name"));
    description_->setObjectName(QStringLiteral("description"));
    comment_->setObjectName(QStringLiteral("comment"));
    // The text box works with LF alone, so "a\r\nb" is shown as "a\nb" and Text() restores the CR
    // LF.
    QString comment = FromAnsi(text.comment);
    comment.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    comment_->setPlainText(comment);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Name:"), name_);
    form->addRow(QStringLiteral("&Description:"), description_);
    form->addRow(QStringLiteral("&Comment:"), comment_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

ObjectEditText ObjectEditDialog::Text() const {
    QString comment = comment_->toPlainText();
    // Relies on toPlainText separating lines with a bare LF; a CR already there would be doubled.
    comment.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return ObjectEditText{ToAnsi(name_->text()), ToAnsi(description_->text()), ToAnsi(comment)};
}

bool RunObjectEditDialog(ObjectEditText& text, QWidget* parent) {
    ObjectEditDialog dialog(text, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    text = dialog.Text();
    return true;
}

}  // namespace explorer
