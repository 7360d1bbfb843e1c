/*
 * Builds the font that headers and cells start with, and stores the style bits that the grid's
 * input code tests.
 */
#include "uikit/model/GridLook.h"

namespace uikit {

platform::LogFont GridDefaultFont() {
    platform::LogFont font;
    font.height = -10;
    font.weight = platform::FW_NORMAL;
    font.quality = 2;
    font.pitchAndFamily = 0x22;
    font.charSet = 0;
    font.faceName = "MS Sans Serif";
    return font;
}

GridLook::GridLook() : headerFont_(GridDefaultFont()), cellFont_(GridDefaultFont()) {}

std::uint32_t GridLook::SetStyle(std::uint32_t style) {
    const std::uint32_t old = style_;
    style_ = style;
    return old;
}

std::uint32_t GridLook::ModifyStyle(std::uint32_t remove, std::uint32_t add) {
    // Removal comes first, so a bit named in both masks ends up set.
    style_ = (style_ & ~remove) | add;
    return style_;
}

}  // namespace uikit
