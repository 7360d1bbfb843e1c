#pragma once

// The secondary-peak window as its commands see it (FragCallView): the replacement options,
// the check marks, OK and Cancel, and the preview pane, answered from the window's session,
// preview and the application's settings. It reaches the window through the small
// FragCallWindow below, which the window implements; the window owns one and registers its
// commands with it. While OK applies the calls it holds the wait cursor and refuses a second OK.

#include <QString>

#include "explorer/peaks/FragCallView.h"
#include "platform/qt/WaitCursor.h"

namespace app {
class Application;
class MainFrameHub;
}  // namespace app

namespace explorer {

class FragCallPreview;
class PeakCallSession;

// What the view needs of the window it answers for.
class FragCallWindow {
public:
    virtual ~FragCallWindow() = default;

    virtual PeakCallSession& CallSession() = 0;
    virtual FragCallPreview& PreviewPane() = 0;
    // Brings the commands' states up to date.
    virtual void UpdateCommands() = 0;
    // The list shows the session's check marks.
    virtual void ShowCheckMarks() = 0;
    // Brings the preview's status bar up to date.
    virtual void UpdateStatus() = 0;
    // Takes the input away from the window while OK applies the calls.
    virtual void Disable() = 0;
    virtual void CloseWindow() = 0;
};

class FragCallFrameView final : public FragCallView {
public:
    FragCallFrameView(FragCallWindow& window, app::Application& application, app::MainFrameHub& hub)
        : window_(window), app_(application), hub_(hub) {}

    // True while OK applies the calls: the window stays open until they are written.
    bool IsApplying() const { return applying_; }

    bool ReplacesNs() const override;
    bool ReplacesEdited() const override;
    void ToggleReplaceNs() override;
    void ToggleReplaceEdited() override;
    void CheckAll(bool checked) override;
    void ApplyAndClose() override;
    void CloseWindow() override;
    const CKySeqFrag& Previewed() const override;
    std::int32_t PreviewCaret() const override;
    std::pair<std::int32_t, std::int32_t> PreviewSelection() const override;
    void PutPreviewCaret(std::int32_t position) override;
    void SelectPreview(std::int32_t first, std::int32_t last) override;
    void ActivatePreview() override;
    QString PeakStatus() override;
    bool DontCountGaps() const override;
    void StoreDontCountGaps(bool dontCount) override;
    const app::TopFrames& Frames() const override;
    void ShowWarning(const std::string& text) override;
    platform::Status CopyPreviewSelection() override;
    void PrintPreview() override;
    void RunCamera() override;

private:
    FragCallWindow& window_;
    app::Application& app_;
    app::MainFrameHub& hub_;
    QString peakText_;
    bool applying_ = false;
    // Shown while the calls are applied.
    platform::qt::WaitCursor wait_;
};

}  // namespace explorer
