/*
 * Carries out requests about fragment and contig windows: opening, renaming, locking, reloading
 * and closing them. Notify brings a call to the GUI thread, where Dispatch unpacks the argument
 * and passes the work to the project, the host or one of the window methods. Windows are found by
 * object key among the documents of two templates, so a kind whose template is not set has no
 * windows. Reloads, closes and new locks go through questions_ first, and the locks are kept in
 * one book for each kind.
 */
#include "app/ObjectWindowHub.h"

#include <QThread>
#include <utility>

#include "app/WindowLock.h"
#include "app/api/TWDialog.h"
#include "platform/qt/WaitCursor.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"

namespace app {

namespace {

// The wait cursor for one hub call, which may end it early (before a question).
class HubWait {
public:
    // A null cursor is allowed and turns the guard into one that does nothing.
    explicit HubWait(platform::qt::WaitCursor* cursor) : cursor_(cursor) {
        if (cursor_ != nullptr) {
            cursor_->Begin();
        }
    }
    // A copy would end the same cursor a second time, so the guard cannot be copied.
    HubWait(const HubWait&) = delete;
    HubWait& operator=(const HubWait&) = delete;
    ~HubWait() { End(); }
    // Clearing the pointer lets End run twice: after an early End the destructor finds null, so
    // one Begin is matched by one End.
    void End() {
        if (cursor_ != nullptr) {
            cursor_->End();
            cursor_ = nullptr;
        }
    }

private:
    platform::qt::WaitCursor* cursor_;
};

// The project looks objects up by id as text while requests carry integers, so key 42 is passed as
// "42".
std::string IdText(std::int32_t id) {
    return std::to_string(id);
}

// A contig as a message names it: contigs of different assemblies may share a name.
std::string ContigLabel(const CKyContig& contig) {
    // Contig C1 in assembly A1 gives "'C1' of A1"; without a tree node or an assembly behind it
    // the result is just "'C1'".
    const CAssemblyTree* node = contig.GetAssembly();
    const CAssembly* assembly = node != nullptr ? node->GetAssembly() : nullptr;
    return "'" + contig.GetName() + "'" + (assembly != nullptr ? " of " + assembly->m_name : "");
}

}  // namespace

ObjectWindowHub::ObjectWindowHub(Application& application, QMainWindow& frame,
                                 platform::qt::WaitCursor* waitCursor)
    : application_(application), frame_(frame), waitCursor_(waitCursor) {}

// Takes ownership of both templates and destroys the ones held before. A null template is allowed:
// the methods that need it then find or open nothing.
void ObjectWindowHub::SetTemplates(std::unique_ptr<FragmentWindowTemplate> fragments,
                                   std::unique_ptr<ContigWindowTemplate> contigs) {
    fragmentTemplate_ = std::move(fragments);
    contigTemplate_ = std::move(contigs);
}

std::intptr_t ObjectWindowHub::Notify(AppNotify code, const AppNotifyArgument& argument) {
    // A blocking queued call to the thread it is made from would deadlock, so a caller already on
    // the frame's thread goes straight to Dispatch.
    if (QThread::currentThread() != frame_.thread()) {
        // From a worker: the call runs on the GUI thread with its own copy of the argument (keys
        // and names; the assembly job stays with the dialog that waits for it), and the worker
        // waits for the answer.
        std::intptr_t result = 0;
        // The lambda's answer is written into a local of the worker, which stays alive because the
        // worker is blocked until the call has run.
        QMetaObject::invokeMethod(
            &frame_, [this, code, copy = argument] { return Dispatch(code, copy); },
            Qt::BlockingQueuedConnection, &result);
        return result;
    }
    return Dispatch(code, argument);
}

// Runs on the frame's thread. An argument that holds another type than the code expects makes
// get_if return null, and the request is then skipped. The open, rename, show and dismissAssembly
// codes return 0 whatever happened, so only the assembly, dismissAssembliesOfFragment and lock
// codes give an answer worth reading.
std::intptr_t ObjectWindowHub::Dispatch(AppNotify code, const AppNotifyArgument& argument) {
    // The wait cursor covers the whole request; the cases that may ask the user end it before the
    // question comes up.
    HubWait wait(waitCursor_);
    CKySeqProject* project = application_.GetProject();
    switch (code) {
        case AppNotify::startAssembly: {
            auto* const* job = std::get_if<CAssemblyJob*>(&argument);
            // Two nulls are possible: the argument may hold another type, or it may hold a job
            // pointer that is itself null.
            if (job == nullptr || *job == nullptr || project == nullptr) {
                return 0;
            }
            return application_.Host().StartAssemblyThread(*job) ? 1 : 0;
        }
        case AppNotify::attachAssembly: {
            auto* const* job = std::get_if<CAssemblyJob*>(&argument);
            if (job == nullptr || *job == nullptr || project == nullptr) {
                return 0;
            }
            return application_.Host().AttachAssemblyResult(*job) ? 1 : 0;
        }
        case AppNotify::openContig:
            if (const auto* info = std::get_if<CObjInfo>(&argument)) {
                OpenContigWindow(*info);
            }
            return 0;
        case AppNotify::openFragment:
            if (const auto* info = std::get_if<CObjInfo>(&argument)) {
                OpenFragmentWindow(*info);
            }
            return 0;
        case AppNotify::dismissAssembly:
            if (const auto* name = std::get_if<std::string>(&argument); name && project) {
                // The windows it closes ask about their unsaved edits first; a Cancel keeps the
                // assembly.
                wait.End();
                // The reach is worked out and confirmed while the assembly still exists, since its
                // windows can no longer be asked once it is dismissed.
                if (ConfirmWindowReach(project->ReachOfDismissal(*name))) {
                    project->DismissAssembly(*name);
                }
            }
            return 0;
        case AppNotify::renameContig:
            if (const auto* notice = std::get_if<ObjectRenameNotice>(&argument)) {
                RenameContig(*notice);
            }
            return 0;
        case AppNotify::renameFragment:
            if (const auto* notice = std::get_if<ObjectRenameNotice>(&argument)) {
                RenameFragment(*notice);
            }
            return 0;
        case AppNotify::showFragmentRange:
            if (const auto* request = std::get_if<FragmentRangeRequest>(&argument)) {
                ShowFragmentRange(*request);
            }
            return 0;
        case AppNotify::dismissAssembliesOfFragment:
            if (const auto* info = std::get_if<CObjInfo>(&argument); info && project) {
                // The windows of every contig it closes, those of the assemblies below
                // included, ask first; a Cancel keeps the assemblies.
                wait.End();
                if (!ConfirmWindowReach(project->ReachOfFragmentWrite(info->m_id, true))) {
                    return 0;
                }
                project->DismissAssembliesOfFragment(*info);
                // 1 tells the caller that the dismissal was carried out; a Cancel, a missing
                // project or a wrong argument gives 0.
                return 1;
            }
            return 0;
        case AppNotify::lockFragment:
        case AppNotify::lockContig: {
            const auto* request = std::get_if<WindowLockRequest>(&argument);
            wait.End();
            // For the lock codes 1 means that the caller may go on. A missing request, project or
            // object leaves nothing to protect and so gives 1; 0 comes only from Lock, when its
            // question is not cleared.
            if (request == nullptr) {
                return 1;
            }
            const ObjectWindowKind kind = code == AppNotify::lockFragment
                                              ? ObjectWindowKind::fragment
                                              : ObjectWindowKind::contig;
            if (request->lock == 0) {
                // By the key alone: the object may have left the project meanwhile (a trim
                // dismissed the contig), and a lock it holds must still end.
                Release({kind, request->key});
                return 1;
            }
            if (project == nullptr) {
                return 1;
            }
            if (code == AppNotify::lockFragment) {
                const CKySeqFrag* fragment = project->FindFragmentById(IdText(request->key), true);
                return fragment == nullptr
                           ? 1
                           : Lock({kind, request->key}, FragmentLockQuestion(fragment->m_name));
            }
            const CKyContig* contig = project->FindContigById(IdText(request->key));
            return contig == nullptr
                       ? 1
                       : Lock({kind, request->key}, ContigLockQuestion(contig->GetName()));
        }
    }
    return 0;
}

bool ObjectWindowHub::HasTemplate(ObjectWindowKind kind) const {
    return kind == ObjectWindowKind::contig ? contigTemplate_ != nullptr
                                            : fragmentTemplate_ != nullptr;
}

FragmentWindowDocument* ObjectWindowHub::FindFragmentWindow(std::int32_t key) const {
    return fragmentTemplate_ ? FindObjectWindow(fragmentTemplate_->Documents(), key) : nullptr;
}

ContigWindowDocument* ObjectWindowHub::FindContigWindow(std::int32_t contigId) const {
    return contigTemplate_ ? FindObjectWindow(contigTemplate_->Documents(), contigId) : nullptr;
}

// At most one field of the result is set, and both stay null when no document owns the frame. A
// null frame is turned away first, because it would otherwise match a document whose own
// FrameWidget() is null.
ObjectWindowHub::OpenWindow ObjectWindowHub::WindowOfFrame(const QWidget* frame) const {
    OpenWindow open;
    if (frame == nullptr) {
        return open;
    }
    if (fragmentTemplate_) {
        for (FragmentWindowDocument* document : fragmentTemplate_->Documents()) {
            if (document != nullptr && document->FrameWidget() == frame) {
                open.fragment = document;
                return open;
            }
        }
    }
    if (contigTemplate_) {
        for (ContigWindowDocument* document : contigTemplate_->Documents()) {
            if (document != nullptr && document->FrameWidget() == frame) {
                open.contig = document;
                return open;
            }
        }
    }
    return open;
}

void ObjectWindowHub::ShowFrame() {
    // showNormal would also undo a maximised frame, so a frame that is already on screen is left
    // as it is.
    if (frame_.isHidden() || frame_.isMinimized()) {
        frame_.showNormal();
    }
}

void ObjectWindowHub::BringToForeground() {
    ShowFrame();
    frame_.raise();
    frame_.activateWindow();
}

void ObjectWindowHub::MarkProjectModified() {
    application_.Host().SetProjectDocModified(true);
}

std::int32_t ObjectWindowHub::Question(const std::string& text, std::uint32_t type) {
    return static_cast<std::int32_t>(
        TwMessageBox(application_.Frames(), text, platform::MessageBoxType::FromFlags(type)));
}

// Does nothing when the contig has left the project or no template is set. An open window is
// brought forward instead of a second one being made for the same contig.
void ObjectWindowHub::OpenContigWindow(const CObjInfo& info) {
    CKySeqProject* project = application_.GetProject();
    CKyContig* contig = project ? project->FindContigById(IdText(info.m_id)) : nullptr;
    if (contig == nullptr || !contigTemplate_) {
        return;
    }
    ShowFrame();
    ContigWindowDocument* document = FindContigWindow(contig->GetId());
    if (document == nullptr) {
        document = contigTemplate_->OpenWindow(*contig, &frame_);
    }
    BringToForeground();
    if (document != nullptr) {
        document->BringForward();
    }
}

// Works as OpenContigWindow does, and also settles whether a newly made window may be edited.
void ObjectWindowHub::OpenFragmentWindow(const CObjInfo& info) {
    CKySeqProject* project = application_.GetProject();
    CKySeqFrag* fragment = project ? project->FindFragmentById(IdText(info.m_id), true) : nullptr;
    if (fragment == nullptr || !fragmentTemplate_) {
        return;
    }
    ShowFrame();
    FragmentWindowDocument* document = FindFragmentWindow(fragment->m_key);
    if (document == nullptr) {
        document = fragmentTemplate_->OpenWindow(*fragment, &frame_);
        if (document != nullptr) {
            const CAssemblyTree* tree = project->GetAssemblyTree();
            // A read that is part of an assembly opens read-only; with no tree, or no assembly
            // holding it, it opens editable. A window that was already open keeps its state, so
            // edits under way are not cut off here.
            document->SetEditable(tree == nullptr || !tree->HasAssemblies(info.m_id), false);
        }
    }
    BringToForeground();
    if (document != nullptr) {
        document->BringForward();
    }
}

void ObjectWindowHub::RenameContig(const ObjectRenameNotice& notice) {
    CKySeqProject* project = application_.GetProject();
    CKyContig* contig = project ? project->FindContigById(IdText(notice.object.m_id)) : nullptr;
    if (contig == nullptr) {
        return;
    }
    // The new name goes to the open window, and the project is marked modified along with it;
    // without a window neither step runs.
    if (ContigWindowDocument* document = FindContigWindow(contig->GetId())) {
        document->SetObjectName(notice.newName);
        MarkProjectModified();
    }
}

// A read's name shows in two places: its own window, and the window of each contig that contains
// it. The first is updated directly, the second by walking the assembly tree.
void ObjectWindowHub::RenameFragment(const ObjectRenameNotice& notice) {
    CKySeqProject* project = application_.GetProject();
    const std::int32_t key = notice.object.m_id;
    CKySeqFrag* fragment = project ? project->FindFragmentById(IdText(key), true) : nullptr;
    if (fragment == nullptr) {
        return;
    }
    if (FragmentWindowDocument* document = FindFragmentWindow(fragment->m_key)) {
        document->SetObjectName(notice.newName);
        MarkProjectModified();
    }
    CAssemblyTree* root = project->GetAssemblyTree();
    if (root == nullptr || !contigTemplate_) {
        return;
    }
    root->ForEach(root, [&](CObTree& node) {
        // The root only heads the walk; the entries that matter are those of the nodes below it.
        if (&node == root) {
            return;
        }
        for (const auto& entry : static_cast<CAssemblyTree&>(node).Entries()) {
            // Empty slots and entries of other types are passed over before the id is used, since
            // only a contig's id can be looked up as one.
            if (entry == nullptr ||
                (entry->m_type != objContig && entry->m_type != objContigItem)) {
                continue;
            }
            CKyContig* contig = project->FindContigById(IdText(entry->m_id));
            // No content record for this key means that the contig does not contain the read, so
            // its window has no name to change.
            if (contig == nullptr || contig->FindContentInfo(key) == nullptr) {
                continue;
            }
            if (ContigWindowDocument* document = FindContigWindow(contig->GetId())) {
                document->RenameFragment(key, notice.newName);
            }
        }
    });
}

void ObjectWindowHub::ShowFragmentRange(const FragmentRangeRequest& request) {
    CKySeqProject* project = application_.GetProject();
    CKySeqFrag* fragment =
        project ? project->FindFragmentById(IdText(request.fragmentKey), true) : nullptr;
    if (fragment == nullptr) {
        return;
    }
    FragmentWindowDocument* document = FindFragmentWindow(fragment->m_key);
    if (document == nullptr) {
        OpenFragmentWindow(CObjInfo(fragment->m_name, fragment->m_key, objFragment, -1));
        // OpenFragmentWindow returns nothing and may fail to make a window, so the document is
        // looked up again and checked before the range is selected.
        document = FindFragmentWindow(fragment->m_key);
    }
    if (document != nullptr) {
        document->BringForward();
        document->SelectChromatogramRange(request.first, request.last);
    }
}

// Each kind has its own book because keys are unique only within a kind: fragment 7 and contig 7
// must not share a lock.
WindowLockBook& ObjectWindowHub::LocksOf(ObjectWindowKind kind) {
    return kind == ObjectWindowKind::fragment ? fragmentLocks_ : contigLocks_;
}

void ObjectWindowHub::Release(const WindowKey& window) {
    // Find gives null when the window has closed since the lock was taken; the book is still
    // called, so the lock under that key can end.
    LocksOf(window.kind).Release(window.key, Find(window));
}

// The question comes before the lock is taken, so a refusal returns 0 with nothing to undo. If the
// window is gone afterwards, the result is still 1, but no lock is entered.
std::intptr_t ObjectWindowHub::Lock(const WindowKey& window, const std::string& question) {
    if (!questions_.ClearForLock(window, question)) {
        return 0;
    }
    // An answer may have closed the window.
    if (ObjectWindowDocument* document = Find(window)) {
        LocksOf(window.kind).Take(window.key, *document);
    }
    return 1;
}

// Brings an open window in line with the tree after assemblies come or go: editable while no
// assembly holds the read, read-only otherwise.
void ObjectWindowHub::UpdateFragmentEditable(std::int32_t key) {
    FragmentWindowDocument* document = FindFragmentWindow(key);
    if (document == nullptr) {
        return;
    }
    CKySeqProject* project = application_.GetProject();
    const CAssemblyTree* tree = project ? project->GetAssemblyTree() : nullptr;
    const bool editable = tree == nullptr || !tree->HasAssemblies(key);
    // A window with unsaved edits stays editable, as after the user's Yes to the edit question:
    // read-only, it could neither save them nor ask about them when it closes.
    if (!editable && document->IsEditable() && document->HasUnsavedEdits()) {
        return;
    }
    document->SetEditable(editable, false);
}

// Reloads the open window of a read that was written elsewhere. The order matters: the questions
// decide first, then the user is told, and only then is the window let go.
void ObjectWindowHub::OnFragmentChanged(std::int32_t key) {
    // This guard lives until the function returns, so the message and the reload both fall inside
    // the change it marks for questions_.
    const WindowQuestions::InsideChange change(questions_);
    constexpr std::string_view road = "its read written outside it";
    CKySeqProject* project = application_.GetProject();
    const CKySeqFrag* fragment = project ? project->FindFragmentByKey(key) : nullptr;
    const WindowKey window{ObjectWindowKind::fragment, key};
    // The tests run from left to right and stop at the first that holds, so the gate is reached
    // only for a read that still exists, has a window open and is not already going with a close.
    if (fragment == nullptr || FindFragmentWindow(key) == nullptr ||
        questions_.GoesWithTheClose(window) ||
        questions_.KeepsAtTheGate(window, Loss::reload, road)) {
        return;
    }
    // From here on only this copy of the name and the key are used, so nothing after the message
    // depends on the fragment pointer.
    const std::string name = fragment->m_name;
    BringToForeground();
    Question("The fragment '" + name + "' has been changed and will be reloaded.",
             SequencingHost::MbOk | SequencingHost::MbIconWarning);
    questions_.LetGo(window, Loss::reload, road);
}

// Follows the same steps as OnFragmentChanged for a contig's window, with the contig looked up by
// its id.
void ObjectWindowHub::OnContigChanged(std::int32_t contigId) {
    const WindowQuestions::InsideChange change(questions_);
    constexpr std::string_view road = "its contig changed outside it";
    CKySeqProject* project = application_.GetProject();
    const CKyContig* contig = project ? project->FindContigById(IdText(contigId)) : nullptr;
    const WindowKey window{ObjectWindowKind::contig, contigId};
    if (contig == nullptr || FindContigWindow(contigId) == nullptr ||
        questions_.GoesWithTheClose(window) ||
        questions_.KeepsAtTheGate(window, Loss::reload, road)) {
        return;
    }
    const std::string name = contig->GetName();
    BringToForeground();
    Question("The contig '" + name + "' has been changed and will be reloaded.",
             SequencingHost::MbOk | SequencingHost::MbIconWarning);
    questions_.LetGo(window, Loss::reload, road);
}

// Closes the window by key alone, without looking the contig up, so it also works once the project
// no longer has it.
void ObjectWindowHub::CloseContigWindow(std::int32_t contigId) {
    const WindowQuestions::InsideChange change(questions_);
    questions_.LetGo({ObjectWindowKind::contig, contigId}, Loss::close,
                     "its contig leaving the project");
    // Comes after the close, so that the window just let go no longer counts as open.
    HideWhenEmpty();
}

void ObjectWindowHub::CloseFragmentWindow(std::int32_t key) {
    const WindowQuestions::InsideChange change(questions_);
    questions_.LetGo({ObjectWindowKind::fragment, key}, Loss::close,
                     "its read leaving the project");
    HideWhenEmpty();
}

void ObjectWindowHub::HideWhenEmpty() {
    // The program closed the frame's last window (the user deleted what it showed): the frame
    // would stand empty.
    if (OpenWindows().empty()) {
        frame_.hide();
    }
}

// Returns an empty string when there is no project or the object has left it, so a caller must
// allow for a window without a label. Otherwise the label reads like "contig 'C1' of A1" or
// "fragment 'R1'".
std::string ObjectWindowHub::WindowLabel(const WindowKey& window) const {
    CKySeqProject* project = application_.GetProject();
    if (project == nullptr) {
        return {};
    }
    if (window.kind == ObjectWindowKind::contig) {
        const CKyContig* contig = project->FindContigById(IdText(window.key));
        return contig != nullptr ? "contig " + ContigLabel(*contig) : std::string();
    }
    const CKySeqFrag* fragment = project->FindFragmentByKey(window.key);
    return fragment != nullptr ? "fragment '" + fragment->m_name + "'" : std::string();
}

// Lists fragment windows first, then contig windows. The result holds keys and not document
// pointers, so it stays usable while windows close; a key may then no longer lead to a window.
std::vector<WindowKey> ObjectWindowHub::OpenWindows() const {
    std::vector<WindowKey> windows;
    if (fragmentTemplate_) {
        for (const FragmentWindowDocument* document : fragmentTemplate_->Documents()) {
            windows.push_back({ObjectWindowKind::fragment, document->ObjectKey()});
        }
    }
    if (contigTemplate_) {
        for (const ContigWindowDocument* document : contigTemplate_->Documents()) {
            windows.push_back({ObjectWindowKind::contig, document->ObjectKey()});
        }
    }
    return windows;
}

// Gives both kinds through their common base, or null when no such window is open. Callers look
// the window up again after a question instead of keeping the pointer.
ObjectWindowDocument* ObjectWindowHub::Find(const WindowKey& window) const {
    if (window.kind == ObjectWindowKind::contig) {
        return FindContigWindow(window.key);
    }
    return FindFragmentWindow(window.key);
}

}  // namespace app
