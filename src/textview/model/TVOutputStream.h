#pragma once

// Fills a paragraph tree from the top down, as if writing an indented document: lines and table
// rows are added to the current group, and folders and groups are opened (becoming current) and
// closed again. Insertion may go through a comparison, so that a folder with the same key is
// found and reused instead of added twice. The paragraphs belong to the tree; the builder keeps
// only the group that receives them and the stack of the groups opened before.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exception.h"
#include "textview/model/LineParagraphs.h"
#include "textview/model/Paragraph.h"
#include "textview/model/TableParagraphs.h"

namespace textview {

class OutlineController;

// A paragraph could not be made or put into the tree.
class CResourceException : public CException {
public:
    CResourceException() : CException("CResourceException") {}
};

// Orders by item data: equal values are the same paragraph.
int CompareItemData(std::intptr_t a, std::intptr_t b);

class CBaseTVOutputStream {
public:
    // Fills the view's root (the view must have one); the view's list forgets the paragraphs
    // that emptying a folder deletes.
    explicit CBaseTVOutputStream(OutlineController& view);
    // Fills the group; `list`, when given, shows the tree.
    explicit CBaseTVOutputStream(CGroupPar& group, ParagraphList* list = nullptr);
    virtual ~CBaseTVOutputStream();
    CBaseTVOutputStream(const CBaseTVOutputStream&) = delete;
    CBaseTVOutputStream& operator=(const CBaseTVOutputStream&) = delete;

    // Each add and open throws CResourceException when the paragraph refuses its text or the
    // group refuses it.
    CParagraph* AddLine(std::string_view text, std::intptr_t itemData = 0,
                        KeyCompare compare = nullptr, ParagraphKey key = nullptr);
    // A line of program-written markup (links), appended.
    CParagraph* AddMarkupLine(std::string_view markup, std::intptr_t itemData = 0);
    // A line of the font kind and icons, appended.
    CParagraph* AddLineEx(std::string_view text, int fontKind, int icon1, int icon2,
                          std::intptr_t itemData);
    // The text appended as a line with item data 0.
    CParagraph* AddFormattedLine(std::string_view text) { return AddLine(text); }
    CParagraph* AddTabLine(std::string_view row,
                           const std::shared_ptr<CTabLineParFormatter>& formatter, int rowStyle,
                           std::intptr_t itemData = 0);
    CFolderPar* OpenFolder(std::string_view caption, std::intptr_t itemData = 0,
                           KeyCompare compare = nullptr, ParagraphKey key = nullptr);
    CGroupPar* OpenGroup(std::intptr_t itemData = 0, KeyCompare compare = nullptr,
                         ParagraphKey key = nullptr);
    // The current group becomes the last paragraph, and the group opened before it current.
    // Throws CResourceException when nothing is open.
    void Close();
    // Deletes the children of the folder or group just opened; its state (closed 1, open 2).
    int EmptyCurrentFolder();
    // Deletes the current group's first child with the item data.
    void RemoveItem(std::intptr_t itemData);

    CParagraph* LastParagraph() const { return last_; }
    CGroupPar* CurrentGroup() const { return current_; }

protected:
    virtual std::unique_ptr<CLinePar> CreateLinePar(std::intptr_t itemData);
    virtual std::unique_ptr<CFolderPar> CreateFolderPar(std::intptr_t itemData);
    virtual std::unique_ptr<CTabLinePar> CreateTabLinePar(std::intptr_t itemData);
    virtual std::unique_ptr<CGroupPar> CreateGroupPar(std::intptr_t itemData);

    ParagraphResources& Resources() const { return current_->Resources(); }
    // Puts the paragraph into the current group; the one now in the tree.
    CParagraph* Insert(std::unique_ptr<CParagraph> paragraph, KeyCompare compare, ParagraphKey key);
    // Pushes the current group, inserts the group and makes it current.
    CGroupPar* Open(std::unique_ptr<CGroupPar> group, KeyCompare compare, ParagraphKey key);
    ParagraphList& List() const;

private:
    CParagraph* last_ = nullptr;
    CGroupPar* current_;
    std::vector<CGroupPar*> stack_;
    // Stands for the list when the tree is shown nowhere.
    class NoList final : public ParagraphList {
    public:
        bool AddItem(CParagraph*, int) override { return true; }
        bool AddItemAtEnd(CParagraph*) override { return true; }
        int GetCount() const override { return 0; }
        int FindItemByData(int, const CParagraph*) const override { return -1; }
        int GetSel(int) const override { return -1; }
        void SetCurSel(int, bool) override {}
        int DeleteItem(int) override { return -1; }
    };
    NoList noList_;
    ParagraphList* list_;
};

}  // namespace textview
