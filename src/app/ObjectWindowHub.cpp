#include "app/ObjectWindowHub.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QThread>
#include <algorithm>
#include <optional>
#include <set>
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
    explicit HubWait(platform::qt::WaitCursor* cursor) : cursor_(cursor) {
        if (cursor_ != nullptr) {
            cursor_->Begin();
        }
    }
    HubWait(const HubWait&) = delete;
    HubWait& operator=(const HubWait&) = delete;
    ~HubWait() { End(); }
    void End() {
        if (cursor_ != nullptr) {
            cursor_->End();
            cursor_ = nullptr;
        }
    }

private:
    platform::qt::WaitCursor* cursor_;
};

std::string IdText(std::int32_t id) {
    return std::to_string(id);
}

// A contig as a message names it: contigs of different assemblies may share a name.
std::string ContigLabel(const CKyContig& contig) {
    const CAssemblyTree* node = contig.GetAssembly();
    const CAssembly* assembly = node != nullptr ? node->GetAssembly() : nullptr;
    return "'" + contig.GetName() + "'" + (assembly != nullptr ? " of " + assembly->m_name : "");
}

LockAnswer AnswerToLock(std::int32_t answer) {
    switch (answer) {
        case SequencingHost::IdYes:
            return LockAnswer::save;
        case SequencingHost::IdNo:
            return LockAnswer::drop;
        default:
            return LockAnswer::skip;
    }
}

}  // namespace

ObjectWindowHub::ObjectWindowHub(Application& application, QMainWindow& frame,
                                 platform::qt::WaitCursor* waitCursor)
    : application_(application), frame_(frame), waitCursor_(waitCursor) {}

void ObjectWindowHub::SetTemplates(std::unique_ptr<FragmentWindowTemplate> fragments,
                                   std::unique_ptr<ContigWindowTemplate> contigs) {
    fragmentTemplate_ = std::move(fragments);
    contigTemplate_ = std::move(contigs);
}

std::intptr_t ObjectWindowHub::Notify(AppNotify code, const AppNotifyArgument& argument) {
    if (QThread::currentThread() != frame_.thread()) {
        // From a worker: the call runs on the GUI thread with its own copy of the argument (keys
        // and names; the assembly job stays with the dialog that waits for it), and the worker
        // waits for the answer.
        std::intptr_t result = 0;
        QMetaObject::invokeMethod(
            &frame_, [this, code, copy = argument] { return Dispatch(code, copy); },
            Qt::BlockingQueuedConnection, &result);
        return result;
    }
    return Dispatch(code, argument);
}

std::intptr_t ObjectWindowHub::Dispatch(AppNotify code, const AppNotifyArgument& argument) {
    HubWait wait(waitCursor_);
    CKySeqProject* project = application_.GetProject();
    switch (code) {
        case AppNotify::startAssembly: {
            auto* const* job = std::get_if<CAssemblyJob*>(&argument);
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
                project->DismissAssembliesOfFragment(*info);
            }
            return 0;
        case AppNotify::lockFragment:
        case AppNotify::lockContig: {
            const auto* request = std::get_if<WindowLockRequest>(&argument);
            wait.End();
            if (request == nullptr) {
                return 1;
            }
            return code == AppNotify::lockFragment ? LockFragment(*request) : LockContig(*request);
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
    if (ContigWindowDocument* document = FindContigWindow(contig->GetId())) {
        document->SetObjectName(notice.newName);
        MarkProjectModified();
    }
}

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
        if (&node == root) {
            return;
        }
        for (const auto& entry : static_cast<CAssemblyTree&>(node).Entries()) {
            if (entry == nullptr ||
                (entry->m_type != objContig && entry->m_type != objContigItem)) {
                continue;
            }
            CKyContig* contig = project->FindContigById(IdText(entry->m_id));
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
        document = FindFragmentWindow(fragment->m_key);
    }
    if (document != nullptr) {
        document->BringForward();
        document->SelectChromatogramRange(request.first, request.last);
    }
}

std::intptr_t ObjectWindowHub::LockFragment(const WindowLockRequest& request) {
    CKySeqProject* project = application_.GetProject();
    CKySeqFrag* fragment = project ? project->FindFragmentById(IdText(request.key), true) : nullptr;
    if (fragment == nullptr) {
        return 1;
    }
    const std::string name = fragment->m_name;
    return fragmentLocks_.Lock(
        fragment->m_key, FindFragmentWindow(fragment->m_key), request.lock != 0, [&] {
            BringToForeground();
            return AnswerToLock(
                Question(FragmentLockQuestion(name),
                         SequencingHost::MbYesNoCancel | SequencingHost::MbIconQuestion));
        });
}

std::intptr_t ObjectWindowHub::LockContig(const WindowLockRequest& request) {
    CKySeqProject* project = application_.GetProject();
    CKyContig* contig = project ? project->FindContigById(IdText(request.key)) : nullptr;
    if (contig == nullptr) {
        return 1;
    }
    const std::string name = contig->GetName();
    return contigLocks_.Lock(
        contig->GetId(), FindContigWindow(contig->GetId()), request.lock != 0, [&] {
            BringToForeground();
            return AnswerToLock(
                Question(ContigLockQuestion(name),
                         SequencingHost::MbYesNoCancel | SequencingHost::MbIconQuestion));
        });
}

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
    if (!editable && document->IsEditable() && document->IsModified()) {
        return;
    }
    document->SetEditable(editable, false);
}

void ObjectWindowHub::OnFragmentChanged(std::int32_t key) {
    CKySeqProject* project = application_.GetProject();
    CKySeqFrag* fragment = project ? project->FindFragmentByKey(key) : nullptr;
    FragmentWindowDocument* document = fragment ? FindFragmentWindow(key) : nullptr;
    if (document == nullptr) {
        return;
    }
    BringToForeground();
    Question("The fragment '" + fragment->m_name + "' has been changed and will be reloaded.",
             SequencingHost::MbOk | SequencingHost::MbIconWarning);
    document->ReloadFromProject();
}

void ObjectWindowHub::OnContigChanged(std::int32_t contigId) {
    CKySeqProject* project = application_.GetProject();
    CKyContig* contig = project ? project->FindContigById(IdText(contigId)) : nullptr;
    ContigWindowDocument* document = contig ? FindContigWindow(contigId) : nullptr;
    if (document == nullptr) {
        return;
    }
    BringToForeground();
    Question("The contig '" + contig->GetName() + "' has been changed and will be reloaded.",
             SequencingHost::MbOk | SequencingHost::MbIconWarning);
    document->ReloadFromProject();
}

void ObjectWindowHub::CloseContigWindow(std::int32_t contigId) {
    if (ContigWindowDocument* document = FindContigWindow(contigId)) {
        document->CloseWithoutQuestion();
        HideWhenEmpty();
    }
}

void ObjectWindowHub::CloseFragmentWindow(std::int32_t key) {
    if (FragmentWindowDocument* document = FindFragmentWindow(key)) {
        document->CloseWithoutQuestion();
        HideWhenEmpty();
    }
}

void ObjectWindowHub::HideWhenEmpty() {
    // The program closed the frame's last window (the user deleted what it showed): the frame
    // would stand empty.
    const auto* area = frame_.findChild<QMdiArea*>();
    if (area == nullptr) {
        return;
    }
    for (const QMdiSubWindow* window : area->subWindowList()) {
        if (window->isVisible()) {
            return;
        }
    }
    frame_.hide();
}

bool ObjectWindowHub::AskToCloseContigWindows(const std::vector<std::int32_t>& contigIds) {
    WindowReach reach;
    reach.dismissed = contigIds;
    return ConfirmWindowReach(reach);
}

std::string ObjectWindowHub::WindowLabel(ObjectWindowKind kind, std::int32_t key) const {
    CKySeqProject* project = application_.GetProject();
    if (project == nullptr) {
        return {};
    }
    if (kind == ObjectWindowKind::contig) {
        const CKyContig* contig = project->FindContigById(IdText(key));
        return contig != nullptr ? "contig " + ContigLabel(*contig) : std::string();
    }
    const CKySeqFrag* fragment = project->FindFragmentByKey(key);
    return fragment != nullptr ? "fragment '" + fragment->m_name + "'" : std::string();
}

bool ObjectWindowHub::RefuseWhileSaving(const WindowReach& reach) {
    using Window = std::pair<ObjectWindowKind, std::int32_t>;
    const std::optional<Window> saving = [this, &reach]() -> std::optional<Window> {
        for (const auto* ids : {&reach.dismissed, &reach.reloaded}) {
            for (const std::int32_t id : *ids) {
                const ContigWindowDocument* document = FindContigWindow(id);
                if (document != nullptr && document->IsSaving()) {
                    return Window{ObjectWindowKind::contig, id};
                }
            }
        }
        for (const std::int32_t key : reach.reloadedFragments) {
            const FragmentWindowDocument* document = FindFragmentWindow(key);
            if (document != nullptr && document->IsSaving()) {
                return Window{ObjectWindowKind::fragment, key};
            }
        }
        return std::nullopt;
    }();
    if (!saving) {
        return false;
    }
    // The change was asked for by that window's own save, which it would undo under it: it
    // does not go on, and neither does the save that asked.
    const std::string savingLabel = WindowLabel(saving->first, saving->second);
    const std::string savedLabel =
        reach.savedContig != 0     ? WindowLabel(ObjectWindowKind::contig, reach.savedContig)
        : reach.savedFragment != 0 ? WindowLabel(ObjectWindowKind::fragment, reach.savedFragment)
                                   : std::string();
    if (!savingLabel.empty() && !savedLabel.empty()) {
        Question("The changes in " + savedLabel + " cannot be saved while " + savingLabel +
                     " is being saved: saving them would close or reload its window. Nothing "
                     "was saved.",
                 SequencingHost::MbOk | SequencingHost::MbIconWarning);
    } else if (!savingLabel.empty()) {
        Question("Nothing was changed: the change would close or reload the window of " +
                     savingLabel + ", which is being saved.",
                 SequencingHost::MbOk | SequencingHost::MbIconWarning);
    }
    return true;
}

bool ObjectWindowHub::ConfirmWindowReach(const WindowReach& reach) {
    if (RefuseWhileSaving(reach)) {
        return false;
    }
    // Each window asks once, as its own close does. A Yes saves that window, which may close or
    // reload others of the reach: each is looked up again when its turn comes, and one already
    // gone is not asked.
    std::vector<std::int32_t> contigs;
    for (const auto* ids : {&reach.dismissed, &reach.reloaded}) {
        for (const std::int32_t id : *ids) {
            if (std::find(contigs.begin(), contigs.end(), id) == contigs.end()) {
                contigs.push_back(id);
            }
        }
    }
    for (const std::int32_t id : contigs) {
        if (!AskAsItsCloseDoes(FindContigWindow(id))) {
            return false;
        }
    }
    for (const std::int32_t key : reach.reloadedFragments) {
        if (!AskAsItsCloseDoes(FindFragmentWindow(key))) {
            return false;
        }
    }
    return true;
}

bool ObjectWindowHub::AskAsItsCloseDoes(ObjectWindowDocument* document) {
    if (document == nullptr) {
        return true;
    }
    // A window that asks is in front while it asks.
    if (document->IsModified()) {
        document->BringForward();
    }
    return document->CanCloseFrame();
}

std::vector<ObjectWindowDocument*> ObjectWindowHub::Documents() const {
    std::vector<ObjectWindowDocument*> documents;
    if (fragmentTemplate_) {
        for (FragmentWindowDocument* document : fragmentTemplate_->Documents()) {
            documents.push_back(document);
        }
    }
    if (contigTemplate_) {
        for (ContigWindowDocument* document : contigTemplate_->Documents()) {
            documents.push_back(document);
        }
    }
    return documents;
}

bool ObjectWindowHub::AskToClose() {
    // Each window asks its own question once, in the frame's order; a Cancel keeps every window
    // open. An answer may close or reload other windows (a read's save dismisses the assemblies
    // that hold it, their windows asked first): the open windows are listed again after each
    // answer, so that a window already gone is never asked.
    std::set<std::pair<ObjectWindowKind, std::int32_t>> asked;
    for (;;) {
        ObjectWindowDocument* next = nullptr;
        const auto pick = [&](ObjectWindowKind kind, const auto& documents) {
            for (ObjectWindowDocument* document : documents) {
                if (next == nullptr && asked.insert({kind, document->ObjectKey()}).second) {
                    next = document;
                }
            }
        };
        if (fragmentTemplate_) {
            pick(ObjectWindowKind::fragment, fragmentTemplate_->Documents());
        }
        if (contigTemplate_ && next == nullptr) {
            pick(ObjectWindowKind::contig, contigTemplate_->Documents());
        }
        if (next == nullptr) {
            return true;
        }
        if (!next->CanCloseFrame()) {
            return false;
        }
    }
}

void ObjectWindowHub::CloseAll() {
    for (ObjectWindowDocument* document : Documents()) {
        document->CloseWithoutQuestion();
    }
}

}  // namespace app
