#pragma once

// The progress dialog of a trim calculation, "Fragment Trimming Progress" (201): it starts the
// calculation's worker once it shows, plays an animation and moves its bar while the worker
// runs, turns Cancel into "Wait..." until the worker stops, and ends with the worker's result
// once the worker is gone.

#include <vector>

#include "app/api/TWDialog.h"
#include "explorer/model/TrimCalculation.h"

namespace uikit {
class CAnimateCtrl;
}  // namespace uikit
class QProgressBar;
class QPushButton;

namespace explorer {

class CTrimProgress final : public app::CTWDialog, private TrimProgressView {
public:
    static constexpr int kTemplateId = 201;

    // A dialog over the tasks; `frames` must outlive it.
    CTrimProgress(const app::TopFrames& frames, std::vector<TrimTask> tasks, QWidget* parent,
                  TrimCalculation::Worker worker = TrimCalculation::Worker::thread);
    ~CTrimProgress() override;

    // After DoModal: the result and one count per task.
    const TrimOutcome& Outcome() const { return m_outcome; }
    QPushButton* CancelButton() const { return m_cancel; }
    QProgressBar* Bar() const { return m_bar; }

protected:
    void showEvent(QShowEvent* event) override;
    // Cancel, Esc and the close box only ask the worker to stop.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowTrimProgress(std::int32_t position) override;
    void EndTrimCalculation(TrimOutcome outcome) override;

    std::vector<TrimTask> m_tasks;
    TrimOutcome m_outcome;
    uikit::CAnimateCtrl* m_animation = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_started = false;
    bool m_ended = false;
    // Destroyed first: waits for a worker that still runs.
    TrimCalculation m_calculation;
};

}  // namespace explorer
