#pragma once

#include <cstdint>

// A rectangle in integer device or layout units, left/top inclusive, right/bottom exclusive.
struct CRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    // True when the rectangle has no area.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // True when every coordinate is 0.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    void SetRectEmpty() { left = top = right = bottom = 0; }

    bool operator==(const CRect&) const = default;
};

// A point in integer device or layout units.
struct CPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const CPoint&) const = default;
};

// An extent in integer device or layout units.
struct CSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;

    bool operator==(const CSize&) const = default;
};
