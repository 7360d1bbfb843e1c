/*
 * Joins the to-scale graph, the weight strip below it and a horizontal scroll bar into one pane,
 * and lets the frame's commands and notices act on them. The graph holds the state they share:
 * selection, visible columns, zoom and chosen read. It reports changes through callbacks that
 * update the strip and the bar, and moves of the bar go back to the graph. Moves and reverse
 * complements are only requested through the graph; their result arrives later through
 * AlignmentChanged. Pictures, clipboard copies and printed pages are drawn by the same output
 * methods of graph and strip.
 */
#include "contigwin/ContigGraphView.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "app/api/AppShell.h"
#include "app/api/CommandIds.h"
#include "app/api/TWDialog.h"
#include "app/model/ShellUtilities.h"
#include "contigwin/dialogs/MoveFragDialog.h"
#include "platform/Windows1252.h"
#include "platform/draw/Metafile.h"
#include "platform/qt/draw/ClipboardPicture.h"
#include "platform/qt/draw/FontMeasurer.h"
#include "platform/qt/draw/Printing.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "uikit/CameraDlg.h"
#include "uikit/KitFileDialog.h"

using app::FormatDateTime;
using app::TwMessageBox;

using uikit::CCameraDlg;
using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;
using uikit::QtFileDialogService;
using uikit::SplitFileDialogFilter;

namespace contigwin {

namespace {

// The header's text height and the room between its rule and the graph (device units of the
// page, at the printers' resolution).
constexpr std::int32_t kHeaderFontHeight = 100;
constexpr std::int32_t kHeaderGap = 2;
// The weight strip's extra distance below the graph on a page.
constexpr std::int32_t kPrintStripGap = 10;
// The pane's preferred and least size in a layout (pixels).
constexpr QSize kPreferredPaneSize{480, 240};
constexpr QSize kLeastPaneSize{120, 96};
// The pictures the Camera writes into files.
constexpr const char* kPictureFilter = "Windows Metafile (*.wmf)|*.wmf|All Files (*.*)|*.*||";

// The graph's and the strip's parts of a rectangle: the strip takes the lower quarter.
CRect GraphPart(const CRect& r) {
    // Both parts subtract the same rounded-down quarter, so they meet without a gap at any height:
    // for a height of 241 the quarter is 60, the graph ends at 181 and the strip starts at 181.
    return {r.left, r.top, r.right, r.bottom - r.Height() / 4};
}
CRect StripPart(const CRect& r) {
    return {r.left, r.top + r.Height() - r.Height() / 4, r.right, r.bottom};
}

class ContigGraphPrintJob final : public platform::PrintJob {
public:
    // The job keeps a reference to the view and reads it while printing, so the view must outlive
    // the job.
    explicit ContigGraphPrintJob(const CContigGraphView& view) : view_(view) {}
    void OnBeginPrinting(platform::DeviceContext&, platform::CPrintInfo& info) override {
        // DrawPage fits everything into the one rectangle it is given, so there is never a second
        // page.
        info.SetMaxPage(1);
    }
    void OnPrint(platform::DeviceContext& dc, platform::CPrintInfo& info) override {
        view_.DrawPage(dc, info.m_rectDraw);
    }

private:
    const CContigGraphView& view_;
};

}  // namespace

// The strip is built from *graph_, so graph_ must be declared before strip_ in the class: members
// are initialised in declaration order, whatever the order of this list. Both widgets also have
// this view as Qt parent; their unique_ptrs delete them before the base destructor deletes the
// remaining children, so neither is deleted twice.
CContigGraphView::CContigGraphView(CContigDoc& doc, platform::MessageSink& frame,
                                   const app::TopFrames& frames, QWidget* parent,
                                   ObjectWindowOpener open, platform::PrinterSetup* printer)
    : QWidget(parent),
      doc_(doc),
      frames_(frames),
      printer_(printer),
      graph_(std::make_unique<contigwin::CContigGraph>(doc, frame, this)),
      strip_(std::make_unique<contigwin::CContigWeightStrip>(doc, *graph_, this)),
      scroll_(new QScrollBar(Qt::Horizontal, this)),
      open_(std::move(open)) {
    setFocusPolicy(Qt::StrongFocus);
    scroll_->hide();
    // The bar's value is the first visible column itself, so no conversion is needed in either
    // direction.
    connect(scroll_, &QScrollBar::valueChanged, this,
            [this](int first) { graph_->SetFirstColumn(first); });
    graph_->onSelectionEcho = [this](std::int32_t first, std::int32_t last) {
        strip_->SetSelection(first, last);
    };
    graph_->onViewChanged = [this] {
        strip_->update();
        SyncScrollBar();
    };
    graph_->onOpenRead = [this] { OpenChosenRead(); };
    // The request is tested when the popup is asked for, not when the callback is set, so it may
    // be supplied after construction; until then the callback does nothing.
    graph_->onPopup = [this](QPoint global, bool overRead) {
        if (popup_) {
            popup_(global, overRead ? GraphPopup::read : GraphPopup::graph);
        }
    };
    // The first read is the chosen one, without telling the other panes.
    const auto& placements = doc_.Copy().Contig().m_placements;
    // A contig without placements has no front element to read, and no read is chosen here.
    if (!placements.empty()) {
        graph_->SelectFragment(placements.front()->m_item_id);
    }
    RegisterCommands();
    // Observing starts last because OnDocumentUpdate uses both the graph and the strip, which must
    // exist by then.
    doc_.AddObserver(this);
}

CContigGraphView::~CContigGraphView() {
    // Runs before the members are destroyed, so no document update can reach a graph or strip that
    // is already gone.
    doc_.RemoveObserver(this);
}

QSize CContigGraphView::sizeHint() const {
    return kPreferredPaneSize;
}

QSize CContigGraphView::minimumSizeHint() const {
    return kLeastPaneSize;
}

void CContigGraphView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const CRect client{0, 0, width(), height()};
    const CRect g = GraphPart(client);
    const CRect s = StripPart(client);
    // The graph's columns stand 4 pixels right of the pane's edge, as the strip's do.
    graph_->setGeometry(g.left + 4, g.top, g.Width() - 4, g.Height());
    // The bar takes its height from the bottom of the strip's part, and that room stays reserved
    // while the bar is hidden, so zooming does not change the strip's height. With a pane 240 high
    // and a bar of 16, the graph covers 0 to 180, the strip 180 to 224 and the bar 224 to 240.
    const int bar = scroll_->sizeHint().height();
    strip_->setGeometry(s.left, s.top, s.Width(), s.Height() - bar);
    scroll_->setGeometry(s.left + 4, s.bottom - bar, s.Width() - 4, bar);
    SyncScrollBar();
}

// Copies the graph's view into the bar. With 1000 columns of which 200 to 300 are visible, 100 are
// shown, the range is 0 to 900 and the value 200; at 900 the last column is just in view.
void CContigGraphView::SyncScrollBar() {
    const contigwin::VisibleColumns& visible = graph_->Visible();
    const int shown = visible.last - visible.first;
    // Changing the range or value would emit valueChanged, which calls SetFirstColumn and so would
    // feed the graph's own view back into it, possibly with a value clamped to a half-updated
    // range.
    const QSignalBlocker quiet(scroll_);
    scroll_->setRange(0, std::max(0, graph_->Length() - shown));
    scroll_->setPageStep(std::max(1, shown));
    scroll_->setValue(visible.first);
    // The exact comparison works because FitToScreen passes exactly 1.0. The second test also
    // hides the bar at other zooms when there is nothing to scroll.
    scroll_->setVisible(graph_->ZoomX() != 1.0 && shown < graph_->Length());
}

void CContigGraphView::wheelEvent(QWheelEvent* event) {
    // Accepting the event without acting on it stops Qt from passing the wheel on to the parent
    // widget.
    event->accept();
}

// A selection or drag in progress is ended before the popup is asked for, so it cannot carry on
// behind the menu.
void CContigGraphView::contextMenuEvent(QContextMenuEvent* event) {
    // The weight strip's popup, and the one the menu key asks for, are the graph's.
    graph_->CancelTracking();
    if (popup_) {
        popup_(event->globalPos(), GraphPopup::graph);
    }
}

void CContigGraphView::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed only while a read is being dragged. In other cases it goes to the base
    // class, which leaves it to the parent widgets.
    if (event->key() == Qt::Key_Escape && graph_->IsDraggingFragment()) {
        graph_->CancelTracking();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- ContigGraphPane ---------------------------------------------------------------------------

void CContigGraphView::MarkFragment(std::int32_t itemId) {
    graph_->SelectFragment(itemId);
}

void CContigGraphView::SelectColumns(contigwin::ColumnRange range) {
    // The last argument asks for the echo, so the strip receives the same columns through
    // onSelectionEcho and needs no call of its own.
    graph_->SetSelection(range.first, range.end, true);
}

void CContigGraphView::AlignmentChanged(const notices::AlignmentChangeNotice& notice) {
    graph_->OnFragmentChanged(notice);
    strip_->OnFragmentChanged(notice);
}

std::optional<contigwin::ColumnRange> CContigGraphView::GetSelection() const {
    // Without a selection the graph answers -1, -1; the test turns that into an empty result so
    // that callers never take -1 for a column.
    if (!graph_->HasSelection()) {
        return std::nullopt;
    }
    const auto [first, end] = graph_->GetSelection();
    return contigwin::ColumnRange{first, end};
}

std::optional<contigwin::DragPosition> CContigGraphView::GetDragPosition() const {
    return graph_->GetDragPosition();
}

void CContigGraphView::RecomputeWeights() {
    strip_->RecalcWeights();
}

void CContigGraphView::Deactivate() {
    graph_->CancelTracking();
}

// Zooms one axis by one step, the rows' height or the columns' width. Zooming out multiplies by
// the reciprocal of the step, so one step in and one step out cancel apart from rounding.
void CContigGraphView::Zoom(bool in, bool rows) {
    // The limit is tested here as well as in the menu state, so a command that arrives at the
    // limit changes nothing.
    if (!CanZoom(in, rows)) {
        return;
    }
    const double factor = in ? contigwin::kGraphZoomStep : 1.0 / contigwin::kGraphZoomStep;
    if (rows) {
        graph_->SetZoomY(graph_->ZoomY() * factor);
    } else {
        graph_->SetZoomX(graph_->ZoomX() * factor);
    }
}

bool CContigGraphView::CanZoom(bool in, bool rows) const {
    return rows ? graph_->CanZoomY(in) : graph_->CanZoomX(in);
}

void CContigGraphView::FitToScreen() {
    graph_->SetZoomY(1.0);
    graph_->SetZoomX(1.0);
}

// A reload can change the sequence data, so the weights are computed anew as well. A rename
// affects only the descriptions in the graph's rows, which Rebind makes again, and the costlier
// weights are left alone. Other hints have no effect here.
void CContigGraphView::OnDocumentUpdate(ContigDocHint hint) {
    if (hint == ContigDocHint::kReloaded) {
        graph_->Rebind();
        strip_->RecalcWeights();
    } else if (hint == ContigDocHint::kFragmentRenamed) {
        graph_->Rebind();
    }
}

// --- Pictures and printing ---------------------------------------------------------------------

void CContigGraphView::DrawPicture(platform::DeviceContext& dc, bool selectionOnly) const {
    // The pane can still have no size when a picture is asked for; at least one pixel each way
    // keeps the rectangle from being empty. PictureMimeData and SavePicture use the same limits,
    // so the picture's size agrees with what is drawn.
    const CRect client{0, 0, std::max(1, width()), std::max(1, height())};
    // A picture of the selection leaves the strip out, and the graph gets the full height instead
    // of its upper three quarters.
    if (selectionOnly) {
        graph_->DrawOutput(dc, client, true, false);
        return;
    }
    graph_->DrawOutput(dc, GraphPart(client), false, false);
    strip_->DrawOutput(dc, StripPart(client));
}

platform::Result<std::unique_ptr<QMimeData>> CContigGraphView::PictureMimeData(
    bool selectionOnly) const {
    // Tested before any drawing because DrawOutput returns nothing and could not report a missing
    // selection.
    if (selectionOnly && !graph_->HasSelection()) {
        return platform::Failure{"No columns are selected."};
    }
    // The callback captures selectionOnly by reference, so it is valid only until this method
    // returns.
    return platform::MakePictureMimeData(
        std::max(1, width()), std::max(1, height()),
        [&](platform::DeviceContext& dc) { DrawPicture(dc, selectionOnly); });
}

platform::Status CContigGraphView::SavePicture(const std::string& path, bool selectionOnly) const {
    if (selectionOnly && !graph_->HasSelection()) {
        return platform::Failure{"No columns are selected."};
    }
    // One reference device serves the font measurer, the metafile and the header, so text
    // measurement and the stated picture size rest on the same resolution.
    const platform::ReferenceDevice screen;
    platform::MetafileDc dc(screen, std::make_shared<platform::QtFontMeasurer>(screen.dpiX));
    DrawPicture(dc, selectionOnly);
    const platform::Result<platform::PlaceableHeader> header =
        platform::PlaceableHeader::ForScreenPicture(std::max(1, width()), std::max(1, height()),
                                                    screen);
    // The file is written only after the header has been made, so a failure here leaves the path
    // untouched.
    if (!header) {
        return platform::Failure{header.reason()};
    }
    return dc.SaveToFile(path, header.value());
}

// Runs the camera dialog and then copies or saves the picture. Cancelling either dialog counts as
// done rather than as a failure, so Camera shows a message only for real errors. The file dialog
// service is passed in, which lets a caller replace the Qt one.
platform::Status CContigGraphView::RunCamera(FileDialogService& files) {
    CCameraDlg dialog(graph_->HasSelection(), 0, true, this, CCameraDlg::DefaultTemplateId);
    if (dialog.exec() != QDialog::Accepted) {
        return platform::Done{};
    }
    // Range 1 stands for the selected columns. If nothing is selected, the whole view is taken
    // instead of letting the copy or save fail.
    const bool selectionOnly = dialog.m_nRange == 1 && graph_->HasSelection();
    if (dialog.m_bToClipboard) {
        return CopyPicture(selectionOnly);
    }
    FileDialogRequest request;
    request.mode = FileDialogRequest::save;
    request.filter = kPictureFilter;
    request.entries = SplitFileDialogFilter(request.filter);
    // These go with the two entries of the picture filter; a change to the filter needs a matching
    // change here.
    request.defaultSuffixes = {"wmf", ""};
    request.initialPath = platform::FileNameOfText(doc_.GetTitle());
    request.noReadOnlyReturn = true;
    const std::optional<FileDialogChoice> choice = files.Run(request);
    if (!choice) {
        return platform::Done{};
    }
    return SavePicture(choice->path, selectionOnly);
}

void CContigGraphView::Camera() {
    QtFileDialogService files(this);
    if (const platform::Status done = RunCamera(files); !done) {
        TwMessageBox(frames_, done.reason(),
                     platform::MessageBoxType{platform::MessageButtons::Ok,
                                              platform::MessageIcon::Exclamation});
    }
}

platform::Status CContigGraphView::CopyPicture(bool selectionOnly) const {
    platform::Result<std::unique_ptr<QMimeData>> picture = PictureMimeData(selectionOnly);
    if (!picture) {
        return platform::Failure{picture.reason()};
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return platform::Failure{"There is no clipboard."};
    }
    // The clipboard takes ownership of the data, so the unique_ptr must let go of it. Until this
    // point it still frees the data on the early returns.
    clipboard->setMimeData(picture.value().release());
    return platform::Done{};
}

void CContigGraphView::DrawPage(platform::DeviceContext& dc, const CRect& page) const {
    platform::LogFont font;
    font.height = kHeaderFontHeight;
    // The previous font is put back once the header is drawn, so the graph and the strip do not
    // start with the header's large font.
    const platform::LogFont oldFont = dc.SelectFont(font);
    dc.SetBkMode(platform::TRANSPARENT);
    CRect line = page;
    const int textHeight =
        dc.DrawText(FormatDateTime(platform::CTime::GetCurrentTime()), line,
                    platform::DT_LEFT | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
    // The date and the title share one line. The rectangle is set to the whole page again, so the
    // title is centred on the full width whatever the first call did to it.
    line = page;
    dc.DrawText(doc_.GetTitle(), line,
                platform::DT_CENTER | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
    dc.SelectFont(oldFont);
    // The rule lies directly under the measured text. With a page top of 0 and a text height of
    // 100 it is drawn at 100, and the graph starts at 102.
    const int rule = page.top + textHeight;
    dc.MoveTo(page.left, rule);
    dc.LineTo(page.right, rule);
    CRect graphRect = page;
    graphRect.top = rule + kHeaderGap;
    graphRect.bottom -= (graphRect.bottom - graphRect.top) / 4;
    // The page shows the columns visible on screen, not the selected ones, and the last argument
    // tells the graph that it is printing.
    graph_->DrawOutput(dc, graphRect, false, true);
    CRect stripRect = page;
    stripRect.top += page.Height() - page.Height() / 4 + kPrintStripGap;
    strip_->DrawOutput(dc, stripRect);
}

std::unique_ptr<platform::PrintJob> CContigGraphView::MakePrintJob() const {
    return std::make_unique<ContigGraphPrintJob>(*this);
}

// Uses the same job as the printer and the preview, so all three draw the page through DrawPage.
platform::Result<int> CContigGraphView::PrintToPdf(const std::string& path) const {
    std::unique_ptr<platform::PrintJob> job = MakePrintJob();
    return platform::PrintToPdf(path, *job, QPageLayout::Landscape);
}

// --- Commands ----------------------------------------------------------------------------------

bool CContigGraphView::CanEditChosen() const {
    // The common condition of the move and reverse commands: both the document and a chosen read
    // have to allow the edit.
    return doc_.IsEditable() && graph_->SelectedPlacement() != nullptr;
}

void CContigGraphView::MoveFragmentDialog(std::int32_t itemId) {
    // The read has to be chosen first, because the dialog takes its range from the chosen read and
    // the move applies to it.
    graph_->SelectFragment(itemId);
    MoveChosenFragmentDialog();
}

bool CContigGraphView::CanMoveChosenFragment(std::int32_t direction) const {
    return CanEditChosen() && graph_->CanMoveSelected(direction);
}

void CContigGraphView::MoveChosenFragment(std::int32_t direction) {
    // The frame can call this directly, without having asked for the command's state, so the
    // conditions are tested again.
    if (CanMoveChosenFragment(direction)) {
        graph_->MoveFragment(direction, true);
    }
}

void CContigGraphView::MoveChosenFragmentDialog() {
    // No range means that there is no move to offer, and the dialog is not opened.
    const std::optional<contigwin::ShiftRange> range = graph_->SelectedMoveRange();
    if (!range) {
        return;
    }
    CMoveFragDialog dialog(range->least, range->greatest, frames_, this);
    // The dialog starts from a shift of 0, the read's present place; negative shifts go left and
    // positive ones right.
    dialog.m_shift = 0;
    if (dialog.exec() == QDialog::Accepted) {
        graph_->MoveFragment(dialog.m_shift, true);
    }
}

void CContigGraphView::OpenChosenRead() const {
    const CKySeqFragPos* p = graph_->SelectedPlacement();
    if (p == nullptr || !open_) {
        return;
    }
    const CKySeqProject& project = doc_.Project();
    // A placement can hold another contig instead of a read, and then m_id names a contig. The
    // branch returns even if that contig is not found, so a contig's placement never reaches the
    // fragment lookup.
    if (p->m_kind == CKySeqFragPos::kindContigItem) {
        if (const CKyContig* contig = project.FindContigById(p->m_id)) {
            open_(app::ObjectWindowKind::contig,
                  CObjInfo(contig->m_name, contig->GetId(), objContig, -1));
        }
        return;
    }
    if (const CKySeqFrag* fragment = project.FindFragmentForPlacement(*p)) {
        // The name comes from the fragment that was found, the key from the placement. If no
        // fragment is found, nothing opens.
        open_(app::ObjectWindowKind::fragment,
              CObjInfo(fragment->m_name, p->m_key, objFragment, -1));
    }
}

void CContigGraphView::RegisterViewCommands() {
    namespace cmd = app::cmd;
    using platform::qt::CommandState;
    // Zoom In and Zoom Out act on the rows alone while Ctrl is held.
    const auto rowsOnly = [] {
        // Asks for the keys held at this moment; keyboardModifiers() would give their state at the
        // last event Qt handled. The command and its update each ask anew, so pressing Ctrl
        // changes which axis they refer to.
        return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
    };
    commands_.OnCommand(cmd::kGraphZoomIn, [this, rowsOnly] { Zoom(true, rowsOnly()); });
    commands_.OnUpdate(cmd::kGraphZoomIn, [this, rowsOnly](CommandState& s) {
        s.enabled = CanZoom(true, rowsOnly());
    });
    commands_.OnCommand(cmd::kGraphZoomOut, [this, rowsOnly] { Zoom(false, rowsOnly()); });
    commands_.OnUpdate(cmd::kGraphZoomOut, [this, rowsOnly](CommandState& s) {
        s.enabled = !rowsOnly() || CanZoom(false, true);
    });
    commands_.OnCommand(cmd::kGraphFitToScreen, [this] { FitToScreen(); });
    commands_.OnCommand(cmd::kOpenFragment, [this] { OpenChosenRead(); });
    commands_.OnCommand(cmd::kTextCamera, [this] { Camera(); });
    commands_.OnCommand(cmd::kFilePrint, [this] {
        // A new job is made for each print, so it draws the view as it stands then. The lambda
        // owns the job and only lends it to the call.
        const std::unique_ptr<platform::PrintJob> job = MakePrintJob();
        if (const platform::Result<int> printed = platform::PrintWithDialog(this, printer_, *job);
            !printed) {
            TwMessageBox(frames_, printed.reason());
        }
    });
    commands_.OnCommand(cmd::kFilePrintPreview, [this] {
        const std::unique_ptr<platform::PrintJob> job = MakePrintJob();
        platform::ShowPrintPreview(this, printer_, *job);
    });
    // The pane prints and copies itself: the frame's own state for these commands, which speaks
    // for its other panes, is never asked while this one is active.
    for (const cmd::Id id : {cmd::kTextCamera, cmd::kFilePrint, cmd::kFilePrintPreview}) {
        commands_.OnUpdate(id, [](CommandState& s) { s.enabled = true; });
    }
}

void CContigGraphView::RegisterCommands() {
    RegisterViewCommands();
    namespace cmd = app::cmd;
    using platform::qt::CommandState;
    // A failed copy is dropped silently, unlike one made through Camera, which shows the reason.
    commands_.OnCommand(cmd::kEditCopy, [this] { platform::IgnoreFailure(CopyPicture()); });
    commands_.OnUpdate(cmd::kEditCopy, [this](CommandState& s) {
        s.enabled = graph_->HasSelection();
        s.text = QStringLiteral("&Copy\tCtrl+C");
    });
    // The end is exclusive, so 0 to Length() covers every column; the echo marks them in the strip
    // too.
    commands_.OnCommand(cmd::kEditSelectAll,
                        [this] { graph_->SetSelection(0, graph_->Length(), true); });
    // The base editing commands of the other panes, with their plain texts, stay off here.
    for (const auto& [id, text] :
         {std::pair{cmd::kEditCut, "Cu&t\tCtrl+X"}, std::pair{cmd::kEditPaste, "&Paste\tCtrl+V"},
          std::pair{cmd::kEditDelete, "&Delete\tDel"}}) {
        const QString label = QString::fromLatin1(text);
        // The label is captured by value because the handler runs long after the loop's pairs are
        // gone.
        commands_.OnUpdate(id, [label](CommandState& s) {
            s.enabled = false;
            s.text = label;
        });
    }
    commands_.OnCommand(cmd::kMoveFragment, [this] { MoveChosenFragmentDialog(); });
    commands_.OnUpdate(cmd::kMoveFragment,
                       [this](CommandState& s) { s.enabled = CanEditChosen(); });
    commands_.OnCommand(cmd::kReverseComplementFragment,
                        [this] { graph_->ReverseSelectedFragment(); });
    commands_.OnUpdate(cmd::kReverseComplementFragment, [this](CommandState& s) {
        s.enabled = CanEditChosen();
        const CKySeqFragPos* p = graph_->SelectedPlacement();
        // The check mark shows that the chosen read is reversed at present. The state is also
        // asked for when no read is chosen, hence the null test.
        s.checked = p != nullptr && p->IsReversed();
    });
    for (const auto& [id, direction] :
         {std::pair{cmd::kFragmentLeft, -1}, std::pair{cmd::kFragmentRight, 1}}) {
        // A copy for the handlers, which outlive the loop: -1 moves the read one column left, 1
        // one column right.
        const std::int32_t d = direction;
        commands_.OnCommand(id, [this, d] { MoveChosenFragment(d); });
        commands_.OnUpdate(id,
                           [this, d](CommandState& s) { s.enabled = CanMoveChosenFragment(d); });
    }
}

ContigGraphPaneFactory MakeContigGraphPaneFactory(const app::TopFrames& frames,
                                                  ObjectWindowOpener open,
                                                  platform::PrinterSetup* printer) {
    // The opener is copied into every pane made, so the factory can be called repeatedly. The
    // frames and the printer setup are only referred to, not owned.
    return [&frames, open = std::move(open), printer](
               CContigDoc& document, platform::MessageSink& frame,
               QWidget* parent) -> std::unique_ptr<ContigGraphPane> {
        return std::make_unique<CContigGraphView>(document, frame, frames, parent, open, printer);
    };
}

}  // namespace contigwin
