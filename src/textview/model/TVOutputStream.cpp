/*
 * Builds a paragraph tree by handing new paragraphs to the current group and tracking where the
 * next one goes. Lines, table rows, folders and groups are filled first and then pass through
 * Insert, which records the paragraph that AddChild reports; folders and groups reach it through
 * Open, which also makes them current. Close undoes one Open, so the two must pair up. A refused
 * text or a null result becomes a CResourceException.
 */
#include "textview/model/TVOutputStream.h"

#include "textview/model/OutlineController.h"

namespace textview {

namespace {

template <class T>
T* Checked(T* paragraph) {
    if (paragraph == nullptr)
        throw CResourceException();
    return paragraph;
}

}  // namespace

// Compares instead of subtracting, since the difference of two pointer-sized values can overflow
// or lose bits when narrowed to int. For 5 and 9 the result is -1.
int CompareItemData(std::intptr_t a, std::intptr_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

CBaseTVOutputStream::CBaseTVOutputStream(OutlineController& view)
    : current_(Checked(view.Root())), list_(&view.List()) {}

CBaseTVOutputStream::CBaseTVOutputStream(CGroupPar& group, ParagraphList* list)
    : current_(&group), list_(list) {}

CBaseTVOutputStream::~CBaseTVOutputStream() = default;

ParagraphList& CBaseTVOutputStream::List() const {
    // noList_ is const inside this const method, hence the cast; its overrides change nothing.
    return list_ != nullptr ? *list_ : const_cast<NoList&>(noList_);
}

// The four Create methods are virtual so that a derived stream can supply its own paragraph
// classes. They take the resources of the group that is current at the call, which is why Open
// moves current_ only afterwards.
std::unique_ptr<CLinePar> CBaseTVOutputStream::CreateLinePar(std::intptr_t itemData) {
    return std::make_unique<CLinePar>(Resources(), itemData);
}

std::unique_ptr<CFolderPar> CBaseTVOutputStream::CreateFolderPar(std::intptr_t itemData) {
    return std::make_unique<CFolderPar>(Resources(), itemData);
}

std::unique_ptr<CTabLinePar> CBaseTVOutputStream::CreateTabLinePar(std::intptr_t itemData) {
    return std::make_unique<CTabLinePar>(Resources(), itemData);
}

std::unique_ptr<CGroupPar> CBaseTVOutputStream::CreateGroupPar(std::intptr_t itemData) {
    return std::make_unique<CGroupPar>(Resources(), itemData);
}

CParagraph* CBaseTVOutputStream::Insert(std::unique_ptr<CParagraph> paragraph, KeyCompare compare,
                                        ParagraphKey key) {
    // With a comparison the result may be a paragraph that already stood in the tree, so callers
    // must go on with the returned pointer.
    CParagraph* added = Checked(current_->AddChild(std::move(paragraph), compare, key));
    last_ = added;
    return added;
}

CGroupPar* CBaseTVOutputStream::Open(std::unique_ptr<CGroupPar> group, KeyCompare compare,
                                     ParagraphKey key) {
    stack_.push_back(current_);
    CParagraph* added = Insert(std::move(group), compare, key);
    // A comparison may find a paragraph of another kind with the same key.
    if (!added->IsGroup())
        throw CResourceException();
    // Moved only now: Insert had to add to the old group, and the cast relies on the IsGroup
    // check.
    current_ = static_cast<CGroupPar*>(added);
    return current_;
}

CParagraph* CBaseTVOutputStream::AddLine(std::string_view text, std::intptr_t itemData,
                                         KeyCompare compare, ParagraphKey key) {
    std::unique_ptr<CLinePar> line = CreateLinePar(itemData);
    // Set before the insertion, so a refused text leaves the tree as it was.
    if (!line->SetText(text, fontText, -1, -1))
        throw CResourceException();
    return Insert(std::move(line), compare, key);
}

CParagraph* CBaseTVOutputStream::AddMarkupLine(std::string_view markup, std::intptr_t itemData) {
    std::unique_ptr<CLinePar> line = CreateLinePar(itemData);
    if (!line->SetMarkupText(markup, fontText, -1, -1))
        throw CResourceException();
    return Insert(std::move(line), nullptr, nullptr);
}

CParagraph* CBaseTVOutputStream::AddLineEx(std::string_view text, int fontKind, int icon1,
                                           int icon2, std::intptr_t itemData) {
    std::unique_ptr<CLinePar> line = CreateLinePar(itemData);
    if (!line->SetText(text, fontKind, icon1, icon2))
        throw CResourceException();
    // Item data is a value, not text: comparing it as text would read through it. The line is
    // appended.
    return Insert(std::move(line), nullptr, nullptr);
}

CParagraph* CBaseTVOutputStream::AddTabLine(std::string_view row,
                                            const std::shared_ptr<CTabLineParFormatter>& formatter,
                                            int rowStyle, std::intptr_t itemData) {
    std::unique_ptr<CTabLinePar> line = CreateTabLinePar(itemData);
    if (!line->SetRow(row, formatter, rowStyle))
        throw CResourceException();
    return Insert(std::move(line), nullptr, nullptr);
}

CFolderPar* CBaseTVOutputStream::OpenFolder(std::string_view caption, std::intptr_t itemData,
                                            KeyCompare compare, ParagraphKey key) {
    std::unique_ptr<CFolderPar> folder = CreateFolderPar(itemData);
    if (!folder->SetCaption(caption))
        throw CResourceException();
    // Kept only to compare addresses below; it must not be dereferenced once ownership has passed
    // to Open.
    const CFolderPar* made = folder.get();
    CGroupPar* opened = Open(std::move(folder), compare, key);
    auto* inTree = dynamic_cast<CFolderPar*>(opened);
    if (inTree == nullptr)
        throw CResourceException();
    // A folder found by the comparison takes the new caption and keeps its state.
    if (inTree != made && compare != nullptr && inTree->GetCaption() != caption) {
        const int state = inTree->GetState();
        inTree->SetCaption(caption);
        inTree->SetState(state);
    }
    return inTree;
}

CGroupPar* CBaseTVOutputStream::OpenGroup(std::intptr_t itemData, KeyCompare compare,
                                          ParagraphKey key) {
    std::unique_ptr<CGroupPar> group = CreateGroupPar(itemData);
    // This is the group's own Open, not the stream's. It runs before the insertion, so a group
    // that the comparison finds instead is not affected by it.
    group->Open();
    return Open(std::move(group), compare, key);
}

void CBaseTVOutputStream::Close() {
    if (stack_.empty())
        throw CResourceException();
    // After opening A and then B inside it, the first Close makes B the last paragraph and A
    // current.
    last_ = current_;
    current_ = stack_.back();
    stack_.pop_back();
}

int CBaseTVOutputStream::EmptyCurrentFolder() {
    // Works on last_, not current_, so it must be called right after opening, before a line is
    // added.
    if (last_ == nullptr)
        return stateUnset;
    last_->DeleteChildren(List());
    return last_->GetState();
}

void CBaseTVOutputStream::RemoveItem(std::intptr_t itemData) {
    CParagraph* child = current_->FindChildByData(itemData);
    if (child == nullptr)
        return;
    // RemoveChild hands over ownership, so the paragraph is still alive while it leaves the list
    // and is destroyed on return. last_ is cleared below because it would otherwise dangle.
    std::unique_ptr<CParagraph> removed = current_->RemoveChild(child, List());
    if (removed != nullptr)
        removed->RemoveFromList(List());
    if (last_ == child)
        last_ = nullptr;
}

}  // namespace textview
