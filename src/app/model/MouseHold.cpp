/*
 * Masks the held buttons with the record; a hidden window clears them.
 */
#include "app/model/MouseHold.h"

namespace app {

bool MouseHold::StillHeld(const Now& now) {
    held_ = now.pressWindowShown ? held_ & now.recordedDown : 0;
    return held_ != 0;
}

}  // namespace app
