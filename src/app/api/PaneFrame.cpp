/*
 * Builds a window of panes in stages: the constructor makes the client area and the layout
 * manager, AddPane fills the table, OpenLayout arranges the panes, and Start creates the actions,
 * toolbars, menus and status bar. Start must come before Actions, ActivatePane and
 * OnFrameActivated, which dereference what it makes. Command routing, the choice of toolbar and
 * menu, and maximising share one answer, ActivePane, which reads the focus and falls back on the
 * pane it last found. Closing goes through OnClosing, which may refuse before the layout is saved.
 */
#include "app/api/PaneFrame.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "app/api/CommandImages.h"
#include "app/api/FramePaneActivation.h"
#include "app/api/FrameToolBarSwitch.h"
#include "app/api/ObjectWindows.h"
#include "app/api/TWDialog.h"
#include "platform/qt/Commands.h"
#include "resources/ProgramImages.h"
#include "uikit/ViewManager.h"

using uikit::CViewManager;

using platform::qt::CommandActions;
using platform::qt::CommandMenuBuilder;
using platform::qt::CommandRouter;
using platform::qt::CommandTarget;

namespace app {

PaneFrame::PaneFrame(QMainWindow& frame, platform::Profile& profile, const TopFrames& frames,
                     PaneFrameSpec spec)
    : frame_(frame), spec_(std::move(spec)), menuManager_(resources::ProgramImage) {
    client_ = new QWidget(&frame_);
    frame_.setCentralWidget(client_);
    layout_ = std::make_unique<CViewManager>(
        profile, [&frames](const std::string& text) { TwMessageBox(frames, text); });
    layout_->SetFrame(client_);
}

PaneFrame::~PaneFrame() {
    // Ends the focus tracking before the members it works with are destroyed.
    Stop();
}

void PaneFrame::AddPane(PaneSlot slot) {
    QWidget* place = slot.widget;
    if (place == nullptr) {
        // The empty place of a pane that no library supplied.
        place = new QWidget(client_);
    }
    // The layout editor and the tabs of a maximised layout name a pane by its window title.
    if (place->windowTitle().isEmpty()) {
        place->setWindowTitle(QString::fromUtf8(slot.title));
    }
    // The table is replaced as a whole: its rules are copied, the new one is appended and a new
    // table is built from them.
    std::vector<PaneRule> rules = table_.Rules();
    rules.push_back(slot.rule);
    table_ = PaneTable(std::move(rules));
    layout_->AddView(place);
    // The slot is moved last because its title and rule are read above. For a missing pane
    // slot.widget stays null while place holds the empty widget, so the layout shows a place that
    // PaneWidget and ActivatePane still treat as absent.
    panes_.push_back({std::move(slot), place});
}

void PaneFrame::OpenLayout(const std::string& stored, const std::string& fallback,
                           const std::function<bool(const std::string&)>& usable) {
    layout_->BuildOpeningLayout(OpeningLayout(stored, fallback, usable), fallback,
                                spec_.profileSection);
}

void PaneFrame::Start(CommandTarget& frameCommands, const CommandTarget* applicationCommands,
                      FrameToolBars* toolBars) {
    // Both pointers are stored before the router exists, because Route reads them.
    frameCommands_ = &frameCommands;
    applicationCommands_ = applicationCommands;
    actions_ = new CommandActions(CommandRouter([this] { return Route(); }, spec_.disableUnhandled),
                                  &frame_);
    // The lambda below copies this span, not the array behind it, so the caller's array must live
    // as long as the toolbars.
    const std::span<const PaneBars> paneBars = spec_.paneBars;
    toolBars_ = std::make_unique<FrameToolBarSwitch>(
        toolBars, *actions_, spec_.windowKind, spec_.windowButtons,
        [paneBars](int type) { return PaneButtonsOf(paneBars, type); });
    RegisterFrameToolBarCommands(frameCommands, *toolBars_, spec_.windowToolBarCommand,
                                 spec_.paneToolBarCommand, [this] { return ActivePaneType(); });
    // Comes after the actions and the toolbar switch, since building the menus dereferences both.
    BuildMenus();
    menuManager_.Install(&frame_);
    menuManager_.AddImages(SharedCommandImages());
    menuManager_.LoadToolbar(spec_.windowButtons);
    for (const PaneBars& bars : paneBars) {
        menuManager_.LoadToolbar(bars.buttons);
    }
    menuManager_.AddImages(spec_.images);
    BuildStatusBar();
}

std::vector<const CommandTarget*> PaneFrame::Route() const {
    const int active = ActivePane();
    std::vector<const CommandTarget*> pane;
    for (const Pane& entry : panes_) {
        // The test against 0 keeps the pane part of the route empty while no pane is active. Pane
        // numbers must be unique: with a duplicate, the last slot that has commands would win
        // here, but the first slot would win in PaneWidget.
        if (entry.slot.rule.pane == active && active != 0 && entry.slot.commands) {
            pane = entry.slot.commands();
        }
    }
    return CommandRoute(pane, frameCommands_, applicationCommands_);
}

void PaneFrame::BuildMenus() {
    const CommandMenuBuilder builder(*actions_);
    builder.BuildMenuBar(*frame_.menuBar(), spec_.menuBar);
    builder.AddCommands(PaneFrameKeyCommands());
    for (const std::span<const platform::qt::MenuItemSpec> keys : spec_.keyCommands) {
        builder.AddCommands(keys);
    }
    const std::span<const PaneBars> paneBars = spec_.paneBars;
    activation_ = std::make_unique<FramePaneActivation>(
        frame_, *actions_, *toolBars_, [this] { return ActivePaneType(); },
        [paneBars](int type) { return PaneMenuOf(paneBars, type); });
    std::vector<int> types;
    for (const PaneBars& bars : paneBars) {
        types.push_back(bars.paneType);
    }
    activation_->PrepareMenus(types);
}

void PaneFrame::BuildStatusBar() {
    for (const StatusPaneSpec& spec : spec_.statusPanes) {
        auto* pane = new QToolButton(frame_.statusBar());
        pane->setAutoRaise(true);
        pane->setEnabled(spec.enabled);
        // Copied and captured by value, so each button runs its own command after the loop has
        // ended.
        const platform::qt::CommandId id = spec.id;
        QObject::connect(pane, &QToolButton::clicked, &frame_, [this, id] { actions_->Run(id); });
        frame_.statusBar()->addPermanentWidget(pane);
        statusPanes_.emplace_back(id, pane);
    }
    // The status texts are polled, not pushed. The buttons start without text and get it at the
    // first tick on which the frame shows its commands.
    auto* timer = new QTimer(&frame_);
    timer->setInterval(CommandActions::IdleInterval);
    QObject::connect(timer, &QTimer::timeout, &frame_, [this] {
        if (platform::qt::ShowsItsCommands(frame_)) {
            UpdateStatusBar();
        }
    });
    timer->start();
}

void PaneFrame::UpdateStatusBar() {
    for (const auto& [id, pane] : statusPanes_) {
        const std::optional<QString> text = actions_->StateOf(id).text;
        // A text that is present but empty still counts as text and blanks the button, even with
        // statusKeepsText; only a missing text leaves the button as it was.
        if (text || !spec_.statusKeepsText) {
            pane->setText(text.value_or(QString()));
        }
    }
}

int PaneFrame::ActivePane() const {
    // For a window, focusWidget names the child that has or would regain the focus, so the active
    // pane survives a switch to another window.
    if (const QWidget* focus = frame_.focusWidget()) {
        for (const Pane& entry : panes_) {
            const QWidget* widget = entry.slot.widget;
            if (widget != nullptr && (focus == widget || widget->isAncestorOf(focus))) {
                // Remembered even in this const method, for the fallback below.
                lastPane_ = entry.slot.rule.pane;
                return lastPane_;
            }
        }
    }
    // With the focus last seen in pane 2 and now in the menu bar, no pane matches above and 2 is
    // returned. At the start lastPane_ is 0, for which PaneWidget gives null, so the answer is 0.
    return PaneWidget(lastPane_) != nullptr ? lastPane_ : 0;
}

int PaneFrame::ActivePaneType() const {
    return table_.ToolBarTypeOf(ActivePane());
}

QWidget* PaneFrame::PaneWidget(int pane) const {
    for (const Pane& entry : panes_) {
        if (entry.slot.rule.pane == pane && pane != 0) {
            return entry.slot.widget;
        }
    }
    return nullptr;
}

void PaneFrame::ActivatePane(int pane) {
    for (const Pane& entry : panes_) {
        QWidget* widget = entry.slot.widget;
        if (entry.slot.rule.pane != pane || pane == 0 || widget == nullptr) {
            continue;
        }
        QWidget* target = entry.slot.focus ? entry.slot.focus() : nullptr;
        // A focus function that returns null counts like a missing one: the choice falls to the
        // widget's focus proxy, then to the widget itself.
        if (target == nullptr) {
            target = widget->focusProxy() != nullptr ? widget->focusProxy() : widget;
        }
        target->setFocus();
        activation_->NotePaneActivation();
        return;
    }
}

bool PaneFrame::EditPaneLayout() {
    return layout_->TuneUpLayout(spec_.profileSection, spec_.layoutPresets);
}

bool PaneFrame::ToggleMaximized() {
    // The pane the user worked in stays the active one through the new layout.
    const int active = ActivePane();
    bool changed = false;
    if (layout_->IsMaximized()) {
        changed = layout_->RestoreFromMaximized();
    } else {
        const std::string layout = table_.MaximizedLayoutOf(active);
        // An empty string means that the table has no maximised layout for this pane; the layout
        // is then left alone and the method answers false.
        changed = !layout.empty() && layout_->ApplyMaximizedLayout(layout);
    }
    if (changed) {
        // If no pane was active and paneAfterToggle is 0, ActivatePane matches nothing and the
        // focus is not moved.
        ActivatePane(active != 0 ? active : spec_.paneAfterToggle);
    }
    return changed;
}

bool PaneFrame::IsLayoutMaximized() const {
    return layout_->IsMaximized();
}

std::string PaneFrame::LayoutString() const {
    return layout_->GetLayoutString(false);
}

bool PaneFrame::OnShown() {
    layout_->RestoreSizesOnceShown();
    // Only the answer depends on shown_: the first call gives true and later calls give false,
    // while the line above runs at every show.
    const bool first = !shown_;
    shown_ = true;
    return first;
}

bool PaneFrame::OnClosing(const std::function<bool()>& documentLetsGo) {
    // Checked first, so that a refused close neither writes the layout to the profile nor marks
    // the frame closed.
    if (ClosingStep(closeConfirmed_, documentLetsGo) == CloseStep::refuse) {
        return false;
    }
    layout_->SaveLastLayout(spec_.profileSection);
    MarkFrameClosed(frame_);
    return true;
}

void PaneFrame::RequestClose() {
    // Inside the main frame the child window closes, asking the frame first.
    if (auto* window = qobject_cast<QMdiSubWindow*>(frame_.parentWidget())) {
        window->close();
    } else {
        frame_.close();
    }
}

void PaneFrame::BringForward() {
    BringFrameForward(frame_);
}

void PaneFrame::OnFrameActivated() {
    activation_->OnFrameActivated();
}

void PaneFrame::Stop() {
    // Null until Start has run. The destructor calls Stop again after an explicit call, so
    // stopping the activation twice must stay harmless.
    if (activation_) {
        activation_->Stop();
    }
}

void PaneFrame::ShowPopup(const platform::qt::MenuItemSpec& popup, QPoint at,
                          platform::qt::CommandId defaultCommand, QWidget* parent) {
    const platform::qt::CommandMenuBuilder builder(Actions());
    // The pointer owns the menu even when it has a parent; exec blocks until the popup closes, so
    // the menu is deleted only afterwards.
    std::unique_ptr<QMenu> menu(builder.BuildMenu(popup, parent));
    for (QAction* action : menu->actions()) {
        // An action without data reads as 0, and the test for 0 keeps such an action from becoming
        // the default. Only the popup's top level is searched, not its submenus.
        if (defaultCommand != 0 && action->data().toUInt() == defaultCommand) {
            menu->setDefaultAction(action);
        }
    }
    menu->exec(at);
}

}  // namespace app
