#include "app/api/WindowArea.h"

#include <QEvent>
#include <QMdiSubWindow>

namespace app {

WindowArea::WindowArea(QWidget* parent) : QMdiArea(parent) {}

QMdiSubWindow* WindowArea::AddChildWindow(QWidget& frame) {
    QMdiSubWindow* sub = addSubWindow(&frame);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (const QSize size = NewWindowSize(); !size.isEmpty()) {
        sub->resize(size);
    }
    sub->installEventFilter(this);
    sub->show();
    return sub;
}

QSize WindowArea::NewWindowSize() const {
    const QSize area = viewport()->size();
    if (area.isEmpty()) {
        return {};
    }
    return lastSize_ ? lastSize_->boundedTo(area) : area;
}

bool WindowArea::eventFilter(QObject* watched, QEvent* event) {
    auto* sub = qobject_cast<QMdiSubWindow*>(watched);
    if (sub != nullptr && event->type() == QEvent::Resize && sub->isVisible() &&
        (sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) == 0) {
        lastSize_ = sub->size();
    }
    return QMdiArea::eventFilter(watched, event);
}

}  // namespace app
