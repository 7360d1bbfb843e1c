/*
 * Connects a Qt scroll area to an OwnerDrawList. Qt events go in as plain coordinates, keys and
 * sizes, and the list answers through hooks that measure an item, invalidate one, pass on a
 * notification code or report a scroll. Painting starts at the first visible item and walks down
 * by item heights, handing each item to the virtual DrawItem. The scroll bars and the list hold
 * the same position, so a change on one side is copied to the other, with syncing_ stopping the
 * echo.
 */
#include "textview/ListWnd.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <string>

#include "platform/qt/InputTranslation.h"
#include "platform/qt/draw/PainterDc.h"

namespace textview {

namespace {

constexpr COLORREF kPlaceholderRed = RGB(255, 0, 0);
constexpr COLORREF kPlaceholderBlack = RGB(0, 0, 0);

}  // namespace

COLORREF ToColorRef(const QColor& color) {
    return RGB(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
               static_cast<std::uint8_t>(color.blue()));
}

CListWnd::CListWnd(bool multipleSelection, QWidget* parent) : QAbstractScrollArea(parent) {
    OwnerDrawList::Hooks hooks;
    // MeasureItem is virtual, so items inserted after construction reach the subclass's override.
    hooks.measure = [this](void* item) { return MeasureItem(item); };
    hooks.invalidate = [this](int index) { InvalidateItem(index); };
    hooks.notify = [this](int code) { emit notified(code); };
    hooks.scrolled = [this] { SyncScrollBars(); };
    list_ = std::make_unique<OwnerDrawList>(multipleSelection, std::move(hooks));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and hovering over an item
    // would go unnoticed.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // setRange and setValue in SyncScrollBars emit valueChanged too; without this test a
        // half-updated bar would scroll the list.
        if (!syncing_)
            list_->ScrollVertical(ScrollAction::ThumbPosition, value);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncing_)
            list_->ScrollHorizontal(ScrollAction::ThumbPosition, value);
    });
}

CListWnd::~CListWnd() = default;

COLORREF CListWnd::WindowColor() const {
    return ToColorRef(palette().color(QPalette::Base));
}

void CListWnd::DrawItem(DrawItemRequest& request) {
    const bool even = request.index % 2 == 0;
    request.dc->SetTextColor(even ? kPlaceholderRed : kPlaceholderBlack);
    request.dc->SetBkColor(even ? kPlaceholderBlack : kPlaceholderRed);
    // ETO_OPAQUE fills the whole rectangle with the background colour, so the row needs no
    // separate erase.
    request.dc->ExtTextOut(request.rect.left, request.rect.top, platform::ETO_OPAQUE, &request.rect,
                           "ID: " + std::to_string(request.index), nullptr);
}

CSize CListWnd::MeasureItem(void*) {
    return {500, 20};
}

void CListWnd::InvalidateItem(int index) {
    // A negative index stands for the whole list.
    if (index < 0) {
        viewport()->update();
        return;
    }
    CRect r;
    if (list_->GetItemRect(index, r))
        viewport()->update(QRect(r.left, r.top, viewport()->width(), r.Height()));
}

// The ranges are set before the values because Qt clamps a value to its range: when the limit
// grows from 100 to 300 with the position at 250, setting the value first would leave the bar at
// 100. The page step stays at least 1 for an empty client area.
void CListWnd::SyncScrollBars() {
    syncing_ = true;
    const CSize client = list_->Client();
    horizontalScrollBar()->setRange(0, list_->HorizontalLimit());
    horizontalScrollBar()->setPageStep(std::max(1, client.cx));
    horizontalScrollBar()->setValue(list_->HorizontalPos());
    verticalScrollBar()->setRange(0, list_->VerticalLimit());
    verticalScrollBar()->setPageStep(std::max(1, client.cy));
    verticalScrollBar()->setValue(list_->VerticalPos());
    syncing_ = false;
    viewport()->update();
}

void CListWnd::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The list gets the size the viewport would have without bars, plus the bar thickness, so its
    // input does not change when a bar appears or goes.
    const QSize full = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    list_->SetArea({full.width(), full.height()}, {bar, bar});
}

void CListWnd::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    platform::PainterDc dc(painter);
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int vPos = list_->VerticalPos();
    // Only the area below the last item is erased; the items paint their own backgrounds.
    const int below = list_->TotalHeight() - vPos;
    // With items 100 high in total, scrolled by 30 in a viewport 200 high, below is 70 and the
    // strip from 70 to 200 is erased.
    if (below < height)
        dc.FillSolidRect(0, std::max(0, below), width, height - std::max(0, below), WindowColor());
    const int first = list_->ItemFromPos(vPos);
    if (first < 0)
        return;
    // Zero or negative when the first item is partly scrolled off: its top at 40 and a position of
    // 50 give -10. The origin takes this shift, so rect counts from 0 in logical units while y
    // follows the same edge in viewport pixels.
    const int offset = list_->GetItemTop(first) - vPos;
    dc.SetViewportOrg(-list_->HorizontalPos(), offset);
    // At least as wide as the viewport, so that the background of short items still reaches the
    // right edge.
    CRect rect{0, 0, std::max(width, list_->GetHorizontalExtent()), 0};
    for (int i = first, y = offset; i < list_->GetCount() && y < height; ++i) {
        const ListItem& item = list_->Item(i);
        rect.bottom = rect.top + item.height;
        DrawItemRequest request;
        request.index = i;
        // The two states are independent bits: a selected caret item in a focused window gets
        // 0x11.
        request.state = (i == list_->GetCaretIndex() && hasFocus() ? kStateFocus : 0) |
                        (item.selected ? kStateSelected : 0);
        request.dc = &dc;
        request.rect = rect;
        request.data = item.data;
        DrawItem(request);
        y += item.height;
        rect.top = rect.bottom;
    }
}

void CListWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint();
    list_->LButtonDown(p.x(), p.y(), (event->modifiers() & Qt::ControlModifier) != 0,
                       (event->modifiers() & Qt::ShiftModifier) != 0);
}

void CListWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        list_->DoubleClick();
}

void CListWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        list_->LButtonUp();
}

void CListWnd::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    list_->MouseMove(p.x(), p.y());
}

void CListWnd::keyPressEvent(QKeyEvent* event) {
    const ListKey key = platform::qt::KeyOf(event->key());
    // The base class ignores keys it has no use for, which sends them on to the parent widget;
    // CTextBox::keyPressEvent reads that from the event.
    if (!platform::IsCaretKey(key)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    list_->KeyDown(key, platform::qt::ModifiersOf(event->modifiers()).shift);
}

void CListWnd::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    list_->FocusIn();
}

void CListWnd::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    list_->FocusOut();
}

}  // namespace textview
