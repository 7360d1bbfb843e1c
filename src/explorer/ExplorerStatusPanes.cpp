/*
 * Fills the explorer's mode, set and message labels from a status input, and manages a progress
 * bar that exists just between the begin and end of a load. Show can be called repeatedly, for
 * instance from the timer that UpdateWhileIdle starts. Loading borrows the message label, so its
 * text stays there until a later Show replaces it.
 */
#include "explorer/ExplorerStatusPanes.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

#include "platform/Windows1252.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/Commands.h"

namespace explorer {

using platform::qt::FromAnsi;

namespace {

constexpr int kLoadProgressWidth = 100;
constexpr int kPercentMax = 100;

QLabel* SunkenPane(QWidget* parent) {
    auto* pane = new QLabel(parent);
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    return pane;
}

}  // namespace

ExplorerStatusPanes::ExplorerStatusPanes(QWidget& infoBar, QStatusBar& statusBar, int modeWidth)
    : statusBar_(statusBar),
      mode_(SunkenPane(&infoBar)),
      set_(SunkenPane(&infoBar)),
      message_(new QLabel(&statusBar)) {
    auto* layout = new QHBoxLayout(&infoBar);
    layout->setContentsMargins(1, 0, 1, 2);
    layout->addWidget(mode_);
    // The stretch factor gives the set pane all the width that the fixed mode pane leaves.
    layout->addWidget(set_, 1);
    mode_->setFixedWidth(modeWidth);
    statusBar_.addWidget(message_, 1);
}

void ExplorerStatusPanes::SetModeWidth(int width) {
    mode_->setFixedWidth(std::max(0, width));
}

void ExplorerStatusPanes::Show(const ExplorerStatusInput& input, int treeView) {
    // Before the first Show no project is remembered, which counts as a difference, so the message
    // is written even with the button down.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) ||
        messageProject_ != input.projectGeneration) {
        message_->setText(FromAnsi(ExplorerMessagePaneText(input)));
        messageProject_ = input.projectGeneration;
    }
    set_->setText(FromAnsi(ExplorerSetPaneText(input)));
    mode_->setText(FromAnsi(ExplorerModePaneText(treeView)));
}

void ExplorerStatusPanes::UpdateWhileIdle(QWidget& window, std::function<void()> update) {
    // The window owns the timer, so the updates end with it. The first one comes after a full
    // interval, not at once.
    auto* timer = new QTimer(&window);
    timer->setInterval(platform::qt::CommandActions::IdleInterval);
    QObject::connect(timer, &QTimer::timeout, &window, [&window, update = std::move(update)] {
        if (window.isVisible()) {
            update();
        }
    });
    timer->start();
}

QString ExplorerStatusPanes::ModeText() const {
    return mode_->text();
}

QString ExplorerStatusPanes::SetText() const {
    return set_->text();
}

QString ExplorerStatusPanes::MessageText() const {
    return message_->text();
}

void ExplorerStatusPanes::BeginLoadProgress(const std::string& path) {
    // Removes the bar of a load that was not ended, so that two never stand side by side.
    EndLoadProgress();
    message_->setText(FromAnsi("Loading project file " + platform::TextOfFileName(path) + ": "));
    progress_ = new QProgressBar(&statusBar_);
    progress_->setRange(0, kPercentMax);
    progress_->setFixedWidth(kLoadProgressWidth);
    statusBar_.addWidget(progress_);
    progress_->show();
}

void ExplorerStatusPanes::SetLoadProgress(std::uint32_t percent) {
    if (progress_ == nullptr) {
        return;
    }
    // The limit is applied while the value is still unsigned: 250 becomes 100, and a huge value
    // cannot turn negative in the cast.
    const int value = static_cast<int>(std::min<std::uint32_t>(percent, kPercentMax));
    if (progress_->value() != value) {
        progress_->setValue(value);
    }
}

void ExplorerStatusPanes::EndLoadProgress() {
    if (progress_ != nullptr) {
        // Removing a widget from a status bar only hides it, so it is deleted here as well. The
        // null pointer then makes a late SetLoadProgress or a second end do nothing.
        statusBar_.removeWidget(progress_);
        delete progress_;
        progress_ = nullptr;
    }
}

}  // namespace explorer
