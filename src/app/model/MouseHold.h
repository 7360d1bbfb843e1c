#pragma once

// Whether the user holds down a mouse button that was pressed in one of the program's windows (a
// drag selection in a contig's alignment or a read's chromatogram, a rubber band in a list), so
// that nothing from outside closes the window under the pointer meanwhile. A press lasts until a
// mouse event that reaches the program tells that no button is down any more (the release,
// wherever the pointer is then; a move without a button), or until what the window system tells
// when it is asked gives it up: the program's record of the buttons shows none down (a release
// that the program took without delivering it, to a window that a modal dialog opened over
// meanwhile, or that a drag's loop kept), or the window of the press has gone, been hidden or
// been minimised (its release then goes to whatever is under the pointer, maybe no window of the
// program's). A press given up stays over; a button recorded down without a press in the
// program's windows (a drop from another program leaves the record so) holds nothing.

namespace app {

class MouseHold {
public:
    // What the window system tells at the moment of asking.
    struct Now {
        // The program's record of the mouse buttons shows one down.
        bool buttonDown = false;
        // The window that took the press is there, shown and not minimised.
        bool pressWindowShown = false;
    };

    // A button went down in one of the program's windows.
    void Pressed() { pressed_ = true; }
    // A mouse event other than a press reached one of the program's windows, reporting whether a
    // button is still down after it (a release of one of two buttons leaves the other down).
    void Reported(bool buttonDown);
    // Whether the button pressed is still held now; a press given up is forgotten.
    bool StillHeld(const Now& now);
    // Whether a press lasts as far as the mouse's events tell.
    bool HasPress() const { return pressed_; }

private:
    bool pressed_ = false;
};

}  // namespace app
