/*
 * Opens fragment windows for the main frame and keeps the list of them. OpenWindow builds a
 * FragmentWindow, which joins a document, the application's services for it and a frame, and puts
 * the frame into the window area. Calls from the application reach the document or the frame
 * through FragmentWindow's overrides, while the document's own requests go out through
 * ApplicationDocHost. A window ends in one of two ways: its frame is destroyed and Forget drops
 * the entry, or the template is destroyed and deletes the frames itself.
 */
#include "fragwin/frame/FragmentWindows.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "app/api/AppShell.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/model/FragmentDocHost.h"
#include "platform/qt/WaitCursor.h"
#include "seqdialogs/FragmentDialogs.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/KySeqProject.h"
#include "uikit/KitFileDialog.h"

using uikit::CWyvDialog;
using uikit::QtFileDialogService;

using seqdialogs::CFragmentSaveAsDialog;

namespace fragwin {

namespace {

// The application's side of a fragment document.
class ApplicationDocHost final : public FragmentDocHost {
public:
    explicit ApplicationDocHost(app::Application& application) : application_(application) {}

    CKySeqProject* GetProject() const override { return application_.GetProject(); }
    std::int32_t MessageBox(const std::string& text, std::uint32_t type) override {
        return application_.Host().TwMessageBox(text, type, 0);
    }
    void SetProjectModified() override { application_.Host().SetProjectDocModified(true); }
    void RefreshExplorer() override {
        // Without a main frame there is no explorer to refresh, and the call does nothing.
        if (app::MainFrameHub* frame = application_.MainFrame()) {
            frame->OnProjectTreeChanged(true);
        }
    }
    std::optional<std::string> AskSaveAsName(const std::string& name) override {
        CFragmentSaveAsDialog dialog(GetProject(), application_.Frames(), parent);
        // The current name is the dialog's starting value. Any end but OK returns no name, and
        // CFragmentDoc::OnFileSaveAs then leaves without making a copy.
        dialog.m_new_name = name;
        if (dialog.DoModal() != CWyvDialog::IdOk) {
            return std::nullopt;
        }
        return dialog.m_new_name;
    }
    void BeginWait() override { wait_.Begin(); }
    void EndWait() override { wait_.End(); }
    bool ConfirmReach(const WindowReach& reach) override {
        return application_.Host().ConfirmWindowReach(reach);
    }

    // The parent of the Save As dialog. It is null until FragmentWindow's constructor has made the
    // frame, which needs the document and so this host first.
    QWidget* parent = nullptr;

private:
    app::Application& application_;
    platform::qt::WaitCursor wait_;
};

// One open window: its document and its frame in the main frame's window area.
class FragmentWindow final : public app::FragmentWindowDocument {
public:
    // The frame lays its panes out by the read's own settings: the document takes the read
    // first.
    FragmentWindow(app::Application& application, CKySeqFrag& fragment,
                   const FragmentPaneFactories& panes)
        : host_(application),
          printer_(application.Printer(), [&application] { application.FilePrintSetup(); }),
          document_(host_) {
        document_.SetFragment(&fragment);
        // The context carries addresses of the application's objects and of this window's files_
        // and printer_, so all of these must outlive the frame.
        FragmentFrameContext context;
        context.frames = &application.Frames();
        context.profile = &application.Profile();
        context.files = &files_;
        context.panes = panes;
        context.settings = &application.AssemblySettings();
        context.printer = &printer_;
        context.printerSetup = application.Printer();
        context.tips = application.Tips();
        context.callPeaks = &application.CallPeaks();
        context.viewDefaults = &application.FragView();
        context.saveSettings = [&application] { application.SaveSettings(); };
        context.applicationCommands = application.ApplicationCommands();
        // Without a main frame the tool bar fields keep the context's defaults.
        if (app::MainFrameHub* mainFrame = application.MainFrame()) {
            context.toolBars = mainFrame->ToolBars();
            context.paneToolBar = mainFrame->GetPaneToolBar();
        }
        // The frame is held by a QPointer, which turns null when Qt destroys the frame, so later
        // calls can test it.
        frame_ = new CFragmentFrame(document_, std::move(context));
        host_.parent = frame_;
    }
    FragmentWindow(const FragmentWindow&) = delete;
    FragmentWindow& operator=(const FragmentWindow&) = delete;
    ~FragmentWindow() override {
        // The frame's panes show the document: the window goes first.
        if (window_) {
            // The child window holds the frame and takes it along. The other branch serves a frame
            // that was never put into a child window.
            delete window_.data();
        } else if (frame_) {
            delete frame_.data();
        }
    }

    CFragmentDoc& Document() { return document_; }
    CFragmentFrame* Frame() const { return frame_; }
    void SetSubWindow(QMdiSubWindow* window) { window_ = window; }
    // The frame is going by itself: nothing is left to delete.
    void Detach() {
        frame_ = nullptr;
        // The child window may still stand while its frame goes. Clearing this pointer too keeps
        // the destructor, which Forget runs next, from deleting it in the middle of that.
        window_ = nullptr;
    }

    std::int32_t ObjectKey() const override { return document_.Fragment().m_key; }
    bool IsModified() const override { return document_.IsModified(); }
    bool HasUnsavedEdits() const override { return document_.HasUnsavedEdits(); }
    bool IsSaving() const override { return document_.IsSaving(); }
    std::optional<WindowAnswer> AskSaveQuestion() override { return document_.AskSaveQuestion(); }
    bool SaveAsAnswered() override { return document_.SaveAsAnswered(); }
    void ReloadFromProject() override {
        // Copies the project's read into the working fragment again, which drops the window's
        // edits. SetFragment leaves the modified flag alone, so it is cleared separately.
        document_.SetFragment(document_.GetProjectFragment());
        document_.SetModifiedFlag(false);
    }
    void SetEditable(bool editable, bool outsideAction) override {
        document_.SetEditable(editable, outsideAction);
    }
    void SetOutsideLock(bool locked) override { document_.SetOutsideLock(locked); }
    bool IsEditable() const override { return document_.IsEditable(); }
    void DetachFromProject() override { document_.DetachFromProject(); }
    void SetObjectName(const std::string& name) override { document_.SetFragmentName(name); }
    void BringForward() override {
        if (frame_) {
            app::BringFrameForward(*frame_);
        }
    }
    bool CanCloseFrame() override { return document_.CanCloseFrame(); }
    void CloseWithoutQuestion() override {
        if (frame_) {
            // Must come before CloseWindow, as closing would otherwise raise the save question.
            frame_->SkipNextSaveQuestion();
            frame_->CloseWindow();
        }
    }
    void SelectChromatogramRange(std::int32_t first, std::int32_t last) override {
        if (frame_ && frame_->ChromPane() != nullptr) {
            frame_->ChromPane()->SetSelection(first, last);
            frame_->ChromPane()->Refresh();
        }
    }
    QWidget* FrameWidget() const override { return frame_; }
    CKySeqFrag* WorkingFragment() override { return document_.GetFragment(); }
    app::WindowSelection Selection() const override {
        // With no frame or no Chromatogram pane the caller gets this default selection.
        app::WindowSelection selection;
        if (frame_ && frame_->ChromPane() != nullptr) {
            frame_->ChromPane()->GetSelection(selection.first, selection.last);
        }
        return selection;
    }

private:
    // Members are built in this order: document_ takes a reference to host_, so host_ must stand
    // before it. The destructor's body deletes the frame before any of them go.
    ApplicationDocHost host_;
    QtFileDialogService files_;
    DialogPrinter printer_;
    CFragmentDoc document_;
    QPointer<CFragmentFrame> frame_;
    QPointer<QMdiSubWindow> window_;
};

class FragmentWindowTemplate final : public app::FragmentWindowTemplate {
public:
    FragmentWindowTemplate(app::Application& application, FragmentPaneFactories panes)
        : application_(application), panes_(std::move(panes)) {}
    FragmentWindowTemplate(const FragmentWindowTemplate&) = delete;
    FragmentWindowTemplate& operator=(const FragmentWindowTemplate&) = delete;
    ~FragmentWindowTemplate() override {
        guard_.reset();  // windows closed from here on are not looked for in the list
        windows_.clear();
    }

    app::FragmentWindowDocument* OpenWindow(CKySeqFrag& fragment, QWidget* mainFrame) override {
        auto window = std::make_unique<FragmentWindow>(application_, fragment, panes_);
        // Taken before the unique_ptr moves into the list. The move does not change the object's
        // address, so the pointer caught by the lambda below stays right.
        FragmentWindow* opened = window.get();
        CFragmentFrame* frame = opened->Frame();
        // A null result leaves window_ empty, and the destructor then deletes the frame directly.
        if (QMdiSubWindow* sub = app::ShowInWindowArea(*frame, mainFrame)) {
            opened->SetSubWindow(sub);
        }
        // The frame has let go of its panes and the document when it is destroyed.
        QObject::connect(frame, &QObject::destroyed, guard_.get(),
                         [this, opened] { Forget(opened); });
        windows_.push_back(std::move(window));
        return opened;
    }

    std::vector<app::FragmentWindowDocument*> Documents() const override {
        std::vector<app::FragmentWindowDocument*> documents;
        for (const auto& window : windows_) {
            // An entry stays in windows_ until its frame is destroyed, so being listed is not
            // enough to count as open.
            if (app::IsFrameOpen(window->Frame())) {
                documents.push_back(window.get());
            }
        }
        return documents;
    }

private:
    void Forget(FragmentWindow* window) {
        // Must come before the erase, which runs the window's destructor: that would otherwise try
        // to delete the frame whose destruction led here.
        window->Detach();
        std::erase_if(windows_, [window](const auto& open) { return open.get() == window; });
    }

    app::Application& application_;
    FragmentPaneFactories panes_;
    // The context object of the connections made in OpenWindow. Qt drops a connection when its
    // context goes, so once this is reset, Forget cannot erase from windows_ while the template's
    // destructor is clearing it.
    std::unique_ptr<QObject> guard_ = std::make_unique<QObject>();
    std::vector<std::unique_ptr<FragmentWindow>> windows_;
};

}  // namespace

std::unique_ptr<app::FragmentWindowTemplate> MakeFragmentWindowTemplate(
    app::Application& application, FragmentPaneFactories panes) {
    return std::make_unique<FragmentWindowTemplate>(application, std::move(panes));
}

}  // namespace fragwin
