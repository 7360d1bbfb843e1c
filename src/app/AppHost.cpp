/*
 * Passes the sequencing core's requests on to the application's settings, session, frame and
 * folders. Notices that change windows or the document go through OnGui and look up the frame or
 * document when the call runs, so a window closed meanwhile makes them do nothing. Settings,
 * folder and profile are read directly in the caller's thread.
 */
#include "app/AppHost.h"

#include <QThread>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/TWDialog.h"
#include "sequencing/assembly/AssemblyJob.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"

namespace app {

AppHost::AppHost(SequenceApp& application) : application_(application) {}

bool AppHost::OnGuiThread() const {
    return QThread::currentThread() == gui_.thread();
}

// Off the GUI thread this returns before the call has run, so a lambda given here must hold its
// data by value and not refer to the caller's locals. Calls still queued when gui_ is destroyed
// are dropped.
void AppHost::OnGui(std::function<void()> call) {
    if (OnGuiThread()) {
        call();
    } else {
        QMetaObject::invokeMethod(&gui_, std::move(call), Qt::QueuedConnection);
    }
}

const CAssemblySettings& AppHost::GetAssemblySettings() const {
    return application_.Settings().Assembly();
}

const FragViewSettings& AppHost::GetFragViewSettings() const {
    return application_.Settings().FragView();
}

const ContigViewSettings& AppHost::GetContigViewSettings() const {
    return application_.Settings().ContigView();
}

void AppHost::SetProjectDocModified(bool modified) {
    // The key of the project the change was about: the session's generation at the moment of
    // the change. A project opened in between is not marked for the old one's change.
    ProjectSession& session = application_.Session();
    const std::uint64_t generation = session.GetGeneration();
    OnGui([&session, generation, modified] {
        ProjectDocument* document = session.GetDocument();
        // A change made at generation 4 whose call runs at generation 5 fails this test, and the
        // newly opened document keeps its flag.
        if (document != nullptr && session.GetGeneration() == generation) {
            document->SetModifiedFlag(modified);
        }
    });
}

void AppHost::ReloadContigWindow(CKyContig* contig) {
    if (contig == nullptr) {
        return;
    }
    // The id is read now, in the caller's thread, because the contig may be gone when a queued
    // call runs.
    OnGui([this, id = contig->GetId()] {
        if (MainFrame* frame = application_.Frame()) {
            frame->OnContigChanged(id);
        }
    });
}

void AppHost::CloseContigWindow(CKyContig* contig) {
    if (contig == nullptr) {
        return;
    }
    OnGui([this, id = contig->GetId()] {
        if (MainFrame* frame = application_.Frame()) {
            frame->CloseContigWindow(id);
        }
    });
}

bool AppHost::ConfirmWindowReach(const WindowReach& reach) {
    // Windows and explorer commands ask, on the GUI thread.
    MainFrame* frame = OnGuiThread() ? application_.Frame() : nullptr;
    // Off the GUI thread, or without a frame, the answer is yes and no question is shown.
    return frame == nullptr || frame->ConfirmWindowReach(reach);
}

void AppHost::CloseFragmentWindow(CKySeqFrag* fragment) {
    if (fragment == nullptr) {
        return;
    }
    // The fragment may be gone from the project by the time the call runs (it is being
    // removed): the window is found by the key alone.
    OnGui([this, key = fragment->m_key] {
        if (MainFrame* frame = application_.Frame()) {
            frame->CloseFragmentWindow(key);
        }
    });
}

void AppHost::UpdateFragmentEditable(std::int32_t key) {
    OnGui([this, key] {
        if (MainFrame* frame = application_.Frame()) {
            frame->UpdateFragmentEditable(key);
        }
    });
}

void AppHost::ShowMainSet() {
    OnGui([this] {
        // Without an explorer nothing happens: this request does not make the first one.
        if (MainFrame* frame = application_.Frame(); frame && frame->Explorer()) {
            frame->ShowOrRefreshExplorer();
        }
    });
}

bool AppHost::StartAssemblyThread(CAssemblyJob* job) {
    return job != nullptr && StartAssemblyWorker(*job);
}

bool AppHost::AttachAssemblyResult(CAssemblyJob* job) {
    CKySeqProject* project = application_.GetProject();
    // The leading :: selects the free function; the bare name would find this method instead. The
    // work runs in the caller's thread, not through OnGui.
    return job != nullptr && project != nullptr && ::AttachAssemblyResult(*project, *job);
}

std::int32_t AppHost::TwMessageBox(const std::string& text, std::uint32_t type,
                                   std::uint32_t /*helpId*/) {
    auto show = [this, text, type] {
        return static_cast<std::int32_t>(app::TwMessageBox(
            application_.Frames(), text, platform::MessageBoxType::FromFlags(type)));
    };
    if (OnGuiThread()) {
        return show();
    }
    // The worker sleeps until the box is answered, so the GUI thread must not be waiting for that
    // worker meanwhile. A blocking queued call made on the GUI thread itself would deadlock, hence
    // the direct call above. IdCancel stands if the call cannot be delivered.
    std::int32_t answer = IdCancel;
    QMetaObject::invokeMethod(&gui_, show, Qt::BlockingQueuedConnection, &answer);
    return answer;
}

std::string AppHost::GetMainDataFolder() const {
    const auto& folders = application_.Folders();
    // Empty while the application has no folders set.
    return folders ? folders->mainDir.GetPath() : std::string();
}

platform::Profile& AppHost::GetProfile() {
    return application_.Profile();
}

}  // namespace app
