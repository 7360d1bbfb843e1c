#pragma once

// The commands' view of the contig window's alignment pane: its active row with the bases it
// acts on, the one history of the user's actions, and the edits, searches and fragment
// commands the pane carries out. The pane implements it; tests fake it.

#include <optional>
#include <string>

#include "contigwin/model/PaneCommandRules.h"

namespace contigwin {

class ContigPaneView {
public:
    virtual ~ContigPaneView() = default;

    // The active row with its base selection and caret; hasRow false without one.
    virtual contigwin::ActiveRowState ActiveRow() const = 0;
    // Whether the active row is a read's row (not the consensus) and its placement is reversed;
    // none for no row or the consensus row.
    virtual std::optional<bool> ActiveFragmentReversed() const = 0;
    virtual bool IsEditingAllowed() const = 0;

    // The action Undo or Redo takes; empty when there is none.
    virtual std::string UndoName() const = 0;
    virtual std::string RedoName() const = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;

    // The active row's selected bases, or the base after the caret, are deleted.
    virtual void DeleteBases() = 0;
    // The active row's selected letters as text on the clipboard, then deleted.
    virtual void CutBases() = 0;
    virtual bool CanCopy() const = 0;
    virtual bool ClipboardHasText() const = 0;
    // The clipboard's text read as a sequence, put into the active row before its selected
    // bases or at its caret; a message tells when the text holds no sequence.
    virtual void Paste() = 0;
    virtual void Copy() = 0;
    // The Camera command: the alignment as a picture or as text on the clipboard.
    virtual void Camera() = 0;
    virtual void SelectAll() = 0;
    // Selects the next (previous) ambiguous consensus symbol, or tells that there is none.
    virtual void FindAmbiguous(bool forward) = 0;
    // Turns the active row's read to the other strand.
    virtual void ReverseActiveFragment() = 0;
    // The active read row's selected bases one column left (delta -1) or right (+1), over a
    // gap the user inserted beside them.
    virtual bool CanMoveBlock(int delta) const = 0;
    virtual void MoveBlock(int delta) = 0;
    // The Graph pane's chosen read (the active row's) one column left or right along the
    // consensus, as far as the graph lets a read go.
    virtual bool CanMoveChosenFragment(int delta) const = 0;
    virtual void MoveChosenFragment(int delta) = 0;
    // The Move Fragment dialog for the active row's read: while editing is allowed, a read's
    // row is active and the window has the dialog.
    virtual bool CanAskFragmentMove() const = 0;
    virtual void AskFragmentMove() = 0;

    // The chromatograms under the reads' rows; none while the program has no chromatogram rows.
    struct ChromatogramState {
        std::string rowName;  // the active read's name; empty without an active read
        bool hasTraces = false;
        bool shown = false;
        bool someHidden = false;  // a read with traces whose chromatogram is hidden
        bool someShown = false;
    };
    virtual std::optional<ChromatogramState> Chromatograms() const = 0;
    virtual void ToggleActiveChromatogram() = 0;
    // Shows (hides) the chromatograms of every read; the contig keeps the choice.
    virtual void ShowAllChromatograms(bool shown) = 0;
};

}  // namespace contigwin
