#pragma once

// How the fragment window prints a pane's pages: Print through the print dialog, Print Preview,
// and Print Setup. The program prints on the printer the user picks, starting from the
// application's printer setup (DialogPrinter); tests hand the window a printer that writes the
// pages to a file.

#include <functional>

#include "platform/Result.h"

class QWidget;

namespace app {
class TopFrames;
}

namespace platform {
class PrintJob;
class PrinterSetup;
}  // namespace platform

namespace fragwin {

class FragmentPrinter {
public:
    virtual ~FragmentPrinter() = default;
    // The pages printed (0 when the user or the job cancelled), or why none could be.
    virtual platform::Result<int> Print(QWidget* parent, platform::PrintJob& job) = 0;
    virtual void Preview(QWidget* parent, platform::PrintJob& job) = 0;
    virtual void Setup() = 0;
};

// Prints through the print dialog and the print preview, both starting from the printer setup
// (null: the default printer); Print Setup runs `runSetup` (the application's Print Setup;
// nothing when empty).
class DialogPrinter final : public FragmentPrinter {
public:
    explicit DialogPrinter(platform::PrinterSetup* setup = nullptr,
                           std::function<void()> runSetup = {})
        : setup_(setup), runSetup_(std::move(runSetup)) {}

    platform::Result<int> Print(QWidget* parent, platform::PrintJob& job) override;
    void Preview(QWidget* parent, platform::PrintJob& job) override;
    void Setup() override;

private:
    platform::PrinterSetup* setup_;
    std::function<void()> runSetup_;
};

// Prints a pane's job (or shows it in the preview); a failure is shown in the program's message
// box over the top frames.
void PrintPaneJob(FragmentPrinter& printer, QWidget* pane, const app::TopFrames& frames,
                  platform::PrintJob& job, bool preview);

}  // namespace fragwin
