#pragma once

// The document of a contig window as the main frame and the panes reach it: the window-free
// document (working copy, flags, save) with the program's side of it. It tells the main frame
// of written reads and of the changed project, asks the save and edit questions, keeps the
// window's title and lock in step, and tells the panes when the contig was reloaded or renamed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/api/ObjectWindows.h"
#include "contigwin/model/ContigDocModel.h"
#include "platform/qt/WaitCursor.h"

class CKyContig;
class CKySeqProject;
class QWidget;

namespace platform {
class MessageSink;
}

namespace contigwin {

// What the document asks of the window that shows it (the contig frame).
class ContigDocWindow {
public:
    virtual ~ContigDocWindow() = default;
    virtual void SetWindowTitle(const std::string& title) = 0;
    // Passes the lock state to the alignment pane.
    virtual void SetEditable(bool editable, bool lock) = 0;
    virtual void BringForward() = 0;
    // Closes the window without the save question.
    virtual void CloseWithoutQuestion() = 0;
    // The widget that owns the document's dialogs; may be null.
    virtual QWidget* DialogParent() = 0;
    // The contig was written into the project: the Info pane shows its new dates.
    virtual void ContigSaved() {}
    // The window's frame; null when none.
    virtual QWidget* FrameWidget() { return nullptr; }
    // The alignment pane's selected columns (the first, and the one after the last); -1, -1
    // when none.
    virtual app::WindowSelection AlignmentSelection() const { return {}; }
};

// What the panes hear of the document.
enum class ContigDocHint { kReloaded = 3, kContigRenamed = 4, kFragmentRenamed = 5 };

class ContigDocObserver {
public:
    virtual ~ContigDocObserver() = default;
    virtual void OnDocumentUpdate(ContigDocHint hint) = 0;
};

class CContigDoc final : public app::ContigWindowDocument,
                         public contigwin::ContigSaveHost,
                         public contigwin::ContigEditHost {
public:
    // The kind the document reports among the program's documents.
    static constexpr int kDocumentKind = 3;

    // `mainFrame` hears the written reads and the project's change; both must outlive the
    // document.
    CContigDoc(CKySeqProject& project, platform::MessageSink& mainFrame);
    ~CContigDoc() override;

    // Takes the project's contig (opening, reloading).
    void SetContig(CKyContig& projectContig);
    void SetWindow(ContigDocWindow* window);
    void AddObserver(ContigDocObserver* observer);
    void RemoveObserver(ContigDocObserver* observer);

    contigwin::ContigDocModel& Model() { return m_model; }
    // The project the contig belongs to (its reads' names and descriptions).
    const CKySeqProject& Project() const { return m_project; }
    // The window's title (printed pages carry it).
    const std::string& GetTitle() const { return m_title; }
    contigwin::ContigWorkingCopy& Copy() { return m_model.Copy(); }
    bool IsContigChanged() const { return m_model.IsContigChanged(); }
    // After an edit, undo or redo: the modified flag follows the contig's changed state.
    void SyncModified();
    void SetModifiedFlag(bool modified);
    // Runs Save (the window's Save command); enabled exactly while the contig is changed.
    bool Save();
    void SetContigName(const std::string& name);

    // --- app::ContigWindowDocument ----------------------------------------------------------
    std::int32_t ObjectKey() const override;
    bool IsModified() const override { return m_model.IsModified(); }
    bool HasUnsavedEdits() const override { return m_model.IsContigChanged(); }
    std::optional<WindowAnswer> AskSaveQuestion() override;
    bool SaveAsAnswered() override { return Save(); }
    bool IsSaving() const override { return m_model.IsSaving(); }
    void ReloadFromProject() override;
    void SetEditable(bool editable, bool outsideAction) override;
    void SetOutsideLock(bool locked) override;
    void DetachFromProject() override;
    bool IsEditable() const override { return m_model.IsEditable(); }
    void SetObjectName(const std::string& name) override { SetContigName(name); }
    void BringForward() override;
    bool CanCloseFrame() override;
    void CloseWithoutQuestion() override;
    void RenameFragment(std::int32_t fragmentKey, const std::string& name) override;
    QWidget* FrameWidget() const override;
    const CKyContig* WorkingContig() const override { return &m_model.Contig(); }
    app::WindowSelection Selection() const override;

    // --- contigwin::ContigSaveHost --------------------------------------------------------
    void FragmentWrittenBack(notices::FragmentKey key) override;
    void ProjectChanged() override;
    std::int32_t AskSaveChanges(const std::string& text) override;
    bool ConfirmReach(const WindowReach& reach) override;
    void WritingBegins() override;
    void WritingEnds() override;

    // --- contigwin::ContigEditHost --------------------------------------------------------
    baserow::AssemblyAnswer AskAssemblyEdit(const std::string& question,
                                            const std::string& objectWord) override;
    bool AskFeatureMapEdit(const std::string& text) override;
    void Beep() override;
    void EditPermissionAnswered(bool editable) override;

private:
    void UpdateTitle();
    void UpdateAllViews(ContigDocHint hint);

    CKySeqProject& m_project;
    platform::MessageSink& m_main_frame;
    contigwin::ContigDocModel m_model;
    ContigDocWindow* m_window = nullptr;
    std::vector<ContigDocObserver*> m_observers;
    std::string m_title;
    platform::qt::WaitCursor m_wait;
};

}  // namespace contigwin
