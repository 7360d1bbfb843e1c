/*
 * Carries a contig window's edits, saves and lock changes into the window-free model and brings
 * the results out again: to the window as title and lock state, to the panes as hints, to the main
 * frame as notices, to the host as questions. The model holds this object as its host, so a call
 * into the model may come back here before it returns. The title is derived from the model, so
 * UpdateTitle runs after the model has changed. Window and host may each be null, and the paths
 * that use them have an answer for that.
 */
#include "contigwin/ContigDoc.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "baserow/ObjectMakeReadOnlyDlg.h"
#include "platform/Message.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/KySeqProject.h"

namespace contigwin {

// The model takes this object as both of its hosts while m_window, m_observers, m_title and m_wait
// are not yet constructed, so the model's constructor must not call back through them.
CContigDoc::CContigDoc(CKySeqProject& project, platform::MessageSink& mainFrame)
    : m_project(project), m_main_frame(mainFrame), m_model(*this, *this) {}

CContigDoc::~CContigDoc() = default;

// No observer is told here; panes that already show rows hear of a replaced copy through
// ReloadFromProject.
void CContigDoc::SetContig(CKyContig& projectContig) {
    m_model.SetContig(m_project, projectContig);
    UpdateTitle();
}

void CContigDoc::SetWindow(ContigDocWindow* window) {
    m_window = window;
    // Forgetting the old title makes the comparison in UpdateTitle fail, so a new window gets its
    // title even when the text has not changed.
    m_title.clear();
    UpdateTitle();
}

void CContigDoc::AddObserver(ContigDocObserver* observer) {
    if (observer != nullptr) {
        m_observers.push_back(observer);
    }
}

void CContigDoc::RemoveObserver(ContigDocObserver* observer) {
    // Removes each entry of this observer, so one added twice is gone after a single call; an
    // unknown one changes nothing.
    std::erase(m_observers, observer);
}

void CContigDoc::UpdateAllViews(ContigDocHint hint) {
    // The loop runs over a copy, so an observer may add or remove observers while it is being
    // told. One removed during the round is still called and must live until the round ends.
    for (ContigDocObserver* observer : std::vector<ContigDocObserver*>(m_observers)) {
        observer->OnDocumentUpdate(hint);
    }
}

void CContigDoc::UpdateTitle() {
    const std::string title = m_model.Title();
    if (title == m_title) {
        return;
    }
    // Stored before the window is looked at, so GetTitle is right without a window too.
    m_title = title;
    if (m_window != nullptr) {
        m_window->SetWindowTitle(title);
    }
}

void CContigDoc::SyncModified() {
    SetModifiedFlag(m_model.IsContigChanged());
}

void CContigDoc::SetModifiedFlag(bool modified) {
    m_model.SetModified(modified);
    UpdateTitle();
}

bool CContigDoc::Save() {
    // A detached contig is refused before the model tries to write. Without a host the warning is
    // dropped, but the caller still gets false.
    if (m_model.IsDetached()) {
        if (SequencingHost* host = m_project.GetHost()) {
            host->TwMessageBox("The contig '" + m_model.Contig().m_name +
                                   "' is no longer in the project: its changes cannot be saved.",
                               SequencingHost::MbOk | SequencingHost::MbIconWarning);
        }
        return false;
    }
    const bool saved = m_model.Save();
    UpdateTitle();
    if (saved && m_window != nullptr) {
        m_window->ContigSaved();
    }
    return saved;
}

void CContigDoc::SetContigName(const std::string& name) {
    m_model.SetContigName(name);
    UpdateTitle();
    UpdateAllViews(ContigDocHint::kContigRenamed);
}

// --- app::ContigWindowDocument ------------------------------------------------------------------

std::int32_t CContigDoc::ObjectKey() const {
    return m_model.Contig().m_id;
}

std::optional<WindowAnswer> CContigDoc::AskSaveQuestion() {
    SyncModified();
    const std::optional<WindowAnswer> answer = m_model.AskSaveQuestion();
    UpdateTitle();
    return answer;
}

void CContigDoc::ReloadFromProject() {
    if (CKyContig* contig = m_model.ProjectContig(); contig != nullptr) {
        m_model.SetContig(m_project, *contig);
    }
    m_model.SetModified(false);
    UpdateTitle();
    // Each pane shows rows of the copy just replaced until it takes the new one; a pane that
    // repaints at once would have the window paint the others' old rows: the window paints
    // once every pane has.
    QWidget* frame = FrameWidget();
    // Painting is switched back on only if it was on before, so a caller that had already stopped
    // it keeps it stopped.
    const bool paints = frame != nullptr && frame->updatesEnabled();
    if (paints) {
        frame->setUpdatesEnabled(false);
    }
    UpdateAllViews(ContigDocHint::kReloaded);
    if (paints) {
        frame->setUpdatesEnabled(true);
    }
}

void CContigDoc::SetEditable(bool editable, bool outsideAction) {
    if (m_window != nullptr) {
        m_window->SetEditable(editable, outsideAction);
    }
    m_model.SetEditable(editable, outsideAction);
    UpdateTitle();
}

void CContigDoc::SetOutsideLock(bool locked) {
    m_model.SetOutsideLock(locked);
    UpdateTitle();
}

void CContigDoc::DetachFromProject() {
    m_model.DetachFromProject();
    // Every edit is refused from now on, without a question.
    SetEditable(false, true);
}

void CContigDoc::BringForward() {
    if (m_window != nullptr) {
        m_window->BringForward();
    }
}

// The model gets this class's Save, not its own, so that saving on close also gives the detached
// warning, the new title and ContigSaved.
bool CContigDoc::CanCloseFrame() {
    // The title shows the edits while the question asks about them.
    SyncModified();
    const bool closes = m_model.CloseAsAnswered([this] { return Save(); });
    UpdateTitle();
    return closes;
}

void CContigDoc::CloseWithoutQuestion() {
    if (m_window != nullptr) {
        m_window->CloseWithoutQuestion();
    }
}

void CContigDoc::RenameFragment(std::int32_t fragmentKey, const std::string& name) {
    m_model.RenameFragment(fragmentKey, name);
    UpdateAllViews(ContigDocHint::kFragmentRenamed);
}

QWidget* CContigDoc::FrameWidget() const {
    return m_window != nullptr ? m_window->FrameWidget() : nullptr;
}

app::WindowSelection CContigDoc::Selection() const {
    return m_window != nullptr ? m_window->AlignmentSelection() : app::WindowSelection{};
}

// --- Saving --------------------------------------------------------------------------------------

void CContigDoc::FragmentWrittenBack(notices::FragmentKey key) {
    m_main_frame.Send({notices::kObjectChange, notices::kFragmentWritten, std::int32_t{key}});
}

void CContigDoc::ProjectChanged() {
    if (SequencingHost* host = m_project.GetHost(); host != nullptr) {
        host->SetProjectDocModified(true);
    }
    m_main_frame.Send({notices::kObjectChange, notices::kRefreshExplorer, false});
}

// Without a host there is nobody to ask and the reach is accepted, unlike the two questions below,
// which then answer Cancel and no.
bool CContigDoc::ConfirmReach(const WindowReach& reach) {
    SequencingHost* host = m_project.GetHost();
    return host == nullptr || host->ConfirmWindowReach(reach);
}

void CContigDoc::WritingBegins() {
    m_wait.Begin();
}

void CContigDoc::WritingEnds() {
    m_wait.End();
}

std::int32_t CContigDoc::AskSaveChanges(const std::string& text) {
    SequencingHost* host = m_project.GetHost();
    if (host == nullptr) {
        return SequencingHost::IdCancel;
    }
    return host->TwMessageBox(text, SequencingHost::MbYesNoCancel | SequencingHost::MbIconWarning);
}

// --- Edit questions ------------------------------------------------------------------------------

baserow::AssemblyAnswer CContigDoc::AskAssemblyEdit(const std::string& question,
                                                    const std::string& objectWord) {
    return baserow::AskAssemblyQuestion(m_window != nullptr ? m_window->DialogParent() : nullptr,
                                        question, objectWord);
}

bool CContigDoc::AskFeatureMapEdit(const std::string& text) {
    SequencingHost* host = m_project.GetHost();
    return host != nullptr &&
           host->TwMessageBox(text, SequencingHost::MbYesNo | SequencingHost::MbIconQuestion) ==
               SequencingHost::IdYes;
}

void CContigDoc::Beep() {
    QApplication::beep();
}

// Goes through SetEditable rather than to the model alone, so the window's pane takes the same
// lock and the title follows.
void CContigDoc::EditPermissionAnswered(bool editable) {
    // The answer locks the rows' answers, as a lock from outside the window does.
    SetEditable(editable, true);
}

}  // namespace contigwin
