// How a printed alignment falls into pages, on an A4 page with the control's default margins.

#include <gtest/gtest.h>

#include "contigwin/model/AlignmentPages.h"

namespace {

using contigwin::AlignmentPages;
using contigwin::ComputeAlignmentPages;
using contigwin::PageMargins;
using contigwin::SectionMeasures;

// Left and right 10 mm, top 1 mm, a 10-mm header band, no footer, bottom 5 mm.
constexpr PageMargins kDefaultMargins{100, 100, 10, 50, 100, 0};

TEST(AlignmentPagesTest, SectionsShareAPageOrOneSectionSpansPages) {
    struct Case {
        std::int32_t lanesHeight;  // the section's height without its gap
        std::int32_t length;
        bool fit;
        std::int32_t sections, sectionsPerPage, pagesPerSection, pages;
    };
    const Case cases[] = {
        {950, 500, false, 5, 2, 0, 3},    // 2810 / (1000 + 50) = 2 sections a page
        {5950, 500, false, 5, 0, 3, 15},  // 6000 high: three pages each
        {950, 500, true, 1, 2, 0, 1},     // fitted: one section of the visible columns
    };
    for (const Case& c : cases) {
        SectionMeasures section;
        section.height = [&c](std::int32_t pageHeight) {
            EXPECT_EQ(pageHeight, 2810);
            return c.lanesHeight;
        };
        section.gap = 50;
        section.nameColumnWidth = 300;
        section.numberColumnWidth = 120;
        section.fitMode = c.fit;
        section.visibleColumns = 80;
        section.length = c.length;
        section.columnsInWidth = [](std::int32_t) { return 100; };
        const AlignmentPages pages = ComputeAlignmentPages(297, 210, kDefaultMargins, &section);
        EXPECT_EQ(pages.pageHeight, 2810);
        EXPECT_EQ(pages.nameRight, 400);
        EXPECT_EQ(pages.labelRight, 520);
        EXPECT_EQ(pages.dataLeft, c.fit ? 405 : 525);
        EXPECT_EQ(pages.pageWidth, 2100 - pages.dataLeft - 100);
        EXPECT_EQ(pages.columnsPerSection, c.fit ? 80 : 100);
        EXPECT_EQ(pages.sections, c.sections) << c.lanesHeight;
        EXPECT_EQ(pages.sectionsPerPage, c.sectionsPerPage) << c.lanesHeight;
        EXPECT_EQ(pages.pagesPerSection, c.pagesPerSection) << c.lanesHeight;
        EXPECT_EQ(pages.pages, c.pages) << c.lanesHeight;
        EXPECT_TRUE(pages.valid);
    }
    // Without a control only the page height is known, and no page count.
    const AlignmentPages none = ComputeAlignmentPages(297, 210, kDefaultMargins, nullptr);
    EXPECT_EQ(none.pageHeight, 2810);
    EXPECT_FALSE(none.valid);
}

TEST(AlignmentPagesTest, SplitSectionsCountTheirPagesAndImpossiblePagesPrintNothing) {
    SectionMeasures section;
    section.height = [](std::int32_t) { return 1800; };
    section.gap = 50;
    section.length = 500;
    section.columnsInWidth = [](std::int32_t) { return 100; };
    // The lanes split at their boundaries need three pages, not the two the height alone gives.
    section.splitPages = [](std::int32_t) { return 3; };
    const PageMargins tall{100, 100, 10, 50, 100, 0};
    const AlignmentPages split = ComputeAlignmentPages(200, 210, tall, &section);
    EXPECT_EQ(split.pagesPerSection, 3);
    EXPECT_EQ(split.pages, 15);

    // No room inside the margins, no columns in the alignment, a fitted control that shows no
    // column: no page count, and so no page at all.
    struct Case {
        const char* name;
        std::int32_t heightMm;
        std::int32_t length;
        bool fit;
    };
    const Case cases[] = {{"page smaller than its margins", 10, 500, false},
                          {"no columns", 297, 0, false},
                          {"fitted without columns", 297, 0, true}};
    for (const Case& c : cases) {
        section.length = c.length;
        section.fitMode = c.fit;
        section.visibleColumns = 0;
        const AlignmentPages pages = ComputeAlignmentPages(c.heightMm, 210, tall, &section);
        EXPECT_FALSE(pages.valid) << c.name;
        EXPECT_EQ(pages.pages, 0) << c.name;
    }
}

}  // namespace
