#include "graphs/framework/GraphShow.h"

#include <QPainter>

#include "platform/qt/draw/PainterDc.h"

namespace graphs {

namespace {

constexpr unsigned kSampleSeed = 1;
// The thickness of a window frame that the preview keeps free along its edges.
constexpr CSize kFrame{4, 4};

}  // namespace

CGraphShow::CGraphShow(QWidget* parent)
    : QWidget(parent), samples_(MakePreviewSamples(kSampleSeed)) {
    setObjectName("GraphPreview");
    setMinimumSize(160, 90);
}

void CGraphShow::SetPreview(const PreviewProps& props) {
    props_ = props;
    update();
}

void CGraphShow::Render(QPainter& painter) {
    platform::PainterDc device(painter);
    platform::CAnisotropicDC dc(&device);
    dc.FillSolidRect(0, 0, width(), height(), kWindowColor);
    DrawGraphPreview(dc, {width(), height()}, props_, samples_, kFrame);
}

void CGraphShow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter);
}

}  // namespace graphs
