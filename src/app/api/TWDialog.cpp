/*
 * Runs dialogs and message boxes while a scoped guard holds the other top-level frame disabled.
 * Each function gets that frame from TopFrames, creates the guard and then blocks in the kit's
 * modal call, so the guard ends only once the answer is known. TwMessageSink takes the same path.
 */
#include "app/api/TWDialog.h"

#include <QWidget>

#include "app/api/TopFrames.h"
#include "platform/qt/WindowDisable.h"
#include "uikit/WyvMessages.h"

using uikit::CWyvDialog;
using uikit::WyvMessageBox;
using uikit::WyvMessageBoxEx;

namespace app {

CTWDialog::CTWDialog(int templateId, const app::TopFrames& frames, QWidget* parent)
    : CWyvDialog(templateId, parent), frames_(frames) {}

int CTWDialog::DoModal() {
    // The other frame is looked up once, before the modal run.
    const platform::qt::ScopedWindowDisable disabled(frames_.OtherTopFrame());
    return CWyvDialog::DoModal();
}

platform::MessageAnswer TwMessageBox(const app::TopFrames& frames, std::string_view text,
                                     platform::MessageBoxType type) {
    const platform::qt::ScopedWindowDisable disabled(frames.OtherTopFrame());
    return WyvMessageBox(text, type);
}

platform::MessageAnswer TwMessageBox(const app::TopFrames& frames, QWidget* owner,
                                     std::string_view text, platform::MessageBoxType type) {
    if (owner == nullptr) {
        return TwMessageBox(frames, text, type);
    }
    // The frame the box stands over stays enabled, whichever frame is active.
    QWidget* other = frames.OtherTopFrame();
    // With the explorer active and the owner in the main frame, OtherTopFrame gives the main
    // frame, which is the owner's own window; null is then passed so that it is not disabled.
    if (other == owner->window()) {
        other = nullptr;
    }
    const platform::qt::ScopedWindowDisable disabled(other);
    return WyvMessageBoxEx(owner, text, std::nullopt, type);
}

void TwMessageSink::ShowWarning(const std::string& text) {
    TwMessageBox(frames_, owner_, text,
                 {platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, 0});
}

}  // namespace app
