#pragma once

// The progress of a print on a printer or into a file: once the printing looks to take a while,
// a modal dialog names the page being printed and offers Cancel. From then on each page lets the
// events in, so that the windows repaint and Cancel can be pressed, while the dialog's modality
// keeps the user's input from everything else. A quick print shows nothing.

#include <QProgressDialog>
#include <chrono>

#include "platform/print/PrintJob.h"
#include "platform/qt/draw/StepProgressDialog.h"

class QWidget;

namespace platform {

class PrintProgressDialog final : public PrintProgress {
public:
    // How long a print may take, done or foreseen, before the dialog shows.
    static constexpr std::chrono::milliseconds kShowAfter{400};

    // The dialog stands over `parent` (null: over no window).
    explicit PrintProgressDialog(QWidget* parent, std::chrono::milliseconds showAfter = kShowAfter);

    bool BeforePage(int page, int done, int count) override;
    // The user pressed Cancel.
    bool Cancelled() const { return steps_.Cancelled(); }
    // The dialog once the print shows; null otherwise.
    QProgressDialog* Dialog() const { return steps_.Dialog(); }

private:
    StepProgressDialog steps_;
};

}  // namespace platform
