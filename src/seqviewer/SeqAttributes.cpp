/*
 * Writes fonts, sizes, styles, colours and translations over ranges of symbols into the viewer's
 * attribute list, and reads back the look a range has in common. The setters change the list and
 * end in AfterAttributeChange, which lays the viewer out again unless a batch is running. The
 * selection setters turn the selection into a range and hand it to the range setters. The getters
 * fold the list's items over a range and fall back on the viewer's defaults where no item gives a
 * value.
 */
#include "seqviewer/SeqAttributes.h"

#include <algorithm>

#include "records/seqviewer/PropList.h"
#include "seqviewer/model/CodonTranslation.h"
#include "seqviewer/model/PropRanges.h"
#include "seqviewer/model/ViewerCaret.h"

namespace SequenceViewer {

// With 100 symbols on a circular sequence, 90 to 5 becomes the items 0..5 and 90..99 and counts
// two changes; on a linear one the ends are put in order, giving the single item 5..90 and one
// change.
template <class MakeItem>
void SeqAttributes::AddOverRange(int from, int to, const MakeItem& make) {
    if (viewer_.IsCircular() && from > to) {
        AddRange(viewer_.GetPropList(), make(0, to));
        AddRange(viewer_.GetPropList(), make(from, viewer_.GetLength() - 1));
        viewer_.AddChange(2);
        return;
    }
    AddRange(viewer_.GetPropList(), make(std::min(from, to), std::max(from, to)));
    viewer_.AddChange(1);
}

// During a batch this does nothing, so the up to six setter calls inside SetFont (face, three
// styles, size, colour) cost one layout instead of six.
void SeqAttributes::AfterAttributeChange() {
    if (!batchUpdate_) {
        viewer_.Relayout(true);
    }
}

void SeqAttributes::SetFontName(int from, int to, const std::string& face) {
    AddOverRange(from, to, [&](int a, int b) { return MakeFaceItem(a, b, face); });
    AfterAttributeChange();
}

void SeqAttributes::SetFontMask(int from, int to, int bit, bool on) {
    // Switching a style off takes the bit's items out of the range rather than adding an item, so
    // the change count stays as it is on that path.
    if (on) {
        AddOverRange(from, to, [&](int a, int b) { return MakeMaskItem(a, b, bit); });
    } else if (viewer_.IsCircular() && from > to) {
        RemoveRange(viewer_.GetPropList(), *MakeMaskItem(0, to, bit));
        RemoveRange(viewer_.GetPropList(), *MakeMaskItem(from, viewer_.GetLength() - 1, bit));
    } else {
        RemoveRange(viewer_.GetPropList(),
                    *MakeMaskItem(std::min(from, to), std::max(from, to), bit));
    }
    AfterAttributeChange();
}

void SeqAttributes::SetFontSize(int from, int to, int size) {
    AddOverRange(from, to, [&](int a, int b) { return MakeSizeItem(a, b, size); });
    AfterAttributeChange();
}

void SeqAttributes::SetFontColor(int from, int to, COLORREF colour) {
    AddOverRange(from, to, [&](int a, int b) { return MakeColourItem(a, b, colour); });
    AfterAttributeChange();
}

void SeqAttributes::SetFont(int from, int to, const FontDescription& description) {
    // The old flag is put back rather than cleared, so a SetFont inside a wider batch stays quiet
    // until that batch ends.
    const bool wasBatch = batchUpdate_;
    batchUpdate_ = true;
    if (!description.face.empty()) {
        SetFontName(from, to, description.face);
    }
    if (description.styleValid) {
        // Each of the three styles is written, on or off: a style of bold alone also removes
        // italic and underline from the range.
        for (const int bit : {kStyleBold, kStyleItalic, kStyleUnderline}) {
            SetFontMask(from, to, bit, (description.style & bit) != 0);
        }
    }
    if (description.sizeValid) {
        SetFontSize(from, to, description.size);
    }
    if (description.colourValid) {
        SetFontColor(from, to, description.colour);
    }
    batchUpdate_ = wasBatch;
    AfterAttributeChange();
}

void SeqAttributes::ClearAtributes(int from, int to, int kinds) {
    RemoveKinds(viewer_.GetPropList(), std::min(from, to), std::max(from, to), kinds);
    AfterAttributeChange();
}

void SeqAttributes::SetXLAT(int from, int to, int frame) {
    ApplyXlatSteps(viewer_.GetPropList(),
                   XlatSteps(from, to, frame, viewer_.GetLength(), viewer_.IsCircular()), frame);
    // A translation counts as one change, also when its range runs across the origin.
    viewer_.AddChange(1);
    AfterAttributeChange();
}

void SeqAttributes::SetXLATForStrand(int from, int to, bool complementary) {
    // The complementary strand is read from the range's last symbol, so its frame is worked out
    // from `to` instead of `from`.
    SetXLAT(from, to,
            FrameOffsetFromPosition(viewer_.GetLength(), complementary ? to : from, complementary));
}

void SeqAttributes::ClearAllXLAT() {
    RemoveAllXlat(viewer_.GetPropList());
    AfterAttributeChange();
}

bool SeqAttributes::HasXLAT() const {
    return std::any_of(viewer_.GetPropList().items().begin(), viewer_.GetPropList().items().end(),
                       [](const auto& item) { return item->m_kind == CPropListItem::kindXlat; });
}

std::optional<std::pair<int, int>> SeqAttributes::Selection() const {
    return viewer_.Caret().SelectionEnds(viewer_.IsCircular());
}

void SeqAttributes::SetSelectionFontName(const std::string& face) {
    if (const auto range = Selection()) {
        SetFontName(range->first, range->second, face);
    }
}

void SeqAttributes::SetSelectionFontMask(int bit, bool on) {
    if (const auto range = Selection()) {
        SetFontMask(range->first, range->second, bit, on);
    }
}

void SeqAttributes::SetSelectionFontSize(int size) {
    if (const auto range = Selection()) {
        SetFontSize(range->first, range->second, size);
    }
}

void SeqAttributes::SetSelectionFontColor(COLORREF colour) {
    if (const auto range = Selection()) {
        SetFontColor(range->first, range->second, colour);
    }
}

void SeqAttributes::SetSelectionFont(const FontDescription& description) {
    if (const auto range = Selection()) {
        SetFont(range->first, range->second, description);
    }
}

FontDescription SeqAttributes::GetFontDescription(int from, int to) const {
    FontDescription description;
    // A wrapped range is read in two parts: lo..hi covers 0..to here, and the part from `from` to
    // the last symbol is added below.
    const bool wraps = viewer_.IsCircular() && from > to;
    const int lo = wraps ? 0 : std::min(from, to);
    const int hi = wraps ? to : std::max(from, to);
    const auto overRange = [&](const auto& over) {
        auto result = over(viewer_.GetPropList(), lo, hi);
        if (wraps) {
            const auto tail = over(viewer_.GetPropList(), from, viewer_.GetLength() - 1);
            // Both parts must agree. Size 10 in one and 12 in the other gives mixed with no value;
            // two parts without a value agree, and the viewer's default is used for them.
            if (tail.mixed || tail.value != result.value) {
                result.mixed = true;
                result.value.reset();
            }
        }
        return result;
    };
    const auto face = overRange(FaceOverRange);
    if (!face.mixed) {
        description.face = face.value.value_or(viewer_.SequenceFace());
    }
    const auto size = overRange(SizeOverRange);
    // The size field is filled in even when the sizes are mixed, so sizeValid has to be looked at
    // first; the colour below follows the same rule.
    description.sizeValid = !size.mixed;
    description.size = size.value.value_or(viewer_.DefaultSize());
    description.styleValid = true;
    // Styles have no mixed state: a bit is reported only if it is set over the range, and for a
    // wrapped range over both parts.
    for (const int bit : {kStyleBold, kStyleItalic, kStyleUnderline}) {
        const bool set =
            IsMaskSetOver(viewer_.GetPropList(), bit, lo, hi) &&
            (!wraps || IsMaskSetOver(viewer_.GetPropList(), bit, from, viewer_.GetLength() - 1));
        description.style |= set ? bit : 0;
    }
    const auto colour = overRange(ColourOverRange);
    description.colourValid = !colour.mixed;
    constexpr COLORREF kColourBits = 0xFFFFFF;
    // Only the low 24 bits, the red, green and blue of a COLORREF, are handed out.
    description.colour = colour.value.value_or(kDefaultColour) & kColourBits;
    return description;
}

std::optional<std::pair<int, int>> SeqAttributes::FontRange() const {
    // This test must come first: with length 0 the clamp below would get an upper bound of -1
    // under its lower bound of 0, which std::clamp does not allow.
    if (viewer_.GetLength() == 0) {
        return std::nullopt;
    }
    if (const auto selection = Selection()) {
        return selection;
    }
    // The caret may stand after the last symbol or be unset: with 10 symbols, position 10 reads
    // symbol 9 and -1 reads symbol 0.
    const int at = std::clamp(viewer_.GetCaretPosition(), 0, viewer_.GetLength() - 1);
    return std::pair{at, at};
}

bool SeqAttributes::GetFontMask(int bit) const {
    const auto range = FontRange();
    return range && (GetFontDescription(range->first, range->second).style & bit) != 0;
}

std::optional<std::string> SeqAttributes::GetFontNameString() const {
    const auto range = FontRange();
    if (!range) {
        return std::nullopt;
    }
    std::string face = GetFontDescription(range->first, range->second).face;
    return face.empty() ? std::nullopt : std::optional<std::string>(std::move(face));
}

int SeqAttributes::GetFontSize() const {
    const auto range = FontRange();
    if (!range) {
        // 0 stands for no sequence, apart from the -1 for mixed sizes.
        return 0;
    }
    const FontDescription description = GetFontDescription(range->first, range->second);
    return description.sizeValid ? description.size : -1;
}

}  // namespace SequenceViewer
