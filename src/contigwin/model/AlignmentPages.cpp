/*
 * Works out the page layout in stages: the printable height, the column positions, the sections,
 * then the pages. Each stage returns early when its result leaves nothing to divide, so the fields
 * found so far stay filled while valid remains false.
 */
#include "contigwin/model/AlignmentPages.h"

#include <algorithm>

namespace contigwin {

namespace {

// Tenths of a millimetre in a millimetre.
constexpr std::int32_t kTenthsPerMm = 10;
// The space between the number column and the first printed column.
constexpr std::int32_t kDataGap = 5;

// Rounds up, so 7 over 3 gives 3; a zero divisor gives 0, which the caller's check for no sections
// catches.
std::int32_t CeilDiv(std::int32_t a, std::int32_t b) {
    return b == 0 ? 0 : (a + b - 1) / b;
}

}  // namespace

AlignmentPages ComputeAlignmentPages(std::int32_t pageHeightMm, std::int32_t pageWidthMm,
                                     const PageMargins& margins, const SectionMeasures* section) {
    AlignmentPages pages;
    pages.pageHeight = pageHeightMm * kTenthsPerMm - margins.header - margins.footer - margins.top -
                       margins.bottom;
    if (section == nullptr) {
        return pages;
    }
    const std::int32_t h = section->height(pages.pageHeight) + section->gap;
    pages.nameRight = margins.left + section->nameColumnWidth;
    pages.labelRight = pages.nameRight + section->numberColumnWidth;
    // With the name column ending at 300 and a number column of 100, data starts at 405, or at 305
    // in fit mode.
    pages.dataLeft =
        pages.nameRight + (section->fitMode ? 0 : section->numberColumnWidth) + kDataGap;
    pages.pageWidth = std::max(pageWidthMm * kTenthsPerMm - pages.dataLeft - margins.right, 0);
    if (h <= 0 || pages.pageHeight <= 0) {
        return pages;
    }
    if (section->fitMode) {
        pages.columnsPerSection = section->visibleColumns;
        pages.sections = 1;
    } else {
        pages.columnsPerSection = section->columnsInWidth(pages.pageWidth);
        // 1000 columns at 60 a section make 17 sections, the last one partly filled.
        pages.sections = CeilDiv(section->length, pages.columnsPerSection);
    }
    if (pages.sections <= 0 || pages.columnsPerSection <= 0) {
        return pages;
    }
    if (h > pages.pageHeight) {
        pages.pagesPerSection = section->splitPages ? section->splitPages(pages.pageHeight)
                                                    : CeilDiv(h, pages.pageHeight);
        pages.pages = pages.pagesPerSection * pages.sections;
    } else {
        // The gap counts twice here: once inside the section's height.
        pages.sectionsPerPage = std::max(pages.pageHeight / (h + section->gap), 1);
        pages.pages = CeilDiv(pages.sections, pages.sectionsPerPage);
    }
    pages.valid = true;
    return pages;
}

}  // namespace contigwin
