#pragma once

// Watches the mouse in every window of the program, as an event filter on the application while
// it lives, and tells whether a button pressed in one of them is still held (`MouseHold` holds
// the rule): a handed project then waits, so that the window the user drags in does not close
// under the pointer and its save question does not come up under it.

#include <QObject>
#include <QPointer>
#include <QWindow>

#include "app/model/MouseHold.h"

namespace app {

class MouseHoldWatch final : public QObject {
    Q_OBJECT

public:
    MouseHoldWatch();
    ~MouseHoldWatch() override;
    MouseHoldWatch(const MouseHoldWatch&) = delete;
    MouseHoldWatch& operator=(const MouseHoldWatch&) = delete;

    // Whether a button pressed in one of the program's windows is held now.
    bool Holds();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MouseHold hold_;
    // The top-level window that took the press.
    QPointer<QWindow> pressWindow_;
};

}  // namespace app
