/*
 * Describes the alignment pane's two menus as trees of command ids, texts and separators, with no
 * handlers of their own. Each tree is built on the first call and returned by reference to the
 * same object from then on.
 */
#include "contigwin/ContigPaneMenus.h"

#include "app/api/CommandIds.h"

namespace contigwin {

using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::MenuSeparator;
using platform::qt::Submenu;

const MenuItemSpec& ContigPaneMenu() {
    using namespace app::cmd;
    // Move Fragment, Reverse Complement Fragment and the two All commands get their texts here, so
    // removing one leaves the context menu's entry without a text.
    static const MenuItemSpec menu =
        Submenu("&Alignment",
                {MenuCommand(kFindPreviousAmbiguous, "Find &Previous Ambiguous"),
                 MenuCommand(kFindNextAmbiguous, "Find &Next Ambiguous"), MenuSeparator(),
                 MenuCommand(kMoveFragment, "Mo&ve Fragment..."),
                 MenuCommand(kReverseComplementFragment, "&Reverse Complement Fragment"),
                 MenuSeparator(), MenuCommand(kShowAllChromatograms, "Show All Chromatograms"),
                 MenuCommand(kHideAllChromatograms, "Hide All Chromatograms")},
                "ContigPaneMenu");
    return menu;
}

const MenuItemSpec& ContigPaneContextMenu() {
    using namespace app::cmd;
    // Show Chromatogram is absent from the pane menu and so needs a text here, which its update
    // handler replaces.
    static const MenuItemSpec menu = Submenu(
        "Alignment",
        {MenuCommand(kFilePrintPreview, "&Print Preview"), MenuCommand(kTextCamera, "Ca&mera..."),
         MenuSeparator(), MenuCommand(kEditCopy, "&Copy"),
         MenuCommand(kEditSelectAll, "Select &All"), MenuSeparator(), MenuCommand(kMoveFragment),
         MenuCommand(kReverseComplementFragment), MenuSeparator(),
         MenuCommand(kShowChromatogramFor, "Show C&hromatogram for..."),
         MenuCommand(kShowAllChromatograms), MenuCommand(kHideAllChromatograms)});
    return menu;
}

}  // namespace contigwin
