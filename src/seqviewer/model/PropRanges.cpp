/*
 * Keeps the items of a viewer's attribute list free of overlaps within one attribute, and moves
 * them along with the sequence. Adding and removing both go through CutOut, which trims, splits or
 * drops the items in the way; a CutRule says whether the remainders end at single symbols or at
 * whole steps. OnEdit shifts or trims every item after an insertion or removal. The look-ups walk
 * the same list and rely on ranges that include both ends. Translations across the origin of a
 * circular sequence are planned by XlatSteps and carried out in order by ApplyXlatSteps.
 */
#include "seqviewer/model/PropRanges.h"

#include <strings.h>
#include <algorithm>
#include <functional>

#include "seqviewer/model/CodonTranslation.h"

namespace SequenceViewer {

namespace {

using Items = std::vector<std::unique_ptr<CPropListItem>>;

bool Covers(const CPropListItem& item, int position) {
    return item.m_from <= position && position <= item.m_to;
}

bool Meets(const CPropListItem& item, int from, int to) {
    return item.m_from <= to && item.m_to >= from;
}

// Matches decides how far the value belongs to the attribute. For style bits it does:
// IsMaskSetOver looks up one bit by its value.
bool SameAttribute(const CPropListItem& item, const CPropListItem& other) {
    return item.m_kind == other.m_kind && item.Matches(other.GetValue());
}

// The index of the first item of the attribute covering the position, or -1.
int CoveringIndex(const Items& items, const CPropListItem& attribute, int position) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (SameAttribute(*items[i], attribute) && Covers(*items[i], position)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// How the ranges next to a cut end.
struct CutRule {
    int step = 1;
    int EndBefore(int from) const { return from - step; }
    // For a step of 3, a cut ending at 10 or 11 lets the next item start at 12, and one ending at
    // 12 lets it start at 15. The start depends on multiples of the step, not on where the item
    // began.
    int StartAfter(int to) const { return step == 1 ? to + 1 : (to + step) / step * step; }
    // A step of 1 makes an item empty when its end lies before its start; a step of 3 already does
    // so when fewer than three symbols are left.
    bool Empty(const CPropListItem& item) const { return item.m_to - item.m_from < step - 1; }
};

// Cuts from..to out of the items of the attribute.
void CutOut(Items& items, const CPropListItem& attribute, int from, int to, const CutRule& rule) {
    const int a = CoveringIndex(items, attribute, from);
    const int b = CoveringIndex(items, attribute, to);
    // One item covers both ends, so the cut falls inside it: cutting 5..8 out of 1..20 leaves 1..4
    // and 9..20. As items of one attribute don't overlap, no other item can be in the way.
    if (a >= 0 && a == b) {
        CPropListItem& inner = *items[static_cast<std::size_t>(a)];
        auto tail = inner.Clone();
        tail->m_from = rule.StartAfter(to);
        // The tail must take the old end before the next line shortens inner.
        tail->m_to = inner.m_to;
        inner.m_to = rule.EndBefore(from);
        if (rule.Empty(inner)) {
            // This destroys the item that inner refers to, so inner must not be used from here on.
            // The tail is a separate clone and survives.
            items.erase(items.begin() + a);
        }
        if (!rule.Empty(*tail)) {
            items.push_back(std::move(tail));
        }
        return;
    }
    // The trimmed items are remembered by pointer because the predicate below sees items, not
    // indices.
    const CPropListItem* before = a >= 0 ? items[static_cast<std::size_t>(a)].get() : nullptr;
    const CPropListItem* after = b >= 0 ? items[static_cast<std::size_t>(b)].get() : nullptr;
    if (a >= 0) {
        items[static_cast<std::size_t>(a)]->m_to = rule.EndBefore(from);
    }
    if (b >= 0) {
        items[static_cast<std::size_t>(b)]->m_from = rule.StartAfter(to);
    }
    // Cutting 5..16 out of 1..10, 12..13 and 15..20 leaves 1..4 and 17..20, and drops 12..13 for
    // lying inside. A trimmed item needs the Empty test instead of Meets: one that began at from
    // now ends before it, so it no longer meets the range but has nothing left.
    std::erase_if(items, [&](const std::unique_ptr<CPropListItem>& item) {
        const bool cut = item.get() == before || item.get() == after;
        return SameAttribute(*item, attribute) &&
               ((cut && rule.Empty(*item)) || (!cut && Meets(*item, from, to)));
    });
}

bool IsXlat(const CPropListItem& item) {
    return item.m_kind == CPropListItem::kindXlat;
}

void ShiftXlat(CPropListItem& item, int shift) {
    if (auto* xlat = dynamic_cast<CXLATItem*>(&item)) {
        xlat->m_value = ShiftedFrame(xlat->m_value, shift);
    }
}

// Applies an insertion to one item; false when the item goes.
bool AfterInsertion(CPropListItem& item, int position, int count) {
    // An insertion right at the item's first symbol pushes the item along instead of growing it;
    // one just past its last symbol leaves it as it is.
    if (position <= item.m_from) {
        item.m_from += count;
        item.m_to += count;
        ShiftXlat(item, count);
        return true;
    }
    if (position <= item.m_to) {
        if (IsXlat(item)) {
            return false;
        }
        item.m_to += count;
    }
    return true;
}

// Applies the removal of first..last to one item: it keeps its surviving symbols, moved like
// them. False when the item goes.
bool AfterRemoval(CPropListItem& item, int first, int last) {
    const int count = last - first + 1;
    if (item.m_to < first) {
        return true;
    }
    if (item.m_from > last) {
        item.m_from -= count;
        item.m_to -= count;
        ShiftXlat(item, -count);
        return true;
    }
    if (IsXlat(item)) {
        return false;
    }
    // For an item 10..20, removing 5..12 leaves 5..12, the former 13..20; removing 15..25 leaves
    // 10..14. Removing 8..22 gives 8..7, which the final comparison reports as gone.
    item.m_from = item.m_from < first ? item.m_from : first;
    item.m_to = item.m_to > last ? item.m_to - count : first - 1;
    return item.m_from <= item.m_to;
}

// The attribute over from..to: `value` gives an item's value, `fallback` the value where no item
// covers a position; `same` compares two values.
template <class T>
RangeValue<T> OverRange(const CPropList& list, int kind, int from, int to,
                        const std::function<T(const CPropListItem&)>& value, const T& fallback,
                        const std::function<bool(const T&, const T&)>& same) {
    RangeValue<T> result;
    std::optional<T> seen;
    const auto meet = [&](const T& v) {
        if (seen && !same(*seen, v)) {
            result.mixed = true;
        }
        if (!seen) {
            seen = v;
        }
    };
    // Walks from item to item instead of symbol by symbol, and stops at the second distinct value.
    // Each round moves p forward, past the covering item or to the next item's start, so the loop
    // ends.
    for (int p = from; p <= to && !result.mixed;) {
        const CPropListItem* item = FindCovering(list, p, kind, 0);
        if (item != nullptr) {
            meet(value(*item));
            if (!result.value) {
                result.value = value(*item);
            }
            p = item->m_to + 1;
            continue;
        }
        // A gap counts as the default value. With size 10 on 5..8 and the range 1..10, the gap
        // from 1 meets 13, then 10 differs and the result is mixed. Had the item held 13, the
        // result would be 13, not mixed.
        meet(fallback);
        int next = to + 1;
        for (const auto& other : list.items()) {
            if (other->m_kind == kind && other->m_from > p) {
                next = std::min(next, other->m_from);
            }
        }
        p = next;
    }
    if (result.mixed) {
        result.value.reset();
    }
    return result;
}

int Mod3Of(int value) {
    // The % operator keeps the sign of a negative value; the extra 3 turns -1 into 2.
    return ((value % 3) + 3) % 3;
}

}  // namespace

const CPropListItem* FindCovering(const CPropList& list, int position, int kind, int value) {
    for (const auto& item : list.items()) {
        if (item->m_kind == kind && item->Matches(value) && Covers(*item, position)) {
            return item.get();
        }
    }
    return nullptr;
}

void AddRange(CPropList& list, std::unique_ptr<CPropListItem> item) {
    // The cut has to come before the append, or it would take the new item out again. Neighbouring
    // items of equal value are not joined.
    CutOut(list.mutable_items(), *item, item->m_from, item->m_to, CutRule{});
    list.Append(std::move(item));
}

void RemoveRange(CPropList& list, const CPropListItem& item) {
    CutOut(list.mutable_items(), item, item.m_from, item.m_to, CutRule{});
}

void RemoveAligned(CPropList& list, const CPropListItem& item, int step) {
    CutOut(list.mutable_items(), item, item.m_from, item.m_to, CutRule{std::max(step, 1)});
}

void OnEdit(CPropList& list, int position, int count, SequenceEdit edit) {
    if (count <= 0) {
        return;
    }
    // The predicate also changes the items it keeps. That works because erase_if applies it
    // exactly once to each element, so no item is shifted twice.
    std::erase_if(list.mutable_items(), [&](const std::unique_ptr<CPropListItem>& item) {
        return edit == SequenceEdit::insert ? !AfterInsertion(*item, position, count)
                                            : !AfterRemoval(*item, position, position + count - 1);
    });
}

int ShiftedFrame(int frame, int shift) {
    if (IsReverseFrame(frame)) {
        return frame;
    }
    // The 2 takes the 1-based frame to 0-based without going negative: frame 3 shifted by 1
    // becomes 1, and frame 1 shifted by -1 becomes 3.
    return ((frame + shift % 3 + 2) % 3) + 1;
}

void RemoveKinds(CPropList& list, int from, int to, int kinds) {
    if ((kinds & kKindsFaces) != 0) {
        RemoveRange(list, *MakeFaceItem(from, to, {}));
    }
    if ((kinds & kKindsSizes) != 0) {
        RemoveRange(list, *MakeSizeItem(from, to, 0));
    }
    if ((kinds & kKindsStyles) != 0) {
        // Each style bit is an attribute of its own, so each needs its own cut.
        for (const int bit : {kStyleBold, kStyleItalic, kStyleUnderline}) {
            RemoveRange(list, *MakeMaskItem(from, to, bit));
        }
    }
    if ((kinds & kKindsColours) != 0) {
        RemoveRange(list, *MakeColourItem(from, to, 0));
    }
}

bool IsMaskSetOver(const CPropList& list, int bit, int from, int to) {
    const CPropListItem* item = FindCovering(list, from, CPropListItem::kindMask, bit);
    // A single item must reach the end: a bit held by 1..4 and 5..8 does not count as set over
    // 1..8.
    return item != nullptr && to <= item->m_to;
}

RangeValue<std::string> FaceOverRange(const CPropList& list, int from, int to) {
    return OverRange<std::string>(
        list, CPropListItem::kindFace, from, to,
        [](const CPropListItem& item) { return static_cast<const CFontNameItem&>(item).m_value; },
        kDefaultFace,
        [](const std::string& a, const std::string& b) {
            // Face names that differ only in case count as one value, so they don't make the range
            // mixed.
            return strcasecmp(a.c_str(), b.c_str()) == 0;
        });
}

RangeValue<std::int32_t> SizeOverRange(const CPropList& list, int from, int to) {
    return OverRange<std::int32_t>(
        list, CPropListItem::kindSize, from, to,
        [](const CPropListItem& item) { return static_cast<const CFontSizeItem&>(item).m_value; },
        kDefaultSize, std::equal_to<std::int32_t>());
}

RangeValue<std::uint32_t> ColourOverRange(const CPropList& list, int from, int to) {
    return OverRange<std::uint32_t>(
        list, CPropListItem::kindColour, from, to,
        [](const CPropListItem& item) { return static_cast<const CFontColorItem&>(item).m_value; },
        kDefaultColour, std::equal_to<std::uint32_t>());
}

// Where several items give a face, size or colour, the last in list order wins, while style bits
// are combined. Fields that no item gives keep what the caller put in params. A covering
// translation writes nothing but still makes the result true.
bool ApplyItemsAt(const CPropList& list, int position, SymbolParams& params) {
    bool applied = false;
    for (const auto& item : list.items()) {
        if (!Covers(*item, position)) {
            continue;
        }
        applied = true;
        if (const auto* face = dynamic_cast<const CFontNameItem*>(item.get())) {
            params.face = face->m_value;
        } else if (const auto* size = dynamic_cast<const CFontSizeItem*>(item.get())) {
            params.size = size->m_value;
        } else if (const auto* mask = dynamic_cast<const CFontMaskItem*>(item.get())) {
            params.style |= mask->m_value;
        } else if (const auto* colour = dynamic_cast<const CFontColorItem*>(item.get())) {
            params.colour = colour->m_value;
        }
    }
    return applied;
}

std::vector<XlatStep> XlatSteps(int from, int to, int frame, int length, bool circular) {
    using Op = XlatStep::Op;
    // Three positions past the end, so that the codon across the origin is read.
    constexpr int kCodon = 3;
    if (!circular || from <= to) {
        return {{Op::add, std::min(from, to), std::max(from, to)}};
    }
    if (!IsReverseFrame(frame)) {
        // With length 100 and 95..10, this adds 95..103, clears -3..10 and adds -2..10. The start
        // -2 corresponds to 98 on the circle, one codon after 95, so the second piece stays in
        // phase with the first. The clearing precedes the second add because AddRange cuts by
        // single symbols and could leave parts of codons behind.
        return {{Op::add, from, length + kCodon},
                {Op::removeAligned, -kCodon, to},
                {Op::add, -Mod3Of(length - from), to}};
    }
    // A reverse frame is laid from the to end first. With to at 10 the piece is -1..10, twelve
    // symbols and so whole codons back from to. The other side is cleared by codons before its own
    // piece is added.
    return {{Op::add, -(2 - Mod3Of(to)), to},
            {Op::removeAligned, from, length + kCodon},
            {Op::add, from, length + 1 - Mod3Of(to)}};
}

void ApplyXlatSteps(CPropList& list, const std::vector<XlatStep>& steps, int frame) {
    constexpr int kCodonStep = 3;
    for (const XlatStep& step : steps) {
        // For a removal the item is never stored; it just carries the range and frame to cut.
        auto item = MakeXlatItem(step.from, step.to, frame);
        if (step.op == XlatStep::Op::add) {
            AddRange(list, std::move(item));
        } else {
            RemoveAligned(list, *item, kCodonStep);
        }
    }
}

void RemoveAllXlat(CPropList& list) {
    std::erase_if(list.mutable_items(),
                  [](const std::unique_ptr<CPropListItem>& item) { return IsXlat(*item); });
}

namespace {

template <class T, class V>
std::unique_ptr<T> MakeItem(int from, int to, V value) {
    auto item = std::make_unique<T>();
    item->m_from = from;
    item->m_to = to;
    item->m_value = std::move(value);
    return item;
}

}  // namespace

std::unique_ptr<CFontNameItem> MakeFaceItem(int from, int to, std::string face) {
    return MakeItem<CFontNameItem>(from, to, std::move(face));
}
std::unique_ptr<CFontSizeItem> MakeSizeItem(int from, int to, std::int32_t size) {
    return MakeItem<CFontSizeItem>(from, to, size);
}
std::unique_ptr<CFontMaskItem> MakeMaskItem(int from, int to, std::int32_t bit) {
    return MakeItem<CFontMaskItem>(from, to, bit);
}
std::unique_ptr<CFontColorItem> MakeColourItem(int from, int to, std::uint32_t colour) {
    return MakeItem<CFontColorItem>(from, to, colour);
}
std::unique_ptr<CXLATItem> MakeXlatItem(int from, int to, std::int32_t frame) {
    return MakeItem<CXLATItem>(from, to, frame);
}

}  // namespace SequenceViewer
