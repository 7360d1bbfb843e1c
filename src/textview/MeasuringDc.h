#pragma once

// The drawing context the outline's paragraphs measure with outside painting: a small screen
// image with a painter that stays active, so that measures match what the text box draws.

#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/qt/draw/PainterDc.h"

namespace textview {

class MeasuringDc {
public:
    MeasuringDc();
    platform::DeviceContext& Dc() { return *dc_; }

private:
    QImage image_;
    QPainter painter_;
    std::unique_ptr<platform::PainterDc> dc_;
};

}  // namespace textview
