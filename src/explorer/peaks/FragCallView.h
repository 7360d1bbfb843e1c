#pragma once

// The commands' view of the secondary-peak window: the two replacement options of the
// application's settings, checking every listed fragment or none, OK (call the peaks of the
// checked fragments and write them back) and Cancel. The frame implements it; tests fake it.

namespace explorer {

class FragCallView {
public:
    virtual ~FragCallView() = default;

    // The settings' replace-Ns and replace-edited flags.
    virtual bool ReplacesNs() const = 0;
    virtual bool ReplacesEdited() const = 0;
    // Inverts a flag in the application's settings and calculates the preview again.
    virtual void ToggleReplaceNs() = 0;
    virtual void ToggleReplaceEdited() = 0;
    // Checks or unchecks every listed fragment.
    virtual void CheckAll(bool checked) = 0;
    // Calls the peaks of the checked fragments, writes those that changed back and closes.
    virtual void ApplyAndClose() = 0;
    // Closes without changing a fragment.
    virtual void CloseWindow() = 0;
};

}  // namespace explorer
