#pragma once

// Small fixtures for the outline's paragraph tests: a list that records its items, shared
// paragraph resources measuring with fixed-pitch fonts (6 pixels a character, 13 high), and a
// writer into a string.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/RecordingDc.h"
#include "textview/model/OutlineList.h"
#include "textview/model/Paragraph.h"
#include "textview/model/TVWriter.h"

namespace textview_test {

class FakeList : public textview::ParagraphList {
public:
    bool AddItem(textview::CParagraph* paragraph, int index) override {
        if (static_cast<int>(items.size()) == refuseAt)
            return false;
        if (index < 0 || index > GetCount())
            index = GetCount();
        items.insert(items.begin() + index, paragraph);
        selected.insert(selected.begin() + index, 0);
        return true;
    }
    bool AddItemAtEnd(textview::CParagraph* paragraph) override { return AddItem(paragraph, -1); }
    int GetCount() const override { return static_cast<int>(items.size()); }
    int FindItemByData(int start, const textview::CParagraph* paragraph) const override {
        for (int i = std::max(0, start); i < GetCount(); ++i) {
            if (items[static_cast<std::size_t>(i)] == paragraph)
                return i;
        }
        return -1;
    }
    int GetSel(int index) const override {
        return index >= 0 && index < GetCount() ? selected[static_cast<std::size_t>(index)] : -1;
    }
    void SetCurSel(int index, bool flag) override {
        selected[static_cast<std::size_t>(index)] = flag ? 1 : 0;
        caret = index;
    }
    int DeleteItem(int index) override {
        if (index < 0 || index >= GetCount())
            return -1;
        items.erase(items.begin() + index);
        selected.erase(selected.begin() + index);
        return GetCount();
    }
    // The items' texts (captions for folders), for comparing list contents.
    std::vector<std::string> Texts() const;

    std::vector<textview::CParagraph*> items;
    std::vector<int> selected;
    int refuseAt = -1;
    int caret = -1;
};

// A list for the view logic: the items of FakeList with a top item, an extent and a count of the
// times repainting was turned back on.
class FakeOutlineList : public textview::OutlineList {
public:
    bool AddItem(textview::CParagraph* paragraph, int index) override {
        return items.AddItem(paragraph, index);
    }
    bool AddItemAtEnd(textview::CParagraph* paragraph) override {
        return items.AddItemAtEnd(paragraph);
    }
    int GetCount() const override { return items.GetCount(); }
    int FindItemByData(int start, const textview::CParagraph* paragraph) const override {
        return items.FindItemByData(start, paragraph);
    }
    int GetSel(int index) const override { return items.GetSel(index); }
    void SetCurSel(int index, bool selected) override { items.SetCurSel(index, selected); }
    int DeleteItem(int index) override {
        const int count = items.DeleteItem(index);
        if (items.caret >= GetCount())
            items.caret = GetCount() - 1;
        return count;
    }
    void ClearItems() override {
        items.items.clear();
        items.selected.clear();
        items.caret = -1;
        top = 0;
    }
    void DisplayAllItems(textview::CParagraph& root) override { root.AppendToList(*this); }
    void FitExtentToItems() override { ++extentUpdates; }
    void UpdateExtent(textview::CParagraph*) override { ++extentUpdates; }
    textview::CParagraph* GetItemParagraph(int index) const override {
        return index >= 0 && index < GetCount() ? items.items[static_cast<std::size_t>(index)]
                                                : nullptr;
    }
    int GetCaretIndex() const override { return items.caret; }
    int GetTopIndex() const override { return top; }
    void SetTopIndex(int index) override { top = index; }
    int GetSelCount() const override {
        return static_cast<int>(std::count(items.selected.begin(), items.selected.end(), 1));
    }
    void SelItemRange(int first, int last) override {
        for (int i = first; i <= last; ++i)
            items.selected[static_cast<std::size_t>(i)] = 1;
    }
    void ClearSelection() override { std::fill(items.selected.begin(), items.selected.end(), 0); }
    void SetRedraw(bool on) override {
        redrawOn = on;
        if (on)
            ++repaints;
    }
    // The shown texts, with "*" after selected items.
    std::vector<std::string> Shown() const;

    FakeList items;
    int top = 0;
    bool redrawOn = true;
    int repaints = 0;
    int extentUpdates = 0;
};

struct Resources {
    platform::RecordingDc measureDc;
    textview::ParagraphResources resources{measureDc};
};

// Writes the paragraph as plain text; `selectionOnly` writes only the selected paragraphs.
std::string WritePlain(textview::CParagraph& paragraph, bool selectionOnly = false);

}  // namespace textview_test
