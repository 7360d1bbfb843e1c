/*
 * Translates a window's message into a call on the main frame, which is looked up anew each time,
 * and answers 0 in every case.
 */
#include "app/api/MainFrameNotices.h"

#include <cstdint>

#include "app/api/AppShell.h"
#include "records/contigwin/DocumentNotices.h"

namespace app {

platform::MessageResult MainFrameNotices::Send(platform::Message message) {
    MainFrameHub* frame = application_.MainFrame();
    if (frame == nullptr || message.id != notices::kObjectChange) {
        return 0;
    }
    if (message.wParam == notices::kFragmentWritten) {
        if (const auto* key = message.Param<std::int32_t>()) {
            frame->OnFragmentChanged(*key);
        }
    } else if (message.wParam == notices::kRefreshExplorer) {
        // A missing parameter counts as false here, whereas a kFragmentWritten notice without its
        // key is dropped.
        const auto* now = message.Param<bool>();
        frame->OnProjectTreeChanged(now != nullptr && *now);
    }
    return 0;
}

}  // namespace app
