#pragma once

// The window-free order of the viewer's printed pages and exports: where each page starts, on
// which side the footer puts the date and the page number, which ribbons an export writes with
// which positions, and the head of an RTF export.

#include <functional>
#include <string>
#include <vector>

#include "platform/draw/DrawTypes.h"
#include "records/seqviewer/PropList.h"
#include "seqviewer/model/RibbonPlacement.h"

namespace SequenceViewer {

// The start of every page, page 1 first: ribbons follow one another until the next would pass
// the page's height; a ribbon taller than a page stands alone on its page.
std::vector<int> PageStarts(const RibbonGrid& grid, int pageHeight, const RibbonHeight& heightOf);

// Odd pages show the date at the left and the page number at the right; even pages the reverse.
inline bool DateOnLeft(int page) {
    return page % 2 == 1;
}

// Export formats of the viewer's writer.
enum ExportFormat { exportText = 1, exportRtf = 2, exportSymbols = 3 };

// One run of ribbons an export writes, and the positions it writes of them: first..last, or,
// when `wraps`, those from first to the end and from 0 to last.
struct ExportPass {
    int first = 0;
    int last = 0;
    bool wraps = false;
    bool breakBefore = false;  // an empty line (a paragraph in RTF) comes first
    std::vector<int> ribbonStarts;
    bool Writes(int position) const {
        return wraps ? (position >= first || position <= last)
                     : (first <= position && position <= last);
    }
};

// The passes of an export of the selection from..to (inclusive ends; on a circular sequence
// to < from runs across the origin). A wrapped selection writes as text or RTF the ribbons at
// the origin first, then, after an empty line, those at its start (a ribbon holding both ends
// only once); as bare symbols it writes from its start to the end and then from the origin.
std::vector<ExportPass> SelectionExportPasses(int from, int to, const RibbonGrid& grid,
                                              bool circular, int format);
// The one pass of an export of everything.
ExportPass WholeExportPass(const RibbonGrid& grid);

// The first two colours of every RTF colour table: black and the dark red of the numbers.
inline constexpr COLORREF kRtfBlack = 0x2000000;
inline constexpr COLORREF kRtfDarkRed = 0x2000080;

// The colours of an RTF export's colour table: black, the dark red of the numbers, then the
// colour of each colour attribute of the list, in list order.
std::vector<COLORREF> RtfColourTable(const CPropList& list);
// The RTF document's head: style sheet, font table, the table of the colours, information
// block; each line ends in "\n".
std::string RtfHead(const std::vector<COLORREF>& colours);

}  // namespace SequenceViewer
