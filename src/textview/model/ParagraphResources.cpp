/*
 * Holds the outline's three screen fonts with their metrics and paints its icons from solid
 * rectangles. The constructor sets up the fonts and measures them once on the measuring context,
 * and later lookups by kind return those stored values. Icon drawing picks a painter by index, and
 * each painter lays a frame first, then a smaller fill, then the marks, so the order of the calls
 * makes the outline.
 */
#include "textview/model/ParagraphResources.h"

namespace textview {

using platform::DeviceContext;
using platform::LogFont;

namespace {

// In the Windows font convention a negative height asks for the character height, without internal
// leading.
constexpr int kScreenFontHeight = -11;
constexpr int kFixedFontWidth = 8;

constexpr COLORREF kBoxFrame = RGB(128, 128, 128);
constexpr COLORREF kBoxMark = RGB(0, 0, 0);
constexpr COLORREF kBoxFill = RGB(255, 255, 255);
constexpr COLORREF kFolderFill = RGB(255, 220, 100);
constexpr COLORREF kEmptyFolderFill = RGB(192, 192, 192);
constexpr COLORREF kFolderEdge = RGB(128, 96, 0);
constexpr COLORREF kLinkMark = RGB(0, 0, 160);

LogFont ScreenFont(int weight) {
    LogFont f;
    f.height = kScreenFontHeight;
    f.weight = weight;
    f.outPrecision = platform::OUT_RASTER_PRECIS;
    f.pitchAndFamily = platform::FF_SWISS | platform::VARIABLE_PITCH;
    f.faceName = "MS Sans Serif";
    return f;
}

// A 9-pixel box with an optional plus, minus or arrow inside, centred in the image.
void DrawBox(DeviceContext& dc, int index, int x, int y) {
    const int left = x + 2;
    const int top = y + 3;
    constexpr int size = 9;
    dc.FillSolidRect(left, top, size, size, kBoxFrame);
    dc.FillSolidRect(left + 1, top + 1, size - 2, size - 2, kBoxFill);
    // 9 / 2 gives 4, the middle pixel; strokes 5 long starting at offset 2 cover 2 to 6 and so are
    // centred on it.
    const int mid = size / 2;
    if (index == iconPlusBox || index == iconMinusBox)
        dc.FillSolidRect(left + 2, top + mid, size - 4, 1, kBoxMark);
    if (index == iconPlusBox)
        dc.FillSolidRect(left + mid, top + 2, 1, size - 4, kBoxMark);
    if (index == iconLinkBox) {
        dc.FillSolidRect(left + 2, top + mid, size - 4, 1, kLinkMark);
        dc.FillSolidRect(left + size - 4, top + 2, 2, 2, kLinkMark);
    }
}

void DrawFolder(DeviceContext& dc, int index, int x, int y) {
    const bool empty = index == iconClosedEmptyFolder || index == iconOpenEmptyFolder;
    const bool open = index == iconOpenFolder || index == iconOpenEmptyFolder;
    const COLORREF fill = empty ? kEmptyFolderFill : kFolderFill;
    dc.FillSolidRect(x + 1, y + 2, 6, 2, kFolderEdge);
    dc.FillSolidRect(x + 1, y + 4, 14, 9, kFolderEdge);
    // Inset by one pixel on each side, which leaves the edge colour showing as an outline.
    dc.FillSolidRect(x + 2, y + 5, 12, 7, fill);
    // Runs from x + 4 to x + 14, the column of the folder's right edge.
    if (open)
        dc.FillSolidRect(x + 4, y + 7, 11, 1, kFolderEdge);
}

void DrawPage(DeviceContext& dc, int x, int y) {
    dc.FillSolidRect(x + 3, y + 1, 10, 13, kBoxFrame);
    dc.FillSolidRect(x + 4, y + 2, 8, 11, kBoxFill);
    // The lines fall at y + 4, 6, 8 and 10, inside the fill that spans y + 2 to y + 12.
    for (int line = 0; line < 4; ++line)
        dc.FillSolidRect(x + 5, y + 4 + 2 * line, 6, 1, kBoxMark);
}

}  // namespace

ParagraphResources::ParagraphResources(DeviceContext& measureDc) : measureDc_(measureDc) {
    fonts_[fontText] = ScreenFont(platform::FW_NORMAL);
    fonts_[fontBold] = ScreenFont(platform::FW_BOLD);
    // Filled in place because it differs from ScreenFont in width, precision, pitch and face.
    LogFont& fixed = fonts_[fontFixed];
    fixed.height = kScreenFontHeight;
    fixed.width = kFixedFontWidth;
    fixed.outPrecision = platform::OUT_TT_PRECIS;
    fixed.pitchAndFamily = platform::FF_MODERN | platform::FIXED_PITCH;
    fixed.faceName = "Courier";
    // Saved so that the caller's context gets its own font back after the loop has selected three
    // others.
    const int saved = measureDc_.SaveDC();
    // Metrics describe the font selected at that moment, so selection comes first. A further font
    // kind needs this bound raised.
    for (int kind = 0; kind < 3; ++kind) {
        measureDc_.SelectFont(fonts_[kind]);
        measureDc_.GetTextMetrics(metrics_[kind]);
    }
    measureDc_.RestoreDC(saved);
}

// An unknown kind falls back to the text font, so the argument never indexes the array directly.
const LogFont& ParagraphResources::FontOf(int kind) const {
    return kind == fontFixed  ? fonts_[fontFixed]
           : kind == fontBold ? fonts_[fontBold]
                              : fonts_[fontText];
}

const platform::TextMetric& ParagraphResources::MetricsOf(int kind) const {
    return kind == fontFixed  ? metrics_[fontFixed]
           : kind == fontBold ? metrics_[fontBold]
                              : metrics_[fontText];
}

// The point is the top left of the whole image; the painters add their own inner offsets, and
// advancing to the next icon is the caller's task.
void ParagraphResources::DrawIcon(DeviceContext& dc, int index, int x, int y) const {
    switch (index) {
        case iconEmptyBox:
        case iconPlusBox:
        case iconMinusBox:
        case iconLinkBox:
            DrawBox(dc, index, x, y);
            break;
        case iconClosedFolder:
        case iconClosedEmptyFolder:
        case iconOpenFolder:
        case iconOpenEmptyFolder:
            DrawFolder(dc, index, x, y);
            break;
        case iconTextPage:
            DrawPage(dc, x, y);
            break;
        default:
            // The other images of the strip are offered to the windows' own builders and have no
            // picture of their own here.
            break;
    }
}

}  // namespace textview
