#include "platform/qt/draw/PrintProgressDialog.h"

#include <QCoreApplication>

namespace platform {

PrintProgressDialog::PrintProgressDialog(QWidget* parent, std::chrono::milliseconds showAfter)
    : parent_(parent), showAfter_(showAfter) {
    started_.start();
}

PrintProgressDialog::~PrintProgressDialog() {
    delete dialog_.data();
}

bool PrintProgressDialog::LooksLong(int done, int count) const {
    const qint64 elapsed = started_.elapsed();
    if (elapsed >= showAfter_.count()) {
        return true;
    }
    // The pages to come at the pace of those printed so far.
    return done > 0 && count > done && elapsed * count / done >= showAfter_.count();
}

bool PrintProgressDialog::BeforePage(int page, int done, int count) {
    if (cancelled_) {
        return false;
    }
    if (dialog_ == nullptr) {
        if (!LooksLong(done, count)) {
            return true;
        }
        dialog_ = new QProgressDialog(parent_);
        dialog_->setWindowTitle(QStringLiteral("Printing"));
        dialog_->setCancelButtonText(QStringLiteral("Cancel"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumDuration(0);
        dialog_->setRange(0, count);
        dialog_->show();
    }
    dialog_->setLabelText(count > 0 ? QStringLiteral("Printing page %1 of %2").arg(page).arg(count)
                                    : QStringLiteral("Printing page %1").arg(page));
    dialog_->setValue(done);
    QCoreApplication::processEvents();
    cancelled_ = dialog_->wasCanceled();
    return !cancelled_;
}

}  // namespace platform
