// The graph windows' drawing wrapper: emulation and pass-through draw alike, the y-up mapping
// of a graph, sizes handed back, and the free functions on a context's map mode.

#include "platform/draw/AnisotropicDC.h"

#include <gtest/gtest.h>

#include "platform/draw/RecordingDc.h"

namespace {

using namespace platform;

// A drawing of every mapped kind, in logical units.
void DrawSample(CAnisotropicDC& dc) {
    dc.MoveTo(10, 10);
    dc.LineTo(90, 40);
    dc.Rectangle(20, 20, 60, 50);
    const CPoint triangle[] = {{0, 0}, {30, 0}, {15, 25}};
    dc.Polygon(triangle, 3);
    dc.FillSolidRect(5, 5, 10, 20, RGB(255, 0, 0));
    dc.PatBlt(40, 40, 8, 6, PATINVERT);
    dc.InvertRect({1, 2, 3, 4});
    dc.TextOut(30, 30, "ACGT");
    const std::int32_t spacing[] = {10, 11, 12};
    dc.ExtTextOut(5, 60, 0, nullptr, "TAG", spacing);
    CRect box{0, 0, 100, 20};
    dc.DrawText("centred", box, DT_CENTER | DT_SINGLELINE);
}

TEST(CAnisotropicDC, EmulationOverAFreshContextDrawsWherePassThroughDraws) {
    RecordingDc emulated;
    RecordingDc passed;
    CAnisotropicDC a(&emulated);
    CAnisotropicDC b(&passed, true);
    EXPECT_FALSE(a.IsPassThrough());
    EXPECT_TRUE(b.IsPassThrough());
    DrawSample(a);
    DrawSample(b);
    EXPECT_EQ(emulated.Log(), passed.Log());
    EXPECT_FALSE(emulated.ops().empty());
}

// The graph manager's mapping for a graph rectangle (l, t, r, b): MM_ANISOTROPIC, viewport
// extent (width, -height), window extent (width, height), window origin (l, b).
void MapGraph(CAnisotropicDC& dc, const CRect& r) {
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(r.Width(), -r.Height());
    dc.SetWindowExt(r.Width(), r.Height());
    dc.SetWindowOrg(r.left, r.bottom);
}

TEST(CAnisotropicDC, AGraphsYUpMappingPutsItsLowerLeftCornerAtTheOrigin) {
    RecordingDc device;
    CAnisotropicDC dc(&device);
    MapGraph(dc, {40, 100, 340, 300});
    // The wrapped context stays in MM_TEXT; the tracker alone maps.
    EXPECT_EQ(device.GetMapMode(), MM_TEXT);
    dc.MoveTo(40, 300);
    dc.LineTo(50, 320);
    ASSERT_EQ(device.ops().size(), 1u);
    EXPECT_EQ(device.ops()[0].points, (std::vector<CPoint>{{0, 0}, {10, -20}}));
    // Sizes handed back are positive although the y axis is flipped.
    const CSize extent = dc.GetTextExtent("ACGT");
    EXPECT_GT(extent.cx, 0);
    EXPECT_GT(extent.cy, 0);
    EXPECT_EQ(extent, device.GetTextExtent("ACGT"));
    TextMetric tm;
    ASSERT_TRUE(dc.GetTextMetrics(tm));
    EXPECT_GT(tm.tmHeight, 0);
    // The tracker's extents, not the wrapped context's.
    EXPECT_EQ(dc.GetViewportExt(), (CSize{300, -200}));
    EXPECT_EQ(device.GetViewportExt(), (CSize{1, 1}));
}

TEST(CAnisotropicDC, EmulatedAndPassedThroughGraphMappingsReachTheSamePixels) {
    // A device that maps itself and one that is handed mapped coordinates end with the same
    // device points; text keeps its cell size at a y scale of one.
    const CRect graph{40, 100, 340, 300};
    RecordingDc emulatedDevice;
    RecordingDc mappedDevice;
    CAnisotropicDC emulated(&emulatedDevice);
    CAnisotropicDC passed(&mappedDevice, true);
    MapGraph(emulated, graph);
    MapGraph(passed, graph);
    EXPECT_EQ(mappedDevice.GetMapMode(), MM_ANISOTROPIC);
    emulatedDevice.Clear();
    mappedDevice.Clear();
    for (CAnisotropicDC* dc : {&emulated, &passed}) {
        dc->MoveTo(40, 100);
        dc->LineTo(340, 300);
        dc->Rectangle(100, 150, 200, 250);
        dc->TextOut(60, 280, "peak");
    }
    EXPECT_EQ(emulatedDevice.Log(), mappedDevice.Log());
}

TEST(CAnisotropicDC, AViewportOriginMovesTheDrawingAsItMovesAMappedContexts) {
    // The tracker takes the origin and the wrapped context keeps passing points unchanged, so
    // emulation still lands where a context with that mapping of its own draws.
    const CRect graph{40, 100, 340, 300};
    RecordingDc emulatedDevice;
    RecordingDc mappedDevice;
    CAnisotropicDC emulated(&emulatedDevice);
    CAnisotropicDC passed(&mappedDevice, true);
    for (CAnisotropicDC* dc : {&emulated, &passed}) {
        MapGraph(*dc, graph);
        EXPECT_EQ(dc->SetViewportOrg(10, 10), (CPoint{0, 0}));
        dc->SetWindowOrg(graph.left, graph.bottom);
        dc->MoveTo(40, 300);
        dc->LineTo(340, 100);
    }
    ASSERT_EQ(emulatedDevice.ops().size(), 1u);
    EXPECT_EQ(emulatedDevice.ops()[0].points, (std::vector<CPoint>{{10, 10}, {310, 210}}));
    EXPECT_EQ(emulatedDevice.Log(), mappedDevice.Log());
}

TEST(CAnisotropicDC, TheWrapperStartsFromTheContextsMappingAndSpacingIsScaled) {
    RecordingDc device;
    device.SetMapMode(MM_ANISOTROPIC);
    device.SetWindowExt(1, 1);
    device.SetViewportExt(2, 2);
    device.SetViewportOrg(5, 5);
    CAnisotropicDC dc(&device);
    EXPECT_EQ(dc.m_viewportExt, (CSize{2, 2}));
    EXPECT_EQ(dc.m_viewportOrg, (CPoint{5, 5}));
    // Emulation asks the context for MM_TEXT whatever the caller wants.
    EXPECT_EQ(dc.SetMapMode(MM_LOENGLISH), MM_ANISOTROPIC);
    EXPECT_EQ(device.GetMapMode(), MM_TEXT);
    const std::int32_t spacing[] = {3, 4};
    dc.ExtTextOut(0, 0, 0, nullptr, "AB", spacing);
    ASSERT_EQ(device.ops().size(), 1u);
    // MM_TEXT keeps the origins: the tracker maps to (5, 5), the context adds its own.
    EXPECT_EQ(device.ops()[0].text.topLeft, (CPoint{10, 10}));
    EXPECT_EQ(device.ops()[0].text.advances, (std::vector<std::int32_t>{6, 8}));
}

TEST(CAnisotropicDC, APolygonWithoutPointsDrawsNothing) {
    RecordingDc device;
    CAnisotropicDC dc(&device);
    EXPECT_FALSE(dc.Polygon(nullptr, 0));
    const CPoint one[] = {{1, 1}};
    EXPECT_FALSE(dc.Polygon(one, -2));
    EXPECT_TRUE(device.ops().empty());
}

TEST(CAnisotropicDC, AZeroExtentGivesTheRoundingsErrorValue) {
    RecordingDc device;
    CAnisotropicDC dc(&device);
    dc.SetWindowExt(0, 0);
    dc.MoveTo(10, 10);
    dc.LineTo(20, 20);
    ASSERT_EQ(device.ops().size(), 1u);
    EXPECT_EQ(device.ops()[0].points[1], (CPoint{-1, -1}));
}

TEST(DeviceContextFunctions, YAxisDirectionByMapMode) {
    struct Case {
        int mode;
        CSize windowExt;
        CSize viewportExt;
        int direction;
    };
    const Case cases[] = {
        {MM_TEXT, {1, 1}, {1, 1}, 1},
        {MM_LOMETRIC, {}, {}, -1},
        {MM_TWIPS, {}, {}, -1},
        {MM_ANISOTROPIC, {100, 100}, {100, -100}, -1},
        {MM_ANISOTROPIC, {100, -100}, {100, -100}, 1},
        {MM_ISOTROPIC, {100, 100}, {100, 100}, 1},
    };
    for (const Case& c : cases) {
        RecordingDc dc;
        dc.SetMapMode(c.mode);
        if (c.mode == MM_ANISOTROPIC || c.mode == MM_ISOTROPIC) {
            dc.SetWindowExt(c.windowExt.cx, c.windowExt.cy);
            dc.SetViewportExt(c.viewportExt.cx, c.viewportExt.cy);
        }
        EXPECT_EQ(GetYAxisDirection(dc), c.direction) << c.mode;
    }
}

TEST(DeviceContextFunctions, LogicalSizesToTenthsOfAMillimetreTruncate) {
    RecordingDc dc;
    dc.SetMapMode(MM_HIMETRIC);
    CSize size{1234, -1234};
    LPtoLoMetric(dc, size);
    EXPECT_EQ(size, (CSize{123, -123}));
    // Through the device: 96 pixels are an inch, 254 tenths.
    RecordingDc screen;
    CSize pixels{96, -48};
    LPtoLoMetric(screen, pixels);
    EXPECT_EQ(pixels, (CSize{254, -127}));
}

}  // namespace
