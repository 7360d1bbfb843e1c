/*
 * Collects stateless helpers for drawing and rich text: scroll geometry, unit conversion, a fixed
 * palette and colour ordering. The scroll functions move nothing themselves; they return the band
 * to shift, its offset and the strip to repaint. The RTF helpers build header fragments as
 * strings, and CompareColors orders colours through RgbToHls.
 */
#include "uikit/model/KitDrawing.h"

#include <algorithm>
#include <cstdio>

#include "platform/draw/DeviceContext.h"

namespace uikit {

void DrawLine(platform::DeviceContext& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// With w 10, n 2, visible 5 and a rect from 0 to 50, mode 1 shifts 20..50 left by 20 and repaints
// from 30. Mode 0 shifts the whole rect right by 20 and repaints 0..20; it needs the clip because
// the moved band would otherwise run past the right edge. Any other mode returns the result as
// constructed.
BandScroll ScrollLaneRect(const CRect& rect, int w, int n, int visible, int mode) {
    BandScroll s;
    if (mode == 1) {
        s.band = {rect.left + w * n, rect.top, rect.right, rect.bottom};
        s.dx = -w * n;
        s.repaint = {rect.left + (visible - n) * w, rect.top, rect.right, rect.bottom};
    } else if (mode == 0) {
        s.band = rect;
        s.clip = rect;
        s.dx = w * n;
        s.repaint = {rect.left, rect.top, rect.left + w * n, rect.bottom};
    }
    return s;
}

BandScroll ScrollRowsVertically(const CRect& rect, int h, int n, int visible, int mode) {
    BandScroll s;
    if (mode == 3) {
        s.band = {rect.left, rect.top + h * n, rect.right, rect.bottom};
        s.dy = -h * n;
        s.repaint = rect;
        // With h 20, n 3 and visible 10 the repaint starts 140 below the top; with one or two
        // visible rows the whole rect is repainted.
        if (visible > 2)
            s.repaint.top = rect.top + (visible - n) * h;
    } else if (mode == 2) {
        s.band = rect;
        s.clip = rect;
        s.dy = h * n;
        s.repaint = {rect.left, rect.top, rect.right, rect.top + h * n};
    }
    return s;
}

int PixelsToTenthMillimetres(int pixels, int dpi) {
    if (dpi <= 0)
        return 0;
    // HIMETRIC as the framework rounds it, then tenths of a millimetre truncated.
    const long long himetric = (static_cast<long long>(pixels) * 2540 + dpi / 2) / dpi;
    return static_cast<int>(himetric / 10);
}

// 254 tenths of a millimetre are one inch, or 1440 twips. The product is 32-bit, so t must stay at
// or below 2982616 to avoid wrapping.
std::uint32_t TenthMillimetresToTwips(std::uint32_t t) {
    return t * 1440u / 254u;
}

// Both steps truncate, so small sizes come out coarse: one pixel at 96 dpi is 2 tenths, then 11
// twips.
std::uint32_t PixelsToTwips(int pixels, int dpi) {
    return TenthMillimetresToTwips(
        static_cast<std::uint32_t>(PixelsToTenthMillimetres(pixels, dpi)));
}

const std::array<COLORREF, 16>& StandardPalette() {
    static constexpr std::array<COLORREF, 16> palette = {
        RGB(0, 0, 0),       RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),
        RGB(0, 0, 255),     RGB(255, 255, 0),   RGB(255, 0, 255), RGB(0, 255, 255),
        RGB(128, 128, 128), RGB(192, 192, 192), RGB(128, 0, 0),   RGB(0, 128, 0),
        RGB(0, 0, 128),     RGB(128, 128, 0),   RGB(128, 0, 128), RGB(0, 128, 128)};
    return palette;
}

int NearestPaletteIndex(COLORREF color) {
    const auto& palette = StandardPalette();
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const long dr = long{GetRValue(color)} - GetRValue(palette[i]);
        const long dg = long{GetGValue(color)} - GetGValue(palette[i]);
        const long db = long{GetBValue(color)} - GetBValue(palette[i]);
        const long d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index on a tie: RGB(64, 64, 64) is equally far
        // from black and from mid grey, and gives black, index 0.
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

// No empty entry for the automatic colour comes first, so a colour's number in the RTF text equals
// its palette index.
std::string MakeRtfColorTable(const std::array<COLORREF, 16>& palette) {
    std::string out = "{\\colortbl\n";
    char line[64];
    for (COLORREF c : palette) {
        std::snprintf(line, sizeof line, "\\red%d\\green%d\\blue%d;\n", GetRValue(c), GetGValue(c),
                      GetBValue(c));
        out += line;
    }
    out += "}\n";
    return out;
}

std::string MakeRtfFontTableEntry(const platform::LogFont& font, int index) {
    const char* family = "fnil";
    // The high four bits carry the font family; the pitch bits below are masked out. A family not
    // listed stays "fnil".
    switch (font.pitchAndFamily & 0xF0) {
        case 0x10:
            family = "froman";
            break;
        case 0x20:
            family = "fswiss";
            break;
        case 0x30:
            family = "fmodern";
            break;
        case 0x40:
            family = "fscript";
            break;
        case 0x50:
            family = "fdecor";
            break;
        default:
            break;
    }
    return "{\\f" + std::to_string(index) + "\\" + family + " " + font.faceName + ";}\n";
}

const char* GetCrLf() {
    return "\r\n";
}

// For x from zero up, halves round up: 2.49 gives 2 and 2.5 gives 3. The value must fit an int.
int NearestWholeNumber(double x) {
    const int whole = static_cast<int>(x);
    return x - whole < 0.5 ? whole : whole + 1;
}

// Works in integers on a scale of 0 to 240, adding half the divisor so that divisions round. Pure
// red gives hue 0, lightness 120 and saturation 240; pure green has hue 80.
Hls RgbToHls(COLORREF color) {
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    Hls out;
    const int l = ((mx + mn) * 240 + 255) / 510;
    out.lightness = static_cast<std::uint16_t>(l);
    // A grey has no hue. Leaving here also keeps the divisors below from being zero: diff for all
    // greys, sum for black and 510 - sum for white.
    if (mx == mn)
        return out;
    const int sum = mx + mn, diff = mx - mn;
    const int s =
        l <= 120 ? (diff * 240 + sum / 2) / sum : (diff * 240 + (510 - sum) / 2) / (510 - sum);
    const int dr = ((mx - r) * 40 + diff / 2) / diff;
    const int dg = ((mx - g) * 40 + diff / 2) / diff;
    const int db = ((mx - b) * 40 + diff / 2) / diff;
    int h = r == mx ? db - dg : g == mx ? 80 + dr - db : 160 + dg - dr;
    // Reds leaning to blue fall below zero and wrap round: RGB(255, 0, 128) gives 20 - 40 = -20,
    // hence 220.
    if (h < 0)
        h += 240;
    if (h > 240)
        h -= 240;
    out.hue = static_cast<std::uint16_t>(h);
    out.saturation = static_cast<std::uint16_t>(s);
    return out;
}

// Greys sort before all other colours, from dark to light, as their values grow with brightness.
// The rest sort by hue, then lightness, then saturation.
int CompareColors(COLORREF a, COLORREF b) {
    const auto grey = [](COLORREF c) {
        return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
    };
    if (grey(a)) {
        if (grey(b))
            return a < b ? -1 : 1;
        return -1;
    }
    if (grey(b))
        return 1;
    const Hls ha = RgbToHls(a), hb = RgbToHls(b);
    if (ha.hue != hb.hue)
        return ha.hue - hb.hue;
    if (ha.lightness != hb.lightness)
        return ha.lightness - hb.lightness;
    const int d = ha.saturation - hb.saturation;
    // Two colours equal in all three components still need an order: the colour value decides.
    return d != 0 ? d : (a < b ? -1 : 1);
}

}  // namespace uikit
