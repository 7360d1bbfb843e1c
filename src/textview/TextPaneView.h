#pragma once

// The commands' view of an outline text view: its outline logic, and the actions that need the
// window (the Camera copy and printing).

namespace textview {

class OutlineController;

class TextPaneView {
public:
    enum class PrintMode { dialog, direct, preview };

    virtual ~TextPaneView() = default;
    virtual OutlineController& Outline() = 0;
    // Asks where the outline goes and copies it there.
    virtual void RunCamera() = 0;
    virtual void PrintOutline(PrintMode mode) = 0;
};

}  // namespace textview
