/*
 * Turns an item's record into rectangles and those into pixels. Painting builds the padded text
 * first, passes it to the layout function to be measured, and then draws each part into the
 * rectangle it got back. The list box uses the same text and layout functions to find where an
 * item's parts are, so hits match the drawing only while both sides pass the same row, indent,
 * images and font. Nothing is kept between calls.
 */
#include "uikit/IconTextItem.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include "platform/qt/AnsiText.h"
#include "uikit/ImageList.h"

namespace uikit {

namespace {

constexpr int kIndentStep = 8;
constexpr int kLeftMargin = 2;
constexpr int kCheckAdvance = 17;
constexpr int kImageAdvance = 18;

}  // namespace

QString IconTextShownText(const IconTextItem& item) {
    return QLatin1Char(' ') + platform::qt::FromAnsi(item.displayText) + QLatin1Char(' ');
}

// Walks one x position rightwards, and a part that is absent takes no space. With row.left() 0,
// indent level 2 and both images, the check starts at 0 + 16 + 2 = 18, the image at 35 and the
// text at 53; without the check, the image starts at 18 and the text at 36.
IconTextLayout LayOutIconTextItem(const QRect& row, int indentLevel, bool withCheck, bool withImage,
                                  const QFontMetrics& metrics, const QString& shownText) {
    IconTextLayout layout;
    int left = row.left() + indentLevel * kIndentStep + kLeftMargin;
    if (withCheck) {
        layout.check = QRect(left, row.top(), ImageList::ImageWidth, row.height());
        left += kCheckAdvance;
    }
    if (withImage) {
        layout.image = QRect(left, row.top(), ImageList::ImageWidth, row.height());
        left += kImageAdvance;
    }
    layout.text =
        QRect(left, row.top() + 1, metrics.horizontalAdvance(shownText), metrics.height());
    return layout;
}

void PaintIconTextItem(QPainter& painter, const QPalette& palette, const IconTextPaint& paint) {
    const QColor background =
        paint.enabled ? palette.color(QPalette::Base) : palette.color(QPalette::Button);
    // Filled before the null test, so that an empty control still gets its background.
    painter.fillRect(paint.row, background);
    if (paint.item == nullptr) {
        return;
    }
    const IconTextItem& item = *paint.item;
    const QString shown = IconTextShownText(item);
    // An index outside the images, such as the default -1, also gives up the 18 pixels, so that
    // item's text moves left.
    const bool withImage = paint.images != nullptr && paint.images->Contains(item.imageIndex);
    const IconTextLayout layout =
        LayOutIconTextItem(paint.row, paint.indent ? item.indentLevel : 0, paint.checks != nullptr,
                           withImage, painter.fontMetrics(), shown);
    if (layout.check) {
        paint.checks->Draw(painter, paint.selected ? 1 : 0, layout.check->topLeft());
    }
    if (layout.image) {
        paint.images->Draw(painter, item.imageIndex, layout.image->topLeft(),
                           paint.highlighted
                               ? std::optional<QColor>(palette.color(QPalette::Highlight))
                               : std::nullopt);
    }
    QColor textColour =
        palette.color(paint.enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    if (paint.highlighted) {
        painter.fillRect(layout.text, palette.color(QPalette::Highlight));
        textColour = palette.color(QPalette::HighlightedText);
    }
    painter.setPen(textColour);
    painter.drawText(layout.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    if (paint.focused) {
        QPen dotted(palette.color(QPalette::Text), 1, Qt::DotLine);
        painter.setPen(dotted);
        // A one pixel pen draws the right and bottom edges just outside the rectangle given, so it
        // is shrunk by one to keep the frame inside the highlighted area.
        painter.drawRect(layout.text.adjusted(0, 0, -1, -1));
    }
}

}  // namespace uikit
