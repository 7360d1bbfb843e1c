#pragma once

// The colour logic of the colour picker combo: its table of colours (palette-relative values
// when taken from a palette), the optional "automatic" item after them, and the order in which
// a sorting list puts two items.

#include <cstdint>
#include <vector>

#include "platform/draw/DrawTypes.h"

namespace uikit {

// The data of the "automatic" item; no palette-relative or plain colour equals it.
inline constexpr std::uint32_t CLR_AUTOMATIC_ITEM = 0x01000000;

// A colour marked as an entry of the palette (0x02bbggrr).
constexpr std::uint32_t PaletteRgb(COLORREF color) {
    return 0x02000000u | (color & 0x00FFFFFFu);
}

class CColorBox {
public:
    static constexpr int kItemHeight = 14;

    CColorBox(std::vector<std::uint32_t> colors, bool automatic)
        : colors_(std::move(colors)), automatic_(automatic) {}
    // The table made from a palette: every entry in palette order, palette-relative.
    static CColorBox FromPalette(const std::vector<COLORREF>& palette, bool automatic);

    // The item data in list order: the table, then the "automatic" item when there is one.
    std::vector<std::uint32_t> Items() const;
    // True when the list's colours differ from the table (another count or any colour).
    bool DiffersFromTable(const std::vector<std::uint32_t>& listColors) const {
        return listColors != colors_;
    }
    // 0 for equal item data; otherwise -1 or 1 by the kit's colour order (greys first).
    static int CompareColorItems(std::uint32_t a, std::uint32_t b);

private:
    std::vector<std::uint32_t> colors_;
    bool automatic_ = false;
};

}  // namespace uikit
