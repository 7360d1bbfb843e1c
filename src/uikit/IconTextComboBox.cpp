/*
 * Each item keeps its control string as the combo box's own text and everything needed for drawing
 * as an IconTextItem record under kIconTextItemRole. AddItem writes both, and GetItemInfo is the
 * single way back to the record. The delegate paints the list rows and paintEvent paints the
 * closed box; both fetch the record there, add the shared images_ and hand the result to
 * PaintIconTextItem.
 */
#include "uikit/IconTextComboBox.h"

#include <QAbstractItemDelegate>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "platform/qt/AnsiText.h"

namespace uikit {

class CIconTextComboBox::Delegate final : public QAbstractItemDelegate {
public:
    explicit Delegate(CIconTextComboBox& combo) : QAbstractItemDelegate(&combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The view's row is used directly as the combo box index, so the record comes from the
        // combo box and not from the index's own data.
        const std::optional<IconTextItem> item = combo_.GetItemInfo(index.row());
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        IconTextPaint paint;
        paint.row = option.rect;
        // Points into the local copy above, which must outlive the PaintIconTextItem call; null
        // when the row has no record.
        paint.item = item ? &*item : nullptr;
        paint.images = combo_.images_ ? &*combo_.images_ : nullptr;
        paint.selected = selected;
        paint.highlighted = selected;
        paint.focused = selected;
        paint.enabled = combo_.isEnabled();
        painter->save();
        painter->setFont(option.font);
        PaintIconTextItem(*painter, option.palette, paint);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), ItemHeight};
    }

private:
    CIconTextComboBox& combo_;
};

CIconTextComboBox::CIconTextComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new Delegate(*this));  // owned by this combo box
}

CIconTextComboBox::CIconTextComboBox(const QImage& bitmap, QColor mask, QWidget* parent)
    : CIconTextComboBox(parent) {
    SetImages(bitmap, mask);
}

void CIconTextComboBox::SetImages(const QImage& bitmap, QColor mask) {
    images_ = ImageList::FromStrip(bitmap, mask);
    update();
}

int CIconTextComboBox::AddItem(std::string_view text, int imageIndex, int indentLevel,
                               std::optional<std::string_view> displayText,
                               std::uint32_t userData) {
    IconTextItem record;
    record.userData = userData;
    // Only a missing displayText falls back to text; one that is present but empty is kept as
    // empty.
    record.displayText = std::string(displayText.value_or(text));
    record.imageIndex = imageIndex;
    record.indentLevel = indentLevel;
    addItem(platform::qt::FromAnsi(text));
    // addItem appends, so the new item is the last: with three items before the call, count() is
    // now 4 and the index 3.
    const int index = count() - 1;
    setItemData(index, QVariant::fromValue(record), kIconTextItemRole);
    return index;
}

std::optional<std::uint32_t> CIconTextComboBox::GetItemUserData(int index) const {
    const std::optional<IconTextItem> record = GetItemInfo(index);
    return record ? std::optional(record->userData) : std::nullopt;
}

std::optional<IconTextItem> CIconTextComboBox::GetItemInfo(int index) const {
    // Also covers currentIndex() being -1 when nothing is selected, so paintEvent can pass it on
    // unchecked.
    if (index < 0 || index >= count()) {
        return std::nullopt;
    }
    const QVariant record = itemData(index, kIconTextItemRole);
    // Items added through plain QComboBox calls carry no record and end here.
    if (!record.canConvert<IconTextItem>()) {
        return std::nullopt;
    }
    return record.value<IconTextItem>();
}

void CIconTextComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are emptied so that the style draws none of its own beneath the record's.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    // The box shows the current item without its indent.
    const std::optional<IconTextItem> item = GetItemInfo(currentIndex());
    IconTextPaint paint;
    paint.row =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    paint.item = item ? &*item : nullptr;
    paint.images = images_ ? &*images_ : nullptr;
    paint.selected = hasFocus();
    paint.highlighted = hasFocus();
    paint.focused = hasFocus();
    paint.indent = false;
    paint.enabled = isEnabled();
    PaintIconTextItem(painter, palette(), paint);
}

}  // namespace uikit
