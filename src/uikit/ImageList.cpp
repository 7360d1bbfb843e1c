/*
 * Cuts a strip into pixmaps once, replacing the mask colour by transparency, so that drawing needs
 * no further masking. The check images are painted into a strip of the same form and go through
 * the same cutting. Drawing leaves the stored pixmaps untouched, highlighted or not.
 */
#include "uikit/ImageList.h"

#include <QBitmap>
#include <QPainter>

namespace uikit {

ImageList ImageList::FromStrip(const QImage& strip, QColor mask, int width) {
    ImageList list;
    // A width of zero would keep the cutting loop from ever advancing; the caller gets an empty
    // list instead.
    if (width <= 0) {
        return list;
    }
    list.width_ = width;
    const QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
    // A strip 40 pixels wide cut at 16 gives images at 0 and 16; the last 8 pixels are dropped.
    for (int left = 0; left + width <= argb.width(); left += width) {
        QImage image = argb.copy(left, 0, width, argb.height());
        const QRgb transparent = mask.rgb();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Compares red, green and blue without alpha, so a pixel of the mask colour
                // matches whatever its opacity.
                if ((line[x] & RGB_MASK) == (transparent & RGB_MASK)) {
                    line[x] = 0;
                }
            }
        }
        list.images_.push_back(QPixmap::fromImage(image));
    }
    return list;
}

ImageList ImageList::CheckImages() {
    QImage strip(2 * ImageWidth, ImageWidth, QImage::Format_ARGB32);
    strip.fill(Qt::red);  // the mask colour
    QPainter painter(&strip);
    for (int i = 0; i < 2; ++i) {
        const QRect box(i * ImageWidth + 2, 2, 11, 11);
        painter.fillRect(box, Qt::white);
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(box);
        if (i == 1) {
            painter.setPen(QPen(Qt::black, 2));
            painter.drawPolyline(QPolygon({QPoint(box.left() + 2, box.top() + 5),
                                           QPoint(box.left() + 4, box.top() + 8),
                                           QPoint(box.left() + 9, box.top() + 2)}));
        }
    }
    // The painter must let go of the strip before the image is read and converted.
    painter.end();
    return FromStrip(strip, Qt::red);
}

void ImageList::Draw(QPainter& painter, int index, QPoint at,
                     std::optional<QColor> highlight) const {
    if (!Contains(index)) {
        return;
    }
    const QPixmap& image = images_[static_cast<std::size_t>(index)];
    if (!highlight) {
        painter.drawPixmap(at, image);
        return;
    }
    QPixmap blended = image;
    QPainter blend(&blended);
    // SourceAtop keeps the alpha of the image below, so the colour tints the visible pixels at
    // about half strength (128 of 255) and the masked ones stay transparent.
    blend.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    QColor half = *highlight;
    half.setAlpha(128);
    blend.fillRect(blended.rect(), half);
    blend.end();
    painter.drawPixmap(at, blended);
}

}  // namespace uikit
