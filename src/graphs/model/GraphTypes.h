#pragma once

// The values the graph windows share: the graph property record, the drawing types, the area
// slots, the colours of the window and its frame, and the mouse-button flags of mouse input.

#include <cstdint>

#include "platform/draw/DrawTypes.h"

namespace graphs {

// The palette-relative flag of a colour, as the drawing interface keeps it.
inline constexpr COLORREF kPaletteFlag = 0x02000000;
// A colour of a property record that means "leave the colour as it is".
inline constexpr COLORREF kUnchangedColor = 0x80000000;

constexpr COLORREF PaletteRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return kPaletteFlag | RGB(r, g, b);
}

// The colours of the window and of its frame.
inline constexpr COLORREF kWindowColor = RGB(255, 255, 255);
inline constexpr COLORREF kButtonFaceColor = RGB(240, 240, 240);
inline constexpr COLORREF kButtonShadowColor = RGB(160, 160, 160);
inline constexpr COLORREF kButtonHighlightColor = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = PaletteRgb(0, 0, 0);

// The brush that inverted feedback (highlights, trackers, drag frames) is drawn with: every
// colour it is combined with turns into its opposite.
inline const platform::LogBrush kInvertBrush{platform::BS_SOLID, RGB(255, 255, 255), 0};

// Drawing types of a graph.
inline constexpr int kTypeBoolean = 1;
inline constexpr int kTypeBar = 2;
inline constexpr int kTypeLinear = 3;

// The area slots of a graph, which are also the indices of the area flags for new graphs.
inline constexpr int kDataArea = 0;
inline constexpr int kVertArea = 1;
inline constexpr int kScaleArea = 2;
inline constexpr int kDescribeArea = 3;
inline constexpr int kAreaSlots = 4;

// Flags of mouse input.
inline constexpr unsigned kMouseLeft = 0x1;
inline constexpr unsigned kMouseRight = 0x2;
inline constexpr unsigned kMouseShift = 0x4;
inline constexpr unsigned kMouseControl = 0x8;
inline constexpr unsigned kMouseMiddle = 0x10;

// The graph property record: what a property page edits and ApplyProps applies. Each field has
// a value that leaves the graph's own as it is.
struct CGraphProps {
    COLORREF color = PaletteRgb(0, 0, 192);  // kUnchangedColor: leave
    int type = kTypeBar;                     // 0 or less: leave
    int scaleArea = 1;                       // 1 on, 0 off, other: leave
    int vertAxis = 1;
    int description = 1;
    double threshold = 0.5;
    bool thresholdSet = true;
    bool operator==(const CGraphProps&) const = default;
};

// The cursor shapes the graph windows ask for.
enum class CursorShape { Arrow, SizeNS, SizeWE, MoveOver, MoveNoTarget };

}  // namespace graphs
