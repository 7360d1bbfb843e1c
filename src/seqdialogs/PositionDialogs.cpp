/*
 * Asks for a caret position or a selection through members that UpdateData moves both ways. The
 * Ask functions put the proposal into the members and call DoModal, which fills the controls and
 * starts the modal run. On OK, accept calls UpdateData again to read and check the edits, and the
 * base accept closes the dialog only when every position passed. The members change together or
 * not at all, so a refused OK leaves the last good values in them.
 */
#include "seqdialogs/PositionDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <limits>

#include "seqdialogs/DialogButtons.h"
#include "seqdialogs/DialogNumberEdit.h"

using app::CTWDialog;
using uikit::CWyvDialog;

namespace seqdialogs {

namespace {

// The positions of the caret and selection dialogs: 1 .. the largest signed 32-bit number.
constexpr WholeNumberField kPositionField{false, 1, std::numeric_limits<std::int32_t>::max()};

// A position edit with its "bp" label in a row of the grid.
QLineEdit* AddPositionRow(QGridLayout& grid, int row, const char* label, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    auto* caption = new QLabel(QString::fromUtf8(label), parent);
    // The buddy gives the "&" letter of the caption its effect: the shortcut moves the focus to
    // this edit.
    caption->setBuddy(edit);
    grid.addWidget(caption, row, 0);
    grid.addWidget(edit, row, 1);
    grid.addWidget(new QLabel(QStringLiteral("bp"), parent), row, 2);
    return edit;
}

}  // namespace

// --- Set Caret Position --------------------------------------------------------------------

CSetCaretPosDialog::CSetCaretPosDialog(const app::TopFrames& frames, QWidget* parent)
    : CTWDialog(kTemplateId, frames, parent) {
    setWindowTitle(QStringLiteral("Set Caret Position"));
    auto* grid = new QGridLayout;
    position_ = AddPositionRow(*grid, 0, "&Goto:", this);
    gaps_ = new QCheckBox(QStringLiteral("&Do not count gaps"), this);
    // Spans the three columns that AddPositionRow fills: caption, edit and unit.
    grid->addWidget(gaps_, 1, 0, 1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(OkCancelButtons(*this, Qt::Vertical));
}

bool CSetCaretPosDialog::UpdateData(bool saveAndValidate) {
    if (!saveAndValidate) {
        position_->setText(QString::number(m_position));
        gaps_->setChecked(m_dont_count_gaps != 0);
        return true;
    }
    // TakeNumberEdit works in 64 bits, so the number lands in a local first, and the member stays
    // untouched if the text is refused.
    std::int64_t position = 0;
    if (!TakeNumberEdit(*this, *position_, kPositionField, position)) {
        return false;
    }
    // The narrowing loses nothing, because kPositionField admits at most 2147483647, the largest
    // value of the member's type.
    m_position = static_cast<std::int32_t>(position);
    m_dont_count_gaps = gaps_->isChecked() ? 1 : 0;
    return true;
}

int CSetCaretPosDialog::DoModal() {
    // Shows the members as they are, without a check. The default position 0 appears as "0", and
    // OK then refuses it because the range starts at 1.
    UpdateData(false);
    return CTWDialog::DoModal();
}

void CSetCaretPosDialog::accept() {
    // On a refusal TakeNumberEdit has already shown the message and set the focus, so nothing is
    // left to do but stay open.
    if (UpdateData(true)) {
        CTWDialog::accept();
    }
}

// --- Set Selection -------------------------------------------------------------------------

CSetSelectionDialog::CSetSelectionDialog(bool hideGapBox, const app::TopFrames& frames,
                                         QWidget* parent)
    : CTWDialog(kTemplateId, frames, parent) {
    setWindowTitle(QStringLiteral("Set Selection"));
    auto* grid = new QGridLayout;
    from_ = AddPositionRow(*grid, 0, "&From:", this);
    to_ = AddPositionRow(*grid, 1, "&To:", this);
    gaps_ = new QCheckBox(QStringLiteral("&Do not count gaps"), this);
    grid->addWidget(gaps_, 2, 0, 1, 3);
    // Only the visibility changes. UpdateData still fills and reads the hidden box, so the
    // caller's choice survives the run.
    gaps_->setVisible(!hideGapBox);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(OkCancelButtons(*this, Qt::Vertical));
}

bool CSetSelectionDialog::UpdateData(bool saveAndValidate) {
    if (!saveAndValidate) {
        from_->setText(QString::number(m_from));
        to_->setText(QString::number(m_to));
        gaps_->setChecked(m_dont_count_gaps != 0);
        return true;
    }
    std::int64_t from = 0;
    std::int64_t to = 0;
    // The edits are checked in order and the first failure stops the check, so the user sees one
    // message at a time. With "5" and "x", From passes, To is refused, and m_from keeps its old
    // value because `from` is only a local.
    if (!TakeNumberEdit(*this, *from_, kPositionField, from) ||
        !TakeNumberEdit(*this, *to_, kPositionField, to)) {
        return false;
    }
    // The two are not compared: From 300 and To 20 go back just as typed, and ordering them is
    // left to the caller.
    m_from = static_cast<std::int32_t>(from);
    m_to = static_cast<std::int32_t>(to);
    m_dont_count_gaps = gaps_->isChecked() ? 1 : 0;
    return true;
}

int CSetSelectionDialog::DoModal() {
    UpdateData(false);
    return CTWDialog::DoModal();
}

void CSetSelectionDialog::accept() {
    if (UpdateData(true)) {
        CTWDialog::accept();
    }
}

// --- The questions ---------------------------------------------------------------------------

std::optional<SelectionAnswer> AskSelection(const SelectionAnswer& proposal,
                                            const app::TopFrames& frames, QWidget* parent) {
    // This question always shows the gap box, as its answer carries the choice.
    CSetSelectionDialog dialog(false, frames, parent);
    dialog.m_from = proposal.from;
    dialog.m_to = proposal.to;
    dialog.m_dont_count_gaps = proposal.dontCountGaps ? 1 : 0;
    if (dialog.DoModal() != CWyvDialog::IdOk) {
        return std::nullopt;
    }
    return SelectionAnswer{dialog.m_from, dialog.m_to, dialog.m_dont_count_gaps != 0};
}

std::optional<CaretAnswer> AskCaretPosition(const CaretAnswer& proposal,
                                            const app::TopFrames& frames, QWidget* parent) {
    CSetCaretPosDialog dialog(frames, parent);
    dialog.m_position = proposal.position;
    dialog.m_dont_count_gaps = proposal.dontCountGaps ? 1 : 0;
    // After a Cancel the caller gets no answer at all, not the proposal back, so it can tell a
    // cancelled run from an unchanged one.
    if (dialog.DoModal() != CWyvDialog::IdOk) {
        return std::nullopt;
    }
    return CaretAnswer{dialog.m_position, dialog.m_dont_count_gaps != 0};
}

}  // namespace seqdialogs
