/*
 * Turns base indices into letter boxes in client pixels and points back into bases or gaps. Box
 * places a letter around its peak through the host's position-to-pixel conversion and scroll
 * offset; the hit tests narrow the candidates with Scan and then compare the point with the boxes.
 * The fragment, the row's size and the base count are taken once at construction, so an object
 * must not be used across an edit that changes the number of bases.
 */
#include "baserow/RowGeometry.h"

#include <algorithm>
#include <string>

#include "baserow/BaseRowHost.h"
#include "platform/draw/Metafile.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace baserow {

namespace {

// The selector of the chromatogram's edited peaks.
constexpr std::int32_t kEditedPeaks = 1;
// The pixels a letter box reaches past its letter on either side.
constexpr int kBoxMargin = 1;

}  // namespace

RowGeometry::RowGeometry(const BaseRowHost& host, const platform::TextMeasurer& measurer, int width,
                         int height)
    : m_host(host),
      m_measurer(measurer),
      m_fragment(host.GetMolecule()),
      m_width(width),
      m_height(height) {
    // Without a fragment or a trace the count stays 0, and the public hit tests return before Scan
    // dereferences either. Taking the smaller count keeps an index below m_n valid for both peaks
    // and letters: 10 peaks and 12 letters give 10 usable bases.
    if (m_fragment != nullptr && m_fragment->GetChromData() != nullptr) {
        m_n = std::min(m_fragment->GetChromData()->GetPeakCount(kEditedPeaks),
                       static_cast<std::int32_t>(m_fragment->m_sequence.size()));
    }
}

std::int32_t RowGeometry::Peak(std::int32_t i) const {
    if (i < 0 || i >= m_n) {
        return -1;
    }
    return m_fragment->GetChromData()->GetPeaks()[static_cast<std::size_t>(i)];
}

std::int32_t RowGeometry::LetterWidth(std::int32_t i) const {
    if (i < 0 || i >= m_n) {
        return 0;
    }
    const std::string letter(1, m_fragment->m_sequence[static_cast<std::size_t>(i)]);
    return m_measurer.Extent(m_host.GetFont0(), letter).cx;
}

CRect RowGeometry::Box(std::int32_t i) const {
    if (i < 0 || m_n == 0) {
        return {};
    }
    // An index past the end is accepted here because Scan may return m_n as its last candidate.
    i = std::min(i, m_n - 1);
    const std::int32_t w = LetterWidth(i);
    // The peak's data position becomes a view position before the conversion to pixels. For a
    // letter 7 wide with its peak at pixel 100 the box runs from 100 - 3 - 1 = 96 to 100 - 3 + 7 +
    // 1 = 105.
    const std::int32_t x =
        m_host.PosToPixel(Peak(i) + m_host.GetLeadingBlanks() - m_host.GetFirstVisible());
    return {x - w / 2 - kBoxMargin, 0, x - w / 2 + w + kBoxMargin, m_height};
}

// A box wholly outside the row collapses onto the nearer edge: in a row 500 wide, 510..519 becomes
// 500..500, which has no width.
CRect RowGeometry::ClippedBox(std::int32_t i) const {
    CRect box = Box(i);
    box.left = std::clamp(box.left, 0, m_width);
    box.right = std::clamp(box.right, 0, m_width);
    box.top = std::clamp(box.top, 0, m_height);
    box.bottom = std::clamp(box.bottom, 0, m_height);
    return box;
}

// Tests the unclipped box, so a letter cut by either edge counts as hidden, as does an index
// without a box.
bool RowGeometry::IsBaseVisible(std::int32_t i) const {
    const CRect box = Box(i);
    return !box.IsRectEmpty() && box.left >= 0 && box.right <= m_width;
}

// The inverse of the position arithmetic in Box: the scroll offset is added and the leading blanks
// are taken off.
std::int32_t RowGeometry::DataPosAt(int x) const {
    return m_host.PixelToPos(x) + m_host.GetFirstVisible() - m_host.GetLeadingBlanks();
}

// Measured from a pixel one letter width and one more beyond the left edge, which leaves room for
// the letter and not just its peak.
std::int32_t RowGeometry::OverflowLeft(std::int32_t i) const {
    return m_host.PixelToPos(0 - LetterWidth(i) - 1) +
           (Peak(i) + m_host.GetLeadingBlanks() - m_host.GetFirstVisible());
}

// The mirror of OverflowLeft: how far the peak lies past the point one letter width and one pixel
// inside the right edge.
std::int32_t RowGeometry::OverflowRight(std::int32_t i) const {
    return (Peak(i) + m_host.GetLeadingBlanks() - m_host.GetFirstVisible()) -
           m_host.PixelToPos(m_width - LetterWidth(i) - 1);
}

// The candidates start one base before the first peak at or after x, since x may lie on the right
// half of that letter. They end at the first peak beyond the row's right edge, whatever x is, and
// `last` may equal m_n. Needs a trace, so callers check m_n first.
RowGeometry::ScanRange RowGeometry::Scan(int x) const {
    const CKyChromData& chrom = *m_fragment->GetChromData();
    ScanRange range;
    range.first = std::max(chrom.FindPeakAtOrAfter(kEditedPeaks, DataPosAt(x)) - 1, 0);
    range.last = std::clamp(chrom.FindPeakAtOrAfter(kEditedPeaks, DataPosAt(m_width + 1)), 0, m_n);
    return range;
}

// The right and bottom edges are outside, so two touching boxes never claim the same pixel. Under
// capture the right edge counts and y is ignored.
bool RowGeometry::InBox(const CRect& box, CPoint p, bool captured) const {
    if (captured) {
        return box.left <= p.x && p.x <= box.right;
    }
    return box.left <= p.x && p.x < box.right && box.top <= p.y && p.y < box.bottom;
}

bool RowGeometry::Outside(CPoint p, bool captured) const {
    return !captured && (p.x < 0 || p.x >= m_width || p.y < 0 || p.y >= m_height);
}

// The two end candidates are tested first because `extend` applies to them: a point left of the
// first box takes the first base, one right of the last box takes the last. The bases between need
// a direct hit.
std::int32_t RowGeometry::BaseAtPoint(CPoint p, bool extend, bool captured) const {
    if (m_n == 0 || Outside(p, captured)) {
        return -1;
    }
    const ScanRange r = Scan(p.x);
    const CRect firstBox = ClippedBox(r.first);
    if (InBox(firstBox, p, captured) || (extend && p.x < firstBox.left)) {
        return r.first;
    }
    const CRect lastBox = ClippedBox(r.last);
    if (InBox(lastBox, p, captured) || (extend && p.x > lastBox.right)) {
        return std::min(r.last, m_n - 1);
    }
    for (std::int32_t i = r.first + 1; i < r.last; ++i) {
        if (InBox(ClippedBox(i), p, captured)) {
            return i;
        }
    }
    return -1;
}

// Gap i lies before base i, so results run from 0 to m_n. A point on a letter takes the gap before
// it, except on the last candidate, where the gap after it is taken; a point between two boxes
// takes the gap that separates them.
std::int32_t RowGeometry::GapAtPoint(CPoint p, bool captured) const {
    if (m_n == 0 || Outside(p, captured)) {
        return -1;
    }
    const ScanRange r = Scan(p.x);
    const CRect firstBox = ClippedBox(r.first);
    if (firstBox.left >= p.x || InBox(firstBox, p, captured)) {
        return r.first;
    }
    const CRect lastBox = ClippedBox(r.last);
    if (p.x >= lastBox.right || InBox(lastBox, p, captured)) {
        return std::min(r.last + 1, m_n);
    }
    for (std::int32_t i = r.first + 1; i <= r.last; ++i) {
        const CRect box = ClippedBox(i);
        if (InBox(box, p, captured) || (ClippedBox(i - 1).right <= p.x && p.x <= box.left)) {
            return i;
        }
    }
    return -1;
}

// The selection changes once the pointer crosses the middle of a letter. When no half is hit the
// current `end` is returned, so the drag stays where it was. Example: with anchor 3 and end 7,
// dragging left into the left half of base 6 gives 5, which drops base 6.
std::int32_t RowGeometry::BaseAtPointForSelection(CPoint p, std::int32_t anchor, std::int32_t end,
                                                  bool rightwards, bool captured) const {
    if (m_n == 0 || Outside(p, captured)) {
        return -1;
    }
    ScanRange r = Scan(p.x);
    // The loops return the index they test, so both ends must be real bases; `last` could
    // otherwise be m_n.
    r.first = std::clamp(r.first, 0, m_n - 1);
    r.last = std::clamp(r.last, 0, m_n - 1);
    // The half of a box in the drag direction.
    const auto inHalf = [&](std::int32_t i) {
        // For a box 96..105 the half is 4, so a drag to the right tests 100..105 and one to the
        // left 96..101.
        CRect box = ClippedBox(i);
        const int half = (box.right - box.left) / 2;
        if (rightwards) {
            box.left += half;
        } else {
            box.right -= half;
        }
        return InBox(box, p, captured);
    };
    if (end > anchor) {
        if (rightwards) {
            for (std::int32_t i = r.first; i <= r.last; ++i) {
                if (inHalf(i)) {
                    return i;
                }
            }
        } else {
            for (std::int32_t i = r.first + 1; i <= r.last; ++i) {
                if (inHalf(i)) {
                    return i - 1;
                }
            }
        }
    } else if (end < anchor) {
        if (rightwards) {
            for (std::int32_t i = r.first; i < r.last; ++i) {
                if (inHalf(i)) {
                    return i + 1;
                }
            }
        } else {
            for (std::int32_t i = r.first; i <= r.last; ++i) {
                if (inHalf(i)) {
                    return i;
                }
            }
        }
    } else if (rightwards) {
        // Starts beside the anchor, so movement within the anchor's own letter leaves the single
        // base selected.
        for (std::int32_t i = anchor + 1; i <= r.last; ++i) {
            if (inHalf(i)) {
                return i;
            }
        }
    } else {
        for (std::int32_t i = anchor - 1; i >= r.first; --i) {
            if (inHalf(i)) {
                return i;
            }
        }
    }
    return end;
}

// Uses the unclipped boxes, as the point is already known to lie inside the row.
bool RowGeometry::IsOverLetter(CPoint p) const {
    if (m_n == 0 || Outside(p, false)) {
        return false;
    }
    const ScanRange r = Scan(p.x);
    for (std::int32_t i = r.first; i <= std::min(r.last, m_n - 1); ++i) {
        if (InBox(Box(i), p, false)) {
            return true;
        }
    }
    return false;
}

}  // namespace baserow
