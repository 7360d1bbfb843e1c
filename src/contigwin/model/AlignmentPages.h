#pragma once

// How a printed alignment falls into pages: the printable height and width of a page, where the
// name column, the number column and the data begin, and how the sections (blocks of columns,
// each with every lane) share the pages: several sections on one page, or one section over
// several pages when it is taller than a page. All measures are tenths of a millimetre.

#include <cstdint>
#include <functional>

namespace contigwin {

// The margins and bands of a page.
struct PageMargins {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;     // above the header band
    std::int32_t bottom = 0;  // below the footer band
    std::int32_t header = 0;
    std::int32_t footer = 0;
};

// What the alignment control measures of its printout.
struct SectionMeasures {
    // The printed height of one section: its lanes (each at most a page high) and the gap.
    std::function<std::int32_t(std::int32_t pageHeight)> height;
    std::int32_t gap = 0;  // the section title's height between sections
    std::int32_t nameColumnWidth = 0;
    std::int32_t numberColumnWidth = 0;
    bool fitMode = false;
    std::int32_t visibleColumns = 0;  // the columns a fitted control shows
    std::int32_t length = 0;          // the alignment's columns
    std::function<std::int32_t(std::int32_t width)> columnsInWidth;
    // The pages one section needs when it is split between pages at lane boundaries; without
    // it, the section's height divided by the page height, rounded up.
    std::function<std::int32_t(std::int32_t pageHeight)> splitPages;
};

struct AlignmentPages {
    std::int32_t pageHeight = 0;
    std::int32_t pageWidth = 0;
    std::int32_t pages = 0;
    std::int32_t sections = 0;
    std::int32_t pagesPerSection = 0;  // when a section is taller than a page, else 0
    std::int32_t sectionsPerPage = 0;  // when sections fit on a page, else 0
    std::int32_t columnsPerSection = 0;
    std::int32_t nameRight = 0;
    std::int32_t labelRight = 0;
    std::int32_t dataLeft = 0;
    bool valid = false;  // a page count was found
};

// The pages of a printer page of the size in millimetres; without a control (`section` null)
// only the page height is found. A page with no room left inside its margins, an alignment
// without columns or a fitted control without visible columns gives no page count.
AlignmentPages ComputeAlignmentPages(std::int32_t pageHeightMm, std::int32_t pageWidthMm,
                                     const PageMargins& margins, const SectionMeasures* section);

}  // namespace contigwin
