#pragma once

// What the fragment document needs outside its window: the open project, the program's message
// box, the project document's modified flag, the explorer, the Save As name, the wait cursor and
// the questions of the other windows a save reaches (the application implements it; tests fake
// it); and what it needs of its own frame's panes
// (the frame implements FragmentDocPanes).

#include <cstdint>
#include <optional>
#include <string>

#include "sequencing/host/WindowReach.h"

class CKySeqFrag;
class CKySeqProject;

namespace fragwin {

class FragmentDocHost {
public:
    virtual ~FragmentDocHost() = default;

    // The open project; null without one.
    virtual CKySeqProject* GetProject() const = 0;
    // The program's message box (SequencingHost::Mb* types) → the button (SequencingHost::Id*).
    virtual std::int32_t MessageBox(const std::string& text, std::uint32_t type) = 0;
    virtual void SetProjectModified() = 0;
    // The explorer shows the changed project again.
    virtual void RefreshExplorer() = 0;
    // The Save As dialog proposing `name`; the accepted name, nothing on Cancel.
    virtual std::optional<std::string> AskSaveAsName(const std::string& name) = 0;
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    // Before a save or revert changes the project: whether the windows it reaches may close or
    // reload (each with unsaved edits has asked its own save question); false stops it.
    virtual bool ConfirmReach(const WindowReach& /*reach*/) { return true; }
};

class FragmentDocPanes {
public:
    virtual ~FragmentDocPanes() = default;

    virtual bool HasSequencePane() const = 0;
    // The sequence pane's count of display changes (fonts, colours, translations) since its
    // last reset, and the reset.
    virtual std::int32_t DisplayChangeCount() const = 0;
    virtual void ResetDisplayChanges() = 0;
    // Stores the sequence pane's display attributes in the fragment.
    virtual void StoreDisplayAttributes(CKySeqFrag& fragment) = 0;
    // The chromatogram pane drops its undo and redo lists.
    virtual void ClearEditHistory() = 0;
    // The Info pane rebuilds its text.
    virtual void RebuildInfo() = 0;
    // The hints of UpdateViews.
    static constexpr int kFragmentChanged = 0;
    static constexpr int kFragmentRenamed = 1;
    // Every pane shows the working fragment anew (kFragmentChanged), or every pane that shows
    // the fragment's name shows the new one (kFragmentRenamed).
    virtual void UpdateViews(int hint) = 0;
    // The chromatogram pane's edit permission and outside lock.
    virtual void SetEditOptions(bool editable, bool lock) = 0;
    // An action outside the window holds the chromatogram pane's base row read-only, or lets it
    // go.
    virtual void SetOutsideLock(bool locked) = 0;
    // The window's title changed.
    virtual void TitleChanged(const std::string& title) = 0;
};

}  // namespace fragwin
