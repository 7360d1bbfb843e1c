#pragma once

// Opens the explorer's two tool windows for its commands, which know them only by these calls:
// the trimming window (explorer/trim/FragTrimFrame.h) and the secondary-peak window
// (explorer/peaks/FragCallFrame.h). Each works over the selection with `owner` disabled while it
// is open; `files` answers its file dialogs and must outlive the window.

#include <vector>

#include "explorer/model/TrimStrips.h"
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

// The trimming window over the selection; false when no read could be listed and nothing was
// shown.
bool OpenFragTrimWindow(app::Application& application, app::MainFrameHub& hub,
                        uikit::FileDialogService& files, const std::vector<CObjInfo>& selection,
                        TrimMode mode, QWidget* owner);

// The secondary-peak window over the selection's fragments; false when no project is open and
// nothing was shown. `files` answers the preview's camera.
bool OpenFragCallWindow(app::Application& application, app::MainFrameHub& hub,
                        uikit::FileDialogService& files, const std::vector<CObjInfo>& selection,
                        QWidget* owner);

}  // namespace explorer
