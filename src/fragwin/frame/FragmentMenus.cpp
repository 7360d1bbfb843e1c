/*
 * Builds the tables of menu items, tool buttons and images that describe the fragment window's
 * commands. Each table is a function-local static, filled on the first call and kept until the
 * program ends, so the spans, references and pointers handed out stay usable after the call. The
 * menus and buttons of the panes come from file-local functions and are joined by pane toolbar
 * type in FragmentPaneBars, which both lookups by type search. No command runs here: a row just
 * ties a command id to its texts, flags and image name.
 */
#include "fragwin/frame/FragmentMenus.h"

#include <vector>

#include "app/api/CommandIds.h"
#include "app/api/FrameToolBars.h"
#include "app/api/PaneBars.h"
#include "textview/TextPaneMenus.h"

namespace fragwin {

using namespace app::cmd;
using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::MenuSeparator;
using platform::qt::Submenu;
using platform::qt::ToolButtonSpec;

std::span<const MenuItemSpec> FragmentMenuBar() {
    // The app builders receive this window's own items. An ampersand marks the letter after it as
    // the access key, so "Rever&t To Saved" answers to T; a new item in the Fragment list needs a
    // letter other than S, A, T, C and E to stay unambiguous.
    static const std::vector<MenuItemSpec> bar = {
        app::DocumentFileMenu(
            "&Fragment",
            {MenuCommand(kFileSave, "&Save", "Ctrl+S"), MenuCommand(kFragmentSaveAs, "Save &As..."),
             MenuCommand(kFragmentRevertToSaved, "Rever&t To Saved"),
             MenuCommand(kFileClose, "&Close"), MenuSeparator(),
             MenuCommand(kFragmentRevertToExperimental, "Revert To &Experimental")}),
        app::DocumentEditMenu({MenuCommand(kEditFind, "&Find..."), MenuSeparator(),
                               MenuCommand(kFragmentCallPeaks, "Ca&ll Secondary Peaks..."),
                               MenuSeparator(), MenuCommand(kTextCamera, "Ca&mera...")}),
        app::DocumentViewMenu(
            kViewWindowToolBar, kViewPaneToolBar,
            {MenuCommand(kInfoPane, "Te&xt pane"), MenuCommand(kSequencePane, "&Sequence pane"),
             MenuCommand(kChromatogramPane, "&Chromatogram pane")}),
    };
    return bar;
}

namespace {

const MenuItemSpec& InfoPaneMenu() {
    // The lookup's result is dereferenced at once, so kFolderCommandsMenu must be a menu it knows.
    // The static is a MenuItemSpec of its own, whose address FragmentPaneBars can store.
    static const MenuItemSpec info =
        *textview::TextPaneMenuWithTexts(textview::kFolderCommandsMenu);
    return info;
}

const MenuItemSpec& SequencePaneMenu() {
    // One Submenu serves as the root of all the pane's items, so a single pointer can stand for
    // the whole menu. In Grouping, "Group By 1&0" takes 0 as its key because 1 already belongs to
    // "Group By &1".
    static const MenuItemSpec sequence = Submenu(
        "Dummy",
        {MenuCommand(kSequenceFindPrevAmbiguous, "Find &Previous Ambiguous"),
         MenuCommand(kSequenceFindNextAmbiguous, "Find &Next Ambiguous"), MenuSeparator(),
         MenuCommand(kShowTwoStrands, "Show T&wo Strands"),
         MenuCommand(kShowOneLetterCode, "Show 1-&Letter AA Code"), MenuSeparator(),
         MenuCommand(kTranslateDirect, "&Translate Direct Strand"),
         MenuCommand(kTranslateComplementary, "Translate &Complementary Strand"),
         MenuCommand(kClearTranslations, "Clea&r All Translations"), MenuSeparator(),
         Submenu("&Grouping",
                 {MenuCommand(kSetNumberOfBlocks, "&Set Number of Blocks..."), MenuSeparator(),
                  MenuCommand(kGroupBy1, "Group By &1"), MenuCommand(kGroupBy3, "Group By &3"),
                  MenuCommand(kGroupBy5, "Group By &5"), MenuCommand(kGroupBy10, "Group By 1&0"),
                  MenuCommand(kGroupBy20, "Group By &20"), MenuSeparator(),
                  MenuCommand(kNoGrouping, "&No Grouping")}),
         MenuSeparator(), MenuCommand(kFormattingMode, "Formatting &mode"),
         MenuCommand(kFontBold, "&Bold"), MenuCommand(kFontItalic, "&Italic"),
         MenuCommand(kFontUnderline, "&Underline"),
         MenuCommand(kFormatSelection, "&Format Selection...")});
    return sequence;
}

const MenuItemSpec& ChromatogramPaneMenu() {
    static const MenuItemSpec chromatogram =
        Submenu("Dummy", {MenuCommand(kZoomIn, "Zoom &In"), MenuCommand(kZoomOut, "Zoom &Out")});
    return chromatogram;
}

std::span<const ToolButtonSpec> SequencePaneButtons() {
    // The buttons send the same command ids as SequencePaneMenu, except kFontColor, which that
    // menu does not list. The two empty entries carry no command and stand between the groups.
    static const std::vector<ToolButtonSpec> sequence = {
        {kSequenceFindPrevAmbiguous, "Previous Ambiguous", false, "previous-ambiguous"},
        {kSequenceFindNextAmbiguous, "Next Ambiguous", false, "next-ambiguous"},
        {},
        {kShowTwoStrands, "Two Strands", true, "two-strands"},
        {},
        {kFormattingMode, "Formatting mode", true, "formatting-mode"},
        {kFontBold, "Bold", true, "bold"},
        {kFontItalic, "Italic", true, "italic"},
        {kFontUnderline, "Underline", true, "underline"},
        {kFontColor, "Color", false, "font-color"},
    };
    return sequence;
}

std::span<const ToolButtonSpec> ChromatogramPaneButtons() {
    static const std::vector<ToolButtonSpec> chromatogram = {
        {kZoomIn, "Zoom In", false, "zoom-in"},
        {kZoomOut, "Zoom Out", false, "zoom-out"},
    };
    return chromatogram;
}

}  // namespace

std::span<const app::PaneBars> FragmentPaneBars() {
    // Each row stores the address of a menu and a span over buttons, so what the functions return
    // must live as long as this table; their statics do. A new pane type needs one row here, and
    // both lookups then find it.
    static const std::vector<app::PaneBars> bars = {
        {app::ToolBarKinds::paneFragmentInfo, &InfoPaneMenu(), textview::FolderCommandButtons()},
        {app::ToolBarKinds::paneFragmentSequence, &SequencePaneMenu(), SequencePaneButtons()},
        {app::ToolBarKinds::paneFragmentChromatogram, &ChromatogramPaneMenu(),
         ChromatogramPaneButtons()},
    };
    return bars;
}

const MenuItemSpec* FragmentPaneMenuOf(int paneType) {
    return app::PaneMenuOf(FragmentPaneBars(), paneType);
}

std::span<const ToolButtonSpec> FragmentWindowToolBar() {
    // These are the ids of the View menu's three pane items, so button and menu item give the same
    // command.
    static const std::vector<ToolButtonSpec> buttons = {
        {kInfoPane, "Text", true, "properties"},
        {kSequencePane, "Sequence", true, "sequence-pane"},
        {kChromatogramPane, "Chromatogram", true, "object-read"},
    };
    return buttons;
}

std::span<const ToolButtonSpec> FragmentPaneToolBar(int paneType) {
    return app::PaneButtonsOf(FragmentPaneBars(), paneType);
}

std::span<const platform::qt::CommandImage> FragmentMenuImages() {
    // A constexpr array of plain ids and names needs no set-up at run time, unlike the vectors
    // above.
    static constexpr platform::qt::CommandImage images[] = {
        {kFragmentSaveAs, "save-as"},       {kFragmentRevertToSaved, "revert"},
        {kFragmentCallPeaks, "call-peaks"}, {kViewWindowToolBar, "toolbar"},
        {kViewPaneToolBar, "toolbar"},      {kViewOptions, "options"},
        {kEditPaneLayout, "layout-view"},
    };
    return images;
}

}  // namespace fragwin
