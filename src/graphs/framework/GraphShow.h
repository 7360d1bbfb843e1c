#pragma once

// The preview of the graph property page: a small picture of a graph with the axis, scale,
// description, type and colour the page holds, redrawn whenever the page sends new properties.

#include <QWidget>

#include "graphs/model/GraphPropsModel.h"

namespace graphs {

class CGraphShow final : public QWidget {
    Q_OBJECT
public:
    explicit CGraphShow(QWidget* parent = nullptr);

    // The page's properties; the picture is redrawn.
    void SetPreview(const PreviewProps& props);
    const PreviewProps& Preview() const { return props_; }
    void Render(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PreviewProps props_;
    PreviewSamples samples_;
};

}  // namespace graphs
