#include "app/api/ObjectWindows.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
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

namespace {

// The frame's property that marks its close as accepted: its widget may be hidden for other
// reasons (a minimised child window hides it).
constexpr char kCloseAccepted[] = "closeAccepted";

}  // namespace

bool IsFrameOpen(const QWidget* frame) {
    return frame != nullptr && !frame->property(kCloseAccepted).toBool();
}

void MarkFrameClosed(QWidget& frame) {
    frame.setProperty(kCloseAccepted, true);
}

void BringFrameForward(QWidget& frame) {
    auto* window = qobject_cast<QMdiSubWindow*>(frame.parentWidget());
    QWidget& shown = window != nullptr ? static_cast<QWidget&>(*window) : frame;
    if (shown.isMinimized()) {
        shown.setWindowState(shown.windowState() & ~Qt::WindowMinimized);
    }
    shown.show();
    shown.raise();
    if (window != nullptr && window->mdiArea() != nullptr) {
        window->mdiArea()->setActiveSubWindow(window);
    }
}

}  // namespace app
