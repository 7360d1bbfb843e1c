#pragma once

// Opens the secondary-peak window (explorer/peaks/FragCallFrame.h) for the explorer's command,
// which knows the window only by this call.

#include <vector>

#include "explorer/records/ObjInfo.h"

class QWidget;

namespace app {
class Application;
class MainFrameHub;
}  // namespace app

namespace explorer {

// The secondary-peak window over the selection's fragments, with `owner` disabled while it is
// open; false when no project is open and nothing was shown.
bool OpenFragCallWindow(app::Application& application, app::MainFrameHub& hub,
                        const std::vector<CObjInfo>& selection, QWidget* owner);

}  // namespace explorer
