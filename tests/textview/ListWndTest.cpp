/*
 * Checks the owner-drawn list window at two levels: its list object is called directly for
 * storage, positions and scroll limits, and its widget gets synthetic mouse and key input for
 * selection. SizedList stands in for a real owner by encoding an item's size in its data pointer,
 * so expected positions are plain sums of small numbers. Notification codes gather in notes, which
 * tests clear just before a step that must stay silent. Tests that depend on the viewport's size
 * resize and show the window before they measure or click.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <vector>

#include "textview/ListWnd.h"

namespace {

using textview::CListWnd;
using textview::ListKey;
using textview::OwnerDrawList;

// Items whose data is their height; every item is 100 wide unless its data says more.
class SizedList : public CListWnd {
public:
    explicit SizedList(bool multiple = true) : CListWnd(multiple) {
        // Records the codes in the order they arrive, so a test can check both what was reported
        // and that nothing was.
        connect(this, &CListWnd::notified, [this](int code) { notes.push_back(code); });
    }
    // Appends to what is already there. The height itself is stored as the pointer value, so an
    // item's data must never be dereferenced.
    void Fill(const std::vector<int>& heights) {
        for (const int h : heights)
            List().AddString(reinterpret_cast<void*>(static_cast<std::intptr_t>(h)));
    }
    std::vector<int> notes;

protected:
    CSize MeasureItem(void* item) override {
        // Undoes the cast made in Fill. A value above 1000 is taken as a width with a fixed height
        // of 20: 30 measures 100 by 30, while 3000 measures 3000 by 20.
        const auto h = static_cast<int>(reinterpret_cast<std::intptr_t>(item));
        return {h > 1000 ? h : 100, h > 1000 ? 20 : h};
    }
};

// The top of every item as a plain sum, for checking the cached walks.
std::vector<int> Tops(const std::vector<int>& heights) {
    // The leading 0 makes the result one longer than the input, and its last entry is the total
    // height: {20, 5} gives {0, 20, 25}.
    std::vector<int> tops{0};
    for (const int h : heights)
        tops.push_back(tops.back() + h);
    return tops;
}

// The y comes from the item's rectangle at the time of the call, so work it out again after
// scrolling or changing the items.
QPoint ItemCentre(SizedList& w, int index) {
    CRect r;
    w.List().GetItemRect(index, r);
    return {10, (r.top + r.bottom) / 2};
}

}  // namespace

TEST(ListWindow, ItemStorageDoublesAndShrinks) {
    SizedList w;
    std::vector<std::size_t> capacities;
    for (int i = 0; i < 5; ++i) {
        w.List().AddString(nullptr);
        capacities.push_back(w.List().StorageCapacity());
    }
    // Capacity doubles only when an item no longer fits, so the fourth item reuses the room made
    // by the third.
    EXPECT_EQ(capacities, (std::vector<std::size_t>{1, 2, 4, 4, 8}));
    // Both indexes are inclusive: items 0 and 1 go, and the result is the 3 items left.
    EXPECT_EQ(w.List().DeleteString(0, 1), 3);
    EXPECT_EQ(w.List().StorageCapacity(), 4u);  // 3 used, 5 free: shrunk to 3 + 1
    w.List().ResetContent();
    EXPECT_EQ(w.List().StorageCapacity(), 1u);
    // -1 stands for no caret.
    EXPECT_EQ(w.List().GetCaretIndex(), -1);
}

TEST(ListWindow, PositionsFromTheCacheMatchPlainSums) {
    const std::vector<int> heights = {20, 5, 40, 1, 17, 30, 8, 12, 0, 25, 9};
    // These are 0, 20, 25, 65, 66, 83, 113, 121, 133, 133, 158 and 167. Items 8 and 9 share a top
    // because item 8 has no height.
    const std::vector<int> tops = Tops(heights);
    const int count = static_cast<int>(heights.size());
    // Query orders that walk from the start, the end and the cached item in both directions.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                                                  {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
                                                  {6, 2, 9, 1, 10, 5, 7, 3},
                                                  {4, 4, 11, 0, 8}};
    for (const auto& order : orders) {
        SizedList w;
        w.Fill(heights);
        for (const int i : order) {
            // Index 11 is one past the last item and must give the total height, 167.
            EXPECT_EQ(w.List().GetItemTop(i), tops[static_cast<std::size_t>(i)]) << i;
            // Asking for a top moves the cache to that index, so the order of the queries decides
            // where the next walk starts.
            EXPECT_EQ(w.List().CacheIndex(), i);
            // Goes three pixels past both ends of the content: positions above it belong to item 0
            // and positions below it to the last item.
            for (int y = -3; y < tops.back() + 3; ++y) {
                int expected = 0;
                for (int k = 0; k < count; ++k) {
                    // An item without height can't be hit, so y 133 belongs to item 9 and not to
                    // item 8, which has the same top.
                    if (heights[static_cast<std::size_t>(k)] > 0 &&
                        y >= tops[static_cast<std::size_t>(k)])
                        expected = k;
                }
                ASSERT_EQ(w.List().ItemFromPos(y), expected) << "y " << y << " after " << i;
            }
        }
    }
    // Removal keeps a cache after the removed items exact.
    SizedList w;
    w.Fill(heights);
    // Puts the cache on item 9, whose top is 133, behind the range about to be removed.
    w.List().GetItemTop(9);
    w.List().DeleteString(2, 4);
    // Three items go, 2 to 4 inclusive, so cached index 9 becomes 6. Their heights 40, 1 and 17
    // add up to 58, which moves the top from 133 to 75.
    EXPECT_EQ(w.List().CacheIndex(), 6);
    EXPECT_EQ(w.List().GetItemTop(6), tops[9] - 58);
    w.List().GetItemTop(3);
    w.List().DeleteItem(3);
    EXPECT_EQ(w.List().GetItemTop(4), 20 + 5 + 30 + 12);  // the cached item removed
    // An empty list has no item to clamp to, so the answer is -1.
    EXPECT_EQ(SizedList().List().ItemFromPos(0), -1);
}

TEST(ListWindow, ScrollRangesFollowTheContent) {
    SizedList w;
    w.resize(200, 100);
    w.show();
    const int bar = w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w);
    // The viewport's size as it would be with no scroll bars. The expected limits start from it
    // and take off the width of a bar where one shows.
    const QSize full = w.maximumViewportSize();
    w.Fill({30, 30, 30});
    EXPECT_EQ(w.List().VerticalLimit(), 0);
    EXPECT_EQ(w.List().HorizontalLimit(), 0);
    w.Fill({30});  // 120 high: the vertical bar appears
    EXPECT_EQ(w.List().VerticalLimit(), 120 - full.height());
    EXPECT_EQ(w.verticalScrollBar()->maximum(), 120 - full.height());

    // A fixed extent holds the bars until it is set again.
    w.List().SetHorizontalExtent(full.width() - bar);
    // The new item is 3000 wide, but the fixed extent just fits beside the vertical bar, so there
    // is still nothing to scroll sideways.
    w.Fill({3000});
    EXPECT_EQ(w.List().HorizontalLimit(), 0);
    w.List().SetHorizontalExtent(full.width() + 50);
    // The vertical bar has already taken its width from the view, so the extent sticks out by 50
    // plus that width.
    EXPECT_EQ(w.List().HorizontalLimit(), 50 + bar);
    // The horizontal bar now takes height as well. The content is four items of 30 and one of 20,
    // 140 in total.
    EXPECT_EQ(w.List().VerticalLimit(), 140 - (full.height() - bar));

    w.List().ScrollVertical(textview::ScrollAction::Bottom);
    EXPECT_EQ(w.verticalScrollBar()->value(), w.List().VerticalLimit());
    w.List().ScrollVertical(textview::ScrollAction::LineUp);
    // One line step is 8 pixels.
    EXPECT_EQ(w.List().VerticalPos(), w.List().VerticalLimit() - 8);
    // The link works both ways: scrolling the list moves the bar, and moving the bar scrolls the
    // list.
    w.verticalScrollBar()->setValue(3);
    EXPECT_EQ(w.List().VerticalPos(), 3);
}

TEST(ListWindow, MouseSelection) {
    SizedList w;
    w.resize(200, 300);
    w.show();
    w.Fill({20, 20, 20, 20, 20, 20});
    QWidget* view = w.viewport();
    const auto sel = [&] { return w.List().GetSelItems(); };

    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, ItemCentre(w, 2));
    EXPECT_EQ(sel(), (std::vector<int>{2}));
    EXPECT_EQ(w.List().GetCaretIndex(), 2);
    // The toggled item becomes the fixed end of the next Shift block, which is why the click on
    // item 0 selects 0 to 4 and not 0 to 2.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, ItemCentre(w, 4));
    EXPECT_EQ(sel(), (std::vector<int>{2, 4}));
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, ItemCentre(w, 0));
    EXPECT_EQ(sel(), (std::vector<int>{0, 1, 2, 3, 4}));  // from the toggled item
    w.notes.clear();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 250));
    EXPECT_EQ(sel(), (std::vector<int>{0, 1, 2, 3, 4}));  // below the last item
    EXPECT_TRUE(w.notes.empty());

    w.List().ClearSelection();
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, ItemCentre(w, 3));
    EXPECT_EQ(sel(), (std::vector<int>{0, 1, 2, 3}));  // nothing selected: from item 0

    // Dragging selects from the press to the item under the mouse, without notifications.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, ItemCentre(w, 1));
    // Drops whatever the press reported, so that only the drag and the release are checked for
    // silence.
    w.notes.clear();
    // A move has no button of its own. The left button is passed as held down, which marks this
    // move as part of a drag.
    QMouseEvent move(QEvent::MouseMove, ItemCentre(w, 3), view->mapToGlobal(ItemCentre(w, 3)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, ItemCentre(w, 3));
    EXPECT_EQ(sel(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w.List().GetCaretIndex(), 3);
    EXPECT_TRUE(w.notes.empty());
    EXPECT_FALSE(w.List().IsDragging());

    // In single-selection mode Ctrl still toggles after clearing, so nothing may stay selected.
    SizedList single(false);
    single.resize(200, 300);
    single.show();
    single.Fill({20, 20});
    QTest::mouseClick(single.viewport(), Qt::LeftButton, Qt::NoModifier, ItemCentre(single, 1));
    QTest::mouseClick(single.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      ItemCentre(single, 1));
    EXPECT_TRUE(single.List().GetSelItems().empty());
}

TEST(ListWindow, KeySelectionAndScrolling) {
    SizedList w;
    w.resize(200, 100);
    w.show();
    w.Fill({20, 20, 20, 20, 20, 20, 20, 20, 20, 20});
    const auto sel = [&] { return w.List().GetSelItems(); };

    QTest::keyClick(&w, Qt::Key_Down);  // no caret: item 0
    EXPECT_EQ(w.List().GetCaretIndex(), 0);
    QTest::keyClick(&w, Qt::Key_Up);  // at the top: nothing
    EXPECT_EQ(sel(), (std::vector<int>{0}));
    QTest::keyClick(&w, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&w, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(sel(), (std::vector<int>{0, 1, 2}));
    // The block's fixed end stays at item 0 while the caret moves back from 2 to 1.
    QTest::keyClick(&w, Qt::Key_Up, Qt::ShiftModifier);  // the block shrinks
    EXPECT_EQ(sel(), (std::vector<int>{0, 1}));
    QTest::keyClick(&w, Qt::Key_End);
    EXPECT_EQ(sel(), (std::vector<int>{9}));
    EXPECT_EQ(w.List().VerticalPos(), w.List().VerticalLimit());
    // The block now runs from item 9, chosen by End, up to item 0, and the view follows the caret
    // to the top.
    QTest::keyClick(&w, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(sel().size(), 10u);
    EXPECT_EQ(w.List().VerticalPos(), 0);

    // Moving down past the window's bottom scrolls the caret item into view.
    QTest::keyClick(&w, Qt::Key_Home);
    const int rows = w.List().Client().cy / 20;
    for (int i = 0; i < rows; ++i)
        QTest::keyClick(&w, Qt::Key_Down);
    // The view scrolls just far enough to show the caret item's bottom. With a client height of
    // 98, rows is 4, item 4 ends at 100 and the position becomes 2.
    EXPECT_EQ(w.List().VerticalPos(), (rows + 1) * 20 - w.List().Client().cy);

    // Page Down over an item taller than the page only scrolls.
    SizedList tall;
    tall.resize(200, 100);
    tall.show();
    tall.Fill({20, 400, 20});
    QTest::keyClick(&tall, Qt::Key_Down);
    QTest::keyClick(&tall, Qt::Key_Down);
    // Two presses of Down have put the caret on the item 400 high, which can't fit in the window.
    const int before = tall.List().VerticalPos();
    tall.notes.clear();
    QTest::keyClick(&tall, Qt::Key_PageDown);
    EXPECT_EQ(tall.List().GetCaretIndex(), 1);
    EXPECT_GT(tall.List().VerticalPos(), before);
    EXPECT_TRUE(tall.notes.empty());
}

TEST(ListWindow, FocusGivesAnEmptyCaretTheFirstItem) {
    SizedList w;
    w.Fill({20, 20});
    w.List().FocusIn();
    EXPECT_EQ(w.List().GetCaretIndex(), 0);
    EXPECT_EQ(w.List().GetSelItems(), (std::vector<int>{0}));
    // Exactly one code arrives: item 0 becomes selected without a selection notification of its
    // own.
    EXPECT_EQ(w.notes, (std::vector<int>{textview::notifySetFocus}));
    // Deleting the caret's own last item moves it to the new last item; emptying clears it.
    w.List().SetCurSel(1, true);
    w.List().DeleteItem(1);
    EXPECT_EQ(w.List().GetCaretIndex(), 0);
    w.List().DeleteItem(0);
    EXPECT_EQ(w.List().GetCaretIndex(), -1);
}
