#include "app/api/PaneBars.h"

#include <vector>

#include "app/api/CommandIds.h"

namespace app {

namespace {

const PaneBars* Find(std::span<const PaneBars> table, int paneType) {
    for (const PaneBars& bars : table) {
        if (bars.paneType == paneType && paneType != 0) {
            return &bars;
        }
    }
    return nullptr;
}

}  // namespace

const platform::qt::MenuItemSpec* PaneMenuOf(std::span<const PaneBars> table, int paneType) {
    const PaneBars* bars = Find(table, paneType);
    return bars != nullptr ? bars->menu : nullptr;
}

std::span<const platform::qt::ToolButtonSpec> PaneButtonsOf(std::span<const PaneBars> table,
                                                            int paneType) {
    const PaneBars* bars = Find(table, paneType);
    return bars != nullptr ? bars->buttons : std::span<const platform::qt::ToolButtonSpec>{};
}

std::span<const platform::qt::MenuItemSpec> PaneFrameKeyCommands() {
    using platform::qt::MenuCommand;
    static const std::vector<platform::qt::MenuItemSpec> keys = {
        MenuCommand(cmd::kNextPane, "Next Pane", "F6"),
        MenuCommand(cmd::kPrevPane, "Previous Pane", "Shift+F6"),
        MenuCommand(cmd::kMessagePane, "Range"),
        MenuCommand(cmd::kPanePosition, "Pos:"),
        MenuCommand(cmd::kPaneSelection, "Sel:"),
    };
    return keys;
}

}  // namespace app
