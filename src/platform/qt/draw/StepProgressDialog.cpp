#include "platform/qt/draw/StepProgressDialog.h"

#include <QCoreApplication>
#include <utility>

namespace platform {

StepProgressDialog::StepProgressDialog(QWidget* parent, QString title,
                                       std::chrono::milliseconds showAfter)
    : parent_(parent), title_(std::move(title)), showAfter_(showAfter) {
    started_.start();
}

StepProgressDialog::~StepProgressDialog() {
    delete dialog_.data();
}

bool StepProgressDialog::LooksLong(int done, int count) const {
    const qint64 elapsed = started_.elapsed();
    if (elapsed >= showAfter_.count()) {
        return true;
    }
    // The steps to come at the pace of those done so far.
    return done > 0 && count > done && elapsed * count / done >= showAfter_.count();
}

bool StepProgressDialog::BeforeStep(const QString& label, int done, int count) {
    if (cancelled_) {
        return false;
    }
    if (dialog_ == nullptr) {
        if (!LooksLong(done, count)) {
            return true;
        }
        dialog_ = new QProgressDialog(parent_);
        dialog_->setWindowTitle(title_);
        dialog_->setCancelButtonText(QStringLiteral("Cancel"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumDuration(0);
        dialog_->setRange(0, count);
        dialog_->show();
    }
    dialog_->setLabelText(label);
    dialog_->setValue(done);
    // A step may have brought a window to the front (a window opened): the dialog stays over it.
    dialog_->raise();
    QCoreApplication::processEvents();
    cancelled_ = dialog_->wasCanceled();
    return !cancelled_;
}

}  // namespace platform
