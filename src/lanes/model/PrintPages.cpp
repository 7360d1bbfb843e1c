/*
 * Computes page and section cuts from plain measures, without drawing anything. ColumnsInWidth
 * supplies the section size that SectionCount and StackedSections can work with, while
 * SplitSectionPages divides one section by lane heights.
 */
#include "lanes/model/PrintPages.h"

#include <algorithm>

namespace lanes {

int ColumnsInWidth(double columnWidth, int width, int rightMargin) {
    const int w = static_cast<int>(columnWidth);
    if (w <= 0) {
        return 0;
    }
    const int whole = std::max(width, 0) / w;
    const int rest = std::max(width, 0) % w;
    // With columns of 10 and a right margin of 8, a width of 105 leaves 5 and gives 11 columns,
    // the last running into the margin; 109 leaves 9 and gives 10.
    return std::max(whole + (rest < rightMargin ? 1 : 0), 1);
}

int SectionCount(int length, int columnsPerSection) {
    if (columnsPerSection <= 0 || length <= 0) {
        return 0;
    }
    return (length + columnsPerSection - 1) / columnsPerSection;
}

std::vector<SectionPlace> StackedSections(int page, int sectionsPerPage, int columnsPerSection,
                                          int sections) {
    std::vector<SectionPlace> out;
    const int before = (page - 1) * sectionsPerPage;
    // The last page may be partly filled, and a page past the end gets nothing. Page 2 with 3 per
    // page, 50 columns each and 5 sections holds section 4 from column 150 and section 5 from
    // column 200.
    const int n = std::min(sectionsPerPage, sections - before);
    for (int i = 0; i < n; ++i) {
        out.push_back({before + i + 1, columnsPerSection * (before + i)});
    }
    return out;
}

std::vector<int> SplitSectionPages(const std::vector<int>& heights, int room, int title,
                                   const std::vector<bool>& repeated) {
    std::vector<int> starts{0};
    int used = title;
    int carried = 0;  // the height of the repeated lanes met so far
    bool placed = title > 0;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const int h = heights[i];
        if (h > 0 && used + h > room && placed) {
            starts.push_back(static_cast<int>(i));
            // The new page already holds the title and the repeated lanes. Heights 30, 40, 50 with
            // room 100 and title 10 break before the third lane (80 + 50); if the first is
            // repeated, the new page starts at 40 and ends at 90.
            used = title + carried;
            placed = false;
        }
        used += h;
        // A lane of no height (one left out of printing) does not fill a page.
        placed = placed || h > 0;
        // Added only after the page test, so a repeated lane that opens a page is not counted
        // twice on it.
        if (i < repeated.size() && repeated[i]) {
            carried += h;
        }
    }
    return starts;
}

}  // namespace lanes
