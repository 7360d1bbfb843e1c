#pragma once

// The program's dialog base and message box: for the time of their modal run they disable the
// other top-level frame too (app/api/TopFrames.h), so that the user cannot work in the explorer
// while a dialog of a contig window is open, nor the other way round. A frame that was disabled
// before (by a tool window) stays disabled afterwards.

#include <string_view>

#include <string>

#include "platform/MessageBoxType.h"
#include "uikit/WyvDialog.h"
#include "uikit/model/KitMessages.h"

namespace app {
class TopFrames;
}

class CTWDialog : public CWyvDialog {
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

// The kit's message sink for the window side: each warning shows in the program's message box
// (OK button, warning icon) over `frames`, which must outlive the sink.
class TwMessageSink final : public WyvMessageSink {
public:
    explicit TwMessageSink(const app::TopFrames& frames) : frames_(frames) {}
    void ShowWarning(const std::string& text) override;

private:
    const app::TopFrames& frames_;
};
