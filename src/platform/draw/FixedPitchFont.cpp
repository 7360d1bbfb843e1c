/*
 * Derives text measures by arithmetic on the font description and the byte count, without looking
 * at the characters. The cell height feeds the character width, the extent and the metrics, so
 * these agree for one font, and FixedPitchMeasurer hands out the same results through its methods.
 */
#include "platform/draw/FixedPitchFont.h"

#include <algorithm>

#include "platform/draw/TextMeasurer.h"

namespace platform {

std::int32_t FixedPitchCellHeight(const LogFont& font) {
    if (font.height == 0) {
        return 16;
    }
    if (font.height < 0) {
        // Height -11 gives 11 + 11 / 5 = 13, the division truncating.
        return -font.height + (-font.height) / 5;
    }
    return font.height;
}

namespace {

std::int32_t CharWidth(const LogFont& font) {
    if (font.width > 0) {
        return font.width;
    }
    // An explicit width wins; otherwise the floor of 1 matters for a cell height of 1, where the
    // half is 0.
    return std::max<std::int32_t>(1, FixedPitchCellHeight(font) / 2);
}

}  // namespace

CSize FixedPitchTextExtent(const LogFont& font, std::string_view text) {
    return {CharWidth(font) * static_cast<std::int32_t>(text.size()), FixedPitchCellHeight(font)};
}

TextMetric FixedPitchTextMetrics(const LogFont& font) {
    TextMetric tm;
    tm.tmHeight = FixedPitchCellHeight(font);
    tm.tmAscent = tm.tmHeight * 4 / 5;
    // Taken as the remainder, so ascent and descent add up to the height whatever was truncated:
    // 13 splits into 10 and 3.
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmInternalLeading = font.height < 0 ? tm.tmHeight - (-font.height) : 0;
    tm.tmAveCharWidth = CharWidth(font);
    tm.tmMaxCharWidth = CharWidth(font);
    tm.tmWeight = font.weight;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmItalic = font.italic;
    tm.tmUnderlined = font.underline;
    tm.tmStruckOut = font.strikeOut;
    tm.tmPitchAndFamily = font.pitchAndFamily;
    tm.tmCharSet = font.charSet;
    return tm;
}

CSize FixedPitchMeasurer::Extent(const LogFont& font, std::string_view text) const {
    return FixedPitchTextExtent(font, text);
}

TextMetric FixedPitchMeasurer::Metrics(const LogFont& font) const {
    return FixedPitchTextMetrics(font);
}

}  // namespace platform
