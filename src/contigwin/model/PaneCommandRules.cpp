/*
 * Works out from a snapshot of the active row whether an edit command is enabled and which bases
 * its menu text names. Positions are kept from 0 and shown from 1, and the shortcut follows a tab.
 * With nothing to act on, the label is the bare verb, disabled. When only editing is disallowed,
 * the text still names the target; copying changes nothing and so ignores that flag.
 */
#include "contigwin/model/PaneCommandRules.h"

namespace contigwin {

namespace {

std::string RangeText(const char* verb, const baserow::RowSelection& s, const char* key) {
    return std::string(verb) + " sequence from " + std::to_string(s.Low() + 1) + " bp to " +
           std::to_string(s.High() + 1) + " bp\t" + key;
}

// A negative anchor or end counts as no range even while the selection is marked active, so no
// label names a position below 1.
bool HasRange(const ActiveRowState& row) {
    return row.hasRow && row.selection.active && row.selection.anchor >= 0 &&
           row.selection.end >= 0;
}

CommandLabel HistoryLabel(const char* verb, const std::string& name, bool editingAllowed,
                          const char* key) {
    if (name.empty()) {
        return {false, std::string(verb) + "\t" + key};
    }
    return {editingAllowed, std::string(verb) + " " + name + "\t" + key};
}

}  // namespace

CommandLabel CopyLabel(const ActiveRowState& row) {
    if (!HasRange(row)) {
        return {false, "&Copy\tCtrl+C"};
    }
    return {true, RangeText("&Copy", row.selection, "Ctrl+C")};
}

CommandLabel CutLabel(const ActiveRowState& row) {
    if (!HasRange(row)) {
        return {false, "Cu&t\tCtrl+X"};
    }
    return {row.editingAllowed, RangeText("Cu&t", row.selection, "Ctrl+X")};
}

CommandLabel DeleteLabel(const ActiveRowState& row) {
    if (HasRange(row)) {
        return {row.editingAllowed, RangeText("&Delete", row.selection, "Del")};
    }
    // Without a range, the base right after the caret is taken: caret 4 reads "at 5 bp". A caret
    // equal to baseCount has no base after it and falls through to the disabled label.
    if (row.hasRow && row.caret != kNoCaret && row.caret < row.baseCount) {
        return {row.editingAllowed,
                "&Delete sequence at " + std::to_string(row.caret + 1) + " bp\tDel"};
    }
    return {false, "&Delete\tDel"};
}

CommandLabel PasteLabel(const ActiveRowState& row, bool clipboardHasText) {
    // Unlike deleting, pasting is allowed with the caret past the last base: with 10 bases and
    // caret 10 the text reads "at 11 bp".
    if (!row.hasRow || !clipboardHasText || (!HasRange(row) && row.caret == kNoCaret)) {
        return {false, "&Paste\tCtrl+V"};
    }
    const std::int32_t at = HasRange(row) ? row.selection.Low() : row.caret;
    return {row.editingAllowed, "&Paste sequence at " + std::to_string(at + 1) + " bp\tCtrl+V"};
}

CommandLabel UndoLabel(const std::string& name, bool editingAllowed) {
    return HistoryLabel("&Undo", name, editingAllowed, "Ctrl+Z");
}

CommandLabel RedoLabel(const std::string& name, bool editingAllowed) {
    return HistoryLabel("&Redo", name, editingAllowed, "Ctrl+R");
}

}  // namespace contigwin
