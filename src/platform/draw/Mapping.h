#pragma once

// The mapping of a drawing context from logical to device units: a map mode with window origin
// and extent against viewport origin and extent, converted with the Windows integer rounding
// (MulDiv). The fixed map modes take their scale from the device's dots per inch.

#include "platform/draw/DrawTypes.h"

namespace platform {

// Logical units per inch of a fixed map mode (MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH,
// MM_HIENGLISH, MM_TWIPS); 0 for every other mode.
std::int32_t FixedModeUnitsPerInch(int mode);

class Mapping {
public:
    // MM_TEXT: the identity.
    Mapping() = default;

    int mode() const { return mode_; }
    CPoint windowOrg() const { return windowOrg_; }
    CSize windowExt() const { return windowExt_; }
    CPoint viewportOrg() const { return viewportOrg_; }
    CSize viewportExt() const { return viewportExt_; }

    // Sets the mode and, for the fixed modes, their extents from the device's dots per inch
    // (x and y). Switching to MM_ISOTROPIC or MM_ANISOTROPIC keeps the current extents. An
    // unknown mode is refused (false, nothing changed).
    bool SetMode(int mode, int dpiX, int dpiY);
    // The extents change only in MM_ISOTROPIC and MM_ANISOTROPIC (false otherwise, and for a
    // zero extent, as Windows refuses them). MM_ISOTROPIC then shrinks the viewport extent so
    // that both axes have the same scale.
    bool SetWindowExt(CSize ext);
    bool SetViewportExt(CSize ext);
    void SetWindowOrg(CPoint org) { windowOrg_ = org; }
    void SetViewportOrg(CPoint org) { viewportOrg_ = org; }

    CPoint ToDevice(CPoint p) const;
    CPoint ToLogical(CPoint p) const;
    // Sizes keep their sign (an axis the mapping flips turns them negative).
    CSize SizeToDevice(CSize s) const;
    CSize SizeToLogical(CSize s) const;
    // The rectangle with both corners mapped and put in order (left < right, top < bottom).
    CRect RectToDevice(const CRect& r) const;
    // A length along an axis, as a non-negative device or logical length.
    std::int32_t WidthToDevice(std::int32_t w) const;
    std::int32_t HeightToDevice(std::int32_t h) const;
    std::int32_t WidthToLogical(std::int32_t w) const;
    std::int32_t HeightToLogical(std::int32_t h) const;

    // +1 when logical y grows downward on the device, -1 when it grows upward.
    int YDirection() const {
        return static_cast<std::int64_t>(windowExt_.cy) * viewportExt_.cy >= 0 ? 1 : -1;
    }

    bool operator==(const Mapping&) const = default;

private:
    void AdjustIsotropic();

    int mode_ = MM_TEXT;
    CPoint windowOrg_;
    CSize windowExt_{1, 1};
    CPoint viewportOrg_;
    CSize viewportExt_{1, 1};
};

}  // namespace platform
