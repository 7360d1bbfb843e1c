/*
 * Binds command ids to calls on the frame's view interface: a command handler carries out the
 * action, and an update handler works out the checked, enabled or text state each time it is
 * asked. The handlers capture the view by reference, so it must outlive every use of the target's
 * handlers.
 */
#include "app/MainFrameCommands.h"

#include "app/MainFrameView.h"
#include "app/api/CommandIds.h"
#include "platform/qt/Commands.h"

using platform::qt::CommandState;

namespace app {

void RegisterMainFrameCommands(platform::qt::CommandTarget& target, MainFrameView& view) {
    target.OnCommand(cmd::kFileClose, [&view] { view.CloseWindow(); });
    target.OnCommand(cmd::kViewToolBar, [&view] { view.ToggleMainToolBar(); });
    target.OnUpdate(cmd::kViewToolBar,
                    [&view](CommandState& state) { state.checked = view.IsMainToolBarShown(); });
    target.OnCommand(cmd::kViewStatusBar, [&view] { view.ToggleStatusBar(); });
    target.OnUpdate(cmd::kViewStatusBar,
                    [&view](CommandState& state) { state.checked = view.IsStatusBarShown(); });
    target.OnCommand(cmd::kWindowCascade, [&view] { view.CascadeWindows(); });
    target.OnCommand(cmd::kWindowTile, [&view] { view.TileWindows(); });
    // Running this command does nothing; only its enabled state, set by the update handler below,
    // follows whether a document window is open.
    target.OnCommand(cmd::kWindowArrange, [] {});
    target.OnUpdate(cmd::kWindowArrange,
                    [&view](CommandState& state) { state.enabled = view.HasDocumentWindows(); });
    // The status panes belong to the active view; without one they are empty and disabled.
    for (const cmd::Id pane : {cmd::kPanePosition, cmd::kPaneSelection}) {
        target.OnUpdate(pane, [](CommandState& state) {
            state.enabled = false;
            state.text = QString();
        });
    }
    target.OnUpdate(cmd::kMessagePane, [](CommandState& state) { state.text = QString(); });
}

}  // namespace app
