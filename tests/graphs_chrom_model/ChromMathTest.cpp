// The chromatogram's arithmetic: fit zoom, scale kept in step with positions, strips and pages
// of printing, letter colours, base numbers, markers and tips.

#include "graphs/chrom/model/ChromMath.h"

#include <gtest/gtest.h>

#include "sequencing/chrom/KyChromData.h"

namespace graphs::chrom {
namespace {

TEST(ChromMath, FitZoomGivesTwoLetterWidthsPerBaseAndNeverLessThanOnePixel) {
    struct Case {
        double width;
        int letter;
        double spacing;
        double zoom;
    };
    const Case cases[] = {
        // 1000 / 8 × 12 / 2 = 750 bases, 1000 / 750 = 1.33 → 1.
        {1000.0, 8, 12.0, 1.0},
        // 1000 / 8 × 4 / 2 = 250 bases across, 4 pixels per position.
        {1000.0, 8, 4.0, 4.0},
        // Half a letter per base does not fit: the smallest zoom, not a division by zero.
        {3.0, 8, 1.0, kSmallestFitZoom},
        {0.0, 8, 9.0, kSmallestFitZoom},
        {1000.0, 0, 9.0, kSmallestFitZoom},
        {1000.0, 8, 0.0, kSmallestFitZoom},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FitZoom(c.width, c.letter, c.spacing), c.zoom)
            << c.width << " " << c.letter << " " << c.spacing;
    }
}

TEST(ChromMath, ScaleKeepsThePixelsPerPositionWhenPositionsChange) {
    EXPECT_EQ(ScaleForZoom(1000, 2.5), 2500);
    EXPECT_EQ(ScaleForZoom(3, 1.9), 5);  // truncated
    EXPECT_EQ(ScaleForPointCount(2000, 1000, 1500, 7.0), 3000);
    EXPECT_EQ(ScaleForPointCount(1000, 3, 4, 7.0), 1333);
    // Without positions before, the zoom decides.
    EXPECT_EQ(ScaleForPointCount(1000, 0, 300, 2.0), 600);
    // Very large traces at a large zoom stay within an int.
    EXPECT_EQ(ScaleForZoom(2000000000, 4.0), 2147483647);
}

TEST(ChromMath, StripsCoverEveryPositionWithoutABlankPage) {
    struct Case {
        int points;
        int perStrip;
        int usable;
        int stripHeight;
        StripPlan plan;
    };
    const Case cases[] = {
        // 1000 positions, 300 a strip, 3 strips a page: 4 strips on 2 pages.
        {1000, 300, 300, 100, {300, 4, 3, 2}},
        // An exact multiple makes no empty strip nor an empty last page.
        {900, 300, 300, 100, {300, 3, 3, 1}},
        {1200, 300, 300, 100, {300, 4, 3, 2}},
        // A strip taller than the page: one strip a page, never a division by zero.
        {1000, 300, 50, 100, {300, 4, 1, 4}},
        {1000, 300, 300, 0, {300, 4, 1, 4}},
        // No room for a position: one position a strip.
        {5, 0, 300, 100, {1, 5, 3, 2}},
        // Nothing to print still gives one page.
        {0, 300, 300, 100, {300, 0, 3, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlanStrips(c.points, c.perStrip, c.usable, c.stripHeight), c.plan)
            << c.points << " " << c.perStrip << " " << c.usable << " " << c.stripHeight;
    }
    const StripPlan plan = PlanStrips(1000, 300, 300, 100);
    EXPECT_EQ(StripFirstPosition(plan, 1, 0), 0);
    EXPECT_EQ(StripFirstPosition(plan, 1, 2), 600);
    // Page 2 goes on where page 1 stopped.
    EXPECT_EQ(StripFirstPosition(plan, 2, 0), 900);
}

TEST(ChromMath, BaseLettersAreColouredByCallAndByEdit) {
    const std::string original = "ACGTNRA";
    const std::string working = "ACGTNRTAC";
    const std::vector<std::int32_t> map = {0, 1, 2, 3, 4, 5, 6, BASE_INSERTED, 42};
    struct Case {
        int kind;
        int index;
        COLORREF color;
    };
    const Case cases[] = {
        {0, 0, TraceColor('A')},
        {0, 1, TraceColor('C')},
        {0, 2, TraceColor('G')},  // black
        {0, 3, TraceColor('T')},
        {0, 4, TraceColor('N')},
        {0, 5, 0},  // an ambiguity code is not coloured
        {0, 99, 0},
        {1, 0, 0},                  // unchanged
        {1, 6, EditedBaseColor()},  // A replaced by T
        {1, 7, EditedBaseColor()},  // inserted
        {1, 8, EditedBaseColor()},  // mapped past the original
        {1, 9, 0},                  // outside the map
        {1, -1, 0},
        {2, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaseLetterColor(c.kind, c.index, working, original, map), c.color)
            << c.kind << " " << c.index;
    }
    EXPECT_EQ(TraceColor('A') & 0xFFFFFF, RGB(0, 130, 16));
    EXPECT_EQ(TraceColor('G') & 0xFFFFFF, 0u);
}

TEST(ChromMath, NumbersAndMarkersStandWhereTheirBasesAre) {
    EXPECT_TRUE(NumberFits(true, 3, 0, 20));
    EXPECT_FALSE(NumberFits(false, 20, 0, 20));
    EXPECT_TRUE(NumberFits(false, 21, 0, 20));
    EXPECT_EQ(RangeMarkerXs(10, 15, 12, 7), (std::array<int, 2>{14, 35}));
}

TEST(ChromMath, TheTipNamesTheBaseTheSampleAndFourTraces) {
    EXPECT_EQ(TraceTipText('G', 1234, {12.0, 0.0, 987.0, 65535.0}),
              "G(1234)\r\nA-trace: 12\r\nC-trace: 0\r\nG-trace: 987\r\nT-trace: 65535");
}

}  // namespace
}  // namespace graphs::chrom
