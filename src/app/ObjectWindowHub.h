#pragma once

// What the main frame's notification hub does: it runs each code on the GUI thread (a worker
// waits for the answer), starts and attaches assembly runs, dismisses assemblies, and acts on the
// fragment and contig windows that the templates registered by the program open inside the
// frame: opening, renaming, selecting a read's range, locking for an outside action, reloading
// after an outside change, closing. Without a template of a kind no window of that kind opens
// and requests about such windows find nothing to act on. The windows' questions within a user
// action, and the one road by which a window closes or reloads, are the hub's WindowQuestions;
// the hub dispatches to them and finds the windows they ask. The main frame owns one.

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowAnswers.h"
#include "app/WindowLock.h"
#include "app/WindowQuestions.h"
#include "app/api/AppShell.h"
#include "app/api/ObjectWindows.h"
#include "sequencing/host/WindowReach.h"

namespace platform::qt {
class WaitCursor;
}

namespace app {

class ObjectWindowHub final : private WindowDirectory {
public:
    // Windows open inside `frame`; `waitCursor` (may be null) shows while a code runs.
    ObjectWindowHub(Application& application, QMainWindow& frame,
                    platform::qt::WaitCursor* waitCursor);

    void SetTemplates(std::unique_ptr<FragmentWindowTemplate> fragments,
                      std::unique_ptr<ContigWindowTemplate> contigs);
    bool HasTemplate(ObjectWindowKind kind) const;

    // MainFrameHub::OnAppNotify: the code's answer.
    std::intptr_t Notify(AppNotify code, const AppNotifyArgument& argument);

    // The close of every window with the project: WindowQuestions::AskToClose.
    std::unique_ptr<ProjectWindows::Closing> AskToClose() { return questions_.AskToClose(); }
    // Closes every window without a question: the user agreed to lose every change (a revert
    // of the project).
    void DiscardAll() { questions_.DiscardAll(); }
    // Before a change closes or reloads the windows it reaches: WindowQuestions::
    // ConfirmWindowReach.
    bool ConfirmWindowReach(const WindowReach& reach) {
        return questions_.ConfirmWindowReach(reach);
    }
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
    using Loss = WindowQuestions::Loss;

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

    // --- WindowDirectory ---
    ObjectWindowDocument* Find(const WindowKey& window) const override;
    std::vector<WindowKey> OpenWindows() const override;
    std::string WindowLabel(const WindowKey& window) const override;
    void BringToForeground() override;

    FragmentWindowDocument* FindFragmentWindow(std::int32_t key) const;
    ContigWindowDocument* FindContigWindow(std::int32_t contigId) const;
    // Shows the frame normally when it is hidden or minimised, and raises it.
    void ShowFrame();
    // Hides the frame when none of its windows is open any more.
    void HideWhenEmpty();
    void MarkProjectModified();
    std::int32_t Question(const std::string& text, std::uint32_t type);

    Application& application_;
    QMainWindow& frame_;
    platform::qt::WaitCursor* waitCursor_;
    std::unique_ptr<FragmentWindowTemplate> fragmentTemplate_;
    std::unique_ptr<ContigWindowTemplate> contigTemplate_;
    WindowLockBook fragmentLocks_;
    WindowLockBook contigLocks_;
    WindowQuestions questions_{application_, *this};
};

}  // namespace app
