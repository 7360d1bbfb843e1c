#pragma once

// Opens the secondary-peak window (explorer/peaks/FragCallFrame.h) for the explorer's command,
// which knows the window only by this call.

#include <vector>

#include "records/explorer/ObjInfo.h"

namespace uikit {
class FileDialogService;
}  // namespace uikit
class QWidget;

namespace app {
class Application;
class MainFrameHub;
}  // namespace app

namespace explorer {

// The secondary-peak window over the selection's fragments, with `owner` disabled while it is
// open; false when no project is open and nothing was shown. `files` answers the preview's
// camera and must outlive the window.
bool OpenFragCallWindow(app::Application& application, app::MainFrameHub& hub,
                        uikit::FileDialogService& files, const std::vector<CObjInfo>& selection,
                        QWidget* owner);

}  // namespace explorer
