#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "uikit/IconTextComboBox.h"
#include "uikit/IconTextListBox.h"

using uikit::CIconTextComboBox;
using uikit::CIconTextListBox;
using uikit::IconTextItem;
using uikit::IconTextLayout;

namespace {

// Three 16-pixel images in blue, green and yellow on a magenta mask.
QImage ImageStrip() {
    QImage strip(48, 16, QImage::Format_RGB32);
    strip.fill(Qt::magenta);
    QPainter painter(&strip);
    painter.fillRect(2, 2, 12, 12, Qt::blue);
    painter.fillRect(18, 2, 12, 12, Qt::green);
    painter.fillRect(34, 2, 12, 12, Qt::yellow);
    return strip;
}

// A multiple-selection list with check images, shown, holding three items.
class CheckListTest : public ::testing::Test {
protected:
    CheckListTest() : list(ImageStrip(), Qt::magenta) {
        list.setSelectionMode(QAbstractItemView::MultiSelection);
        list.EnableCheckImages(true);
        list.AddItem("frag1.ab1", 0, 0, "Fragment one", 11);
        list.AddItem("frag2.ab1", 1, 1, std::nullopt, 22);
        list.AddItem("frag3.ab1", 7, 2, "Image index beyond the list", 33);
        list.resize(300, 100);
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    void ClickAt(QPoint point) { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, point); }
    std::vector<bool> Selection() const {
        std::vector<bool> selected;
        for (int i = 0; i < list.count(); ++i) {
            selected.push_back(list.item(i)->isSelected());
        }
        return selected;
    }

    CIconTextListBox list;
};

TEST_F(CheckListTest, ClickingTheTextMovesTheCaretOnlyAndClickingTheCheckToggles) {
    QSignalSpy changes(&list, &CIconTextListBox::selChange);
    list.setCurrentRow(0, QItemSelectionModel::NoUpdate);

    // The text of the second item: the caret moves, the parent hears of it, nothing is
    // selected.
    ClickAt(list.ItemLayout(1).text.center());
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false}));

    // Its check image (indented by one level): selected, and told.
    ASSERT_TRUE(list.ItemLayout(1).check.has_value());
    ClickAt(list.ItemLayout(1).check->center());
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(changes.count(), 2);

    // The third item's check: selected too, caret there.
    ClickAt(list.ItemLayout(2).check->center());
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(list.currentRow(), 2);

    // Clicking the second item's text and then its check again: unselected; the third stays.
    ClickAt(list.ItemLayout(1).text.center());
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true, true}));
    ClickAt(list.ItemLayout(1).check->center());
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(list.GetSelectedTexts(), std::vector<std::string>{"frag3.ab1"});
}

TEST_F(CheckListTest, AnImageIndexBeyondTheImagesShowsNoImageAndNoGap) {
    const IconTextLayout withImage = list.ItemLayout(0);
    const IconTextLayout beyond = list.ItemLayout(2);
    ASSERT_TRUE(withImage.image.has_value());
    EXPECT_FALSE(beyond.image.has_value());
    // Indent 2 (16 pixels) and no image: the text starts 18 pixels before where an image
    // would push it.
    EXPECT_EQ(beyond.text.left() - withImage.text.left(), 2 * 8 - 18);
    EXPECT_EQ(withImage.check->left(), list.visualItemRect(list.item(0)).left() + 2);
    EXPECT_EQ(withImage.image->left(), withImage.check->left() + 17);
    EXPECT_EQ(withImage.text.left(), withImage.image->left() + 18);
}

TEST_F(CheckListTest, TheDisplayTextIsDrawnAndTheControlStringsAreReturned) {
    list.item(0)->setSelected(true);
    list.item(1)->setSelected(true);
    EXPECT_EQ(list.GetSelectedTexts(), (std::vector<std::string>{"frag1.ab1", "frag2.ab1"}));
    const std::optional<IconTextItem> first = list.GetItemInfo(0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->displayText, "Fragment one");
    EXPECT_EQ(list.GetItemInfo(1)->displayText, "frag2.ab1");
    EXPECT_EQ(list.GetItemUserData(2), 33u);
    EXPECT_FALSE(list.GetItemUserData(-1).has_value());
    EXPECT_FALSE(list.GetItemInfo(3).has_value());
    // The row is as wide as the display text, not the control string.
    EXPECT_EQ(list.ItemLayout(0).text.width(),
              list.fontMetrics().horizontalAdvance(QStringLiteral(" Fragment one ")));
}

TEST_F(CheckListTest, OnlyTheTextOfTheCaretItemIsHighlightedAndTheImageIsDrawn) {
    QApplication::setActiveWindow(&list);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.setFocus();
    list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
    const QImage shot = list.viewport()->grab().toImage();
    const QColor highlight = list.palette().color(QPalette::Highlight);
    const IconTextLayout layout = list.ItemLayout(0);
    // Inside the text's rectangle the highlight, right of it the window colour.
    const QPoint inside(layout.text.left() + 1, layout.text.center().y());
    const QPoint after(layout.text.right() + 4, layout.text.center().y());
    EXPECT_EQ(shot.pixelColor(inside), highlight);
    EXPECT_EQ(shot.pixelColor(after), list.palette().color(QPalette::Base));
    // The first image (blue), blended with the highlight: blue shows through, magenta never.
    const QColor image = shot.pixelColor(layout.image->left() + 8, layout.image->top() + 8);
    EXPECT_GT(image.blue(), image.red());
    const QColor corner = shot.pixelColor(layout.image->left() + 0, layout.image->top() + 0);
    EXPECT_NE(corner, QColor(Qt::magenta));
}

TEST(CIconTextListBox, ASingleSelectionListSelectsByClickingAnywhere) {
    CIconTextListBox list;
    list.AddItem("a", -1, 0, std::nullopt, 1);
    list.AddItem("b", -1, 0, std::nullopt, 2);
    list.resize(200, 80);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.ItemLayout(1).text.center());
    EXPECT_TRUE(list.item(1)->isSelected());
    EXPECT_FALSE(list.HasCheckImages());
}

// The leftmost column of the combo box's picture where `colour` appears, or -1.
int FirstColumnOf(const QImage& image, const QColor& colour) {
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) == colour) {
                return x;
            }
        }
    }
    return -1;
}

TEST(CIconTextComboBox, TheBoxShowsAnIndentedItemWithoutItsIndentAndTheListWithIt) {
    CIconTextComboBox combo(ImageStrip(), Qt::magenta);
    combo.AddItem("flat", 0, 0, "shown", 1);
    combo.AddItem("deep", 0, 3, "shown", 2);
    combo.resize(200, 30);
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    // The two items look the same but for the indent: in the box they look the same.
    combo.setCurrentIndex(0);
    const QImage flat = combo.grab().toImage();
    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.grab().toImage(), flat);
    EXPECT_EQ(combo.GetItemUserData(1), 2u);
    EXPECT_EQ(combo.GetItemInfo(1)->indentLevel, 3);

    // In the drop-down list the same items are 3 * 8 pixels apart.
    auto* delegate = combo.view()->itemDelegate();
    auto paintRow = [&](int row) {
        QImage image(200, 16, QImage::Format_ARGB32);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.palette = combo.palette();
        option.font = combo.font();
        delegate->paint(&painter, option, combo.model()->index(row, 0));
        painter.end();
        return FirstColumnOf(image, QColor(Qt::blue));
    };
    EXPECT_EQ(paintRow(1) - paintRow(0), 24);
}

TEST(CIconTextComboBox, ADisabledBoxUsesTheButtonFace) {
    CIconTextComboBox combo;
    combo.AddItem("x", -1, 0, std::nullopt, 0);
    QImage image(100, 16, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.palette = combo.palette();
    combo.setEnabled(false);
    combo.view()->itemDelegate()->paint(&painter, option, combo.model()->index(0, 0));
    painter.end();
    EXPECT_EQ(image.pixelColor(99, 8), combo.palette().color(QPalette::Button));
}

}  // namespace
