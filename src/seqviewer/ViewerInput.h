#pragma once

// What the mouse and the keys do in a sequence viewer: a click puts the caret on the symbol
// under the pointer and starts a selection or grabs an edge of the one there, a drag extends
// the selection and scrolls with the caret, the navigation keys move the caret (Shift extends
// the selection from its anchor; Page Up and Page Down turn the view's page with it), and
// Ctrl+B, I and U switch a style over the selection. The viewer owns one, hands it itself as
// its InputHost, and hands it the points and keys its window receives.

#include <QPoint>

#include <optional>

#include "platform/InputCodes.h"
#include "seqviewer/model/CaretRules.h"

namespace SequenceViewer {

class RibbonView;
class SeqAttributes;
class ViewerCaret;

// What the input needs of the viewer: the spot under a point, placing the caret at a spot and
// showing it, the selection, the sequence's length and topology, the view over the ribbons and
// its turning, the groups of symbols, the attributes and the repainting.
class InputHost {
public:
    virtual ~InputHost() = default;

    // The ribbon start and caret offset under a point of the view; none for an empty sequence.
    virtual std::optional<CaretSpot> HitTest(QPoint point) = 0;
    // Places the caret at the spot's offset of its ribbon and records it; with `show` the
    // ribbon is scrolled entirely into view and, sideways, its symbol at the offset. Nothing
    // for an empty sequence.
    virtual void PlaceCaretAt(const CaretSpot& spot, bool show) = 0;
    virtual void EnsureCaretVisible() = 0;
    // Selects from..to (inclusive).
    virtual void SetSelection(int from, int to) = 0;
    virtual bool HasSelection() const = 0;
    virtual int GetLength() const = 0;
    virtual bool IsCircular() const = 0;
    // Symbols a group (0: no groups).
    virtual int GetGroupSize() const = 0;
    // Where the view stands over the ribbons.
    virtual const RibbonView& View() const = 0;
    // Shows ribbon `index` at the top (as far as the last page allows).
    virtual bool SetTopRibbon(int index) = 0;
    virtual SeqAttributes& Attributes() = 0;
    // Repaints the view.
    virtual void UpdateView() = 0;
};

class ViewerInput {
public:
    // Both must outlive the input.
    ViewerInput(InputHost& viewer, ViewerCaret& caret) : viewer_(viewer), caret_(caret) {}
    ViewerInput(const ViewerInput&) = delete;
    ViewerInput& operator=(const ViewerInput&) = delete;

    // The left button went down at the point of the view, with Shift held or not.
    void Press(QPoint point, bool shift);
    // The pointer moved to the point; with the button down the selection follows it. Whether
    // the point lies on an edge of the selection, which a press there grabs.
    bool Move(QPoint point);
    // The left button went up: a drag ends, and a click that never dragged leaves no selection.
    void Release();
    // A key (a Qt key code) went down with the modifiers; false for a key the viewer leaves to
    // its owner.
    bool KeyDown(int qtKey, platform::KeyModifiers held);

private:
    // The caret at a spot the keys or the mouse chose, its ribbon made visible.
    void PutCaretAt(const CaretSpot& spot);
    // Takes a selection the mouse or keys made through the viewer's SetSelection, keeping its
    // anchor and mode; the caret stays where the input put it.
    void ApplySelection(const SelectionState& next);
    // B, I and U (without Alt or Meta) are the style keys, which the viewer never leaves to its
    // owner: with Ctrl they switch the style over the selection. False for any other key.
    bool TakeStyleKey(int key, platform::KeyModifiers held);

    InputHost& viewer_;
    ViewerCaret& caret_;
    bool dragging_ = false;
    // Ctrl+B, I and U edit the style of the selection.
    bool fontKeysEnabled_ = true;
};

}  // namespace SequenceViewer
