#pragma once

// The window-free rules of the explorer's object commands: the name checks of a rename, what
// ends an in-place label edit, the name, description and comment of the Edit dialog, the show
// flags of the list's display commands, and which objects a command acts on and when it is
// enabled.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "explorer/model/ObjectList.h"
#include "explorer/model/ObjectSelection.h"
#include "records/explorer/ObjInfo.h"
#include "sequencing/project/ObjectNames.h"

class CKySeqProject;

namespace explorer {

// The name rules of a rename in one place (sequencing/project/ObjectNames.h): the rules of new
// object names (objects in the list) or of new item names (sets in the tree, which also refuse
// the reserved item name), then the uniqueness check. A refusal is shown with the error icon.
NameStatus CheckRename(const CKySeqProject* project, const CObjInfo& object,
                       const std::string& newName, bool setItem);

// How an in-place label edit of an object ended.
struct LabelEditResult {
    enum Outcome {
        cancelled,  // no text: the edit was cancelled; nothing changes
        unchanged,  // the old name again: accepted, nothing changes
        refused,    // a name rule refused it: show `refusal`, reopen the editor with the text
        failed,     // the object could not take the name (it is gone, or it is the main set)
        renamed,    // renamed: refresh, mark the project modified, tell the main frame
    };
    Outcome outcome = cancelled;
    NameRefusal refusal;
    // The main frame's notification for a rename: 5 a contig, 6 a fragment, 0 none (an
    // assembly).
    int notifyCode = 0;

    bool accepted() const { return outcome == unchanged || outcome == renamed; }
};

// Ends a label edit of the object's list item (setItem false) or set-tree item (true) with the
// text (null: cancelled) and renames the object when the rules allow.
LabelEditResult EndLabelEdit(CKySeqProject* project, const CObjInfo& object, const char* text,
                             bool setItem);

// The main frame's rename notification code for an object type: 5 contigs, 6 fragments, else 0.
int RenameNotifyCode(std::int32_t type);

// The texts of the Edit dialog for a fragment (types 3 to 6) or a contig (7, 8).
struct ObjectEditText {
    std::string name;
    std::string description;
    std::string comment;  // the comment lines joined with "\r\n"
};
// The object's texts; nothing when it is not a fragment or contig of the project.
std::optional<ObjectEditText> LoadObjectEdit(const CKySeqProject* project, const CObjInfo& object);
// Splits an edited comment into lines: "\r\n" is appended and the text cut at every "\r\n";
// empty lines stay, the final empty remainder is dropped.
std::vector<std::string> SplitCommentLines(const std::string& text);
// Stores the edited texts: a new name (through the project, so that its explorer entries follow),
// the description, the comment lines and the modification time now. False when the object is
// gone. `nameChanged` tells whether the name changed. The name is stored as given: check it
// with CheckRename first.
bool ApplyObjectEdit(CKySeqProject* project, const CObjInfo& object, const ObjectEditText& edit,
                     bool& nameChanged);

// The list's display options, each the object of a display command of the explorer, and their
// show flags.
enum class ListShowOption { unassembled, otherFragments, contigs, expandContigs };
// The flag an option toggles (0 for a value that is no option).
int ShowFlagOf(ListShowOption option);
// The flags after the option's command (a toggle of its bit).
int ToggleShowFlag(int flags, ListShowOption option);
// Whether the option's command shows its check mark under the flags.
bool IsShowFlagChecked(int flags, ListShowOption option);

// Where an explorer command was given and what it can act on: the object and assembly commands
// and the export of the frame all find their objects in it.
struct ObjectCommandContext {
    bool projectOpen = false;
    // A current explorer frame exists.
    bool hasFrame = true;
    // The set tree's context menu is up over this item.
    const CObjInfo* contextItem = nullptr;
    // The list pane is active: its selection (in list order) and focused object.
    bool listActive = false;
    ObjectSelection selection;
    const CObjInfo* focused = nullptr;
    // The set tree's selected item (null when none); the object rules look at it only while the
    // tree is the active pane.
    const CObjInfo* treeSelected = nullptr;
    // The set the explorer shows (name and type).
    CObjInfo shownSet;

    bool ShowsMainSet() const { return shownSet.m_type == objMainSet; }
};

// The objects a command acts on, by the explorer's rules: the item under the set tree's context
// menu comes first; else the list's first selected object, its single selected object (when
// that is also the focused one) or its whole selection, while the list is active.
const CObjInfo* ContextOrFirst(const ObjectCommandContext& c);
const CObjInfo* ContextOrSingle(const ObjectCommandContext& c);
std::vector<const CObjInfo*> ContextOrSelection(const ObjectCommandContext& c);
// The list's selection while the list is active; else the context item, else the tree's
// selected item.
std::vector<const CObjInfo*> TreeOrSelection(const ObjectCommandContext& c);

// Enabling rules.
bool CanOpenObject(const ObjectCommandContext& c);         // "&Open", "&Edit..."
bool CanShowProperties(const ObjectCommandContext& c);     // "P&roperties..."
bool CanRenameObject(const ObjectCommandContext& c);       // "Re&name"
bool CanDeleteObjects(const ObjectCommandContext& c);      // "&Delete from Project"
bool CanReverseComplement(const ObjectCommandContext& c);  // "&Make reverse complement"
bool CanCopyObjects(const ObjectCommandContext& c);        // "&Copy"

}  // namespace explorer
