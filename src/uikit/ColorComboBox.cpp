/*
 * Fills a combo box from the colour table kept in a CColorBox and paints the entries with a
 * delegate of its own. The value in an entry's Qt::UserRole data links the parts: FillItems()
 * stores it, the delegate paints from it, and GetColors() and SelectColor() read it back through
 * GetItemColor(). One reserved value, CLR_AUTOMATIC_ITEM, is painted as a word instead of a
 * colour.
 */
#include "uikit/ColorComboBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace uikit {

namespace {

// Red is the lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF. The top byte is
// dropped, so a mark there doesn't change the colour drawn.
QColor ItemQColor(std::uint32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Draws a colour item as a rectangle 2 pixels inside the item, outlined, and the "automatic"
// item as its centred word; a focus frame marks the selected item.
class ColorItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto value = index.data(Qt::UserRole).toUInt();
        const QRect inner = option.rect.adjusted(2, 2, -2, -2);
        p->save();
        p->fillRect(option.rect, option.palette.color(QPalette::Base));
        if (value == CLR_AUTOMATIC_ITEM) {
            p->setPen(option.palette.color(QPalette::Text));
            p->drawText(inner, Qt::AlignCenter, QStringLiteral("automatic"));
        } else {
            p->setPen(Qt::black);
            p->setBrush(ItemQColor(value));
            // A one-pixel outline reaches one pixel past the rectangle's width and height, hence
            // the 1 taken off.
            p->drawRect(inner.adjusted(0, 0, -1, -1));
        }
        if (option.state & QStyle::State_Selected) {
            p->setPen(QPen(option.palette.color(QPalette::Highlight), 1, Qt::DotLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), CColorBox::kItemHeight};
    }
};

}  // namespace

CColorComboBoxEx::CColorComboBoxEx(const std::vector<COLORREF>& palette, bool automatic,
                                   QWidget* parent)
    : QComboBox(parent), box_(CColorBox::FromPalette(palette, automatic)) {
    FillItems();
}

// The unnamed flag isn't read; it only sets this signature apart from the palette one.
CColorComboBoxEx::CColorComboBoxEx(const std::vector<std::uint32_t>& colors, bool automatic, bool,
                                   QWidget* parent)
    : QComboBox(parent), box_(colors, automatic) {
    FillItems();
}

void CColorComboBoxEx::FillItems() {
    // A combo box doesn't own its delegate, so the delegate gets the combo box as its parent to be
    // deleted with it.
    setItemDelegate(new ColorItemDelegate(this));
    for (std::uint32_t value : box_.Items()) {
        addItem(value == CLR_AUTOMATIC_ITEM ? QStringLiteral("automatic") : QString(), value);
        setItemData(count() - 1, ItemQColor(value), Qt::DecorationRole);
    }
}

std::uint32_t CColorComboBoxEx::GetItemColor(int index) const {
    // An index outside the list has no data and gives 0, the same value as black.
    return itemData(index).toUInt();
}

bool CColorComboBoxEx::GetColors(std::vector<std::uint32_t>& out) const {
    out.clear();
    for (int i = 0; i < count(); ++i)
        out.push_back(GetItemColor(i));
    return box_.DiffersFromTable(out);
}

void CColorComboBoxEx::SelectColor(std::uint32_t color) {
    // Cleared first, so that a colour no entry has leaves nothing selected.
    setCurrentIndex(-1);
    for (int i = 0; i < count(); ++i)
        if (GetItemColor(i) == color) {
            setCurrentIndex(i);
            return;
        }
}

}  // namespace uikit
