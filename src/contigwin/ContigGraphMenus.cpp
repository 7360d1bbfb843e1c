/*
 * Describes the graph's commands and popups as tables that are built on the first call and shared
 * by later callers. The popups list bare command ids, while the command table also carries the
 * texts.
 */
#include "contigwin/ContigGraphMenus.h"

#include <vector>

#include "app/api/CommandIds.h"

namespace contigwin {

using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::Submenu;

std::span<const MenuItemSpec> ContigGraphCommands() {
    using namespace app::cmd;
    // Static because the returned span does not own its elements; with a local vector it would
    // dangle as soon as the function returned.
    static const std::vector<MenuItemSpec> commands = {
        MenuCommand(kOpenFragment, "&Open Fragment"),
        MenuCommand(kGraphZoomIn, "Zoom &In"),
        MenuCommand(kGraphZoomOut, "Zoom O&ut"),
        MenuCommand(kGraphFitToScreen, "&Fit to Screen"),
    };
    return commands;
}

const MenuItemSpec& ContigGraphPopup() {
    using namespace app::cmd;
    static const MenuItemSpec menu = Submenu(
        "Graph", {MenuCommand(kFilePrintPreview), MenuCommand(kTextCamera), MenuCommand(kEditCopy),
                  MenuCommand(kEditSelectAll), MenuCommand(kGraphZoomIn),
                  MenuCommand(kGraphZoomOut), MenuCommand(kGraphFitToScreen)});
    return menu;
}

const MenuItemSpec& ContigGraphReadPopup() {
    using namespace app::cmd;
    // The first three entries act on the chosen read. The other seven are the graph popup's, in
    // the same order but listed separately, so a command added there does not appear here.
    static const MenuItemSpec menu =
        Submenu("Read", {MenuCommand(kOpenFragment), MenuCommand(kMoveFragment),
                         MenuCommand(kReverseComplementFragment), MenuCommand(kFilePrintPreview),
                         MenuCommand(kTextCamera), MenuCommand(kEditCopy),
                         MenuCommand(kEditSelectAll), MenuCommand(kGraphZoomIn),
                         MenuCommand(kGraphZoomOut), MenuCommand(kGraphFitToScreen)});
    return menu;
}

}  // namespace contigwin
