#include "contigwin/frame/ContigFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "app/api/CommandIds.h"
#include "app/api/CommandImages.h"
#include "app/api/FramePaneActivation.h"
#include "app/api/FrameToolBarSwitch.h"
#include "app/api/FrameToolBars.h"
#include "app/api/TWDialog.h"
#include "contigwin/ContigGraphMenus.h"
#include "contigwin/ContigPaneCommands.h"
#include "contigwin/ContigPaneMenus.h"
#include "contigwin/dialogs/WeightTableEdit.h"
#include "contigwin/frame/ContigCommands.h"
#include "contigwin/frame/ContigMenus.h"
#include "fragwin/dialogs/PositionDialogs.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/Commands.h"
#include "platform/qt/draw/Printing.h"
#include "sequencing/contig/KyContig.h"
#include "uikit/ViewManager.h"

using contigmodel::PaneCall;
using platform::qt::CommandActions;
using platform::qt::CommandMenuBuilder;
using platform::qt::CommandRouter;
using platform::qt::CommandTarget;

// The message sink one pane reports to: the frame learns which pane sent each notice.
class CContigFrame::PaneSink final : public platform::MessageSink {
public:
    PaneSink(CContigFrame& frame, Pane pane) : frame_(frame), pane_(pane) {}

    platform::MessageResult Send(platform::Message message) override {
        frame_.OnPaneMessage(pane_, message);
        return message.id == notices::kObjectChange ? 1 : 0;
    }
    void Post(platform::Message message) override {
        QMetaObject::invokeMethod(
            &frame_, [this, message = std::move(message)] { Send(message); }, Qt::QueuedConnection);
    }

private:
    CContigFrame& frame_;
    Pane pane_;
};

namespace {

// Prints the job through the print dialog, or shows it in the print preview; a failure is shown
// in a message box.
void PrintPaneJob(QWidget* parent, platform::PrintJob& job, ContigView::PrintMode mode,
                  const app::TopFrames& frames, platform::PrinterSetup* setup) {
    if (mode == ContigView::PrintMode::preview) {
        platform::ShowPrintPreview(parent, setup, job);
        return;
    }
    if (const platform::Result<int> printed = platform::PrintWithDialog(parent, setup, job);
        !printed) {
        TwMessageBox(frames, printed.reason());
    }
}

// The empty place of a pane that no library supplied.
QWidget* EmptyContigPane(const char* title, QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setWindowTitle(QString::fromUtf8(title));
    return pane;
}

}  // namespace

CContigFrame::CContigFrame(CContigDoc& document, ContigFrameContext context, QWidget* parent)
    : QMainWindow(parent), document_(document), context_(std::move(context)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    client_ = new QWidget(this);
    setCentralWidget(client_);
    layout_ = std::make_unique<CViewManager>(*context_.profile, [this](const std::string& text) {
        TwMessageBox(*context_.frames, text);
    });
    layout_->SetFrame(client_);
    CreatePanes();
    LayOutPanes();

    alignmentHistory_ = std::make_unique<CommandTarget>();
    RegisterHistoryCommands(*alignmentHistory_, *alignment_);
    frameCommands_ = std::make_unique<CommandTarget>();
    RegisterContigDocumentCommands(*frameCommands_, *this);
    RegisterContigFrameCommands(*frameCommands_, *this);
    actions_ =
        new CommandActions(CommandRouter([this]() -> std::vector<const CommandTarget*> {
                               const CommandTarget* pane = nullptr;
                               switch (ActivePane()) {
                                   case Pane::alignment:
                                       pane = &alignment_->Commands();
                                       break;
                                   case Pane::info:
                                       pane = info_ ? info_->Commands() : nullptr;
                                       break;
                                   case Pane::graph:
                                       // The Graph pane's Undo and Redo are the alignment's.
                                       return {graph_->Commands(), alignmentHistory_.get(),
                                               frameCommands_.get(), context_.applicationCommands};
                                   case Pane::none:
                                       break;
                               }
                               return {pane, frameCommands_.get(), context_.applicationCommands};
                           }),
                           this);
    toolBars_ = std::make_unique<app::FrameToolBarSwitch>(context_.toolBars, *actions_,
                                                          app::ToolBarKinds::windowContig,
                                                          ContigWindowToolBar(), ContigPaneToolBar);
    app::RegisterFrameToolBarCommands(
        *frameCommands_, *toolBars_, app::cmd::kContigViewWindowToolBar,
        app::cmd::kContigViewPaneToolBar, [this] { return ContigPaneToolBarType(ActivePane()); });
    BuildMenus();
    menuManager_.Install(this);
    app::LoadDocumentWindowImages(
        menuManager_, ContigWindowToolBar(), ContigPaneToolBar,
        {app::ToolBarKinds::paneContigInfo, app::ToolBarKinds::paneContigGraph,
         app::ToolBarKinds::paneContigAlignment},
        ContigMenuImages());
    BuildStatusBar();
    connect(alignment_, &CContigAlignmentView::contextMenuRequested, this,
            [this](QPoint at) { ShowContextMenu(at); });
    if (graph_) {
        // The Graph pane losing the focus ends a selection or drag in progress there.
        graphFocus_ =
            connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
                const QWidget* pane = graph_->Widget();
                const auto inside = [pane](const QWidget* w) {
                    return w != nullptr && (w == pane || pane->isAncestorOf(w));
                };
                if (inside(old) && !inside(now)) {
                    graph_->Deactivate();
                }
            });
    }
    document_.SetWindow(this);
    // The window opens with the alignment as its active pane.
    ActivatePane(Pane::alignment);
}

CContigFrame::~CContigFrame() {
    // The panes go below: their focus moves must not reach the frame any more.
    activation_->Stop();
    disconnect(graphFocus_);
    // The panes show the document's working copy: they go before the frame lets go of it.
    document_.SetWindow(nullptr);
    delete alignment_;
    alignment_ = nullptr;
    graph_.reset();
    info_.reset();
}

void CContigFrame::CreatePanes() {
    infoSink_ = std::make_unique<PaneSink>(*this, Pane::info);
    graphSink_ = std::make_unique<PaneSink>(*this, Pane::graph);
    alignmentSink_ = std::make_unique<PaneSink>(*this, Pane::alignment);
    if (context_.panes.info) {
        info_ = context_.panes.info(document_, *infoSink_, client_);
    }
    infoSlot_ = info_ ? info_->Widget() : EmptyContigPane("Info pane", client_);
    if (context_.panes.graph) {
        graph_ = context_.panes.graph(document_, *graphSink_, client_);
    }
    if (graph_) {
        // The pane's popups are shown over the frame's commands, with the pane active.
        graph_->SetPopupRequest([this](QPoint at, bool read) {
            ActivatePane(Pane::graph);
            ShowPopup(read ? ContigGraphReadPopup() : ContigGraphPopup(), at,
                      read ? app::cmd::kOpenFragment : 0);
        });
    }
    graphSlot_ = graph_ ? graph_->Widget() : EmptyContigPane("Graph pane", client_);
    alignment_ = new CContigAlignmentView(document_, alignmentSink_.get(), *context_.frames,
                                          context_.chromatograms, client_);
    alignment_->setWindowTitle(QStringLiteral("Alignment pane"));
    if (graph_ && graph_->HasMoveFragmentDialog()) {
        // Move Fragment in the alignment opens the Graph pane's dialog for the active read.
        alignment_->SetFragmentMoveDialog(
            [this](std::int32_t itemId) { graph_->MoveFragmentDialog(itemId); });
    }
}

void CContigFrame::LayOutPanes() {
    // Pane numbers of the layout: 0 Info, 1 Graph, 2 Alignment.
    layout_->AddView(infoSlot_);
    layout_->AddView(graphSlot_);
    layout_->AddView(alignment_);
    std::string layout = document_.Copy().Contig().m_view_settings.m_panes_layout;
    if (layout.empty()) {
        layout = ContigViewSettings::kDefaultPanesLayout;
    }
    layout_->BuildOpeningLayout(layout, ContigViewSettings::kDefaultPanesLayout, kProfileSection);
}

void CContigFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (opened_) {
        return;
    }
    // Opening: the panes take their stored sizes (or share the window evenly), and the Alignment
    // pane is the active one.
    opened_ = true;
    layout_->RestoreSizesOnceShown();
    ActivatePane(Pane::alignment);
}

void CContigFrame::BuildMenus() {
    const CommandMenuBuilder builder(*actions_);
    builder.BuildMenuBar(*menuBar(), ContigMenuBar());
    builder.AddCommands(ContigKeyCommands());
    builder.AddCommands(ContigGraphCommands());
    activation_ = std::make_unique<app::FramePaneActivation>(
        *this, *actions_, *toolBars_, [this] { return ContigPaneToolBarType(ActivePane()); },
        ContigPaneMenuOf);
    activation_->PrepareMenus({app::ToolBarKinds::paneContigInfo,
                               app::ToolBarKinds::paneContigGraph,
                               app::ToolBarKinds::paneContigAlignment});
}

void CContigFrame::OnFrameActivated() {
    activation_->OnFrameActivated();
}

void CContigFrame::ShowContextMenu(QPoint globalPosition) {
    ShowPopup(ContigPaneContextMenu(), globalPosition);
}

void CContigFrame::ShowPopup(const platform::qt::MenuItemSpec& popup, QPoint globalPosition,
                             platform::qt::CommandId defaultCommand) {
    const CommandMenuBuilder builder(*actions_);
    std::unique_ptr<QMenu> menu(builder.BuildMenu(popup, nullptr));
    for (QAction* action : menu->actions()) {
        if (defaultCommand != 0 && action->data().toUInt() == defaultCommand) {
            menu->setDefaultAction(action);
        }
    }
    menu->exec(globalPosition);
}

void CContigFrame::BuildStatusBar() {
    // The range, position and selection panes; a click on the selection opens its dialog.
    for (const app::cmd::Id id :
         {app::cmd::kMessagePane, app::cmd::kPanePosition, app::cmd::kPaneSelection}) {
        auto* pane = new QToolButton(statusBar());
        pane->setAutoRaise(true);
        pane->setEnabled(id == app::cmd::kPaneSelection);
        connect(pane, &QToolButton::clicked, this, [this, id] { actions_->Run(id); });
        statusBar()->addPermanentWidget(pane);
        statusPanes_.emplace_back(id, pane);
    }
    auto* timer = new QTimer(this);
    timer->setInterval(CommandActions::IdleInterval);
    connect(timer, &QTimer::timeout, this, [this] { UpdateStatusBar(); });
    timer->start();
}

void CContigFrame::UpdateStatusBar() {
    for (const auto& [id, pane] : statusPanes_) {
        if (auto text = actions_->StateOf(id).text) {
            pane->setText(*text);
        }
    }
}

QWidget* CContigFrame::PaneWidget(Pane pane) const {
    switch (pane) {
        case Pane::info:
            return info_ ? info_->Widget() : nullptr;
        case Pane::graph:
            return graph_ ? graph_->Widget() : nullptr;
        case Pane::alignment:
            return alignment_;
        case Pane::none:
            break;
    }
    return nullptr;
}

ContigView::Pane CContigFrame::ActivePane() const {
    const QWidget* focus = focusWidget();
    for (const Pane pane : {Pane::info, Pane::graph, Pane::alignment}) {
        const QWidget* widget = PaneWidget(pane);
        if (widget != nullptr && focus != nullptr &&
            (focus == widget || widget->isAncestorOf(focus))) {
            return pane;
        }
    }
    return Pane::none;
}

void CContigFrame::ActivatePane(Pane pane) {
    if (QWidget* widget = PaneWidget(pane)) {
        QWidget* target = widget->focusProxy() != nullptr ? widget->focusProxy() : widget;
        target->setFocus();
        activation_->NotePaneActivation();
    }
}

std::optional<contigmodel::ColumnRange> CContigFrame::ColumnSelection() const {
    if (graph_) {
        return graph_->Selection();
    }
    const lanes::HalfOpenRange s = alignment_->GetSelection();
    if (s.start < 0 || s.end <= s.start) {
        return std::nullopt;
    }
    return contigmodel::ColumnRange{s.start, s.end};
}

std::optional<contigmodel::DragPosition> CContigFrame::GraphDragPosition() const {
    return graph_ ? graph_->DragPosition() : std::nullopt;
}

void CContigFrame::SelectColumns(contigmodel::ColumnRange range) {
    alignment_->SelectColumns(range.first, range.end);
}

void CContigFrame::RecomputeWeights() {
    if (graph_) {
        graph_->Refresh();
    }
}

bool CContigFrame::EditPaneLayout() {
    return layout_->TuneUpLayout(kProfileSection, kLayoutPresets);
}

bool CContigFrame::ToggleMaximized() {
    // The pane the user worked in stays the active one through the new layout.
    const Pane active = ActivePane();
    bool changed = false;
    if (layout_->IsMaximized()) {
        changed = layout_->RestoreFromMaximized();
    } else {
        const std::string layout = contigmodel::MaximizedLayout(active);
        changed = !layout.empty() && layout_->ApplyMaximizedLayout(layout);
    }
    if (changed) {
        ActivatePane(active != Pane::none ? active : Pane::alignment);
    }
    return changed;
}

bool CContigFrame::IsLayoutMaximized() const {
    return layout_->IsMaximized();
}

std::string CContigFrame::LayoutString() {
    return layout_->GetLayoutString(false);
}

bool CContigFrame::AskViewOptions(contigmodel::ViewOptionsAnswer& answer, bool graphAvailable) {
    CWeightTableEdit dialog(answer.weights, *context_.frames, *context_.files, this);
    dialog.m_dont_count_gaps = answer.dontCountGaps ? 1 : 0;
    dialog.m_show_as_graph = answer.showAsGraph ? 1 : 0;
    dialog.m_graph_available = graphAvailable ? 1 : 0;
    dialog.m_panes_layout = answer.panesLayout;
    if (dialog.DoModal() != CWyvDialog::IdOk) {
        return false;
    }
    answer.dontCountGaps = dialog.m_dont_count_gaps != 0;
    answer.showAsGraph = dialog.m_show_as_graph == 1;
    answer.weights = dialog.Weights();
    answer.panesLayout = dialog.m_panes_layout;
    return true;
}

std::optional<ContigView::SelectionAnswer> CContigFrame::AskSelection(
    const SelectionAnswer& proposal) {
    CSetSelectionDialog dialog(false, *context_.frames, this);
    dialog.m_from = proposal.from;
    dialog.m_to = proposal.to;
    dialog.m_dont_count_gaps = proposal.dontCountGaps ? 1 : 0;
    if (dialog.DoModal() != CWyvDialog::IdOk) {
        return std::nullopt;
    }
    return SelectionAnswer{dialog.m_from, dialog.m_to, dialog.m_dont_count_gaps != 0};
}

bool CContigFrame::CanPrint(Pane pane) const {
    switch (pane) {
        case Pane::alignment:
            return alignment_->GetCtrl()->GetLength() > 0;
        case Pane::graph:
            return graph_ && graph_->CanPrint();
        case Pane::info:  // the Info pane prints with its own commands
        case Pane::none:
            break;
    }
    return false;
}

void CContigFrame::Print(Pane pane, PrintMode mode) {
    if (!CanPrint(pane)) {
        return;
    }
    if (pane == Pane::graph) {
        graph_->Print(mode);
        return;
    }
    const std::unique_ptr<platform::PrintJob> job = alignment_->MakePrintJob();
    PrintPaneJob(this, *job, mode, *context_.frames, context_.printer);
}

bool CContigFrame::CanCopyCamera(Pane pane) const {
    switch (pane) {
        case Pane::alignment:
            return true;
        case Pane::graph:
            return graph_ && graph_->CanCopyCamera();
        case Pane::info:  // the Info pane copies with its own commands
        case Pane::none:
            break;
    }
    return false;
}

void CContigFrame::CopyCamera(Pane pane) {
    if (pane == Pane::alignment) {
        alignment_->CopyCamera();
    } else if (pane == Pane::graph && CanCopyCamera(pane)) {
        graph_->CopyCamera();
    }
}

void CContigFrame::PrintSetup() {
    if (context_.printSetup) {
        context_.printSetup();
    }
}

void CContigFrame::MarkProjectModified() {
    if (context_.markProjectModified) {
        context_.markProjectModified();
    }
}

void CContigFrame::CloseWindow() {
    // Inside the main frame the child window closes, asking the frame first.
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        window->close();
    } else {
        close();
    }
}

void CContigFrame::SetWindowTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

void CContigFrame::SetEditable(bool editable, bool lock) {
    alignment_->SetEditingAllowed(editable, lock);
}

void CContigFrame::ContigSaved() {
    if (info_) {
        info_->Refill();
    }
}

void CContigFrame::BringForward() {
    auto* window = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* shown = window != nullptr ? static_cast<QWidget*>(window) : this;
    shown->showNormal();
    shown->raise();
    if (window != nullptr && window->mdiArea() != nullptr) {
        window->mdiArea()->setActiveSubWindow(window);
    }
}

void CContigFrame::CloseWithoutQuestion() {
    SkipNextSaveQuestion();
    CloseWindow();
}

void CContigFrame::closeEvent(QCloseEvent* event) {
    if (!closingConfirmed_ && !document_.CanCloseFrame()) {
        event->ignore();
        return;
    }
    layout_->SaveLastLayout(kProfileSection);
    QMainWindow::closeEvent(event);
}

void CContigFrame::OnPaneMessage(Pane sender, const platform::Message& message) {
    if (message.id == notices::kObjectChange) {
        Route(sender, static_cast<int>(message.wParam), message.lParam);
    } else if (message.id == notices::kPaneNotify && message.wParam == notices::kRowFocused &&
               ActivePane() != Pane::alignment) {
        ActivatePane(Pane::alignment);
    }
}

void CContigFrame::Route(Pane sender, int code, const std::any& record) {
    const auto* item = notices::RecordOf<notices::PaneItemNotice>(record);
    const auto* range = notices::RecordOf<notices::ColumnRangeNotice>(record);
    std::optional<contigmodel::ColumnRange> columns;
    if (range != nullptr && range->firstColumn >= 0 && range->secondColumn > range->firstColumn) {
        columns = contigmodel::ColumnRange{range->firstColumn, range->secondColumn};
    }
    for (const PaneCall call : contigmodel::RouteObjectChange(code, sender)) {
        switch (call) {
            case PaneCall::infoSelectLines:
                if (info_ && item != nullptr) {
                    info_->SelectLinesWithItemId(item->itemId);
                }
                break;
            case PaneCall::graphMarkFragment:
                if (graph_ && item != nullptr) {
                    graph_->MarkFragment(item->itemId);
                }
                break;
            case PaneCall::alignmentSelectRow:
                if (item != nullptr) {
                    alignment_->SelectRowById(item->itemId);
                }
                break;
            case PaneCall::alignmentSelectColumns:
                if (columns) {
                    alignment_->SelectColumns(columns->first, columns->end);
                }
                break;
            case PaneCall::graphSelectColumns:
                if (graph_ && range != nullptr) {
                    graph_->SelectColumns(columns);
                }
                break;
            case PaneCall::graphRefresh:
                if (!graph_) {
                    break;
                }
                if (const auto* change =
                        notices::RecordOf<notices::AlignmentChangeNotice>(record)) {
                    graph_->AlignmentChanged(*change);
                } else {
                    graph_->Refresh();
                }
                break;
            case PaneCall::alignmentShowDraggedPlace:
                if (const auto* drag = notices::RecordOf<notices::FragmentDragNotice>(record);
                    drag != nullptr && drag->shift != 0) {
                    alignment_->SelectColumns(drag->newFirstColumn, drag->newLastColumn + 1);
                }
                break;
            case PaneCall::alignmentMoveFragment:
                if (const auto* move = notices::RecordOf<notices::FragmentMoveRequest>(record)) {
                    alignment_->ShowRefusal(alignment_->MoveFragment(move->key, move->offset));
                }
                break;
            case PaneCall::alignmentReverseFragment:
                if (const auto* turn = notices::RecordOf<notices::FragmentReverseRequest>(record)) {
                    alignment_->ShowRefusal(alignment_->ReverseFragment(turn->key));
                }
                break;
        }
    }
}
