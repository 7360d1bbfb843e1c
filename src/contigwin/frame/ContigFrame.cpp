/*
 * Builds the contig window around an app::PaneFrame skeleton and implements both the view its
 * commands use and the window its document calls. The panes report through one message receiver
 * each, and the switchboard passes their object changes on to the other panes. The Info and Graph
 * panes may be absent, so code that reaches them tests the pointer or is set up only when they
 * exist; the alignment is created in every case. Construction runs from skeleton to panes, layout,
 * commands and document binding, and the destructor takes the connections down before the panes.
 */
#include "contigwin/frame/ContigFrame.h"

#include <QApplication>
#include <QCloseEvent>

#include "app/api/CommandIds.h"
#include "app/api/FrameToolBars.h"
#include "app/api/PaneFrame.h"
#include "app/api/TWDialog.h"
#include "contigwin/ContigGraphMenus.h"
#include "contigwin/ContigPaneCommands.h"
#include "contigwin/ContigPaneMenus.h"
#include "contigwin/dialogs/WeightTableEdit.h"
#include "contigwin/frame/ContigCommands.h"
#include "contigwin/frame/ContigMenus.h"
#include "contigwin/frame/ContigSwitchboard.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/Commands.h"
#include "platform/qt/draw/Printing.h"
#include "seqdialogs/PositionDialogs.h"
#include "sequencing/contig/KyContig.h"

namespace contigwin {

using platform::qt::CommandActions;
using platform::qt::CommandTarget;

namespace {

// Prints the job through the print dialog, or shows it in the print preview; a failure is shown
// in a message box.
void PrintPaneJob(QWidget* parent, platform::PrintJob& job, ContigView::PrintMode mode,
                  const app::TopFrames& frames, platform::PrinterSetup* setup) {
    // The preview has no result to check; only the print dialog path can report a failure here.
    if (mode == ContigView::PrintMode::preview) {
        platform::ShowPrintPreview(parent, setup, job);
        return;
    }
    if (const platform::Result<int> printed = platform::PrintWithDialog(parent, setup, job);
        !printed) {
        app::TwMessageBox(frames, printed.reason());
    }
}

app::PaneFrameSpec ContigFrameSpec() {
    app::PaneFrameSpec spec;
    spec.profileSection = CContigFrame::kProfileSection;
    spec.layoutPresets = CContigFrame::kLayoutPresets;
    spec.menuBar = ContigMenuBar();
    spec.keyCommands = {ContigGraphCommands()};
    spec.windowKind = app::ToolBarKinds::windowContig;
    spec.windowButtons = ContigWindowToolBar();
    spec.paneBars = ContigPaneBars();
    spec.images = ContigMenuImages();
    spec.windowToolBarCommand = app::cmd::kContigViewWindowToolBar;
    spec.paneToolBarCommand = app::cmd::kContigViewPaneToolBar;
    // The range, position and selection panes; a click on the selection opens its dialog.
    spec.statusPanes = {{app::cmd::kMessagePane, false},
                        {app::cmd::kPanePosition, false},
                        {app::cmd::kPaneSelection, true}};
    spec.statusKeepsText = true;
    spec.paneAfterToggle = static_cast<int>(ContigView::Pane::alignment);
    return spec;
}

// The pane's row of the table.
app::PaneRule Rule(ContigView::Pane pane, int toolBarType) {
    // The enum value is also the pane's number in the skeleton. PaneWidget, ActivePane and
    // ActivatePane use the same cast, so the enum and the order of the AddPane calls must stay in
    // step.
    return {static_cast<int>(pane), toolBarType, contigwin::MaximizedLayout(pane)};
}

}  // namespace

CContigFrame::CContigFrame(CContigDoc& document, ContigFrameContext context, QWidget* parent)
    : QMainWindow(parent), document_(document), context_(std::move(context)) {
    // Closing only hides the window; Qt does not delete the frame, so its owner has to.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Comes first because CreatePanes takes the client widget from the skeleton and adds the panes
    // to it.
    skeleton_ = std::make_unique<app::PaneFrame>(*this, *context_.profile, *context_.frames,
                                                 ContigFrameSpec());
    CreatePanes();
    skeleton_->OpenLayout(document_.Copy().Contig().m_view_settings.m_panes_layout,
                          ContigViewSettings::kDefaultPanesLayout);

    // The Graph pane's command list reads this pointer when it is asked for, so the target must
    // exist before the skeleton starts and a pane is activated.
    alignmentHistory_ = std::make_unique<CommandTarget>();
    RegisterHistoryCommands(*alignmentHistory_, *alignment_);
    frameCommands_ = std::make_unique<CommandTarget>();
    RegisterContigDocumentCommands(*frameCommands_, *this);
    RegisterContigFrameCommands(*frameCommands_, *this);
    // The frame's commands are all registered by now, before the skeleton is given the target.
    skeleton_->Start(*frameCommands_, context_.applicationCommands, context_.toolBars);
    connect(alignment_, &CContigAlignmentView::contextMenuRequested, this,
            [this](QPoint at) { skeleton_->ShowPopup(ContigPaneContextMenu(), at); });
    if (graph_) {
        // The Graph pane losing the focus ends a selection or drag in progress there.
        graphFocus_ =
            connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
                const QWidget* pane = graph_->Widget();
                const auto inside = [pane](const QWidget* w) {
                    return w != nullptr && (w == pane || pane->isAncestorOf(w));
                };
                // Focus moving between two widgets inside the pane does not count. When the
                // application loses the focus, `now` is null, which counts as outside, so the pane
                // is deactivated then too.
                if (inside(old) && !inside(now)) {
                    graph_->Deactivate();
                }
            });
    }
    // From here the document can call the frame as its window, and those calls use the alignment
    // and the skeleton, so both must be complete.
    document_.SetWindow(this);
    // The window opens with the alignment as its active pane.
    ActivatePane(Pane::alignment);
}

CContigFrame::~CContigFrame() {
    // The panes go below: their focus moves must not reach the frame any more.
    skeleton_->Stop();
    // The handler uses graph_, which is reset below, and deleting a focused widget moves the
    // focus. Without a Graph pane the connection is empty and this does nothing.
    disconnect(graphFocus_);
    // The panes show the document's working copy: they go before the frame lets go of it.
    document_.SetWindow(nullptr);
    // Deleted by hand because Qt would otherwise delete it as a child only after the frame's
    // members are gone. It goes before the Graph pane, which its move callbacks call.
    delete alignment_;
    // AlignmentSelection tests for this null and then answers with an empty selection.
    alignment_ = nullptr;
    graph_.reset();
    info_.reset();
}

platform::qt::CommandActions& CContigFrame::Actions() {
    return skeleton_->Actions();
}

void CContigFrame::SkipNextSaveQuestion() {
    skeleton_->ConfirmClose();
}

void CContigFrame::CreatePanes() {
    QWidget* client = skeleton_->Client();
    // The handlers are set before the panes get their receivers, so a notice sent while a pane is
    // being built is answered. It is not routed, since the switchboard does not exist yet.
    Listen(infoNotices_, Pane::info);
    Listen(graphNotices_, Pane::graph);
    Listen(alignmentNotices_, Pane::alignment);
    // A missing factory leaves the pointer null. The pane is then added to the skeleton without a
    // widget, and HasPane reports it as absent.
    if (context_.panes.info) {
        info_ = context_.panes.info(document_, infoNotices_, client);
    }
    if (context_.panes.graph) {
        graph_ = context_.panes.graph(document_, graphNotices_, client);
    }
    if (graph_) {
        // The pane's popups are shown over the frame's commands, with the pane active.
        graph_->SetPopupRequest([this](QPoint at, GraphPopup popup) {
            const bool read = popup == GraphPopup::read;
            ActivatePane(Pane::graph);
            skeleton_->ShowPopup(read ? ContigGraphReadPopup() : ContigGraphPopup(), at,
                                 read ? app::cmd::kOpenFragment : 0);
        });
    }
    alignment_ = new CContigAlignmentView(document_, &alignmentNotices_, *context_.frames,
                                          context_.chromatograms, client);
    // Takes plain pointers to the panes, null for a missing one, so it is built once all three
    // have been made.
    switchboard_ = std::make_unique<ContigSwitchboard>(info_.get(), graph_.get(), *alignment_);
    // The callbacks below use graph_ without a test, so they are installed only when there is a
    // Graph pane.
    if (graph_) {
        // Move Fragment and the one-column moves in the alignment are the Graph pane's, on the
        // read it has chosen: the active row's.
        alignment_->SetGraphMoves(
            {[this](std::int32_t itemId) { graph_->MoveFragmentDialog(itemId); },
             [this](std::int32_t direction) { return graph_->CanMoveChosenFragment(direction); },
             [this](std::int32_t direction) { graph_->MoveChosenFragment(direction); }});
    }
    // Showing or hiding every read's chromatogram is the application's choice from then on.
    alignment_->SetViewSettingsKept([this] { KeepViewSettingsAsDefaults(); });
    // The table's order is the layout's: 0 Info, 1 Graph, 2 Alignment.
    skeleton_->AddPane({Rule(Pane::info, app::ToolBarKinds::paneContigInfo),
                        info_ ? info_->Widget() : nullptr,
                        "Info pane",
                        [this] { return std::vector<const CommandTarget*>{info_->Commands()}; },
                        {}});
    // The Graph pane's Undo and Redo are the alignment's.
    skeleton_->AddPane(
        {Rule(Pane::graph, app::ToolBarKinds::paneContigGraph),
         graph_ ? graph_->Widget() : nullptr,
         "Graph pane",
         [this] {
             return std::vector<const CommandTarget*>{graph_->Commands(), alignmentHistory_.get()};
         },
         {}});
    // The alignment supplies its own command target and needs no test for a widget, as it was
    // created above unconditionally.
    skeleton_->AddPane(
        {Rule(Pane::alignment, app::ToolBarKinds::paneContigAlignment),
         alignment_,
         "Alignment pane",
         [this] { return std::vector<const CommandTarget*>{&alignment_->Commands()}; },
         {}});
}

void CContigFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Opening: the panes take their stored sizes (or share the window evenly), and the Alignment
    // pane is the active one.
    if (skeleton_->OnShown()) {
        ActivatePane(Pane::alignment);
    }
}

void CContigFrame::OnFrameActivated() {
    skeleton_->OnFrameActivated();
}

QWidget* CContigFrame::PaneWidget(Pane pane) const {
    return skeleton_->PaneWidget(static_cast<int>(pane));
}

ContigView::Pane CContigFrame::ActivePane() const {
    return static_cast<Pane>(skeleton_->ActivePane());
}

void CContigFrame::ActivatePane(Pane pane) {
    skeleton_->ActivatePane(static_cast<int>(pane));
}

std::optional<contigwin::ColumnRange> CContigFrame::GetColumnSelection() const {
    // With a Graph pane its selection is the window's; the alignment's is used only without one.
    if (graph_) {
        return graph_->GetSelection();
    }
    const lanes::HalfOpenRange s = alignment_->GetSelection();
    // The range is half-open, so equal bounds mean no columns: 5 to 5 gives no selection, while 5
    // to 9 gives a range covering columns 5 to 8.
    if (s.start < 0 || s.end <= s.start) {
        return std::nullopt;
    }
    return contigwin::ColumnRange{s.start, s.end};
}

// Reads the alignment's own selection even when there is a Graph pane, unlike GetColumnSelection.
app::WindowSelection CContigFrame::AlignmentSelection() const {
    if (alignment_ == nullptr) {
        return {};
    }
    const lanes::HalfOpenRange s = alignment_->GetSelection();
    if (s.start < 0 || s.end < 0 || s.start == s.end) {
        return {};
    }
    return {s.start, s.end};
}

std::optional<contigwin::DragPosition> CContigFrame::GraphDragPosition() const {
    return graph_ ? graph_->GetDragPosition() : std::nullopt;
}

// Only the alignment is told directly; a column range that a pane reports reaches the others
// through the switchboard.
void CContigFrame::SelectColumns(contigwin::ColumnRange range) {
    alignment_->SelectColumns(range.first, range.end);
}

void CContigFrame::RecomputeWeights() {
    if (graph_) {
        graph_->RecomputeWeights();
    }
}

// Copies the whole settings record, weights and pane layout included, not just the value that
// changed. Without a place for the defaults nothing is copied or saved.
void CContigFrame::KeepViewSettingsAsDefaults() {
    if (context_.viewDefaults == nullptr) {
        return;
    }
    *context_.viewDefaults = document_.Copy().Contig().m_view_settings;
    // Saving comes after the copy so that it sees the new values; the callback is optional.
    if (context_.saveSettings) {
        context_.saveSettings();
    }
}

app::PaneLayoutView& CContigFrame::Layout() {
    return *skeleton_;
}

bool CContigFrame::AskViewOptions(contigwin::ViewOptionsAnswer& answer, bool graphAvailable) {
    return contigwin::AskViewOptions(answer, graphAvailable, *context_.frames, *context_.files,
                                     this);
}

std::optional<ContigView::SelectionAnswer> CContigFrame::AskSelection(
    const SelectionAnswer& proposal) {
    return seqdialogs::AskSelection(proposal, *context_.frames, this);
}

bool CContigFrame::CanPrint(Pane pane) const {
    switch (pane) {
        case Pane::alignment:
            // An alignment of length zero has nothing to print, so the command is disabled for it.
            return alignment_->GetCtrl()->GetLength() > 0;
        case Pane::info:  // the Info and Graph panes print with their own commands
        case Pane::graph:
        case Pane::none:
            break;
    }
    return false;
}

void CContigFrame::Print(Pane pane, PrintMode mode) {
    // Tested again here, so a call that does not come from an enabled command does nothing. Past
    // this point the pane must be the alignment, which is why the job is taken from it directly.
    if (!CanPrint(pane)) {
        return;
    }
    // The job is owned here and lent to the dialog or preview, so it lives until that call
    // returns.
    const std::unique_ptr<platform::PrintJob> job = alignment_->MakePrintJob();
    PrintPaneJob(this, *job, mode, *context_.frames, context_.printer);
}

bool CContigFrame::CanCopyCamera(Pane pane) const {
    switch (pane) {
        // Unlike printing, copying is offered for an empty alignment too.
        case Pane::alignment:
            return true;
        case Pane::info:  // the Info and Graph panes copy with their own commands
        case Pane::graph:
        case Pane::none:
            break;
    }
    return false;
}

void CContigFrame::CopyCamera(Pane pane) {
    if (pane == Pane::alignment) {
        app::TwMessageSink messages(*context_.frames);
        alignment_->CopyCamera(messages);
    }
}

void CContigFrame::PrintSetup() {
    // The same test as in CanPrintSetup: without a callback the command is disabled and this call
    // does nothing.
    if (context_.printSetup) {
        context_.printSetup();
    }
}

void CContigFrame::CloseWindow() {
    skeleton_->RequestClose();
}

void CContigFrame::SetWindowTitle(const std::string& title) {
    // The title arrives as ANSI text and has to be converted for Qt.
    setWindowTitle(platform::qt::FromAnsi(title));
}

void CContigFrame::SetEditable(bool editable, bool lock) {
    // Of the panes, only the alignment is told.
    alignment_->SetEditingAllowed(editable, lock);
}

void CContigFrame::ContigSaved() {
    // Only the Info pane is rebuilt after a save; the other two are left as they are.
    if (info_) {
        info_->Rebuild();
    }
}

void CContigFrame::BringForward() {
    skeleton_->BringForward();
}

void CContigFrame::CloseWithoutQuestion() {
    // Must come before the close request, as it settles the question for the close that follows.
    SkipNextSaveQuestion();
    CloseWindow();
}

void CContigFrame::closeEvent(QCloseEvent* event) {
    // The document is asked through a callback, so the skeleton decides whether the question is
    // put at all. On a refusal the event is ignored, which in Qt keeps the window open.
    if (!skeleton_->OnClosing([this] { return document_.CanCloseFrame(); })) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CContigFrame::Listen(platform::qt::MessageReceiver& receiver, Pane sender) {
    // `sender` is captured by value, one per receiver, so the switchboard knows which pane
    // reported; wParam carries the notice's number and lParam is passed on unchanged.
    receiver.SetHandler(notices::kObjectChange, [this, sender](const platform::Message& message) {
        if (switchboard_) {
            switchboard_->Route(sender, static_cast<int>(message.wParam), message.lParam);
        }
        // The answer is 1 even when there was no switchboard to route the notice.
        return platform::MessageResult{1};
    });
    receiver.SetHandler(notices::kPaneNotify, [this](const platform::Message& message) {
        OnPaneNotify(message);
        return platform::MessageResult{0};
    });
}

void CContigFrame::OnPaneNotify(const platform::Message& message) {
    // The test avoids activating the alignment again each time a row gets the focus while it is
    // already the active pane.
    if (message.wParam == notices::kRowFocused && ActivePane() != Pane::alignment) {
        ActivatePane(Pane::alignment);
    }
}

}  // namespace contigwin
