/*
 * Turns the application's focus changes into toolbar switches and View menu merges for one frame.
 * Focus entering from outside takes the window path, a move inside the frame the pane path. Both
 * record the pane type in lastActive_, by which the pane path skips a repeat.
 */
#include "app/api/FramePaneActivation.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <utility>

#include "app/api/CommandIds.h"
#include "app/api/FrameToolBarSwitch.h"
#include "platform/qt/PaneMenuMerge.h"

namespace app {

namespace {

constexpr platform::qt::PaneMenuMarkers kPaneMenuMarkers{cmd::kPaneMenuStart, cmd::kPaneMenuEnd};

}  // namespace

FramePaneActivation::FramePaneActivation(QMainWindow& frame, platform::qt::CommandActions& actions,
                                         FrameToolBarSwitch& bars, ActivePaneType activePane,
                                         PaneMenu paneMenu)
    : frame_(frame),
      actions_(actions),
      bars_(bars),
      activePane_(std::move(activePane)),
      paneMenu_(std::move(paneMenu)) {
    // The lambda holds this, so the connection must end before this object does; frame_ as context
    // only ends it with the frame.
    focusWatch_ =
        QObject::connect(qApp, &QApplication::focusChanged, &frame_,
                         [this](QWidget* old, QWidget* now) { OnFocusChanged(old, now); });
}

FramePaneActivation::~FramePaneActivation() {
    Stop();
}

void FramePaneActivation::Stop() {
    // Disconnecting twice does no harm, so the destructor may follow an earlier Stop by the frame.
    QObject::disconnect(focusWatch_);
}

void FramePaneActivation::OnFocusChanged(const QWidget* old, const QWidget* now) {
    // The focus leaving for another window is that window's business.
    if (now == nullptr || !frame_.isAncestorOf(now)) {
        return;
    }
    // A null old means that no widget of this application had the focus, for example on return
    // from another program; that counts as entering the window.
    if (old == nullptr || !frame_.isAncestorOf(old)) {
        OnFrameActivated();
    } else {
        NotePaneActivation();
    }
}

void FramePaneActivation::PrepareMenus(const std::vector<int>& paneTypes) {
    const platform::qt::CommandMenuBuilder builder(actions_);
    for (const int type : paneTypes) {
        if (const platform::qt::MenuItemSpec* menu = paneMenu_(type)) {
            builder.AddCommands({menu, 1});
        }
    }
    platform::qt::HidePaneMenuMarkers(actions_, kPaneMenuMarkers);
}

// Runs in full even for an unchanged pane type, because another window may have put its own
// buttons on the shared bars meanwhile.
void FramePaneActivation::OnFrameActivated() {
    lastActive_ = activePane_();
    bars_.OnWindowActivated(lastActive_);
    MergePaneMenu(lastActive_);
}

void FramePaneActivation::NotePaneActivation() {
    const int pane = activePane_();
    // Without an active pane the last one's toolbar and menu stay. With lastActive_ at 2, an
    // answer of 0 or 2 changes nothing, while 3 switches both.
    if (pane == ToolBarKinds::paneNone || pane == lastActive_) {
        return;
    }
    lastActive_ = pane;
    bars_.OnPaneActivated(pane);
    MergePaneMenu(pane);
}

void FramePaneActivation::MergePaneMenu(int paneType) {
    if (const platform::qt::MenuItemSpec* menu = paneMenu_(paneType)) {
        platform::qt::MergePaneMenu(*frame_.menuBar(), *menu,
                                    platform::qt::CommandMenuBuilder(actions_), kPaneMenuMarkers);
    }
}

}  // namespace app
