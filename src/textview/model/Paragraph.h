#pragma once

// The node of an outline: a paragraph carries the value its builder attached, its nesting
// level, an open or closed state, a selected flag, its popup menu and its cached size, and
// declares how the list window measures, draws and hit-tests it, how folder commands reach it,
// how the tree flattens into list items, and how it prints and writes itself. A group holds an
// ordered list of child paragraphs and is itself invisible; the root of every outline is one.
// The visible kinds are in LineParagraphs.h and TableParagraphs.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/draw/DeviceContext.h"
#include "textview/model/ParagraphResources.h"

namespace textview {

class CParagraph;
struct CTVWriter;
struct CTVPrintContext;

// The list that a tree flattens into, one item per visible paragraph (the text box; a fake in
// tests). Indexes count from 0.
class ParagraphList {
public:
    virtual ~ParagraphList() = default;
    // False when the list refuses the item.
    virtual bool AddItem(CParagraph* paragraph, int index) = 0;
    virtual bool AddItemAtEnd(CParagraph* paragraph) = 0;
    virtual int GetCount() const = 0;
    // The first index at or after `start` showing the paragraph, or -1.
    virtual int FindItemByData(int start, const CParagraph* paragraph) const = 0;
    // 1 selected, 0 not, -1 out of range.
    virtual int GetSel(int index) const = 0;
    // Sets the item's selected flag and makes it the caret.
    virtual void SetCurSel(int index, bool selected) = 0;
    // The new count, or -1 when out of range.
    virtual int DeleteItem(int index) = 0;
};

// What a paragraph asks of the view that shows it.
class OutlineView {
public:
    virtual ~OutlineView() = default;
    // Opens or closes the folder shown at the item and updates the list.
    virtual void ToggleItem(int index) = 0;
};

// Folder commands, queries and recursive codes.
enum ParagraphCommand {
    cmdToggle = 1,
    cmdOpen = 2,
    cmdClose = 3,
    cmdExpandBranch = 4,
    cmdCollapseBranch = 5,
    cmdExpandOneLevel = 6
};
enum ParagraphQuery { queryHasChildren = 1, queryIsOpen = 2, queryIsClosed = 3 };
enum RecursiveCode {
    recOpenAll = 1,
    recCloseAll = 2,
    recSelectVisible = 3,
    recDeselectVisible = 4,
    recCloseUnselected = 5
};
// Drawing stages the text box offers a paragraph before doing each itself.
enum DrawStage {
    stageSelectedBackground = 0,
    stageBackground = 1,
    stageSelectedContent = 2,
    stageContent = 3,
    stageFocus = 4,
    stageFocusRemoved = 5
};
// Paragraph states.
enum ParagraphState : std::int16_t { stateUnset = 0, stateClosed = 1, stateOpen = 2 };

// Menus of the paragraphs' popups.
inline constexpr int kParagraphMenu = 30420;
inline constexpr int kFolderMenu = 30421;
// Pixels of indentation per level.
inline constexpr int kLevelIndent = 8;

// Orders paragraphs in a group: the key of a paragraph and a comparison of two keys.
using ParagraphKey = std::intptr_t (*)(const CParagraph& paragraph);
using KeyCompare = int (*)(std::intptr_t a, std::intptr_t b);
// The item data itself as the key.
std::intptr_t ItemDataKey(const CParagraph& paragraph);
// Keys that point at text, compared as strings (a null key sorts first).
int CompareKeysAsText(std::intptr_t a, std::intptr_t b);

class CParagraph {
public:
    explicit CParagraph(ParagraphResources& resources, std::intptr_t itemData = 0);
    virtual ~CParagraph() = default;
    CParagraph(const CParagraph&) = delete;
    CParagraph& operator=(const CParagraph&) = delete;

    virtual int CalcWidth() { return 0; }
    virtual bool CustomDraw(int stage, platform::DeviceContext& dc, const CRect& rect);
    virtual void Draw(platform::DeviceContext& dc, const CRect& rect);
    virtual CSize GetSize(platform::DeviceContext& dc);
    // Mouse events at an item-relative point (x in list content, y from the item's top).
    virtual bool OnMouseOver(unsigned flags, int x, int y);
    // True when the point wants the link cursor.
    virtual bool OnSetCursor(int x, int y);
    // True when a link was followed.
    virtual bool OnClick(unsigned flags, int x, int y);
    virtual bool PtInZoomBox(int x, int y) const;
    virtual bool OnDoubleClick(int index, OutlineView* view);
    virtual bool InsertIntoList(ParagraphList& list, int& index);
    virtual bool AppendToList(ParagraphList& list);
    virtual void Print(CTVPrintContext& context);
    virtual void Write(CTVWriter& writer);
    virtual bool DoCommand(int code);
    virtual bool CanDoCommand(int query) const;
    virtual void ApplyRecursive(int code);
    virtual int UpdateItemSel(ParagraphList& list);
    virtual void UpdateBoxSel(ParagraphList& list);
    virtual bool HasSelection() const { return selected_; }
    // The child, or the equal child already there; null for a leaf.
    virtual CParagraph* AddChild(std::unique_ptr<CParagraph> child, KeyCompare compare,
                                 ParagraphKey key);
    virtual int GetChildCount() const { return 0; }
    virtual CParagraph* GetChildAt(int) const { return nullptr; }
    // Negative: not known.
    virtual int GetTextLeft() const { return -1; }
    // Unlinks the paragraph from the tree below, its own children removed from the list; the
    // caller takes it. Null when it is not below.
    virtual std::unique_ptr<CParagraph> RemoveChild(CParagraph* paragraph, ParagraphList& list);
    virtual bool ContainsDescendant(const CParagraph*) const { return false; }
    virtual std::string GetText() const { return {}; }
    virtual void DeleteChildren(ParagraphList&) {}
    virtual bool IsGroup() const { return false; }
    virtual int GetIcon1() const { return -1; }
    virtual int GetIcon2() const { return -1; }

    // The left edge of the text after the icons; draws them when given a context.
    int DrawIcons(platform::DeviceContext* dc, const CRect* rect) const;
    bool IsDescendantOf(const CParagraph* ancestor) const;
    // The size, measured once with the measuring context and kept.
    CSize MeasureItem();
    // Deletes the item showing this paragraph; the count when it is not shown.
    int RemoveFromList(ParagraphList& list) const;

    int GetLevel() const { return level_; }
    void SetLevel(int level);
    std::intptr_t GetItemData() const { return itemData_; }
    int GetMenuId() const { return menuId_; }
    CParagraph* GetParent() const { return parent_; }
    int GetState() const { return state_; }
    void SetState(int state) { state_ = static_cast<std::int16_t>(state); }
    bool IsOpen() const { return state_ == stateOpen; }
    bool IsClosed() const { return state_ == stateClosed; }
    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }
    // The width, measured when first asked for after the text or level last changed: an
    // outline of thousands of folded lines measures only those it shows.
    int GetWidth();
    ParagraphResources& Resources() const { return resources_; }
    // Marks that builders set; the outline itself reads none of them.
    std::uint32_t GetFlags() const { return flags_; }
    void SetFlags(std::uint32_t flags) { flags_ = flags; }

protected:
    friend class CGroupPar;
    // Marks the width for measuring when it is next asked for.
    void ForgetWidth() { width_ = kUnmeasured; }

    static constexpr int kUnmeasured = -1;

    ParagraphResources& resources_;
    int width_ = kUnmeasured;
    std::intptr_t itemData_ = 0;
    std::int16_t level_ = -1;
    std::int16_t state_ = stateUnset;
    bool selected_ = false;
    int menuId_ = kParagraphMenu;
    CParagraph* parent_ = nullptr;
    CSize size_;
    std::uint32_t flags_ = 0;
};

class CGroupPar : public CParagraph {
public:
    explicit CGroupPar(ParagraphResources& resources, std::intptr_t itemData = 0);

    int CalcWidth() override;
    bool InsertIntoList(ParagraphList& list, int& index) override;
    bool AppendToList(ParagraphList& list) override;
    void Print(CTVPrintContext& context) override;
    void Write(CTVWriter& writer) override;
    bool DoCommand(int) override { return true; }
    void ApplyRecursive(int code) override;
    int UpdateItemSel(ParagraphList& list) override;
    void UpdateBoxSel(ParagraphList& list) override;
    bool HasSelection() const override;
    CParagraph* AddChild(std::unique_ptr<CParagraph> child, KeyCompare compare,
                         ParagraphKey key) override;
    int GetChildCount() const override { return static_cast<int>(children_.size()); }
    CParagraph* GetChildAt(int index) const override;
    int GetTextLeft() const override { return level_ * kLevelIndent + 32; }
    std::unique_ptr<CParagraph> RemoveChild(CParagraph* paragraph, ParagraphList& list) override;
    bool ContainsDescendant(const CParagraph* paragraph) const override;
    void DeleteChildren(ParagraphList& list) override;
    bool IsGroup() const override { return true; }

    bool Open() {
        state_ = stateOpen;
        return true;
    }
    void ApplyCode(int code) { ApplyRecursive(code); }
    // Deletes the first child whose item data is the value.
    void RemoveChildByData(std::intptr_t data);
    CParagraph* FindChildByData(std::intptr_t data) const;

protected:
    // The children's part of the flattening, printing, writing and selection rules.
    bool ChildrenIntoList(ParagraphList& list, int* index);
    std::vector<std::unique_ptr<CParagraph>> children_;
};

// Sorted insertion: before the first element that compares greater; an element that compares
// equal is kept and the new one dropped. The index of the inserted or kept element. Without a
// comparison the element is appended.
template <class T, class Compare>
std::size_t AddSorted(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> obj,
                      const Compare& compare) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int c = compare(*obj, *list[i]);
        if (c < 0) {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), std::move(obj));
            return i;
        }
        if (c == 0)
            return i;
    }
    list.push_back(std::move(obj));
    return list.size() - 1;
}

// In-place ascending sorts by compare(a, b, user) (negative: a first). The quick sort is not
// stable; the merge sort puts equal elements of its right half first.
template <class T, class Compare, class User>
void QuickSortArray(std::vector<T>& items, const Compare& compare, const User& user);
template <class T, class Compare, class User>
void MergeSortArray(std::vector<T>& items, const Compare& compare, const User& user);

// The page layout of a printed outline: fonts, offsets and the running position that decides
// where each paragraph's block lands. Lengths are the printer's logical units, y upwards.
struct CTVPrintContext {
    CTVPrintContext(platform::DeviceContext& dc, int leftOffset, int indent, int gap,
                    int headerHeight, int footerHeight);

    platform::DeviceContext* dc;
    platform::LogFont textFont;
    int textHeight = 14;
    platform::LogFont fixedFont;
    int fixedHeight = 14;
    platform::LogFont captionFont;
    int captionHeight = 16;
    platform::LogFont smallFixedFont;
    int smallFixedHeight = 8;
    int leftOffset;
    int indent;
    int gap;
    int headerHeight;
    int footerHeight;
    int running = 0;
    int pageHeight = 0;
    int targetPage = -1;
    CRect printable;
    bool rectKnown = false;

    // The offset of a block of the height from the printable top on the target page, or -1
    // when it lands on another page. Blocks never straddle a page boundary.
    int PlaceBlock(int height);
    // The left edge of a paragraph of the level.
    int LeftOf(int level) const { return printable.left + leftOffset + level * indent; }
};

// --- Sorts ------------------------------------------------------------------------------------

namespace detail {
template <class T, class Compare, class User>
void QuickSortRange(std::vector<T>& a, int lo, int hi, const Compare& compare, const User& user) {
    const T pivot = a[static_cast<std::size_t>(hi)];
    int i = lo;
    int j = hi - 1;
    const auto at = [&a](int k) -> T& { return a[static_cast<std::size_t>(k)]; };
    do {
        while (i < j && compare(at(i), pivot, user) <= 0)
            ++i;
        while (i < j && compare(at(j), pivot, user) >= 0)
            --j;
        if (i < j)
            std::swap(at(i), at(j));
    } while (i < j);
    if (i < hi && compare(at(i), pivot, user) > 0)
        std::swap(at(i), at(hi));
    const auto left = [&] {
        if (j - lo >= 1)
            QuickSortRange(a, lo, j, compare, user);
    };
    const auto right = [&] {
        if (hi - (i + 1) >= 1)
            QuickSortRange(a, i + 1, hi, compare, user);
    };
    if (j - lo < hi - i) {
        right();
        left();
    } else {
        left();
        right();
    }
}

template <class T, class Compare, class User>
void MergeSortRange(std::vector<T>& a, std::vector<T>& scratch, int lo, int hi,
                    const Compare& compare, const User& user) {
    if (lo >= hi)
        return;
    const auto at = [](std::vector<T>& v, int k) -> T& { return v[static_cast<std::size_t>(k)]; };
    const int mid = (lo + hi) / 2;
    if (lo == mid) {
        if (compare(at(a, hi), at(a, lo), user) < 0)
            std::swap(at(a, lo), at(a, hi));
        return;
    }
    MergeSortRange(a, scratch, lo, mid, compare, user);
    MergeSortRange(a, scratch, mid + 1, hi, compare, user);
    for (int k = lo; k <= hi; ++k)
        at(scratch, k) = at(a, k);
    int l = lo;
    int r = mid + 1;
    int out = lo;
    while (l <= mid && r <= hi)
        at(a, out++) =
            compare(at(scratch, l), at(scratch, r), user) < 0 ? at(scratch, l++) : at(scratch, r++);
    while (l <= mid)
        at(a, out++) = at(scratch, l++);
    while (r <= hi)
        at(a, out++) = at(scratch, r++);
}
}  // namespace detail

template <class T, class Compare, class User>
void QuickSortArray(std::vector<T>& items, const Compare& compare, const User& user) {
    if (items.size() >= 2)
        detail::QuickSortRange(items, 0, static_cast<int>(items.size()) - 1, compare, user);
}

template <class T, class Compare, class User>
void MergeSortArray(std::vector<T>& items, const Compare& compare, const User& user) {
    if (items.size() < 2)
        return;
    std::vector<T> scratch(items);
    detail::MergeSortRange(items, scratch, 0, static_cast<int>(items.size()) - 1, compare, user);
}

}  // namespace textview
