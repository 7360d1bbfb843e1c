#pragma once

// The positions the fragment window's Set Selection and Set Caret Position dialogs propose and
// take, and the texts of the selection, position and range status panes. Positions of the
// working sequence count every symbol, gaps ("-") included; ungapped positions count bases only.
// Whatever the user types, a position taken lies inside the sequence.

#include <cstdint>
#include <optional>
#include <string>

class CKySeqFrag;

namespace fragwin {

// An ordered range of symbols, 0-based and inclusive.
struct SymbolRange {
    std::int32_t first = 0;
    std::int32_t last = 0;
    bool operator==(const SymbolRange&) const = default;
};

// The two 1-based values the Set Selection dialog proposes: the pane's selection (or the whole
// sequence), counted without gaps when `ungapped`.
SymbolRange ProposeSelection(const CKySeqFrag& fragment, std::optional<SymbolRange> selection,
                             bool ungapped);
// The range the dialog's 1-based values stand for (in either order, counted without gaps when
// `ungapped`), inside the sequence; nothing for an empty sequence.
std::optional<SymbolRange> TakeSelection(const CKySeqFrag& fragment, std::int32_t from,
                                         std::int32_t to, bool ungapped);

// The 1-based value the Set Caret Position dialog proposes for the active pane's caret (-1 when
// none); always at least 1.
std::int32_t ProposeCaret(std::int32_t caret);
// The symbol the dialog's 1-based value stands for (counted without gaps when `ungapped`),
// inside the sequence; nothing for an empty sequence.
std::optional<std::int32_t> TakeCaret(const CKySeqFrag& fragment, std::int32_t value,
                                      bool ungapped);

// "Sel: gapped/ungapped : gapped/ungapped" of the selection; empty without one.
std::string SelectionStatusText(const CKySeqFrag& fragment, std::optional<SymbolRange> selection);
// "Pos: gapped/ungapped" of the caret (-1 when none); a caret behind the last symbol shows the
// last one.
std::string PositionStatusText(const CKySeqFrag& fragment, std::int32_t caret);
// The Delete command of the Sequence and Chromatogram panes as their menus show it: with a
// selection "&Delete sequence from %d bp to %d bp", else the symbol at the caret "&Delete
// sequence at %d bp"; a bare "&Delete", disabled, when the window may not be edited, a selection
// has an end unset, or the caret stands behind the last symbol.
struct DeleteCommand {
    bool enabled = false;
    std::string text;
};
DeleteCommand DeleteCommandOf(const CKySeqFrag& fragment, bool editable,
                              std::optional<SymbolRange> selection, std::int32_t caret);

// "%d bp to %d bp" of a selection, else "%d bp" of the caret (behind the last symbol: the last
// one); empty when neither applies.
std::string RangeStatusText(const CKySeqFrag& fragment, std::optional<SymbolRange> selection,
                            std::int32_t caret);

}  // namespace fragwin
