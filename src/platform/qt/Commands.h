#pragma once

// Commands by number, as menus, toolbars and keys give them: a target holds the handlers a
// window has for some ids; a router passes each command along a chain of targets (the active
// view, its frame, the application) to the first that handles it, and asks the update handlers
// the same way whether a command is enabled and checked; a frame's `CommandActions` holds one
// QAction per id and keeps them up to date.

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/qt/CommandId.h"

class QMenu;
class QWidget;

namespace platform::qt {

// What an update handler says about one command.
struct CommandState {
    bool enabled = true;
    bool checked = false;
    // A new text for the command's menu item, when the handler sets one.
    std::optional<QString> text;
};

class CommandTarget {
public:
    using Handler = std::function<void(CommandId)>;
    using UpdateHandler = std::function<void(CommandId, CommandState&)>;

    // Handles the command `id`, or every id from `first` to `last`. A later handler for an id
    // that already has one is not consulted.
    void OnCommand(CommandId id, std::function<void()> handler);
    void OnCommandRange(CommandId first, CommandId last, Handler handler);
    // Decides the state of the command `id`, or of every id from `first` to `last`.
    void OnUpdate(CommandId id, std::function<void(CommandState&)> handler);
    void OnUpdateRange(CommandId first, CommandId last, UpdateHandler handler);

    // The handler of the id, or null.
    const Handler* FindCommand(CommandId id) const;
    const UpdateHandler* FindUpdate(CommandId id) const;

private:
    template <class H>
    struct Entry {
        CommandId first;
        CommandId last;
        H handler;
    };
    template <class H>
    static const H* Find(const std::vector<Entry<H>>& entries, CommandId id);

    std::vector<Entry<Handler>> commands_;
    std::vector<Entry<UpdateHandler>> updates_;
};

class CommandRouter {
public:
    // The chain of targets at this moment, first to last; null entries are skipped.
    using Route = std::function<std::vector<const CommandTarget*>()>;

    // With `disableUnhandled`, a command that no target handles and no update handler decides
    // is disabled; without it such a command keeps its state.
    explicit CommandRouter(Route route, bool disableUnhandled = true);

    // Runs the handler of the first target that has one; false when none has.
    bool Execute(CommandId id) const;
    // The state of the command: the update handler of the first target that has one decides,
    // starting from `current`; without one, a command is enabled when a target handles it.
    CommandState Update(CommandId id, CommandState current) const;

private:
    Route route_;
    bool disableUnhandled_;
};

// The command an action stands for, as `CommandActions` marks its actions; nothing for any
// other action.
std::optional<CommandId> CommandOf(const QAction& action);

// Whether the user sees the frame's commands now: the frame is shown and, in a window area, is
// the area's current window. The idle updates of a frame behind another window of the area wait
// until it comes to the front, so that they cost the same with one window open or a hundred.
bool ShowsItsCommands(const QWidget& frame);

// The commands of one frame as QActions. Triggering an action runs its update handler and, when
// the command is enabled, routes it. The actions' state is brought up to date before a watched
// menu shows, while the frame shows its commands on a short idle timer (for toolbars), and when a
// key pressed in the frame is a command's shortcut, before the shortcut is looked up: a key acts on
// the state of that moment (the Undo that the edit just made possible), not on the idle
// timer's last round.
class CommandActions final : public QObject {
public:
    static constexpr std::chrono::milliseconds IdleInterval{100};

    // `frame` gets the actions, so that their shortcuts work in its window; it also owns this
    // object.
    CommandActions(CommandRouter router, QWidget* frame);

    // The action of the command, made on first use with the text and shortcut.
    QAction* Add(CommandId id, const QString& text, const QKeySequence& shortcut = QKeySequence());
    // The action of the command, or null.
    QAction* Find(CommandId id) const;

    // The command's state now (its update handler first), as its menu item and button show it;
    // disabled for an id without an action.
    CommandState StateOf(CommandId id);
    // Runs the command as its menu item does (its update handler first); false when it has no
    // action or is disabled.
    bool Run(CommandId id);

    // Brings the actions of `menu` up to date every time it is about to show (its submenus
    // when they show).
    void WatchMenu(QMenu* menu);
    void UpdateAll();
    void UpdateMenu(const QMenu& menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update(CommandId id, QAction& action) const;
    void Trigger(CommandId id);

    CommandRouter router_;
    QPointer<QWidget> frame_;
    std::map<CommandId, QAction*> actions_;
    QTimer idleTimer_;
};

}  // namespace platform::qt
