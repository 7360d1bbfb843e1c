#include "app/model/MouseHold.h"

namespace app {

void MouseHold::Reported(bool buttonDown) {
    if (!buttonDown) {
        pressed_ = false;
    }
}

bool MouseHold::StillHeld(const Now& now) {
    if (!now.buttonDown || !now.pressWindowShown) {
        pressed_ = false;
    }
    return pressed_;
}

}  // namespace app
