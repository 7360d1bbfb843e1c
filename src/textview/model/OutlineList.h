#pragma once

// What the outline's view logic asks of the list window beyond the items themselves: the caret,
// the top item, the selection as a whole, the extent, filling from a tree, and turning its
// repainting off around a change (the text box; a fake in tests).

#include "textview/model/Paragraph.h"

namespace textview {

class OutlineList : public ParagraphList {
public:
    // Empties the list.
    virtual void ClearItems() = 0;
    // Fills the list from the tree, one item per visible paragraph.
    virtual void DisplayAllItems(CParagraph& root) = 0;
    // The extent becomes the widest remaining item's width plus the padding.
    virtual void FitExtentToItems() = 0;
    // The extent becomes the widest paragraph's width plus the padding, measured again from the
    // tree when a root is given.
    virtual void UpdateExtent(CParagraph* root) = 0;
    virtual CParagraph* GetItemParagraph(int index) const = 0;
    // -1 when there is no caret.
    virtual int GetCaretIndex() const = 0;
    virtual int GetTopIndex() const = 0;
    virtual void SetTopIndex(int index) = 0;
    virtual int GetSelCount() const = 0;
    // Selects every item from `first` to `last` without moving the caret.
    virtual void SelItemRange(int first, int last) = 0;
    virtual void ClearSelection() = 0;
    // Off: changes are not painted. On: the whole list is painted at once.
    virtual void SetRedraw(bool on) = 0;
};

}  // namespace textview
