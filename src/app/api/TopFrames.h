#pragma once

// The program's two top-level frames as the dialogs see them: the explorer frame and the main
// frame with the fragment and contig windows. A modal dialog or message box blocks its own
// owner; the program's dialogs also disable the other frame for their modal run. The
// application implements this.

class QWidget;

namespace app {

class TopFrames {
public:
    virtual ~TopFrames() = default;

    // The frame that the active window does not belong to: the explorer frame (which may be
    // null) when the main frame is active, the main frame in every other case.
    virtual QWidget* OtherTopFrame() const = 0;
};

// The rule above for the active top-level frame (null when no window of the program is
// active) and the two frames.
inline QWidget* ChooseOtherTopFrame(const QWidget* activeTopFrame, QWidget* mainFrame,
                                    QWidget* explorerFrame) {
    return activeTopFrame != nullptr && activeTopFrame == mainFrame ? explorerFrame : mainFrame;
}

}  // namespace app
