/*
 * Turns clicks, drags and navigation keys into selections and caret spots, all from numbers the
 * caller passes in. A mouse press sets the mode in SelectionState, drags then extend from the
 * anchor, and the release drops a click that never moved. With the keyboard the key first yields a
 * new caret spot, and with Shift the position reached extends the selection through the same
 * ExtendSelection. The anchor is a caret position, not a symbol: a selection ending at symbol 6
 * has its fixed end at 7.
 */
#include "seqviewer/model/CaretRules.h"

#include <algorithm>

namespace SequenceViewer {

namespace {

// Ribbons a Page Up or Page Down moves.
constexpr int kPageRibbons = 5;

bool Inside(int position, int length) {
    return 0 <= position && position < length;
}

// The caret position of the selection's edge that the mode leaves in place.
int FixedEdge(const SelectionState& state, ExtendMode mode, bool circular) {
    int first = state.from;
    int last = state.to;
    // Backward ends are sorted in linear topology only; on a circular sequence from > to means a
    // run across the origin and must stay so. With 3 to 6 selected, the result is 7 when the start
    // edge moves and 3 when the end edge does.
    if (!circular || first <= last) {
        first = std::min(state.from, state.to);
        last = std::max(state.from, state.to);
    }
    return mode == ExtendMode::startEdge ? last + 1 : first;
}

}  // namespace

// Each end is checked by itself, so one can be unset while the other holds. Clearing both drops
// the anchor, so a caller that still needs one must set it afterwards.
void SelectionState::Select(int first, int last, int length) {
    from = Inside(first, length) ? first : kNoPosition;
    to = Inside(last, length) ? last : kNoPosition;
    if (from == kNoPosition && to == kNoPosition) {
        anchor = kNoPosition;
    }
}

bool IsInSelection(int from, int to, int position, bool circular) {
    if (from < 0 || to < 0) {
        return false;
    }
    // The run across the origin is everything but the gap between the ends: from 8 to 2 leaves out
    // 3 to 7.
    if (circular && to < from) {
        return !(to < position && position < from);
    }
    return std::min(from, to) <= position && position <= std::max(from, to);
}

void ExtendSelection(SelectionState& state, int p, int length, bool circular) {
    const int anchor = state.anchor;
    // Select drops the anchor when it clears, so the anchor is put back after it and the next move
    // can grow the selection from p.
    const auto clearAt = [&] {
        state.Select(kNoPosition, kNoPosition, length);
        state.anchor = p;
    };
    switch (state.mode) {
        case ExtendMode::startEdge:
            if (circular) {
                // Anchor 0 as a fixed end stands for the end of the sequence: with length 10 and p
                // 7 the selection is 7 to 9.
                const int a = anchor == 0 ? length : anchor;
                anchor == length - 1 ? state.Select(anchor, anchor, length)
                                     : state.Select(p, a - 1, length);
            } else if (p == anchor) {
                clearAt();
            } else {
                // Past the anchor the ends are stored backward, so that `from` stays the moving
                // end: anchor 5 and p 8 give from 7, to 5, which covers symbols 5 to 7.
                // CaretForSelection relies on this order.
                p < anchor ? state.Select(p, anchor - 1, length)
                           : state.Select(p - 1, anchor, length);
            }
            return;
        case ExtendMode::endEdge:
            if (circular) {
                state.Select(anchor, (p == 0 ? length : p) - 1, length);
            } else if (p == anchor) {
                clearAt();
            } else {
                p < anchor ? state.Select(anchor - 1, p, length)
                           : state.Select(anchor, p - 1, length);
            }
            return;
        case ExtendMode::none:
        case ExtendMode::pending:
            return;
    }
}

void PressAt(SelectionState& state, int p, int caretPos, bool shift, int length, bool circular) {
    int s = state.from;
    int e = state.to;
    if (!circular && s > e) {
        std::swap(s, e);
    }
    // Unset ends must be ruled out: -1 + 1 is 0, so a click at position 0 would otherwise grab the
    // end edge of no selection. The opposite edge becomes the anchor: for 3 to 6, a click at 3
    // anchors at 7.
    if (s != kNoPosition && p == s) {
        state.mode = ExtendMode::startEdge;
        state.anchor = e + 1;
    } else if (e != kNoPosition && p == e + 1) {
        state.mode = ExtendMode::endEdge;
        state.anchor = s;
    } else if (shift && caretPos != p) {
        state.anchor = caretPos;
        if (caretPos < p) {
            state.mode = ExtendMode::endEdge;
            state.Select(caretPos, p - 1, length);
        } else {
            state.mode = ExtendMode::startEdge;
            state.Select(p, caretPos - 1, length);
        }
    } else if (shift) {
        // Shift on the caret itself keeps the selection for now; a drag replaces it, and a release
        // without a drag clears it.
        state.mode = ExtendMode::pending;
    } else {
        state.mode = ExtendMode::pending;
        state.Select(kNoPosition, kNoPosition, length);
    }
}

bool DragTo(SelectionState& state, int p, int caretPos, int length, bool circular) {
    if (state.mode == ExtendMode::pending) {
        if (p == caretPos) {
            return false;
        }
        state.mode = p < caretPos ? ExtendMode::startEdge : ExtendMode::endEdge;
        state.anchor = caretPos;
    }
    ExtendSelection(state, p, length, circular);
    return true;
}

void Release(SelectionState& state, int length) {
    if (state.mode == ExtendMode::pending) {
        state.Select(kNoPosition, kNoPosition, length);
    }
}

int CaretForSelection(int oldFrom, int oldTo, int from, int to, ExtendMode mode, int length,
                      bool circular) {
    // These are the caret positions at the `from` end (a) and the `to` end (b). Stored backward,
    // from 7 to 5 gives a 8 and b 5, the outer sides of symbols 5 to 7.
    int a = from;
    int b = to + 1;
    if (!circular && to < from) {
        b = to;
        a = from + 1;
    } else if (circular && to == length - 1) {
        b = 0;
    }
    if (mode == ExtendMode::startEdge) {
        return a;
    }
    if (mode == ExtendMode::endEdge) {
        return b;
    }
    if (oldFrom == kNoPosition && oldTo == kNoPosition) {
        return b;
    }
    // Without a mode the caret goes to the end that changed; an unchanged `to` puts it at the
    // `from` end.
    return to == oldTo ? a : b;
}

// The results 1 and 2 must stay equal to ExtendMode::startEdge and endEdge, because ShiftExtend
// casts them to a mode; 0 becomes none, which extends nothing.
int KeyDirection(NavKey key) {
    switch (key) {
        case NavKey::pageUp:
        case NavKey::home:
        case NavKey::left:
        case NavKey::up:
            return 1;
        case NavKey::pageDown:
        case NavKey::end:
        case NavKey::right:
        case NavKey::down:
            return 2;
        default:
            return 0;
    }
}

namespace {

// Keeps an offset inside a ribbon: up to its count (the end) in linear topology, its last
// symbol in circular topology.
CaretSpot Lowered(const RibbonGrid& grid, int start, int offset, bool circular) {
    const int count = grid.SymbolsAt(start);
    return {start, std::min(offset, circular ? count - 1 : count)};
}

CaretSpot StepLeft(const RibbonGrid& grid, CaretSpot caret, int step, bool circular) {
    if (caret.offset - step >= 0) {
        return {caret.ribbonStart, caret.offset - step};
    }
    // A step that leaves the ribbon lands on the previous ribbon's last symbol, whatever is left
    // of the step.
    if (caret.ribbonStart > 0) {
        const int previous = caret.ribbonStart - grid.Width();
        return {previous, grid.SymbolsAt(previous) - 1};
    }
    if (circular) {
        return {grid.LastStart(), grid.SymbolsAt(grid.LastStart()) - 1};
    }
    return caret;
}

CaretSpot StepRight(const RibbonGrid& grid, CaretSpot caret, int step, bool circular) {
    const int count = grid.SymbolsAt(caret.ribbonStart);
    if (caret.offset + step <= count - 1) {
        return {caret.ribbonStart, caret.offset + step};
    }
    if (caret.ribbonStart < grid.LastStart()) {
        return {caret.ribbonStart + grid.Width(), 0};
    }
    return circular ? CaretSpot{0, 0} : CaretSpot{caret.ribbonStart, count};
}

}  // namespace

CaretSpot NavigateKey(NavKey key, bool ctrl, CaretSpot caret, const RibbonGrid& grid, bool circular,
                      int groupBy) {
    const int width = grid.Width();
    const int last = grid.LastStart();
    const int start = caret.ribbonStart;
    const int count = grid.SymbolsAt(start);
    const bool groups = ctrl && groupBy >= 1 && groupBy < width;
    switch (key) {
        case NavKey::pageUp:
            if (ctrl) {
                return {0, 0};
            }
            // Only a caret already in the first ribbon wraps; from further down the move stops
            // there. With ribbons of 60, start 420 goes to 120 and start 120 to 0.
            if (start == 0 && circular) {
                return Lowered(grid, last, caret.offset, circular);
            }
            return Lowered(grid, grid.Start(std::max(start - kPageRibbons * width, 0)),
                           caret.offset, circular);
        case NavKey::pageDown:
            if (ctrl) {
                return Lowered(grid, last, width, circular);
            }
            if (start == last && circular) {
                return Lowered(grid, 0, caret.offset, circular);
            }
            return Lowered(grid, std::min(start + kPageRibbons * width, last), caret.offset,
                           circular);
        case NavKey::end:
            return {start, start == last && !circular ? count : count - 1};
        case NavKey::home:
            return {start, 0};
        case NavKey::left: {
            // With Ctrl the step ends at the nearest group boundary to the left: for groups of 10,
            // offset 23 steps 3 to 20, and offset 20 a whole group to 10.
            const int step =
                groups ? (caret.offset % groupBy == 0 ? groupBy : caret.offset % groupBy) : 1;
            return StepLeft(grid, caret, step, circular);
        }
        case NavKey::right: {
            const int step = groups ? groupBy - caret.offset % groupBy : 1;
            return StepRight(grid, caret, step, circular);
        }
        case NavKey::up:
            if (start > 0) {
                return Lowered(grid, start - width, caret.offset, circular);
            }
            return circular ? Lowered(grid, last, caret.offset, circular) : caret;
        case NavKey::down:
            if (start < last) {
                return Lowered(grid, start + width, caret.offset, circular);
            }
            return circular ? Lowered(grid, 0, caret.offset, circular) : caret;
        default:
            return caret;
    }
}

void ShiftExtend(SelectionState& state, NavKey key, int before, int p, int length, bool circular) {
    const auto fixedEdge = [&](ExtendMode mode) {
        return state.HasSelection() ? FixedEdge(state, mode, circular) : before;
    };
    if (state.mode == ExtendMode::startEdge || state.mode == ExtendMode::endEdge) {
        if (state.anchor == kNoPosition) {
            state.anchor = fixedEdge(state.mode);
        }
    } else if (state.anchor == kNoPosition) {
        // The mode must be set before the anchor, which is the edge that mode leaves in place:
        // with 3 to 6 selected, Shift with Right anchors at 3 and with Left at 7. Without a
        // selection the caret's old position is the anchor.
        state.mode = static_cast<ExtendMode>(KeyDirection(key));
        state.anchor = fixedEdge(state.mode);
    } else {
        state.mode = p > state.anchor ? ExtendMode::endEdge : ExtendMode::startEdge;
    }
    ExtendSelection(state, p, length, circular);
}

std::string PositionTip(int p, int length, int topology, bool protein,
                        const std::function<int(int)>& toUserPosition) {
    const std::string unit = protein ? " aa" : " bp";
    constexpr int kCircular = 1;
    constexpr int kLinear = 0;
    if (p < length) {
        return " " + std::to_string(toUserPosition(p)) + unit;
    }
    if (topology == kCircular) {
        return " 1" + unit;
    }
    if (topology == kLinear) {
        return " end";
    }
    return " " + std::to_string(toUserPosition(length - 1)) + unit;
}

int SelectionEdgeAt(const SelectionState& state, int p, bool circular) {
    if (!state.HasSelection()) {
        return 0;
    }
    int s = state.from;
    int e = state.to;
    if (!circular && s > e) {
        std::swap(s, e);
    }
    if (s == e) {
        return 0;
    }
    // For 3 to 6, position 3 gives 1 and position 7 gives 2.
    if (p == s) {
        return static_cast<int>(ExtendMode::startEdge);
    }
    return p == e + 1 ? static_cast<int>(ExtendMode::endEdge) : 0;
}

}  // namespace SequenceViewer
