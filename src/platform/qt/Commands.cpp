/*
 * Routes commands from menus, keys and toolbars to the targets that handle them, and keeps the
 * matching actions up to date. Targets hold handlers by id range; the router asks the current
 * route in order and the first match wins. CommandActions owns one QAction per id and refreshes it
 * on a timer, before a menu shows, on a matching key press and again just before the command runs.
 */
#include "platform/qt/Commands.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWidget>

namespace platform::qt {

// Both ends of a range are included and the earliest registration wins: with 10 to 20 registered
// before 15 alone, 15 goes to the range. The pointer leads into the vector, so a later
// registration may invalidate it.
template <class H>
const H* CommandTarget::Find(const std::vector<Entry<H>>& entries, CommandId id) {
    for (const auto& entry : entries) {
        if (id >= entry.first && id <= entry.last) {
            return &entry.handler;
        }
    }
    return nullptr;
}

void CommandTarget::OnCommand(CommandId id, std::function<void()> handler) {
    OnCommandRange(id, id, [handler = std::move(handler)](CommandId) { handler(); });
}

void CommandTarget::OnCommandRange(CommandId first, CommandId last, Handler handler) {
    commands_.push_back({first, last, std::move(handler)});
}

void CommandTarget::OnUpdate(CommandId id, std::function<void(CommandState&)> handler) {
    OnUpdateRange(
        id, id, [handler = std::move(handler)](CommandId, CommandState& state) { handler(state); });
}

void CommandTarget::OnUpdateRange(CommandId first, CommandId last, UpdateHandler handler) {
    updates_.push_back({first, last, std::move(handler)});
}

const CommandTarget::Handler* CommandTarget::FindCommand(CommandId id) const {
    return Find(commands_, id);
}

const CommandTarget::UpdateHandler* CommandTarget::FindUpdate(CommandId id) const {
    return Find(updates_, id);
}

CommandRouter::CommandRouter(Route route, bool disableUnhandled)
    : route_(std::move(route)), disableUnhandled_(disableUnhandled) {}

// The route is fetched anew for each call and may contain null entries. True means a handler was
// found and called, not that it succeeded.
bool CommandRouter::Execute(CommandId id) const {
    for (const CommandTarget* target : route_()) {
        if (target == nullptr) {
            continue;
        }
        if (const auto* handler = target->FindCommand(id)) {
            (*handler)(id);
            return true;
        }
    }
    return false;
}

CommandState CommandRouter::Update(CommandId id, CommandState current) const {
    // Kept for both passes, so that the search for a command handler sees the same targets as the
    // search for an update handler.
    const std::vector<const CommandTarget*> route = route_();
    for (const CommandTarget* target : route) {
        if (target == nullptr) {
            continue;
        }
        if (const auto* update = target->FindUpdate(id)) {
            (*update)(id, current);
            return current;
        }
    }
    // Reached only when no target has an update handler. The command is then enabled exactly when
    // some target could execute it; without the flag the state goes back unchanged.
    if (disableUnhandled_) {
        current.enabled = false;
        for (const CommandTarget* target : route) {
            if (target != nullptr && target->FindCommand(id) != nullptr) {
                current.enabled = true;
                break;
            }
        }
    }
    return current;
}

// Actions without data, such as separators, give nothing.
std::optional<CommandId> CommandOf(const QAction& action) {
    if (!action.data().isValid()) {
        return std::nullopt;
    }
    return action.data().value<CommandId>();
}

// A frame inside an MDI area counts only while its subwindow is the current one; elsewhere being
// visible is enough.
bool ShowsItsCommands(const QWidget& frame) {
    if (!frame.isVisible()) {
        return false;
    }
    const auto* window = qobject_cast<const QMdiSubWindow*>(frame.parentWidget());
    const QMdiArea* area = window != nullptr ? window->mdiArea() : nullptr;
    return area == nullptr || area->currentSubWindow() == window;
}

// The frame is also the QObject parent, so this object is deleted with it. Without a frame the
// timer's rounds do nothing and no key events are watched.
CommandActions::CommandActions(CommandRouter router, QWidget* frame)
    : QObject(frame), router_(std::move(router)), frame_(frame) {
    idleTimer_.setInterval(IdleInterval);
    connect(&idleTimer_, &QTimer::timeout, this, [this] {
        if (frame_ != nullptr && ShowsItsCommands(*frame_)) {
            UpdateAll();
        }
    });
    idleTimer_.start();
    if (frame_ != nullptr) {
        frame_->installEventFilter(this);
    }
}

// Qt sends ShortcutOverride before it matches shortcuts, and a disabled action's shortcut does not
// fire. Refreshing here lets a command that has just become available respond to its key. The
// event is passed on, not consumed.
bool CommandActions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame_ && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so that a keypad key matches a shortcut written without it.
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier,
                                                   static_cast<Qt::Key>(key->key())));
        for (const auto& [id, action] : actions_) {
            if (action->shortcut() == pressed) {
                Update(id, *action);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

QAction* CommandActions::Add(CommandId id, const QString& text, const QKeySequence& shortcut) {
    if (QAction* existing = Find(id)) {
        return existing;
    }
    auto* action = new QAction(text, this);  // owned by this object
    action->setShortcut(shortcut);
    action->setData(QVariant::fromValue(id));
    connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
    if (frame_ != nullptr) {
        // Attaching the action to the frame makes its shortcut work even when no menu or toolbar
        // shows it.
        frame_->addAction(action);
    }
    actions_.emplace(id, action);
    return action;
}

QAction* CommandActions::Find(CommandId id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

// The action is refreshed first, so asking for the state can change what is shown. An unknown id
// reports disabled.
CommandState CommandActions::StateOf(CommandId id) {
    QAction* action = Find(id);
    if (action == nullptr) {
        return CommandState{false, false, std::nullopt};
    }
    Update(id, *action);
    return CommandState{action->isEnabled(), action->isChecked(), action->text()};
}

// Triggering leads through the signal to Trigger, which checks the state once more; true therefore
// says only that the action was triggered.
bool CommandActions::Run(CommandId id) {
    QAction* action = Find(id);
    if (action == nullptr || !StateOf(id).enabled) {
        return false;
    }
    action->trigger();
    return true;
}

void CommandActions::WatchMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(*menu); });
}

void CommandActions::UpdateAll() {
    for (const auto& [id, action] : actions_) {
        Update(id, *action);
    }
}

void CommandActions::UpdateMenu(const QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu()) {
            // Submenus are brought up to date when they show; watch them once.
            if (!submenu->property("qvWatched").toBool()) {
                // The mark prevents a further connection, and thus a repeated update, each time
                // the parent menu opens.
                submenu->setProperty("qvWatched", true);
                WatchMenu(submenu);
            }
            continue;
        }
        // A menu may hold actions made elsewhere whose data looks like an id, so only the action
        // registered here under that id is updated.
        if (const std::optional<CommandId> id = CommandOf(*action); id && Find(*id) == action) {
            Update(*id, *action);
        }
    }
}

void CommandActions::Update(CommandId id, QAction& action) const {
    // The text is passed empty, so the action keeps its own unless a handler supplies one.
    const CommandState state =
        router_.Update(id, CommandState{action.isEnabled(), action.isChecked(), std::nullopt});
    action.setEnabled(state.enabled);
    if (state.checked != action.isChecked()) {
        // Must come first, because Qt ignores setChecked on an action that is not checkable. The
        // action stays checkable afterwards.
        action.setCheckable(true);
        action.setChecked(state.checked);
    }
    if (state.text && *state.text != action.text()) {
        action.setText(*state.text);
    }
}

void CommandActions::Trigger(CommandId id) {
    // The state may be older than the idle timer's last round: a key must not run a command
    // that is disabled by now.
    QAction* action = Find(id);
    // An id without an action has no state to check and goes straight to the router.
    if (action != nullptr) {
        Update(id, *action);
        if (!action->isEnabled()) {
            return;
        }
    }
    router_.Execute(id);
}

}  // namespace platform::qt
