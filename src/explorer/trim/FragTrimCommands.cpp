/*
 * Maps the trimming window's commands to calls on FragTrimView. Commands that need a result share
 * one update handler, which enables them while the view reports itself calculated. The handlers
 * hold `view` by reference, so it must exist for as long as `target` can run them.
 */
#include "explorer/trim/FragTrimCommands.h"

#include "app/api/CommandIds.h"
#include "explorer/trim/FragTrimView.h"

namespace explorer {

void RegisterFragTrimCommands(platform::qt::CommandTarget& target, FragTrimView& view) {
    using namespace app::cmd;
    using platform::qt::CommandState;
    const auto whenCalculated = [&view](CommandState& state) {
        state.enabled = view.IsCalculated();
    };
    target.OnCommand(kTrimCalculate, [&view] { view.Calculate(); });
    target.OnCommand(kTrimSettings, [&view] { view.EditSettings(); });
    target.OnCommand(kTrimSelectAll, [&view] { view.CheckAll(true); });
    target.OnUpdate(kTrimSelectAll, whenCalculated);
    target.OnCommand(kTrimUnselectAll, [&view] { view.CheckAll(false); });
    target.OnUpdate(kTrimUnselectAll, whenCalculated);
    target.OnCommand(kTrimDisplaySequence, [&view] {
        // Any mode other than text switches to text, and text switches to bars.
        view.SetDisplayMode(view.DisplayMode() == kTextDisplay ? kBarDisplay : kTextDisplay);
    });
    target.OnUpdate(kTrimDisplaySequence, [&view](CommandState& state) {
        state.enabled = true;
        state.checked = view.DisplayMode() == kTextDisplay;
    });
    // Runs the same action as kTrimAndExit below, so both need the same enabling condition.
    target.OnCommand(kToolOk, [&view] { view.TrimAndExit(); });
    target.OnUpdate(kToolOk, whenCalculated);
    target.OnCommand(kTrimAndExit, [&view] { view.TrimAndExit(); });
    target.OnUpdate(kTrimAndExit, whenCalculated);
    // Cancel and close do the same and have no update handler here, so neither waits for a
    // calculation.
    target.OnCommand(kToolCancel, [&view] { view.CloseWindow(); });
    target.OnCommand(kTrimClose, [&view] { view.CloseWindow(); });
}

}  // namespace explorer
