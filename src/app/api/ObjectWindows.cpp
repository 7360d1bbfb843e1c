#include "app/api/ObjectWindows.h"

#include <QMainWindow>

#include "app/api/WindowArea.h"

namespace app {

QMdiSubWindow* ShowInWindowArea(QWidget& frame, QWidget* mainFrame) {
    auto* main = qobject_cast<QMainWindow*>(mainFrame);
    auto* area = main != nullptr ? dynamic_cast<WindowArea*>(main->centralWidget()) : nullptr;
    if (area == nullptr) {
        frame.setAttribute(Qt::WA_DeleteOnClose);
        frame.show();
        return nullptr;
    }
    return area->AddChildWindow(frame);
}

}  // namespace app
