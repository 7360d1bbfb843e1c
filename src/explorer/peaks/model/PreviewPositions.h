#pragma once

// The texts of the secondary-peak preview's status bar, and the caret and selection that its
// Set Caret Position and Set Selection dialogs give. Positions are the working sequence's symbol
// positions, 0-based; a selection runs from its first to its last symbol, both included, and -1
// marks an end that is not set. The dialogs show positions 1-based, or, when gaps are not
// counted, as the number of the base (gaps left out) at that position; what they give is
// converted first and bounded by the sequence afterwards, as in the fragment window
// (fragwin/model/FragmentPositions.h), whose conversions these are.

#include <cstdint>
#include <string>
#include <utility>

class CKySeqFrag;

namespace explorer {

// "Fragment <name>: <n> peak(s) changed".
std::string PeakCountText(const std::string& name, std::int32_t changed);
// The count of the read worked on; empty without a current item or a working sequence. While
// the left mouse button is down the pane keeps what it shows (`shown`).
std::string PeakCountText(bool mouseDown, const std::string& shown, std::int32_t current,
                          const CKySeqFrag* working, std::int32_t changed);
// "Pos: <position>/<base number>"; empty without a caret (-1).
std::string CaretText(const CKySeqFrag& working, std::int32_t caret);
// "Sel: <first>/<base> : <last>/<base>", the lower end first; empty without a selection.
std::string SelectionText(const CKySeqFrag& working, std::int32_t first, std::int32_t last);

// The value the Set Caret Position dialog starts with: the caret 1-based, 1 without a caret.
std::int32_t CaretForDialog(std::int32_t caret);
// The position of a dialog's value, converted first and then clamped to the sequence; -1 for an
// empty sequence.
std::int32_t PositionFromDialog(const CKySeqFrag& working, std::int32_t value, bool dontCountGaps);
// The selection the Set Selection dialog starts with: the lower end first, the whole sequence
// without a selection.
std::pair<std::int32_t, std::int32_t> SelectionForDialog(const CKySeqFrag& working,
                                                         std::int32_t first, std::int32_t last,
                                                         bool dontCountGaps);
// The selection of the dialog's two values: ordered, each converted and then clamped; -1, -1
// for an empty sequence.
std::pair<std::int32_t, std::int32_t> SelectionFromDialog(const CKySeqFrag& working, std::int32_t a,
                                                          std::int32_t b, bool dontCountGaps);

}  // namespace explorer
