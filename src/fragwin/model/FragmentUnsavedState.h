#pragma once

// Whether a fragment window holds changes not yet saved: the edits of its base row, as the row's
// undo history knows them through its clean marker, and the properties (name, description,
// comments) edited in the Info pane since the last save. Undoing base edits back to the saved
// bases leaves the window modified while edited properties are unsaved; an empty undo list says
// nothing about either.

#include "fragwin/baserow/model/UndoRecords.h"

namespace fragwin {

class FragmentUnsavedState {
public:
    // The history must outlive this state.
    explicit FragmentUnsavedState(const baserow::UndoHistory& rowHistory) : row_(rowHistory) {}

    void PropertiesEdited() { propertiesEdited_ = true; }
    // The window saved or reloaded its fragment; the caller marks the row's history clean too.
    void Saved() { propertiesEdited_ = false; }

    bool ArePropertiesEdited() const { return propertiesEdited_; }
    bool IsModified() const { return !row_.IsClean() || propertiesEdited_; }

private:
    const baserow::UndoHistory& row_;
    bool propertiesEdited_ = false;
};

}  // namespace fragwin
