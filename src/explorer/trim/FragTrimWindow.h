#pragma once

// Opens the trimming window (explorer/trim/FragTrimFrame.h) for the explorer's commands, which
// know the window only by this call.

#include <vector>

#include "explorer/model/TrimStrips.h"

namespace uikit {
class FileDialogService;
}  // namespace uikit
class QWidget;

namespace app {
class Application;
class MainFrameHub;
}  // namespace app

namespace explorer {

// The trimming window over the selection, with `owner` disabled while it is open; false when
// no read could be listed and nothing was shown.
bool OpenFragTrimWindow(app::Application& application, app::MainFrameHub& hub,
                        uikit::FileDialogService& files, const std::vector<CObjInfo>& selection,
                        TrimMode mode, QWidget* owner);

}  // namespace explorer
