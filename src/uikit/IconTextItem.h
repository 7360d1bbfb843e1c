#pragma once

// One item of the kit's icon-and-text list and combo boxes: the caller's value, the text drawn,
// an image and an indent; and how such an item is laid out and drawn in its row. The control's
// own string of the item (what searches and text queries see) is kept apart from the text
// drawn.

#include <QMetaType>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace uikit {

class ImageList;

}  // namespace uikit

class QFontMetrics;
class QPainter;
class QPalette;

namespace uikit {

struct IconTextItem {
    std::uint32_t userData = 0;
    std::string displayText;
    // Index into the control's images; no image when outside them.
    int imageIndex = -1;
    // The item is drawn 8 pixels further right per level.
    int indentLevel = 0;
};

}  // namespace uikit

Q_DECLARE_METATYPE(uikit::IconTextItem)

// The item data role under which the list and combo boxes keep each row's item.
inline constexpr int kIconTextItemRole = Qt::UserRole + 1;

namespace uikit {

// The text drawn for the item: its display text with a blank before and after.
QString IconTextShownText(const IconTextItem& item);

// Where the parts of an item go in its row.
struct IconTextLayout {
    std::optional<QRect> check;
    std::optional<QRect> image;
    // The text's own rectangle (the text with a blank before and after), the only part that
    // shows the highlight.
    QRect text;
};

// The parts from the left of `row`: the indent and 2 pixels, the check image (16, then 1 more),
// the item image (16, then 2 more), and the text, one pixel below the row's top.
IconTextLayout LayOutIconTextItem(const QRect& row, int indentLevel, bool withCheck, bool withImage,
                                  const QFontMetrics& metrics, const QString& shownText);

// How one item is to be drawn.
struct IconTextPaint {
    QRect row;
    const IconTextItem* item = nullptr;  // null: an empty control, only the background
    const ImageList* images = nullptr;
    const ImageList* checks = nullptr;  // the check images, or null
    bool selected = false;
    bool highlighted = false;
    bool focused = false;
    bool indent = true;
    bool enabled = true;
};

// Fills the row with the window colour (the button face when disabled), draws the check image
// of the selection, the item's image (blended when highlighted) and the text, highlighted in
// its own rectangle with a focus frame when asked.
void PaintIconTextItem(QPainter& painter, const QPalette& palette, const IconTextPaint& paint);

}  // namespace uikit
