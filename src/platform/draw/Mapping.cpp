/*
 * Converts points, sizes and lengths between logical and device units. Each axis has its own ratio
 * of viewport extent to window extent, and the sign of that ratio tells which way the axis runs.
 * SetMode and the two extent setters decide the ratios, with AdjustIsotropic evening them out in
 * MM_ISOTROPIC; the conversion methods only read them.
 */
#include "platform/draw/Mapping.h"

#include <algorithm>
#include <cstdlib>

#include "platform/draw/MulDiv.h"

namespace platform {

namespace {

std::int32_t SignOf(std::int32_t v) {
    return v < 0 ? -1 : 1;
}

}  // namespace

std::int32_t FixedModeUnitsPerInch(int mode) {
    switch (mode) {
        case MM_LOMETRIC:
            return 254;
        case MM_HIMETRIC:
            return 2540;
        case MM_LOENGLISH:
            return 100;
        case MM_HIENGLISH:
            return 1000;
        case MM_TWIPS:
            return 1440;
        default:
            return 0;
    }
}

bool Mapping::SetMode(int mode, int dpiX, int dpiY) {
    // Logical units per inch of the fixed modes; y grows upward in all of them.
    std::int32_t perInch = 0;
    switch (mode) {
        case MM_TEXT:
            mode_ = mode;
            windowExt_ = {1, 1};
            viewportExt_ = {1, 1};
            return true;
        case MM_ISOTROPIC:
            mode_ = mode;
            AdjustIsotropic();
            return true;
        case MM_ANISOTROPIC:
            mode_ = mode;
            return true;
        default:
            // The lookup comes before mode_ is assigned, so an unknown mode leaves the whole
            // mapping as it was.
            perInch = FixedModeUnitsPerInch(mode);
            if (perInch == 0) {
                return false;
            }
            break;
    }
    mode_ = mode;
    windowExt_ = {perInch, perInch};
    // The negative y extent turns the axis upward. At 96 dpi in MM_LOMETRIC, logical (254, 254)
    // becomes device (96, -96) with both origins at zero.
    viewportExt_ = {dpiX, -dpiY};
    return true;
}

bool Mapping::SetWindowExt(CSize ext) {
    if ((mode_ != MM_ISOTROPIC && mode_ != MM_ANISOTROPIC) || ext.cx == 0 || ext.cy == 0) {
        return false;
    }
    windowExt_ = ext;
    if (mode_ == MM_ISOTROPIC) {
        AdjustIsotropic();
    }
    return true;
}

bool Mapping::SetViewportExt(CSize ext) {
    if ((mode_ != MM_ISOTROPIC && mode_ != MM_ANISOTROPIC) || ext.cx == 0 || ext.cy == 0) {
        return false;
    }
    viewportExt_ = ext;
    if (mode_ == MM_ISOTROPIC) {
        AdjustIsotropic();
    }
    return true;
}

// Starts from the current viewport extent and never enlarges it, so the order of calls matters:
// window extent first, then viewport. A viewport of 200 by 100 with a window of 100 by 100 becomes
// 100 by 100; a window of 200 by 100 set afterwards gives 100 by 50, not 200 by 100.
void Mapping::AdjustIsotropic() {
    // Cross products compare vx/wx with vy/wy without dividing. They need 64 bits, as two 32-bit
    // extents can multiply past 32.
    const std::int64_t vx = std::abs(viewportExt_.cx);
    const std::int64_t vy = std::abs(viewportExt_.cy);
    const std::int64_t wx = std::abs(windowExt_.cx);
    const std::int64_t wy = std::abs(windowExt_.cy);
    if (wx == 0 || wy == 0) {
        return;
    }
    // The axis with the larger scale is brought down to the other's scale.
    if (vx * wy < vy * wx) {
        viewportExt_.cy = SignOf(viewportExt_.cy) * MulDiv(static_cast<std::int32_t>(vx),
                                                           static_cast<std::int32_t>(wy),
                                                           static_cast<std::int32_t>(wx));
    } else if (vx * wy > vy * wx) {
        viewportExt_.cx = SignOf(viewportExt_.cx) * MulDiv(static_cast<std::int32_t>(vy),
                                                           static_cast<std::int32_t>(wx),
                                                           static_cast<std::int32_t>(wy));
    }
}

// Only the distance from the window origin is scaled and rounded. ToLogical reverses the steps but
// can't restore what was rounded away: at 96 device units to 254 logical ones, logical 1 maps to
// device 0 and back to 0.
CPoint Mapping::ToDevice(CPoint p) const {
    return {MulDiv(p.x - windowOrg_.x, viewportExt_.cx, windowExt_.cx) + viewportOrg_.x,
            MulDiv(p.y - windowOrg_.y, viewportExt_.cy, windowExt_.cy) + viewportOrg_.y};
}

CPoint Mapping::ToLogical(CPoint p) const {
    return {MulDiv(p.x - viewportOrg_.x, windowExt_.cx, viewportExt_.cx) + windowOrg_.x,
            MulDiv(p.y - viewportOrg_.y, windowExt_.cy, viewportExt_.cy) + windowOrg_.y};
}

CSize Mapping::SizeToDevice(CSize s) const {
    return {MulDiv(s.cx, viewportExt_.cx, windowExt_.cx),
            MulDiv(s.cy, viewportExt_.cy, windowExt_.cy)};
}

CSize Mapping::SizeToLogical(CSize s) const {
    return {MulDiv(s.cx, windowExt_.cx, viewportExt_.cx),
            MulDiv(s.cy, windowExt_.cy, viewportExt_.cy)};
}

CRect Mapping::RectToDevice(const CRect& r) const {
    // A flipped axis swaps the corners: at 96 dpi in MM_LOMETRIC, top 0 and bottom 254 map to 0
    // and -96, returned as top -96 and bottom 0.
    const CPoint a = ToDevice({r.left, r.top});
    const CPoint b = ToDevice({r.right, r.bottom});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::int32_t Mapping::WidthToDevice(std::int32_t w) const {
    return std::abs(MulDiv(w, viewportExt_.cx, windowExt_.cx));
}
std::int32_t Mapping::HeightToDevice(std::int32_t h) const {
    return std::abs(MulDiv(h, viewportExt_.cy, windowExt_.cy));
}
std::int32_t Mapping::WidthToLogical(std::int32_t w) const {
    return std::abs(MulDiv(w, windowExt_.cx, viewportExt_.cx));
}
std::int32_t Mapping::HeightToLogical(std::int32_t h) const {
    return std::abs(MulDiv(h, windowExt_.cy, viewportExt_.cy));
}

}  // namespace platform
