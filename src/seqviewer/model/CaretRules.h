#pragma once

// The window-free rules of the viewer's caret and selection: which positions a selection holds
// (also across the origin of a circular sequence), how a selection grows from its anchor, which
// edge a click grabs, where the caret goes for a new selection, and where each navigation key
// moves the caret.
//
// Selection ends are inclusive symbol positions, -1 when unset; a caret position lies before
// its symbol (position = length is the end of a linear sequence). In linear topology the ends
// may be stored backward (from > to); in circular topology from > to runs across the origin.

#include <functional>
#include <string>

#include "platform/InputCodes.h"
#include "seqviewer/model/RibbonPlacement.h"

namespace SequenceViewer {

inline constexpr int kNoPosition = -1;

// How a selection is being extended.
enum class ExtendMode {
    none = 0,
    startEdge = 1,  // the start edge moves; the anchor is the fixed end
    endEdge = 2,    // the end edge moves; the anchor is the fixed start
    pending = 3,    // a click waits for a drag to choose the direction
};

struct SelectionState {
    int from = kNoPosition;
    int to = kNoPosition;
    int anchor = kNoPosition;
    ExtendMode mode = ExtendMode::none;

    bool HasSelection() const { return from != kNoPosition && to != kNoPosition; }
    // Stores the ends (-1 for a position outside 0..length-1); clearing both drops the anchor.
    void Select(int first, int last, int length);
};

bool IsInSelection(int from, int to, int position, bool circular);

// Grows the selection to the caret position p from the anchor in the current mode.
void ExtendSelection(SelectionState& state, int p, int length, bool circular);

// A left click at caret position p: grabs the selection's start edge (p at its first symbol)
// or end edge (p just after its last), extends from the caret with Shift, else starts a
// pending click and clears the selection.
void PressAt(SelectionState& state, int p, int caretPos, bool shift, int length, bool circular);

// A drag to caret position p: a pending click takes the direction of its first move away from
// the caret. False when the pointer has not left the caret yet (nothing changes).
bool DragTo(SelectionState& state, int p, int caretPos, int length, bool circular);
// The button is released: a click that never dragged leaves no selection.
void Release(SelectionState& state, int length);

// The caret position for a selection changed from old to new ends.
int CaretForSelection(int oldFrom, int oldTo, int from, int to, ExtendMode mode, int length,
                      bool circular);

// The navigation keys (the shared caret keys) and the direction each moves in (1 back,
// 2 forward; 0 for a key that does not move the caret).
using NavKey = platform::NavKey;
int KeyDirection(NavKey key);

// The caret inside a ribbon.
struct CaretSpot {
    int ribbonStart = 0;
    int offset = 0;
    bool operator==(const CaretSpot&) const = default;
};

// Where the key moves the caret; Ctrl jumps to the first or last ribbon (Page Up, Page Down)
// and steps by groups (Left, Right) when 1 <= groupBy < the ribbon width.
CaretSpot NavigateKey(NavKey key, bool ctrl, CaretSpot caret, const RibbonGrid& grid, bool circular,
                      int groupBy);

// Extends the selection after a navigation key with Shift moved the caret from `before` to p.
void ShiftExtend(SelectionState& state, NavKey key, int before, int p, int length, bool circular);

// The tool tip over caret position p: " n bp" (" n aa" for a protein) with the number shown
// for the symbol; past the end " 1 bp" on a circular sequence (topology 1), the last symbol's
// number for topologies 2 and 3, and " end" on a linear sequence (topology 0).
std::string PositionTip(int p, int length, int topology, bool protein,
                        const std::function<int(int)>& toUserPosition);

// Which selection edge lies at caret position p: the start (1) or the end (2) of a selection
// of more than one symbol, else none (0).
int SelectionEdgeAt(const SelectionState& state, int p, bool circular);

}  // namespace SequenceViewer
