/*
 * Builds the contig window's menu, button and image tables once each and hands out spans,
 * references or pointers into them. ContigPaneBars joins each pane's toolbar type with its menu
 * and buttons, and both lookups by type, ContigPaneMenuOf and ContigPaneToolBar, read that one
 * table. Command ids tie the tables together: an item, a button and an image with the same id
 * belong to the same command.
 */
#include "contigwin/frame/ContigMenus.h"

#include <vector>

#include "app/api/CommandIds.h"
#include "app/api/FrameToolBars.h"
#include "app/api/PaneBars.h"
#include "contigwin/ContigPaneMenus.h"
#include "textview/TextPaneMenus.h"

namespace contigwin {

using namespace app::cmd;
using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::Submenu;
using platform::qt::ToolButtonSpec;

// The vector is built on the first call and lives until the program ends, so the returned span
// stays valid for callers that keep it. The three pane commands are the ids ContigWindowToolBar
// uses for its buttons.
std::span<const MenuItemSpec> ContigMenuBar() {
    static const std::vector<MenuItemSpec> bar = {
        app::DocumentFileMenu("&Contig", {MenuCommand(kFileSave, "&Save", "Ctrl+S"),
                                          MenuCommand(kFileClose, "&Close")}),
        app::DocumentEditMenu({MenuCommand(kTextCamera, "Ca&mera...")}),
        app::DocumentViewMenu(kContigViewWindowToolBar, kContigViewPaneToolBar,
                              {MenuCommand(kContigInfoPane, "Te&xt pane"),
                               MenuCommand(kContigGraphPane, "&Graph pane"),
                               MenuCommand(kContigAlignmentPane, "&Alignment pane")}),
    };
    return bar;
}

namespace {

const MenuItemSpec& InfoPaneMenu() {
    // A copy with static storage, because ContigPaneBars keeps its address.
    static const MenuItemSpec info =
        *textview::TextPaneMenuWithTexts(textview::kFolderCommandsMenuCopy);
    return info;
}

// Returned by reference, since ContigPaneBars stores the address. The three commands are those of
// GraphPaneButtons, so a zoom command added to one usually belongs in both.
const MenuItemSpec& GraphPaneMenu() {
    static const MenuItemSpec graph = Submenu(
        "Dummy", {MenuCommand(kGraphZoomIn, "Zoom &In"), MenuCommand(kGraphZoomOut, "Zoom O&ut"),
                  MenuCommand(kGraphFitToScreen, "&Fit to Screen")});
    return graph;
}

std::span<const ToolButtonSpec> GraphPaneButtons() {
    static const std::vector<ToolButtonSpec> graph = {
        {kGraphZoomIn, "Zoom In", false, "zoom-in"},
        {kGraphZoomOut, "Zoom Out", false, "zoom-out"},
        {kGraphFitToScreen, "Fit to Screen", false, "fit-to-screen"},
    };
    return graph;
}

// The empty entry divides the two ambiguity buttons from the two chromatogram buttons.
std::span<const ToolButtonSpec> AlignmentPaneButtons() {
    static const std::vector<ToolButtonSpec> alignment = {
        {kFindPreviousAmbiguous, "Previous Ambiguous", false, "previous-ambiguous"},
        {kFindNextAmbiguous, "Next Ambiguous", false, "next-ambiguous"},
        {},
        {kShowAllChromatograms, "Show Chromatograms", false, "show-chromatograms"},
        {kHideAllChromatograms, "Hide Chromatograms", false, "hide-chromatograms"},
    };
    return alignment;
}

}  // namespace

// Building this table calls the menu and button functions of this unit first, so their statics are
// complete before it and destroyed after it. The rows hold the menus by pointer, not by copy. A
// pane type needs a row here to get a menu or pane buttons.
std::span<const app::PaneBars> ContigPaneBars() {
    static const std::vector<app::PaneBars> bars = {
        {app::ToolBarKinds::paneContigInfo, &InfoPaneMenu(), textview::FolderCommandButtons()},
        {app::ToolBarKinds::paneContigGraph, &GraphPaneMenu(), GraphPaneButtons()},
        {app::ToolBarKinds::paneContigAlignment, &ContigPaneMenu(), AlignmentPaneButtons()},
    };
    return bars;
}

const MenuItemSpec* ContigPaneMenuOf(int paneType) {
    return app::PaneMenuOf(ContigPaneBars(), paneType);
}

std::span<const ToolButtonSpec> ContigWindowToolBar() {
    static const std::vector<ToolButtonSpec> buttons = {
        {kContigInfoPane, "Text", true, "properties"},
        {kContigGraphPane, "Graph", true, "graph-pane"},
        {kContigAlignmentPane, "Alignment", true, "object-contig"},
    };
    return buttons;
}

// For paneContigGraph, for example, the lookup gives the three zoom buttons of the second row.
std::span<const ToolButtonSpec> ContigPaneToolBar(int paneType) {
    return app::PaneButtonsOf(ContigPaneBars(), paneType);
}

std::span<const platform::qt::CommandImage> ContigMenuImages() {
    static constexpr platform::qt::CommandImage images[] = {
        {kContigViewWindowToolBar, "toolbar"},
        {kContigViewPaneToolBar, "toolbar"},
        {kViewOptions, "options"},
        {kEditPaneLayout, "layout-view"},
        {kOpenFragment, "open-object"},
        {kMoveFragment, "move-here"},
        {kReverseComplementFragment, "reverse-complement"},
    };
    return images;
}

}  // namespace contigwin
