/*
 * Holds the decisions behind the explorer's object commands and carries out renames and edits on
 * the project. A label edit passes from the name checks to the rename and then to the notification
 * code, and stops at the first step that fails. The Edit dialog's texts are loaded with the
 * comment lines joined and stored by splitting them again, so both directions must agree on the
 * separator. The command rules read an ObjectCommandContext and change nothing; they differ in
 * whether the context item or the active list is asked first.
 */
#include "explorer/model/ObjectRules.h"

#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ExplorerColumns.h"
#include "moldata/dbtime/DBTime.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"

namespace explorer {

namespace {

bool IsTreeObject(std::int32_t type) {
    return type == objFragmentUnassembled || IsContigType(type);
}

// The separator stands between lines, never after the last, which is what SplitCommentLines counts
// on: {"a", "b"} gives "a\r\nb" and splits back into the same two lines.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += "\r\n";
        }
        text += lines[i];
    }
    return text;
}

}  // namespace

NameStatus CheckRename(const CKySeqProject* project, const CObjInfo& object,
                       const std::string& newName, bool setItem) {
    // The form of the name is judged first, so a malformed name gets that refusal even if it is
    // also taken.
    if (NameStatus rule = setItem ? CheckNewItemName(newName) : CheckNewObjectName(newName);
        !rule) {
        return rule;
    }
    return CheckUniqueItemName(project, object.m_type, object.m_name, newName);
}

int RenameNotifyCode(std::int32_t type) {
    if (IsContigType(type)) {
        return 5;
    }
    return IsFragmentType(type) ? 6 : 0;
}

LabelEditResult EndLabelEdit(CKySeqProject* project, const CObjInfo& object, const char* text,
                             bool setItem) {
    LabelEditResult result;
    // Must come before the std::string is built, which a null pointer does not allow; the result
    // still holds its default outcome, cancelled.
    if (text == nullptr) {
        return result;
    }
    const std::string name = text;
    // Compared before the rules run, so keeping the old name is accepted even where the rules for
    // new names would refuse it.
    if (name == object.m_name) {
        result.outcome = LabelEditResult::unchanged;
        return result;
    }
    if (const NameStatus checked = CheckRename(project, object, name, setItem); !checked) {
        result.outcome = LabelEditResult::refused;
        result.refusal = checked.failure();
        return result;
    }
    if (!RenameExplorerObject(project, object, name)) {
        result.outcome = LabelEditResult::failed;
        return result;
    }
    // The notification code is set only here; every other outcome leaves it at 0.
    result.outcome = LabelEditResult::renamed;
    result.notifyCode = RenameNotifyCode(object.m_type);
    return result;
}

std::optional<ObjectEditText> LoadObjectEdit(const CKySeqProject* project, const CObjInfo& object) {
    if (project == nullptr) {
        return std::nullopt;
    }
    if (IsFragmentType(object.m_type)) {
        const CKySeqFrag* fragment = project->FindFragmentByInfo(object);
        if (fragment == nullptr) {
            return std::nullopt;
        }
        return ObjectEditText{fragment->m_name, fragment->m_description,
                              JoinLines(fragment->m_comments)};
    }
    if (IsContigType(object.m_type)) {
        const CKyContig* contig = project->FindContigByInfo(object);
        if (contig == nullptr) {
            return std::nullopt;
        }
        // A contig's fields are named differently from a fragment's: m_comment fills the
        // description and m_strings the comment lines. ApplyObjectEdit must keep the same pairing.
        return ObjectEditText{contig->m_name, contig->m_comment, JoinLines(contig->m_strings)};
    }
    return std::nullopt;
}

std::vector<std::string> SplitCommentLines(const std::string& text) {
    const std::string all = text + "\r\n";
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For "a\r\n\r\nb" the cuts fall at 1, 3 and 6, giving "a", "" and "b"; the search from 8, the
    // end of the text, then ends the loop. A lone "\n" does not cut, and empty text gives one
    // empty line.
    for (std::size_t at = all.find("\r\n"); at != std::string::npos; at = all.find("\r\n", start)) {
        lines.push_back(all.substr(start, at - start));
        start = at + 2;
    }
    return lines;
}

bool ApplyObjectEdit(CKySeqProject* project, const CObjInfo& object, const ObjectEditText& edit,
                     bool& nameChanged) {
    // Reset before any return, so the caller can read it after a failure too.
    nameChanged = false;
    if (project == nullptr) {
        return false;
    }
    if (IsFragmentType(object.m_type)) {
        CKySeqFrag* fragment = project->FindFragmentByInfo(object);
        if (fragment == nullptr) {
            return false;
        }
        // Only a changed name goes through the project; the other fields are written directly, and
        // the modification time is set even when no text differs.
        if (fragment->m_name != edit.name) {
            project->RenameFragment(*fragment, edit.name);
            nameChanged = true;
        }
        fragment->m_description = edit.description;
        fragment->m_modified = GetCurrentDBTime();
        fragment->m_comments = SplitCommentLines(edit.comment);
        return true;
    }
    if (IsContigType(object.m_type)) {
        CKyContig* contig = project->FindContigByInfo(object);
        if (contig == nullptr) {
            return false;
        }
        if (contig->m_name != edit.name) {
            project->RenameContig(*contig, edit.name);
            nameChanged = true;
        }
        contig->m_comment = edit.description;
        contig->m_modified = GetCurrentDBTime();
        contig->m_strings = SplitCommentLines(edit.comment);
        return true;
    }
    return false;
}

int ShowFlagOf(ListShowOption option) {
    switch (option) {
        case ListShowOption::unassembled:
            return showUnassembled;
        case ListShowOption::otherFragments:
            return showNotParticipated;
        case ListShowOption::contigs:
            return showContigs;
        case ListShowOption::expandContigs:
            return showContigItems;
    }
    // Reached for a value outside the enumerators. Since 0 has no bits, toggling then leaves the
    // flags as they are and the check mark stays off.
    return 0;
}

int ToggleShowFlag(int flags, ListShowOption option) {
    return flags ^ ShowFlagOf(option);
}

bool IsShowFlagChecked(int flags, ListShowOption option) {
    const int flag = ShowFlagOf(option);
    return flag != 0 && (flags & flag) != 0;
}

const CObjInfo* ContextOrFirst(const ObjectCommandContext& c) {
    if (c.contextItem != nullptr) {
        return c.contextItem;
    }
    return c.listActive && !c.selection.empty() ? c.selection.front() : nullptr;
}

const CObjInfo* ContextOrSingle(const ObjectCommandContext& c) {
    if (c.contextItem != nullptr) {
        return c.contextItem;
    }
    // Compares pointers, not names: the one selected object must be the very object that has the
    // focus.
    return c.listActive && c.selection.size() == 1 && c.selection.front() == c.focused ? c.focused
                                                                                       : nullptr;
}

std::vector<const CObjInfo*> ContextOrSelection(const ObjectCommandContext& c) {
    if (c.contextItem != nullptr) {
        return {c.contextItem};
    }
    return c.listActive ? c.selection.Objects() : std::vector<const CObjInfo*>();
}

std::vector<const CObjInfo*> TreeOrSelection(const ObjectCommandContext& c) {
    // The reverse of the order in the functions above: an active list wins over the context item,
    // and its empty selection is returned as it is, without falling back to the tree.
    if (c.listActive) {
        return c.selection.Objects();
    }
    if (c.contextItem != nullptr) {
        return {c.contextItem};
    }
    if (c.treeSelected != nullptr) {
        return {c.treeSelected};
    }
    return {};
}

bool CanOpenObject(const ObjectCommandContext& c) {
    const CObjInfo* object = ContextOrFirst(c);
    // A range test that depends on the numeric order of the object types; a type inserted between
    // these two ends would become openable.
    return object != nullptr && object->m_type >= objFragment && object->m_type <= objContigItem;
}

bool CanShowProperties(const ObjectCommandContext& c) {
    if (!c.projectOpen) {
        return false;
    }
    if (c.contextItem != nullptr) {
        return true;
    }
    return c.listActive ? !c.selection.empty() : c.treeSelected != nullptr;
}

bool CanRenameObject(const ObjectCommandContext& c) {
    if (c.contextItem != nullptr) {
        const std::int32_t t = c.contextItem->m_type;
        // An assembly can be renamed from the context menu though IsTreeObject may not cover it;
        // CanDeleteObjects makes no such addition.
        return t == objAssembly || IsTreeObject(t);
    }
    if (c.listActive) {
        return !c.selection.empty();
    }
    // The main set is recognised by the set shown, not by the type of the selected tree item.
    return c.treeSelected != nullptr && !c.ShowsMainSet();
}

// For the context item and the tree the object's own type decides; for an active list any
// selection is enough, whatever its types.
bool CanDeleteObjects(const ObjectCommandContext& c) {
    if (c.contextItem != nullptr) {
        return IsTreeObject(c.contextItem->m_type);
    }
    if (c.listActive) {
        return !c.selection.empty();
    }
    return c.treeSelected != nullptr && IsTreeObject(c.treeSelected->m_type);
}

bool CanReverseComplement(const ObjectCommandContext& c) {
    // Tied to the delete rule, as copying is: a change in CanDeleteObjects changes all three
    // commands.
    return CanDeleteObjects(c);
}

bool CanCopyObjects(const ObjectCommandContext& c) {
    return CanDeleteObjects(c);
}

}  // namespace explorer
