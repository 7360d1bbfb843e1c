#pragma once

// The secondary-peak window as its commands see it (FragCallView): the replacement options,
// the check marks, OK and Cancel, and the preview pane, answered from the window's session,
// preview and the application's settings. The window owns one and registers its commands with
// it.

#include <QString>

#include "explorer/peaks/FragCallView.h"

namespace explorer {

class FragCallFrame;

class FragCallFrameView final : public FragCallView {
public:
    explicit FragCallFrameView(FragCallFrame& frame) : m_frame(frame) {}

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
    FragCallFrame& m_frame;
    QString m_peakText;
};

}  // namespace explorer
