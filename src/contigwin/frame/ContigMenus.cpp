#include "contigwin/frame/ContigMenus.h"

#include <vector>

#include "app/api/CommandIds.h"
#include "contigwin/ContigPaneMenus.h"

using namespace app::cmd;
using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::MenuSeparator;
using platform::qt::Submenu;

std::span<const MenuItemSpec> ContigMenuBar() {
    static const std::vector<MenuItemSpec> bar = {
        Submenu("&Contig",
                {MenuCommand(kFragmentSave, "&Save", "Ctrl+S"), MenuCommand(kFileClose, "&Close"),
                 MenuSeparator(), MenuCommand(kFilePrint, "&Print...", "Ctrl+P"),
                 MenuCommand(kFilePrintPreview, "Print Pre&view"),
                 MenuCommand(kFilePrintSetup, "P&rint Setup...")}),
        Submenu(
            "&Edit",
            {MenuCommand(kEditUndo, "&Undo", "Ctrl+Z"), MenuCommand(kEditRedo, "&Redo", "Ctrl+R"),
             MenuSeparator(), MenuCommand(kEditCut, "Cu&t", "Ctrl+X"),
             MenuCommand(kEditCopy, "&Copy", "Ctrl+C"), MenuCommand(kEditPaste, "&Paste", "Ctrl+V"),
             MenuCommand(kEditDelete, "&Delete", "Del"),
             MenuCommand(kEditSelectAll, "Select &All", "Ctrl+A"), MenuSeparator(),
             MenuCommand(kTextCamera, "Ca&mera...")}),
        Submenu("&View",
                {ContigPaneMenu(), MenuSeparator(),
                 MenuCommand(kFragmentViewOptions, "&View Options..."), MenuSeparator(),
                 MenuCommand(kContigEditPaneLayout, "&Edit Pane Layout..."),
                 MenuCommand(kShowMaximized, "Sho&w Maximized", "Alt+F6"), MenuSeparator(),
                 Submenu("P&anes", {MenuCommand(kContigInfoPane, "Te&xt pane"),
                                    MenuCommand(kContigGraphPane, "&Graph pane"),
                                    MenuCommand(kContigAlignmentPane, "&Alignment pane")})}),
    };
    return bar;
}

std::span<const MenuItemSpec> ContigKeyCommands() {
    static const std::vector<MenuItemSpec> keys = {
        MenuCommand(kNextPane, "Next Pane", "F6"),
        MenuCommand(kPrevPane, "Previous Pane", "Shift+F6"),
        MenuCommand(kMessagePane, "Range"),
        MenuCommand(kPanePosition, "Pos:"),
        MenuCommand(kPaneSelection, "Sel:"),
    };
    return keys;
}
