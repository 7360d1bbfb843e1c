#pragma once

// The skeleton every document window with panes stands on (the fragment and contig windows):
// it owns the window's pane table (each pane's number, widget or empty place, command targets,
// pane toolbar type and pane menu, and the layout that maximises it), lays the panes out by
// the document's layout and keeps the layout the user leaves, routes each command [active
// pane, frame, application], builds the menu bar, the status panes with their idle update and
// the hold on the main frame's toolbars, and closes or brings forward the window inside the
// main frame. The window's frame keeps only its switchboard between the panes.

#include <QMetaObject>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/api/PaneBars.h"
#include "app/api/PaneLayoutView.h"
#include "app/model/PaneFrameRules.h"
#include "platform/qt/CommandId.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/CoolMenuManager.h"

namespace uikit {
class CViewManager;
}  // namespace uikit
class QMainWindow;
class QPoint;
class QToolButton;
class QWidget;

namespace platform {
class Profile;
}

namespace platform::qt {
class CommandActions;
class CommandTarget;
}  // namespace platform::qt

namespace app {

class FramePaneActivation;
class FrameToolBars;
class FrameToolBarSwitch;
class TopFrames;

// One pane of the table.
struct PaneSlot {
    using Targets = std::function<std::vector<const platform::qt::CommandTarget*>()>;

    PaneRule rule;
    // The pane's widget; null when no library supplied the pane (an empty place of `title`
    // stands in the layout).
    QWidget* widget = nullptr;
    // The pane's name in the layout editor and on tabs, unless its widget has a window title.
    const char* title = "";
    // The pane's command targets, first on the route while the pane is active (may be empty).
    Targets commands;
    // The widget that takes the focus when the pane is activated (empty: the widget's focus
    // proxy, or the widget).
    std::function<QWidget*()> focus;
};

// The status panes of the window's status bar; a click on an enabled one runs its command.
struct StatusPaneSpec {
    platform::qt::CommandId id = 0;
    bool enabled = false;
};

struct PaneFrameSpec {
    // The profile section of the pane layouts and the layouts the layout editor offers.
    const char* profileSection = "";
    const char* layoutPresets = "";
    std::span<const platform::qt::MenuItemSpec> menuBar;
    // The commands no menu shows beyond the shared ones (PaneFrameKeyCommands).
    std::vector<std::span<const platform::qt::MenuItemSpec>> keyCommands;
    // The window toolbar's kind and buttons, each pane type's menu and buttons, and the images
    // of the window's own commands.
    int windowKind = 0;
    std::span<const platform::qt::ToolButtonSpec> windowButtons;
    std::span<const PaneBars> paneBars;
    std::span<const platform::qt::CommandImage> images;
    // The Window Toolbar and Pane Toolbar commands.
    platform::qt::CommandId windowToolBarCommand = 0;
    platform::qt::CommandId paneToolBarCommand = 0;
    std::vector<StatusPaneSpec> statusPanes;
    // A status pane whose command has no text now: true keeps the text it shows, false clears it.
    bool statusKeepsText = false;
    // Commands no target handles are disabled (true) or keep their state (false).
    bool disableUnhandled = true;
    // The pane made active after maximising or restoring while no pane was active (0: none).
    int paneAfterToggle = 0;
};

class PaneFrame final : public PaneLayoutView {
public:
    // Gives `frame` its client area, in which the panes are laid out; layout errors are shown
    // over `frames`. The frame, the profile and the frames must outlive this object.
    PaneFrame(QMainWindow& frame, platform::Profile& profile, const TopFrames& frames,
              PaneFrameSpec spec);
    ~PaneFrame() override;
    PaneFrame(const PaneFrame&) = delete;
    PaneFrame& operator=(const PaneFrame&) = delete;

    // Where the panes are made.
    QWidget* Client() const { return client_; }

    // Adds the pane in its place of the layout (the order of the calls).
    void AddPane(PaneSlot slot);
    // Lays out the panes by the document's layout, or by the fallback when it is not usable.
    void OpenLayout(const std::string& stored, const std::string& fallback,
                    const std::function<bool(const std::string&)>& usable = {});
    // Builds the command route over the frame's commands (and then the application's, may be
    // null), the toolbar commands, the menus, the images and the status bar.
    void Start(platform::qt::CommandTarget& frameCommands,
               const platform::qt::CommandTarget* applicationCommands, FrameToolBars* toolBars);

    platform::qt::CommandActions& Actions() { return *actions_; }
    const PaneTable& Table() const { return table_; }

    // The active pane: the pane that holds the focus, or the one that held it last while the
    // focus is elsewhere in the window (its menu bar taking the keys of a menu, say), so that
    // every command keeps the one state its update handler gives it in that pane; 0 before any
    // pane had the focus. A pane's widget (null for a missing pane), and the pane's activation
    // (nothing for a missing pane).
    int ActivePane() const;
    QWidget* PaneWidget(int pane) const;
    void ActivatePane(int pane);

    // --- PaneLayoutView --- (after maximising or restoring, the pane active before, else the
    // spec's paneAfterToggle, is active again)
    bool EditPaneLayout() override;
    bool ToggleMaximized() override;
    bool IsLayoutMaximized() const override;
    std::string LayoutString() const override;

    // The window was shown: the panes take their stored sizes; true the first time.
    bool OnShown();
    // The window is about to close: the close confirmed already, or the document letting go,
    // keeps the layout and answers true; otherwise nothing is kept and the close is refused.
    bool OnClosing(const std::function<bool()>& documentLetsGo);
    // The next close asks no question.
    void ConfirmClose() { closeConfirmed_ = true; }
    // Closes the window; inside the main frame its child window, asking the frame first.
    void RequestClose();
    // Shows the window in front, inside the main frame as its active child window.
    void BringForward();
    // The window became the active one.
    void OnFrameActivated();
    // Shows the popup over the window's commands at the screen point; `defaultCommand` (0:
    // none) is its default item, `parent` (may be null) the menu's parent.
    void ShowPopup(const platform::qt::MenuItemSpec& popup, QPoint at,
                   platform::qt::CommandId defaultCommand = 0, QWidget* parent = nullptr);
    // No focus move reaches the frame any more (its panes are going).
    void Stop();

private:
    struct Pane {
        PaneSlot slot;
        QWidget* place = nullptr;
    };

    std::vector<const platform::qt::CommandTarget*> Route() const;
    int ActivePaneType() const;
    void BuildMenus();
    void BuildStatusBar();
    void UpdateStatusBar();

    QMainWindow& frame_;
    PaneFrameSpec spec_;
    QWidget* client_ = nullptr;
    std::vector<Pane> panes_;
    PaneTable table_{{}};
    std::unique_ptr<uikit::CViewManager> layout_;
    platform::qt::CommandTarget* frameCommands_ = nullptr;
    const platform::qt::CommandTarget* applicationCommands_ = nullptr;
    platform::qt::CommandActions* actions_ = nullptr;
    std::unique_ptr<FrameToolBarSwitch> toolBars_;
    std::unique_ptr<FramePaneActivation> activation_;
    std::vector<std::pair<platform::qt::CommandId, QToolButton*>> statusPanes_;
    bool closeConfirmed_ = false;
    bool shown_ = false;
    // The pane that held the focus last; every look at the focus keeps it.
    mutable int lastPane_ = 0;
    // Gives the window's menus, its popups and its buttons on the main frame's toolbars their
    // images.
    platform::qt::CCoolMenuManager menuManager_;
};

}  // namespace app
