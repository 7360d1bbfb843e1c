#pragma once

// The fragment window as its commands see it: the document, its three panes through their
// interfaces (the Info and Chromatogram panes may be missing until their libraries supply them)
// and which is active, the pane layout, the questions its commands ask, the Sequence pane's find
// dialog and printing, the secondary-peak settings, and the window's own actions. The frame
// implements it; tests fake it.

#include <cstdint>
#include <memory>
#include <string>

#include "app/api/PaneLayoutView.h"
#include "fragwin/FindDialogs.h"
#include "fragwin/model/FragmentFrameRules.h"

struct CallPeaksSettings;

namespace platform {
class PrintJob;
}

namespace app {
class TopFrames;
}

namespace fragwin {

class CFragmentDoc;
class FragmentChromPane;
class FragmentInfoPane;
class FragmentPrinter;
class FragmentQuestions;
class FragmentSequencePane;

class FragmentView {
public:
    using Pane = FragmentPane;

    virtual ~FragmentView() = default;

    virtual CFragmentDoc& Document() = 0;
    // Null when the window has no such pane.
    virtual FragmentSequencePane* SequencePane() = 0;
    virtual FragmentChromPane* ChromPane() = 0;
    virtual FragmentInfoPane* InfoPane() = 0;
    virtual Pane ActivePane() const = 0;
    // Gives the pane the focus; nothing for a missing pane.
    virtual void ActivatePane(Pane pane) = 0;

    // The pane layout.
    virtual app::PaneLayoutView& Layout() = 0;

    // The chromatogram pane's base row takes the read's gap-chromatogram setting.
    virtual void ApplyGapChromatogramFlag() = 0;

    // The frames a message box keeps disabled, and the questions the commands ask the user.
    virtual const app::TopFrames& Frames() const = 0;
    virtual FragmentQuestions& Questions() = 0;
    // Closes the window after the document's save question.
    virtual void CloseWindow() = 0;

    // The Sequence pane's one find dialog.
    virtual PaneFindDialog<CFragmentSeqFindDialog>& SequenceFind() = 0;
    // How the window prints, and the Sequence pane's pages (null while the pane prints none).
    virtual FragmentPrinter& Printer() = 0;
    virtual std::unique_ptr<platform::PrintJob> SequencePrintJob() = 0;
    // The application's secondary-peak settings, which Call Secondary Peaks edits.
    virtual CallPeaksSettings& PeakSettings() = 0;
    // The working fragment changed outside the base row (secondary peaks called, viewer settings
    // or layout changed): undoing the row's edits no longer brings the saved fragment back.
    virtual void FragmentChangedOutsideRow() = 0;
    // The read's viewer settings (with its layout) become the application's, for the reads
    // imported later, and the application's settings are saved.
    virtual void KeepViewSettingsAsDefaults() = 0;
};

}  // namespace fragwin
