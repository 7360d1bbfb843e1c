/*
 * Builds the copy dialog and turns its controls into a CopyChoice. Clicks on the radio buttons and
 * the check box run UpdateControls, which enables what the format uses and stores format and range
 * at once. The wrapping and the block length are stored only by accept, after the length has
 * passed its check.
 */
#include "lanes/CopySrlDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <string>

#include "uikit/model/KitMessages.h"

using uikit::WyvMessageSink;

namespace lanes {

CCopySrlDlg::CCopySrlDlg(bool hasSelection, bool allowPicture, bool allowText,
                         WyvMessageSink& messages, QWidget* parent)
    : QDialog(parent),
      messages_(messages),
      hasSelection_(hasSelection),
      allowPicture_(allowPicture),
      allowText_(allowText) {
    setWindowTitle(QStringLiteral("Camera"));
    choice_.whole = !hasSelection;

    // Radio buttons with the same parent exclude one another, so format and range need a group box
    // each; under one parent, choosing "Text" would clear the range.
    auto* format = new QGroupBox(QStringLiteral("Format"), this);
    picture_ = new QRadioButton(QStringLiteral("Metafile"), format);
    text_ = new QRadioButton(QStringLiteral("Text"), format);
    auto* formatLayout = new QVBoxLayout(format);
    formatLayout->addWidget(picture_);
    formatLayout->addWidget(text_);

    range_ = new QGroupBox(QStringLiteral("Range"), this);
    all_ = new QRadioButton(QStringLiteral("&All"), range_);
    selection_ = new QRadioButton(QStringLiteral("&Selection"), range_);
    auto* rangeLayout = new QVBoxLayout(range_);
    rangeLayout->addWidget(all_);
    rangeLayout->addWidget(selection_);

    auto* wrapping = new QGroupBox(this);
    wrap_ = new QCheckBox(QStringLiteral("Wrap sequences"), wrapping);
    blockLength_ = new QLineEdit(wrapping);
    auto* wrapLayout = new QGridLayout(wrapping);
    wrapLayout->addWidget(wrap_, 0, 0, 1, 3);
    wrapLayout->addWidget(new QLabel(QStringLiteral("Wrap every"), wrapping), 1, 0);
    wrapLayout->addWidget(blockLength_, 1, 1);
    wrapLayout->addWidget(new QLabel(QStringLiteral("th acid"), wrapping), 1, 2);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCopySrlDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCopySrlDlg::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(format);
    left->addWidget(range_);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(wrapping);

    // The first checks must be set before UpdateControls runs, because it reads them back into
    // choice_.
    picture_->setChecked(true);
    (choice_.whole ? all_ : selection_)->setChecked(true);
    wrap_->setChecked(choice_.wrap);
    blockLength_->setText(QString::number(choice_.blockLength));
    // The casts give the braced list a single element type; radio buttons and check boxes would
    // not deduce one together.
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(picture_), static_cast<QAbstractButton*>(text_),
          static_cast<QAbstractButton*>(all_), static_cast<QAbstractButton*>(selection_),
          static_cast<QAbstractButton*>(wrap_)}) {
        connect(button, &QAbstractButton::clicked, this, &CCopySrlDlg::UpdateControls);
    }
    // The clicked signal does not fire for setChecked, so the starting state has to be applied by
    // hand.
    UpdateControls();
}

void CCopySrlDlg::UpdateControls() {
    const bool text = text_->isChecked();
    picture_->setEnabled(allowPicture_);
    text_->setEnabled(allowText_);
    // A choice of range makes sense only for text and only when columns are selected; otherwise
    // the whole group is greyed.
    const bool range = text && hasSelection_ && allowText_;
    range_->setEnabled(range);
    all_->setEnabled(range);
    selection_->setEnabled(range);
    wrap_->setEnabled(text && allowText_);
    blockLength_->setEnabled(text && allowText_ && wrap_->isChecked());
    choice_.format = text ? CopyFormat::text : CopyFormat::picture;
    // A disabled button keeps its check, so a picture choice can still carry whole = false when
    // the control has a selection.
    choice_.whole = all_->isChecked();
    ok_->setEnabled(allowPicture_ || allowText_);
}

void CCopySrlDlg::accept() {
    bool ok = false;
    // The conversion fails for an empty field, for other text and for a number too large for an
    // int. " 60 " passes as 60, while "0" and "12.5" are refused.
    const int length = blockLength_->text().trimmed().toInt(&ok);
    if (!ok || length < kMinBlockLength || length > kMaxBlockLength) {
        messages_.ShowWarning("Please enter an integer between " + std::to_string(kMinBlockLength) +
                              " and " + std::to_string(kMaxBlockLength) + ".");
        blockLength_->setFocus();
        blockLength_->selectAll();
        return;
    }
    UpdateControls();
    // After a cancelled dialog, Choice() may show another format or range, but the wrapping and
    // length remain as they were.
    choice_.wrap = wrap_->isChecked();
    choice_.blockLength = length;
    QDialog::accept();
}

}  // namespace lanes
