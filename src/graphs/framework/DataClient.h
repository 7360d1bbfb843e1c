#pragma once

// The client window of a graph manager window: it covers the graph area, paints the graphs
// through the manager, and hands mouse input and tip requests to it. Right clicks and double
// clicks go up to the manager window.

#include <QWidget>

#include "uikit/model/TipTracker.h"

namespace graphs {

class CDataManager;
class CDataManagerWnd;

class CDataClient final : public QWidget, public uikit::TipTarget {
    Q_OBJECT
public:
    CDataClient(CDataManagerWnd& owner, CDataManager& manager);

    bool AnswerTipRequest(uikit::WyvTipRequest& request) override;
    // Paints the client window's picture with a painter on any device of its size.
    void Render(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    CDataManagerWnd& owner_;
    CDataManager& manager_;
};

// The mouse flags of a Qt mouse event.
unsigned MouseFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace graphs
