/*
 * Builds an outline tree whose nodes flatten into a list of items, and works out where blocks fall
 * on printed pages. The base paragraph supplies inert defaults and the shared mechanics of
 * measuring, icon placement and list removal; a group owns its children and passes calls down to
 * them. A closed group adds nothing to listing, printing, writing or selection, while structural
 * calls such as removal still reach below it. The list is handed raw pointers, so an item must go
 * before the paragraph it shows is destroyed.
 */
#include "textview/model/Paragraph.h"

#include <algorithm>
#include <cstring>

#include "textview/model/TVWriter.h"

namespace textview {

using platform::DeviceContext;

namespace {

constexpr int kFirstIconWidth = 12;
constexpr int kSecondIconWidth = 19;
// Keeps the text clear of the margin when a paragraph has no icons at all.
constexpr int kMinimumIconRoom = 3;
constexpr int kIconMargin = 2;

// The heights passed in match the textHeight, fixedHeight, captionHeight and smallFixedHeight
// defaults of CTVPrintContext; the two are set separately and have to change together.
platform::LogFont PrintFont(const char* face, int weight, std::uint8_t pitchAndFamily, int height) {
    platform::LogFont f;
    f.faceName = face;
    f.weight = weight;
    f.height = height;
    f.outPrecision = platform::OUT_TT_PRECIS;
    f.pitchAndFamily = pitchAndFamily;
    return f;
}

}  // namespace

std::intptr_t ItemDataKey(const CParagraph& paragraph) {
    return paragraph.GetItemData();
}

// The keys are pointers stored as integers, so they must point at null-terminated strings that
// live as long as the comparison.
int CompareKeysAsText(std::intptr_t a, std::intptr_t b) {
    const char* x = reinterpret_cast<const char*>(a);
    const char* y = reinterpret_cast<const char*>(b);
    // With one null key the difference is -1 or 1, and with two it is 0, so strcmp is reached with
    // real strings alone.
    if (x == nullptr || y == nullptr)
        return (x != nullptr) - (y != nullptr);
    return std::strcmp(x, y);
}

// --- CParagraph -------------------------------------------------------------------------------

CParagraph::CParagraph(ParagraphResources& resources, std::intptr_t itemData)
    : resources_(resources), itemData_(itemData) {}

bool CParagraph::CustomDraw(int, DeviceContext&, const CRect&) {
    return false;
}

void CParagraph::Draw(DeviceContext&, const CRect&) {}

CSize CParagraph::GetSize(DeviceContext&) {
    return {};
}

bool CParagraph::OnMouseOver(unsigned, int, int) {
    if (resources_.status == nullptr)
        return false;
    resources_.status->SetStatusText(std::nullopt);
    return true;
}

bool CParagraph::OnSetCursor(int, int) {
    return false;
}

bool CParagraph::OnClick(unsigned, int, int) {
    return false;
}

bool CParagraph::PtInZoomBox(int, int) const {
    return false;
}

bool CParagraph::OnDoubleClick(int, OutlineView*) {
    return false;
}

// A visible paragraph is one item. The index moves on even when the list refuses, so a refusal
// shows in the result, not in the index.
bool CParagraph::InsertIntoList(ParagraphList& list, int& index) {
    const bool added = list.AddItem(this, index);
    ++index;
    return added;
}

// False counts as a refusal in ChildrenIntoList and ends the group's walk, so a kind that can be
// appended has to override this.
bool CParagraph::AppendToList(ParagraphList&) {
    return false;
}

void CParagraph::Print(CTVPrintContext&) {}

void CParagraph::Write(CTVWriter&) {}

bool CParagraph::DoCommand(int) {
    return false;
}

bool CParagraph::CanDoCommand(int) const {
    return false;
}

void CParagraph::ApplyRecursive(int) {}

int CParagraph::UpdateItemSel(ParagraphList&) {
    return 0;
}

void CParagraph::UpdateBoxSel(ParagraphList&) {}

// The child is taken by value, so a leaf that answers null has also destroyed it.
CParagraph* CParagraph::AddChild(std::unique_ptr<CParagraph>, KeyCompare, ParagraphKey) {
    return nullptr;
}

std::unique_ptr<CParagraph> CParagraph::RemoveChild(CParagraph*, ParagraphList&) {
    return nullptr;
}

// Measuring and drawing share this arithmetic so that the text starts where the icons end. At
// level 2 with rect left 0, x is 16 + 2 = 18; the text starts at 30 with the first icon alone, at
// 49 with both and at 21 with neither.
int CParagraph::DrawIcons(DeviceContext* dc, const CRect* rect) const {
    int x = (rect != nullptr ? rect->left : 0) + level_ * kLevelIndent + kIconMargin;
    const int icon1 = GetIcon1();
    const int icon2 = GetIcon2();
    const int w1 = icon1 >= 0 ? kFirstIconWidth : 0;
    const int w2 = icon2 >= 0 ? kSecondIconWidth : 0;
    const int textLeft = x + std::max(w1 + w2, kMinimumIconRoom);
    if (dc != nullptr && rect != nullptr) {
        if (icon1 >= 0 && icon1 < kIconCount) {
            resources_.DrawIcon(*dc, icon1, x, rect->top + 1);
            x += kFirstIconWidth;
        }
        if (icon2 >= 0 && icon2 < kIconCount)
            resources_.DrawIcon(*dc, icon2, x, rect->top + 1);
    }
    return textLeft;
}

// The walk starts at the parent, so a paragraph is not its own descendant. The match is tested
// before the end of the chain, so a null ancestor gives true.
bool CParagraph::IsDescendantOf(const CParagraph* ancestor) const {
    for (const CParagraph* p = parent_;; p = p->parent_) {
        if (p == ancestor)
            return true;
        if (p == nullptr)
            return false;
    }
}

CSize CParagraph::MeasureItem() {
    // A zero size doubles as the mark for not yet measured, so a paragraph whose real size is zero
    // is measured again on each call.
    if (size_ == CSize{})
        size_ = GetSize(resources_.MeasureDc());
    return size_;
}

int CParagraph::RemoveFromList(ParagraphList& list) const {
    const int index = list.FindItemByData(0, this);
    return index >= 0 ? list.DeleteItem(index) : list.GetCount();
}

// Children keep the level they were given in AddChild; nothing is passed down from here.
void CParagraph::SetLevel(int level) {
    level_ = static_cast<std::int16_t>(level);
    ForgetWidth();
}

int CParagraph::GetWidth() {
    if (width_ == kUnmeasured)
        width_ = CalcWidth();
    return width_;
}

// --- CGroupPar --------------------------------------------------------------------------------

CGroupPar::CGroupPar(ParagraphResources& resources, std::intptr_t itemData)
    : CParagraph(resources, itemData) {}

int CGroupPar::CalcWidth() {
    if (!IsOpen())
        return 0;
    int widest = 0;
    for (const auto& child : children_)
        widest = std::max(widest, child->CalcWidth());
    return widest;
}

// A null index selects appending. Otherwise the children advance the same index in turn: from 5,
// three single-item children take 5, 6 and 7 and leave 8. Only stateClosed holds the children
// back, so a group still in stateUnset lists them. The first refusal ends the walk, and items
// added before it stay.
bool CGroupPar::ChildrenIntoList(ParagraphList& list, int* index) {
    if (IsClosed())
        return true;
    for (const auto& child : children_) {
        const bool added =
            index != nullptr ? child->InsertIntoList(list, *index) : child->AppendToList(list);
        if (!added)
            return false;
    }
    return true;
}

bool CGroupPar::InsertIntoList(ParagraphList& list, int& index) {
    return ChildrenIntoList(list, &index);
}

bool CGroupPar::AppendToList(ParagraphList& list) {
    return ChildrenIntoList(list, nullptr);
}

void CGroupPar::Print(CTVPrintContext& context) {
    if (IsClosed())
        return;
    for (const auto& child : children_)
        child->Print(context);
}

void CGroupPar::Write(CTVWriter& writer) {
    if (IsClosed())
        return;
    for (const auto& child : children_)
        child->Write(writer);
}

void CGroupPar::ApplyRecursive(int code) {
    if (code == recOpenAll)
        state_ = stateOpen;
    // These codes concern what is visible, so they end at a closed group; opening or closing
    // everything must go through it to reach the folders inside.
    const bool stopsAtClosed =
        code == recSelectVisible || code == recDeselectVisible || code == recCloseUnselected;
    if (stopsAtClosed && IsClosed())
        return;
    for (const auto& child : children_)
        child->ApplyRecursive(code);
}

int CGroupPar::UpdateItemSel(ParagraphList& list) {
    if (!IsClosed()) {
        for (const auto& child : children_)
            child->UpdateItemSel(list);
    }
    return 0;
}

void CGroupPar::UpdateBoxSel(ParagraphList& list) {
    if (IsClosed())
        return;
    for (const auto& child : children_)
        child->UpdateBoxSel(list);
}

// Selected flags below a closed group are kept but not reported.
bool CGroupPar::HasSelection() const {
    if (IsClosed())
        return false;
    return std::any_of(children_.begin(), children_.end(),
                       [](const auto& child) { return child->HasSelection(); });
}

CParagraph* CGroupPar::AddChild(std::unique_ptr<CParagraph> child, KeyCompare compare,
                                ParagraphKey key) {
    if (child == nullptr)
        return nullptr;
    // A new group has level -1. Being invisible it takes up no indentation, so its children get
    // its own level, and the first child of a root lands at 0.
    if (level_ < 0)
        SetLevel(0);
    child->SetLevel(level_);
    child->parent_ = this;
    std::size_t at = 0;
    if (compare == nullptr) {
        children_.push_back(std::move(child));
        at = children_.size() - 1;
    } else {
        // If an equal child exists, the new one is destroyed and the existing one is returned, so
        // callers must go on with the returned pointer. With a numeric comparison, 20 added to 10
        // and 30 goes in at index 1.
        at = AddSorted(children_, std::move(child), [&](const CParagraph& a, const CParagraph& b) {
            return key != nullptr ? compare(key(a), key(b))
                                  : compare(a.GetItemData(), b.GetItemData());
        });
    }
    return children_[at].get();
}

CParagraph* CGroupPar::GetChildAt(int index) const {
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

std::unique_ptr<CParagraph> CGroupPar::RemoveChild(CParagraph* paragraph, ParagraphList& list) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() != paragraph)
            continue;
        // Ownership is moved out first, since erasing the slot would otherwise destroy the
        // paragraph.
        std::unique_ptr<CParagraph> removed = std::move(*it);
        children_.erase(it);
        // Destroys everything below the paragraph along with its list items; the item of the
        // paragraph itself is left to the caller.
        removed->DeleteChildren(list);
        removed->parent_ = nullptr;
        return removed;
    }
    for (const auto& child : children_) {
        if (auto removed = child->RemoveChild(paragraph, list))
            return removed;
    }
    return nullptr;
}

bool CGroupPar::ContainsDescendant(const CParagraph* paragraph) const {
    return std::any_of(children_.begin(), children_.end(), [&](const auto& child) {
        return child.get() == paragraph || child->ContainsDescendant(paragraph);
    });
}

// Works from the deepest level up and clears the vector last, because finding an item needs the
// pointer of a paragraph that still exists.
void CGroupPar::DeleteChildren(ParagraphList& list) {
    for (const auto& child : children_) {
        child->DeleteChildren(list);
        child->RemoveFromList(list);
    }
    children_.clear();
}

// Searches direct children only, and destroys the match with its subtree without touching any
// list.
void CGroupPar::RemoveChildByData(std::intptr_t data) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const auto& child) { return child->GetItemData() == data; });
    if (it != children_.end())
        children_.erase(it);
}

CParagraph* CGroupPar::FindChildByData(std::intptr_t data) const {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const auto& child) { return child->GetItemData() == data; });
    return it != children_.end() ? it->get() : nullptr;
}

// --- CTVPrintContext --------------------------------------------------------------------------

CTVPrintContext::CTVPrintContext(DeviceContext& printerDc, int left, int perLevel, int gapSize,
                                 int header, int footer)
    : dc(&printerDc),
      textFont(PrintFont("Arial", platform::FW_DONTCARE, 0x26, 14)),
      fixedFont(PrintFont("Courier New", platform::FW_DONTCARE, 0x35, 14)),
      captionFont(PrintFont("Arial", 500, 0x26, 16)),
      smallFixedFont(PrintFont("Courier New", platform::FW_DONTCARE, 0x35, 8)),
      leftOffset(left),
      indent(perLevel),
      gap(gapSize),
      headerHeight(header),
      footerHeight(footer) {}

// The running position advances for blocks of other pages too, so a pass must place the same
// blocks in the same order for each target page.
int CTVPrintContext::PlaceBlock(int height) {
    // Also keeps the division below from dividing by zero.
    if (pageHeight <= 0)
        return -1;
    const int r = running % pageHeight;
    const int n = running / pageHeight;
    // The test is strict, so a block that would exactly fill the rest of a page moves on. With
    // pageHeight 100 and running 90, a block of 20 goes to the top of page 1 and running becomes
    // 120.
    if (r + height < pageHeight) {
        running += height;
        return n == targetPage ? headerHeight + r : -1;
    }
    // A block that does not fit starts the next page, unless it already starts at a page's
    // top: there it stays, as it would not fit on the next page either. A block taller than a
    // page is cut at the page's end and the next block starts the following page.
    const int page = r == 0 ? n : n + 1;
    // Stands for blocks of a full page or more: one of 250 placed at 0 leaves running at 100.
    running = (page + 1) * pageHeight;
    if (height < pageHeight)
        running = page * pageHeight + height;
    return page == targetPage ? headerHeight : -1;
}

}  // namespace textview
