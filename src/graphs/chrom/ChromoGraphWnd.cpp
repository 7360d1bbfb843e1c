/*
 * Joins a fragment's traces and its editable base row in one pane. Create either builds both at
 * once or, when deferral is on, parks the manager in pendingManager_ until EnsureTraces is called;
 * scroll step, permission, lock and blanks set meanwhile wait in the pending fields and are
 * applied afterwards. Size changes run through OnSize, which places the traces first, then raises
 * the zoom if needed, then lays the row over the data area. Edits, undo and clipboard calls go on
 * to the row, and give a neutral or failing answer while there is none.
 */
#include "graphs/chrom/ChromoGraphWnd.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "baserow/EditableSequence.h"
#include "graphs/chrom/model/ChromoGraph.h"
#include "graphs/framework/DataClient.h"
#include "graphs/framework/DataManagerWnd.h"
#include "graphs/framework/GraphOutput.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/draw/FontMeasurer.h"
#include "platform/qt/draw/Printing.h"
#include "sequencing/fragment/KySeqFrag.h"

using uikit::CWyvTipOwner;

namespace graphs {

namespace {

// The traces' print job with the manager's printing flag set from the first step to the last,
// so that the working bases are printed above the traces.
class ChromPanePrintJob final : public platform::PrintJob {
public:
    explicit ChromPanePrintJob(CChromoGraphDataManager& manager)
        : manager_(manager), pages_(manager) {}

    void OnBeginPrinting(platform::DeviceContext& dc, platform::CPrintInfo& info) override {
        // Raised before the page job starts, so that its first step already runs with the flag
        // set.
        manager_.SetPrinting(true);
        pages_.OnBeginPrinting(dc, info);
    }
    void OnPrint(platform::DeviceContext& dc, platform::CPrintInfo& info) override {
        pages_.OnPrint(dc, info);
    }
    void OnEndPrinting(platform::DeviceContext& dc, platform::CPrintInfo& info) override {
        pages_.OnEndPrinting(dc, info);
        manager_.SetPrinting(false);
    }

private:
    CChromoGraphDataManager& manager_;
    CGraphPrintJob pages_;
};

}  // namespace

CChromoGraphWnd::CChromoGraphWnd(CKySeqFrag* fragment)
    : CScrollWnd(fragment != nullptr ? fragment->m_name : std::string(), 0), fragment_(fragment) {}

CChromoGraphWnd::CChromoGraphWnd(CKySeqFrag* fragment, std::string title, int firstColumn)
    : CScrollWnd(std::move(title), firstColumn), fragment_(fragment) {}

CChromoGraphWnd::~CChromoGraphWnd() {
    // The order matters. The manager forgets the row before the link dies, and the link goes
    // before the row it refers to. The row is a child of window_ yet owned by row_, so it has to
    // go before the window, or Qt would delete it a second time. Deleting the window last also
    // ends the manager it owns, to which the host, link and row lead.
    if (manager_ != nullptr) {
        manager_->SetBaseRow(nullptr);
    }
    link_.reset();
    row_.reset();
    delete window_.data();
}

bool CChromoGraphWnd::Create(const QRect& rect, QWidget* parent,
                             std::unique_ptr<CChromoGraphDataManager> manager) {
    // The manager is taken by value, so one that is refused here is destroyed on return.
    if (fragment_ == nullptr || manager == nullptr || window_ != nullptr) {
        return false;
    }
    setParent(parent);
    setGeometry(rect);
    setWindowTitle(platform::qt::FromAnsi(fragment_->m_name));
    const CKyChromData* chrom = fragment_->GetChromData();
    // A chromatogram without points counts as no data: the pane then shows its notice instead of
    // empty traces.
    hasTraceData_ = chrom != nullptr && chrom->GetPointCount() > 0;
    // Moving the unique_ptr leaves the manager itself where it is, so this pointer holds both
    // while the manager is parked and after the window has taken it over.
    manager_ = manager.get();
    // Deferred creation still answers true, though there is no window, host, row or link yet. Code
    // that needs them must call EnsureTraces first or test for them.
    if (deferTraces_ && hasTraceData_) {
        pendingManager_ = std::move(manager);
        hide();
        return true;
    }
    window_ = new CDataManagerWnd(std::move(manager), this);
    window_->SetTipOwner(tips_);
    window_->setVisible(hasTraceData_);
    if (hasTraceData_) {
        BuildTraces();
    }
    show();
    // The geometry was set before the traces existed, so the layout is run here for the present
    // size.
    OnSize(width(), height());
    return true;
}

void CChromoGraphWnd::EnsureTraces() {
    // A second call does nothing, because the first one moves the manager out of pendingManager_.
    // The steps below depend on one another: BuildTraces makes the row and link, OnSize gives them
    // their places, and ApplyPending then needs the row to exist.
    if (pendingManager_ == nullptr) {
        return;
    }
    window_ = new CDataManagerWnd(std::move(pendingManager_), this);
    window_->SetTipOwner(tips_);
    window_->show();
    BuildTraces();
    OnSize(width(), height());
    ApplyPending();
    // While deferred, ShowTraces could only record the flag. Building has just set the traces up
    // at a normal zoom, so the collapse is carried out now, after the layout has given the row the
    // height to collapse to.
    if (!tracesShown_) {
        ShowTraces(false);
    }
}

void CChromoGraphWnd::ApplyPending() {
    if (pendingScrollStep_) {
        manager_->HorzScroll().SetScrollStep(*pendingScrollStep_);
    }
    if (pendingPermission_) {
        row_->SetEditPermission(pendingPermission_->permission, pendingPermission_->lock);
    }
    if (pendingOutsideLock_) {
        row_->SetOutsideLock(*pendingOutsideLock_);
    }
    // Both sides are set in one call; Refresh then makes the point count agree with the blanks and
    // repaints.
    if (pendingBlanks_) {
        manager_->SetBlanks(pendingBlanks_->leading, pendingBlanks_->trailing);
        Refresh();
    }
    // Cleared once applied, so that the getters and setters no longer work from stale values.
    pendingScrollStep_.reset();
    pendingPermission_.reset();
    pendingOutsideLock_.reset();
    pendingBlanks_.reset();
}

void CChromoGraphWnd::BuildTraces() {
    // Built from the inside out: the window gets its point count, the manager its graphs, the host
    // wraps the manager, the row is made on the host, and the link joins row and manager before
    // the manager is told of it. Settings stored earlier, such as notify windows and wheel, are
    // handed over on the way. SetZoom comes last because it redraws through the link.
    window_->Create(fragment_->GetChromData()->GetPointCount());
    manager_->Picture().SetPictureMeasurer(std::make_shared<platform::QtFontMeasurer>());
    manager_->SetUpTraces(fragment_, optionFlags_);
    manager_->SetNotifyWindow(notify_);
    manager_->SetSecondNotifyWindow(secondNotify_);
    host_ = std::make_unique<ChromRowHost>(*manager_, *this);
    host_->SetSenderId(fragment_->m_key);
    row_ = std::make_unique<baserow::CEditableSequence>(*host_);
    row_->Create(QRect(), window_);
    link_ = std::make_unique<EditableRowLink>(*row_, *manager_, window_->Client());
    manager_->SetBaseRow(link_.get());
    setFocusProxy(row_.get());
    window_->SetWheelEnabled(wheelEnabled_);
    SetZoom(zoom_);
}

// --- Size and painting -------------------------------------------------------------------------

void CChromoGraphWnd::resizeEvent(QResizeEvent* event) {
    CScrollWnd::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CChromoGraphWnd::OnSize(int cx, int cy) {
    // Besides missing data and a deferred window, this covers a size change that arrives before
    // the manager has its trace graph, which PlaceTraces and PlaceRow dereference.
    if (!hasTraceData_ || window_ == nullptr || manager_->GetBaseDatagram() == nullptr) {
        return;
    }
    if (tracesShown_) {
        PlaceTraces(cx, cy);
        // The zoom only ever grows on a resize.
        const double fit = GetFitZoom();
        if (fit > GetZoom()) {
            SetZoom(fit);
        }
    } else {
        // Collapsed, the traces keep their height under the letters, which the pane cuts off.
        PlaceTraces(cx, std::max(cy, window_->height()));
    }
    // Placed last, as the row's rectangle is derived from the data area that the steps above may
    // have moved.
    PlaceRow();
}

void CChromoGraphWnd::PlaceTraces(int cx, int height) {
    // In an alignment the traces stand where the lanes' columns do, from the control's margin
    // over the pixels its columns may take: their samples stand under the letters of the other
    // lanes, and they show as many columns.
    const int left = std::clamp(GetLeftMargin(), 0, cx);
    // With cx 500, a left margin of 80 and 600 pixels of columns, the window starts at 80 and its
    // width is cut to 420. Because left was first held within 0 and cx, the upper bound cx - left
    // cannot fall below 0, which std::clamp requires.
    window_->setGeometry(left, 0, std::clamp(GetColumnsWidth(cx), 0, cx - left), height);
    const CRect area = manager_->GetGraphArea();
    manager_->GetBaseDatagram()->SetRect(0, 0, area.Width(), area.Height());
    manager_->RecalcLayout();
}

void CChromoGraphWnd::PlaceRow() {
    const CChromoGraph& traces = *manager_->GetBaseDatagram();
    const CRect dataArea = GraphFrameInClient(traces, traces.GetAreaRect(kDataArea));
    // The data area's sides may come in either order, so the smaller one is taken as the left edge
    // and abs() gives the width. The result is in window_'s coordinates, since the row is its
    // child.
    const int left = manager_->GetGraphArea().left + std::min(dataArea.left, dataArea.right);
    // The rectangle is kept because its height is also the pane's height when the traces are
    // collapsed.
    rowRect_ = QRect(left, 0, std::abs(dataArea.Width()), GetTitleHeight());
    row_->SetRowRect(rowRect_);
}

int CChromoGraphWnd::GetTitleHeight() const {
    if (window_ == nullptr || !hasTraceData_) {
        return 0;
    }
    return manager_->GetTitleHeight(&window_->MeasuringDc());
}

int CChromoGraphWnd::GetScaleAreaHeight() const {
    const CChromoGraph* traces = hasTraceData_ ? manager_->GetBaseDatagram() : nullptr;
    // abs() gives a positive height whichever way up the area's rectangle runs.
    return traces != nullptr ? std::abs(traces->GetAreaRect(kScaleArea).Height()) : 0;
}

void CChromoGraphWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (hasTraceData_) {
        // The traces and the row paint themselves; the margins beside them are blank.
        const QColor blank = palette().color(QPalette::Base);
        // Still deferred or hidden, so there is no traces window to leave out and the whole pane
        // is filled.
        if (window_ == nullptr || !window_->isVisible()) {
            painter.fillRect(rect(), blank);
            return;
        }
        painter.fillRect(QRect(0, 0, window_->x(), height()), blank);
        // QRect::right() is the last column inside, not the edge: a window at x 80 and 420 wide
        // answers 499, so the right margin starts at 500.
        const int right = window_->geometry().right() + 1;
        painter.fillRect(QRect(right, 0, width() - right, height()), blank);
        return;
    }
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(0, 0, width(), height()), Qt::AlignCenter,
                     QString::fromLatin1(kNoDataText));
}

void CChromoGraphWnd::RedrawAll() {
    // update() queues a repaint of the traces for the event loop, while repaint() below paints the
    // pane at once.
    if (window_ != nullptr && hasTraceData_) {
        window_->Client().update();
    }
    repaint();
    // The row paints itself opaquely, so its parent's repaint leaves it as it was: the row
    // places its caret between the letters again and repaints them.
    if (link_ != nullptr) {
        link_->Draw();
    }
}

void CChromoGraphWnd::Refresh() {
    if (!TracesReady()) {
        return;
    }
    // The blanks around the trace stay: an alignment row's traces span its whole alignment.
    const int points = manager_->GetLeadingBlanks() + fragment_->GetChromData()->GetPointCount() +
                       manager_->GetTrailingBlanks();
    // With 18 leading blanks, 900 trace points and 9 trailing blanks the count has to be 927. It
    // is set only when it differs, but the repaint follows either way, as the fragment's data may
    // have changed at the same length.
    if (manager_->GetPointCount() != points) {
        manager_->SetPointCount(points);
    }
    RedrawAll();
}

// --- Printing ----------------------------------------------------------------------------------

std::unique_ptr<platform::PrintJob> CChromoGraphWnd::MakePrintJob() {
    // Printing needs real traces, so a deferred pane is completed first. The job returned holds a
    // reference to the manager and must not outlive this pane; null means there is nothing to
    // print.
    EnsureTraces();
    if (!TracesReady()) {
        return nullptr;
    }
    return std::make_unique<ChromPanePrintJob>(*manager_);
}

platform::Result<int> CChromoGraphWnd::PrintToPdf(const std::string& path) {
    std::unique_ptr<platform::PrintJob> job = MakePrintJob();
    if (job == nullptr) {
        return platform::Failure{"the fragment has no chromatogram"};
    }
    return platform::PrintToPdf(path, *job);
}

// --- Zoom and traces ---------------------------------------------------------------------------

void CChromoGraphWnd::SetTipOwner(CWyvTipOwner* tips) {
    // Remembered even without a window, because Create and EnsureTraces pass it to the one they
    // make.
    tips_ = tips;
    if (window_) {
        window_->SetTipOwner(tips);
    }
}

void CChromoGraphWnd::SetZoom(double zoom) {
    // Stored before the test, so a zoom chosen while the traces are deferred is the one
    // BuildTraces starts with. The closing Draw puts the caret back between the letters at their
    // new spacing.
    zoom_ = zoom;
    if (!TracesReady()) {
        return;
    }
    manager_->SetScale(chrom::ScaleForZoom(manager_->GetPointCount(), zoom), false);
    manager_->SetZoom(zoom);
    link_->Draw();
}

double CChromoGraphWnd::GetZoom() const {
    return TracesReady() ? manager_->GetZoom() : zoom_;
}

double CChromoGraphWnd::GetFitZoom() const {
    return TracesReady() ? manager_->GetFitZoom() : chrom::kSmallestFitZoom;
}

void CChromoGraphWnd::ZoomStep(bool zoomIn) {
    if (!TracesReady()) {
        return;
    }
    // No value means that there is no step to take, and the zoom stays as it is.
    if (const std::optional<double> zoom = chrom::ZoomOnNotice(zoomIn, GetZoom(), GetFitZoom())) {
        SetZoom(*zoom);
    }
}

void CChromoGraphWnd::ShowTraces(bool show) {
    // Set first, since OnSize chooses between the expanded and collapsed layout by this flag, and
    // EnsureTraces reads it if the traces are not built yet.
    tracesShown_ = show;
    if (!TracesReady()) {
        return;
    }
    manager_->SetShowTraces(show);
    show ? ExpandTraces() : CollapseTraces();
}

void CChromoGraphWnd::CollapseTraces() {
    if (!TracesReady()) {
        return;
    }
    // Only the letters' strip stays visible. The scale then equals the number of positions, for
    // instance 1000 for 1000 positions, which is one pixel each.
    SetHeight(rowRect_.height());
    zoom_ = 1.0;
    manager_->SetScale(manager_->GetPointCount(), false);
    manager_->SetZoom(zoom_);
    link_->Draw();
}

void CChromoGraphWnd::ExpandTraces() {
    if (!TracesReady()) {
        return;
    }
    SetHeight(expandedHeight_);
    // Expanding goes to the fit zoom; a zoom in use before the collapse is not restored.
    SetZoom(GetFitZoom());
}

// --- Selection and caret -----------------------------------------------------------------------

void CChromoGraphWnd::SetSelection(int from, int to, bool scroll, bool notify) {
    if (row_ == nullptr) {
        return;
    }
    int current[2] = {-1, -1};
    GetSelection(&current[0], &current[1]);
    // The ends are compared without regard to direction, so 7 to 3 equals 3 to 7. An unchanged
    // selection is neither set again nor notified, and clearing with -1, -1 does nothing when none
    // is set.
    if (std::minmax(current[0], current[1]) == std::minmax(from, to)) {
        return;
    }
    row_->SetSelection(from, to, scroll, notify);
}

void CChromoGraphWnd::GetSelection(int* from, int* to) const {
    *from = -1;
    *to = -1;
    // Both ends are preset to -1, the mark for no selection, because without a link nothing else
    // would write them.
    if (link_ != nullptr) {
        link_->GetSelection(from, to);
    }
}

bool CChromoGraphWnd::HasSelection() const {
    int from = -1;
    int to = -1;
    GetSelection(&from, &to);
    return from != -1 && to != -1;
}

int CChromoGraphWnd::GetCaret() const {
    return row_ != nullptr ? row_->GetCaretPos() : -1;
}

void CChromoGraphWnd::SetCaret(int position) {
    if (row_ != nullptr) {
        row_->SetCaretPos(position, baserow::CaretSide::kBefore);
    }
}

void CChromoGraphWnd::ScrollToBase(int position) {
    if (row_ != nullptr) {
        row_->EnsureBaseVisible(position);
    }
}

int CChromoGraphWnd::GetPixelsPerBase() const {
    return row_ != nullptr ? row_->GetBaseWidth() : -1;
}

// --- Notify windows and owner ------------------------------------------------------------------

void CChromoGraphWnd::SetNotifyWindow(platform::MessageSink* sink) {
    // Kept as well as passed on: BuildTraces gives the stored sink to the manager again when it
    // sets the traces up.
    notify_ = sink;
    if (manager_ != nullptr) {
        manager_->SetNotifyWindow(sink);
    }
}

void CChromoGraphWnd::SetSecondNotifyWindow(platform::MessageSink* sink) {
    secondNotify_ = sink;
    if (manager_ != nullptr) {
        manager_->SetSecondNotifyWindow(sink);
    }
}

void CChromoGraphWnd::SetRowOwner(ChromRowOwner* owner) {
    if (host_ != nullptr) {
        host_->SetOwner(owner);
    }
}

void CChromoGraphWnd::SetWheelEnabled(bool enabled) {
    wheelEnabled_ = enabled;
    if (window_ != nullptr) {
        window_->SetWheelEnabled(enabled);
    }
}

// --- Edits, undo and the clipboard -------------------------------------------------------------

bool CChromoGraphWnd::DeleteRange(int from, int to, bool notify) {
    return row_ != nullptr && row_->DeleteRange(from, to, {true, true, notify});
}

platform::Status CChromoGraphWnd::PasteText(int position, char letter, bool notify) {
    // A single letter goes the same way as a whole buffer, so both share the check for a missing
    // row.
    return Paste(notices::CPasteBuffer{0, std::string(1, letter), position}, notify);
}

platform::Status CChromoGraphWnd::Paste(const notices::CPasteBuffer& buffer, bool notify) {
    if (row_ == nullptr) {
        return platform::Failure{"the fragment has no chromatogram"};
    }
    return row_->PasteText(buffer, notify);
}

bool CChromoGraphWnd::Copy() {
    return row_ != nullptr && row_->CopyToClipboard();
}

bool CChromoGraphWnd::CanCut() const {
    return HasSelection() && !IsReadOnly();
}

bool CChromoGraphWnd::Cut() {
    return row_ != nullptr && row_->Cut();
}

void CChromoGraphWnd::DeleteSelection() {
    if (row_ == nullptr) {
        return;
    }
    int from = -1;
    int to = -1;
    GetSelection(&from, &to);
    // A selection is deleted as a range. Without one, the caret stands for both ends of the range,
    // and its position and side, read beforehand, are put back after the edit.
    if (from != -1 && to != -1) {
        row_->DeleteRange(from, to, {});
        return;
    }
    const int caret = row_->GetCaretPos();
    const baserow::CaretSide side = row_->GetCaretSide();
    row_->DeleteRange(caret, caret, {});
    row_->SetCaretPos(caret, side);
}

bool CChromoGraphWnd::MoveBlock(int from, int to, int delta) {
    return row_ != nullptr && row_->MoveBlock(from, to, delta, true, true);
}

bool CChromoGraphWnd::ProcessKey(int virtualKey) {
    return row_ != nullptr && row_->HandleKey(virtualKey) != 0;
}

platform::Status CChromoGraphWnd::ExportPicture(bool selectionOnly, bool toFile) {
    if (row_ == nullptr) {
        return platform::Failure{"the fragment has no chromatogram"};
    }
    return row_->ExportMetafile(selectionOnly, toFile);
}

void CChromoGraphWnd::Undo() {
    if (row_ != nullptr) {
        row_->Undo(true);
    }
}

void CChromoGraphWnd::Redo() {
    if (row_ != nullptr) {
        row_->Redo(true);
    }
}

bool CChromoGraphWnd::CanUndo() const {
    return row_ != nullptr && row_->CanUndo();
}

bool CChromoGraphWnd::CanRedo() const {
    return row_ != nullptr && row_->CanRedo();
}

std::string CChromoGraphWnd::GetUndoText() const {
    return row_ != nullptr ? row_->GetUndoName() : std::string();
}

std::string CChromoGraphWnd::GetRedoText() const {
    return row_ != nullptr ? row_->GetRedoName() : std::string();
}

baserow::UndoKind CChromoGraphWnd::GetUndoType() const {
    return row_ != nullptr ? row_->GetUndoType() : baserow::UndoKind::kNone;
}

baserow::UndoKind CChromoGraphWnd::GetRedoType() const {
    return row_ != nullptr ? row_->GetRedoType() : baserow::UndoKind::kNone;
}

void CChromoGraphWnd::ClearUndoHistory() {
    if (row_ != nullptr) {
        row_->ClearUndoRedo();
    }
}

bool CChromoGraphWnd::ConfirmEdit() {
    return row_ != nullptr && row_->ConfirmEdit();
}

bool CChromoGraphWnd::IsReadOnly() const {
    // False without a row as well. CanCut still refuses then, because there is no selection
    // either.
    return row_ != nullptr && row_->IsReadOnly();
}

void CChromoGraphWnd::SetEditPermission(int permission, bool lock) {
    // The setters for permission, outside lock, blanks and scroll step share this pattern: apply
    // at once if the traces are built, keep the last value while they are deferred, and drop it
    // when the fragment has no traces to wait for.
    if (row_ != nullptr) {
        row_->SetEditPermission(permission, lock);
    } else if (pendingManager_ != nullptr) {
        pendingPermission_ = PendingPermission{permission, lock};
    }
}

void CChromoGraphWnd::SetOutsideLock(bool locked) {
    if (row_ != nullptr) {
        row_->SetOutsideLock(locked);
    } else if (pendingManager_ != nullptr) {
        pendingOutsideLock_ = locked;
    }
}

void CChromoGraphWnd::SetDisplayFlags(int flags, int contextKind) {
    if (row_ == nullptr) {
        return;
    }
    row_->SetEditContext(flags, contextKind);
    // The fragment gets the same flags as the row, so the two must be changed together.
    fragment_->SetEditFlags(static_cast<std::uint32_t>(flags));
}

void CChromoGraphWnd::GetDisplayFlags(int* flags, int* contextKind) const {
    *flags = row_ != nullptr ? row_->GetEditFlags() : 0;
    *contextKind = row_ != nullptr ? row_->GetEditContext() : 0;
}

// --- Blanks and manager ------------------------------------------------------------------------

void CChromoGraphWnd::SetLeadingBlanks(int n) {
    if (TracesReady()) {
        manager_->SetLeadingBlanks(n);
    } else if (pendingManager_ != nullptr) {
        // The pending pair holds both sides, so the other one is read back through its getter:
        // leading 18 followed by trailing 9 leaves 18 and 9, not 0 and 9.
        pendingBlanks_ = PendingBlanks{n, GetTrailingBlanks()};
    }
}

void CChromoGraphWnd::SetTrailingBlanks(int n) {
    if (TracesReady()) {
        manager_->SetTrailingBlanks(n);
    } else if (pendingManager_ != nullptr) {
        pendingBlanks_ = PendingBlanks{GetLeadingBlanks(), n};
    }
}

void CChromoGraphWnd::SetBlanks(int leading, int trailing) {
    if (TracesReady()) {
        manager_->SetBlanks(leading, trailing);
    } else if (pendingManager_ != nullptr) {
        pendingBlanks_ = PendingBlanks{leading, trailing};
    }
}

void CChromoGraphWnd::ShiftLeadingBlanks(int delta) {
    if (TracesReady()) {
        manager_->ShiftLeadingBlanks(delta);
    } else if (pendingManager_ != nullptr) {
        // Deferred counts stop at 0: 9 leading blanks shifted by -18 give 0, not -9.
        pendingBlanks_ =
            PendingBlanks{std::max(GetLeadingBlanks() + delta, 0), GetTrailingBlanks()};
    }
}

void CChromoGraphWnd::ShiftTrailingBlanks(int delta) {
    if (TracesReady()) {
        manager_->ShiftTrailingBlanks(delta);
    } else if (pendingManager_ != nullptr) {
        pendingBlanks_ =
            PendingBlanks{GetLeadingBlanks(), std::max(GetTrailingBlanks() + delta, 0)};
    }
}

void CChromoGraphWnd::GrowLeadingBlanks(int delta) {
    if (TracesReady()) {
        manager_->GrowLeadingBlanks(delta);
    } else {
        // With no built traces, growing and shifting come to the same change of the pending count,
        // including the stop at 0.
        ShiftLeadingBlanks(delta);
    }
}

void CChromoGraphWnd::GrowTrailingBlanks(int delta) {
    if (TracesReady()) {
        manager_->GrowTrailingBlanks(delta);
    } else {
        ShiftTrailingBlanks(delta);
    }
}

int CChromoGraphWnd::GetLeadingBlanks() const {
    if (TracesReady()) {
        return manager_->GetLeadingBlanks();
    }
    // While deferred this answers the waiting value, so a caller reads back what it set; 0 if none
    // was set.
    return pendingBlanks_ ? pendingBlanks_->leading : 0;
}

int CChromoGraphWnd::GetTrailingBlanks() const {
    if (TracesReady()) {
        return manager_->GetTrailingBlanks();
    }
    return pendingBlanks_ ? pendingBlanks_->trailing : 0;
}

void CChromoGraphWnd::SetScrollStep(int step) {
    if (TracesReady()) {
        manager_->HorzScroll().SetScrollStep(step);
    } else if (pendingManager_ != nullptr) {
        pendingScrollStep_ = step;
    }
}

void CChromoGraphWnd::UpdateCaption() {
    if (TracesReady()) {
        manager_->UpdateCaption();
    }
}

}  // namespace graphs
