/*
 * Shows the bases of a fragment as an editable row under the traces and keeps its caret, selection
 * and key state. Key events are translated to row key codes and passed to m_editor, which was
 * given this widget to work on; scrolling, repainting of the traces and picture export go to
 * m_host. Positions on screen come from a RowGeometry made for each operation. Painting reads the
 * current fragment, selection and caret, so a change to them needs only an update() to show. The
 * caret is shown only between focusInEvent and the loss of focus.
 */
#include "baserow/EditableSequence.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <string>

#include "baserow/RowGeometry.h"
#include "baserow/model/RowKeys.h"
#include "baserow/model/RowText.h"
#include "moldata/genetics/SequenceHelpers.h"
#include "platform/qt/InputTranslation.h"
#include "platform/qt/draw/PainterDc.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "uikit/KitFileDialog.h"

using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::QtFileDialogService;
using uikit::SplitFileDialogFilter;

namespace baserow {

namespace {

// The colour of the lines that show a contig's block selection on a row.
constexpr COLORREF kRangeMarkColor = RGB(50, 50, 50);
// The data positions one base takes when typing scrolls the row.
constexpr std::int32_t kTypingScrollStep = kSamplesPerBase;
// The save dialog's filter of a picture file.
constexpr const char* kMetafileFilter = "Windows metafile (*.wmf)|*.wmf||";
// The trace positions repainted beyond a moved block's peaks.
constexpr std::int32_t kMovedTraceMargin = 4;

// Asks the palette at each call, so a changed colour scheme shows with the next paint.
COLORREF SystemColor(QPalette::ColorRole role) {
    const QColor c = QApplication::palette().color(role);
    return RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue()));
}

}  // namespace

// The application's clipboard as the editor's text clipboard.
bool QtTextClipboard::PutText(const std::string& letters) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    // Latin-1 turns each byte into one character, and the explicit length keeps the text whole
    // even if it held a zero byte.
    clipboard->setText(QString::fromLatin1(letters.data(), static_cast<int>(letters.size())));
    return true;
}

// Two steps: Qt's key to the platform's key, then to the row's code. keyPressEvent passes a key
// with code 0 on to Qt.
int VirtualKeyOf(int key) {
    return RowKeyCode(platform::qt::KeyOf(key));
}

CEditableSequence::CEditableSequence(BaseRowHost& host) : m_host(host), m_editor(host, *this) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Qt no longer clears the widget before painting, so PaintRow has to fill the whole area
    // itself, even when there is no fragment.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(kAutoScrollMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnAutoScrollTimer(); });
}

CEditableSequence::~CEditableSequence() = default;

bool CEditableSequence::Create(const QRect& rect, QWidget* parent) {
    setParent(parent);
    SetRowRect(rect);
    // Needed after setParent, which hides a widget.
    show();
    return true;
}

void CEditableSequence::SetRowRect(const QRect& rect) {
    setGeometry(rect);
}

// Made from the widget's present size each time, so a resize leaves nothing stale to refresh.
RowGeometry CEditableSequence::Geometry() const {
    return RowGeometry(m_host, m_measurer, width(), height());
}

void CEditableSequence::Draw() {
    // Paints at once, whereas update() elsewhere only asks for a paint later.
    repaint();
}

std::int32_t CEditableSequence::GetBaseWidth() const {
    const CKySeqFrag* fragment = Fragment();
    const std::int32_t points = m_host.GetPointCount();
    if (fragment == nullptr || fragment->GetChromData() == nullptr || points == 0) {
        return 0;
    }
    // The pixels of the whole range, shared out by the trace's base spacing: a scale of 2000 over
    // 1000 points with a spacing of 12 gives 24 pixels per base. Worked out in double, so the
    // product can't overflow and the quotient is rounded, not cut off. Without a trace or points
    // the width is 0.
    const double width = static_cast<double>(m_host.GetScale()) *
                         fragment->GetChromData()->GetSpacing() / static_cast<double>(points);
    return static_cast<std::int32_t>(std::lround(width));
}

void CEditableSequence::SetEditContext(std::int32_t flags, std::int32_t contextKind) {
    m_editor.SetEditContext(flags, contextKind);
}

std::int32_t CEditableSequence::HandleKey(int virtualKey) {
    // Shift and block mode are those last recorded by the key events, not asked from the keyboard
    // here.
    return m_editor.HandleKey(virtualKey, {m_shift_down, m_block_mode});
}

// --- Notices ---------------------------------------------------------------------------------

void CEditableSequence::SendBoth(notices::PaneNotifyCode code, std::any record) const {
    SendToNotifyWindows(m_host, code, std::move(record));
}

void CEditableSequence::ReportSelection() const {
    const CKySeqFrag* fragment = Fragment();
    // Anchor and end go out in the order they were set, so the anchor may be the greater. The key
    // is 0 without a fragment.
    SendBoth(notices::kBaseSelection,
             notices::BaseRangeNotice{m_host.GetSenderId(), m_selection.anchor, m_selection.end,
                                      fragment != nullptr ? fragment->m_key : 0});
}

// --- Caret and selection ---------------------------------------------------------------------

void CEditableSequence::HideCaret() {
    // Only the visible state changes; m_caret keeps the gap, from which focusInEvent puts the
    // caret back.
    if (m_caret_shown) {
        m_caret_shown = false;
        update();
    }
}

// Gap g lies before base g, and a gap at or past the base count lies behind the last base. With 10
// bases, gap 10 is drawn one pixel right of base 9. Gap 4 is drawn just inside the right edge of
// base 3 for kAfter, otherwise one pixel left of base 4.
void CEditableSequence::SetCaretPos(std::int32_t gap, CaretSide side) {
    const RowGeometry g = Geometry();
    const std::int32_t n = g.BaseCount();
    gap = std::max(gap, 0);
    m_caret = gap;
    m_caret_side = side;
    std::optional<int> x;
    if (gap >= n) {
        if (n > 0 && g.IsBaseVisible(n - 1)) {
            x = g.ClippedBox(n - 1).right + 1;
        }
    } else if (gap > 0 && side == CaretSide::kAfter) {
        if (g.IsBaseVisible(gap - 1)) {
            x = g.ClippedBox(gap - 1).right - 1;
        }
    } else if (g.IsBaseVisible(gap)) {
        x = g.ClippedBox(gap).left - 1;
    }
    // The base beside the gap is out of view or the row is empty. The gap is already stored, so
    // only the drawing is given up.
    if (!x) {
        HideCaret();
        return;
    }
    m_caret_x = *x;
    // Without focus the position is recorded but nothing is shown.
    if (m_caret_created) {
        m_caret_shown = true;
    }
    update();
}

bool CEditableSequence::IsBaseVisible(std::int32_t base) const {
    return Geometry().IsBaseVisible(base);
}

void CEditableSequence::ScrollBy(std::int32_t amount) {
    // Counts in data positions, negative to the left; the clamp keeps the target between 0 and the
    // point count.
    const std::int32_t position =
        std::clamp(m_host.GetScrollPos() + amount, 0, m_host.GetPointCount());
    m_host.ScrollTo(RowScroll::ThumbPosition, position);
}

void CEditableSequence::SetSelection(std::int32_t a, std::int32_t b, bool scroll, bool notify) {
    const RowGeometry g = Geometry();
    const std::int32_t n = g.BaseCount();
    if (n == 0) {
        m_selection.active = false;
        return;
    }
    // Nothing changed, so no repaint and no second notice, which matters while a drag repeats the
    // same range.
    if (m_selection.active && m_selection.anchor == a && m_selection.end == b) {
        return;
    }
    // A negative end clears the selection. An end past the last base, tested below, is ignored
    // instead and leaves the old selection in place.
    if (a < 0 || b < 0) {
        m_selection = {};
        update();
        if (notify) {
            ReportSelection();
        }
        return;
    }
    if (a >= n || b >= n) {
        return;
    }
    // With nothing selected before, the new range stands in for the old one. Given with a <= b it
    // then has no direction, and so a first selection doesn't scroll.
    const std::int32_t oldMin = m_selection.active ? m_selection.Low() : a;
    const std::int32_t oldMax = m_selection.active ? m_selection.High() : b;
    m_selection.anchor = a;
    m_selection.end = b;
    const std::int32_t lo = std::min(a, b);
    const std::int32_t hi = std::max(a, b);
    // Finds which way the range moved, and so which edge should be brought into view. From 5..9, a
    // change to 5..12 or 7..9 is rightwards and one to 3..9 or 5..7 leftwards. A single base
    // counts as moved only if it lies outside the old range.
    int direction = 0;
    if (lo == hi) {
        direction = lo < oldMin ? -1 : (oldMax < hi ? 1 : 0);
    } else if (oldMax < hi || oldMin < lo) {
        direction = 1;
    } else if (lo < oldMin || hi < oldMax) {
        direction = -1;
    }
    const std::int32_t step = m_host.GetScrollStep();
    std::optional<std::int32_t> amount;
    // Scrolls only for an edge that both moved and is out of view, and goes one scroll step
    // further than its overflow: 30 positions to the right with a step of 10 make 40.
    if (direction > 0) {
        if (hi > oldMax && !g.IsBaseVisible(hi)) {
            amount = step + g.OverflowRight(hi);
        } else if (lo > oldMin && !g.IsBaseVisible(lo)) {
            amount = step + g.OverflowRight(lo);
        }
    } else if (direction < 0) {
        if (lo < oldMin && !g.IsBaseVisible(lo)) {
            amount = g.OverflowLeft(lo) - step;
        } else if (hi < oldMax && !g.IsBaseVisible(hi)) {
            amount = g.OverflowLeft(hi) - step;
        }
    }
    // The new range is complete before the scroll, because ScrollTo repaints the row.
    m_selection.active = true;
    if (amount && scroll) {
        ScrollBy(*amount);
    }
    update();
    if (notify) {
        ReportSelection();
    }
}

void CEditableSequence::SelectAll() {
    m_drag_rightwards = true;
    // In an empty row the end is -1, but SetSelection returns on the missing bases before it looks
    // at the ends.
    SetSelection(0, BaseCount() - 1, true, true);
}

// The direction comes from comparing p with m_caret, so this must run before SetCaretPos moves the
// caret to p; afterwards the two are equal and the move counts as leftwards.
void CEditableSequence::EnsureBaseVisible(std::int32_t p) {
    const RowGeometry g = Geometry();
    const std::int32_t n = g.BaseCount();
    const std::int32_t step = m_host.GetScrollStep();
    if (m_caret < p) {
        if (p >= n) {
            // Behind the last base there must be room for the caret: the overflow, if any, plus
            // the last letter's width and 2 pixels in data positions, plus 1 and a step. If those
            // pixels make 3 positions and the step is 10, a visible last base still scrolls by 14.
            std::int32_t amount = g.IsBaseVisible(n - 1) ? 0 : g.OverflowRight(n - 1);
            amount += m_host.PixelToPos(g.LetterWidth(n - 1) + 2) + 1 + step;
            ScrollBy(amount);
        } else if (!g.IsBaseVisible(p)) {
            // At least a full step, even when the base is only slightly cut off.
            ScrollBy(std::max(g.OverflowRight(p), step));
        }
    } else if (p > 0) {
        if (!g.IsBaseVisible(p)) {
            ScrollBy(g.OverflowLeft(p) - step);
        }
    } else {
        // Gap 0 goes to the very start of the data, not just to the first base.
        m_host.ScrollTo(RowScroll::ThumbPosition, 0);
    }
}

void CEditableSequence::ScrollOneBase() {
    const std::int32_t step = m_host.GetScrollStep();
    // A line scroll moves by the host's step, so it is set to one base for this call and put back
    // after it; otherwise later line scrolls would keep the typing step.
    m_host.SetScrollStep(kTypingScrollStep);
    m_host.ScrollTo(RowScroll::LineDown, 0);
    m_host.SetScrollStep(step);
}

// --- Repainting ------------------------------------------------------------------------------

void CEditableSequence::InvalidateRow() {
    update();
    m_host.RedrawBand();
}

void CEditableSequence::InvalidateBase(std::int32_t base) {
    const CRect box = Geometry().ClippedBox(base);
    // Covers the caret too, which SetCaretPos may put a pixel outside the box: a box from 20 to 30
    // repaints 14 pixels from 18.
    constexpr int kWiden = 2;
    update(QRect(box.left - kWiden, 0, box.right - box.left + 2 * kWiden, height()));
}

void CEditableSequence::InvalidateMovedRange(std::int32_t a, std::int32_t b, std::int32_t delta) {
    const RowGeometry g = Geometry();
    const std::int32_t n = g.BaseCount();
    if (n == 0) {
        return;
    }
    // Takes in the old place, the new place and one neighbour on each side. Bases 10..12 moved by
    // -3 give 6..13, moved by 3 give 9..16; the clamp keeps both ends on existing bases.
    const std::int32_t lo = std::clamp(delta < 0 ? a - 1 + delta : a - 1, 0, n - 1);
    const std::int32_t hi = std::clamp(delta < 0 ? b + 1 : b + 1 + delta, 0, n - 1);
    if (g.IsBaseVisible(lo) || g.IsBaseVisible(hi)) {
        repaint();
        m_host.InvalidateRange(g.Peak(lo) - kMovedTraceMargin, g.Peak(hi) + kMovedTraceMargin);
    }
}

void CEditableSequence::PaintRow(platform::DeviceContext& dc) const {
    const COLORREF window = SystemColor(QPalette::Base);
    dc.SelectPen({platform::PS_SOLID, 0, window});
    dc.SelectBrush({platform::BS_SOLID, window});
    dc.Rectangle(0, 0, width(), height());
    const CKySeqFrag* fragment = Fragment();
    const RowGeometry g = Geometry();
    if (fragment == nullptr || g.BaseCount() == 0) {
        return;
    }
    dc.SelectFont(m_host.GetFont0());
    dc.SetBkMode(platform::TRANSPARENT);
    dc.IntersectClipRect({0, 0, width(), height()});
    const platform::TextMetric metrics = [&dc] {
        platform::TextMetric m;
        dc.GetTextMetrics(m);
        return m;
    }();
    // Centres the line by the font's height: 14 in a row of 20 starts at 3.
    const int y = (height() - metrics.tmHeight) / 2;
    // An RNA molecule's letters are written with U, as its sequence is shown elsewhere.
    const bool rna = fragment->m_rna == 1 && !fragment->IsProtein();
    for (std::int32_t i = 0; i < g.BaseCount(); ++i) {
        const CRect box = g.Box(i);
        // Letters wholly outside the widget are skipped, which keeps long sequences quick to
        // paint.
        if (box.right < 0 || box.left > width()) {
            continue;
        }
        dc.SetTextColor(IsEditedLetter(*fragment, i) ? kEditColor : RGB(0, 0, 0));
        // A copy of the letter, so the change to U affects only what is drawn and not the
        // fragment.
        std::string letter(1, fragment->m_sequence[static_cast<std::size_t>(i)]);
        if (rna) {
            ToRnaText(letter);
        }
        dc.TextOut(box.left + 1, y, letter);
    }
    // Inverted after the letters are drawn, so that they stay readable inside it. SetSelection
    // checked the ends against the length at that time; the clamp covers a sequence that has
    // become shorter since.
    if (m_selection.active) {
        const std::int32_t n = g.BaseCount();
        const std::int32_t lo = std::clamp(m_selection.Low(), 0, n - 1);
        const std::int32_t hi = std::clamp(m_selection.High(), 0, n - 1);
        dc.InvertRect({g.Box(lo).left, 0, g.Box(hi).right, height()});
    }
}

void CEditableSequence::DrawMarkLines(platform::DeviceContext& dc, std::initializer_list<int> xs,
                                      COLORREF color) const {
    // With XOR a second line at the same place restores what was under it. The former mode is put
    // back for whatever is drawn next.
    const int rop = dc.SetROP2(platform::R2_XORPEN);
    dc.SelectPen({platform::PS_SOLID, 0, color});
    for (const int x : xs) {
        dc.MoveTo(x, 0);
        dc.LineTo(x, height());
    }
    dc.SetROP2(rop);
}

void CEditableSequence::DrawRangeOnTraces(platform::DeviceContext* dc, std::int32_t firstVisible,
                                          std::int32_t from, std::int32_t to) {
    const CKySeqFrag* fragment = Fragment();
    if (fragment == nullptr || fragment->GetChromData() == nullptr ||
        !fragment->GetChromData()->IsGapMode() || from < 0 || to < 0) {
        return;
    }
    // Without a device context the row is only marked for repainting; paintEvent then asks the
    // host for the marks and draws them.
    if (dc == nullptr) {
        update();
        return;
    }
    const std::int32_t w = GetBaseWidth();
    const int lo = (std::min(from, to) - firstVisible) * w;
    // An empty range (where a click put the insertion point) is one mark: a second one over it
    // would take it away again.
    if (from == to) {
        DrawMarkLines(*dc, {lo}, kRangeMarkColor);
        return;
    }
    // Columns become pixels from the first visible one. With columns 12 and 8, first column 5 and
    // 10 pixels per base, the lines stand at 30 and 70.
    DrawMarkLines(*dc, {lo, (std::max(from, to) - firstVisible) * w}, kRangeMarkColor);
}

void CEditableSequence::DrawCaretOnTraces(platform::DeviceContext* dc, std::int32_t firstVisible,
                                          std::int32_t column) {
    const CKySeqFrag* fragment = Fragment();
    // As with the range, only a trace in gap mode is marked, and a negative column means no caret.
    if (fragment == nullptr || fragment->GetChromData() == nullptr ||
        !fragment->GetChromData()->IsGapMode() || column < 0) {
        return;
    }
    if (dc == nullptr) {
        update();
        return;
    }
    DrawMarkLines(*dc, {(column - firstVisible) * GetBaseWidth()}, SystemColor(QPalette::Button));
}

void CEditableSequence::DrawAlignmentMarks(platform::DeviceContext& dc) {
    // Both queries are made anew at each paint, so the row holds no copy of the alignment's state
    // that could go stale. A query nobody answers draws nothing.
    notices::AlignmentOffsetQuery offset;
    if (m_host.QueryAlignmentOffset(offset)) {
        DrawRangeOnTraces(&dc, offset.firstVisibleColumn, offset.selectionStart,
                          offset.selectionEnd);
    }
    notices::AlignmentCaretQuery caret;
    if (m_host.QueryAlignmentCaret(caret)) {
        DrawCaretOnTraces(&dc, caret.firstVisibleColumn, caret.caretColumn);
    }
}

void CEditableSequence::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    platform::PainterDc dc(painter);
    PaintRow(dc);
    DrawAlignmentMarks(dc);
    // Drawn last, over letters and marks. Focus is tested as well, because focusOutEvent can
    // return early and leave m_caret_shown set.
    if (m_caret_shown && hasFocus()) {
        painter.setPen(QColor(Qt::black));
        painter.drawLine(m_caret_x, 0, m_caret_x, height() - 1);
    }
}

// --- Keys and focus --------------------------------------------------------------------------

void CEditableSequence::keyPressEvent(QKeyEvent* event) {
    const int key = VirtualKeyOf(event->key());
    // Qt reports Shift with every key, also when its own key went down elsewhere.
    m_shift_down = key == kVkShift || (event->modifiers() & Qt::ShiftModifier) != 0;
    // Comes before the shortcut test, so that pressing Control starts the mode even when the key
    // itself is then passed on. The last condition keeps a repeating key from starting it again.
    if (key == kVkControl && (GetEditFlags() & kEditBlockMoves) != 0 && !m_block_mode) {
        SetBlockMoveMode(true);
    }
    // QWidget's handler ignores the event, which lets it travel on to the parent window.
    if (key == 0 || IsShortcutKey(key, platform::qt::ModifiersOf(event->modifiers()))) {
        QWidget::keyPressEvent(event);
        return;
    }
    HandleKey(key);
}

void CEditableSequence::keyReleaseEvent(QKeyEvent* event) {
    const int key = VirtualKeyOf(event->key());
    if (key == kVkShift) {
        m_shift_down = false;
    } else if (key == kVkControl && (GetEditFlags() & kEditBlockMoves) != 0 && m_block_mode) {
        // Ends the mode only if it is on: focusOutEvent may already have cleared it while Control
        // was held.
        SetBlockMoveMode(false);
    }
    QWidget::keyReleaseEvent(event);
}

void CEditableSequence::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Must come before SetCaretPos, which shows the caret only when this is set.
    m_caret_created = true;
    SetCaretPos(m_caret, m_caret_side);
    const CKySeqFrag* fragment = Fragment();
    // The explicit type matters: the value travels in a std::any, and a receiver has to cast to
    // exactly that type. This notice carries the fragment's key, the one on losing focus its name.
    SendBoth(notices::kRowFocused, std::int32_t{fragment != nullptr ? fragment->m_key : 0});
}

void CEditableSequence::focusOutEvent(QFocusEvent* event) {
    if (m_editor.IsOverwriteRun()) {
        return;  // the run goes on: the caret stays
    }
    // Shift or Control may be released while another window has the focus, and that release would
    // not arrive here; left set, the states would colour the next key typed.
    m_shift_down = false;
    m_block_mode = false;
    HideCaret();
    m_caret_created = false;
    QWidget::focusOutEvent(event);
    const CKySeqFrag* fragment = Fragment();
    SendBoth(notices::kRowUnfocused, fragment != nullptr ? fragment->m_name : std::string());
}

// --- Clipboard and pictures ------------------------------------------------------------------

bool CEditableSequence::CopyToClipboard() {
    QtTextClipboard clipboard;
    return m_editor.CopyToClipboard(clipboard);
}

bool CEditableSequence::Cut() {
    QtTextClipboard clipboard;
    return m_editor.Cut(clipboard);
}

platform::Status CEditableSequence::ExportMetafileTo(bool selectionOnly, const std::string& path) {
    const CKySeqFrag* fragment = Fragment();
    bool limited = false;
    // The flag stays on until the picture is written, and nothing returns in between, so it is
    // switched off after a failure too.
    m_host.SetExportFlag(true);
    if (selectionOnly && m_selection.active && fragment != nullptr &&
        fragment->GetChromData() != nullptr) {
        // Turns the selected bases into data positions by way of their peaks. If no range comes of
        // it, limited stays false and the whole picture is exported.
        const TraceRange range =
            PictureRange(fragment->GetChromData()->GetPeaks(), m_selection.anchor, m_selection.end,
                         m_host.GetPointCount());
        if (range.from >= 0) {
            m_host.SetDataSelection(range.from, range.to);
            limited = true;
        }
    }
    // An empty path means the clipboard. The status is held back so that the selection and the
    // flag are reset before it is returned.
    platform::Status status =
        path.empty() ? m_host.CopyPictureToClipboard(limited) : m_host.SaveToFile(path, limited);
    // Clears the graphs' selection only if it was set above, so one that was there before an
    // unlimited export stays.
    if (limited) {
        m_host.SetDataSelection(-1, -1);
    }
    m_host.SetExportFlag(false);
    return status;
}

platform::Status CEditableSequence::ExportMetafile(bool selectionOnly, bool toFile) {
    if (!toFile) {
        return ExportMetafileTo(selectionOnly, {});
    }
    FileDialogRequest request;
    request.mode = FileDialogRequest::save;
    request.filter = kMetafileFilter;
    request.entries = SplitFileDialogFilter(request.filter);
    request.defaultSuffixes = {"wmf"};
    QtFileDialogService dialogs(this);
    const std::optional<FileDialogChoice> choice = dialogs.Run(request);
    if (!choice) {
        // Closing the dialog without a choice counts as success, so the caller has no error to
        // report.
        return platform::Done{};
    }
    return ExportMetafileTo(selectionOnly, choice->path);
}

// --- Qt events ---------------------------------------------------------------------------------

bool CEditableSequence::event(QEvent* event) {
    // Answered at the moment Qt asks, so the tip fits the base now under the mouse and not one
    // fixed in advance.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<std::string> tip = TipAt(help->pos())) {
            QToolTip::showText(help->globalPos(), QString::fromStdString(*tip), this);
        } else {
            // Takes away a tip still showing from another place in the row.
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace baserow
