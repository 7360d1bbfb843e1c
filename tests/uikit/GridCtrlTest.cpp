/*
 * Drives a grid widget with simulated keys, clicks and drags in a shown window and checks the
 * outcome: which cell is being edited, which records are left, what is painted and what reaches
 * the clipboard. The fixture holds the grid and a count of its invalid-value messages, both new
 * for every test. The model is filled and styled before the window is shown, and ResetContent
 * follows once it is exposed. Input then goes to the grid or to its open line edit, and edits,
 * selections and sizes are read back from the model, so the two must stay in step.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <optional>

#include "resources/ProgramImages.h"
#include "tests/uikit_model/GridTestSupport.h"
#include "uikit/GridCtrl.h"
#include "uikit/model/GridCopy.h"

using uikit::CGridCtrl;
using uikit::CGridModel;
using uikit::CRecBar;
using uikit::GridSelection;
using uikit::GS_DELETE;
using uikit::GS_INSERT;
using uikit::GS_RECORDBAR;
using uikit::GS_SELECTCOLUMNS;
using uikit::GS_SELECTROWS;
using uikit::GS_SIZECOLUMNS;
using uikit::GS_SIZEROWS;
using uikit::WriteGridText;

namespace {

// Row 2, column 3 gives 23, so a number names the cell it came from as long as columns stay below
// 10.
int RowTimesTen(int r, int c) {
    return r * 10 + c;
}

class GridCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.resize(400, 240);
        // The handler only counts, so a test can tell one refusal from several without any dialog
        // getting in the way.
        grid.SetInvalidValueHandler([this] { ++messages; });
    }
    // A failed ASSERT in this helper or in Edit returns from the helper alone; the calling test
    // still runs on.
    void Fill(const std::string& symbols, std::uint32_t style) {
        FillSymbolGrid(grid.Model(), symbols, RowTimesTen);
        grid.Model().Look().SetStyle(style);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.ResetContent();
    }
    // The model takes the edit position first; Sync then brings the widget into line with it, and
    // only after that is Edit() expected to return a line edit.
    void Edit(int row, int column) {
        ASSERT_TRUE(grid.Model().EditCell(row, column, true));
        grid.Sync();
        ASSERT_NE(grid.Edit(), nullptr);
    }
    std::pair<int, int> EditCell() const {
        return {grid.Model().GetEditRow(), grid.Model().GetEditColumn()};
    }
    // The result goes straight into mouse events on the grid, so CellRect has to be in the
    // widget's own pixel coordinates, scrolling included.
    QPoint CellCentre(int row, int column) const {
        const CRect r = grid.Model().CellRect(row, column);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    CGridCtrl grid;
    int messages = 0;
};

TEST_F(GridCtrlTest, KeysInTheEditMoveBetweenCells) {
    Fill("ACGT", 0x0102);
    Edit(0, 1);
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::pair<int, int> edit;
    };
    // Each step starts from the cell the one before it ended in, so rows can't be reordered or
    // removed alone. With four records and editable columns 1 to 4, Tab from {0, 4} wraps to {1,
    // 1}, and Shift+Tab takes the same way back.
    const Step steps[] = {
        {Qt::Key_Right, Qt::NoModifier, {0, 2}},  // the whole text is selected: its end
        {Qt::Key_Tab, Qt::NoModifier, {0, 3}},
        {Qt::Key_Tab, Qt::NoModifier, {0, 4}},
        {Qt::Key_Tab, Qt::NoModifier, {1, 1}},  // wraps onto the first editable column
        {Qt::Key_Backtab, Qt::ShiftModifier, {0, 4}},
        {Qt::Key_Down, Qt::NoModifier, {1, 4}},
        {Qt::Key_Up, Qt::NoModifier, {0, 4}},
        {Qt::Key_End, Qt::ControlModifier, {3, 4}},
        {Qt::Key_Tab, Qt::NoModifier, {3, 4}},  // the last cell: nothing
        {Qt::Key_Home, Qt::ControlModifier, {0, 1}},
        {Qt::Key_Left, Qt::NoModifier, {0, 1}},  // nothing before the first record
    };
    for (const Step& s : steps) {
        QTest::keyClick(grid.Edit(), s.key, s.mods);
        EXPECT_EQ(EditCell(), s.edit) << QTest::toString(s.key);
        // Stops here if the move closed the edit, because the next round sends its key through
        // this pointer. Edit() is asked anew each time rather than kept.
        ASSERT_NE(grid.Edit(), nullptr);
        EXPECT_EQ(grid.Model().GetCurrentRecord(), s.edit.first);
    }
}

TEST_F(GridCtrlTest, ArrowsInsideTheTextMoveTheCaret) {
    Fill("AC", 0x0102);
    grid.Model().SetCellText(0, 1, "123");
    Edit(0, 1);
    // Placing the caret also drops the selection. With the whole text still selected, the first
    // Right would leave the cell instead of moving from 1 to 2.
    grid.Edit()->setCursorPosition(1);
    QTest::keyClick(grid.Edit(), Qt::Key_Right);
    EXPECT_EQ(EditCell(), (std::pair{0, 1}));
    EXPECT_EQ(grid.Edit()->cursorPosition(), 2);
    // This one takes the caret from 2 to 3, the end of "123"; the one after it has no text left to
    // cross and changes cell.
    QTest::keyClick(grid.Edit(), Qt::Key_Right);
    QTest::keyClick(grid.Edit(), Qt::Key_Right);  // at the end: the next cell
    EXPECT_EQ(EditCell(), (std::pair{0, 2}));
    QTest::keyClick(grid.Edit(), Qt::Key_Home);  // Home without Ctrl stays in the text
    QTest::keyClick(grid.Edit(), Qt::Key_Left);  // at the start: the cell before
    EXPECT_EQ(EditCell(), (std::pair{0, 1}));
}

TEST_F(GridCtrlTest, AnInvalidNumberKeepsTheEditOpen) {
    Fill("AC", 0x0102);
    Edit(0, 1);
    for (const char* typed : {"7x", ""}) {
        grid.Edit()->clear();
        QTest::keyClicks(grid.Edit(), typed);
        // Taken afresh in each round, since the mouse click further down may add messages of its
        // own; only the key press is held to exactly one.
        const int before = messages;
        QTest::keyClick(grid.Edit(), Qt::Key_Down);
        EXPECT_EQ(EditCell(), (std::pair{0, 1})) << typed;
        EXPECT_EQ(messages, before + 1);
        // Leaving by mouse is held back just like leaving by key: the click on {1, 2} must not
        // move the edit while its text is no number.
        QTest::mouseClick(&grid, Qt::LeftButton, {}, CellCentre(1, 2));
        EXPECT_EQ(EditCell(), (std::pair{0, 1})) << typed;
    }
    grid.Edit()->clear();
    QTest::keyClicks(grid.Edit(), "-12");
    // A valid number lets the same key through: the text is stored in row 0 and the edit moves
    // down to row 1. The minus sign counts as part of the number.
    QTest::keyClick(grid.Edit(), Qt::Key_Down);
    EXPECT_EQ(EditCell(), (std::pair{1, 1}));
    EXPECT_EQ(grid.Model().GetCellText(0, 1), "-12");
}

TEST_F(GridCtrlTest, ClickingACellEditsIt) {
    Fill("ACG", 0x0102);
    struct Case {
        int row, column;
        std::pair<int, int> edit;
    };
    // The last case clicks the symbol column, which isn't editable here; the edit opens in column
    // 1 of the same row instead.
    for (const Case& c : {Case{1, 2, {1, 2}}, Case{2, 3, {2, 3}}, Case{0, 0, {0, 1}}}) {
        QTest::mouseClick(&grid, Qt::LeftButton, {}, CellCentre(c.row, c.column));
        EXPECT_EQ(EditCell(), c.edit);
        ASSERT_NE(grid.Edit(), nullptr);
        EXPECT_TRUE(grid.Edit()->isVisible());
        EXPECT_EQ(grid.Model().GetCurrentRecord(), c.edit.first);
    }
}

TEST_F(GridCtrlTest, InsertAndDeleteWithARefusedRecord) {
    Fill("ACGTN", GS_INSERT | GS_DELETE | GS_SELECTROWS);
    // Returning false refuses the deletion of that one record. Column 0 holds the symbol, so the
    // record filled from "G" is the one that stays.
    grid.Model().SetDeleteCallback(
        [](CGridModel& m, int index) { return m.GetCellText(index, 0) != "G"; });
    // x = 5 lies in the strip left of the cells, where a click selects whole records instead of
    // opening an edit.
    const auto selector = [&](int row) { return QPoint(5, grid.Model().CellRect(row, 1).top + 4); };
    QTest::mouseClick(&grid, Qt::LeftButton, {}, selector(1));
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::ShiftModifier, selector(3));
    int first = 0, last = 0;
    ASSERT_TRUE(grid.Model().Selection().GetSelectionRange(&first, &last, GridSelection::kRows));
    EXPECT_EQ((std::pair{first, last}), (std::pair{1, 3}));
    EXPECT_EQ(grid.Edit(), nullptr);

    int changes = 0;
    // Connected after the selecting clicks, so only signals from the deletion on are counted.
    QObject::connect(&grid, &CGridCtrl::changed, [&] { ++changes; });
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Delete);
    std::string left;
    for (int r = 0; r < grid.Model().GetRecordCount(); ++r)
        left += *grid.Model().GetCellText(r, 0);
    // Rows 1 to 3 are C, G and T. G is refused but doesn't stop the rest, so C and T go, and the
    // two changes counted below match the two records removed.
    EXPECT_EQ(left, "AGN");
    EXPECT_EQ(changes, 2);

    // Delete inside the edit edits the text, not the records.
    ASSERT_NE(grid.Edit(), nullptr);
    QTest::keyClick(grid.Edit(), Qt::Key_Delete);
    EXPECT_EQ(grid.Model().GetRecordCount(), 3);
    EXPECT_EQ(grid.Edit()->text(), "");

    // Insert waits for a valid number in the open edit.
    QTest::keyClick(grid.Edit(), Qt::Key_Insert);
    EXPECT_EQ(grid.Model().GetRecordCount(), 3);
    EXPECT_EQ(messages, 1);
    QTest::keyClicks(grid.Edit(), "5");
    QTest::keyClick(grid.Edit(), Qt::Key_Insert);
    // The open edit was in row 1, the G record. Insert first stores its 5 there, then adds the new
    // record right below as row 2 and moves the edit into it.
    EXPECT_EQ(grid.Model().GetCellText(1, 1), "5");
    EXPECT_EQ(grid.Model().GetRecordCount(), 4);
    EXPECT_EQ(grid.Model().GetCellText(2, 0), "");
    EXPECT_EQ(EditCell(), (std::pair{2, 1}));
}

TEST_F(GridCtrlTest, TheRecordBarCountsAndNavigates) {
    Fill("ACGT", GS_RECORDBAR);
    CRecBar* bar = grid.RecordBar();
    ASSERT_TRUE(bar->isVisible());
    // The counter stays blank until a cell is being edited, although a four-record table is
    // already loaded.
    EXPECT_EQ(bar->CounterText(), "");
    struct Step {
        int button;  // first, previous, next, last
        QString counter;
        bool nextEnabled, previousEnabled;
    };
    Edit(0, 1);
    EXPECT_EQ(bar->CounterText(), "1/4");
    // The steps build on each other: from record 1 to 4, 3, 1 and then 2. Next and last go grey
    // together at the end, previous at the start.
    const Step steps[] = {
        {3, "4/4", false, true},
        {1, "3/4", true, true},
        {0, "1/4", true, false},
        {2, "2/4", true, true},
    };
    for (const Step& s : steps) {
        QTest::mouseClick(bar->Button(s.button), Qt::LeftButton);
        EXPECT_EQ(bar->CounterText(), s.counter);
        EXPECT_EQ(bar->Button(2)->isEnabled(), s.nextEnabled);
        EXPECT_EQ(bar->Button(3)->isEnabled(), s.nextEnabled);
        EXPECT_EQ(bar->Button(1)->isEnabled(), s.previousEnabled);
    }
    // An invalid number blocks the buttons.
    grid.Edit()->clear();
    QTest::keyClicks(grid.Edit(), "x");
    QTest::mouseClick(bar->Button(2), Qt::LeftButton);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(bar->CounterText(), "2/4");
    // The refused click leaves record, counter and edit cell as the last step left them, so the
    // user can correct the text.
    EXPECT_EQ(EditCell(), (std::pair{1, 1}));
}

TEST_F(GridCtrlTest, PaintsFixedCellsInTheFaceColourAndTheMarkerOnTop) {
    Fill("AC", 0x0102);
    grid.Model().Look().SetFaceColor(RGB(192, 192, 192));
    grid.Model().SetColumnFixed(0, false);
    // The fixed state is switched off and on again after the face colour is set, so that it is
    // applied with the 192 grey in place.
    grid.Model().SetColumnFixed(0, true);
    grid.Model().SetCurrentRecord(1);
    const QImage image = grid.grab().toImage();
    const CRect fixed = grid.Model().CellRect(0, 0);
    const CRect white = grid.Model().CellRect(1, 2);
    // Both samples lie one pixel inside the cell's lower left corner, clear of the centred text
    // and of the border.
    EXPECT_EQ(image.pixelColor(fixed.left + 1, fixed.bottom - 1), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(white.left + 1, white.bottom - 1), QColor(255, 255, 255));
    // The marker inverts the selector's face colour at its point (6, y + 7).
    const int y = grid.Model().CellRect(1, 0).top;
    // 255 - 192 gives 63 per channel. The same point in row 0 must keep 192, as only the current
    // record, row 1, carries the marker.
    EXPECT_EQ(image.pixelColor(6, y + 7), QColor(255 - 192, 255 - 192, 255 - 192));
    EXPECT_EQ(image.pixelColor(6, grid.Model().CellRect(0, 0).top + 7), QColor(192, 192, 192));
}

TEST_F(GridCtrlTest, CopyPutsTextAndRtfOnTheClipboard) {
    Fill("AC", 0x0102);
    grid.Model().SetCellText(0, 1, "5");
    grid.CopyToClipboard();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->text().toStdString(), WriteGridText(grid.Model()));
    const QByteArray rtf = mime->data("text/rtf");
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\n"));
    // In RTF, \intbl marks a table paragraph, \qc centres it and \fs counts half points, so \fs20
    // is 10 point text.
    EXPECT_TRUE(rtf.contains("\\intbl\\qc{\\f1\\fs20 A}\\cell\n"));
}

TEST_F(GridCtrlTest, OnlyCtrlInsertCopiesTheTable) {
    Fill("AC", 0x0102);
    struct Case {
        Qt::Key key;
        bool copies;
    };
    for (const Case& c : {Case{Qt::Key_C, false}, Case{Qt::Key_Insert, true}}) {
        // A known text is put back before each key, so a key that copies nothing can be told from
        // one that copies.
        QGuiApplication::clipboard()->setText("before");
        grid.setFocus();
        QTest::keyClick(&grid, c.key, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                  c.copies ? WriteGridText(grid.Model()) : std::string("before"))
            << "key " << c.key;
    }
}

TEST_F(GridCtrlTest, CellsAreEditedInTheCellFontsOwnHeight) {
    Fill("AC", 0x0102);
    Edit(0, 1);
    // The model keeps the font height as a negative number, meaning character height in pixels:
    // -13 there would call for a pixel size of 13 here.
    EXPECT_EQ(grid.Edit()->font().pixelSize(), -grid.Model().Look().GetCellFont().height);
}

TEST_F(GridCtrlTest, DraggingBoundariesSizesColumnsAndRows) {
    Fill("AC", GS_SIZECOLUMNS | GS_SIZEROWS | GS_SELECTROWS);
    // The boundary after column 1 lies at x = 19 + 30 + 30; the line starts one pixel left.
    QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(79, 5));
    QTest::mouseMove(&grid, QPoint(99, 5));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(99, 5));
    // Dragging the boundary from x = 79 to 99 adds 20 pixels to the width of 30.
    EXPECT_EQ(grid.Model().GetColumn(1)->GetWidth(), 50);

    struct Case {
        int releaseY;
        int height;
    };
    // The boundary under row 0 lies at y = 18 + 15; a release must end below the row's top + 2.
    for (const Case& c : {Case{20, 15}, Case{43, 25}}) {
        // The height belongs to the shared look, so it is set back for each case; otherwise the
        // press at y = 33 could miss the boundary.
        grid.Model().Look().SetRowHeight(15);
        grid.ResetContent();
        QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(5, 33));
        QTest::mouseMove(&grid, QPoint(5, c.releaseY));
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(5, c.releaseY));
        EXPECT_EQ(grid.Model().Look().GetRowHeight(), c.height) << c.releaseY;
    }
}

TEST_F(GridCtrlTest, TheCursorShowsWhatAPressWouldDo) {
    Fill("ACGT", GS_SIZECOLUMNS | GS_SIZEROWS | GS_SELECTROWS | GS_SELECTCOLUMNS);
    using resources::ProgramCursor;
    struct Case {
        const char* where;
        QPoint point;
        std::optional<ProgramCursor> cursor;  // none: the system's I-beam
    };
    // The boundaries as in the dragging test; the header strip is 18 pixels high.
    for (const Case& c : {Case{"column boundary", {79, 5}, ProgramCursor::sizeColumn},
                          Case{"row boundary", {5, 33}, ProgramCursor::sizeRow},
                          Case{"header", {CellCentre(1, 2).x(), 5}, ProgramCursor::selectColumn},
                          Case{"selector", {5, CellCentre(2, 1).y()}, ProgramCursor::selectRow},
                          Case{"cell", CellCentre(2, 2), std::nullopt}}) {
        QTest::mouseMove(&grid, c.point);
        const QCursor shown = grid.cursor();
        if (!c.cursor) {
            EXPECT_EQ(shown.shape(), Qt::IBeamCursor) << c.where;
            continue;
        }
        const QCursor expected = resources::MakeCursor(*c.cursor);
        // A hot spot and pixmap are only worth comparing on a bitmap cursor, so a wrong shape ends
        // the test here.
        ASSERT_EQ(shown.shape(), Qt::BitmapCursor) << c.where;
        EXPECT_EQ(shown.hotSpot(), expected.hotSpot()) << c.where;
        // QPixmap has no comparison of its own, hence the detour through QImage.
        EXPECT_EQ(shown.pixmap().toImage(), expected.pixmap().toImage()) << c.where;
    }
}

TEST_F(GridCtrlTest, DraggingOverTheSelectorSelectsRecords) {
    Fill("ACGT", GS_SELECTROWS);
    const auto selector = [&](int row) { return QPoint(5, grid.Model().CellRect(row, 1).top + 7); };
    // The drag runs upwards on purpose: the range must come back in ascending order, 0 to 2, while
    // the current record stays where the press was.
    QTest::mousePress(&grid, Qt::LeftButton, {}, selector(2));
    QTest::mouseMove(&grid, selector(0));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, selector(0));
    int first = 0, last = 0;
    ASSERT_TRUE(grid.Model().Selection().GetSelectionRange(&first, &last, GridSelection::kRows));
    EXPECT_EQ((std::pair{first, last}), (std::pair{0, 2}));
    EXPECT_EQ(grid.Model().GetCurrentRecord(), 2);  // the anchor
    // The selection is painted inverted over the white cells.
    const QImage image = grid.grab().toImage();
    const CRect cell = grid.Model().CellRect(1, 2);
    EXPECT_EQ(image.pixelColor(cell.left + 1, cell.top + 1), QColor(0, 0, 0));
    const CRect outside = grid.Model().CellRect(3, 2);
    EXPECT_EQ(image.pixelColor(outside.left + 1, outside.top + 1), QColor(255, 255, 255));
}

TEST_F(GridCtrlTest, TheVerticalBarFollowsTheModel) {
    // Eighteen records of 15 pixels need 270 pixels, far more than the 150 the widget gets below,
    // so the vertical bar has to appear.
    FillSymbolGrid(grid.Model(), "ACTGBDHKMNRSUVWXY-", RowTimesTen);
    grid.Model().Look().SetStyle(0x0102);
    grid.resize(300, 150);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.ResetContent();
    QScrollBar* bar = grid.VerticalBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->pageStep(), grid.Model().Frame().VScrollInfo().page);
    QTest::keyClick(&grid, Qt::Key_End);
    // The bar counts in rows, not pixels: its value is the index of the top row, and End takes it
    // to the maximum.
    EXPECT_EQ(bar->value(), grid.Model().GetTopRow());
    EXPECT_EQ(bar->value(), bar->maximum());
}

}  // namespace
