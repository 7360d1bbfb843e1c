/*
 * Turns Qt events of the window over the graph area into calls on the manager. Left-button, move
 * and tip events go to the manager's mouse handling in this window's own coordinates; what goes up
 * to the owning window as a signal is first mapped to that window's coordinates. Painting runs
 * through Render, so the screen and any other painter get the same picture. The class holds only
 * references to its owner and manager and keeps no state of its own.
 */
#include "graphs/framework/DataClient.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "graphs/framework/DataManagerWnd.h"
#include "graphs/model/DataManager.h"
#include "platform/qt/draw/PainterDc.h"

using uikit::WyvTipRequest;

namespace graphs {

unsigned MouseFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    unsigned flags = 0;
    flags |= buttons.testFlag(Qt::LeftButton) ? kMouseLeft : 0;
    flags |= buttons.testFlag(Qt::RightButton) ? kMouseRight : 0;
    flags |= buttons.testFlag(Qt::MiddleButton) ? kMouseMiddle : 0;
    flags |= modifiers.testFlag(Qt::ShiftModifier) ? kMouseShift : 0;
    flags |= modifiers.testFlag(Qt::ControlModifier) ? kMouseControl : 0;
    return flags;
}

namespace {

CPoint PointOf(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

}  // namespace

CDataClient::CDataClient(CDataManagerWnd& owner, CDataManager& manager)
    : QWidget(&owner), owner_(owner), manager_(manager) {
    setObjectName("CDataClient");
    // Without tracking, Qt sends moves only while a button is held, and the manager would miss
    // plain hovering.
    setMouseTracking(true);
    // Qt no longer erases the background before a paint, so Render has to cover the whole window
    // itself, which its solid fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CDataClient::Render(QPainter& painter) {
    platform::PainterDc device(painter);
    platform::CAnisotropicDC dc(&device);
    dc.FillSolidRect(0, 0, width(), height(), kWindowColor);
    manager_.PaintClient(&dc);
}

void CDataClient::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter);
}

void CDataClient::mousePressEvent(QMouseEvent* event) {
    const unsigned flags = MouseFlagsOf(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton) {
        manager_.Mouse().ClientButtonDown(flags, PointOf(event));
    } else if (event->button() == Qt::RightButton) {
        const CPoint p = PointOf(event);
        // The manager handles the click before the signal goes out, so a popup menu opened by a
        // slot finds the selection already updated.
        manager_.Mouse().OnRightButtonDown(p.x, p.y);
        emit owner_.rightButtonPressed(mapTo(&owner_, event->position().toPoint()));
    }
}

void CDataClient::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // In a release event buttons() no longer holds the released button, so these flags come
        // without kMouseLeft.
        manager_.Mouse().ClientButtonUp(MouseFlagsOf(event->buttons(), event->modifiers()),
                                        PointOf(event));
    }
}

void CDataClient::mouseMoveEvent(QMouseEvent* event) {
    manager_.Mouse().ClientMouseMove(MouseFlagsOf(event->buttons(), event->modifiers()),
                                     PointOf(event));
}

void CDataClient::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit owner_.doubleClicked(mapTo(&owner_, event->position().toPoint()));
    }
}

void CDataClient::wheelEvent(QWheelEvent* event) {
    owner_.OnWheel(event);
}

bool CDataClient::AnswerTipRequest(WyvTipRequest& request) {
    const std::optional<std::string> text =
        manager_.Mouse().ToolTipAt(request.point.x, request.point.y);
    if (!text) {
        return false;
    }
    request.text = *text;
    return true;
}

}  // namespace graphs
