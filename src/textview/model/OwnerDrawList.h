#pragma once

// The logic of a list window of owner-drawn items of varying height: the items (size, data,
// selected flag), the caret, the horizontal extent, item positions summed from heights with a
// one-entry cache, pixel scrolling in both directions, and selection by mouse and keys in
// single or multiple mode. The window forwards its events here and paints what it says; the
// list tells the window what to repaint and which notifications to send through its hooks.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "platform/InputCodes.h"

namespace textview {

struct ListItem {
    int width = 0;
    int height = 0;
    void* data = nullptr;  // the caller's, not owned
    bool selected = false;
};

// The items in display order. Storage at least doubles when it grows and shrinks to one slot
// more than the items once fewer than half of it is used.
class ListItemArray {
public:
    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return capacity_; }
    ListItem& operator[](std::size_t i) { return storage_[i]; }
    const ListItem& operator[](std::size_t i) const { return storage_[i]; }
    void Insert(std::size_t pos, const ListItem& item);
    void Erase(std::size_t first, std::size_t count);
    void Clear() { Erase(0, size_); }

private:
    void Reallocate(std::size_t capacity);
    std::unique_ptr<ListItem[]> storage_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Notification codes sent to the window's parent.
enum ListNotification {
    notifySelChange = 1,
    notifyDoubleClick = 2,
    notifySetFocus = 4,
    notifyKillFocus = 5
};
// The keys the list moves by: the shared caret keys.
using ListKey = platform::NavKey;
// What the list's bars ask for: the shared scroll codes (a dragged or dropped thumb moves to the
// position passed; the end of a scroll does nothing).
using ScrollAction = platform::ScrollCode;

class OwnerDrawList {
public:
    struct Hooks {
        // The size of an item about to be inserted.
        std::function<CSize(void* data)> measure;
        // Repaint one item's band (index), or everything (-1).
        std::function<void(int index)> invalidate;
        std::function<void(int code)> notify;
        // The scroll positions or ranges changed.
        std::function<void()> scrolled;
    };
    // Scroll-bar sizes the list leaves room for.
    struct BarSizes {
        int verticalWidth = 0;
        int horizontalHeight = 0;
    };

    OwnerDrawList(bool multipleSelection, Hooks hooks);

    // --- Content ------------------------------------------------------------------------------
    int GetCount() const { return static_cast<int>(items_.Size()); }
    int InsertString(int index, void* data);
    int AddString(void* data) { return InsertString(-1, data); }
    int DeleteString(int first, int last);
    int DeleteItem(int index);
    void ResetContent();
    void* GetItemData(int index) const;
    int FindItemByData(int start, const void* data) const;
    void SetHorizontalExtent(int width);
    int GetHorizontalExtent() const { return extent_; }
    int GetMaxItemWidth() const;
    const ListItem& Item(int index) const { return items_[static_cast<std::size_t>(index)]; }
    std::size_t StorageCapacity() const { return items_.Capacity(); }
    int TotalHeight() const { return totalHeight_; }
    int CacheIndex() const { return cacheIndex_; }

    // --- Selection and caret ------------------------------------------------------------------
    int GetSel(int index) const;
    void SetSel(int index, bool selected);
    void SelItemRange(int a, int b, bool selected);
    void ClearSelection();
    int SetCurSel(int index, bool selected);
    int GetCaretIndex() const { return caret_; }
    int GetFirstSel() const;
    int GetLastSel() const;
    int GetSelCount() const;
    std::vector<int> GetSelItems() const;

    // --- Geometry (content y from the first item's top; client from the window's) -------------
    int GetItemTop(int index);
    int ItemFromPos(int y) const;
    int ItemAtOrBelow(int y);
    int ItemFromPoint(int x, int y, bool* outside);
    // The item's band across the client width; false when out of range.
    bool GetItemRect(int index, CRect& rect);
    bool GetItemBounds(int index, CRect& rect);
    // The item at the client point and the point relative to the item, or -1.
    int HitTest(int x, int y, CPoint* relative);
    int GetTopIndex() const { return ItemFromPos(vPos_); }
    int SetTopIndex(int index);

    // --- Scrolling ------------------------------------------------------------------------------
    // The client area with no scroll bars shown, and the bars' sizes.
    void SetArea(CSize full, BarSizes bars);
    void UpdateScrollBars();
    int HorizontalPos() const { return hPos_; }
    int VerticalPos() const { return vPos_; }
    int HorizontalLimit() const { return hLimit_; }
    int VerticalLimit() const { return vLimit_; }
    CSize Client() const { return client_; }
    void ScrollHorizontal(ScrollAction action, int track = 0);
    void ScrollVertical(ScrollAction action, int track = 0);

    // --- Input --------------------------------------------------------------------------------
    void LButtonDown(int x, int y, bool ctrl, bool shift);
    void MouseMove(int x, int y);
    void LButtonUp() { dragging_ = false; }
    bool IsDragging() const { return dragging_; }
    void DoubleClick() { Notify(notifyDoubleClick); }
    void KeyDown(ListKey key, bool shift);
    void FocusIn();
    void FocusOut();

private:
    void Invalidate(int index) const;
    void Notify(int code) const;
    void SetVerticalPos(int pos);
    void SetHorizontalPos(int pos);
    // A keyboard move to `target`: plain, or a range with Shift in multiple mode.
    void MoveTo(int target, bool shift);
    int SumHeights(int first, int last) const;  // items first..last-1

    bool multiple_;
    Hooks hooks_;
    ListItemArray items_;
    int caret_ = -1;
    int extent_ = 0;
    int totalHeight_ = 0;
    bool extentFixed_ = false;
    bool hBar_ = false;
    bool vBar_ = false;
    int cacheIndex_ = -1;
    int cacheTop_ = 0;
    int mode_ = 0;  // 0 plain, 1 toggle, 2 range
    bool dragging_ = false;
    int anchor_ = -1;
    CSize full_;
    BarSizes bars_;
    CSize client_;
    int hPos_ = 0;
    int vPos_ = 0;
    int hLimit_ = 0;
    int vLimit_ = 0;
};

}  // namespace textview
