/*
 * Shows the reads of a contig as arrows in stacked rows above a column ruler, and lets the user
 * select columns, choose a read or drag it. Rebind builds one row per placement of the working
 * copy, Recompute turns zoom, scroll position and size into a Layout, and PlaceRows derives from
 * it the arrow rectangles that drawing and hit testing share. DrawOutput repeats these steps on
 * its own copy of the rows for another device context. Mouse input switches between idle, select
 * and drag modes. A move is only requested from the frame; the rows change when OnFragmentChanged
 * rebinds them.
 */
#include "contigwin/ContigGraph.h"

#include <QContextMenuEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "contigwin/ContigDoc.h"
#include "platform/Message.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/draw/PainterDc.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/util/Utilities.h"

namespace contigwin {

namespace {

// The ruler's font height and pen width on the screen and on a printed page.
constexpr std::int32_t kRulerFontHeight = 12;
constexpr std::int32_t kPrintRulerFontHeight = 100;
constexpr std::int32_t kPrintRulerPenWidth = 4;
// Descriptions: the row space the screen keeps besides the text, the printed cap.
constexpr std::int32_t kDescriptionSpace = 3;
constexpr std::int32_t kPrintDescriptionHeight = 100;
constexpr std::int32_t kPrintDescriptionRoom = 103;
// Used twice for printed descriptions: it is taken off the row height to get the font height, and
// the result must still exceed it for text to be written.
constexpr std::int32_t kSmallestDescription = 5;
constexpr std::int32_t kSmallFontBelow = 8;
// The description's bottom above its arrow.
constexpr std::int32_t kDescriptionLift = 2;
// The tip's bottom above the arrow of a dragged read.
constexpr int kTipLift = 2;
// The colour behind the graph.
constexpr COLORREF kBackground = RGB(255, 255, 255);

// The height of the characters the desktop writes its own texts in, in pixels: descriptions
// are written as high on the screen, where smaller ones could not be read.
std::int32_t ReadableCharacterHeight() {
    // QFontInfo gives the size in pixels even when the application font was set in points, where
    // QFont itself would report -1.
    return QFontInfo(QGuiApplication::font()).pixelSize();
}

platform::LogFont GraphFont(std::int32_t height) {
    platform::LogFont font;
    font.height = height;
    // The height may be negative, which asks for the character height, so its absolute value is
    // compared: -7 and 7 both take the small face, -8 and 8 the normal one.
    font.faceName = std::abs(height) < kSmallFontBelow ? "Small Fonts" : "Arial";
    return font;
}

COLORREF HighlightColor() {
    const QColor c = QGuiApplication::palette().color(QPalette::Highlight);
    return RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue()));
}

// The ruler band's height on the context: the font's ascent and half of it again.
std::int32_t RulerBandHeight(platform::DeviceContext& dc, bool printing) {
    // The caller's font is put back before returning, so measuring leaves the context as it was.
    // With an ascent of 11 the band is 11 + 5 = 16, as the half is cut to a whole number.
    const platform::LogFont old =
        dc.SelectFont(GraphFont(printing ? kPrintRulerFontHeight : kRulerFontHeight));
    platform::TextMetric metrics;
    dc.GetTextMetrics(metrics);
    dc.SelectFont(old);
    return metrics.tmAscent + metrics.tmAscent / 2;
}

// Layout runs outside paint events, so a one-pixel image supplies a painter just for measuring
// text. The image must be declared before the painter, which has to end first.
std::int32_t ScreenBandHeight() {
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    platform::PainterDc dc(painter);
    return RulerBandHeight(dc, false);
}

}  // namespace

CContigGraph::CContigGraph(CContigDoc& doc, platform::MessageSink& frame, QWidget* parent)
    : QWidget(parent),
      doc_(doc),
      frame_(frame),
      colors_(HighlightColor()),
      vertBar_(new QScrollBar(Qt::Vertical, this)),
      tip_(new QLabel(this)),
      scrollTimer_(new QTimer(this)) {
    setFocusPolicy(Qt::ClickFocus);
    tip_->setAutoFillBackground(true);
    tip_->setBackgroundRole(QPalette::ToolTipBase);
    tip_->setForegroundRole(QPalette::ToolTipText);
    tip_->setFrameShape(QFrame::Box);
    // The tip floats over the arrows, so the mouse has to pass through it for the graph to keep
    // receiving the events.
    tip_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tip_->hide();
    scrollTimer_->setInterval(contigwin::kAutoScrollInterval);
    connect(scrollTimer_, &QTimer::timeout, this, [this] { AutoScrollTick(); });
    connect(vertBar_, &QScrollBar::valueChanged, this, [this](int position) {
        // The offset is counted from the lower end of the bar: 0 there and negative above. With a
        // maximum of 300, position 200 gives -100, and PlaceRows then draws each row 100 pixels
        // lower, which brings higher rows into view.
        vertOffset_ = position - vertBar_->maximum();
        layout_.vertOffset = vertOffset_;
        PlaceRows(layout_, rows_);
        update();
    });
    setMouseTracking(false);
    // Comes last because it lays out the widget, for which the scroll bar must exist.
    Rebind();
}

// Fetched through the document at each call, since a reload may replace the working copy; do not
// keep the reference across one.
const CKyContig& CContigGraph::Contig() const {
    return doc_.Copy().Contig();
}

// Rebuilds the rows in placement order, which is also their order on the screen from the bottom
// up. The chosen read is remembered by its item id, so it stays chosen if it still exists.
// Pointers into rows_, as RowAt and FindRow return them, are invalid afterwards.
void CContigGraph::Rebind() {
    const CKyContig& contig = Contig();
    std::optional<std::int32_t> chosen;
    for (const GraphRow& row : rows_) {
        if (row.selected) {
            chosen = row.itemId;
        }
    }
    rows_.clear();
    std::vector<std::string> descriptions =
        GetPlacementDescriptions(contig.m_placements, doc_.Project());
    for (std::size_t i = 0; i < contig.m_placements.size(); ++i) {
        const CKySeqFragPos& p = *contig.m_placements[i];
        GraphRow row;
        row.key = p.m_key;
        row.itemId = p.m_item_id;
        // An empty optional equals no id, so with nothing chosen before, no row becomes selected.
        row.selected = chosen == p.m_item_id;
        row.style.reversed = p.IsReversed();
        row.description = std::move(descriptions[i]);
        rows_.push_back(std::move(row));
    }
    // Must be set before Recompute, which derives column width and visible columns from it.
    length_ = static_cast<std::int32_t>(contig.m_consensus.size());
    Recompute();
}

// Computes a layout from its arguments, the zooms, the row count and the contig length, without
// changing the widget, so it also serves trial layouts and outputs. Each value builds on the one
// before: row height, arrow thickness, column width, visible columns, tick step. The vertical
// offset is not set here; Recompute fills it in afterwards.
CContigGraph::Layout CContigGraph::MakeLayout(const CRect& client, std::int32_t bandHeight,
                                              std::int32_t first, std::optional<std::int32_t> last,
                                              bool printing) const {
    Layout l;
    l.client = client;
    l.bandHeight = bandHeight;
    l.graphArea = client;
    l.graphArea.bottom = client.bottom - bandHeight;
    l.printing = printing;
    const auto placements = static_cast<std::int32_t>(rows_.size());
    l.rowHeight = contigwin::GraphRowHeight(l.graphArea.Height(), zoomY_, placements);
    l.thickness = contigwin::ArrowThickness(l.rowHeight);
    if (last) {
        // An output of given columns: they fill its width.
        const std::int32_t span = std::max(1, *last - first);
        // The end column is exclusive: columns 100 to 300 on 800 pixels give 4 pixels each. A span
        // of at least 1 prevents a division by zero when the range is empty.
        l.columnWidth = static_cast<double>(client.Width()) / span;
        l.visible = {first, *last, std::max(0, client.Width() - 1)};
    } else {
        l.columnWidth = contigwin::GraphColumnWidth(client.Width(), zoomX_, length_);
        l.visible =
            contigwin::ComputeVisibleColumns(first, length_, client.Width(), l.columnWidth, zoomX_);
    }
    l.step = contigwin::RulerTickStep(l.visible.first, l.visible.last, zoomX_);
    return l;
}

// Brings everything derived from zoom, size, scroll position and rows up to date; whatever changes
// one of these must end here. The order matters: the scroll bar needs the new row height, and the
// rows need the offset the bar yields.
void CContigGraph::Recompute() {
    // Room for the scroll bar is kept even while it is hidden, so the column width does not jump
    // when it appears.
    const CRect client{0, 0, std::max(0, width() - vertBar_->sizeHint().width()), height()};
    const std::int32_t band = ScreenBandHeight();
    // At zoom 1 the view starts at column 0, whatever column was first before.
    layout_ = MakeLayout(client, band, zoomX_ == 1.0 ? 0 : first_, std::nullopt, false);
    SyncVerticalBar();
    layout_.vertOffset = vertOffset_;
    // Taken back from the layout, whose first column may differ from the one asked for; ColumnAt
    // and scrolling must work with the column really shown.
    first_ = layout_.visible.first;
    columnWidth_ = layout_.columnWidth;
    visible_ = layout_.visible;
    PlaceRows(layout_, rows_);
    update();
    // Called last, so that the listener finds the rows and the visible columns already in step.
    if (onViewChanged) {
        onViewChanged();
    }
}

void CContigGraph::SyncVerticalBar() {
    // One row more than there are reads leaves space above the top one. With 19 reads of 20 pixels
    // the total is 400, and on an area of 300 the bar runs from 0 to 100.
    const std::int32_t total =
        RoundToInt((static_cast<double>(rows_.size()) + 1) * layout_.rowHeight);
    const std::int32_t maximum = total - layout_.graphArea.Height();
    // Setting range and value would emit valueChanged, whose handler places the rows and repaints;
    // Recompute does both itself once the offset is final.
    const QSignalBlocker quiet(vertBar_);
    if (maximum <= 0) {
        vertBar_->setRange(0, 0);
        vertBar_->setEnabled(false);
        vertBar_->hide();
        vertOffset_ = 0;
    } else {
        // The rows keep their place in the range as it changes.
        const int old = vertBar_->maximum();
        // The position is scaled with the range: 50 of 100 becomes 150 of 300. When there was no
        // range yet, the bar starts at its maximum, the lower end, where the first row lies.
        const int position =
            old > 0 ? RoundToInt(static_cast<double>(vertBar_->value()) * maximum / old) : maximum;
        vertBar_->setEnabled(true);
        vertBar_->show();
        vertBar_->setRange(0, maximum);
        vertBar_->setPageStep(std::max(1, layout_.graphArea.Height()));
        vertBar_->setSingleStep(std::max(1, RoundToInt(layout_.rowHeight)));
        vertBar_->setValue(position);
        vertOffset_ = vertBar_->value() - maximum;
    }
    // The bar ends above the ruler band, since only the rows scroll vertically.
    vertBar_->setGeometry(width() - vertBar_->sizeHint().width(), 0, vertBar_->sizeHint().width(),
                          layout_.graphArea.Height());
}

// Writes only to the rows it is given, so that outputs can place copies without disturbing the
// arrows on the screen. Rows without a placement or outside the view are left marked invisible.
void CContigGraph::PlaceRows(const Layout& l, std::vector<GraphRow>& rows) const {
    const CKyContig& contig = Contig();
    const CRect& area = l.graphArea;
    // Each row's placement is the first with its key.
    std::unordered_map<std::int32_t, const CKySeqFragPos*> placementByKey;
    placementByKey.reserve(contig.m_placements.size());
    for (const auto& placement : contig.m_placements) {
        // emplace leaves an existing entry alone, and that is what keeps the first placement of a
        // key.
        placementByKey.emplace(placement->m_key, placement.get());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        GraphRow& row = rows[i];
        const auto found = placementByKey.find(row.key);
        const CKySeqFragPos* p = found != placementByKey.end() ? found->second : nullptr;
        // Cleared before the checks, because a skipped row keeps its old arrow rectangle, which
        // must be neither drawn nor hit.
        row.visible = false;
        if (p == nullptr) {
            continue;
        }
        const auto n = static_cast<double>(i + 1);
        // Rows count upwards from the bottom. With an area bottom of 300, rows of 40, arrows of 10
        // and no offset, the first arrow spans 260 to 270 and the second 220 to 230.
        const int top = area.bottom - RoundToInt(n * l.rowHeight) - l.vertOffset;
        const int bottom = top + l.thickness;
        const bool inside = bottom < area.bottom && top > area.top;
        // A row that would cross the upper or lower edge is left out whole, while one that crosses
        // a side is cut below. The placement's end is inclusive and the last visible column
        // exclusive, hence the different comparisons.
        if (!inside || p->m_start >= l.visible.last || p->m_end < l.visible.first) {
            continue;
        }
        const std::int32_t left = std::max(p->m_start, l.visible.first);
        const std::int32_t right = std::min(p->m_end, l.visible.last - 1);
        row.style.clippedLeft = p->m_start < l.visible.first;
        row.style.clippedRight = p->m_end >= l.visible.last;
        row.style.reversed = p->IsReversed();
        const int x0 = RoundToInt((left - l.visible.first) * l.columnWidth) + area.left;
        // The added 1 includes the end column itself. With first visible column 100 and 2 pixels
        // per column, a read on columns 110 to 119 runs from pixel 20 to pixel 40.
        const int x1 = RoundToInt((right - l.visible.first + 1) * l.columnWidth) + area.left;
        row.arrow = {std::max(x0, area.left), top, std::min(x1, area.right), bottom};
        row.visible = true;
    }
}

// --- Zoom and scrolling ------------------------------------------------------------------------

void CContigGraph::SetZoomX(double zoom) {
    zoomX_ = zoom;
    Recompute();
}

void CContigGraph::SetZoomY(double zoom) {
    zoomY_ = zoom;
    Recompute();
}

// Zooming out is allowed at any width; only zooming in has a limit, set by the column width.
bool CContigGraph::CanZoomX(bool in) const {
    return !in || contigwin::CanZoomXIn(columnWidth_);
}

bool CContigGraph::CanZoomY(bool in) const {
    return in ? contigwin::CanZoomYIn(layout_.thickness)
              : contigwin::CanZoomYOut(layout_.thickness);
}

void CContigGraph::SetFirstColumn(std::int32_t first) {
    // Limits the first column so that the view does not run past the end: of 1000 columns with 200
    // shown, the highest first column is 800. An unchanged result returns early, so scrolling on
    // at either end costs no new layout.
    const std::int32_t shown = columnWidth_ > 0 ? RoundToInt(width() / columnWidth_) : length_;
    first = std::clamp(first, 0, std::max(0, length_ - shown));
    if (zoomX_ == 1.0 || first == first_) {
        return;
    }
    first_ = first;
    Recompute();
}

// --- Selection ---------------------------------------------------------------------------------

void CContigGraph::Send(notices::ObjectChangeCode code, std::any record) const {
    frame_.Send({notices::kObjectChange, code, std::move(record)});
}

// The ends are positions between columns, with the second one exclusive. The same pair in either
// order counts as no change, which ends the exchange when another pane reports the selection back.
// Without echo the callback is skipped, but the frame still gets its notice.
void CContigGraph::SetSelection(std::int32_t first, std::int32_t second, bool echo) {
    if ((first == selStart_ && second == selEnd_) || (first == selEnd_ && second == selStart_)) {
        return;
    }
    // "No position" is stored as given; sorting it against a real column would make it an ordinary
    // lower end.
    if (first == notices::kNoPosition || second == notices::kNoPosition) {
        selStart_ = first;
        selEnd_ = second;
    } else {
        selStart_ = std::min(first, second);
        selEnd_ = std::max(first, second);
    }
    // Carries the ends in the order received, so the receiver can still tell the anchor from the
    // moving end.
    Send(notices::kColumnRange, notices::ColumnRangeNotice{kGraphPaneSender, first, second});
    if (echo && onSelectionEcho) {
        if (selStart_ == selEnd_) {
            onSelectionEcho(notices::kNoPosition, notices::kNoPosition);
        } else {
            // The callback takes the last selected column, not the one after it: a selection from
            // 10 to 15 is passed on as 10 and 14.
            onSelectionEcho(selStart_, selEnd_ - 1);
        }
    }
    update();
}

bool CContigGraph::HasSelection() const {
    return selStart_ >= 0 && selEnd_ >= 0 && selStart_ != selEnd_;
}

std::pair<std::int32_t, std::int32_t> CContigGraph::GetSelection() const {
    if (!HasSelection()) {
        return {notices::kNoPosition, notices::kNoPosition};
    }
    return {selStart_, selEnd_};
}

// An id that no row has clears the choice. Nothing is sent from here; ChooseRow adds the notice
// for a choice made in this pane.
void CContigGraph::SelectFragment(std::int32_t itemId) {
    bool changed = false;
    for (GraphRow& row : rows_) {
        const bool selected = row.itemId == itemId;
        changed = changed || selected != row.selected;
        row.selected = selected;
    }
    if (changed) {
        update();
    }
}

const GraphRow* CContigGraph::FindRow(std::int32_t itemId) const {
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [itemId](const GraphRow& r) { return r.itemId == itemId; });
    return found != rows_.end() ? &*found : nullptr;
}

const CKySeqFragPos* CContigGraph::SelectedPlacement() const {
    for (const GraphRow& row : rows_) {
        if (row.selected) {
            // The row holds only the key, so the placement is looked up in the current working
            // copy, and callers must expect null.
            return Contig().FindPlacementByKey(row.key);
        }
    }
    return nullptr;
}

// --- Moves -------------------------------------------------------------------------------------

std::optional<DragPosition> CContigGraph::GetDragPosition() const {
    if (mode_ != Mode::kDrag) {
        return std::nullopt;
    }
    return drag_;
}

// Asks the frame to move a read; the contig is not changed here. With useSelected the chosen read
// is moved, otherwise the one StartDrag recorded. A shift of 0 is sent as well, so that a frame
// that was following the drag hears of its end.
void CContigGraph::MoveFragment(std::int32_t shift, bool useSelected) {
    if (useSelected) {
        const CKySeqFragPos* chosen = SelectedPlacement();
        dragKey_ = chosen != nullptr ? std::optional(chosen->m_key) : std::nullopt;
    }
    const CKySeqFragPos* p = dragKey_ ? Contig().FindPlacementByKey(*dragKey_) : nullptr;
    if (p == nullptr) {
        dragKey_.reset();
        return;
    }
    SetSelection(notices::kNoPosition, notices::kNoPosition, true);
    const notices::FragmentKey key = p->m_key;
    // The limits are computed afresh, so the request is within range even if the caller's shift
    // was never checked.
    const std::int32_t clamped =
        contigwin::ClampMoveShift(contigwin::ComputeMoveLimits(Contig(), *p), *p, shift);
    // The drag state is cleared before sending, because the frame may carry out the move at once
    // and come back here to rebind the rows.
    dragKey_.reset();
    drag_ = {};
    Send(notices::kFragmentMove, notices::FragmentMoveRequest{kGraphPaneSender, key, clamped});
    update();
}

bool CContigGraph::CanMoveSelected(std::int32_t direction) const {
    const CKySeqFragPos* p = SelectedPlacement();
    return p != nullptr &&
           contigwin::CanMoveBy(contigwin::ComputeMoveLimits(Contig(), *p), *p, direction);
}

std::optional<contigwin::ShiftRange> CContigGraph::SelectedMoveRange() const {
    const CKySeqFragPos* p = SelectedPlacement();
    if (p == nullptr) {
        return std::nullopt;
    }
    return contigwin::MoveDialogRange(contigwin::ComputeMoveLimits(Contig(), *p), *p);
}

void CContigGraph::ReverseSelectedFragment() {
    if (const CKySeqFragPos* p = SelectedPlacement()) {
        Send(notices::kFragmentReverse,
             notices::FragmentReverseRequest{kGraphPaneSender, p->m_key});
    }
}

// Ends a selection or a drag without moving anything. Callers need not check the mode: when idle,
// no move request goes out.
void CContigGraph::CancelTracking() {
    StopAutoScroll();
    HideTip();
    if (mode_ == Mode::kDrag) {
        // Set to idle before the request, so that whoever asks for the drag position while
        // handling it is told there is none.
        mode_ = Mode::kIdle;
        MoveFragment(0, false);
    }
    mode_ = Mode::kIdle;
    if (QWidget::mouseGrabber() == this) {
        releaseMouse();
    }
    update();
}

void CContigGraph::OnFragmentChanged(const notices::AlignmentChangeNotice& notice) {
    // This kind of change leaves the rows as they are; all others rebuild them together with the
    // descriptions and the contig length.
    if (notice.kind == notices::kEditReplace) {
        return;
    }
    Rebind();
}

// --- Mouse -------------------------------------------------------------------------------------

std::int32_t CContigGraph::ColumnAt(int x) const {
    // Callers that select columns clamp the result to 0 through the contig length, the length
    // itself being a valid end position. Dragging uses only the difference of two results.
    return contigwin::ColumnAtPixel(x - layout_.client.left, columnWidth_, first_);
}

GraphRow* CContigGraph::RowAt(QPoint point) {
    for (GraphRow& row : rows_) {
        const CRect& r = row.arrow;
        // Invisible rows are skipped since their rectangles are out of date. Right and bottom
        // edges do not belong to an arrow, and the description above it does not count as a hit.
        if (row.visible && point.x() >= r.left && point.x() < r.right && point.y() >= r.top &&
            point.y() < r.bottom) {
            return &row;
        }
    }
    return nullptr;
}

void CContigGraph::ChooseRow(GraphRow& row) {
    SelectFragment(row.itemId);
    Send(notices::kPaneItem, notices::PaneItemNotice{kGraphPaneSender, row.itemId});
}

void CContigGraph::StartDrag(GraphRow& row, int x) {
    const CKySeqFragPos* p = Contig().FindPlacementByKey(row.key);
    if (p == nullptr) {
        return;
    }
    mode_ = Mode::kDrag;
    SetSelection(notices::kNoPosition, notices::kNoPosition, true);
    dragKey_ = row.key;
    // Shifts are measured from the column under the cursor at the press, so the read does not jump
    // to the cursor: grabbed at column 50 and held at 57, it is shifted by 7.
    grabColumn_ = ColumnAt(x);
    // The contig stays unchanged during a drag, so the limits are computed once and reused at each
    // mouse move.
    limits_ = contigwin::ComputeMoveLimits(Contig(), *p);
    drag_ = {p->m_start, p->m_end, 0};
}

void CContigGraph::DragTo(int x) {
    const CKySeqFragPos* p = dragKey_ ? Contig().FindPlacementByKey(*dragKey_) : nullptr;
    if (p == nullptr) {
        return;
    }
    const std::int32_t shift = contigwin::ClampMoveShift(limits_, *p, ColumnAt(x) - grabColumn_);
    // Several pixels can fall on one column; returning here sends a notice only when the shift
    // really changes.
    if (shift == drag_.shift) {
        return;
    }
    // Reckoned from the placement's own position, not from the last drag position, so steps do not
    // add up.
    drag_ = {p->m_start + shift, p->m_end + shift, shift};
    Send(notices::kFragmentDrag, notices::FragmentDragNotice{kGraphPaneSender, p->m_key,
                                                             drag_.newLeft, drag_.newRight, shift});
    update();
}

void CContigGraph::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // A right press first ends whatever the left button had begun, then chooses the read under
        // the cursor, so that a popup menu finds it chosen.
        CancelTracking();
        if (GraphRow* row = RowAt(event->position().toPoint())) {
            ChooseRow(*row);
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    lastCursor_ = at;
    GraphRow* row = RowAt(at);
    // With Ctrl the press drags the read, chosen or not; this is tested first because the cases
    // below would choose it or select columns.
    if (row != nullptr && (event->modifiers() & Qt::ControlModifier)) {
        StartDrag(*row, at.x());
        ShowTip(at);
        return;
    }
    // The first press on a read only chooses it and leaves the mode idle, so moving on with the
    // button held selects nothing.
    if (row != nullptr && !row->selected) {
        ChooseRow(*row);
        return;
    }
    if (row != nullptr) {
        // The read chosen already: the other panes show it again, wherever they were
        // scrolled, and the press goes on to select columns over it.
        ChooseRow(*row);
    }
    const std::int32_t column = std::clamp(ColumnAt(at.x()), 0, length_);
    mode_ = Mode::kSelect;
    // Shift extends the selection from the earlier anchor, if there is one. A plain press drops
    // the selection and sets a new anchor; columns become selected only once the mouse moves.
    if (!(event->modifiers() & Qt::ShiftModifier) || anchor_ < 0) {
        SetSelection(notices::kNoPosition, notices::kNoPosition, true);
        anchor_ = column;
    } else {
        SetSelection(anchor_, column, true);
    }
    ShowTip(at);
}

void CContigGraph::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Kept for the scroll timer, which has to know where the cursor rests when no mouse events
    // arrive.
    lastCursor_ = at;
    if (mode_ == Mode::kSelect) {
        SetSelection(anchor_, std::clamp(ColumnAt(at.x()), 0, length_), true);
    } else if (mode_ == Mode::kDrag) {
        DragTo(at.x());
    } else {
        return;
    }
    ShowTip(at);
    FollowEdge(at.x());
}

void CContigGraph::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    GraphRow* row = RowAt(event->position().toPoint());
    if (row == nullptr) {
        return;
    }
    // The second press of a double click arrives here instead of in mousePressEvent. Tracking is
    // ended first, so that opening the read does not leave a selection running.
    CancelTracking();
    ChooseRow(*row);
    if (onOpenRead) {
        onOpenRead();
    }
}

void CContigGraph::contextMenuEvent(QContextMenuEvent* event) {
    CancelTracking();
    // A menu opened from the keyboard has no meaningful cursor position, so it never counts as
    // being over a read.
    const bool overRead = event->reason() == QContextMenuEvent::Mouse && RowAt(event->pos());
    if (onPopup) {
        onPopup(event->globalPos(), overRead);
    }
}

bool CContigGraph::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const GraphRow* row = RowAt(help->pos());
    if (row == nullptr || row->description.empty()) {
        // Without a described read under the cursor, an earlier tip is hidden, as it would
        // otherwise stay beside the wrong place.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), platform::qt::FromAnsi(row->description), this);
    return true;
}

void CContigGraph::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    StopAutoScroll();
    HideTip();
    if (mode_ == Mode::kDrag) {
        // Taken from the release point rather than from the last move, which may have been
        // elsewhere; MoveFragment clamps it. A column selection needs no such step, as each move
        // has already reported it.
        const std::int32_t shift = ColumnAt(event->position().toPoint().x()) - grabColumn_;
        mode_ = Mode::kIdle;
        MoveFragment(shift, false);
    }
    mode_ = Mode::kIdle;
}

// --- While the button is held ------------------------------------------------------------------

QString CContigGraph::TrackingTip() const {
    return tip_->isVisible() ? tip_->text() : QString();
}

void CContigGraph::ShowTip(QPoint cursor) {
    std::optional<std::pair<std::int32_t, std::int32_t>> selection;
    if (HasSelection()) {
        selection = GetSelection();
    }
    tip_->setText(QString::fromStdString(contigwin::TrackingTipText(
        mode_ == Mode::kDrag ? std::optional(drag_) : std::nullopt, selection)));
    // The size must follow the new text before the position is worked out from it.
    tip_->adjustSize();
    // Above the cursor, or above the dragged read's arrow.
    int bottom = cursor.y();
    if (mode_ == Mode::kDrag && dragKey_) {
        for (const GraphRow& row : rows_) {
            if (row.key == *dragKey_) {
                // A drag moves only sideways, so the arrow's stored top is still right although
                // its left and right are not.
                bottom = row.arrow.top - kTipLift;
            }
        }
    }
    // Keeps the tip inside the widget. The inner maximum matters when the tip is wider than the
    // widget: std::clamp requires an upper bound not below the lower one.
    const int x = std::clamp(cursor.x(), 0, std::max(0, width() - tip_->width()));
    const int y = std::clamp(bottom - tip_->height(), 0, std::max(0, height() - tip_->height()));
    tip_->move(x, y);
    tip_->show();
    tip_->raise();
}

void CContigGraph::HideTip() {
    tip_->hide();
}

void CContigGraph::FollowEdge(int x) {
    const CRect& client = layout_.client;
    scrollDirection_ = contigwin::AutoScrollDirection(x - client.left, client.Width());
    if (scrollDirection_ == 0) {
        // A running timer is not started again, since that would restart its interval and steady
        // mouse movement would hold the scrolling off.
        scrollTimer_->stop();
    } else if (!scrollTimer_->isActive()) {
        scrollTimer_->start();
    }
}

void CContigGraph::StopAutoScroll() {
    scrollDirection_ = 0;
    scrollTimer_->stop();
}

void CContigGraph::AutoScrollTick() {
    if (scrollDirection_ == 0 || mode_ == Mode::kIdle) {
        StopAutoScroll();
        return;
    }
    // The direction is added as it is, so its value is also the number of columns moved per tick.
    SetFirstColumn(first_ + scrollDirection_);
    if (mode_ == Mode::kSelect) {
        // The selection reaches the edge the columns scroll past.
        const int edge = scrollDirection_ > 0 ? layout_.client.right : layout_.client.left;
        SetSelection(anchor_, std::clamp(ColumnAt(edge), 0, length_), true);
    } else {
        // The cursor pixel is the same, but the first column has moved under it, so DragTo finds a
        // new column and carries the read along.
        DragTo(lastCursor_.x());
    }
    ShowTip(lastCursor_);
}

void CContigGraph::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed only while something is tracked; otherwise it goes on to the base class
    // like any other key.
    if (event->key() == Qt::Key_Escape && IsTracking()) {
        CancelTracking();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CContigGraph::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const CRect client{0, 0, std::max(0, width() - vertBar_->sizeHint().width()), height()};
    const std::int32_t band = ScreenBandHeight();
    // The flag is set only once there is room above the ruler, so a show event that comes too
    // early leaves the opening zoom to a later one. After that the user's own zoom is kept.
    if (openingZoomDone_ || client.Height() <= band) {
        return;
    }
    // Opened on many reads: the rows are raised until the arrows are thick enough to see.
    openingZoomDone_ = true;
    // Tries each zoom on a temporary layout; the real one is computed once, when the loop has
    // ended.
    while (MakeLayout(client, band, 0, std::nullopt, false).thickness <
           contigwin::kOpeningArrowThickness) {
        zoomY_ *= contigwin::kOpeningZoomStep;
    }
    Recompute();
}

void CContigGraph::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Recompute();
}

// --- Drawing -----------------------------------------------------------------------------------

void CContigGraph::DrawRuler(platform::DeviceContext& dc, const Layout& l) const {
    if (l.visible.rulerExtent <= 0) {
        return;
    }
    const platform::LogFont oldFont =
        dc.SelectFont(GraphFont(l.printing ? kPrintRulerFontHeight : kRulerFontHeight));
    const platform::LogPen oldPen =
        dc.SelectPen({platform::PS_SOLID, l.printing ? kPrintRulerPenWidth : 1, RGB(0, 0, 0)});
    // A third of the band in whole numbers: a band of 16 gives 32 / 3 = 10, halved to 5.
    const std::int32_t tick = (l.bandHeight * 2 / 3) / 2;
    for (const contigwin::RulerLabel& label :
         contigwin::RulerLabels(l.visible, l.step, l.columnWidth)) {
        const int x = l.client.left + label.x;
        dc.MoveTo(x, l.client.bottom - 1);
        dc.LineTo(x, l.client.bottom - 1 - tick);
        const int textWidth = dc.GetTextExtent(label.text).cx;
        // A label begins at its tick but is moved left where it would be cut off: with the right
        // edge at 800, a text 40 wide at 790 is written from 760.
        dc.TextOut(std::min(x, l.client.right - textWidth), l.client.bottom - l.bandHeight,
                   label.text);
    }
    dc.SelectPen(oldPen);
    dc.SelectFont(oldFont);
}

void CContigGraph::DrawRows(platform::DeviceContext& dc, const Layout& l,
                            const std::vector<GraphRow>& rows) const {
    // The descriptions' font height (a negative one the characters', as the desktop's) and
    // whether the rows have room for them.
    std::int32_t fontHeight = 0;
    bool described = false;
    if (l.printing) {
        // Rows above 103 print at the full 100; lower ones get their own height less 5. A row of
        // 60 gives 55, while a row of 10 gives 5, which is too small, so nothing is written.
        fontHeight = l.rowHeight > kPrintDescriptionRoom
                         ? kPrintDescriptionHeight
                         : static_cast<std::int32_t>(l.rowHeight) - kSmallestDescription;
        described = fontHeight > kSmallestDescription;
    } else {
        // On the screen the room only decides whether text is written, not its size. A row of 30
        // with an arrow of 12 leaves 18 - 3 = 15, enough; a row of 16 with an arrow of 8 leaves 5,
        // which is not.
        const auto room = static_cast<std::int32_t>(l.rowHeight - l.thickness) - kDescriptionSpace;
        described = room > kSmallestDescription;
        fontHeight = -ReadableCharacterHeight();
    }
    const platform::LogFont oldFont = dc.SelectFont(GraphFont(fontHeight));
    platform::TextMetric metrics;
    dc.GetTextMetrics(metrics);
    for (const GraphRow& row : rows) {
        if (row.visible) {
            ArrowStyle style = row.style;
            // The chosen read is an aid on the screen, so a printed page shows it like the others.
            style.selected = row.selected && !l.printing;
            DrawFragmentArrow(dc, row.arrow, style, colors_);
        }
    }
    // The descriptions after every arrow: no arrow covers the one under it.
    for (const GraphRow& row : rows) {
        if (!row.visible || !described || row.description.empty()) {
            continue;
        }
        const int textWidth = dc.GetTextExtent(row.description).cx;
        // The text starts with its arrow and shifts left to fit. The left edge has the last word,
        // so a text wider than the area loses its end and not its beginning.
        const int x = std::max(l.client.left, std::min(row.arrow.left, l.client.right - textWidth));
        dc.TextOut(x, row.arrow.top - kDescriptionLift - metrics.tmHeight, row.description);
    }
    dc.SelectFont(oldFont);
}

void CContigGraph::Draw(platform::DeviceContext& dc, const Layout& l,
                        const std::vector<GraphRow>& rows) const {
    // Text is written without a filled background, which would blot out the arrows behind it.
    dc.SetBkMode(platform::TRANSPARENT);
    DrawRuler(dc, l);
    DrawRows(dc, l, rows);
}

// Draws the selected columns, or the visible ones if no selection is asked for or there is none,
// stretched over the target's width. It works on a copy of the rows, because the arrows in rows_
// belong to the screen and answer mouse hits.
void CContigGraph::DrawOutput(platform::DeviceContext& dc, const CRect& target, bool selectionOnly,
                              bool printing) const {
    const bool selected = selectionOnly && HasSelection();
    const Layout l =
        MakeLayout(target, RulerBandHeight(dc, printing), selected ? selStart_ : visible_.first,
                   selected ? selEnd_ : visible_.last, printing);
    std::vector<GraphRow> rows = rows_;
    PlaceRows(l, rows);
    Draw(dc, l, rows);
}

void CContigGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    platform::PainterDc dc(painter);
    dc.FillSolidRect(layout_.client, kBackground);
    // Copied so that the dragged arrow can be shifted for this one painting; hit testing and the
    // tip go on using the original place.
    std::vector<GraphRow> rows = rows_;
    if (mode_ == Mode::kDrag && dragKey_) {
        // The dragged read where the drop would put it.
        for (GraphRow& row : rows) {
            if (row.key == *dragKey_) {
                const int dx = RoundToInt(drag_.shift * layout_.columnWidth);
                // Only the rectangle moves, by 10 pixels for a shift of 4 columns at 2.5 each;
                // vertical position and clipping marks stay as placed.
                row.arrow.left += dx;
                row.arrow.right += dx;
            }
        }
    }
    Draw(dc, layout_, rows);
    if (!HasSelection()) {
        return;
    }
    // Start and end are cut to the visible columns. With first visible column 100 and 2 pixels per
    // column, a selection from 110 to 120 covers pixels 20 to 40.
    const int left =
        layout_.client.left + RoundToInt(std::max(0, selStart_ - visible_.first) * columnWidth_);
    int right = selEnd_ > visible_.last
                    ? layout_.client.right
                    : layout_.client.left + RoundToInt((selEnd_ - visible_.first) * columnWidth_);
    // Columns can be narrower than a pixel, so at least one pixel is marked and a short selection
    // does not vanish.
    right = std::max(right, left + 1);
    // Done after all drawing, since it inverts what is already there; arrows, text and ruler stay
    // readable within the selection.
    dc.InvertRect({left, layout_.client.top, right, layout_.client.bottom});
}

}  // namespace contigwin
