#include "app/api/ObjectWindows.h"

#include <QMainWindow>
#include <QWidget>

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

bool IsFrameOpen(const QWidget* frame) {
    // A close that went through hides the frame; its deletion follows later.
    return frame != nullptr && !frame->isHidden();
}

}  // namespace app
