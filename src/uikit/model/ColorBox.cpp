/*
 * Builds the colour picker's list data and compares two of its items.
 */
#include "uikit/model/ColorBox.h"

#include "uikit/model/KitDrawing.h"

namespace uikit {

CColorBox CColorBox::FromPalette(const std::vector<COLORREF>& palette, bool automatic) {
    std::vector<std::uint32_t> colors;
    colors.reserve(palette.size());
    // An entry 0x00112233 is stored as 0x02112233.
    for (COLORREF c : palette)
        colors.push_back(PaletteRgb(c));
    return CColorBox(std::move(colors), automatic);
}

std::vector<std::uint32_t> CColorBox::Items() const {
    std::vector<std::uint32_t> items = colors_;
    // Added to the copy only, so colors_, which DiffersFromTable compares against, stays as it
    // was.
    if (automatic_)
        items.push_back(CLR_AUTOMATIC_ITEM);
    return items;
}

int CColorBox::CompareColorItems(std::uint32_t a, std::uint32_t b) {
    if (a == b)
        return 0;
    return CompareColors(a, b) <= 0 ? -1 : 1;
}

}  // namespace uikit
