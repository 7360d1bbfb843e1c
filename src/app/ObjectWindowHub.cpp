#include "app/ObjectWindowHub.h"

#include <QLoggingCategory>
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

Q_LOGGING_CATEGORY(kWindowRules, "quorvane.windows")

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

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// One round of questions of the user's action. The action's answers go with its outermost round,
// unless a close of every window holds them until it is carried out or given up.
class ObjectWindowHub::Round {
public:
    explicit Round(ObjectWindowHub& hub) : hub_(hub) { ++hub_.rounds_; }
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;
    ~Round() {
        if (--hub_.rounds_ == 0 && !hub_.closingAll_) {
            hub_.answers_.Clear();
        }
    }

private:
    ObjectWindowHub& hub_;
};

// One of the project's own calls to the windows, which come from inside its change.
class ObjectWindowHub::InsideChange {
public:
    explicit InsideChange(ObjectWindowHub& hub) : hub_(hub) { ++hub_.changes_; }
    InsideChange(const InsideChange&) = delete;
    InsideChange& operator=(const InsideChange&) = delete;
    ~InsideChange() { --hub_.changes_; }

private:
    ObjectWindowHub& hub_;
};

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
                // The windows of every contig it closes, those of the assemblies below
                // included, ask first; a Cancel keeps the assemblies.
                wait.End();
                if (!ConfirmWindowReach(project->ReachOfFragmentWrite(info->m_id, true))) {
                    return 0;
                }
                project->DismissAssembliesOfFragment(*info);
                return 1;
            }
            return 0;
        case AppNotify::lockFragment:
        case AppNotify::lockContig: {
            const auto* request = std::get_if<WindowLockRequest>(&argument);
            wait.End();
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

WindowLockBook& ObjectWindowHub::LocksOf(ObjectWindowKind kind) {
    return kind == ObjectWindowKind::fragment ? fragmentLocks_ : contigLocks_;
}

void ObjectWindowHub::Release(const WindowKey& window) {
    LocksOf(window.kind).Release(window.key, Find(window));
}

std::intptr_t ObjectWindowHub::Lock(const WindowKey& window, const std::string& question) {
    ObjectWindowDocument* open = Find(window);
    if (open == nullptr) {
        return 1;
    }
    if (open->HasUnsavedEdits()) {
        const Round round(*this);
        // The window that asks is in front while it asks.
        BringToForeground();
        open->BringForward();
        switch (SequencingHost::AnswerOfButton(
            Question(question, SequencingHost::MbYesNoCancel | SequencingHost::MbIconQuestion))) {
            case WindowAnswer::save:
                // The window's own save question follows, as its close asks it.
                if (!AskEach({window}) || !SaveEachAnswered({window})) {
                    return 0;
                }
                break;
            case WindowAnswer::drop:
                answers_.Set(window, WindowAnswers::Answer::drop);
                break;
            case WindowAnswer::cancel:
                return 0;
        }
        if (answers_.Of(window) == WindowAnswers::Answer::drop) {
            LetGo(window, Loss::reload, "a lock for a tool");
        }
    }
    // An answer may have closed the window.
    if (ObjectWindowDocument* document = Find(window)) {
        LocksOf(window.kind).Take(window.key, *document);
    }
    return 1;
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
    if (!editable && document->IsEditable() && document->HasUnsavedEdits()) {
        return;
    }
    document->SetEditable(editable, false);
}

void ObjectWindowHub::OnFragmentChanged(std::int32_t key) {
    const InsideChange change(*this);
    constexpr std::string_view road = "its read written outside it";
    CKySeqProject* project = application_.GetProject();
    const CKySeqFrag* fragment = project ? project->FindFragmentByKey(key) : nullptr;
    const WindowKey window{ObjectWindowKind::fragment, key};
    if (fragment == nullptr || FindFragmentWindow(key) == nullptr || GoesWithTheClose(window) ||
        KeepsAtTheGate(window, Loss::reload, road)) {
        return;
    }
    const std::string name = fragment->m_name;
    BringToForeground();
    Question("The fragment '" + name + "' has been changed and will be reloaded.",
             SequencingHost::MbOk | SequencingHost::MbIconWarning);
    LetGo(window, Loss::reload, road);
}

void ObjectWindowHub::OnContigChanged(std::int32_t contigId) {
    const InsideChange change(*this);
    constexpr std::string_view road = "its contig changed outside it";
    CKySeqProject* project = application_.GetProject();
    const CKyContig* contig = project ? project->FindContigById(IdText(contigId)) : nullptr;
    const WindowKey window{ObjectWindowKind::contig, contigId};
    if (contig == nullptr || FindContigWindow(contigId) == nullptr || GoesWithTheClose(window) ||
        KeepsAtTheGate(window, Loss::reload, road)) {
        return;
    }
    const std::string name = contig->GetName();
    BringToForeground();
    Question("The contig '" + name + "' has been changed and will be reloaded.",
             SequencingHost::MbOk | SequencingHost::MbIconWarning);
    LetGo(window, Loss::reload, road);
}

bool ObjectWindowHub::GoesWithTheClose(const WindowKey& window) const {
    return closingAll_ && answers_.Of(window) == WindowAnswers::Answer::drop;
}

void ObjectWindowHub::CloseContigWindow(std::int32_t contigId) {
    const InsideChange change(*this);
    LetGo({ObjectWindowKind::contig, contigId}, Loss::close, "its contig leaving the project");
    HideWhenEmpty();
}

void ObjectWindowHub::CloseFragmentWindow(std::int32_t key) {
    const InsideChange change(*this);
    LetGo({ObjectWindowKind::fragment, key}, Loss::close, "its read leaving the project");
    HideWhenEmpty();
}

void ObjectWindowHub::LetGo(const WindowKey& window, Loss loss, std::string_view road) {
    ObjectWindowDocument* document = Find(window);
    if (document == nullptr) {
        return;
    }
    if (KeepsAtTheGate(window, loss, road)) {
        return;
    }
    if (document->HasUnsavedEdits() && answers_.Of(window) != WindowAnswers::Answer::drop &&
        !AskAtLast(window, loss, road)) {
        return;
    }
    // An answer may have closed it.
    document = Find(window);
    if (document == nullptr) {
        return;
    }
    if (loss == Loss::close) {
        document->CloseWithoutQuestion();
    } else {
        document->ReloadFromProject();
    }
}

void ObjectWindowHub::TellOfFault(const WindowKey& window, Loss loss, std::string_view road) const {
    const std::string label = WindowLabel(window.kind, window.key);
    qCCritical(kWindowRules).noquote() << QString::fromStdString(
        "The window of " + (label.empty() ? "the object " + std::to_string(window.key) : label) +
        " would " + (loss == Loss::close ? "close" : "reload") + " (" + std::string(road) +
        ") with unsaved edits its question was not asked about.");
}

bool ObjectWindowHub::KeepsAtTheGate(const WindowKey& window, Loss loss, std::string_view road) {
    ObjectWindowDocument* document = Find(window);
    if (changes_ == 0 || document == nullptr || !document->HasUnsavedEdits() ||
        answers_.Of(window) == WindowAnswers::Answer::drop) {
        return false;
    }
    // A road that came here without the window's question is a fault of the program: it is
    // told (a test fails on it). The window stays with its edits; its object may be on its way
    // out of the project, which the window lets go of.
    TellOfFault(window, loss, road);
    if (loss == Loss::close) {
        document->DetachFromProject();
    }
    return true;
}

bool ObjectWindowHub::AskAtLast(const WindowKey& window, Loss loss, std::string_view road) {
    // A road that came here without the window's question is a fault of the program: it is
    // told (a test fails on it), and the window asks now.
    TellOfFault(window, loss, road);
    const Round round(*this);
    if (!AskEach({window})) {
        // Cancel: a window that would reload keeps its edits; one whose object goes cannot.
        return loss == Loss::close;
    }
    SaveEachAnswered({window});
    return true;
}

void ObjectWindowHub::HideWhenEmpty() {
    // The program closed the frame's last window (the user deleted what it showed): the frame
    // would stand empty.
    if (OpenWindows().empty()) {
        frame_.hide();
    }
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

std::vector<WindowKey> ObjectWindowHub::WindowsOf(const WindowReach& reach) {
    std::vector<WindowKey> windows;
    const auto add = [&windows](const WindowKey& window) {
        if (std::find(windows.begin(), windows.end(), window) == windows.end()) {
            windows.push_back(window);
        }
    };
    for (const auto* ids : {&reach.dismissed, &reach.reloaded}) {
        for (const std::int32_t id : *ids) {
            add({ObjectWindowKind::contig, id});
        }
    }
    for (const auto* keys : {&reach.reloadedFragments, &reach.removedFragments}) {
        for (const std::int32_t key : *keys) {
            add({ObjectWindowKind::fragment, key});
        }
    }
    return windows;
}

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

ObjectWindowDocument* ObjectWindowHub::Find(const WindowKey& window) const {
    if (window.kind == ObjectWindowKind::contig) {
        return FindContigWindow(window.key);
    }
    return FindFragmentWindow(window.key);
}

bool ObjectWindowHub::AskEach(const std::vector<WindowKey>& windows) {
    for (const WindowKey& window : windows) {
        ObjectWindowDocument* document = Find(window);
        if (document == nullptr || answers_.Of(window)) {
            continue;
        }
        // A window that asks is in front while it asks.
        if (document->HasUnsavedEdits()) {
            document->BringForward();
        }
        const std::optional<WindowAnswer> answer = document->AskSaveQuestion();
        if (!answer) {
            continue;
        }
        if (*answer == WindowAnswer::cancel) {
            return false;
        }
        answers_.Set(window, *answer == WindowAnswer::save ? WindowAnswers::Answer::save
                                                           : WindowAnswers::Answer::drop);
    }
    return true;
}

bool ObjectWindowHub::SaveEachAnswered(const std::vector<WindowKey>& windows) {
    for (const WindowKey& window : windows) {
        if (answers_.Of(window) != WindowAnswers::Answer::save) {
            continue;
        }
        // Saved once: its save may reach windows whose saves reach it again.
        answers_.Set(window, WindowAnswers::Answer::saved);
        ObjectWindowDocument* document = Find(window);
        if (document != nullptr && !document->SaveAsAnswered()) {
            return false;
        }
    }
    return true;
}

bool ObjectWindowHub::ConfirmWindowReach(const WindowReach& reach) {
    if (RefuseWhileSaving(reach)) {
        return false;
    }
    // Every window asks before anything is done: a Cancel leaves each as it was. Then each Yes
    // saves its window, which may close or reload others of the reach (each is looked up again
    // when its turn comes), and each No drops its window's edits.
    const Round round(*this);
    const std::vector<WindowKey> windows = WindowsOf(reach);
    if (!AskEach(windows) || !SaveEachAnswered(windows)) {
        return false;
    }
    for (const WindowKey& window : windows) {
        if (answers_.Of(window) != WindowAnswers::Answer::drop) {
            continue;
        }
        const bool closes = window.kind == ObjectWindowKind::contig
                                ? Contains(reach.dismissed, window.key)
                                : Contains(reach.removedFragments, window.key);
        if (closes) {
            LetGo(window, Loss::close, "a change it reaches");
        } else if (!GoesWithTheClose(window)) {
            LetGo(window, Loss::reload, "a change it reaches");
        }
    }
    return true;
}

bool ObjectWindowHub::AskToClose() {
    closingAll_ = true;
    const Round round(*this);
    if (!AskEach(OpenWindows())) {
        KeepAnswered();
        return false;
    }
    return true;
}

bool ObjectWindowHub::WillSaveAnswered() const {
    return answers_.Any(WindowAnswers::Answer::save);
}

bool ObjectWindowHub::SaveAnswered() {
    const Round round(*this);
    if (!SaveEachAnswered(answers_.With(WindowAnswers::Answer::save))) {
        KeepAnswered();
        return false;
    }
    return true;
}

void ObjectWindowHub::CloseAnswered() {
    {
        const Round round(*this);
        for (const WindowKey& window : OpenWindows()) {
            LetGo(window, Loss::close, "the close of every window");
        }
    }
    KeepAnswered();
}

void ObjectWindowHub::KeepAnswered() {
    closingAll_ = false;
    if (rounds_ == 0) {
        answers_.Clear();
    }
}

void ObjectWindowHub::DiscardAll() {
    // The user agreed to lose every change: each window's answer is No.
    const Round round(*this);
    const std::vector<WindowKey> windows = OpenWindows();
    for (const WindowKey& window : windows) {
        answers_.Set(window, WindowAnswers::Answer::drop);
    }
    for (const WindowKey& window : windows) {
        LetGo(window, Loss::close, "the revert of the project");
    }
}

}  // namespace app
