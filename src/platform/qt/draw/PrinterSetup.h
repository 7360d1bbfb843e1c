#pragma once

// The application's one printer setup: the printer, the paper and the orientation that every
// print and print preview starts from, and the page setup's margins and header and footer
// banners that the printed pages are laid out by. All of it lives in the profile's page setup
// (section "PageSetup", the printer by its name under "Printer"), so that what the user chooses
// in Print Setup, or in the print dialog of a print, holds for the next print and the next run.
// The setup also says how soon a print started from it shows its progress (for this run only).

#include <QPageLayout>
#include <QPageSize>
#include <chrono>
#include <string>

#include "platform/Profile.h"
#include "platform/print/PageSetup.h"
#include "platform/qt/draw/PrintProgressDialog.h"

class QPrinter;

namespace platform {

inline constexpr double kMillimetresPerInch = 25.4;

// The printer, paper and orientation of a setup.
struct PrinterChoice {
    // Empty: the desktop's default printer.
    std::string printerName;
    // Invalid: the printer's own paper.
    QPageSize paper;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// The choice a page setup record holds (its sizes in thousandths of an inch).
PrinterChoice ChoiceOf(const CPageSetupInfo& setup);

class PrinterSetup {
public:
    // The profile must outlive the setup.
    explicit PrinterSetup(Profile& profile) : profile_(profile) {}

    // The page setup as it is stored now, sizes in thousandths of an inch; the defaults where
    // nothing is stored.
    CPageSetupInfo PageSetup() const;
    PrinterChoice Choice() const { return ChoiceOf(PageSetup()); }
    // Gives the printer the setup's printer (when the desktop has one of that name), its paper
    // (when it names one) and its orientation.
    void Prepare(QPrinter& printer) const;
    // Stores the choice as the setup's, in the units the profile keeps; the margins and
    // banners stay as they are.
    void Keep(const PrinterChoice& choice);
    // Stores what the printer was set to in a print dialog: its paper, its orientation and,
    // for a desktop printer, its name; for a print into a file, the file, which the next print
    // dialog proposes again (a print on a printer forgets it).
    void KeepFrom(const QPrinter& printer);
    // Gives the printer of a print dialog the file the last print from a dialog went into, if
    // it went into one.
    void PrepareOutputFile(QPrinter& printer) const;

    // How long a print from this setup may take, done or foreseen, before its progress shows
    // (PrintProgressDialog): by default the dialog's own delay, so that a quick print shows
    // nothing; zero shows it from the first page.
    std::chrono::milliseconds ProgressShownAfter() const { return progressShownAfter_; }
    void SetProgressShownAfter(std::chrono::milliseconds after) { progressShownAfter_ = after; }

private:
    Profile& profile_;
    std::chrono::milliseconds progressShownAfter_ = PrintProgressDialog::kShowAfter;
};

}  // namespace platform
