// The alignment control's keys, forwarded by its host.

#include "lanes/SorlCtrl.h"

#include <QScrollBar>

#include "platform/qt/InputTranslation.h"

namespace lanes {

// Shift is the only modifier read, and only the up and down keys use it. A key without a case does
// nothing.
void CSorlCtrl::OnKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    using platform::NavKey;
    const unsigned flags = platform::qt::ModifiersOf(modifiers).shift ? kMouseShift : 0;
    const NavKey key = platform::qt::KeyOf(qtKey);
    switch (key) {
        case NavKey::down:
        case NavKey::up: {
            if (selection_.GetCurrentPane() == nullptr) {
                return;
            }
            auto pos = lanes_.Find(selection_.GetCurrentPane());
            CScrollWnd* next = selection_.GetCurrentPane();
            const int direction = key == NavKey::down ? 1 : -1;
            // Skips lanes that cannot be selected: from position 3, with 4 not selectable, Down
            // takes 5. If the list runs out, next is still the current lane and SelectPane is
            // called with that.
            for (pos += direction; pos >= 0 && pos < lanes_.Size(); pos += direction) {
                if (!lanes_.At(pos)->HasStyle(kLaneNotSelectable)) {
                    next = lanes_.At(pos);
                    break;
                }
            }
            selection_.SelectPane(next, flags, true);
            return;
        }
        case NavKey::right:
        case NavKey::left:
            // With the bar hidden the key is ignored, as page keys are for the vertical bar.
            if (!hbar_->isHidden()) {
                OnHScroll(key == NavKey::right ? kLineHigh : kLineLow, view_.GetFirstColumn());
            }
            return;
        case NavKey::pageDown:
        case NavKey::pageUp:
            if (!vbar_->isHidden()) {
                OnVScroll(key == NavKey::pageDown ? kPageHigh : kPageLow, vbar_->value());
            }
            return;
        case NavKey::home:
            ScrollToColumn(0);
            return;
        case NavKey::end:
            ScrollToColumn(GetLength());
            return;
        case NavKey::del:
            // Deleting the current lane wins when both styles are set, and without a current lane
            // nothing is emitted. Both branches only signal and remove no lane here; the second
            // sends its count even when it is zero.
            if (HasStyle(kStyleDeleteCurrent)) {
                if (selection_.GetCurrentPane() != nullptr) {
                    emit deleteCurrentLane(selection_.GetCurrentPane()->LaneId());
                }
            } else if (HasStyle(kStyleDeleteSelected)) {
                emit deleteSelectedLanes(static_cast<int>(selection_.GetSelectedPanes().size()));
            }
            return;
        default:
            return;
    }
}

}  // namespace lanes
