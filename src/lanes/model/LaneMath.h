#pragma once

// The arithmetic of one lane of the alignment control: where a column lies in the lane's
// pixels and back, how a range is kept inside the lane's content, the residue number shown for
// a column, the selected text and the lane's text for plain and RTF copies. A lane asks its
// control for the view (scale, first column, margin, length) and passes it here.

#include <functional>
#include <optional>
#include <string>

#include "platform/draw/DrawTypes.h"

namespace lanes {

// A colour value that means "no colour of its own": the default is used.
inline constexpr COLORREF kNoColor = 0x1000000;

// What a lane knows of its control's horizontal view.
struct ColumnView {
    double zoom = 0.0;  // pixels per column
    int first = 0;      // first visible column
    int margin = 0;     // pixels before the first column
    int length = 0;     // the alignment length
};

// margin + trunc((column - first) x zoom): the precise form (inverted ranges, the ruler).
int ColumnX(const ColumnView& view, int column);
// margin + (column - first) x trunc(zoom): whole pixels per column (marks, caret, text).
int ColumnXWhole(const ColumnView& view, int column);
// The column boundary nearest to x, counted from the first visible column, at most the
// length; -1 for a zoom of 0.
int PositionFromX(const ColumnView& view, int x);
// The column under x (absolute), within 0..length - 1 from below and above.
int PositionFromXClamped(const ColumnView& view, int x);

// The lane's content: columns start..end - 1.
struct LaneContent {
    int start = 0;
    int end = 0;
};

// Keeps the range (a, b) inside the content, keeping its direction: a range that covers the
// content becomes the content, one before it -1, -1, one after it the empty range at its end.
void NormalizeRange(const LaneContent& content, int& a, int& b);
// The 1-based residue number of a column: 1 up to the start, minus the content length at or
// after the end.
int ResidueNumber(const LaneContent& content, int column);
// The part of the lane's text that the selection (a, b) covers.
std::string SelectedText(const LaneContent& content, const std::string& text, int a, int b);

// Colours of the lane's letters for the RTF copy: the text and background colour of a content
// index (kNoColor for none) and the RTF colour-table index of a colour (none when it has none).
struct RtfColors {
    std::function<COLORREF(int)> textColor;
    std::function<COLORREF(int)> backColor;
    std::function<std::optional<int>(COLORREF)> tableIndex;
};
// The lane's letters in the columns first..first + count - 1, a space outside the content;
// with colours, each coloured letter as "{\cfN \chcbpatM X}".
std::string FormatLaneText(const LaneContent& content, const std::string& text, int first,
                           int count, const RtfColors* rtf);

}  // namespace lanes
