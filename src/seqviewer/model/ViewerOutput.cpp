/*
 * Works out, without any window, how ribbons are split over printed pages and export passes, and
 * builds the opening of an RTF document. Page and pass functions walk the sequence in steps of the
 * grid's width and return ribbon start positions; a pass also holds the limits that decide which
 * positions of those ribbons are written. RtfColourTable supplies the colours that RtfHead writes
 * between its two fixed blocks.
 */
#include "seqviewer/model/ViewerOutput.h"

#include <algorithm>

namespace SequenceViewer {

namespace {

// The last line opens the colour table group, which the first tail line closes after the colours.
// The brace before rtf1 stays open through the whole head, so whoever writes the body must close
// it.
constexpr const char* kRtfHeadLines[] = {
    "{\\rtf1\\ansi",
    "{\\stylesheet",
    "{\\fs20 \\snext0 Normal;}",
    "{\\s255\\li720 \\fs20 \\sbasedon0\\snext255 Normal Indent;}}",
    "\\deff4",
    "{\\fonttbl",
    "{\\f0\\froman Tms Rmn;}",
    "{\\f1\\froman Symbol;}",
    "{\\f2\\fswiss Helv;}",
    "{\\f3\\fswiss Arial;}",
    "{\\f4\\fmodern Courier New;}",
    "}",
    "{\\colortbl",
};
constexpr const char* kRtfTailLines[] = {
    "}",
    "\\margl1440\\margr1440\\widowctrl\\ftnbj\\ftnrestart \\sectd \\sbknone\\endnhere",
    "{\\info{\\author Quorvane sequence generator}{\\keywords Quorvane}}",
};

}  // namespace

std::vector<int> PageStarts(const RibbonGrid& grid, int pageHeight, const RibbonHeight& heightOf) {
    std::vector<int> starts{0};
    int y = 0;
    for (int s = 0; s < grid.Length(); s += grid.Width()) {
        const int height = heightOf(s);
        y += height;
        // With a page of 100 and ribbons of 60, 50 and 30, the second reaches 110 and starts page
        // 2, where the third fits at 80. The second test keeps a first ribbon taller than the page
        // from adding start 0 twice.
        if (y > pageHeight && s != starts.back()) {
            starts.push_back(s);
            y = height;
        }
    }
    return starts;
}

namespace {

// The ribbon starts from the ribbon of `first` while they do not pass `last`.
std::vector<int> RibbonsOver(const RibbonGrid& grid, int first, int last) {
    std::vector<int> starts;
    for (int s = grid.Start(first); s <= last && s < grid.Length(); s += grid.Width()) {
        starts.push_back(s);
    }
    return starts;
}

}  // namespace

std::vector<ExportPass> SelectionExportPasses(int from, int to, const RibbonGrid& grid,
                                              bool circular, int format) {
    const int end = grid.Length() - 1;
    if (!circular || from <= to) {
        const int first = std::min(from, to);
        const int last = std::max(from, to);
        return {ExportPass{first, last, false, false, RibbonsOver(grid, first, last)}};
    }
    if (format == exportSymbols) {
        return {ExportPass{from, end, false, false, RibbonsOver(grid, from, end)},
                ExportPass{0, to, false, false, RibbonsOver(grid, 0, to)}};
    }
    // With width 10 and length 100, a selection from 17 to 12 has both ends in ribbon 10. The
    // origin pass already writes that ribbon with both parts, so it is dropped here, leaving 20 to
    // 90.
    std::vector<int> tail = RibbonsOver(grid, from, end);
    if (!tail.empty() && tail.front() == grid.Start(to)) {
        tail.erase(tail.begin());
    }
    return {ExportPass{from, to, true, false, RibbonsOver(grid, 0, to)},
            ExportPass{from, to, true, true, std::move(tail)}};
}

ExportPass WholeExportPass(const RibbonGrid& grid) {
    return ExportPass{0, grid.Length() - 1, false, false, RibbonsOver(grid, 0, grid.Length() - 1)};
}

std::vector<COLORREF> RtfColourTable(const CPropList& list) {
    // An entry's place is its RTF colour index: attribute colours start at 2, and repeated colours
    // keep their own entries so that the indexes follow list order.
    std::vector<COLORREF> colours{kRtfBlack, kRtfDarkRed};
    for (const auto& item : list.items()) {
        if (item->m_kind == CPropListItem::kindColour) {
            colours.push_back(static_cast<const CFontColorItem&>(*item).m_value);
        }
    }
    return colours;
}

std::string RtfHead(const std::vector<COLORREF>& colours) {
    std::string head;
    for (const char* line : kRtfHeadLines) {
        head += std::string(line) + "\n";
    }
    for (const COLORREF colour : colours) {
        // Only the low three bytes count, so 0x2000080 becomes red 128, green 0, blue 0.
        head += "\\red" + std::to_string(GetRValue(colour)) + "\\green" +
                std::to_string(GetGValue(colour)) + "\\blue" + std::to_string(GetBValue(colour)) +
                ";\n";
    }
    for (const char* line : kRtfTailLines) {
        head += std::string(line) + "\n";
    }
    return head;
}

}  // namespace SequenceViewer
