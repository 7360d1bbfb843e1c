/*
 * Starts a painter on a tiny image whose resolution is set first, because fonts sized in points
 * take their pixel size from it.
 */
#include "textview/MeasuringDc.h"

namespace textview {

namespace {

constexpr int kImageSide = 8;
constexpr int kScreenDotsPerMetre = 3780;  // 96 dots per inch

}  // namespace

MeasuringDc::MeasuringDc() : image_(kImageSide, kImageSide, QImage::Format_RGB32) {
    image_.setDotsPerMeterX(kScreenDotsPerMetre);
    image_.setDotsPerMeterY(kScreenDotsPerMetre);
    painter_.begin(&image_);
    dc_ = std::make_unique<platform::PainterDc>(painter_);
}

}  // namespace textview
