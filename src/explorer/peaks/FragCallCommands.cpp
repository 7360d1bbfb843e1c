#include "explorer/peaks/FragCallCommands.h"

#include "app/api/CommandIds.h"
#include "explorer/peaks/FragCallView.h"

namespace explorer {

void RegisterFragCallCommands(platform::qt::CommandTarget& target, FragCallView& view) {
    using namespace app::cmd;
    using platform::qt::CommandState;
    target.OnCommand(kCallPeaksReplaceNs, [&view] { view.ToggleReplaceNs(); });
    target.OnUpdate(kCallPeaksReplaceNs, [&view](CommandState& state) {
        state.enabled = true;
        state.checked = view.ReplacesNs();
    });
    target.OnCommand(kCallPeaksReplaceEdited, [&view] { view.ToggleReplaceEdited(); });
    target.OnUpdate(kCallPeaksReplaceEdited, [&view](CommandState& state) {
        state.enabled = true;
        state.checked = view.ReplacesEdited();
    });
    target.OnCommand(kCallPeaksSelectAll, [&view] { view.CheckAll(true); });
    target.OnCommand(kCallPeaksUnselectAll, [&view] { view.CheckAll(false); });
    target.OnCommand(kToolOk, [&view] { view.ApplyAndClose(); });
    target.OnCommand(kToolCancel, [&view] { view.CloseWindow(); });
}

}  // namespace explorer
