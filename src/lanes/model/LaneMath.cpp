/*
 * Converts between columns and pixels and cuts ranges and text to a lane's content, in free
 * functions that keep no state. A range's ends are column boundaries, so the upper one may equal
 * content.end. SelectedText takes its length from the range as given and so relies on one already
 * inside the content, as NormalizeRange leaves it.
 */
#include "lanes/model/LaneMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lanes {

int ColumnX(const ColumnView& view, int column) {
    return view.margin + static_cast<int>((column - view.first) * view.zoom);
}

int ColumnXWhole(const ColumnView& view, int column) {
    // Truncating the zoom before multiplying gives every column the same width, while ColumnX
    // spreads the fraction: at zoom 7.5 and margin 5, the third column after the first lies at 26
    // here and at 27 there.
    return view.margin + (column - view.first) * static_cast<int>(view.zoom);
}

int PositionFromX(const ColumnView& view, int x) {
    if (view.zoom == 0.0) {
        return -1;
    }
    const int d = x - view.margin;
    int n = static_cast<int>(d / view.zoom);
    const int p = static_cast<int>(n * view.zoom);
    // The division cut down to the boundary at or left of x; past half a column the next one is
    // nearer. Zoom 10, margin 5, x 21: d is 16, n 1, p 10, and 6 > 5 makes it 2. An exact half
    // stays left.
    if (std::abs(p - d) > view.zoom / 2 && d >= 0) {
        ++n;
    }
    return std::min(n, view.length);
}

int PositionFromXClamped(const ColumnView& view, int x) {
    int n = view.zoom == 0.0 ? 0 : static_cast<int>((x - view.margin) / view.zoom);
    n = std::max(n, 0);
    const int column = view.first + n;
    return column < view.length - 1 ? column : view.length - 1;
}

void NormalizeRange(const LaneContent& content, int& a, int& b) {
    const int s = content.start;
    const int e = content.end - 1;
    int lo = std::min(a, b);
    int hi = std::max(a, b);
    // With start 10 and end 20, (25, 5) becomes (20, 10), (22, 25) becomes (20, 20), and (3, 7)
    // reaches the last branch, which only a range wholly before the start can.
    if (lo < s && hi > e) {
        lo = s;
        hi = e + 1;
    } else if (lo < s && hi >= s) {
        lo = s;
    } else if (hi > e) {
        hi = e + 1;
        lo = std::min(lo, hi);
    } else if (lo < s) {
        lo = hi = -1;
    }
    if (a < b) {
        a = lo;
        b = hi;
    } else {
        a = hi;
        b = lo;
    }
}

int ResidueNumber(const LaneContent& content, int column) {
    int n = 1;
    if (column > content.start) {
        n = 1 + (column - content.start);
    }
    // Comes last to override the count above: with start 10 and end 20, column 13 gives 4 and
    // column 20 gives -10.
    if (column >= content.end) {
        n = -(content.end - content.start);
    }
    return n;
}

std::string SelectedText(const LaneContent& content, const std::string& text, int a, int b) {
    if (text.empty()) {
        return text;
    }
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    const int from = std::max(lo - content.start, 0);
    // substr throws for a start beyond the text, whereas a length that runs past the end is simply
    // cut.
    if (from >= static_cast<int>(text.size())) {
        return {};
    }
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(hi - lo));
}

namespace {

std::string RtfLetter(const RtfColors& rtf, int index, char letter) {
    const COLORREF fg = rtf.textColor(index);
    const COLORREF bg = rtf.backColor(index);
    if (fg == kNoColor && bg == kNoColor) {
        return std::string(1, letter);
    }
    // The braces form an RTF group, so the colours end with this letter; the space after each
    // number ends the control word and is not printed.
    std::string out = "{";
    if (fg != kNoColor) {
        if (const auto k = rtf.tableIndex(fg)) {
            out += "\\cf" + std::to_string(*k) + " ";
        }
    }
    if (bg != kNoColor) {
        if (const auto k = rtf.tableIndex(bg & 0xFFFFFF)) {
            out += "\\chcbpat" + std::to_string(*k) + " ";
        }
    }
    out += letter;
    out += '}';
    return out;
}

}  // namespace

std::string FormatLaneText(const LaneContent& content, const std::string& text, int first,
                           int count, const RtfColors* rtf) {
    std::string out;
    for (int i = first; i < first + count; ++i) {
        const int index = i - content.start;
        // Testing the start first keeps a negative index away from the text. Each column yields
        // one letter or space, so copied lanes stay aligned: "ABC" at 10..12, asked for 6 columns
        // from 8, gives two spaces, ABC and one space.
        if (i < content.start || i >= content.end || index >= static_cast<int>(text.size())) {
            out += ' ';
        } else if (rtf != nullptr) {
            out += RtfLetter(*rtf, index, text[static_cast<std::size_t>(index)]);
        } else {
            out += text[static_cast<std::size_t>(index)];
        }
    }
    return out;
}

}  // namespace lanes
