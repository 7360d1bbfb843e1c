/*
 * Opens contig windows for the main frame and keeps each one's document, services and frame
 * together for as long as the frame lives. OpenWindow builds a ContigWindow, shows its frame in
 * the window area and lists it; the frame's destroyed signal later leads to Forget, which drops
 * the entry and the document with it. When the template itself goes first, it cuts that signal and
 * deletes the windows on its own. Two orders matter throughout: a frame goes before its document,
 * and the guard before the list.
 */
#include "contigwin/frame/ContigWindows.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "app/api/AppShell.h"
#include "app/api/MainFrameNotices.h"
#include "sequencing/project/AssemblySettings.h"
#include "sequencing/project/KySeqProject.h"
#include "uikit/KitFileDialog.h"

using uikit::QtFileDialogService;

namespace contigwin {

namespace {

// One open window: its document and its frame in the main frame's window area.
class ContigWindow {
public:
    // The document is ready before the frame is built over it. The context gives the frame
    // pointers to files_ and to the application's objects, so both must outlive the frame. The
    // callbacks capture the application by reference for the same span.
    ContigWindow(app::Application& application, CKySeqProject& project, CKyContig& contig,
                 const ContigPaneFactories& panes, const RowChromatogramFactory& chromatograms)
        : notices_(application), document_(project, notices_) {
        // The history follows the application's "Undo level", also when it changes.
        document_.Copy().SetUndoLevelSource(
            [&application] { return application.AssemblySettings().m_undo_level; });
        document_.SetContig(contig);
        ContigFrameContext context;
        context.frames = &application.Frames();
        context.profile = &application.Profile();
        context.files = &files_;
        context.panes = panes;
        context.chromatograms = chromatograms;
        context.printSetup = [&application] { application.FilePrintSetup(); };
        context.printer = application.Printer();
        context.applicationCommands = application.ApplicationCommands();
        // Without a main frame toolBars stays null, which the context allows.
        if (app::MainFrameHub* mainFrame = application.MainFrame()) {
            context.toolBars = mainFrame->ToolBars();
        }
        context.viewDefaults = &application.ContigView();
        context.saveSettings = [&application] { application.SaveSettings(); };
        frame_ = new CContigFrame(document_, std::move(context));
    }
    ContigWindow(const ContigWindow&) = delete;
    ContigWindow& operator=(const ContigWindow&) = delete;
    // The body runs before the members are destroyed, so document_, files_ and notices_ are still
    // there while the frame goes. Only one of the two is deleted here: the sub window when there
    // is one, otherwise the frame, which was created without a parent. The QPointers read null if
    // Qt has already destroyed their widget.
    ~ContigWindow() {
        // The frame's panes show the document: the window goes first.
        if (window_) {
            delete window_.data();
        } else if (frame_) {
            delete frame_.data();
        }
    }

    CContigDoc& Document() { return document_; }
    CContigFrame* Frame() const { return frame_; }
    void SetSubWindow(QMdiSubWindow* window) { window_ = window; }
    // The frame is going by itself: nothing is left to delete.
    void Detach() {
        frame_ = nullptr;
        window_ = nullptr;
    }

private:
    // notices_ stands before document_ because the document is constructed with it and must be
    // destroyed before it.
    app::MainFrameNotices notices_;
    QtFileDialogService files_;
    CContigDoc document_;
    QPointer<CContigFrame> frame_;
    QPointer<QMdiSubWindow> window_;
};

class ContigWindowTemplate final : public app::ContigWindowTemplate {
public:
    ContigWindowTemplate(app::Application& application, ContigPaneFactories panes,
                         RowChromatogramFactory chromatograms)
        : application_(application),
          panes_(std::move(panes)),
          chromatograms_(std::move(chromatograms)) {}
    ContigWindowTemplate(const ContigWindowTemplate&) = delete;
    ContigWindowTemplate& operator=(const ContigWindowTemplate&) = delete;
    // The guard is the context object of the destroyed connections, so resetting it disconnects
    // them. Otherwise each frame deleted by clear() would call Forget, which erases from windows_
    // while it is being cleared.
    ~ContigWindowTemplate() override {
        guard_.reset();  // windows closed from here on are not looked for in the list
        windows_.clear();
    }

    // Returns null when no project is open. The returned document belongs to the listed window, so
    // the pointer is good only until the frame is destroyed.
    app::ContigWindowDocument* OpenWindow(CKyContig& contig, QWidget* mainFrame) override {
        CKySeqProject* project = application_.GetProject();
        if (project == nullptr) {
            return nullptr;
        }
        auto window =
            std::make_unique<ContigWindow>(application_, *project, contig, panes_, chromatograms_);
        ContigWindow* opened = window.get();
        CContigFrame* frame = opened->Frame();
        if (QMdiSubWindow* sub = app::ShowInWindowArea(*frame, mainFrame)) {
            opened->SetSubWindow(sub);
        }
        // The frame has let go of its panes and the document when it is destroyed.
        QObject::connect(frame, &QObject::destroyed, guard_.get(),
                         [this, opened] { Forget(opened); });
        windows_.push_back(std::move(window));
        return &opened->Document();
    }

    std::vector<app::ContigWindowDocument*> Documents() const override {
        std::vector<app::ContigWindowDocument*> documents;
        for (const auto& window : windows_) {
            // An entry stays listed until its frame is destroyed, so frames that no longer count
            // as open are filtered out here. The rest come in the order they were opened.
            if (app::IsFrameOpen(window->Frame())) {
                documents.push_back(&window->Document());
            }
        }
        return documents;
    }

private:
    void Forget(ContigWindow* window) {
        window->Detach();
        std::erase_if(windows_, [window](const auto& open) { return open.get() == window; });
    }

    app::Application& application_;
    ContigPaneFactories panes_;
    RowChromatogramFactory chromatograms_;
    // Declared before windows_, so left to member order it would be destroyed after them; that is
    // why the destructor resets it explicitly.
    std::unique_ptr<QObject> guard_ = std::make_unique<QObject>();
    std::vector<std::unique_ptr<ContigWindow>> windows_;
};

}  // namespace

std::unique_ptr<app::ContigWindowTemplate> MakeContigWindowTemplate(
    app::Application& application, ContigPaneFactories panes,
    RowChromatogramFactory chromatograms) {
    return std::make_unique<ContigWindowTemplate>(application, std::move(panes),
                                                  std::move(chromatograms));
}

ObjectWindowOpener MainFrameWindowOpener(app::Application& application) {
    return [&application](app::ObjectWindowKind kind, const CObjInfo& object) {
        // The main frame is looked up at each call, not when the opener is made, so the opener may
        // be created before there is one. A request without a main frame is dropped.
        app::MainFrameHub* hub = application.MainFrame();
        if (hub == nullptr) {
            return;
        }
        hub->OnAppNotify(kind == app::ObjectWindowKind::contig ? app::AppNotify::openContig
                                                               : app::AppNotify::openFragment,
                         object);
    };
}

}  // namespace contigwin
