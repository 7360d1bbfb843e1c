#include "app/api/ObjectWindows.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace app {

namespace {

// The share of the window area a new child window takes: a frame has no useful size of its own.
constexpr double kNewWindowShare = 0.8;

}  // namespace

QMdiSubWindow* ShowInWindowArea(QWidget& frame, QWidget* mainFrame) {
    auto* main = qobject_cast<QMainWindow*>(mainFrame);
    auto* area = main != nullptr ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr;
    if (area == nullptr) {
        frame.setAttribute(Qt::WA_DeleteOnClose);
        frame.show();
        return nullptr;
    }
    QMdiSubWindow* sub = area->addSubWindow(&frame);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (!area->size().isEmpty()) {
        sub->resize(area->size() * kNewWindowShare);
    }
    sub->show();
    return sub;
}

}  // namespace app
