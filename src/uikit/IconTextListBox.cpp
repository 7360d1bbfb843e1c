/*
 * Keeps each row's record in the item's data under one role, and reads it back from there for
 * painting, queries and hit testing. AddItem writes the record, the delegate hands it to
 * PaintIconTextItem, and ItemLayout repeats the same layout for the mouse code. The delegate reads
 * the list's images and check images at each paint, so changing either only needs a viewport
 * update. In multiple-selection mode the mouse handlers take over left clicks and drags from
 * QListWidget, and selection and caret then change separately.
 */
#include "uikit/IconTextListBox.h"

#include <QAbstractItemDelegate>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/AnsiText.h"

namespace uikit {

namespace {

// An item added by some other way than AddItem has no record under the role; the conversion test
// turns that into "nothing" instead of a default record that looks real.
std::optional<IconTextItem> RecordOf(const QModelIndex& index) {
    const QVariant record = index.data(kIconTextItemRole);
    if (!record.canConvert<IconTextItem>()) {
        return std::nullopt;
    }
    return record.value<IconTextItem>();
}

}  // namespace

// Translates Qt's style option into an IconTextPaint. It is a child of the list it refers to, so
// the reference lasts as long as the delegate does.
class CIconTextListBox::Delegate final : public QAbstractItemDelegate {
public:
    explicit Delegate(CIconTextListBox& list) : QAbstractItemDelegate(&list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const std::optional<IconTextItem> item = RecordOf(index);
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const bool focused = option.state.testFlag(QStyle::State_HasFocus);
        IconTextPaint paint;
        paint.row = option.rect;
        // Points into the local optional above, which outlives the paint call below. Without a
        // record the pointer is null and just the background is drawn.
        paint.item = item ? &*item : nullptr;
        paint.images = list_.images_ ? &*list_.images_ : nullptr;
        paint.checks = list_.checks_.get();
        paint.selected = selected;
        // With check images the check shows the selection and the text the caret.
        paint.highlighted = list_.checks_ ? focused : selected;
        paint.focused = focused;
        // PaintIconTextItem changes the pen and the line below the font; the view uses the same
        // painter for the following rows, so its state is put back.
        painter->save();
        // Must be set before painting, because the text's width is measured with the painter's own
        // font metrics.
        painter->setFont(option.font);
        PaintIconTextItem(*painter, option.palette, paint);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), ItemHeight};
    }

private:
    CIconTextListBox& list_;
};

CIconTextListBox::CIconTextListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new Delegate(*this));  // owned by this list
    // Lets the view take one size hint for all rows, which holds because the delegate answers the
    // same height for each.
    setUniformItemSizes(true);
}

CIconTextListBox::CIconTextListBox(const QImage& bitmap, QColor mask, QWidget* parent)
    : CIconTextListBox(parent) {
    SetImages(bitmap, mask);
}

CIconTextListBox::~CIconTextListBox() = default;

void CIconTextListBox::SetImages(const QImage& bitmap, QColor mask) {
    images_ = ImageList::FromStrip(bitmap, mask);
    viewport()->update();
}

void CIconTextListBox::EnableCheckImages(bool enable) {
    // Enabling twice keeps the existing images. Whether checks_ is null is also the on/off state
    // that painting, layout and HasCheckImages go by.
    if (enable && !checks_) {
        checks_ = std::make_unique<ImageList>(ImageList::CheckImages());
    } else if (!enable) {
        checks_.reset();
    }
    viewport()->update();
}

// Two strings are stored: `text` becomes the item's own text, which GetSelectedTexts returns,
// while the record holds the one that is drawn. A display text that is given but empty counts as
// given, so just the blanks around it are drawn.
int CIconTextListBox::AddItem(std::string_view text, int imageIndex, int indentLevel,
                              std::optional<std::string_view> displayText, std::uint32_t userData) {
    auto* item = new QListWidgetItem(platform::qt::FromAnsi(text));  // owned by the list
    IconTextItem record;
    record.userData = userData;
    record.displayText = std::string(displayText.value_or(text));
    record.imageIndex = imageIndex;
    record.indentLevel = indentLevel;
    item->setData(kIconTextItemRole, QVariant::fromValue(record));
    addItem(item);
    // Asked after the insertion, so the index is right even if the list has put the item somewhere
    // other than the end.
    return row(item);
}

std::optional<std::uint32_t> CIconTextListBox::GetItemUserData(int index) const {
    const std::optional<IconTextItem> record = GetItemInfo(index);
    return record ? std::optional(record->userData) : std::nullopt;
}

std::optional<IconTextItem> CIconTextListBox::GetItemInfo(int index) const {
    if (index < 0 || index >= count()) {
        return std::nullopt;
    }
    return RecordOf(model()->index(index, 0));
}

std::vector<std::string> CIconTextListBox::GetSelectedTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->isSelected()) {
            texts.push_back(platform::qt::ToAnsi(item(i)->text()));
        }
    }
    return texts;
}

// Takes the same inputs as the delegate's painting, with the list's font metrics for the text
// width. An index outside the list gives a layout with no check, no image and an empty text
// rectangle.
IconTextLayout CIconTextListBox::ItemLayout(int index) const {
    const std::optional<IconTextItem> record = GetItemInfo(index);
    if (!record) {
        return {};
    }
    return LayOutIconTextItem(visualItemRect(item(index)), record->indentLevel, checks_ != nullptr,
                              images_ && images_->Contains(record->imageIndex), fontMetrics(),
                              IconTextShownText(*record));
}

// Left clicks on an item of a multiple-selection list are handled here in full; other buttons,
// other modes and clicks on empty space go to QListWidget. A click in the check zone toggles the
// item, and a click anywhere in the row moves the caret there.
void CIconTextListBox::mousePressEvent(QMouseEvent* event) {
    if (selectionMode() != QAbstractItemView::MultiSelection || event->button() != Qt::LeftButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    QListWidgetItem* hit = itemAt(point);
    if (hit == nullptr) {
        QListWidget::mousePressEvent(event);
        return;
    }
    const int index = row(hit);
    const IconTextLayout layout = ItemLayout(index);
    // The check zone is where the check image is drawn, or would be drawn without check
    // images: the first 16 pixels after the indent.
    const QRect rect = visualItemRect(hit);
    // For a row starting at x 0 with indent level 2, the zone starts at 2 * 8 + 2 = 18 and covers
    // x 18 to 33 over the full row height. The 8 and 2 must stay equal to the indent step and left
    // margin in LayOutIconTextItem.
    const QRect zone =
        layout.check.value_or(QRect(rect.left() + GetItemInfo(index)->indentLevel * 8 + 2,
                                    rect.top(), ImageList::ImageWidth, rect.height()));
    bool changed = false;
    if (zone.contains(point)) {
        hit->setSelected(!hit->isSelected());
        changed = true;
    }
    if (currentItem() != hit) {
        // NoUpdate moves the caret alone; a plain setCurrentItem would also change the selection
        // according to the selection mode.
        setCurrentItem(hit, QItemSelectionModel::NoUpdate);
        changed = true;
    }
    setFocus(Qt::MouseFocusReason);
    event->accept();
    // One signal per click, even when it both toggled the item and moved the caret. Clicking the
    // current item outside its check zone changes nothing and stays silent.
    if (changed) {
        emit selChange();
    }
}

void CIconTextListBox::mouseMoveEvent(QMouseEvent* event) {
    // Dragging over a multiple-selection list selects nothing: only check clicks do.
    if (selectionMode() == QAbstractItemView::MultiSelection && event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

}  // namespace uikit
