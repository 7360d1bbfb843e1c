/*
 * Binds the alignment pane's command ids to calls on a ContigPaneView. A command handler makes the
 * call, and an update handler fills a CommandState from what the view reports at that moment, so
 * no state is cached here. The edit commands mostly take enabled flag and text from label
 * functions through Show, while the fragment and chromatogram commands set the fields themselves.
 * The handlers hold the view by reference, so it must outlive any use of them.
 */
#include "contigwin/ContigPaneCommands.h"

#include "app/api/CommandIds.h"
#include "contigwin/ContigPaneView.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/Commands.h"

namespace contigwin {

namespace {

using platform::qt::CommandState;

// Leaves the checked flag as it was and overwrites the enabled flag, so a further condition on
// enabled has to be applied after this call.
void Show(const contigwin::CommandLabel& label, CommandState& state) {
    state.enabled = label.enabled;
    state.text = platform::qt::FromAnsi(label.text);
}

}  // namespace

void RegisterHistoryCommands(platform::qt::CommandTarget& target, ContigPaneView& view) {
    namespace cmd = app::cmd;
    target.OnCommand(cmd::kEditUndo, [&view] { view.Undo(); });
    target.OnUpdate(cmd::kEditUndo, [&view](CommandState& s) {
        Show(contigwin::UndoLabel(view.UndoName(), view.IsEditingAllowed()), s);
    });
    target.OnCommand(cmd::kEditRedo, [&view] { view.Redo(); });
    target.OnUpdate(cmd::kEditRedo, [&view](CommandState& s) {
        Show(contigwin::RedoLabel(view.RedoName(), view.IsEditingAllowed()), s);
    });
}

namespace {

void RegisterEditCommands(platform::qt::CommandTarget& target, ContigPaneView& view) {
    namespace cmd = app::cmd;
    RegisterHistoryCommands(target, view);
    target.OnCommand(cmd::kEditDelete, [&view] { view.DeleteBases(); });
    target.OnUpdate(cmd::kEditDelete, [&view](CommandState& s) {
        Show(contigwin::DeleteLabel(view.ActiveRow()), s);
    });
    target.OnCommand(cmd::kEditCut, [&view] { view.CutBases(); });
    target.OnUpdate(cmd::kEditCut,
                    [&view](CommandState& s) { Show(contigwin::CutLabel(view.ActiveRow()), s); });
    target.OnCommand(cmd::kTextCamera, [&view] { view.Camera(); });
    target.OnUpdate(cmd::kTextCamera, [](CommandState& s) { s.enabled = true; });
    target.OnCommand(cmd::kEditCopy, [&view] { view.Copy(); });
    target.OnUpdate(cmd::kEditCopy, [&view](CommandState& s) {
        Show(contigwin::CopyLabel(view.ActiveRow()), s);
        // Narrows what Show has just set: the label judges the active row, CanCopy adds the view's
        // own condition, and both must hold.
        s.enabled = s.enabled && view.CanCopy();
    });
    target.OnCommand(cmd::kEditPaste, [&view] { view.Paste(); });
    target.OnUpdate(cmd::kEditPaste, [&view](CommandState& s) {
        Show(contigwin::PasteLabel(view.ActiveRow(), view.ClipboardHasText()), s);
    });
    // This command and the two searches below get no update handler, so nothing here disables them
    // or changes their text.
    target.OnCommand(cmd::kEditSelectAll, [&view] { view.SelectAll(); });
    target.OnCommand(cmd::kFindNextAmbiguous, [&view] { view.FindAmbiguous(true); });
    target.OnCommand(cmd::kFindPreviousAmbiguous, [&view] { view.FindAmbiguous(false); });
}

void RegisterFragmentCommands(platform::qt::CommandTarget& target, ContigPaneView& view) {
    namespace cmd = app::cmd;
    target.OnCommand(cmd::kReverseComplementFragment, [&view] { view.ReverseActiveFragment(); });
    target.OnUpdate(cmd::kReverseComplementFragment, [&view](CommandState& s) {
        const std::optional<bool> reversed = view.ActiveFragmentReversed();
        // Without a value there is no direction to show, so the command is disabled even when
        // editing is allowed.
        s.enabled = view.IsEditingAllowed() && reversed.has_value();
        // The test of enabled comes first because it guards the dereference of an empty optional.
        // A reversed read while editing is not allowed therefore shows disabled and unchecked.
        s.checked = s.enabled && *reversed;
    });
    for (const auto& [id, delta] :
         {std::pair{cmd::kBlockLeft, -1}, std::pair{cmd::kBlockRight, 1}}) {
        // The delta is copied into the handler, since the list the loop runs over is gone by the
        // time a command is run.
        target.OnCommand(id, [&view, delta = delta] { view.MoveBlock(delta); });
        target.OnUpdate(
            id, [&view, delta = delta](CommandState& s) { s.enabled = view.CanMoveBlock(delta); });
    }
    for (const auto& [id, delta] :
         {std::pair{cmd::kFragmentLeft, -1}, std::pair{cmd::kFragmentRight, 1}}) {
        target.OnCommand(id, [&view, delta = delta] { view.MoveChosenFragment(delta); });
        target.OnUpdate(id, [&view, delta = delta](CommandState& s) {
            s.enabled = view.CanMoveChosenFragment(delta);
        });
    }
    target.OnCommand(cmd::kMoveFragment, [&view] { view.AskFragmentMove(); });
    target.OnUpdate(cmd::kMoveFragment,
                    [&view](CommandState& s) { s.enabled = view.CanAskFragmentMove(); });
}

void RegisterChromatogramCommands(platform::qt::CommandTarget& target, ContigPaneView& view) {
    namespace cmd = app::cmd;
    target.OnCommand(cmd::kShowChromatogramFor, [&view] { view.ToggleActiveChromatogram(); });
    target.OnUpdate(cmd::kShowChromatogramFor, [&view](CommandState& s) {
        const auto state = view.Chromatograms();
        // An empty row name is enough to enable the command, but a named row also needs traces.
        // With rowName "R1" and hasTraces false it is disabled, yet its text still reads "Show
        // chromatogram for R1".
        s.enabled = state.has_value() && (state->rowName.empty() || state->hasTraces);
        s.checked = s.enabled && state->shown;
        s.text = platform::qt::FromAnsi(state.has_value() && !state->rowName.empty()
                                            ? "Show chromatogram for " + state->rowName
                                            : std::string("Show chromatogram"));
    });
    target.OnCommand(cmd::kShowAllChromatograms, [&view] { view.ShowAllChromatograms(true); });
    target.OnUpdate(cmd::kShowAllChromatograms, [&view](CommandState& s) {
        const auto state = view.Chromatograms();
        // Show All and Hide All test separate flags, so both are enabled when some rows are shown
        // and others hidden.
        s.enabled = state.has_value() && state->someHidden;
    });
    target.OnCommand(cmd::kHideAllChromatograms, [&view] { view.ShowAllChromatograms(false); });
    target.OnUpdate(cmd::kHideAllChromatograms, [&view](CommandState& s) {
        const auto state = view.Chromatograms();
        s.enabled = state.has_value() && state->someShown;
    });
}

}  // namespace

// Undo and Redo arrive through the edit group, so a caller need not also call
// RegisterHistoryCommands for the same target.
void RegisterContigPaneCommands(platform::qt::CommandTarget& target, ContigPaneView& view) {
    RegisterEditCommands(target, view);
    RegisterFragmentCommands(target, view);
    RegisterChromatogramCommands(target, view);
}

}  // namespace contigwin
