#pragma once

// The commands' view of the trimming window: what its commands need of it (calculate, settings,
// the strips' check boxes, the display mode, trim and exit, close) and whether a calculation has
// found trims. The frame implements it; tests fake it.

namespace explorer {

// The display modes of the trimming window's strips.
inline constexpr int kTextDisplay = 0;  // the trimmed sequence as text
inline constexpr int kBarDisplay = 1;   // a bar

class FragTrimView {
public:
    virtual ~FragTrimView() = default;

    // Runs the trim calculation behind its progress dialog.
    virtual void Calculate() = 0;
    // The trimmer's settings dialog; the strips take the new settings on OK.
    virtual void EditSettings() = 0;
    // Checks or unchecks both boxes of every strip.
    virtual void CheckAll(bool checked) = 0;
    // Whether the last calculation found trims.
    virtual bool IsCalculated() const = 0;
    // kTextDisplay or kBarDisplay.
    virtual int DisplayMode() const = 0;
    virtual void SetDisplayMode(int mode) = 0;
    // Trims the checked ends of the project's fragments and closes the window.
    virtual void TrimAndExit() = 0;
    // Closes the window without trimming.
    virtual void CloseWindow() = 0;
};

}  // namespace explorer
