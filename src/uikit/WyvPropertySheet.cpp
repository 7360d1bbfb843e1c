/*
 * Builds a tabbed dialog with its pages in a tab widget above a row of buttons. The constructor
 * makes the tabs and buttons, so pages can be added straight after it, while the starting page is
 * chosen at the first show, once the pages are in place. OK and Cancel end the dialog through Qt's
 * accept and reject, which the base class turns into its end codes.
 */
#include "uikit/WyvPropertySheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "uikit/TipWindow.h"

namespace uikit {

CWyvPropertyPage::CWyvPropertyPage(int templateId, const QString& caption, QWidget* parent)
    : QWidget(parent), templateId_(templateId), caption_(caption) {}

CWyvPropertySheet::CWyvPropertySheet(const QString& caption, QWidget* parent, int selectPage)
    : CWyvDialog(0, parent), selectPage_(selectPage) {
    setWindowTitle(caption);
    tabs_ = new QTabWidget(this);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    apply_ = new QPushButton(QStringLiteral("&Apply"), this);
    help_ = new QPushButton(QStringLiteral("Help"), this);
    // The program has no help to show.
    help_->hide();
    ok_->setDefault(true);
    apply_->setEnabled(false);
    QObject::connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    buttons_ = new QHBoxLayout;
    // The stretch takes the spare width and so pushes the buttons to the far end of the row.
    buttons_->addStretch();
    for (QPushButton* button : {ok_, cancel_, apply_, help_}) {
        buttons_->addWidget(button);
    }
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs_, 1);
    column->addLayout(buttons_);
}

void CWyvPropertySheet::AddPage(CWyvPropertyPage* page) {
    if (page != nullptr) {
        tabs_->addTab(page, page->Caption());  // the tab widget owns the page
    }
}

int CWyvPropertySheet::GetPageCount() const {
    return tabs_->count();
}

CWyvPropertyPage* CWyvPropertySheet::GetPage(int index) const {
    // The cast relies on AddPage being the one place that fills the tabs; an index out of range
    // gives null.
    return static_cast<CWyvPropertyPage*>(tabs_->widget(index));
}

CWyvPropertyPage* CWyvPropertySheet::GetActivePage() const {
    return static_cast<CWyvPropertyPage*>(tabs_->currentWidget());
}

int CWyvPropertySheet::GetActiveIndex() const {
    return tabs_->currentIndex();
}

bool CWyvPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= tabs_->count()) {
        return false;
    }
    tabs_->setCurrentIndex(index);
    return true;
}

QPushButton* CWyvPropertySheet::Button(int id) const {
    switch (id) {
        case IdOk:
            return ok_;
        case IdCancel:
            return cancel_;
        case IdApply:
            return apply_;
        case IdHelp:
            return help_;
        default:
            return nullptr;
    }
}

void CWyvPropertySheet::HideApplyButton() {
    const int width = apply_->sizeHint().width();
    apply_->hide();
    while (buttons_->count() > 0) {
        delete buttons_->takeAt(0);  // the layout items; the buttons stay with the sheet
    }
    // With no fixed spacing the equal stretches alone make the gaps: two buttons 80 wide in a row
    // of 400 leave 240, which is 80 for each of three gaps.
    buttons_->setSpacing(0);
    buttons_->addStretch(1);
    for (QPushButton* button : {ok_, cancel_, help_}) {
        // Unlike !isVisible(), isHidden() is false for OK and Cancel even before the sheet is
        // shown, so only an explicitly hidden button is left out.
        if (button->isHidden()) {
            continue;
        }
        button->setFixedWidth(width);
        buttons_->addWidget(button);
        buttons_->addStretch(1);
    }
}

void CWyvPropertySheet::showEvent(QShowEvent* event) {
    // A sheet shown again keeps the page the user left. A page set with SetActivePage before the
    // first show gives way to a valid selectPage_.
    if (!opened_) {
        opened_ = true;
        SetActivePage(selectPage_);
    }
    CWyvDialog::showEvent(event);
}

int WyvRunPropertySheet(CWyvPropertySheet& sheet, CWyvTipOwner* tips) {
    // The tip goes first because DoModal does not return until the sheet has closed.
    if (tips != nullptr) {
        tips->WyvHideTip();
    }
    return sheet.DoModal();
}

}  // namespace uikit
