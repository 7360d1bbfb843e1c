#pragma once

// What the program hands a contig window's frame: the top frames its questions go over, the
// profile of its layouts, its file dialogs, the factories of its panes and of the chromatograms
// under the rows, the application's commands and Print Setup, the main frame's toolbars, and the
// application's contig viewer settings with their save.

#include <functional>

#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigPanes.h"

class ContigViewSettings;

namespace uikit {
class FileDialogService;
}  // namespace uikit

namespace app {
class FrameToolBars;
class TopFrames;
}  // namespace app

namespace platform {
class PrinterSetup;
class Profile;
}  // namespace platform

namespace platform::qt {
class CommandTarget;
}  // namespace platform::qt

namespace contigwin {

struct ContigFrameContext {
    const app::TopFrames* frames = nullptr;
    platform::Profile* profile = nullptr;
    uikit::FileDialogService* files = nullptr;
    ContigPaneFactories panes;
    RowChromatogramFactory chromatograms;
    // The application's commands, last on the route (may be null).
    const platform::qt::CommandTarget* applicationCommands = nullptr;
    // The application's Print Setup (may be empty: Print Setup is disabled), and the printer
    // setup the window's prints start from (may be null: the default printer).
    std::function<void()> printSetup;
    platform::PrinterSetup* printer = nullptr;
    // The main frame's window and pane toolbars (may be null: their commands are disabled).
    app::FrameToolBars* toolBars = nullptr;
    // The application's contig viewer settings, which take the contig's when the user changes
    // them in the window, and the save of the application's settings (may be null or empty:
    // the settings stay the contig's).
    ContigViewSettings* viewDefaults = nullptr;
    std::function<void()> saveSettings;
};

}  // namespace contigwin
