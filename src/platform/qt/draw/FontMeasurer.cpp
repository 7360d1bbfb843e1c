/*
 * Measures text by selecting the font into a PainterDc over a one-pixel image that carries the
 * wanted resolution. Single characters are answered from a table kept for one font at a time;
 * longer or empty texts are measured afresh.
 */
#include "platform/qt/draw/FontMeasurer.h"

#include <QPainter>
#include <cmath>

#include "platform/qt/draw/PainterDc.h"

namespace platform {

namespace {

constexpr double kInchesPerMetre = 39.37007874015748;

}  // namespace

QtFontMeasurer::QtFontMeasurer(int dpi) : device_(1, 1, QImage::Format_RGB32) {
    // QImage keeps its resolution in dots per metre: 96 dpi gives 3779.53, rounded to 3780.
    const int dotsPerMetre = static_cast<int>(std::lround(dpi * kInchesPerMetre));
    device_.setDotsPerMeterX(dotsPerMetre);
    device_.setDotsPerMeterY(dotsPerMetre);
}

CSize QtFontMeasurer::Extent(const LogFont& font, std::string_view text) const {
    if (text.size() != 1) {
        return Measure(font, text);
    }
    // A different font discards the whole table.
    if (!letters_ || !(letters_->font == font)) {
        letters_.emplace();
        letters_->font = font;
    }
    // The cast maps bytes above 127 to 128–255; a signed char would give a negative index.
    std::optional<CSize>& extent = letters_->extents[static_cast<unsigned char>(text[0])];
    if (!extent) {
        extent = Measure(font, text);
    }
    return *extent;
}

CSize QtFontMeasurer::Measure(const LogFont& font, std::string_view text) const {
    // Painting needs a device that can be modified, which device_ is not in a const method; the
    // copy costs one pixel.
    QImage device = device_;
    QPainter painter(&device);
    PainterDc dc(painter);
    dc.SelectFont(font);
    return dc.GetTextExtent(text);
}

TextMetric QtFontMeasurer::Metrics(const LogFont& font) const {
    QImage device = device_;
    QPainter painter(&device);
    PainterDc dc(painter);
    dc.SelectFont(font);
    TextMetric metrics;
    dc.GetTextMetrics(metrics);
    return metrics;
}

}  // namespace platform
