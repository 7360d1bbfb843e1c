#pragma once

// What the main frame's notification hub does: it runs each code on the GUI thread (a worker
// waits for the answer), starts and attaches assembly runs, dismisses assemblies, and acts on the
// fragment and contig windows that the templates registered by the program open inside the
// frame: opening, renaming, selecting a read's range, locking for an outside action, reloading
// after an outside change, closing. Without a template of a kind no window of that kind opens
// and requests about such windows find nothing to act on. The main frame owns one.

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowLock.h"
#include "app/api/AppShell.h"
#include "app/api/ObjectWindows.h"
#include "sequencing/host/WindowReach.h"

namespace platform::qt {
class WaitCursor;
}

namespace app {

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

    // Each window with unsaved edits asks its own save question, once, as its close does;
    // false when the user cancelled one (every window still open stays open then). A window
    // that an earlier answer closed is not asked.
    bool AskToClose();
    // The open windows of the contigs with unsaved edits each ask their save question; false
    // when the user cancelled one.
    bool AskToCloseContigWindows(const std::vector<std::int32_t>& contigIds);
    // Before a change closes or reloads the windows it reaches (a window's save or revert, a
    // dismissal): each of them with unsaved edits asks its save question as its own close does,
    // once. False when the user cancelled one, and when a window the change would close or
    // reload is saving itself (the change was asked for by that window's questions): the user
    // is told, nothing is asked.
    bool ConfirmWindowReach(const WindowReach& reach);
    // Destroys every window without a question.
    void CloseAll();
    // Re-evaluates whether an open fragment window of the key may be edited (not while its
    // read belongs to an assembly, unless it holds unsaved edits).
    void UpdateFragmentEditable(std::int32_t key);
    // A project fragment was written back outside its window, or a contig was changed outside
    // its window: an open window of it reloads after a warning.
    void OnFragmentChanged(std::int32_t key);
    void OnContigChanged(std::int32_t contigId);
    // Destroys the open window of the contig id or fragment key without a question; the frame
    // hides when that was its last window.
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
    std::intptr_t Dispatch(AppNotify code, const AppNotifyArgument& argument);
    void OpenContigWindow(const CObjInfo& info);
    void OpenFragmentWindow(const CObjInfo& info);
    void RenameContig(const ObjectRenameNotice& notice);
    void RenameFragment(const ObjectRenameNotice& notice);
    void ShowFragmentRange(const FragmentRangeRequest& request);
    std::intptr_t LockFragment(const WindowLockRequest& request);
    std::intptr_t LockContig(const WindowLockRequest& request);

    // A window's question as its own close asks it, the window brought forward when it holds
    // edits; true without a window, or when it may close.
    bool AskAsItsCloseDoes(ObjectWindowDocument* document);
    // When a window that the reach would close or reload is saving itself: tells the user and
    // answers true.
    bool RefuseWhileSaving(const WindowReach& reach);
    // The object of a window as a message names it ("contig 'Contig 1' of Assembly 1",
    // "fragment 'name'"); empty when the project has none.
    std::string WindowLabel(ObjectWindowKind kind, std::int32_t key) const;

    FragmentWindowDocument* FindFragmentWindow(std::int32_t key) const;
    ContigWindowDocument* FindContigWindow(std::int32_t contigId) const;
    std::vector<ObjectWindowDocument*> Documents() const;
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
};

}  // namespace app
