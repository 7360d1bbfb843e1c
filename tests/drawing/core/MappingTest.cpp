// The mapping of the drawing contexts: the Windows rounding, logical to device and back on both
// axis directions, the fixed and isotropic modes.

#include "platform/draw/Mapping.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/draw/MulDiv.h"
#include "platform/draw/RecordingDc.h"

namespace {

using namespace platform;

TEST(MulDiv, RoundsHalvesAwayFromZeroAndAnswersMinusOneForNoResult) {
    struct Case {
        std::int32_t a, b, c, expected;
    };
    const Case cases[] = {
        {5, 1, 2, 3},
        {-5, 1, 2, -3},
        {5, -1, 2, -3},
        {-5, -1, 2, 3},
        {7, 1, 3, 2},
        {8, 1, 3, 3},
        {-8, 1, 3, -3},
        {1, 1, 2, 1},
        {1, 1, 3, 0},
        {7, 5, 0, -1},
        {0, 5, 7, 0},
        {INT32_MAX, 2, 1, -1},
        {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
        {-1234, 10, 100, -123},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
    }
}

// One mapping, a logical point, where it lands on the device, and where that device point maps
// back to (not always the start: the rounding loses what the scale cannot show).
struct MappingCase {
    const char* name;
    CSize windowExt;
    CSize viewportExt;
    CPoint windowOrg;
    CPoint viewportOrg;
    CPoint logical;
    CPoint device;
    CPoint back;
};

class MappingTable : public ::testing::TestWithParam<MappingCase> {};

TEST_P(MappingTable, LogicalToDeviceAndBack) {
    const MappingCase& c = GetParam();
    Mapping m;
    ASSERT_TRUE(m.SetMode(MM_ANISOTROPIC, 96, 96));
    ASSERT_TRUE(m.SetWindowExt(c.windowExt));
    ASSERT_TRUE(m.SetViewportExt(c.viewportExt));
    m.SetWindowOrg(c.windowOrg);
    m.SetViewportOrg(c.viewportOrg);
    EXPECT_EQ(m.ToDevice(c.logical), c.device);
    EXPECT_EQ(m.ToLogical(c.device), c.back);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MappingTable,
    ::testing::Values(
        MappingCase{"identity", {1, 1}, {1, 1}, {0, 0}, {0, 0}, {7, -3}, {7, -3}, {7, -3}},
        // A graph's y-up mapping: window origin at its lower left corner (10, 200).
        MappingCase{
            "yUp", {300, 100}, {300, -100}, {10, 200}, {0, 0}, {20, 220}, {10, -20}, {20, 220}},
        MappingCase{
            "yUpOrigin", {300, 100}, {300, -100}, {10, 200}, {0, 0}, {10, 200}, {0, 0}, {10, 200}},
        // Half scale: 3 × 1/2 = 1.5 rounds to 2, -3 to -2; back, 2 × 2 = 4.
        MappingCase{"halfRoundsUp", {2, 2}, {1, 1}, {0, 0}, {0, 0}, {3, -3}, {2, -2}, {4, -4}},
        MappingCase{"halfUpFlipped", {2, 2}, {1, -1}, {0, 0}, {0, 0}, {3, 3}, {2, -2}, {4, 4}},
        // A third: 1 → 0.33 → 0, 2 → 0.67 → 1; back, 1 × 3 = 3.
        MappingCase{"thirdDown", {3, 3}, {1, 1}, {0, 0}, {0, 0}, {1, 2}, {0, 1}, {0, 3}},
        // Enlarged with a viewport origin: (5 - 2) × 4 + 100 = 112.
        MappingCase{"enlarged", {1, 1}, {4, 4}, {2, 2}, {100, 50}, {5, 1}, {112, 46}, {5, 1}},
        // Both axes flipped.
        MappingCase{"bothFlipped",
                    {10, 10},
                    {-10, -10},
                    {0, 0},
                    {500, 400},
                    {30, 40},
                    {470, 360},
                    {30, 40}},
        // Printer-like: 1 logical unit is one screen pixel (96 dpi) on a 600 dpi page.
        MappingCase{
            "screenToPrinter", {96, 96}, {600, 600}, {0, 0}, {0, 0}, {13, 1}, {81, 6}, {13, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Mapping, SizesKeepTheirSignAndLengthsAreNeverNegative) {
    Mapping m;
    m.SetMode(MM_ANISOTROPIC, 96, 96);
    m.SetWindowExt({200, 100});
    m.SetViewportExt({100, -100});
    EXPECT_EQ(m.SizeToDevice({10, 10}), (CSize{5, -10}));
    EXPECT_EQ(m.SizeToLogical({5, -10}), (CSize{10, 10}));
    EXPECT_EQ(m.HeightToDevice(10), 10);
    EXPECT_EQ(m.HeightToLogical(-10), 10);
    EXPECT_EQ(m.YDirection(), -1);
    // The rectangle comes out in device order.
    EXPECT_EQ(m.RectToDevice({0, 10, 20, 0}), (CRect{0, -10, 10, 0}));
}

TEST(Mapping, FixedModesScaleByTheDevicesResolutionWithYUp) {
    struct Case {
        int mode;
        CPoint logical;
        CPoint device;  // at 300 dots per inch
    };
    const Case cases[] = {
        {MM_TEXT, {300, 300}, {300, 300}},      {MM_LOENGLISH, {100, 100}, {300, -300}},  // an inch
        {MM_HIENGLISH, {500, 250}, {150, -75}}, {MM_LOMETRIC, {254, -254}, {300, 300}},   // 25.4 mm
        {MM_HIMETRIC, {1270, 0}, {150, 0}},     {MM_TWIPS, {1440, 720}, {300, -150}},
    };
    for (const Case& c : cases) {
        Mapping m;
        ASSERT_TRUE(m.SetMode(c.mode, 300, 300));
        EXPECT_EQ(m.ToDevice(c.logical), c.device) << c.mode;
        // Extents cannot be changed in these modes.
        EXPECT_FALSE(m.SetWindowExt({7, 7})) << c.mode;
    }
    Mapping m;
    EXPECT_FALSE(m.SetMode(42, 96, 96));
    EXPECT_EQ(m.mode(), MM_TEXT);
}

TEST(Mapping, IsotropicShrinksTheLargerScale) {
    // A page of 2349 by 3426 units on a sheet of 2400 by 3300 pixels: the height limits the
    // scale, so the width shrinks to 3300 × 2349 / 3426 = 2262.6 → 2263.
    Mapping m;
    m.SetMode(MM_ISOTROPIC, 300, 300);
    m.SetWindowExt({2349, 3426});
    m.SetViewportExt({2400, 3300});
    EXPECT_EQ(m.viewportExt(), (CSize{2263, 3300}));
    EXPECT_EQ(m.ToDevice({2349, 3426}), (CPoint{2263, 3300}));
    // With the y axis flipped the sign stays.
    m.SetViewportExt({1000, -4000});
    EXPECT_EQ(m.viewportExt(), (CSize{1000, -1458}));
    // Anisotropic keeps both.
    Mapping a;
    a.SetMode(MM_ANISOTROPIC, 300, 300);
    a.SetWindowExt({2349, 3426});
    a.SetViewportExt({2400, 3300});
    EXPECT_EQ(a.viewportExt(), (CSize{2400, 3300}));
}

TEST(MappedDc, FontsAndPensFollowTheScaleAndTextStaysUpright) {
    RecordingDc dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(200, -200);  // twice as large, y up
    dc.SetViewportOrg(0, 400);
    LogFont font;
    font.height = -10;
    dc.SelectFont(font);
    dc.SelectPen({PS_SOLID, 3, 0});
    dc.TextOut(10, 50, "Hi");
    dc.MoveTo(0, 0);
    dc.LineTo(10, 10);
    ASSERT_EQ(dc.ops().size(), 2u);
    // The text's cell starts at the mapped point and extends downward on the device: the top
    // left of an upright line of text, at twice the font's height.
    EXPECT_EQ(dc.ops()[0].text.topLeft, (CPoint{20, 300}));
    EXPECT_EQ(dc.ops()[0].text.font.height, -20);
    EXPECT_EQ(dc.ops()[1].points, (std::vector<CPoint>{{0, 400}, {20, 380}}));
    EXPECT_EQ(dc.ops()[1].pen.width, 6);
    // Extents come back in logical units, positive.
    const CSize extent = dc.GetTextExtent("Hi");
    EXPECT_EQ(extent, (CSize{12, 12}));  // device cell 24 high, 12 wide per character
}

TEST(MappedDc, TextAlignmentPlacesTheCellAroundTheReferencePoint) {
    struct Case {
        unsigned align;
        CPoint topLeft;
    };
    // A font of cell height 10 (ascent 8), 5 units per character; "abcd" is 20 wide.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, {100, 100}},     {TA_RIGHT | TA_TOP, {80, 100}},
        {TA_CENTER | TA_TOP, {90, 100}},    {TA_LEFT | TA_BOTTOM, {100, 90}},
        {TA_LEFT | TA_BASELINE, {100, 92}}, {TA_RIGHT | TA_BASELINE, {80, 92}},
    };
    for (const Case& c : cases) {
        RecordingDc dc;
        LogFont font;
        font.height = 10;
        dc.SelectFont(font);
        dc.SetTextAlign(c.align);
        dc.TextOut(100, 100, "abcd");
        ASSERT_EQ(dc.ops().size(), 1u);
        EXPECT_EQ(dc.ops()[0].text.topLeft, c.topLeft) << c.align;
    }
}

TEST(MappedDc, SavedStatesComeBackWithTheirMappingAndObjects) {
    RecordingDc dc;
    dc.SetTextColor(RGB(1, 2, 3));
    const int saved = dc.SaveDC();
    EXPECT_EQ(saved, 1);
    dc.SetMapMode(MM_LOENGLISH);
    dc.SetTextColor(RGB(9, 9, 9));
    dc.SaveDC();
    dc.SetMapMode(MM_TEXT);
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetMapMode(), MM_LOENGLISH);
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_FALSE(dc.RestoreDC(1));
    EXPECT_FALSE(dc.RestoreDC(-1));
}

}  // namespace
