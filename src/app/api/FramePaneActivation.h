#pragma once

// What a fragment or contig window does when it or one of its panes becomes active: the focus
// entering the window from outside activates the window (the main frame's window toolbar shows
// the window's buttons), a move of the focus to another pane activates that pane (the pane
// toolbar shows its type); each time the View menu shows the active pane's menu between its two
// hidden markers. Panes are told apart by their pane toolbar types.

#include <QMetaObject>
#include <functional>
#include <vector>

#include "platform/qt/CommandMenus.h"

class QMainWindow;
class QWidget;

namespace app {

class FrameToolBarSwitch;

class FramePaneActivation {
public:
    // The pane toolbar type of the pane that has the focus (0: none).
    using ActivePaneType = std::function<int()>;
    // The menu of a pane type; null for none.
    using PaneMenu = std::function<const platform::qt::MenuItemSpec*(int paneType)>;

    // Watches the focus from now on; the frame, its actions and the switch must outlive this
    // object, or the frame calls Stop first.
    FramePaneActivation(QMainWindow& frame, platform::qt::CommandActions& actions,
                        FrameToolBarSwitch& bars, ActivePaneType activePane, PaneMenu paneMenu);
    ~FramePaneActivation();
    FramePaneActivation(const FramePaneActivation&) = delete;
    FramePaneActivation& operator=(const FramePaneActivation&) = delete;

    // Hides the View menu's markers and makes the actions of every pane's menu, so that the
    // panes' commands run before their menu was first shown.
    void PrepareMenus(const std::vector<int>& paneTypes);
    // The window became the active one.
    void OnFrameActivated();
    // The focus may have moved to another pane.
    void NotePaneActivation();
    // No focus move reaches the frame any more (its panes are going).
    void Stop();

private:
    void OnFocusChanged(const QWidget* old, const QWidget* now);
    void MergePaneMenu(int paneType);

    QMainWindow& frame_;
    platform::qt::CommandActions& actions_;
    FrameToolBarSwitch& bars_;
    ActivePaneType activePane_;
    PaneMenu paneMenu_;
    int lastActive_ = 0;
    QMetaObject::Connection focusWatch_;
};

}  // namespace app
