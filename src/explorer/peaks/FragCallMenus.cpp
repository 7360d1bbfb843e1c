/*
 * Builds the window's command lists on first use and hands out views of them. The lists are
 * function statics, so a returned span or reference stays valid for the rest of the program and
 * repeated calls see the same items. Each item pairs a command id with its label, and in places a
 * key; what a command does is decided elsewhere.
 */
#include "explorer/peaks/FragCallMenus.h"

#include <vector>

#include "app/api/CommandIds.h"

namespace explorer {

using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::MenuSeparator;
using platform::qt::Submenu;

std::span<const MenuItemSpec> FragCallOptions() {
    static const std::vector<MenuItemSpec> options = {
        MenuCommand(app::cmd::kCallPeaksReplaceNs, "Allow &Ns to be replaced"),
        MenuCommand(app::cmd::kCallPeaksReplaceEdited, "Allow &edited bases to be replaced")};
    return options;
}

std::span<const MenuItemSpec> FragCallListButtons() {
    static const std::vector<MenuItemSpec> buttons = {
        MenuCommand(app::cmd::kCallPeaksSelectAll, "&Select All Fragments"),
        MenuCommand(app::cmd::kCallPeaksUnselectAll, "&Unselect All Fragments")};
    return buttons;
}

std::span<const MenuItemSpec> FragCallBottomBar() {
    static const std::vector<MenuItemSpec> bar = {MenuCommand(app::cmd::kToolOk, "OK"),
                                                  MenuCommand(app::cmd::kToolCancel, "Cancel")};
    return bar;
}

std::span<const MenuItemSpec> FragCallKeys() {
    // Esc carries the same command id as the bottom bar's Cancel, so the key and the button ask
    // for the same thing.
    static const std::vector<MenuItemSpec> keys = {
        MenuCommand(app::cmd::kToolCancel, "Cancel", "Esc")};
    return keys;
}

const MenuItemSpec& FragCallPreviewMenu() {
    using namespace app::cmd;
    // The separators split the popup into three groups: print preview, then camera and clipboard,
    // then Select All.
    static const MenuItemSpec menu = Submenu(
        "Dummy", {MenuCommand(kFilePrintPreview, "Print Pre&view"), MenuSeparator(),
                  MenuCommand(kTextCamera, "Ca&mera..."), MenuCommand(kEditCut, "Cu&t"),
                  MenuCommand(kEditCopy, "&Copy", "Ctrl+C"), MenuCommand(kEditPaste, "&Paste"),
                  MenuSeparator(), MenuCommand(kEditSelectAll, "Select &All")});
    return menu;
}

}  // namespace explorer
