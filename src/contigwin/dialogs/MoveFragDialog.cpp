/*
 * Asks for a signed number of columns and offers it in m_shift. The limits given at construction
 * serve both the note under the field and the check of the entry. UpdateData carries the value
 * between member and field in either direction, and accept closes the dialog only when the entry
 * passes.
 */
#include "contigwin/dialogs/MoveFragDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "contigwin/model/MoveShift.h"
#include "platform/NumberText.h"
#include "platform/qt/AnsiText.h"

using app::CTWDialog;

namespace contigwin {

CMoveFragDialog::CMoveFragDialog(std::int32_t leastShift, std::int32_t greatestShift,
                                 const app::TopFrames& frames, QWidget* parent)
    : CTWDialog(kTemplateId, frames, parent), least_(leastShift), greatest_(greatestShift) {
    setWindowTitle(QStringLiteral("Move Fragment"));
    auto* label = new QLabel(QStringLiteral("&Move the selected fragment"), this);
    shift_ = new QLineEdit(this);
    label->setBuddy(shift_);
    auto* unit = new QLabel(QStringLiteral("bp to the right"), this);
    note_ = new QLabel(this);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CMoveFragDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CMoveFragDialog::reject);

    auto* field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(shift_);
    field->addWidget(unit);
    auto* left = new QVBoxLayout;
    left->addLayout(field);
    left->addWidget(note_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    note_->setText(platform::qt::FromAnsi(contigwin::MoveRangeNote(least_, greatest_)));
    // Fills the field from m_shift, which still has its initial 0, since no caller can have set it
    // yet.
    UpdateData(false);
}

bool CMoveFragDialog::UpdateData(bool saveAndValidate) {
    if (!saveAndValidate) {
        shift_->setText(platform::qt::FromAnsi(platform::FormatNumber(m_shift, {{}, 10})));
        return true;
    }
    // The reader gets the text and both limits, and its failure carries the message to show.
    const platform::Result<std::int32_t> shift =
        contigwin::ReadMoveShift(platform::qt::ToAnsi(shift_->text()), least_, greatest_);
    if (!shift) {
        MessageBox(shift.reason(), std::nullopt, {});
        // Selecting the refused text lets the next typing replace it; m_shift keeps its earlier
        // value.
        shift_->setFocus();
        shift_->selectAll();
        return false;
    }
    m_shift = shift.value();
    return true;
}

void CMoveFragDialog::accept() {
    // With limits -5 and 10, an entry of 12 makes UpdateData return false, so the base accept is
    // not reached.
    if (UpdateData(true)) {
        CTWDialog::accept();
    }
}

}  // namespace contigwin
