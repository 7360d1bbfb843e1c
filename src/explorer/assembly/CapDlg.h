#pragma once

// The assembly progress dialog "Assembly progress" (161): it carries one assembly run, has the
// main frame start its worker once the dialog shows, plays an animation while the run lasts,
// shows the newest progress text and percentage, passes Cancel on to the engine, and when the
// engine has ended and the worker is gone has the main frame attach a successful run. The engine's
// reports reach it coalesced, so a run of hundreds of thousands of reports never floods the event
// loop.

#include <cstdint>
#include <string>

#include "app/api/AppShell.h"
#include "app/api/TWDialog.h"
#include "explorer/model/AssemblyRunRelay.h"
#include "sequencing/assembly/AssemblyRun.h"
#include "sequencing/host/AssemblyRunHost.h"

namespace uikit {
class CAnimateCtrl;
}  // namespace uikit
class QLabel;
class QProgressBar;
class QPushButton;

namespace explorer {

class CCapDlg final : public app::CTWDialog, private AssemblyProgressView {
public:
    static constexpr int kTemplateId = 161;

    // A dialog whose run the hub starts (code 0) and attaches (code 1); the hub and the frames
    // must outlive the dialog. Fill the job before DoModal.
    CCapDlg(app::MainFrameHub& hub, const app::TopFrames& frames, QWidget* parent);
    // Cancels and waits for a worker that still runs; the job goes with the dialog.
    ~CCapDlg() override;

    CAssemblyJob& GetJob() { return m_run.GetJob(); }

    // DoModal answers IdOk when the run was handed to the hub for attaching, IdCancel when it
    // failed, was cancelled or could not start.

protected:
    void showEvent(QShowEvent* event) override;
    // Cancel and Esc only ask the engine to stop; the dialog stays until the engine ends.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The hub as the run's host.
    class HubRunHost final : public AssemblyRunHost {
    public:
        explicit HubRunHost(app::MainFrameHub& hub) : m_hub(hub) {}
        bool StartAssemblyThread(CAssemblyJob* job) override;
        bool AttachAssemblyResult(CAssemblyJob* job) override;

    private:
        app::MainFrameHub& m_hub;
    };

    void ShowProgressText(const std::string& text) override;
    void ShowProgressPercent(std::int32_t percent) override;
    void EndRun(std::int32_t result) override;

    HubRunHost m_host;
    // The relay outlives the run, whose destructor waits for the worker that calls the relay.
    AssemblyRunRelay m_relay;
    CAssemblyRun m_run;
    uikit::CAnimateCtrl* m_animation = nullptr;
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_startPosted = false;
    bool m_cancelledEarly = false;  // Cancel came before the run began
    bool m_ended = false;
};

}  // namespace explorer
