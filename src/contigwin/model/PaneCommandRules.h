#pragma once

// When the alignment pane's edit commands are enabled and what their menu items say: the range
// of the active row's bases they act on, counted from 1 as the user sees it, and the name of the
// action Undo or Redo takes.

#include <cstdint>
#include <string>

#include "baserow/model/RowEditView.h"

namespace contigwin {

struct CommandLabel {
    bool enabled = false;
    std::string text;
    bool operator==(const CommandLabel&) const = default;
};

// The caret of a row where the user's click left no insertion point among its bases.
inline constexpr std::int32_t kNoCaret = -1;

// What the rules look at of the pane and its active row.
struct ActiveRowState {
    bool hasRow = false;
    baserow::RowSelection selection;  // the row's bases
    std::int32_t caret = 0;           // a gap index, or kNoCaret
    std::int32_t baseCount = 0;
    bool editingAllowed = true;
};

CommandLabel CopyLabel(const ActiveRowState& row);
CommandLabel CutLabel(const ActiveRowState& row);
CommandLabel DeleteLabel(const ActiveRowState& row);
// Paste puts the clipboard's text before the selection's first base, or at the caret.
CommandLabel PasteLabel(const ActiveRowState& row, bool clipboardHasText);
// `name` is the action the history takes back or makes again; empty when there is none.
CommandLabel UndoLabel(const std::string& name, bool editingAllowed);
CommandLabel RedoLabel(const std::string& name, bool editingAllowed);

}  // namespace contigwin
