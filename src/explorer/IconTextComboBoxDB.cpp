/*
 * Paints combo box entries whose text encodes an image number and an indent, and fills such a box
 * for table types. The closed field (paintEvent) and the rows of the drop-down list (the delegate)
 * both go through PaintEntry, so an entry looks alike in both places apart from the indent. The
 * inserting methods of CXTableComboBox encode the text and attach a number as item data; the
 * getters strip the one and check the other.
 */
#include "explorer/IconTextComboBoxDB.h"

#include <QAbstractItemDelegate>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "explorer/model/IconTextEntry.h"
#include "platform/qt/AnsiText.h"

using uikit::ImageList;

using platform::qt::FromAnsi;
using platform::qt::ToAnsi;

namespace explorer {

class CIconTextComboBoxDB::Delegate final : public QAbstractItemDelegate {
public:
    // The combo box is also the delegate's QObject parent, so the delegate is destroyed with it
    // and the reference stays valid for the delegate's life.
    explicit Delegate(CIconTextComboBoxDB& combo) : QAbstractItemDelegate(&combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        combo_.PaintEntry(*painter, option.rect, index.data().toString(),
                          option.state.testFlag(QStyle::State_Selected), true);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kItemHeight};
    }

private:
    CIconTextComboBoxDB& combo_;
};

CIconTextComboBoxDB::CIconTextComboBoxDB(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new Delegate(*this));  // owned by this combo box
}

CIconTextComboBoxDB::CIconTextComboBoxDB(const QImage& strip, QColor mask, QWidget* parent)
    : CIconTextComboBoxDB(parent) {
    m_images = ImageList::FromStrip(strip, mask);
}

void CIconTextComboBoxDB::PaintEntry(QPainter& painter, QRect rect, const QString& entry,
                                     bool selected, bool inList) const {
    const QPalette& colours = palette();
    painter.save();
    painter.fillRect(rect, colours.color(QPalette::Base));
    const std::string text = ToAnsi(entry) + " ";
    const IconTextEntry parsed = ParseIconTextEntry(text);
    int left = rect.left();
    // An indent of 2 moves the list entry 16 pixels right, and 18 with the margin below. The
    // closed field ignores the indent.
    if (inList)
        left += kIndentStep * parsed.indent;
    left += 2;
    if (m_images && m_images->Contains(parsed.image)) {
        m_images->Draw(
            painter, parsed.image, QPoint(left, rect.top()),
            selected ? std::optional<QColor>(colours.color(QPalette::Highlight)) : std::nullopt);
        left += 18;
    }
    std::string shown = text.substr(parsed.position);
    shown.pop_back();  // the blank added for decoding
    const QString label = FromAnsi(shown);
    // QRect::right() is the last pixel inside, hence the + 1: from 20 to a right edge of 99 there
    // are 80 pixels. The maximum keeps a field narrower than its image from giving a negative
    // width.
    const QRect area(left, rect.top(), std::max(0, rect.right() - left + 1), rect.height());
    QRect extent = painter.fontMetrics().boundingRect(
        area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    if (selected) {
        extent.translate(0, 1);
        painter.fillRect(extent, colours.color(QPalette::Highlight));
        painter.setPen(colours.color(QPalette::HighlightedText));
    } else {
        painter.setPen(colours.color(QPalette::Text));
    }
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    if (selected) {
        painter.setPen(QPen(colours.color(QPalette::HighlightedText), 1, Qt::DotLine));
        // An outline drawn with a one-pixel pen extends one pixel past the rectangle's size, so it
        // is shrunk to stay on the filled highlight.
        painter.drawRect(extent.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void CIconTextComboBoxDB::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws just the frame and the arrow; text and icon are emptied because PaintEntry
    // draws them, decoded, in the edit field.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0)
        PaintEntry(painter, field, currentText(), false, false);
    else
        painter.fillRect(field, palette().color(QPalette::Base));
}

// An index outside the entries appends: with three entries, -1 and 7 both become 3. The position
// used is returned.
int CXTableComboBox::Insert(int index, const std::string& entry, int value) {
    const int at = index < 0 || index > count() ? count() : index;
    insertItem(at, FromAnsi(entry), value);
    return at;
}

int CXTableComboBox::AddString(const std::string& text) {
    return InsertString(-1, text);
}

// The image goes into the text alone. The item data is 0, so GetEntryImage reports 0 for such an
// entry whatever image is drawn.
int CXTableComboBox::InsertString(int index, const std::string& text) {
    return Insert(index, FormatIconTextEntry(text, TableTypeImageOf(text), 0), 0);
}

int CXTableComboBox::AddItem(const std::string& text, int image) {
    return Insert(-1, FormatIconTextEntry(text, image, 0), image);
}

int CXTableComboBox::AddSubItem(const std::string& text, int image) {
    return AddSubItemAt(text, 1, image);
}

// The shift applies to the encoded image: image 2 is written as 11, while GetEntryImage gives 0.
int CXTableComboBox::AddSubItemAt(const std::string& text, int indent, int image) {
    return Insert(-1, FormatIconTextEntry(text, image + kSubItemImageOffset, indent), 0);
}

std::string CXTableComboBox::GetEntryText(int index) const {
    if (index < 0 || index >= count())
        return {};
    return StripIconTextEntry(ToAnsi(itemText(index)));
}

int CXTableComboBox::GetEntryImage(int index) const {
    if (index < 0 || index >= count())
        return 0;
    return TableComboImageOf(itemData(index).toLongLong());
}

}  // namespace explorer
