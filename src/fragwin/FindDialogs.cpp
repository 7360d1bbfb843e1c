/*
 * Collects a search pattern and its options in a modeless dialog and passes them on. Find Next
 * builds a request from the controls and hands it to the listener; the dialog does no searching
 * itself and stays open for the next press. The choices live only in the controls, so Request
 * gives what is on screen.
 */
#include "fragwin/FindDialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "records/fragwin/FragViewSettings.h"

namespace fragwin {

CFragmentFindDialog::CFragmentFindDialog(const FindRequest& initial, QWidget* owner)
    : QDialog(owner) {
    // Closing deletes the dialog, so it must be created with new, and a kept pointer must notice
    // the deletion, as the QPointer in PaneFindDialog does.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Find"));
    auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    pattern_ = new QLineEdit(QString::fromStdString(initial.pattern), this);
    label->setBuddy(pattern_);
    complementary_ = new QCheckBox(QStringLiteral("&Complementary Search"), this);
    complementary_->setChecked(initial.complementary);
    ambiguous_ = new QCheckBox(QStringLiteral("&Ambiguous"), this);
    ambiguous_->setChecked(initial.ambiguous);
    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    up_ = new QRadioButton(QStringLiteral("&Up"), direction);
    down_ = new QRadioButton(QStringLiteral("&Down"), direction);
    (initial.down ? down_ : up_)->setChecked(true);
    auto* directions = new QHBoxLayout(direction);
    directions->addWidget(up_);
    directions->addWidget(down_);
    findNext_ = new QPushButton(QStringLiteral("&Find Next"), this);
    // Enter in the pattern field presses this button.
    findNext_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);

    // Find Next needs something to look for.
    const auto enableFindNext = [this] { findNext_->setEnabled(!pattern_->text().isEmpty()); };
    // The initial text was set before the connection below, so the button's state is applied once
    // by hand.
    enableFindNext();
    connect(pattern_, &QLineEdit::textChanged, this, enableFindNext);
    connect(findNext_, &QPushButton::clicked, this, &CFragmentFindDialog::OnFindNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    auto* what = new QHBoxLayout;
    what->addWidget(label);
    what->addWidget(pattern_, 1);
    auto* choices = new QHBoxLayout;
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(complementary_);
    boxes->addWidget(ambiguous_);
    choices->addLayout(boxes);
    choices->addWidget(direction);
    auto* left = new QVBoxLayout;
    left->addLayout(what);
    left->addLayout(choices);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findNext_);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
}

FindRequest CFragmentFindDialog::Request() const {
    // Filled by position, so the order must follow FindRequest's fields: pattern, down,
    // complementary, ambiguous.
    return {pattern_->text().toStdString(), down_->isChecked(), complementary_->isChecked(),
            ambiguous_->isChecked()};
}

void CFragmentFindDialog::OnFindNext() {
    // Without a listener nothing happens. The pattern is checked here as well as on the button, so
    // no empty request goes out.
    if (listener_ && !pattern_->text().isEmpty()) {
        listener_(Request());
    }
}

FindRequest StartingFindRequest(const FragViewSettings& settings) {
    // Any non-zero setting counts as on, so a value of 2 ticks the box just as 1 does.
    return {"", true, settings.m_complementary_search != 0, settings.m_ambiguous_search != 0};
}

}  // namespace fragwin
