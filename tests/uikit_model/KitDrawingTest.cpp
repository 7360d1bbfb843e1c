/*
 * Checks the drawing helpers one by one: colour conversion and ordering, the RTF colour and font
 * tables, unit conversion and the rectangles of a scroll. They are called directly with plain
 * values and no window, and what they return is compared with worked-out results.
 */
#include <gtest/gtest.h>

#include "uikit/model/KitDrawing.h"

namespace {

using uikit::CompareColors;
using uikit::RgbToHls;

TEST(KitDrawingTest, RgbToHlsOnTheZeroTo240Scale) {
    struct Case {
        COLORREF color;
        int hue, lightness, saturation;
    };
    // Red, green and blue lie a third of the circle apart at 0, 80 and 160. RGB(255, 0, 128) falls
    // just below red, at -128 / 255 * 40, about -20, which wraps to 220. Greys have no hue or
    // saturation and report 0 for both.
    const Case cases[] = {
        {RGB(255, 0, 0), 0, 120, 240},   {RGB(255, 0, 128), 220, 120, 240},
        {RGB(0, 0, 255), 160, 120, 240}, {RGB(0, 255, 0), 80, 120, 240},
        {RGB(255, 255, 255), 0, 240, 0}, {RGB(0, 0, 0), 0, 0, 0},
        {RGB(128, 128, 128), 0, 120, 0},
    };
    for (const Case& c : cases) {
        const uikit::Hls hls = RgbToHls(c.color);
        EXPECT_EQ((std::array<int, 3>{hls.hue, hls.lightness, hls.saturation}),
                  (std::array<int, 3>{c.hue, c.lightness, c.saturation}))
            << std::hex << c.color;
    }
}

TEST(KitDrawingTest, ColoursSortGreysFirstThenByHue) {
    const COLORREF ordered[] = {RGB(0, 0, 0),   RGB(128, 128, 128), RGB(255, 255, 255),
                                RGB(255, 0, 0), RGB(0, 255, 0),     RGB(0, 0, 255)};
    // Neighbours are compared in both directions, so a comparison that ignores the order of its
    // arguments fails.
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(CompareColors(ordered[i], ordered[i + 1]), 0) << i;
        EXPECT_GT(CompareColors(ordered[i + 1], ordered[i]), 0) << i;
    }
    // A light grey still sorts before an almost black red: having no hue counts for more than
    // lightness.
    EXPECT_LT(CompareColors(RGB(200, 200, 200), RGB(1, 0, 0)), 0);
}

TEST(KitDrawingTest, TheColourTableListsThePaletteInOrder) {
    const std::string table = uikit::MakeRtfColorTable(uikit::StandardPalette());
    // One line opens the table, one closes it, and the 16 between them hold one colour each.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 18);
    // The 37 characters stop inside the second entry, which is enough to fix the opening, the
    // layout of an entry and black as entry 0.
    EXPECT_EQ(table.substr(0, 37), "{\\colortbl\n\\red0\\green0\\blue0;\n\\red25");
    EXPECT_NE(table.find("\\red0\\green128\\blue128;\n}\n"), std::string::npos);
    struct Case {
        COLORREF color;
        int index;
    };
    for (const Case& c : {Case{RGB(192, 192, 192), 9}, Case{RGB(255, 255, 255), 1},
                          Case{RGB(200, 10, 10), 2}, Case{RGB(0, 0, 100), 12}})
        EXPECT_EQ(uikit::NearestPaletteIndex(c.color), c.index) << std::hex << c.color;
}

TEST(KitDrawingTest, FontTableEntriesNameTheFamily) {
    struct Case {
        const char* face;
        std::uint8_t pitchAndFamily;
        int index;
        const char* entry;
    };
    // The upper four bits choose the family: 3 is modern, 2 swiss, 1 roman and 0 nil. The last
    // three cases share the low bits and still differ, so those bits play no part here.
    const Case cases[] = {
        {"Courier New", 0x31, 0, "{\\f0\\fmodern Courier New;}\n"},
        {"MS Sans Serif", 0x22, 1, "{\\f1\\fswiss MS Sans Serif;}\n"},
        {"Odd", 0x02, 3, "{\\f3\\fnil Odd;}\n"},
        {"Times", 0x12, 2, "{\\f2\\froman Times;}\n"},
    };
    for (const Case& c : cases) {
        platform::LogFont font;
        font.faceName = c.face;
        font.pitchAndFamily = c.pitchAndFamily;
        EXPECT_EQ(uikit::MakeRtfFontTableEntry(font, c.index), c.entry);
    }
}

TEST(KitDrawingTest, UnitConversions) {
    // 254 tenths of a millimetre are one inch, or 1440 twips. Ten of them come to 56.69, and the
    // fraction is dropped.
    EXPECT_EQ(uikit::TenthMillimetresToTwips(254), 1440u);
    EXPECT_EQ(uikit::TenthMillimetresToTwips(10), 56u);
    // A direct conversion would give 450. The expected value fits a route through whole tenths of
    // a millimetre: 30 * 254 / 96 = 79, then 79 * 1440 / 254 = 447, cut off both times.
    EXPECT_EQ(uikit::PixelsToTwips(30, 96), 447u);
    // A resolution of zero must give 0 instead of dividing by it.
    EXPECT_EQ(uikit::PixelsToTwips(30, 0), 0u);
    EXPECT_EQ(uikit::NearestWholeNumber(1.5), 2);
    EXPECT_EQ(uikit::NearestWholeNumber(1.49), 1);
    EXPECT_EQ(uikit::NearestWholeNumber(2.0), 2);
}

TEST(KitDrawingTest, BandScrollsByWholeColumnsAndRows) {
    // The lane is 360 wide, which is 40 columns of 9. Moving left by one column keeps the band
    // from 14 on and exposes the last 9 pixels; the other direction exposes the first 9. Code 7
    // matches neither and leaves nothing to repaint.
    const CRect lane{5, 0, 365, 16};
    const uikit::BandScroll left = uikit::ScrollLaneRect(lane, 9, 1, 40, 1);
    EXPECT_EQ(left.band, (CRect{14, 0, 365, 16}));
    EXPECT_EQ(left.dx, -9);
    EXPECT_EQ(left.repaint, (CRect{356, 0, 365, 16}));
    EXPECT_EQ(uikit::ScrollLaneRect(lane, 9, 1, 40, 0).repaint, (CRect{5, 0, 14, 16}));
    EXPECT_TRUE(uikit::ScrollLaneRect(lane, 9, 1, 40, 7).repaint.IsRectNull());

    // The area holds (180 - 18) / 18 = 9 rows. Passing 9 repaints just the exposed row, at the
    // bottom or at the top, while passing 2 repaints the whole area.
    const CRect data{0, 18, 200, 180};
    EXPECT_EQ(uikit::ScrollRowsVertically(data, 18, 1, 2, 3).repaint, data);
    EXPECT_EQ(uikit::ScrollRowsVertically(data, 18, 1, 9, 3).repaint, (CRect{0, 162, 200, 180}));
    EXPECT_EQ(uikit::ScrollRowsVertically(data, 18, 1, 9, 2).repaint, (CRect{0, 18, 200, 36}));
}

}  // namespace
