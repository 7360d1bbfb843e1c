/*
 * Runs a trim calculation behind a dialog. The first show hands the tasks to the calculation,
 * which reports back through ShowTrimProgress and EndTrimCalculation by calls queued to the
 * dialog's thread. A cancel is only passed on to the calculation; the dialog stays open until
 * EndTrimCalculation stores the outcome and closes it.
 */
#include "explorer/trim/TrimProgressDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "resources/ProgramImages.h"
#include "uikit/AnimateCtrl.h"

using app::CTWDialog;

using uikit::CAnimateCtrl;

namespace explorer {

CTrimProgress::CTrimProgress(const app::TopFrames& frames, std::vector<TrimTask> tasks,
                             QWidget* parent, TrimCalculation::Worker worker)
    : CTWDialog(kTemplateId, frames, parent),
      m_tasks(std::move(tasks)),
      m_calculation(
          *this,
          [this](std::function<void()> call) {
              // Safe from any thread; a call still queued when the dialog goes is dropped.
              QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
          },
          worker) {
    setWindowTitle(QStringLiteral("Fragment Trimming Progress"));
    // CustomizeWindowHint with only the title hint leaves out the close button, but a close can
    // still come from the window system, so closeEvent handles it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    m_animation = new CAnimateCtrl(this);
    m_animation->setObjectName(QStringLiteral("1002"));
    m_animation->Open(resources::AssemblyAnimationFrames());

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("1147"));
    m_bar->setRange(0, CFragTrimJob::progressRange);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("2"));
    connect(m_cancel, &QPushButton::clicked, this, &CTrimProgress::reject);

    auto* row = new QHBoxLayout(this);
    row->addWidget(m_animation);
    auto* column = new QVBoxLayout;
    column->addWidget(m_bar);
    column->addWidget(m_cancel, 0, Qt::AlignHCenter);
    row->addLayout(column, 1);
    setMinimumWidth(fontMetrics().averageCharWidth() * 50);
}

CTrimProgress::~CTrimProgress() = default;

void CTrimProgress::showEvent(QShowEvent* event) {
    CTWDialog::showEvent(event);
    // A later show must not start again: m_tasks has been moved from by then.
    if (!m_started) {
        m_started = true;
        m_calculation.Start(std::move(m_tasks));
    }
}

void CTrimProgress::reject() {
    if (m_ended) {
        return;
    }
    m_cancel->setText(QStringLiteral("Wait..."));
    m_cancel->setEnabled(false);
    m_calculation.Cancel();
}

void CTrimProgress::closeEvent(QCloseEvent* event) {
    // While the calculation runs, a close becomes a cancel request; letting it through would hide
    // the dialog before there is an outcome.
    if (!m_ended) {
        event->ignore();
        reject();
        return;
    }
    CTWDialog::closeEvent(event);
}

void CTrimProgress::ShowTrimProgress(std::int32_t position) {
    m_bar->setValue(position);
}

void CTrimProgress::EndTrimCalculation(TrimOutcome outcome) {
    // Set before done, so that from here on reject does nothing and closeEvent lets a close
    // through.
    m_ended = true;
    m_outcome = std::move(outcome);
    m_animation->Stop();
    // Calls done directly because the reject override never closes the dialog.
    QDialog::done(static_cast<int>(m_outcome.result));
}

}  // namespace explorer
