/*
 * Answers the window's commands by forwarding them to the session, the preview pane or the
 * application's settings, all reached through FragCallWindow and the application. Changes go to
 * the session first, and the window is then told to refresh what it shows. Applying is the one
 * operation that may span several events: applying_ is set for its duration, and the window
 * refuses to close while it is set.
 */
#include "explorer/peaks/FragCallFrameView.h"

#include <QGuiApplication>

#include <memory>

#include "app/api/AppShell.h"
#include "app/api/TWDialog.h"
#include "explorer/peaks/FragCallPreview.h"
#include "explorer/peaks/model/PeakCallSession.h"
#include "explorer/peaks/model/PreviewPositions.h"
#include "explorer/tools/ToolWindowBars.h"
#include "explorer/tools/ToolWindows.h"
#include "platform/qt/AnsiText.h"
#include "records/fragwin/CallPeaksSettings.h"
#include "records/fragwin/FragViewSettings.h"

using app::TwMessageBox;
using explorer::PeakCallNotices;
using explorer::PeakCountText;

namespace explorer {

namespace {

// The write-back of a run as the main frame hears it.
class HubPeakCallNotices final : public PeakCallNotices {
public:
    HubPeakCallNotices(app::Application& application, app::MainFrameHub& hub)
        : m_app(application), m_hub(hub) {}
    // Passes on just the fragment's key, not the fragment itself.
    void FragmentWritten(const CKySeqFrag& fragment) override {
        NotifyFragmentWritten(m_hub, fragment.m_key);
    }
    void RunWritten() override { NotifyProjectWritten(m_app, m_hub); }

private:
    app::Application& m_app;
    app::MainFrameHub& m_hub;
};

}  // namespace

bool FragCallFrameView::ReplacesNs() const {
    return window_.CallSession().Settings().m_replace_ns != 0;
}

bool FragCallFrameView::ReplacesEdited() const {
    return window_.CallSession().Settings().m_replace_edited != 0;
}

// The session flips the setting; the refresh then lets the button's check mark follow it.
void FragCallFrameView::ToggleReplaceNs() {
    window_.CallSession().ToggleReplaceNs();
    window_.UpdateCommands();
}

void FragCallFrameView::ToggleReplaceEdited() {
    window_.CallSession().ToggleReplaceEdited();
    window_.UpdateCommands();
}

// Changes the session alone, so the list has to be redrawn from it afterwards.
void FragCallFrameView::CheckAll(bool checked) {
    if (checked) {
        window_.CallSession().CheckAll();
    } else {
        window_.CallSession().UncheckAll();
    }
    window_.ShowCheckMarks();
}

// Starts the write-back and closes the window from the completion callback, which may come after
// this method has returned. The flag is raised before anything else, so a repeated OK finds it and
// returns.
void FragCallFrameView::ApplyAndClose() {
    if (applying_) {
        return;
    }
    applying_ = true;
    window_.Disable();
    wait_.Begin();
    auto notices = std::make_shared<HubPeakCallNotices>(app_, hub_);
    // Apply gets the notices by reference; the copy of the shared pointer in the callback keeps
    // them alive until the run has finished.
    window_.CallSession().Apply(*notices, [this, notices](std::int32_t) {
        wait_.End();
        // Must come before CloseWindow: closeEvent ignores the request while the flag is set, and
        // the disabled window would stay open.
        applying_ = false;
        window_.CloseWindow();
    });
}

void FragCallFrameView::CloseWindow() {
    window_.CloseWindow();
}

// --- The preview pane ---------------------------------------------------------------------

const CKySeqFrag& FragCallFrameView::Previewed() const {
    return window_.PreviewPane().Shown();
}

std::int32_t FragCallFrameView::PreviewCaret() const {
    return window_.PreviewPane().Caret();
}

std::pair<std::int32_t, std::int32_t> FragCallFrameView::PreviewSelection() const {
    return window_.PreviewPane().Selection();
}

void FragCallFrameView::PutPreviewCaret(std::int32_t position) {
    window_.PreviewPane().PutCaret(position);
}

void FragCallFrameView::SelectPreview(std::int32_t first, std::int32_t last) {
    window_.PreviewPane().Select(first, last);
}

// The status is refreshed here directly, so the new caret or selection shows without waiting for
// an idle update.
void FragCallFrameView::ActivatePreview() {
    window_.PreviewPane().Activate();
    window_.UpdateStatus();
}

// The previous text is handed in together with the button state, and the result is kept in
// peakText_ for the next call. That is how the text can stand still during a drag.
QString FragCallFrameView::PeakStatus() {
    // While the left button is down the pane keeps what it shows.
    const bool mouseDown = (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
    peakText_ = platform::qt::FromAnsi(
        PeakCountText(mouseDown, platform::qt::ToAnsi(peakText_), window_.CallSession().Current(),
                      window_.CallSession().Working(), window_.CallSession().ChangedCount()));
    return peakText_;
}

bool FragCallFrameView::DontCountGaps() const {
    return app_.FragView().m_dont_count_gaps != 0;
}

// The choice lives in the application's fragment view settings, not in this window, and is saved
// at once, so it outlasts the window.
void FragCallFrameView::StoreDontCountGaps(bool dontCount) {
    app_.FragView().m_dont_count_gaps = dontCount ? 1 : 0;
    app_.SaveSettings();
}

const app::TopFrames& FragCallFrameView::Frames() const {
    return app_.Frames();
}

void FragCallFrameView::ShowWarning(const std::string& text) {
    TwMessageBox(app_.Frames(), text);
}

// Hands a failure back to the Copy command, which shows it; RunCamera below shows its own.
platform::Status FragCallFrameView::CopyPreviewSelection() {
    return window_.PreviewPane().CopySelection();
}

void FragCallFrameView::PrintPreview() {
    window_.PreviewPane().PrintPreview(app_.Printer());
}

void FragCallFrameView::RunCamera() {
    if (const platform::Status done = window_.PreviewPane().RunCamera(); !done) {
        ShowWarning(done.reason());
    }
}

}  // namespace explorer
