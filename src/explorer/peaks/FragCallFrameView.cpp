#include "explorer/peaks/FragCallFrameView.h"

#include <QGuiApplication>

#include <memory>

#include "app/api/AppShell.h"
#include "app/api/TWDialog.h"
#include "explorer/peaks/FragCallFrame.h"
#include "explorer/peaks/FragCallPreview.h"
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
    return m_frame.m_session->Settings().m_replace_ns != 0;
}

bool FragCallFrameView::ReplacesEdited() const {
    return m_frame.m_session->Settings().m_replace_edited != 0;
}

void FragCallFrameView::ToggleReplaceNs() {
    m_frame.m_session->ToggleReplaceNs();
    m_frame.m_actions->UpdateAll();
}

void FragCallFrameView::ToggleReplaceEdited() {
    m_frame.m_session->ToggleReplaceEdited();
    m_frame.m_actions->UpdateAll();
}

void FragCallFrameView::CheckAll(bool checked) {
    if (checked) {
        m_frame.m_session->CheckAll();
    } else {
        m_frame.m_session->UncheckAll();
    }
    m_frame.ShowCheckMarks();
}

void FragCallFrameView::ApplyAndClose() {
    if (m_frame.m_applying) {
        return;
    }
    m_frame.m_applying = true;
    m_frame.setEnabled(false);
    m_frame.m_wait.Begin();
    auto notices = std::make_shared<HubPeakCallNotices>(m_frame.m_app, m_frame.m_hub);
    m_frame.m_session->Apply(*notices, [this, notices](std::int32_t) {
        m_frame.m_wait.End();
        m_frame.m_applying = false;
        m_frame.close();
    });
}

void FragCallFrameView::CloseWindow() {
    m_frame.close();
}

// --- The preview pane ---------------------------------------------------------------------

const CKySeqFrag& FragCallFrameView::Previewed() const {
    return m_frame.m_preview->Shown();
}

std::int32_t FragCallFrameView::PreviewCaret() const {
    return m_frame.m_preview->Caret();
}

std::pair<std::int32_t, std::int32_t> FragCallFrameView::PreviewSelection() const {
    return m_frame.m_preview->Selection();
}

void FragCallFrameView::PutPreviewCaret(std::int32_t position) {
    m_frame.m_preview->PutCaret(position);
}

void FragCallFrameView::SelectPreview(std::int32_t first, std::int32_t last) {
    m_frame.m_preview->Select(first, last);
}

void FragCallFrameView::ActivatePreview() {
    m_frame.m_preview->Activate();
    m_frame.UpdateStatus();
}

QString FragCallFrameView::PeakStatus() {
    // While the left button is down the pane keeps what it shows.
    const bool mouseDown = (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
    m_peakText = platform::qt::FromAnsi(
        PeakCountText(mouseDown, platform::qt::ToAnsi(m_peakText), m_frame.m_session->Current(),
                      m_frame.m_session->Working(), m_frame.m_session->ChangedCount()));
    return m_peakText;
}

bool FragCallFrameView::DontCountGaps() const {
    return m_frame.m_app.FragView().m_dont_count_gaps != 0;
}

void FragCallFrameView::StoreDontCountGaps(bool dontCount) {
    m_frame.m_app.FragView().m_dont_count_gaps = dontCount ? 1 : 0;
    m_frame.m_app.SaveSettings();
}

const app::TopFrames& FragCallFrameView::Frames() const {
    return m_frame.m_app.Frames();
}

void FragCallFrameView::ShowWarning(const std::string& text) {
    TwMessageBox(m_frame.m_app.Frames(), text);
}

platform::Status FragCallFrameView::CopyPreviewSelection() {
    return m_frame.m_preview->CopySelection();
}

void FragCallFrameView::PrintPreview() {
    m_frame.m_preview->PrintPreview(m_frame.m_app.Printer());
}

void FragCallFrameView::RunCamera() {
    if (const platform::Status done = m_frame.m_preview->RunCamera(); !done) {
        ShowWarning(done.reason());
    }
}

}  // namespace explorer
