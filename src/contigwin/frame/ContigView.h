#pragma once

// The contig window as its commands see it: the document, which panes it has and which is
// active, the alignment pane's column selection and its commands' view, the pane layout, the
// window's dialogs (View Options, Set Selection), printing and the Camera copy of a pane, and
// its close. The frame implements it; tests
// fake it.

#include <optional>
#include <string>

#include "app/api/PaneLayoutView.h"
#include "contigwin/model/ContigFrameRules.h"
#include "seqdialogs/model/PositionAnswers.h"

namespace contigwin {

class CContigDoc;
class ContigPaneView;

class ContigView {
public:
    using Pane = contigwin::ContigPane;

    virtual ~ContigView() = default;

    virtual CContigDoc& Document() = 0;
    virtual bool HasPane(Pane pane) const = 0;
    virtual Pane ActivePane() const = 0;
    // Gives the pane the focus; nothing for a missing pane.
    virtual void ActivatePane(Pane pane) = 0;

    // The window's column selection (the graph pane's when there is one, else the alignment
    // pane's); none when nothing is selected.
    virtual std::optional<contigwin::ColumnRange> GetColumnSelection() const = 0;
    // Where the read dragged in the Graph pane would go; nothing while none is dragged.
    virtual std::optional<contigwin::DragPosition> GraphDragPosition() const = 0;
    // The alignment pane selects the columns and tells the other panes.
    virtual void SelectColumns(contigwin::ColumnRange range) = 0;
    // The alignment pane as its own commands see it.
    virtual ContigPaneView& AlignmentPane() = 0;
    // The weight strip computes every column anew.
    virtual void RecomputeWeights() = 0;
    // The contig's viewer settings become the application's, which new contigs start from, and
    // the application's settings are saved.
    virtual void KeepViewSettingsAsDefaults() = 0;

    // The pane layout.
    virtual app::PaneLayoutView& Layout() = 0;

    // The View Options dialog over the answer; false on Cancel.
    virtual bool AskViewOptions(contigwin::ViewOptionsAnswer& answer, bool graphAvailable) = 0;
    // The Set Selection dialog: the positions and the gap box as the user left them; none on
    // Cancel.
    using SelectionAnswer = seqdialogs::SelectionAnswer;
    virtual std::optional<SelectionAnswer> AskSelection(const SelectionAnswer& proposal) = 0;

    // Printing and the Camera copy of a pane: whether the pane offers them, and running them
    // (through the print dialog or the print preview; a failure is shown).
    enum class PrintMode { dialog, preview };
    virtual bool CanPrint(Pane pane) const = 0;
    virtual void Print(Pane pane, PrintMode mode) = 0;
    virtual bool CanCopyCamera(Pane pane) const = 0;
    virtual void CopyCamera(Pane pane) = 0;
    // The application's printer setup; false when the window has none.
    virtual bool CanPrintSetup() const = 0;
    virtual void PrintSetup() = 0;

    // Closes the window after the document's save question.
    virtual void CloseWindow() = 0;
};

}  // namespace contigwin
