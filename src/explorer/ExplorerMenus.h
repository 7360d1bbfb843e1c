#pragma once

// The explorer's menus, toolbar and keys as data: the menu bar (Project, the set tree's Edit
// menu, View, Assemble, Help), the list's Edit menu that takes the Edit menu's place while the
// list is the active pane, the context menus of the panes, the toolbar, and the commands that
// only a key reaches, and the images of the commands: the toolbar's buttons name theirs, and a
// list names those of the commands no button shows. The window builds them with
// platform::qt::CommandMenuBuilder in this order: bar, list Edit menu, keys, context menus,
// toolbar.

#include <cstdint>
#include <span>

#include "platform/qt/CommandMenus.h"
#include "platform/qt/CoolMenuManager.h"

namespace explorer {

// The object names of the menus the window finds after building them.
inline constexpr char kAssembleMenuName[] = "AssembleMenu";
inline constexpr char kRecentFilesMenuName[] = "RecentFilesMenu";
inline constexpr char kArrangeMenuName[] = "ArrangeIconsMenu";

std::span<const platform::qt::MenuItemSpec> ExplorerMenuBar();
const platform::qt::MenuItemSpec& ExplorerListEditMenu();
std::span<const platform::qt::MenuItemSpec> ExplorerKeyCommands();
// The context menus of an object under the mouse by its kind: the main set, an assembly, a
// fragment, a contig.
enum class ExplorerContextMenu { project, assembly, fragment, contig };
const platform::qt::MenuItemSpec& ExplorerContextMenuSpec(ExplorerContextMenu menu);
// The context menu of an object of the type (ExplorerObjectType).
ExplorerContextMenu ContextMenuOfType(std::int32_t objectType);
std::span<const platform::qt::ToolButtonSpec> ExplorerToolBar();
// The images of the commands that the toolbar does not show.
std::span<const platform::qt::CommandImage> ExplorerMenuImages();

}  // namespace explorer
