#pragma once

// Small drawing and RTF helpers shared by the kit's grid and colour combo and by the contig
// window's lanes: lines, scrolling a band by whole columns or rows, unit conversions, the
// standard 16-colour palette with its RTF colour table, RTF font table entries and the colour
// sort order. None keeps state.

#include <array>
#include <cstdint>
#include <string>

#include "platform/Geometry.h"
#include "platform/draw/DrawTypes.h"

namespace platform {
class DeviceContext;
}

namespace uikit {

// A line from (x1, y1) to (x2, y2) with the current pen; the end point is not drawn.
void DrawLine(platform::DeviceContext& dc, int x1, int y1, int x2, int y2);

// How a band of a window is to be scrolled: the pixels of `band` move by (dx, dy), clipped to
// `clip` when that is not empty; `repaint` is the strip uncovered. An empty `repaint` with dx
// and dy 0 means nothing moves.
struct BandScroll {
    CRect band;
    CRect clip;
    int dx = 0;
    int dy = 0;
    CRect repaint;
};

// Whole columns of width w: mode 1 moves the contents left by n columns, mode 0 right; any
// other mode moves nothing. `visible` is the number of columns shown.
BandScroll ScrollLaneRect(const CRect& rect, int w, int n, int visible, int mode);
// Whole rows of height h: mode 3 moves the contents up by n rows, mode 2 down; any other mode
// moves nothing.
BandScroll ScrollRowsVertically(const CRect& rect, int h, int n, int visible, int mode);

// Horizontal pixels of a screen with `dpi` pixels per inch in tenths of a millimetre
// (truncated); 0 for a dpi of 0.
int PixelsToTenthMillimetres(int pixels, int dpi);
// t * 1440 / 254 in unsigned 32-bit arithmetic, truncated.
std::uint32_t TenthMillimetresToTwips(std::uint32_t t);
std::uint32_t PixelsToTwips(int pixels, int dpi);

// The standard 16-colour palette: black, white, red, green, blue, yellow, magenta, cyan, grey,
// light grey, then the dark red, green, blue, olive, purple and teal.
const std::array<COLORREF, 16>& StandardPalette();
// The index of the palette entry nearest to the colour (squared distance, first wins).
int NearestPaletteIndex(COLORREF color);
// "{\colortbl", one "\redR\greenG\blueB;" line per entry, "}", each line ending in a line feed.
std::string MakeRtfColorTable(const std::array<COLORREF, 16>& palette);
// "{\fN\family Face;}" and a line feed; the family keyword follows pitch-and-family & 0xF0.
std::string MakeRtfFontTableEntry(const platform::LogFont& font, int index);
// "\r\n".
const char* GetCrLf();

// For x >= 0: the nearest whole number, halves rounded up.
int NearestWholeNumber(double x);

struct Hls {
    std::uint16_t hue = 0;
    std::uint16_t lightness = 0;
    std::uint16_t saturation = 0;
};
// Hue, lightness and saturation on a 0..240 scale.
Hls RgbToHls(COLORREF color);
// The display order of two colours: greys first from black to white, then by hue, lightness
// and saturation. Never 0.
int CompareColors(COLORREF a, COLORREF b);

}  // namespace uikit
