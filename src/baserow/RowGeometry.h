#pragma once

// Where the base row draws each base: the letter boxes centred under their peaks, their
// visibility, the caret's x, the scroll amounts that bring a base into view, and the hit tests
// that map a point to a base or to a gap between bases. Client coordinates, y downwards.

#include <cstdint>

#include "platform/Geometry.h"

class CKySeqFrag;

namespace platform {
class TextMeasurer;
}

namespace baserow {

class BaseRowHost;

class RowGeometry {
public:
    RowGeometry(const BaseRowHost& host, const platform::TextMeasurer& measurer, int width,
                int height);

    std::int32_t BaseCount() const { return m_n; }
    CRect Client() const { return {0, 0, m_width, m_height}; }
    // The data position of base i's peak; -1 outside.
    std::int32_t Peak(std::int32_t i) const;
    std::int32_t LetterWidth(std::int32_t i) const;
    // The box of base i (an index past the end takes the last base's); empty for none.
    CRect Box(std::int32_t i) const;
    CRect ClippedBox(std::int32_t i) const;
    bool IsBaseVisible(std::int32_t i) const;
    // The data position under a pixel.
    std::int32_t DataPosAt(int x) const;

    // Data positions to scroll so that base i comes in from the left or the right edge.
    std::int32_t OverflowLeft(std::int32_t i) const;
    std::int32_t OverflowRight(std::int32_t i) const;

    // Hit tests; -1 for none. While `captured`, only x counts and points outside the row hit.
    std::int32_t BaseAtPoint(CPoint p, bool extend, bool captured) const;
    std::int32_t GapAtPoint(CPoint p, bool captured) const;
    // The base a selection drag reaches, testing the half of each box in the drag direction.
    std::int32_t BaseAtPointForSelection(CPoint p, std::int32_t anchor, std::int32_t end,
                                         bool rightwards, bool captured) const;
    bool IsOverLetter(CPoint p) const;

private:
    struct ScanRange {
        std::int32_t first = 0;
        std::int32_t last = 0;
    };
    ScanRange Scan(int x) const;
    bool InBox(const CRect& box, CPoint p, bool captured) const;
    bool Outside(CPoint p, bool captured) const;

    const BaseRowHost& m_host;
    const platform::TextMeasurer& m_measurer;
    const CKySeqFrag* m_fragment = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::int32_t m_n = 0;
};

}  // namespace baserow
