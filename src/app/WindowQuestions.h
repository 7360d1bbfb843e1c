#pragma once

// The save questions of the fragment and contig windows within one user action, and the one road
// by which a window closes or reloads for a change made outside it.
//
// A user action that closes or reloads windows (a window's save or revert, a dismissal, a delete,
// a trim, a lock for a tool, the close of every window with the project) asks every window it
// reaches that holds unsaved edits its own question first, the window brought forward, and only
// then carries the answers out: each Yes saves its window (looked up again by its key when its
// turn comes, since another's save may have closed it), each No drops its window's edits. A
// Cancel anywhere leaves every window with its edits and its question. The answers are recorded
// by window key (WindowAnswers) for as long as the action lasts: an Action, a scoped handle, is
// the action; nested ones join the outermost, whose end forgets every answer, wherever the road
// ends (a Cancel, a failed save, an exception).
//
// The gate (LetGo) is the one road by which a window closes or reloads for a change made
// outside it. A window's unsaved edits go only after its answer No in the same user action;
// without one, the road is a fault of the program, which the gate tells of (the message of the
// category kWindowRules, which the tests fail on) and mends as it can: outside a change of the
// project it asks the window as a last line; inside one (the project's own calls while it
// removes, dismisses or rewrites objects) it opens no question, and keeps the window with its
// edits, detached from an object that left the project.

#include <QLoggingCategory>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/WindowAnswers.h"
#include "app/model/ProjectDocument.h"
#include "sequencing/host/WindowReach.h"

namespace app {

class Application;
class ObjectWindowDocument;

// The category of the messages that tell of a window about to lose unsaved edits that its
// question was not asked about: a fault of the program, which the tests fail on.
Q_DECLARE_LOGGING_CATEGORY(kWindowRules)

// The open windows as the questions find them; the main frame's hub.
class WindowDirectory {
public:
    virtual ~WindowDirectory() = default;
    // The open window of the key; null when none is open.
    virtual ObjectWindowDocument* Find(const WindowKey& window) const = 0;
    // Every open window, in the frame's order: the fragment windows, then the contig windows.
    virtual std::vector<WindowKey> OpenWindows() const = 0;
    // The object of a window as a message names it ("contig 'Contig 1' of Assembly 1",
    // "fragment 'name'"); empty when the project has none.
    virtual std::string WindowLabel(const WindowKey& window) const = 0;
    // The frame of the windows shown and raised, so that a question comes up over it.
    virtual void BringToForeground() = 0;
};

class WindowQuestions {
public:
    // What a change outside a window does to it.
    enum class Loss { close, reload };

    WindowQuestions(Application& application, WindowDirectory& windows);

    // One user action: the answers its questions get hold until the outermost action ends.
    class Action {
    public:
        explicit Action(WindowQuestions& questions);
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;
        ~Action();

    private:
        WindowQuestions& questions_;
    };

    // One of the project's own calls to the windows (its removal of a read, a dismissal, a write
    // that reloads windows), which come from inside its change: the gate asks nothing while one
    // lasts.
    class InsideChange {
    public:
        explicit InsideChange(WindowQuestions& questions);
        InsideChange(const InsideChange&) = delete;
        InsideChange& operator=(const InsideChange&) = delete;
        ~InsideChange();

    private:
        WindowQuestions& questions_;
    };

    // Before a change closes or reloads the windows it reaches (a window's save or revert, a
    // dismissal): each of them with unsaved edits asks its save question as its own close does,
    // once, and only then are the answers carried out: a Yes saves that window, a No drops its
    // edits (the window closes when the change dismisses its contig). False, with nothing done,
    // when the user cancelled one, and when a window the change would close or reload is saving
    // itself (the change was asked for by that window's questions): the user is told, nothing is
    // asked. False also when a save stopped.
    bool ConfirmWindowReach(const WindowReach& reach);
    // Before a lock for an action outside the window: a window with unsaved edits asks the
    // lock's question; Yes saves it (after its own save question), No drops its edits. False
    // when the user skipped the object (Cancel, or a save that stopped).
    bool ClearForLock(const WindowKey& window, const std::string& question);

    // The close of every window with the project (ProjectWindows::AskToClose): each open window
    // with unsaved edits asks its question, once, in the frame's order, with nothing done yet;
    // null when the user cancelled one (every window keeps its edits and its question). The
    // close lasts as long as the object; its answers go with it.
    std::unique_ptr<ProjectWindows::Closing> AskToClose();
    // Closes every window without a question: the user agreed to lose every change (a revert
    // of the project).
    void DiscardAll();

    // The one road by which a window closes or reloads for a change made outside it (`road`
    // says which); see the header's opening comment.
    void LetGo(const WindowKey& window, Loss loss, std::string_view road);
    // Inside a change of the project, whether the gate keeps the window (it holds unsaved edits
    // no answer let go): told of, and kept with its edits, detached from its object for a close.
    bool KeepsAtTheGate(const WindowKey& window, Loss loss, std::string_view road);
    // Whether the window closes with every other once the close under way is carried out, its
    // answer No: a change on the way does not reload it, or tell of it.
    bool GoesWithTheClose(const WindowKey& window) const;

private:
    class Closing;

    // Asks each listed window with unsaved edits its own question, the window brought forward,
    // unless it answered in this action already; nothing is done yet. False on Cancel.
    bool AskEach(const std::vector<WindowKey>& windows);
    // Saves each listed window answered Yes and not yet saved, each looked up again when its
    // turn comes; false when a save stopped.
    bool SaveEachAnswered(const std::vector<WindowKey>& windows);
    // Tells of a window about to lose unsaved edits without its answer and asks its question as
    // a last line: Yes saves it, No lets it go. False when it is to stay as it is (Cancel to a
    // reload).
    bool AskAtLast(const WindowKey& window, Loss loss, std::string_view road);
    // The message of the category kWindowRules about the window's road.
    void TellOfFault(const WindowKey& window, Loss loss, std::string_view road) const;
    // When a window that the reach would close or reload is saving itself: tells the user and
    // answers true.
    bool RefuseWhileSaving(const WindowReach& reach);
    std::int32_t Question(const std::string& text, std::uint32_t type);

    Application& application_;
    WindowDirectory& windows_;
    // The answers of the user's action under way, and how deep its actions are nested.
    WindowAnswers answers_;
    int actions_ = 0;
    // A close of every window is under way: its windows answered No close with it.
    bool closingAll_ = false;
    // How many of the project's own calls are under way.
    int changes_ = 0;
};

}  // namespace app
