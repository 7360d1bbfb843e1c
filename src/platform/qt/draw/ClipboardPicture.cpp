/*
 * Runs one drawing callback twice, into an SVG document and into an image, and packs both results
 * into a single QMimeData object for the clipboard. The callback must therefore draw the same
 * picture each time it is called.
 */
#include "platform/qt/draw/ClipboardPicture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/qt/draw/PainterDc.h"

namespace platform {

std::unique_ptr<QMimeData> MakePictureMimeData(int width, int height, const PictureDrawing& draw) {
    auto data = std::make_unique<QMimeData>();

    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setTitle(QStringLiteral("Quorvane picture"));
    {
        // The block ends the painter before the buffer is read: the generator completes the
        // document only when painting ends.
        QPainter painter(&generator);
        PainterDc dc(painter);
        draw(dc);
    }
    data->setData(QStringLiteral("image/svg+xml"), svg.data());

    // At least one pixel each way, since a QImage with a zero side is null and can't be painted
    // on.
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterDc dc(painter);
        draw(dc);
    }
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    data->setData(QStringLiteral("image/png"), png.data());
    return data;
}

bool CopyPictureToClipboard(int width, int height, const PictureDrawing& draw) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    // The clipboard takes ownership of the data, hence the release.
    clipboard->setMimeData(MakePictureMimeData(width, height, draw).release());
    return true;
}

}  // namespace platform
