#pragma once

// The graph manager window: the window a graph manager is shown in. It holds the client window
// over the graph area, the two scroll bars and the band with the position ruler under the
// graphs, answers what the manager asks of its window (sizes, repaints, the mouse capture, the
// edge auto-scroll timer, cursors), and passes its input on to the manager.

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "graphs/model/DataManager.h"
#include "platform/qt/draw/PainterDc.h"

namespace uikit {
class CWyvTipOwner;
}  // namespace uikit

namespace graphs {

class CDataClient;

class CDataManagerWnd final : public QWidget, public ManagerWindow {
    Q_OBJECT
public:
    // Shows `manager` (a derived manager of a chromatogram pane, say); owns it.
    explicit CDataManagerWnd(std::unique_ptr<CDataManager> manager, QWidget* parent = nullptr);
    ~CDataManagerWnd() override;

    // Binds the manager to this window over `pointCount` positions.
    bool Create(int pointCount);
    CDataManager& Manager() { return *manager_; }
    CDataClient& Client() { return *client_; }
    // The tip window to hide before the wheel and button presses; none by default.
    void SetTipOwner(uikit::CWyvTipOwner* tips) { tips_ = tips; }

    // ManagerWindow
    CSize ClientSize() const override;
    int HorzBarHeight() const override;
    int VertBarWidth() const override;
    void PlaceClient(const CRect& rect) override;
    void SetScrollBar(ScrollBarKind bar, const ScrollState& state, bool visible,
                      const CRect& where) override;
    void Redraw() override;
    void InvalidateManager(const CRect* rect) override;
    void InvalidateClient(const CRect* rect) override;
    void Beep() override;
    void CaptureMouse(bool capture) override;
    void SetAutoScrollTimer(bool running) override;
    void SetCursorShape(CursorShape shape) override;
    std::optional<CPoint> CursorPosition() const override;
    void HideTip() override;
    platform::CAnisotropicDC& MeasuringDc() override { return *measure_; }

    // The wheel of the manager and of its client window; with the wheel off it passes to the
    // window's parent.
    void OnWheel(QWheelEvent* event);
    void SetWheelEnabled(bool enabled) { wheelEnabled_ = enabled; }

signals:
    // A right click on a graph (after it was selected) or beside them, in this window's
    // coordinates; the owner shows its popup menu.
    void rightButtonPressed(QPoint point);
    // A double click in the client window, in this window's coordinates.
    void doubleClicked(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnBarAction(ScrollBarKind bar, int action);

    std::unique_ptr<CDataManager> manager_;
    CDataClient* client_;
    QScrollBar* horz_;
    QScrollBar* vert_;
    QTimer autoScroll_;
    uikit::CWyvTipOwner* tips_ = nullptr;
    bool wheelEnabled_ = true;
    QImage measureImage_;
    QPainter measurePainter_;
    std::unique_ptr<platform::PainterDc> measureDc_;
    std::unique_ptr<platform::CAnisotropicDC> measure_;
};

}  // namespace graphs
