#pragma once

// The outline text view's logic, without a window: it owns the paragraph tree's root and keeps
// the list window in step with it. It rebuilds the list, opens and closes folders in place, runs
// the folder commands (Collapse Around and Select Folder among them) and says when each is
// enabled, selects an item before its popup menu and names that menu, takes the Enter key,
// turns wheel notches into scroll steps and writes the shown outline as text or RTF.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ByteStream.h"
#include "platform/Result.h"
#include "textview/model/OutlineList.h"
#include "textview/model/OwnerDrawList.h"
#include "textview/model/Paragraph.h"
#include "textview/model/TVWriter.h"

namespace textview {

// The view's commands.
enum class OutlineCommand {
    toggleFolder,
    expandOneLevel,
    expandBranch,
    collapseBranch,
    collapseAround,
    selectFolder,
    selectAll,
    copyItemData,
    cut,
};

// Whether a command is enabled, and the text its menu item shows when the rule sets one.
struct OutlineCommandState {
    bool enabled = false;
    const char* text = nullptr;
};

// The paragraph command that copies a paragraph's data.
inline constexpr int cmdCopyItemData = 8;
// The character that toggles the caret folder.
inline constexpr int kEnterCharacter = 13;

// Scroll steps of one wheel turn.
struct WheelScroll {
    ScrollAction action = ScrollAction::LineDown;
    int count = 0;
};
// Lines per notch that ask for a page per notch.
inline constexpr int kWheelPageScroll = -1;
// A turn of `delta` (120 a notch, positive away from the user).
WheelScroll WheelScrollFor(int delta, int linesPerNotch);

class OutlineController final : public OutlineView {
public:
    OutlineController(ParagraphResources& resources, OutlineList& list);
    // The list forgets the paragraphs before the tree goes.
    ~OutlineController() override;
    OutlineController(const OutlineController&) = delete;
    OutlineController& operator=(const OutlineController&) = delete;

    // Null before the first Reset.
    CGroupPar* Root() const { return root_.get(); }
    ParagraphResources& Resources() const { return resources_; }
    OutlineList& List() const { return list_; }

    // Called after commands that change the tree while the flag is set.
    void SetContentsChangedHook(std::function<void()> hook) { contentsChanged_ = std::move(hook); }
    void SetNotifyContentsChanged(bool on) { notifyContentsChanged_ = on; }

    // Empties the list, deletes the tree and makes a new empty open root.
    void Reset();
    // Refills the list from the tree.
    void Rebuild();
    // Rebuild; with the flag, the caret and top item go back to their old indexes.
    void Refresh(bool keepSelection);
    // Rebuilds with repainting off, then puts the caret and top item at the indexes.
    void RebuildKeeping(int caret, int top);
    // Fills the tree again with `fill` (which resets it) after its object changed: the folders
    // open before (found again by their captions and those of the folders around them) are open
    // again, and the caret item and the first item shown stay where they were.
    void RefillKeepingPlace(const std::function<void()>& fill);
    void ToggleItem(int index) override;
    void ExpandAll();
    void CollapseAll();

    // The paragraph of the caret item, or null.
    CParagraph* CaretParagraph() const;
    bool CanDoParagraphCommand(int query) const;
    // Runs the command on the caret paragraph and rebuilds; false when nothing was done.
    bool DoParagraphCommand(int code);

    OutlineCommandState StateOf(OutlineCommand command) const;
    // Runs the command when it is enabled; false when it is not.
    bool Run(OutlineCommand command);

    // A double click on the caret item.
    void OnDoubleClick();
    // Selects the item alone and makes it the caret; the paragraph's menu id, or nothing for
    // index -1. With `fixedMenu`, that menu is answered whatever the paragraph's own.
    std::optional<int> PreparePopup(int index, std::optional<int> fixedMenu = std::nullopt);
    // True when the character was taken (Enter toggles the caret folder).
    bool OnKeyCommand(int character);

    // Writes the shown outline, or its selected paragraphs only, in the writer's format.
    platform::Status WriteOutline(platform::ByteSink& sink, CTVWriter::Format format,
                                  bool selectionOnly);
    // The same into memory.
    platform::Result<std::string> WriteToMemory(CTVWriter::Format format, bool selectionOnly);

private:
    void CollapseAround();
    void SelectFolder();
    void ContentsChanged();
    // Opens or closes every folder, rebuilds and shows the first item as the caret.
    void ApplyToAllAndShowTop(int code);

    ParagraphResources& resources_;
    OutlineList& list_;
    std::unique_ptr<CGroupPar> root_;
    bool notifyContentsChanged_ = false;
    std::function<void()> contentsChanged_;
};

}  // namespace textview
