#pragma once

// Whether the user holds down a mouse button that was pressed in one of the program's windows (a
// drag selection in a contig's alignment or a read's chromatogram, a rubber band in a list), so
// that nothing from outside closes the window under the pointer meanwhile. Each button pressed
// there is held until a mouse event that reaches the program tells that it is up (its release,
// wherever the pointer is then; a move that no longer reports it), or until what the window
// system tells when it is asked gives it up: the program's record of the buttons shows it up (a
// release that the program took without delivering it, to a window that a modal dialog opened
// over meanwhile, or that a drag's loop kept), or the window of the press has gone, been hidden
// or been minimised (its release then goes to whatever is under the pointer, maybe no window of
// the program's). A press given up stays over; a button recorded down without a press in the
// program's windows (a drop from another program leaves the record so, and a release lost
// elsewhere leaves it) holds nothing.

namespace app {

class MouseHold {
public:
    // Mouse buttons, one bit each.
    using Buttons = unsigned;

    // What the window system tells at the moment of asking.
    struct Now {
        // The buttons that the program's record shows down.
        Buttons recordedDown = 0;
        // The window that took the press is there, shown and not minimised.
        bool pressWindowShown = false;
    };

    // The button went down in one of the program's windows.
    void Pressed(Buttons button) { held_ |= button; }
    // The button went up over one of the program's windows, or off them all, leaving those down.
    void Released(Buttons button, Buttons downAfter) { held_ &= ~button & downAfter; }
    // The pointer moved over one of the program's windows with those buttons down.
    void Moved(Buttons down) { held_ &= down; }
    // Whether a button pressed is still held now; a press given up is forgotten.
    bool StillHeld(const Now& now);
    // Whether a press lasts as far as the mouse's events tell.
    bool HasPress() const { return held_ != 0; }

private:
    Buttons held_ = 0;
};

}  // namespace app
