/*
 * Builds a modal form with a range group and a strand group from a request and turns the checked
 * buttons into a choice. DialogToolUser makes a new dialog for each question and reads the choice
 * only after an accept, so no answer carries over to the next question. Its warnings use the same
 * callback to find their owner window.
 */
#include "app/tools/SequenceDataDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/api/TWDialog.h"

namespace app {

SequenceDataDialog::SequenceDataDialog(const SequenceChoiceRequest& request, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Sequence Data"));
    auto* layout = new QVBoxLayout(this);

    // Radio buttons exclude each other among siblings, so range and strand need separate parent
    // boxes to keep one checked button each.
    auto* range = new QGroupBox(tr("Range"), this);
    auto* rangeLayout = new QVBoxLayout(range);
    whole_ = new QRadioButton(tr("&Whole Sequence"), range);
    selection_ = new QRadioButton(tr("&Selection Only"), range);
    cds_ = new QRadioButton(tr("Current CDS &feature"), range);
    rangeLayout->addWidget(whole_);
    rangeLayout->addWidget(selection_);
    rangeLayout->addWidget(cds_);
    // No window of this program offers a CDS feature.
    cds_->setEnabled(false);
    cds_->setVisible(!request.protein);
    // Without a selection this button is disabled and the whole sequence starts checked instead.
    selection_->setEnabled(request.hasSelection);
    (request.hasSelection ? selection_ : whole_)->setChecked(true);
    layout->addWidget(range);

    strandGroup_ = new QGroupBox(request.translate ? tr("Translate Strand") : tr("Strand"), this);
    auto* strandLayout = new QVBoxLayout(strandGroup_);
    direct_ = new QRadioButton(tr("&Direct"), strandGroup_);
    complementary_ = new QRadioButton(tr("&Complementary"), strandGroup_);
    strandLayout->addWidget(direct_);
    strandLayout->addWidget(complementary_);
    direct_->setChecked(true);
    strandGroup_->setVisible(!request.protein);
    layout->addWidget(strandGroup_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

SequenceChoice SequenceDataDialog::Choice() const {
    // After exec the dialog is hidden and isVisible would be false, so isVisibleTo asks only
    // whether the group itself was hidden. It was for a protein, whose complementary answer is
    // therefore false.
    return {selection_->isChecked(),
            complementary_->isChecked() && strandGroup_->isVisibleTo(this)};
}

DialogToolUser::DialogToolUser(std::function<QWidget*()> parent, const app::TopFrames& frames)
    : parent_(std::move(parent)), frames_(frames) {}

std::optional<SequenceChoice> DialogToolUser::ChooseSequence(const SequenceChoiceRequest& request) {
    // The owner is asked for at each call, as the active frame may change; an empty callback gives
    // a dialog without a parent.
    SequenceDataDialog dialog(request, parent_ ? parent_() : nullptr);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Choice();
}

void DialogToolUser::ShowWarning(const std::string& text) {
    platform::MessageBoxType type;
    type.icon = platform::MessageIcon::Exclamation;
    TwMessageBox(frames_, parent_ ? parent_() : nullptr, text, type);
}

}  // namespace app
