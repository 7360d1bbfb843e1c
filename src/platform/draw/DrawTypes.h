#pragma once

// The values the drawing interface works with, shaped like those of the Windows drawing calls:
// points and sizes in integer units, colours, pens, brushes, fonts and text metrics, and the
// numbers of map modes, device capabilities, alignments and raster operations that the
// program's drawing code passes.

#include <cstdint>
#include <string>

#include "platform/Geometry.h"

// 0x00bbggrr; the palette-relative flag 0x02000000 may be set and is ignored when drawing.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr std::uint8_t GetRValue(COLORREF c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GetGValue(COLORREF c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t GetBValue(COLORREF c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

namespace platform {

// Map modes.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOMETRIC = 2;
inline constexpr int MM_HIMETRIC = 3;
inline constexpr int MM_LOENGLISH = 4;
inline constexpr int MM_HIENGLISH = 5;
inline constexpr int MM_TWIPS = 6;
inline constexpr int MM_ISOTROPIC = 7;
inline constexpr int MM_ANISOTROPIC = 8;

// Device capabilities.
inline constexpr int HORZSIZE = 4;     // millimetres
inline constexpr int VERTSIZE = 6;     // millimetres
inline constexpr int HORZRES = 8;      // pixels
inline constexpr int VERTRES = 10;     // pixels
inline constexpr int NUMCOLORS = 24;   // colours of the device; -1 for more than 256
inline constexpr int LOGPIXELSX = 88;  // dots per inch
inline constexpr int LOGPIXELSY = 90;
inline constexpr int PHYSICALWIDTH = 110;  // pixels of the whole sheet
inline constexpr int PHYSICALHEIGHT = 111;
inline constexpr int PHYSICALOFFSETX = 112;  // pixels of the unprintable edge
inline constexpr int PHYSICALOFFSETY = 113;

// Text alignment (SetTextAlign).
inline constexpr unsigned TA_NOUPDATECP = 0;
inline constexpr unsigned TA_UPDATECP = 1;
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

// DrawText formats.
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_BOTTOM = 0x8;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_EXPANDTABS = 0x40;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_CALCRECT = 0x400;
inline constexpr unsigned DT_NOPREFIX = 0x800;

// ExtTextOut options.
inline constexpr unsigned ETO_OPAQUE = 0x2;
inline constexpr unsigned ETO_CLIPPED = 0x4;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Binary raster operations of pens (SetROP2).
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_COPYPEN = 13;

// Raster operations of PatBlt.
inline constexpr std::uint32_t PATCOPY = 0x00F00021;
inline constexpr std::uint32_t PATINVERT = 0x005A0049;
inline constexpr std::uint32_t DSTINVERT = 0x00550009;
inline constexpr std::uint32_t BLACKNESS = 0x00000042;
inline constexpr std::uint32_t WHITENESS = 0x00FF0062;

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_NULL = 5;

// Brush styles and hatches.
inline constexpr int BS_SOLID = 0;
inline constexpr int BS_NULL = 1;  // hollow
inline constexpr int BS_HATCHED = 2;
inline constexpr int HS_DIAGCROSS = 5;

// Font weights, character sets and families.
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_THIN = 100;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t OUT_TT_PRECIS = 4;
inline constexpr std::uint8_t OUT_DEVICE_PRECIS = 5;
inline constexpr std::uint8_t OUT_RASTER_PRECIS = 6;
inline constexpr std::uint8_t FIXED_PITCH = 1;
inline constexpr std::uint8_t VARIABLE_PITCH = 2;
inline constexpr std::uint8_t FF_ROMAN = 0x10;
inline constexpr std::uint8_t FF_SWISS = 0x20;
inline constexpr std::uint8_t FF_MODERN = 0x30;

// The longest face name a font description keeps (the 32-character field with its NUL).
inline constexpr std::size_t LF_FACESIZE = 32;

struct LogPen {
    int style = PS_SOLID;
    std::int32_t width = 0;  // logical units; 0 is one device pixel whatever the mapping
    COLORREF color = RGB(0, 0, 0);
    bool operator==(const LogPen&) const = default;
};

struct LogBrush {
    int style = BS_SOLID;
    COLORREF color = RGB(255, 255, 255);
    int hatch = 0;
    bool operator==(const LogBrush&) const = default;
};

// A font as the program describes it. A negative height is the character height, a positive
// one the cell height, 0 a default size; both in logical units.
struct LogFont {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = FW_NORMAL;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = ANSI_CHARSET;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName = "Arial";  // at most LF_FACESIZE - 1 bytes
    bool operator==(const LogFont&) const = default;
};

struct TextMetric {
    std::int32_t tmHeight = 0;
    std::int32_t tmAscent = 0;
    std::int32_t tmDescent = 0;
    std::int32_t tmInternalLeading = 0;
    std::int32_t tmExternalLeading = 0;
    std::int32_t tmAveCharWidth = 0;
    std::int32_t tmMaxCharWidth = 0;
    std::int32_t tmWeight = 0;
    std::int32_t tmOverhang = 0;
    std::int32_t tmDigitizedAspectX = 0;
    std::int32_t tmDigitizedAspectY = 0;
    std::uint8_t tmItalic = 0;
    std::uint8_t tmUnderlined = 0;
    std::uint8_t tmStruckOut = 0;
    std::uint8_t tmPitchAndFamily = 0;
    std::uint8_t tmCharSet = 0;
    bool operator==(const TextMetric&) const = default;
};

// A font object: empty until a font is created into it.
class CFont {
public:
    // False, leaving the object as it was, when it already holds a font.
    bool CreateFontIndirect(const LogFont& font);
    void DeleteObject() { has_ = false; }
    bool HasFont() const { return has_; }
    // The description of the font held; the default description when none is held.
    const LogFont& GetLogFont() const { return font_; }

private:
    LogFont font_;
    bool has_ = false;
};

inline bool CFont::CreateFontIndirect(const LogFont& font) {
    if (has_) {
        return false;
    }
    font_ = font;
    has_ = true;
    return true;
}

}  // namespace platform
