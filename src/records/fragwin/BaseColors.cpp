/*
 * Maps base letters, trimmed bases and edit mark types to fixed palette-relative colours, with
 * black as the fallback for letters and types not listed.
 */
#include "records/fragwin/BaseColors.h"

namespace {

constexpr std::uint32_t PaletteColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    constexpr std::uint32_t kPaletteRelative = 0x02000000;
    // Red is the low byte: (0, 130, 16) becomes 0x02000000 | 0x8200 | 0x100000 = 0x02108200.
    return kPaletteRelative | red | (static_cast<std::uint32_t>(green) << 8) |
           (static_cast<std::uint32_t>(blue) << 16);
}

}  // namespace

std::uint32_t BaseDisplayColor(char letter) {
    // Only capitals match, so a lower-case 'a' gets black, just as G does.
    switch (letter) {
        case 'A':
            return PaletteColor(0, 130, 16);
        case 'C':
            return PaletteColor(0, 0, 214);
        case 'N':
            return PaletteColor(0, 170, 239);
        case 'T':
            return PaletteColor(222, 8, 0);
        default:
            return PaletteColor(0, 0, 0);
    }
}

std::uint32_t TrimDisplayColor() {
    return PaletteColor(0, 128, 128);
}

std::uint32_t MarkDisplayColor(int type) {
    switch (type) {
        case 0:
            return kDeletionMarkDisplayColor;
        case 1:
            return kInsertionMarkDisplayColor;
        case 2:
            return kReplacementMarkDisplayColor;
        default:
            return PaletteColor(0, 0, 0);
    }
}
