/*
 * Keeps the state behind a scrolling list and turns mouse, key and scroll events into changes of
 * caret, selection and scroll position. Insertions and deletions keep the height total, the extent
 * and the cached item top in step with the items, and UpdateScrollBars derives the client size and
 * scroll limits from them. Input handlers add the scroll position to a client point, look up the
 * item there, change the flags and then report through the hooks. The selection mode left by one
 * click or key decides how the next Shift action extends the range, so clicks and keys share it.
 */
#include "textview/model/OwnerDrawList.h"

#include <algorithm>
#include <utility>

namespace textview {

namespace {

constexpr int kHorizontalLine = 1;
constexpr int kHorizontalPage = 50;
constexpr int kVerticalLine = 8;
constexpr int kVerticalPage = 50;

}  // namespace

// --- ListItemArray ----------------------------------------------------------------------------

void ListItemArray::Reallocate(std::size_t capacity) {
    // The capacity must be at least size_, since that many items are copied; Erase therefore
    // lowers size_ before it calls this.
    auto storage = std::make_unique<ListItem[]>(capacity);
    std::copy(storage_.get(), storage_.get() + size_, storage.get());
    storage_ = std::move(storage);
    capacity_ = capacity;
}

void ListItemArray::Insert(std::size_t pos, const ListItem& item) {
    // A full array grows from 0 to 1, 2, 4, 8 slots; the max covers the empty array, where
    // doubling would give 0.
    if (capacity_ - size_ < 1)
        Reallocate(size_ + std::max<std::size_t>(size_, 1));
    // Copies from the back because source and target overlap by all but one slot; a forward copy
    // would overwrite items before they were moved.
    std::copy_backward(storage_.get() + pos, storage_.get() + size_, storage_.get() + size_ + 1);
    storage_[pos] = item;
    ++size_;
}

void ListItemArray::Erase(std::size_t first, std::size_t count) {
    if (count == 0)
        return;
    std::copy(storage_.get() + first + count, storage_.get() + size_, storage_.get() + first);
    size_ -= count;
    // With 8 slots and 4 items, erasing one leaves 3 used against 5 free, so storage shrinks to 4.
    // Clearing leaves one slot.
    if (size_ < capacity_ - size_)
        Reallocate(size_ + 1);
}

// --- OwnerDrawList ----------------------------------------------------------------------------

OwnerDrawList::OwnerDrawList(bool multipleSelection, Hooks hooks)
    : multiple_(multipleSelection), hooks_(std::move(hooks)) {}

// The bound of -1 lets the repaint-everything code through, so passing a caret of -1 repaints the
// whole list.
void OwnerDrawList::Invalidate(int index) const {
    if (hooks_.invalidate && index >= -1 && index < GetCount())
        hooks_.invalidate(index);
}

void OwnerDrawList::Notify(int code) const {
    if (hooks_.notify)
        hooks_.notify(code);
}

int OwnerDrawList::SumHeights(int first, int last) const {
    int sum = 0;
    for (int i = first; i < last; ++i)
        sum += Item(i).height;
    return sum;
}

int OwnerDrawList::InsertString(int index, void* data) {
    // Tested before the index is normalised: an append with -1 drops any cached top, while an
    // insertion behind the cached item leaves its top valid.
    if (cacheIndex_ >= index)
        cacheIndex_ = -1;
    // An index out of range means append, and the index really used is returned.
    if (index < 0 || index > GetCount())
        index = GetCount();
    const CSize size = hooks_.measure ? hooks_.measure(data) : CSize{500, 20};
    items_.Insert(static_cast<std::size_t>(index), ListItem{size.cx, size.cy, data, false});
    if (!extentFixed_ && size.cx > extent_)
        extent_ = size.cx;
    totalHeight_ += size.cy;
    // While the extent is fixed, an insertion neither updates the scroll limits nor repaints. A
    // caller can insert many items cheaply this way and then call SetHorizontalExtent, which does
    // both.
    if (!extentFixed_) {
        UpdateScrollBars();
        Invalidate(-1);
    }
    return index;
}

// Removes the items first to last, both included, and returns how many remain, or -1 for an
// invalid range.
int OwnerDrawList::DeleteString(int first, int last) {
    if (first < 0 || last < first || last >= GetCount())
        return -1;
    const int count = last - first + 1;
    // The heights must be summed before Erase, while the items still exist.
    const int height = SumHeights(first, last + 1);
    totalHeight_ -= height;
    // A cached item behind the range moves up with its top: with heights 20, 30 and 10, removing
    // items 0 and 1 turns the entry (2, 50) into (0, 0).
    if (cacheIndex_ > last) {
        cacheIndex_ -= count;
        cacheTop_ -= height;
    } else {
        cacheIndex_ = -1;
    }
    items_.Erase(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
    if (!extentFixed_) {
        extent_ = GetMaxItemWidth();
        UpdateScrollBars();
    }
    // Holds the caret at the last remaining item; when the list becomes empty this gives -1, which
    // means no caret.
    if (caret_ != -1 && caret_ >= GetCount() - 1)
        caret_ = GetCount() - 1;
    Invalidate(-1);
    return GetCount();
}

int OwnerDrawList::DeleteItem(int index) {
    if (index < 0 || index >= GetCount())
        return -1;
    // The item after a removed cached item starts at the same top.
    const int keptIndex = cacheIndex_;
    const int keptTop = cacheTop_;
    const int height = Item(index).height;
    const int result = DeleteString(index, index);
    // DeleteString drops an entry at or before the removed item, but a top depends only on the
    // items above it, so the entry is put back. If the last item was removed, it now names the
    // position just past the end, which GetItemTop accepts.
    if (keptIndex == index || (keptIndex >= 0 && keptIndex < index)) {
        cacheIndex_ = keptIndex;
        cacheTop_ = keptTop;
    } else if (keptIndex > index) {
        cacheIndex_ = keptIndex - 1;
        cacheTop_ = keptTop - height;
    }
    if (cacheIndex_ > GetCount())
        cacheIndex_ = -1;
    return result;
}

// A fixed extent stays fixed but becomes 0, so later insertions do not widen it until
// SetHorizontalExtent is called again.
void OwnerDrawList::ResetContent() {
    items_.Clear();
    extent_ = 0;
    totalHeight_ = 0;
    caret_ = -1;
    cacheIndex_ = -1;
    UpdateScrollBars();
    Invalidate(-1);
}

void* OwnerDrawList::GetItemData(int index) const {
    return index >= 0 && index < GetCount() ? Item(index).data : nullptr;
}

int OwnerDrawList::FindItemByData(int start, const void* data) const {
    for (int i = std::max(0, start); i < GetCount(); ++i) {
        if (Item(i).data == data)
            return i;
    }
    return -1;
}

// A negative width makes the extent automatic again, starting at 0: later insertions widen it, and
// the next deletion measures it anew from the items.
void OwnerDrawList::SetHorizontalExtent(int width) {
    extentFixed_ = width >= 0;
    extent_ = std::max(0, width);
    UpdateScrollBars();
    Invalidate(-1);
}

int OwnerDrawList::GetMaxItemWidth() const {
    int widest = 0;
    for (int i = 0; i < GetCount(); ++i)
        widest = std::max(widest, Item(i).width);
    return widest;
}

// --- Selection --------------------------------------------------------------------------------

int OwnerDrawList::GetSel(int index) const {
    return index >= 0 && index < GetCount() ? (Item(index).selected ? 1 : 0) : -1;
}

void OwnerDrawList::SetSel(int index, bool selected) {
    if (index < 0 || index >= GetCount())
        return;
    items_[static_cast<std::size_t>(index)].selected = selected;
    Invalidate(index);
}

void OwnerDrawList::SelItemRange(int a, int b, bool selected) {
    // The ends may come in either order and are clamped: 7 and 2 in a list of 5 items cover 2 to
    // 4. In an empty list hi is -1 and the loop does not run.
    const int lo = std::max(0, std::min(a, b));
    const int hi = std::min(GetCount() - 1, std::max(a, b));
    for (int i = lo; i <= hi; ++i)
        SetSel(i, selected);
}

void OwnerDrawList::ClearSelection() {
    for (int i = 0; i < GetCount(); ++i) {
        if (Item(i).selected)
            SetSel(i, false);
    }
}

// An index of -1 clears the selection but leaves the caret and sends no notification. Any valid
// index changes that item's flag alone, so other selected items stay selected.
int OwnerDrawList::SetCurSel(int index, bool selected) {
    if (index == -1) {
        ClearSelection();
        return 0;
    }
    if (index < 0 || index >= GetCount())
        return -1;
    items_[static_cast<std::size_t>(index)].selected = selected;
    // The old caret's band is repainted before caret_ changes, since its index is lost afterwards.
    Invalidate(caret_);
    caret_ = index;
    Invalidate(index);
    Notify(notifySelChange);
    return index;
}

int OwnerDrawList::GetFirstSel() const {
    for (int i = 0; i < GetCount(); ++i) {
        if (Item(i).selected)
            return i;
    }
    return -1;
}

int OwnerDrawList::GetLastSel() const {
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (Item(i).selected)
            return i;
    }
    return -1;
}

int OwnerDrawList::GetSelCount() const {
    return static_cast<int>(GetSelItems().size());
}

std::vector<int> OwnerDrawList::GetSelItems() const {
    std::vector<int> out;
    for (int i = 0; i < GetCount(); ++i) {
        if (Item(i).selected)
            out.push_back(i);
    }
    return out;
}

// --- Geometry ---------------------------------------------------------------------------------

int OwnerDrawList::GetItemTop(int i) {
    const int count = GetCount();
    i = std::clamp(i, 0, count);
    const bool cached = cacheIndex_ >= 0 && cacheIndex_ <= count;
    int top = 0;
    if (!cached) {
        top = i < count / 2 ? SumHeights(0, i) : totalHeight_ - SumHeights(i, count);
    } else if (i < cacheIndex_) {
        top = cacheIndex_ - i < i ? cacheTop_ - SumHeights(i, cacheIndex_) : SumHeights(0, i);
    } else {
        top = i - cacheIndex_ < count - i ? cacheTop_ + SumHeights(cacheIndex_, i)
                                          : totalHeight_ - SumHeights(i, count);
    }
    cacheIndex_ = i;
    cacheTop_ = top;
    return top;
}

// Positions outside the content give the first or last item, and only an empty list gives -1. With
// heights 20, 30 and 10, y = 25 walks forward to item 1 and y = 55 walks back from the end to item
// 2. The cache is read here but not moved.
int OwnerDrawList::ItemFromPos(int y) const {
    const int count = GetCount();
    if (count == 0)
        return -1;
    if (y < 0)
        return 0;
    if (y >= totalHeight_)
        return count - 1;
    const auto forward = [&](int i, int top) {
        while (i < count - 1 && top + Item(i).height <= y) {
            top += Item(i).height;
            ++i;
        }
        return i;
    };
    const auto backward = [&](int i, int top) {
        while (i > 0 && top > y) {
            --i;
            top -= Item(i).height;
        }
        // An item of no height holds no position: the next one starts there.
        while (i < count - 1 && Item(i).height == 0)
            ++i;
        return std::min(i, count - 1);
    };
    // Walk from the nearest known point: the start, the cached item or the end.
    if (cacheIndex_ < 0 || cacheIndex_ >= count)
        return y < totalHeight_ - y ? forward(0, 0) : backward(count, totalHeight_);
    if (y > cacheTop_)
        return y - cacheTop_ < totalHeight_ - y ? forward(cacheIndex_, cacheTop_)
                                                : backward(count, totalHeight_);
    return cacheTop_ - y < y ? backward(cacheIndex_, cacheTop_) : forward(0, 0);
}

// Finds the first item whose top is at or below y, or the count if there is none: with heights 20,
// 30 and 10, y = 20 gives 1 and y = 21 gives 2.
int OwnerDrawList::ItemAtOrBelow(int y) {
    const int i = ItemFromPos(y);
    if (i < 0)
        return GetCount();
    return GetItemTop(i) >= y ? i : i + 1;
}

int OwnerDrawList::ItemFromPoint(int x, int y, bool* outside) {
    // The flag is only ever set to true, so the caller must initialise it.
    if (outside != nullptr && (x < 0 || y < 0 || x > client_.cx || y > client_.cy))
        *outside = true;
    const int content = y + vPos_;
    // Space under the last item belongs to no item, unlike in ItemFromPos, which would give the
    // last one.
    if (GetCount() == 0 || content >= totalHeight_)
        return -1;
    return ItemFromPos(content);
}

bool OwnerDrawList::GetItemRect(int index, CRect& rect) {
    if (index < 0 || index >= GetCount())
        return false;
    const int top = std::max(0, GetItemTop(index) - vPos_);
    rect = {0, top, client_.cx, top + Item(index).height};
    return true;
}

bool OwnerDrawList::GetItemBounds(int index, CRect& rect) {
    if (index < 0 || index >= GetCount())
        return false;
    // Both scroll offsets apply and the top may be negative for an item scrolled partly out: a top
    // of 20 at a vertical position of 28 gives -8.
    const int top = GetItemTop(index) - vPos_;
    rect = {-hPos_, top, -hPos_ + Item(index).width, top + Item(index).height};
    return true;
}

int OwnerDrawList::HitTest(int x, int y, CPoint* relative) {
    const int index = ItemFromPoint(x, y, nullptr);
    if (index >= 0 && relative != nullptr)
        *relative = {x + hPos_, y + vPos_ - GetItemTop(index)};
    return index;
}

int OwnerDrawList::SetTopIndex(int index) {
    if (index < 0 || index >= GetCount())
        return -1;
    // Near the end the limit wins, so the item is then visible but not at the top.
    SetVerticalPos(std::min(GetItemTop(index), vLimit_));
    Invalidate(-1);
    return 0;
}

// --- Scrolling --------------------------------------------------------------------------------

void OwnerDrawList::SetArea(CSize full, BarSizes bars) {
    full_ = full;
    bars_ = bars;
    UpdateScrollBars();
}

// Each bar takes room from the other direction, so the order matters. In a 100 by 100 area with
// bars of 16, an extent of 95 fits at first, but a height of 120 needs the vertical bar; that
// leaves a width of 84, so the horizontal bar appears too and the limits become 11 and 36. No
// third check is needed, because the late horizontal bar only arises when the vertical one is
// already there.
void OwnerDrawList::UpdateScrollBars() {
    int width = full_.cx;
    int height = full_.cy;
    int hOver = std::max(0, extent_ - width);
    if (hOver > 0)
        height -= bars_.horizontalHeight;
    if (std::max(0, totalHeight_ - height) > 0)
        width -= bars_.verticalWidth;
    if (hOver <= 0) {
        hOver = std::max(0, extent_ - width);
        if (hOver > 0)
            height -= bars_.horizontalHeight;
    }
    hLimit_ = std::max(0, extent_ - width);
    vLimit_ = std::max(0, totalHeight_ - height);
    hBar_ = hLimit_ > 0;
    vBar_ = vLimit_ > 0;
    client_ = {std::max(0, width), std::max(0, height)};
    // Smaller content or a larger window can lower the limits, so the positions are pulled back
    // within them.
    hPos_ = std::min(hPos_, hLimit_);
    vPos_ = std::min(vPos_, vLimit_);
    if (hooks_.scrolled)
        hooks_.scrolled();
}

void OwnerDrawList::SetVerticalPos(int pos) {
    vPos_ = std::clamp(pos, 0, vLimit_);
    if (hooks_.scrolled)
        hooks_.scrolled();
}

void OwnerDrawList::SetHorizontalPos(int pos) {
    hPos_ = std::clamp(pos, 0, hLimit_);
    if (hooks_.scrolled)
        hooks_.scrolled();
}

void OwnerDrawList::ScrollHorizontal(ScrollAction action, int track) {
    switch (action) {
        case ScrollAction::LineUp:
            SetHorizontalPos(hPos_ - kHorizontalLine);
            break;
        case ScrollAction::LineDown:
            SetHorizontalPos(hPos_ + kHorizontalLine);
            break;
        case ScrollAction::PageUp:
            SetHorizontalPos(hPos_ - kHorizontalPage);
            break;
        case ScrollAction::PageDown:
            SetHorizontalPos(hPos_ + kHorizontalPage);
            break;
        case ScrollAction::Top:
            SetHorizontalPos(0);
            break;
        case ScrollAction::Bottom:
            SetHorizontalPos(hLimit_);
            break;
        case ScrollAction::ThumbPosition:
        case ScrollAction::ThumbTrack:
            // A thumb that has not moved returns before the repaint at the end.
            if (track == hPos_)
                return;
            SetHorizontalPos(track);
            break;
        case ScrollAction::EndScroll:
            break;
    }
    Invalidate(caret_);
}

void OwnerDrawList::ScrollVertical(ScrollAction action, int track) {
    switch (action) {
        case ScrollAction::LineUp:
            SetVerticalPos(vPos_ - std::min(kVerticalLine, vPos_));
            break;
        case ScrollAction::LineDown:
            if (std::min(kVerticalLine, vLimit_ - vPos_) > 0)
                SetVerticalPos(vPos_ + std::min(kVerticalLine, vLimit_ - vPos_));
            break;
        case ScrollAction::PageUp:
            SetVerticalPos(vPos_ - kVerticalPage);
            break;
        case ScrollAction::PageDown:
            SetVerticalPos(vPos_ + kVerticalPage);
            break;
        case ScrollAction::Top:
            SetVerticalPos(0);
            break;
        case ScrollAction::Bottom:
            SetVerticalPos(vLimit_);
            break;
        case ScrollAction::ThumbPosition:
        case ScrollAction::ThumbTrack:
            if (track != vPos_)
                SetVerticalPos(track);
            break;
        case ScrollAction::EndScroll:
            break;
    }
}

// --- Input ------------------------------------------------------------------------------------

void OwnerDrawList::LButtonDown(int x, int y, bool ctrl, bool shift) {
    // A click below the items changes nothing and starts no drag.
    const int i = ItemFromPoint(x, y, nullptr);
    if (i == -1)
        return;
    anchor_ = i;
    dragging_ = true;
    Invalidate(caret_);
    const int prev = std::max(0, caret_);
    caret_ = i;
    // Read before the selection is cleared, as Ctrl must toggle the state the item had before the
    // click.
    const bool wasSelected = Item(i).selected;
    if (!multiple_ || (!ctrl && !shift))
        ClearSelection();
    if (ctrl) {
        SetSel(i, !wasSelected);
        mode_ = 1;
    } else if (shift && multiple_) {
        // After a Ctrl click the range starts at the previous caret and replaces the toggled
        // items.
        if (mode_ == 1) {
            ClearSelection();
            SelItemRange(prev, i, true);
        } else {
            const int first = GetFirstSel();
            const int last = GetLastSel();
            if (first < 0) {
                SelItemRange(0, i, true);
            } else {
                // The end of the old range away from the caret stays as the anchor. With 3 to 6
                // selected and the caret at 6, a click on 9 gives 3 to 9 and one on 5 gives 3 to
                // 5; with the caret at 3, a click on 9 gives 6 to 9 and one on 5 gives 5 to 6.
                SelItemRange(first, last, false);
                if (i > last)
                    SelItemRange(prev > first ? first : last, i, true);
                else if (i < first)
                    SelItemRange(i, prev < last ? last : first, true);
                else if (prev < i)
                    SelItemRange(i, last, true);
                else
                    SelItemRange(first, i, true);
            }
        }
        mode_ = 2;
    } else {
        SetSel(i, true);
        mode_ = 0;
    }
    if (!shift)
        Invalidate(i);
    Notify(notifySelChange);
}

void OwnerDrawList::MouseMove(int x, int y) {
    if (!dragging_)
        return;
    const int i = ItemFromPoint(x, y, nullptr);
    if (i == -1 || i == anchor_)
        return;
    const int top = GetItemTop(i);
    const int height = Item(i).height;
    // Dragging onto an item at the edge of the view scrolls by that item's height, but no further
    // than the content's start or end.
    if (top <= vPos_) {
        SetVerticalPos(vPos_ - std::min(height, vPos_));
    } else if (top + height >= vPos_ + client_.cy) {
        const int step =
            vPos_ + height + client_.cy > totalHeight_ ? totalHeight_ - vPos_ - client_.cy : height;
        SetVerticalPos(vPos_ + step);
    }
    Invalidate(caret_);
    caret_ = i;
    ClearSelection();
    SelItemRange(anchor_, i, true);
}

void OwnerDrawList::MoveTo(int target, bool shift) {
    if (shift && multiple_) {
        // The anchor must be read before the selection is cleared. In range mode it is the end
        // opposite the caret: with 3 to 6 selected and the caret at 6, Shift+Home selects 0 to 3.
        const int anchor =
            mode_ == 2 ? (caret_ == GetFirstSel() ? GetLastSel() : GetFirstSel()) : caret_;
        ClearSelection();
        SelItemRange(anchor, target, true);
        mode_ = 2;
    } else {
        ClearSelection();
        mode_ = 0;
    }
    Invalidate(caret_);
    caret_ = target;
    SetSel(target, true);
    Notify(notifySelChange);
}

void OwnerDrawList::KeyDown(ListKey key, bool shift) {
    const int count = GetCount();
    const bool range = shift && multiple_;
    switch (key) {
        case ListKey::up:
        case ListKey::down: {
            const bool up = key == ListKey::up;
            if (count == 0 || (up && caret_ <= 0) || (!up && caret_ >= count - 1))
                return;
            const int old = caret_;
            const int next = up ? caret_ - 1 : caret_ + 1;
            if (!range) {
                ClearSelection();
                mode_ = 0;
            } else if (mode_ == 2) {
                // Moving towards the far end of the range shrinks it: with 3 to 6 selected and the
                // caret at 6, Up deselects 6, while Down keeps it and adds 7.
                const bool shrinks = up ? next >= GetFirstSel() : next <= GetLastSel();
                if (old >= 0 && shrinks)
                    SetSel(old, false);
            } else {
                ClearSelection();
                if (old >= 0)
                    SetSel(old, true);
                mode_ = 2;
            }
            Invalidate(old);
            caret_ = next;
            if (up) {
                const int top = GetItemTop(next);
                if (top < vPos_)
                    SetVerticalPos(top);
            } else {
                // The next item's top is this one's bottom, and it also works for the last item,
                // where it is the total height.
                const int bottom = GetItemTop(next + 1);
                const int height = Item(next).height;
                // An item that fits is aligned with the bottom edge, a taller one with the top: in
                // a client height of 100, a bottom of 260 scrolls to 160 for a height of 30 but to
                // 140 for a height of 120.
                if (bottom - vPos_ > client_.cy)
                    SetVerticalPos(height < client_.cy ? bottom - client_.cy : bottom - height);
            }
            SetSel(caret_, true);
            Notify(notifySelChange);
            return;
        }
        case ListKey::left:
        case ListKey::right:
            mode_ = 0;
            SetHorizontalPos(hPos_ + (key == ListKey::left ? -1 : 1));
            Invalidate(caret_);
            return;
        case ListKey::home:
            if (count == 0)
                return;
            MoveTo(0, shift);
            SetVerticalPos(0);
            return;
        case ListKey::end:
            if (count == 0)
                return;
            MoveTo(count - 1, shift);
            SetVerticalPos(vLimit_);
            return;
        case ListKey::pageUp: {
            if (count == 0 || caret_ < 0)
                return;
            const int top = ItemFromPos(vPos_);
            int q = std::max(0, vPos_ - client_.cy);
            const int target = std::min(ItemAtOrBelow(q), count - 1);
            MoveTo(target, shift);
            // If the target is no higher than the item now at the top, that item is taller than
            // the page, and the view moves by a plain page instead.
            if (target < top)
                q = GetItemTop(target);
            SetVerticalPos(q);
            return;
        }
        case ListKey::pageDown: {
            if (count == 0 || caret_ > count - 2)
                return;
            const int p = vPos_;
            const int top = ItemFromPos(p);
            int target = count - 1;
            if (vLimit_ != 0 && p < vLimit_) {
                const int q = p + client_.cy;
                if (q > vLimit_) {
                    SetVerticalPos(vLimit_);
                } else {
                    const int u = ItemFromPos(q);
                    // One item fills the whole page, so only the view moves and the caret stays.
                    if (u == top) {
                        SetVerticalPos(q);
                        return;
                    }
                    SetVerticalPos(GetItemTop(u));
                    target = u;
                    const int bottomEdge = vPos_ + client_.cy;
                    // The caret goes to the last item ending above the bottom edge, or stays on u
                    // if none does. With many items of 30 and a client height of 100, paging from
                    // 0 puts item 3 at the top (90) and the caret on item 5, which ends at 180,
                    // before the edge at 190.
                    for (int i = u; i < count; ++i) {
                        if (GetItemTop(i) + Item(i).height >= bottomEdge)
                            break;
                        target = i;
                    }
                }
            }
            MoveTo(target, shift);
            return;
        }
        default:
            return;
    }
}

void OwnerDrawList::FocusIn() {
    if (caret_ == -1 && GetCount() > 0)
        caret_ = 0;
    // The parent is notified once the caret is in place but before its item is selected; other
    // selected items are kept.
    Notify(notifySetFocus);
    if (caret_ != -1)
        SetSel(caret_, true);
}

void OwnerDrawList::FocusOut() {
    Notify(notifyKillFocus);
    Invalidate(caret_);
}

}  // namespace textview
