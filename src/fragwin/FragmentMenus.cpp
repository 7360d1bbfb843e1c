/*
 * Supplies the fragment window's commands as two constant tables, one for the menu bar and one for
 * commands reached by keys or the status bar. Each table is built on the first call of its
 * function and handed out as a span, a view that owns nothing. An entry ties a command id to its
 * label and, where it has one, a shortcut; what a command does is registered elsewhere under the
 * same id.
 */
#include "fragwin/FragmentMenus.h"

#include <vector>

#include "app/api/CommandIds.h"

namespace fragwin {

using namespace app::cmd;
using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::MenuSeparator;
using platform::qt::Submenu;

std::span<const MenuItemSpec> FragmentMenuBar() {
    // Static because the returned span only points into the vector; a local one would be gone
    // before the caller could read it. In a label, & marks the letter that picks the entry from
    // the keyboard, so "Group By 1&0" answers to 0 and leaves 1 to "Group By &1".
    static const std::vector<MenuItemSpec> bar = {
        Submenu("&Fragment", {MenuCommand(kFragmentSave, "&Save", "Ctrl+S"),
                              MenuCommand(kFragmentSaveAs, "Save &As..."),
                              MenuCommand(kFragmentRevertToSaved, "Rever&t To Saved"),
                              MenuCommand(kFileClose, "&Close"), MenuSeparator(),
                              MenuCommand(kFragmentRevertToExperimental, "Revert To &Experimental"),
                              MenuSeparator(), MenuCommand(kFilePrint, "&Print...", "Ctrl+P")}),
        Submenu(
            "&Edit",
            {MenuCommand(kEditUndo, "&Undo", "Ctrl+Z"), MenuCommand(kEditRedo, "&Redo", "Ctrl+R"),
             MenuSeparator(), MenuCommand(kEditCut, "Cu&t", "Ctrl+X"),
             MenuCommand(kEditCopy, "&Copy", "Ctrl+C"), MenuCommand(kEditPaste, "&Paste", "Ctrl+V"),
             MenuCommand(kEditDelete, "&Delete", "Del"),
             MenuCommand(kEditSelectAll, "Select &All", "Ctrl+A"), MenuSeparator(),
             MenuCommand(kTextCamera, "Ca&mera...")}),
        Submenu("&View",
                {MenuCommand(kSequenceFindPrevAmbiguous, "Find &Previous Ambiguous"),
                 MenuCommand(kSequenceFindNextAmbiguous, "Find &Next Ambiguous"),
                 MenuSeparator(),
                 MenuCommand(kShowTwoStrands, "Show T&wo Strands"),
                 MenuCommand(kShowOneLetterCode, "Show 1-&Letter AA Code"),
                 MenuSeparator(),
                 MenuCommand(kTranslateDirect, "&Translate Direct Strand"),
                 MenuCommand(kTranslateComplementary, "Translate &Complementary Strand"),
                 MenuCommand(kClearTranslations, "Clea&r All Translations"),
                 MenuSeparator(),
                 MenuCommand(kZoomIn, "Zoom &In"),
                 MenuCommand(kZoomOut, "Zoom &Out"),
                 MenuSeparator(),
                 Submenu("&Grouping", {MenuCommand(kSetNumberOfBlocks, "&Set Number of Blocks..."),
                                       MenuSeparator(), MenuCommand(kGroupBy1, "Group By &1"),
                                       MenuCommand(kGroupBy3, "Group By &3"),
                                       MenuCommand(kGroupBy5, "Group By &5"),
                                       MenuCommand(kGroupBy10, "Group By 1&0"),
                                       MenuCommand(kGroupBy20, "Group By &20"), MenuSeparator(),
                                       MenuCommand(kNoGrouping, "&No Grouping")}),
                 MenuSeparator(),
                 MenuCommand(kFormatSelection, "&Format Selection..."),
                 MenuSeparator(),
                 MenuCommand(kFragmentViewOptions, "&View Options..."),
                 MenuSeparator(),
                 MenuCommand(kEditPaneLayout, "&Edit Pane Layout..."),
                 MenuCommand(kShowMaximized, "Sho&w Maximized", "Alt+F6"),
                 MenuSeparator(),
                 Submenu("P&anes", {MenuCommand(kInfoPane, "Te&xt pane"),
                                    MenuCommand(kSequencePane, "&Sequence pane"),
                                    MenuCommand(kChromatogramPane, "&Chromatogram pane")})}),
    };
    return bar;
}

std::span<const MenuItemSpec> FragmentKeyCommands() {
    // Shortcuts must stay distinct across this table and the menu bar, since Qt triggers neither
    // of two enabled actions that share one in the same window. F6, Shift+F6 and the menu's Alt+F6
    // are three different keys. The last three entries have no shortcut; their ids are those the
    // frame lists as its status panes, so the two lists must be kept in step.
    static const std::vector<MenuItemSpec> keys = {
        MenuCommand(kNextPane, "Next Pane", "F6"),
        MenuCommand(kPrevPane, "Previous Pane", "Shift+F6"),
        MenuCommand(kMessagePane, "Range"),
        MenuCommand(kPanePosition, "Pos:"),
        MenuCommand(kPaneSelection, "Sel:"),
    };
    return keys;
}

}  // namespace fragwin
