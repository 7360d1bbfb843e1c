/*
 * Ties two commands to a PaneLayoutView: the command handlers act on the view and report a change
 * only when it answers true, while the update handlers read its maximised state afresh.
 */
#include "app/api/PaneLayoutView.h"

#include <QString>
#include <utility>

#include "app/api/CommandIds.h"
#include "platform/qt/Commands.h"

namespace app {

void RegisterPaneLayoutCommands(platform::qt::CommandTarget& target, PaneLayoutView& layout,
                                std::function<void()> changed, const char* shortcut) {
    target.OnCommand(cmd::kEditPaneLayout, [&layout, changed] {
        if (layout.EditPaneLayout()) {
            changed();
        }
    });
    target.OnUpdate(cmd::kEditPaneLayout, [&layout](platform::qt::CommandState& state) {
        state.enabled = !layout.IsLayoutMaximized();
    });
    // This is the last use of the callback, so it is moved; the first handler holds its own copy.
    target.OnCommand(cmd::kShowMaximized, [&layout, changed = std::move(changed)] {
        if (layout.ToggleMaximized()) {
            changed();
        }
    });
    // The lambda keeps this converted copy, so the shortcut's characters need not outlive the
    // call.
    const QString tail = QString::fromUtf8(shortcut);
    target.OnUpdate(cmd::kShowMaximized, [&layout, tail](platform::qt::CommandState& state) {
        state.text = (layout.IsLayoutMaximized() ? QStringLiteral("&Restore Layout")
                                                 : QStringLiteral("&Maximize Pane")) +
                     tail;
    });
}

}  // namespace app
