/*
 * Stands between a graph manager and Qt: the manager decides sizes, scroll positions and cursors
 * and calls back through the ManagerWindow methods, while Qt events and scroll bar actions are
 * handed to it. The manager's scroll state leads and the bars follow it: SetScrollBar writes the
 * state into a bar, and OnBarAction asks the manager to scroll and then copies the resulting
 * position back. Create has to follow construction, because only it binds the manager to this
 * window. The measuring context lives as long as the window, so text can be measured outside paint
 * events.
 */
#include "graphs/framework/DataManagerWnd.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyle>
#include <QWheelEvent>

#include "graphs/framework/DataClient.h"
#include "platform/draw/MulDiv.h"
#include "platform/qt/InputTranslation.h"
#include "uikit/TipWindow.h"

namespace graphs {

namespace {

constexpr int kHorzBarId = 2;
constexpr int kVertBarId = 1;

// A CRect ends before its right and bottom edges, while the second corner of a QRect lies inside
// it, hence the minus one: {0, 0, 10, 5} becomes the corners (0, 0) and (9, 4), which is 10 wide
// and 5 high. Normalizing swaps reversed edges.
QRect ToQRect(const CRect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized();
}

}  // namespace

CDataManagerWnd::CDataManagerWnd(std::unique_ptr<CDataManager> manager, QWidget* parent)
    : QWidget(parent),
      manager_(std::move(manager)),
      client_(new CDataClient(*this, *manager_)),
      horz_(new QScrollBar(Qt::Horizontal, this)),
      vert_(new QScrollBar(Qt::Vertical, this)),
      measureImage_(1, 1, QImage::Format_RGB32) {
    setObjectName("CDataManager");
    setMouseTracking(true);
    horz_->setProperty("controlId", kHorzBarId);
    vert_->setProperty("controlId", kVertBarId);
    horz_->hide();
    vert_->hide();
    // A painter on a widget works only during its paint event, so measuring uses a painter kept
    // open on a one-pixel image.
    measurePainter_.begin(&measureImage_);
    measureDc_ = std::make_unique<platform::PainterDc>(measurePainter_);
    measure_ = std::make_unique<platform::CAnisotropicDC>(measureDc_.get());
    autoScroll_.setInterval(CDataManager::kAutoScrollPeriodMs);
    connect(&autoScroll_, &QTimer::timeout, this, [this] {
        // The cursor is polled because a mouse held still outside the graph area sends no moves,
        // yet scrolling has to go on. The point is in client coordinates and may lie outside the
        // client.
        const QPoint p = client_->mapFromGlobal(QCursor::pos());
        manager_->Mouse().OnAutoScrollTimer({p.x(), p.y()});
    });
    connect(horz_, &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(ScrollBarKind::Horizontal, action); });
    connect(vert_, &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(ScrollBarKind::Vertical, action); });
}

// The order matters: the manager goes first, while the window and measuring context it may call on
// still exist. Then each wrapper goes before what it wraps, and the painter ends before its image
// is destroyed with the other members.
CDataManagerWnd::~CDataManagerWnd() {
    manager_->Detach();
    manager_.reset();
    measure_.reset();
    measureDc_.reset();
    measurePainter_.end();
}

bool CDataManagerWnd::Create(int pointCount) {
    const QFontMetrics metrics(font());
    // One and a half text heights for the band: a font 16 pixels high gives 24.
    const int bandHeight = platform::MulDiv(metrics.height(), 3, 2);
    return manager_->Create(this, pointCount, bandHeight);
}

CSize CDataManagerWnd::ClientSize() const {
    return {width(), height()};
}

int CDataManagerWnd::HorzBarHeight() const {
    return horz_->sizeHint().height();
}

int CDataManagerWnd::VertBarWidth() const {
    return vert_->sizeHint().width();
}

void CDataManagerWnd::PlaceClient(const CRect& rect) {
    client_->setGeometry(ToQRect(rect));
}

void CDataManagerWnd::SetScrollBar(ScrollBarKind kind, const ScrollState& state, bool visible,
                                   const CRect& where) {
    QScrollBar* bar = kind == ScrollBarKind::Horizontal ? horz_ : vert_;
    // Moving the slider of a tracking bar triggers a slider action; unblocked, it would reach
    // OnBarAction and scroll the manager again from within its own update.
    const QSignalBlocker block(bar);
    // The state's max is the last position itself, while a Qt bar's maximum is the last place the
    // page can start. With max 99 and page 20 the range ends at 80, where the page covers 80 to
    // 99. A page larger than the whole gives the range 0 to 0.
    bar->setRange(0, std::max(0, state.max - state.page + 1));
    bar->setPageStep(std::max(state.page, 1));
    bar->setSingleStep(kind == ScrollBarKind::Horizontal
                           ? manager_->HorzScroll().GetScrollStep()
                           : manager_->VertScroll().GetVertScrollStep());
    bar->setSliderPosition(state.pos);
    bar->setValue(state.pos);
    if (visible && !where.IsRectEmpty()) {
        bar->setGeometry(ToQRect(where));
        bar->show();
    } else {
        bar->hide();
    }
}

// Runs while Qt is still handling the action: the slider position has moved already, but the bar's
// value has not. Bottom and Top take the ends of the range, other actions the slider's position,
// and an action without a scroll code counts as EndScroll.
void CDataManagerWnd::OnBarAction(ScrollBarKind kind, int action) {
    QScrollBar* bar = kind == ScrollBarKind::Horizontal ? horz_ : vert_;
    const ScrollCode asked = platform::qt::ScrollCodeOf(action).value_or(ScrollCode::EndScroll);
    const int pos = asked == ScrollCode::Bottom ? bar->maximum()
                    : asked == ScrollCode::Top  ? 0
                                                : bar->sliderPosition();
    const ScrollCode code = platform::EndsAsThumb(asked);
    if (kind == ScrollBarKind::Horizontal) {
        manager_->HorzScroll().DoScroll(code, pos);
        // The manager may settle on another position than the one asked for. Qt takes the slider
        // position as the bar's value after this handler returns, so setting it here keeps both in
        // step.
        bar->setSliderPosition(manager_->HorzScroll().HorzBar().pos);
    } else {
        manager_->VertScroll().DoScroll(code, pos);
        bar->setSliderPosition(manager_->VertScroll().VertBar().pos);
    }
}

void CDataManagerWnd::Redraw() {
    client_->update();
}

void CDataManagerWnd::InvalidateManager(const CRect* rect) {
    if (rect != nullptr) {
        update(ToQRect(*rect));
    } else {
        update();
    }
}

// The rectangle is in client coordinates, unlike that of InvalidateManager, which is in this
// window's. Null repaints the whole client.
void CDataManagerWnd::InvalidateClient(const CRect* rect) {
    if (rect != nullptr) {
        client_->update(ToQRect(*rect));
    } else {
        client_->update();
    }
}

void CDataManagerWnd::Beep() {
    QApplication::beep();
}

void CDataManagerWnd::CaptureMouse(bool) {
    // Qt keeps the mouse with the widget a button was pressed in until its release; the
    // manager's own capture decides which graph gets the input.
}

void CDataManagerWnd::SetAutoScrollTimer(bool running) {
    if (running) {
        // Starting a running timer begins its period anew, so repeated calls put off the next
        // tick.
        autoScroll_.start();
    } else {
        autoScroll_.stop();
    }
}

void CDataManagerWnd::SetCursorShape(CursorShape shape) {
    switch (shape) {
        case CursorShape::Arrow:
            setCursor(Qt::ArrowCursor);
            break;
        case CursorShape::SizeNS:
            setCursor(Qt::SizeVerCursor);
            break;
        case CursorShape::SizeWE:
            setCursor(Qt::SizeHorCursor);
            break;
        case CursorShape::MoveOver:
            setCursor(Qt::DragMoveCursor);
            break;
        case CursorShape::MoveNoTarget:
            setCursor(Qt::ForbiddenCursor);
            break;
    }
    client_->setCursor(cursor());
}

// Gives the point in this window's coordinates, not the client's, and gives one even when the
// cursor is outside the window.
std::optional<CPoint> CDataManagerWnd::CursorPosition() const {
    const QPoint p = mapFromGlobal(QCursor::pos());
    return CPoint{p.x(), p.y()};
}

void CDataManagerWnd::HideTip() {
    if (tips_ != nullptr) {
        tips_->WyvHideTip();
    }
}

void CDataManagerWnd::OnWheel(QWheelEvent* event) {
    if (!wheelEnabled_) {
        // The wheel goes on to the window the traces stand in.
        event->ignore();
        return;
    }
    event->accept();
    const bool zoom = event->modifiers().testFlag(Qt::ShiftModifier) ||
                      event->buttons().testFlag(Qt::MiddleButton);
    // Some platforms turn a wheel turned with Shift into a sideways one.
    const QPoint angle = event->angleDelta();
    // The sideways angle counts only when the upright one is 0: a Shift turn that arrives as (120,
    // 0) is passed on as 120 with zoom set.
    manager_->OnWheel(angle.y() != 0 ? angle.y() : angle.x(), zoom);
    if (tips_ != nullptr) {
        tips_->WyvTipOnMouseMessage();
    }
}

void CDataManagerWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    platform::PainterDc device(painter);
    platform::CAnisotropicDC dc(&device);
    manager_->PaintFrame(&dc);
}

void CDataManagerWnd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Neither the client nor the bars are in a Qt layout; their places are set only through
    // PlaceClient and SetScrollBar, so a new size has to go to the manager.
    manager_->UpdateLayout(true);
}

// Gets presses beside the client and the bars; those on the client end in its own handlers.
void CDataManagerWnd::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        manager_->Mouse().OnManagerButtonDown(p.x(), p.y());
    } else if (event->button() == Qt::RightButton) {
        manager_->Mouse().OnRightButtonDown(p.x(), p.y());
        emit rightButtonPressed(p);
    }
}

void CDataManagerWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        manager_->Mouse().OnManagerButtonUp();
    }
}

void CDataManagerWnd::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    manager_->Mouse().OnManagerMouseMove(p.x(), p.y());
}

void CDataManagerWnd::wheelEvent(QWheelEvent* event) {
    OnWheel(event);
}

}  // namespace graphs
