#pragma once

// The main frame's locks of fragment and contig windows as the tool windows take them: each
// lock and release is a request to the main frame's hub, which may ask the user about a window
// with unsaved changes.

#include "explorer/peaks/model/PeakCallLocks.h"

namespace app {
class MainFrameHub;
}

namespace explorer {

class HubWindowLocks final : public explorer::ObjectWindowLocks {
public:
    explicit HubWindowLocks(app::MainFrameHub& hub) : m_hub(hub) {}

    bool Lock(explorer::LockedWindowKind kind, std::int32_t key) override;
    void Release(explorer::LockedWindowKind kind, std::int32_t key) override;

private:
    app::MainFrameHub& m_hub;
};

}  // namespace explorer
