#include "explorer/assembly/CapDlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/qt/AnsiText.h"
#include "resources/ProgramImages.h"
#include "uikit/AnimateCtrl.h"
#include "uikit/WyvMessages.h"

using app::CTWDialog;

using uikit::CAnimateCtrl;
using uikit::WyvSetDlgItemText;

namespace explorer {

bool CCapDlg::HubRunHost::StartAssemblyThread(CAssemblyJob* job) {
    return m_hub.OnAppNotify(app::AppNotify::startAssembly, job) != 0;
}

bool CCapDlg::HubRunHost::AttachAssemblyResult(CAssemblyJob* job) {
    return m_hub.OnAppNotify(app::AppNotify::attachAssembly, job) != 0;
}

CCapDlg::CCapDlg(app::MainFrameHub& hub, const app::TopFrames& frames, QWidget* parent)
    : CTWDialog(kTemplateId, frames, parent),
      m_host(hub),
      m_relay(m_run,
              [this](std::function<void()> call) {
                  // Safe from any thread; a call still queued when the dialog goes is dropped.
                  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
              }),
      m_run(*this, m_host) {
    setWindowTitle(QStringLiteral("Assembly progress"));
    // No system menu: the run ends only through the engine.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Plays from the moment the dialog is made until the run ends.
    m_animation = new CAnimateCtrl(this);
    m_animation->setObjectName(QStringLiteral("animation"));
    m_animation->Open(resources::AssemblyAnimationFrames());

    m_text = new QLabel(QStringLiteral("Assembly started"), this);
    m_text->setObjectName(QStringLiteral("progressText"));
    // Room for two lines of the longest report, so that the dialog keeps its size.
    m_text->setMinimumWidth(m_text->fontMetrics().averageCharWidth() * 60);
    m_text->setMinimumHeight(m_text->fontMetrics().lineSpacing() * 3);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setWordWrap(true);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);

    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    QObject::connect(m_cancel, &QPushButton::clicked, this, &CCapDlg::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_animation, 0, Qt::AlignHCenter);
    column->addWidget(m_text, 1);
    column->addWidget(m_bar);
    column->addWidget(m_cancel, 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);
}

CCapDlg::~CCapDlg() = default;

void CCapDlg::showEvent(QShowEvent* event) {
    CTWDialog::showEvent(event);
    if (!m_startPosted) {
        // The run starts from the event loop, once the dialog can be seen.
        m_startPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_run.Start(&m_relay);
                if (m_cancelledEarly) {
                    m_run.Cancel();  // pressed before the run began, which clears the event
                }
            },
            Qt::QueuedConnection);
    }
}

void CCapDlg::reject() {
    m_cancelledEarly = !m_run.IsRunning() && !m_ended;
    m_run.Cancel();
}

void CCapDlg::closeEvent(QCloseEvent* event) {
    if (!m_ended) {
        event->ignore();
        reject();
        return;
    }
    CTWDialog::closeEvent(event);
}

void CCapDlg::ShowProgressText(const std::string& text) {
    WyvSetDlgItemText(m_text, platform::qt::FromAnsi(text));
}

void CCapDlg::ShowProgressPercent(std::int32_t percent) {
    m_bar->setRange(0, 100);
    m_bar->setValue(percent);
}

void CCapDlg::EndRun(std::int32_t result) {
    m_ended = true;
    m_animation->Stop();
    QDialog::done(result == IdOk ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace explorer
