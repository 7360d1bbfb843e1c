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
    const int n = std::min(sectionsPerPage, sections - before);
    for (int i = 0; i < n; ++i) {
        out.push_back({before + i + 1, columnsPerSection * (before + i)});
    }
    return out;
}

std::vector<int> SplitSectionPages(const std::vector<int>& heights, int room, int title) {
    std::vector<int> starts{0};
    int used = title;
    bool placed = title > 0;
    for (int i = 0; i < static_cast<int>(heights.size()); ++i) {
        const int h = heights[static_cast<std::size_t>(i)];
        if (h > 0 && used + h > room && placed) {
            starts.push_back(i);
            used = 0;
            placed = false;
        }
        used += h;
        // A lane of no height (one left out of printing) does not fill a page.
        placed = placed || h > 0;
    }
    return starts;
}

}  // namespace lanes
