#pragma once

// The program's dialog base and message box: for the time of their modal run they disable the
// other top-level frame too (app/api/TopFrames.h), so that the user cannot work in the explorer
// while a dialog of a contig window is open, nor the other way round. A frame that was disabled
// before (by a tool window) stays disabled afterwards.

#include <string>
#include <string_view>

#include "platform/MessageBoxType.h"
#include "uikit/WyvDialog.h"
#include "uikit/model/KitMessages.h"

namespace app {

class TopFrames;

class CTWDialog : public uikit::CWyvDialog {
public:
    // `frames` must outlive the dialog.
    CTWDialog(int templateId, const app::TopFrames& frames, QWidget* parent);

    // The modal run with the other top-level frame disabled.
    int DoModal() override;

private:
    const app::TopFrames& frames_;
};

// The kit's message box (owned by the active top-level frame) with the other top-level frame
// disabled while it shows.
platform::MessageAnswer TwMessageBox(const app::TopFrames& frames, std::string_view text,
                                     platform::MessageBoxType type = {});
// The same box owned by `owner` (a pane or a dialog, which has the focus back when the box
// closes); a null owner is the active top-level frame.
platform::MessageAnswer TwMessageBox(const app::TopFrames& frames, QWidget* owner,
                                     std::string_view text, platform::MessageBoxType type = {});

// The kit's message sink for the window side: each warning shows in the program's message box
// (OK button, warning icon) owned by `owner` (null: the active top-level frame); `frames` and the
// owner must outlive the sink.
class TwMessageSink final : public uikit::WyvMessageSink {
public:
    explicit TwMessageSink(const app::TopFrames& frames, QWidget* owner = nullptr)
        : frames_(frames), owner_(owner) {}
    void ShowWarning(const std::string& text) override;

private:
    const app::TopFrames& frames_;
    QWidget* owner_;
};

}  // namespace app
