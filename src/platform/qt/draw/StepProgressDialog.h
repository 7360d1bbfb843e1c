#pragma once

// The progress of a run of steps (pages printed, windows opened): once the run looks to take a
// while, a modal dialog with the run's title names the step being done and offers Cancel. From
// then on each step lets the events in, so that the windows repaint and Cancel can be pressed,
// while the dialog's modality keeps the user's input from everything else. A quick run shows
// nothing.

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <chrono>

class QWidget;

namespace platform {

class StepProgressDialog {
public:
    // The dialog stands over `parent` (null: over no window) once the run has taken, or looks to
    // take, `showAfter`.
    StepProgressDialog(QWidget* parent, QString title, std::chrono::milliseconds showAfter);
    ~StepProgressDialog();
    StepProgressDialog(const StepProgressDialog&) = delete;
    StepProgressDialog& operator=(const StepProgressDialog&) = delete;

    // Before the `done`th step of `count` (counted from 0; a count of 0 for a run that does not
    // know how many steps it has), which the label names; false once the user cancelled.
    bool BeforeStep(const QString& label, int done, int count);
    // The user pressed Cancel.
    bool Cancelled() const { return cancelled_; }
    // The dialog once the run shows; null otherwise.
    QProgressDialog* Dialog() const { return dialog_; }

private:
    bool LooksLong(int done, int count) const;

    QPointer<QWidget> parent_;
    QString title_;
    std::chrono::milliseconds showAfter_;
    QElapsedTimer started_;
    QPointer<QProgressDialog> dialog_;
    bool cancelled_ = false;
};

}  // namespace platform
