/*
 * Supplies the menu bar, the toolbar buttons and the menu images as fixed tables that the caller
 * turns into widgets. Each function returns a span over an array with static storage, so the view
 * stays valid after the call and the caller must not free it.
 */
#include "app/MainFrameMenus.h"

#include <array>

#include "app/api/CommandIds.h"

namespace app {

using namespace cmd;
using platform::qt::CommandImage;
using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::MenuSeparator;
using platform::qt::Submenu;
using platform::qt::ToolButtonSpec;

std::span<const MenuItemSpec> MainFrameMenuBar() {
    static const std::array<MenuItemSpec, 4> menus{
        Submenu("&File", {MenuCommand(kFilePrintSetup, "P&rint Setup..."), MenuSeparator(),
                          MenuCommand(kFileClose, "&Close")}),
        Submenu("&View",
                {MenuCommand(kViewToolBar, "Main &Toolbar"),
                 MenuCommand(kViewStatusBar, "&Status Bar")},
                kMainViewMenuName),
        Submenu("&Window",
                {MenuCommand(kWindowCascade, "&Cascade"), MenuCommand(kWindowTile, "&Tile"),
                 MenuCommand(kWindowArrange, "&Arrange Icons")},
                kMainWindowMenuName),
        Submenu("&Help", {MenuCommand(kHelpFinder, "&Help Topics"), MenuSeparator(),
                          MenuCommand(kAppAbout, "&About Tarnwickglade...")})};
    return menus;
}

std::span<const ToolButtonSpec> MainFrameToolBar() {
    // The menu's commands, with their menu texts.
    static constexpr ToolButtonSpec buttons[] = {
        {kFilePrintSetup, nullptr, false, "print-setup"}, {}, {kAppAbout, nullptr, false, "about"}};
    return buttons;
}

std::span<const CommandImage> MainFrameMenuImages() {
    // Print Setup and About are absent because their toolbar buttons above already name an image.
    // A menu command without a toolbar button gets its image from an entry here.
    static constexpr CommandImage images[] = {
        {kFileClose, "close-window"}, {kViewToolBar, "toolbar"}, {kViewStatusBar, "status-bar"},
        {kWindowCascade, "cascade"},  {kWindowTile, "tile"},     {kWindowArrange, "arrange-icons"},
        {kHelpFinder, "help-topics"}};
    return images;
}

}  // namespace app
