#pragma once

// How the alignment control cuts its printout: columns per section, the number of sections,
// which sections stand on a stacked page, and where the lanes of a section taller than a page
// are split between pages. All measures are tenths of a millimetre.

#include <vector>

namespace lanes {

// The whole columns of `columnWidth` (truncated) in `width`, plus one more when the rest is
// narrower than the right margin; 0 when the width of a column is 0. Never 0 for a positive
// column width: an alignment wider than any page still prints one column per section.
int ColumnsInWidth(double columnWidth, int width, int rightMargin);

// The sections of `columnsPerSection` columns an alignment of `length` columns needs; 0 when a
// section has no column.
int SectionCount(int length, int columnsPerSection);

// One section on a stacked page.
struct SectionPlace {
    int number = 0;       // from 1
    int firstColumn = 0;  // its first column
    bool operator==(const SectionPlace&) const = default;
};
// The sections of page `page` (from 1) when `sectionsPerPage` sections share a page.
std::vector<SectionPlace> StackedSections(int page, int sectionsPerPage, int columnsPerSection,
                                          int sections);

// The lane that begins each page of a section split over pages: the lanes' printed heights in
// list order, the room of a page, and the title band that heads every page of the section.
// The lanes marked `repeated` (the rulers; none when it is empty) are printed again under the
// title of every later page, above the lanes that page goes on with. A lane goes to the next
// page when it does not fit, but a page never stays without a lane of its own: a lane that fits
// no page is printed alone on its page. One page for a section without lanes.
std::vector<int> SplitSectionPages(const std::vector<int>& heights, int room, int title,
                                   const std::vector<bool>& repeated = {});

}  // namespace lanes
