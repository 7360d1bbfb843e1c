/*
 * Builds the text pane's popup menus and folder buttons as plain data. The menus name their
 * commands by id alone, and one table holds the captions and shortcuts; TextPaneMenuWithTexts
 * joins the two by id, going down into submenus. The tables are static and built on first use,
 * while a menu is made anew for each call, so filling in its texts changes no shared data.
 */
#include "textview/TextPaneMenus.h"

#include "app/api/CommandIds.h"
#include "textview/model/Paragraph.h"

namespace textview {

using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::MenuSeparator;
using platform::qt::Submenu;
using namespace app::cmd;

// In the captions, & stands before the access letter and a tab separates the shortcut, as in Copy
// with Ctrl+C. A command used in a menu below needs a row here to get its caption from GiveTexts.
const std::vector<MenuItemSpec>& TextPaneCommandTexts() {
    static const std::vector<MenuItemSpec> commands = {
        MenuCommand(kEditProperties, "&Edit..."),
        MenuCommand(kFilePrint, "&Print..."),
        MenuCommand(kFilePrintDirect, "Print &Direct"),
        MenuCommand(kFilePrintPreview, "&Print Preview"),
        MenuCommand(kTextCamera, "&Camera..."),
        MenuCommand(kExpandOneLevel, "&Expand One Level"),
        MenuCommand(kExpandBranch, "Expand &Branch"),
        MenuCommand(kCollapseBranch, "&Collapse Branch"),
        MenuCommand(kCollapseAround, "Collapse A&round"),
        MenuCommand(kToggleFolder, "&Toggle Folder"),
        MenuCommand(kSelectFolder, "&Select Folder"),
        MenuCommand(kFindOnSequence, "&Find on Sequence"),
        MenuCommand(kEditSelectAll, "Select &All"),
        MenuCommand(kEditCopy, "&Copy\tCtrl+C"),
        MenuCommand(kEditCut, "&Cut\tCtrl+X"),
    };
    return commands;
}

// The commands carry ids without captions. An unknown menu id gives nullopt, which callers must
// test for.
std::optional<MenuItemSpec> TextPaneMenu(int menuId) {
    switch (menuId) {
        case kTextViewMenu:
            return Submenu(
                "Text View",
                {MenuCommand(kEditProperties), MenuSeparator(), MenuCommand(kFilePrintPreview),
                 MenuSeparator(), MenuCommand(kTextCamera), MenuSeparator(),
                 MenuCommand(kExpandOneLevel), MenuCommand(kExpandBranch), MenuSeparator(),
                 MenuCommand(kCollapseBranch), MenuCommand(kCollapseAround), MenuSeparator(),
                 MenuCommand(kToggleFolder), MenuCommand(kSelectFolder), MenuSeparator(),
                 MenuCommand(kFindOnSequence)});
        case kParagraphMenu:
            return Submenu("Paragraph", {MenuCommand(kCollapseAround)});
        case kFolderMenu:
            return Submenu(
                "Folder",
                {MenuCommand(kExpandOneLevel), MenuCommand(kExpandBranch), MenuSeparator(),
                 MenuCommand(kCollapseBranch), MenuCommand(kCollapseAround), MenuSeparator(),
                 MenuCommand(kToggleFolder), MenuSeparator(), MenuCommand(kSelectFolder)});
        // Both ids give the same menu. It has the folder menu's commands, but no separator between
        // Toggle Folder and Select Folder.
        case kFolderCommandsMenu:
        case kFolderCommandsMenuCopy:
            return Submenu("Folders", {MenuCommand(kExpandOneLevel), MenuCommand(kExpandBranch),
                                       MenuSeparator(), MenuCommand(kCollapseBranch),
                                       MenuCommand(kCollapseAround), MenuSeparator(),
                                       MenuCommand(kToggleFolder), MenuCommand(kSelectFolder)});
        default:
            return std::nullopt;
    }
}

namespace {

// Fills in captions and shortcuts in place, calling itself for nested submenus, whose own titles
// stay as they are. A command without a row in the table keeps the text it has.
void GiveTexts(std::vector<MenuItemSpec>& items) {
    for (MenuItemSpec& item : items) {
        if (item.kind == MenuItemSpec::Kind::submenu) {
            GiveTexts(item.items);
            continue;
        }
        for (const MenuItemSpec& command : TextPaneCommandTexts()) {
            // The kind is tested as well as the id, so a separator is never given a caption.
            if (item.kind == MenuItemSpec::Kind::command && command.id == item.id) {
                item.text = command.text;
                item.shortcut = command.shortcut;
            }
        }
    }
}

}  // namespace

std::span<const platform::qt::ToolButtonSpec> FolderCommandButtons() {
    // Static, because the returned span only points at the vector's elements and must stay valid
    // after the return.
    static const std::vector<platform::qt::ToolButtonSpec> buttons = {
        {kExpandOneLevel, "Expand", false, "expand-level"},
        {kCollapseBranch, "Collapse", false, "collapse-branch"},
        {kToggleFolder, "Toggle", false, "toggle-folder"},
    };
    return buttons;
}

std::optional<MenuItemSpec> TextPaneMenuWithTexts(int menuId) {
    std::optional<MenuItemSpec> menu = TextPaneMenu(menuId);
    if (menu) {
        // The children alone are passed, so the menu keeps its own title, such as Folder, while
        // its first command gets the Expand One Level caption.
        GiveTexts(menu->items);
    }
    return menu;
}

}  // namespace textview
