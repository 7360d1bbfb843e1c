/*
 * Keeps a flat list window in step with a tree of paragraphs, of which only the parts inside open
 * folders are listed. Most commands change open or selected state in the tree first and then
 * refill the list from it, with repainting off; toggling an item in place edits just the affected
 * rows instead. Caret and top indexes are read before a refill, since refilling empties the list.
 * Selection lives on both sides, so it is copied from list to tree before a command or a writer
 * relies on it. Changes are announced through an optional hook once the list is up to date.
 */
#include "textview/model/OutlineController.h"

#include <exception>
#include <set>
#include <string>

#include "platform/StringSink.h"
#include "textview/model/LineParagraphs.h"

namespace textview {

namespace {

constexpr int kWheelDeltaPerNotch = 120;
// Between the captions of a folder and of the folders around it.
constexpr char kFolderSeparator = '\n';

const char* const kCopyItemDataText = "&Copy Item Data\tCtrl+C";
const char* const kCopyText = "&Copy\tCtrl+C";
const char* const kCutText = "&Cut\tCtrl+X";
const char* const kWriteError = "Error writing file";

// Repainting is off while it lives, and the list is painted once when it goes.
class RedrawOff {
public:
    // The destructor turns repainting on unconditionally, so guards must not be nested: an inner
    // one would resume painting while the outer one still expects it off.
    explicit RedrawOff(OutlineList& list) : list_(list) { list_.SetRedraw(false); }
    ~RedrawOff() { list_.SetRedraw(true); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    OutlineList& list_;
};

// The folders inside `group` that are open, each named by its caption after those of the
// folders around it (`around`).
void CollectOpenFolders(const CParagraph& group, const std::string& around,
                        std::set<std::string>& open) {
    // Only open folders are entered, so a folder left open inside a closed one is not remembered.
    // An open "Features" holding an open "CDS" gives the names "\nFeatures" and "\nFeatures\nCDS".
    // Siblings with the same caption share one name.
    for (int i = 0; i < group.GetChildCount(); ++i) {
        const auto* folder = dynamic_cast<const CFolderPar*>(group.GetChildAt(i));
        if (folder != nullptr && folder->IsOpen()) {
            const std::string name = around + kFolderSeparator + folder->GetCaption();
            open.insert(name);
            CollectOpenFolders(*folder, name, open);
        }
    }
}

// Opens the folders inside `group` that CollectOpenFolders named.
void Reopen(CParagraph& group, const std::string& around, const std::set<std::string>& open) {
    for (int i = 0; i < group.GetChildCount(); ++i) {
        auto* folder = dynamic_cast<CFolderPar*>(group.GetChildAt(i));
        if (folder == nullptr) {
            continue;
        }
        const std::string name = around + kFolderSeparator + folder->GetCaption();
        // Stops at the first folder whose name is missing, which loses nothing because a nested
        // name is collected only together with the names around it. If same-named siblings exist,
        // one of them having been open reopens them all.
        if (open.contains(name)) {
            folder->Open();
            Reopen(*folder, name, open);
        }
    }
}

// The paragraph command of a folder command, or 0.
int ParagraphCodeOf(OutlineCommand command) {
    switch (command) {
        case OutlineCommand::toggleFolder:
            return cmdToggle;
        case OutlineCommand::expandOneLevel:
            return cmdExpandOneLevel;
        case OutlineCommand::expandBranch:
            return cmdExpandBranch;
        case OutlineCommand::collapseBranch:
            return cmdCollapseBranch;
        case OutlineCommand::copyItemData:
            return cmdCopyItemData;
        default:
            // Reached by the commands that Run carries out without a paragraph code.
            return 0;
    }
}

}  // namespace

WheelScroll WheelScrollFor(int delta, int linesPerNotch) {
    // A zero turn yields a count of 0, so the default direction has no effect.
    if (delta == 0)
        return {};
    const bool back = delta > 0;
    // Any turn gives exactly one page here, however large the delta.
    if (linesPerNotch == kWheelPageScroll)
        return {back ? ScrollAction::PageUp : ScrollAction::PageDown, 1};
    // This is the size of the turn in delta units, not yet divided into notches. Multiplying by
    // the lines first keeps partial notches: a delta of -40 at 3 lines gives 120 / 120, one line
    // down, where dividing first would give 0. What remains below a whole line is dropped, so 30
    // at 3 lines scrolls nothing.
    const int notches = back ? delta : -delta;
    return {back ? ScrollAction::LineUp : ScrollAction::LineDown,
            notches * linesPerNotch / kWheelDeltaPerNotch};
}

OutlineController::OutlineController(ParagraphResources& resources, OutlineList& list)
    : resources_(resources), list_(list) {}

OutlineController::~OutlineController() {
    // Members are destroyed after this body, so the list drops its items while the tree still
    // exists. The list itself is held by reference and must outlive the controller.
    list_.ClearItems();
}

void OutlineController::ContentsChanged() {
    if (notifyContentsChanged_ && contentsChanged_)
        contentsChanged_();
}

void OutlineController::Reset() {
    // Has to come before the assignment below, which deletes the old tree that the list items
    // refer to.
    list_.ClearItems();
    root_ = std::make_unique<CGroupPar>(resources_, 0);
    root_->Open();
}

void OutlineController::Rebuild() {
    list_.ClearItems();
    if (root_ != nullptr)
        list_.DisplayAllItems(*root_);
}

void OutlineController::RebuildKeeping(int caret, int top) {
    RedrawOff redraw(list_);
    Rebuild();
    // The list may be shorter than before: a caret of 12 in a list now holding 8 items is left
    // unset rather than moved to another item.
    if (caret >= 0 && caret < list_.GetCount())
        list_.SetCurSel(caret, true);
    list_.SetTopIndex(top);
}

void OutlineController::RefillKeepingPlace(const std::function<void()>& fill) {
    const int caret = list_.GetCaretIndex();
    const int top = list_.GetTopIndex();
    std::set<std::string> open;
    if (root_ != nullptr) {
        CollectOpenFolders(*root_, {}, open);
    }
    // The open names, caret and top are already saved, because the callback may replace the whole
    // tree. No paragraph pointer from before this call may be used after it.
    fill();
    if (root_ != nullptr) {
        Reopen(*root_, {}, open);
    }
    RebuildKeeping(caret, top);
}

void OutlineController::Refresh(bool keepSelection) {
    if (keepSelection) {
        RebuildKeeping(list_.GetCaretIndex(), list_.GetTopIndex());
    } else {
        RedrawOff redraw(list_);
        Rebuild();
    }
    ContentsChanged();
}

void OutlineController::ToggleItem(int index) {
    CParagraph* paragraph = list_.GetItemParagraph(index);
    if (paragraph == nullptr || !paragraph->DoCommand(cmdToggle))
        return;
    // The toggle has already happened, so this tests the new state: closed means the rows below
    // must go, open means they must be added.
    if (paragraph->IsClosed()) {
        // Deleting moves the next row up, so the index stays the same. With the folder at 4 and
        // its contents at 5 to 7, row 5 is deleted three times, until the row there is no longer a
        // descendant.
        while (index + 1 < list_.GetCount()) {
            const CParagraph* next = list_.GetItemParagraph(index + 1);
            if (next == nullptr || !next->IsDescendantOf(paragraph))
                break;
            list_.DeleteItem(index + 1);
        }
        list_.FitExtentToItems();
    } else if (paragraph->IsOpen()) {
        // The folder's own row is removed too, because the insertion puts back the folder together
        // with its visible contents. A separate variable is passed for the position, as the
        // original index is needed for the selection below.
        list_.DeleteItem(index);
        int at = index;
        paragraph->InsertIntoList(list_, at);
        list_.UpdateExtent(nullptr);
    }
    list_.ClearSelection();
    list_.SetCurSel(index, true);
    ContentsChanged();
}

void OutlineController::CollapseAll() {
    ApplyToAllAndShowTop(recCloseAll);
}

void OutlineController::ExpandAll() {
    ApplyToAllAndShowTop(recOpenAll);
}

void OutlineController::ApplyToAllAndShowTop(int code) {
    if (root_ == nullptr)
        return;
    {
        // The inner block ends before the hook is called, so the hook runs with repainting on
        // again.
        RedrawOff redraw(list_);
        root_->ApplyRecursive(code);
        // Closing every folder would otherwise take in the root, whose contents must stay listed.
        root_->Open();
        Rebuild();
        if (list_.GetCount() > 0)
            list_.SetCurSel(0, true);
        list_.SetTopIndex(0);
    }
    ContentsChanged();
}

CParagraph* OutlineController::CaretParagraph() const {
    const int caret = list_.GetCaretIndex();
    return caret >= 0 ? list_.GetItemParagraph(caret) : nullptr;
}

bool OutlineController::CanDoParagraphCommand(int query) const {
    const CParagraph* paragraph = CaretParagraph();
    return paragraph != nullptr && paragraph->CanDoCommand(query);
}

bool OutlineController::DoParagraphCommand(int code) {
    // Caret and top are read before the command runs, and are restored as indexes, not as
    // paragraphs.
    const int caret = list_.GetCaretIndex();
    const int top = list_.GetTopIndex();
    CParagraph* paragraph = CaretParagraph();
    if (paragraph == nullptr || !paragraph->DoCommand(code))
        return false;
    RebuildKeeping(caret, top);
    return true;
}

void OutlineController::CollapseAround() {
    if (root_ == nullptr)
        return;
    // Brings the list's selection into the tree, where the closing pass below looks for it. The
    // rebuild then discards the list's own selection, and UpdateBoxSel restores it from the tree.
    root_->UpdateItemSel(list_);
    if (list_.GetCaretIndex() < 0)
        return;
    root_->ApplyRecursive(recCloseUnselected);
    root_->Open();
    {
        RedrawOff redraw(list_);
        Rebuild();
        root_->UpdateBoxSel(list_);
    }
    ContentsChanged();
}

void OutlineController::SelectFolder() {
    CParagraph* paragraph = CaretParagraph();
    if (root_ == nullptr || paragraph == nullptr)
        return;
    // Clears the old selection throughout the tree first, so that only the caret folder and its
    // visible contents end up selected. Open states do not change, so there is no rebuild and no
    // call to the hook.
    root_->ApplyRecursive(recDeselectVisible);
    paragraph->ApplyRecursive(recSelectVisible);
    RedrawOff redraw(list_);
    root_->UpdateBoxSel(list_);
}

OutlineCommandState OutlineController::StateOf(OutlineCommand command) const {
    switch (command) {
        case OutlineCommand::toggleFolder:
        case OutlineCommand::expandOneLevel:
        case OutlineCommand::expandBranch:
            return {CanDoParagraphCommand(queryHasChildren)};
        case OutlineCommand::collapseBranch:
        case OutlineCommand::selectFolder:
            return {CanDoParagraphCommand(queryIsOpen)};
        case OutlineCommand::collapseAround:
        case OutlineCommand::selectAll:
            return {true};
        case OutlineCommand::copyItemData: {
            // The command code doubles as its own query code, and the answer picks the menu text
            // as well as the enabled state.
            const bool enabled = CanDoParagraphCommand(cmdCopyItemData);
            return {enabled, enabled ? kCopyItemDataText : kCopyText};
        }
        case OutlineCommand::cut:
            return {false, kCutText};
    }
    return {};
}

bool OutlineController::Run(OutlineCommand command) {
    if (!StateOf(command).enabled)
        return false;
    switch (command) {
        case OutlineCommand::collapseAround:
            CollapseAround();
            return true;
        case OutlineCommand::selectFolder:
            SelectFolder();
            return true;
        case OutlineCommand::selectAll:
            if (list_.GetCount() > 0)
                list_.SelItemRange(0, list_.GetCount() - 1);
            return true;
        case OutlineCommand::copyItemData:
            // Copying leaves the tree unchanged, so the hook is not called, unlike in the default
            // case.
            DoParagraphCommand(cmdCopyItemData);
            return true;
        case OutlineCommand::cut:
            return false;
        default:
            DoParagraphCommand(ParagraphCodeOf(command));
            ContentsChanged();
            return true;
    }
}

void OutlineController::OnDoubleClick() {
    const int caret = list_.GetCaretIndex();
    CParagraph* paragraph = CaretParagraph();
    if (paragraph == nullptr)
        return;
    paragraph->OnDoubleClick(caret, this);
    ContentsChanged();
}

std::optional<int> OutlineController::PreparePopup(int index, std::optional<int> fixedMenu) {
    CParagraph* paragraph = list_.GetItemParagraph(index);
    if (index < 0 || paragraph == nullptr)
        return std::nullopt;
    list_.ClearSelection();
    list_.SetCurSel(index, true);
    return fixedMenu ? *fixedMenu : paragraph->GetMenuId();
}

bool OutlineController::OnKeyCommand(int character) {
    if (character != kEnterCharacter)
        return false;
    // The result is ignored: Enter counts as taken even when the caret item cannot be toggled.
    Run(OutlineCommand::toggleFolder);
    return true;
}

platform::Status OutlineController::WriteOutline(platform::ByteSink& sink, CTVWriter::Format format,
                                                 bool selectionOnly) {
    // The writer filters by the selection stored in the paragraphs, so this must precede the
    // writing.
    if (selectionOnly && root_ != nullptr)
        root_->UpdateItemSel(list_);
    CTVWriter writer;
    writer.m_file = &sink;
    writer.m_format = format;
    writer.m_selectionOnly = selectionOnly ? 1 : 0;
    try {
        writer.Begin();
        if (root_ != nullptr)
            root_->Write(writer);
        writer.End();
    } catch (const std::exception&) {
        // What reached the sink before the exception stays there. WriteToMemory discards such
        // partial text by returning only the failure.
        return platform::Failure{kWriteError};
    }
    return platform::Done{};
}

platform::Result<std::string> OutlineController::WriteToMemory(CTVWriter::Format format,
                                                               bool selectionOnly) {
    platform::StringSink sink;
    const platform::Status written = WriteOutline(sink, format, selectionOnly);
    if (!written)
        return platform::Failure{written.reason()};
    return std::move(sink.text);
}

}  // namespace textview
