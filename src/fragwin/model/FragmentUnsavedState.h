#pragma once

// Whether a fragment window holds changes not yet saved: the edits of its base row, as the row's
// undo history knows them through its clean marker, the properties (name, description,
// comments) edited in the Info pane since the last save, and other changes of the fragment made
// outside the row (secondary peaks called, viewer settings or layout changed). Undoing base edits
// back to the saved state of the row leaves the window modified while either of the others is
// unsaved; an empty undo list says nothing about them.

#include "baserow/model/UndoRecords.h"

namespace fragwin {

class FragmentUnsavedState {
public:
    // The history must outlive this state.
    explicit FragmentUnsavedState(const baserow::UndoHistory& rowHistory) : row_(rowHistory) {}

    void PropertiesEdited() { propertiesEdited_ = true; }
    void FragmentChangedOutsideRow() { fragmentChangedOutsideRow_ = true; }
    // The window saved or reloaded its fragment; the caller marks the row's history clean too.
    void Saved() {
        propertiesEdited_ = false;
        fragmentChangedOutsideRow_ = false;
    }

    // Whether something besides the row's own edits is unsaved.
    bool HasChangesBesidesRow() const { return propertiesEdited_ || fragmentChangedOutsideRow_; }
    bool IsModified() const { return !row_.IsClean() || HasChangesBesidesRow(); }

private:
    const baserow::UndoHistory& row_;
    bool propertiesEdited_ = false;
    bool fragmentChangedOutsideRow_ = false;
};

}  // namespace fragwin
