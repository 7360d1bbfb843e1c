#pragma once

// What the main frame's notification hub does: it runs each code on the GUI thread (a worker
// waits for the answer), starts and attaches assembly runs, dismisses assemblies, and acts on the
// fragment and contig windows that the templates registered by the program open inside the
// frame: opening, renaming, selecting a read's range, locking for an outside action, reloading
// after an outside change, closing. Without a template of a kind no window of that kind opens
// and requests about such windows find nothing to act on. The main frame owns one.

#include <QLoggingCategory>
#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/WindowAnswers.h"
#include "app/WindowLock.h"
#include "app/api/AppShell.h"
#include "app/api/ObjectWindows.h"
#include "sequencing/host/WindowReach.h"

namespace platform::qt {
class WaitCursor;
}

namespace app {

// The category of the messages that tell of a window about to lose unsaved edits that its
// question was not asked about: a fault of the program, which the tests fail on.
Q_DECLARE_LOGGING_CATEGORY(kWindowRules)

class ObjectWindowHub {
public:
    // Windows open inside `frame`; `waitCursor` (may be null) shows while a code runs.
    ObjectWindowHub(Application& application, QMainWindow& frame,
                    platform::qt::WaitCursor* waitCursor);

    void SetTemplates(std::unique_ptr<FragmentWindowTemplate> fragments,
                      std::unique_ptr<ContigWindowTemplate> contigs);
    bool HasTemplate(ObjectWindowKind kind) const;

    // MainFrameHub::OnAppNotify: the code's answer.
    std::intptr_t Notify(AppNotify code, const AppNotifyArgument& argument);

    // A close of every window, in steps, so that the project's own question may come between
    // the windows' questions and what their answers ask for. AskToClose: each open window with
    // unsaved edits asks its own save question, once, in the frame's order, with nothing done
    // yet; false when the user cancelled one (every window keeps its edits and its question).
    // The answers wait for CloseAnswered or KeepAnswered.
    bool AskToClose();
    // Whether a window was answered Yes: its save will change the project.
    bool WillSaveAnswered() const;
    // Saves each window answered Yes, in the order they answered; false when a save stopped
    // (the answers are then forgotten, and the windows not yet saved keep their edits).
    bool SaveAnswered();
    // Closes every window; those answered No lose their edits.
    void CloseAnswered();
    // The close did not go ahead: the answers are forgotten; each window keeps its edits.
    void KeepAnswered();
    // Closes every window without a question: the user agreed to lose every change (a revert
    // of the project).
    void DiscardAll();
    // Before a change closes or reloads the windows it reaches (a window's save or revert, a
    // dismissal): each of them with unsaved edits asks its save question as its own close does,
    // once, and only then are the answers carried out: a Yes saves that window, a No drops its
    // edits (the window closes when the change dismisses its contig). False, with nothing done,
    // when the user cancelled one, and when a window the change would close or reload is saving
    // itself (the change was asked for by that window's questions): the user is told, nothing is
    // asked. False also when a save stopped.
    bool ConfirmWindowReach(const WindowReach& reach);
    // Re-evaluates whether an open fragment window of the key may be edited (not while its
    // read belongs to an assembly, unless it holds unsaved edits).
    void UpdateFragmentEditable(std::int32_t key);
    // A project fragment was written back outside its window, or a contig was changed outside
    // its window: an open window of it reloads after a warning.
    void OnFragmentChanged(std::int32_t key);
    void OnContigChanged(std::int32_t contigId);
    // Destroys the open window of the contig id or fragment key for a change outside it (its
    // object leaves the project); the frame hides when that was its last window.
    void CloseContigWindow(std::int32_t contigId);
    void CloseFragmentWindow(std::int32_t key);

    // The open window shown in `frame` (a child window's widget): its fragment or its contig
    // document, both null when no open window is shown there.
    struct OpenWindow {
        FragmentWindowDocument* fragment = nullptr;
        ContigWindowDocument* contig = nullptr;
    };
    OpenWindow WindowOfFrame(const QWidget* frame) const;

private:
    class Round;
    class InsideChange;
    // What a change outside a window does to it.
    enum class Loss { close, reload };

    std::intptr_t Dispatch(AppNotify code, const AppNotifyArgument& argument);
    void OpenContigWindow(const CObjInfo& info);
    void OpenFragmentWindow(const CObjInfo& info);
    void RenameContig(const ObjectRenameNotice& notice);
    void RenameFragment(const ObjectRenameNotice& notice);
    void ShowFragmentRange(const FragmentRangeRequest& request);
    // Locks the open window for an action outside it, after the lock's question when it holds
    // unsaved edits: 1 when the action may go on with the object, 0 when the user skipped it.
    std::intptr_t Lock(const WindowKey& window, const std::string& question);
    void Release(const WindowKey& window);
    WindowLockBook& LocksOf(ObjectWindowKind kind);

    // Asks each listed window with unsaved edits its own question, the window brought forward,
    // unless it answered in this action already; nothing is done yet. False on Cancel.
    bool AskEach(const std::vector<WindowKey>& windows);
    // Saves each listed window answered Yes and not yet saved, each looked up again when its
    // turn comes; false when a save stopped.
    bool SaveEachAnswered(const std::vector<WindowKey>& windows);
    // The windows a change reaches, each once: the contigs it dismisses, those it reloads, the
    // reads it reloads and those it removes.
    static std::vector<WindowKey> WindowsOf(const WindowReach& reach);
    // Every open window, in the frame's order: the fragment windows, then the contig windows.
    std::vector<WindowKey> OpenWindows() const;
    // Whether the window closes with every other once the close under way is carried out, its
    // answer No: a change on the way does not reload it, or tell of it.
    bool GoesWithTheClose(const WindowKey& window) const;
    // The one road by which a window closes or reloads for a change made outside it (`road`
    // says which). The unsaved edits of a window go only after its answer No in the same user
    // action; without one, the road is a fault of the program, which the gate tells of: it asks
    // the window as a last line (AskAtLast), or, inside a change of the project, keeps it
    // (KeepsAtTheGate).
    void LetGo(const WindowKey& window, Loss loss, std::string_view road);
    // Tells of a window about to lose unsaved edits without its answer (the message of the
    // category kWindowRules: the tests fail on it) and asks its question as a last line: Yes
    // saves it, No lets it go. False when it is to stay as it is (Cancel to a reload).
    bool AskAtLast(const WindowKey& window, Loss loss, std::string_view road);
    // Inside a change of the project no question opens (what it would paint may read objects
    // the change took away): a window that holds unsaved edits no answer let go is told of as
    // AskAtLast tells, and kept open with them, as it is for a reload, detached from its object
    // for a close; its own close asks once the change is done. True when the window is kept.
    bool KeepsAtTheGate(const WindowKey& window, Loss loss, std::string_view road);
    // The message of the category kWindowRules about the window's road.
    void TellOfFault(const WindowKey& window, Loss loss, std::string_view road) const;
    // When a window that the reach would close or reload is saving itself: tells the user and
    // answers true.
    bool RefuseWhileSaving(const WindowReach& reach);
    // The object of a window as a message names it ("contig 'Contig 1' of Assembly 1",
    // "fragment 'name'"); empty when the project has none.
    std::string WindowLabel(ObjectWindowKind kind, std::int32_t key) const;

    ObjectWindowDocument* Find(const WindowKey& window) const;
    FragmentWindowDocument* FindFragmentWindow(std::int32_t key) const;
    ContigWindowDocument* FindContigWindow(std::int32_t contigId) const;
    // Shows the frame normally when it is hidden or minimised, and raises it.
    void ShowFrame();
    // Hides the frame when none of its windows is open any more.
    void HideWhenEmpty();
    void BringToForeground();
    void MarkProjectModified();
    std::int32_t Question(const std::string& text, std::uint32_t type);

    Application& application_;
    QMainWindow& frame_;
    platform::qt::WaitCursor* waitCursor_;
    std::unique_ptr<FragmentWindowTemplate> fragmentTemplate_;
    std::unique_ptr<ContigWindowTemplate> contigTemplate_;
    WindowLockBook fragmentLocks_;
    WindowLockBook contigLocks_;
    // The answers of the user's action under way: a round of questions keeps them, and they go
    // with the outermost round, unless a close of every window holds them until it is carried
    // out or given up.
    WindowAnswers answers_;
    int rounds_ = 0;
    // How many of the project's own calls (its removal of a read, a dismissal, a write that
    // reloads windows) are under way: the gate asks no question inside them.
    int changes_ = 0;
    bool closingAll_ = false;
};

}  // namespace app
