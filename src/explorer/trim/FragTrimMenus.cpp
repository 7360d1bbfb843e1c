/*
 * Holds the trimming window's buttons and keys and the polylinker editor's popup as fixed tables.
 * Each table is a function's static, built on the first call and kept until the program ends, so
 * the spans and the reference handed out stay valid for callers that keep them.
 */
#include "explorer/trim/FragTrimMenus.h"

#include <vector>

#include "app/api/CommandIds.h"

namespace explorer {

using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;

namespace {

// Both modes share the commands and their order; only the texts of the two selection buttons
// differ.
std::vector<MenuItemSpec> TopBar(const char* selectAll, const char* unselectAll) {
    using namespace app::cmd;
    // The buttons' mnemonics are the window's Alt keys.
    return {MenuCommand(kTrimDisplaySequence, "&Display Sequence"),
            MenuCommand(kTrimCalculate, "&Calculate!"), MenuCommand(kTrimSettings, "&Settings..."),
            MenuCommand(kTrimSelectAll, selectAll), MenuCommand(kTrimUnselectAll, unselectAll)};
}

}  // namespace

std::span<const MenuItemSpec> FragTrimTopBar(TrimMode mode) {
    // Both tables are built on the first call, whichever mode is asked for.
    static const std::vector<MenuItemSpec> ends = TopBar("Select &All Ends", "&Unselect All Ends");
    static const std::vector<MenuItemSpec> vector =
        TopBar("Select &All Contaminations", "&Unselect All Contaminations");
    return mode == TrimMode::ends ? ends : vector;
}

std::span<const MenuItemSpec> FragTrimBottomBar() {
    static const std::vector<MenuItemSpec> bar = {MenuCommand(app::cmd::kToolOk, "OK"),
                                                  MenuCommand(app::cmd::kToolCancel, "Cancel")};
    return bar;
}

std::span<const MenuItemSpec> FragTrimKeys() {
    // These ids differ from those of the OK and Cancel buttons, so a change to one pair's handling
    // must be made for the other as well.
    static const std::vector<MenuItemSpec> keys = {
        MenuCommand(app::cmd::kTrimClose, "Close", "Esc"),
        MenuCommand(app::cmd::kTrimAndExit, "Trim and exit", "Return")};
    return keys;
}

const MenuItemSpec& PolylinkerEditorMenu() {
    using namespace app::cmd;
    using platform::qt::MenuSeparator;
    // The separators make four groups: adding sites, copying, selecting and removing. The outer
    // text belongs to the submenu item that holds them.
    static const MenuItemSpec menu = platform::qt::Submenu(
        "Dummy", {MenuCommand(kPolylinkerAddEnzymeSites, "&Add REN Sites..."), MenuSeparator(),
                  MenuCommand(kEditCopy, "&Copy", "Ctrl+Ins"), MenuSeparator(),
                  MenuCommand(kPolylinkerSelectAllPoints, "&Select all points"),
                  MenuCommand(kPolylinkerUnselectAllPoints, "&Unselect all points"),
                  MenuSeparator(), MenuCommand(kPolylinkerRemoveAllPoints, "&Remove all points"),
                  MenuCommand(kPolylinkerRemoveSelectedPoints, "Remove selected &points")});
    return menu;
}

}  // namespace explorer
