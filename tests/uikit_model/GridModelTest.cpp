/*
 * Drives the grid model without a window, from cell geometry and scrolling to editing, keys,
 * inserting and deleting. The fixture joins an empty grid to a recording host; a test then fills
 * the grid, sets the style it needs and calls RecalcLayout, since rectangles, visible rows and
 * scroll ranges depend on the client size given there. Results are read back from the grid, and
 * from the host's counters where the grid must tell its window something. Many tables are walked
 * in order on one grid, so a step starts from the state the step before it left.
 */
#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "uikit/model/GridModel.h"

using uikit::CColumn;
using uikit::CField;
using uikit::CGridModel;
using uikit::EditHandsOn;
using uikit::GridFieldType;
using uikit::GridKey;
using uikit::GridScroll;
using uikit::GridScrollInfo;
using uikit::GridSelection;
using uikit::GS_DELETE;
using uikit::GS_HSCROLL;
using uikit::GS_INSERT;
using uikit::GS_SELECTROWS;
using uikit::kAlignCenter;
using uikit::kAlignLeft;
using uikit::kGridDouble;
using uikit::kGridInteger;
using uikit::kGridText;
using uikit::NormalizeGridText;

namespace {

int Zero(int, int) {
    return 0;
}
// Gives different values to different cells while there are fewer than ten columns, so the text of
// an edit shows which cell it came from: row 1, column 0 is 10.
int RowTimesTen(int r, int c) {
    return r * 10 + c;
}

class TextGrid : public ::testing::Test {
protected:
    void SetUp() override {
        grid.SetHost(&host);
        // The first layout test shows the effect of these sizes: with a vertical bar needed, a
        // client 200 wide leaves a grid area of 184.
        grid.SetChrome({16, 16});
    }
    // Declared before the grid so that it is destroyed after it; the grid has been given its
    // address.
    RecordingGridHost host;
    CGridModel grid;
};

// ---- geometry -------------------------------------------------------------------------------

TEST_F(TextGrid, CellRectanglesFollowTheTopRowAndVisibleRows) {
    FillTextGrid(grid, 3, 10);
    grid.RecalcLayout(200, 120);  // data area 18..120: five whole rows
    ASSERT_EQ(grid.Frame().VisibleRows(), 5);
    ASSERT_TRUE(grid.Frame().VScrollNeeded());
    EXPECT_EQ(grid.Frame().GridArea(), (CRect{0, 0, 184, 120}));

    struct Case {
        int top, row, column;
        CRect expected;
    };
    // Rows are 18 high and start at 18, so row 2 starts at 18 + 2 * 18 = 54. Columns advance by 40
    // but their rectangles are 39 wide: 19 to 58, then 59 to 98. With the top at 3, row 2 has
    // scrolled off and is empty, while row 3 takes the place at 18.
    const Case cases[] = {
        {0, 0, 0, {19, 18, 58, 35}},
        {0, 2, 1, {59, 54, 98, 71}},
        {0, 5, 0, {19, 108, 58, 125}},  // the partly visible row below the last whole one
        {0, 6, 0, {}},
        {0, 0, 3, {}},  // beyond the rows, no such column
        {3, 2, 0, {}},
        {3, 3, 2, {99, 18, 138, 35}},
    };
    // The top row is asserted first, because a scroll that stopped short would make every
    // rectangle after it misleading.
    for (const Case& c : cases) {
        grid.ScrollToRow(c.top);
        ASSERT_EQ(grid.GetTopRow(), c.top);
        EXPECT_EQ(grid.CellRect(c.row, c.column), c.expected)
            << "top " << c.top << " row " << c.row << " column " << c.column;
    }
}

TEST_F(TextGrid, PointsMapToRowsAndColumns) {
    FillTextGrid(grid, 3, 10);
    grid.RecalcLayout(200, 120);
    struct Case {
        int y, row;
    };
    // Points in the header count as the top row, and points below the area as the partly visible
    // row: 119 gives (119 - 18) / 18 = 5, and 500 is held to the same 5.
    for (const Case& c :
         {Case{0, 0}, Case{18, 0}, Case{35, 0}, Case{36, 1}, Case{119, 5}, Case{500, 5}}) {
        EXPECT_EQ(grid.RowFromPoint(c.y), c.row) << "y " << c.y;
    }
    struct XCase {
        int x, column;
    };
    // The columns cover 19 to 138. Left of them the answer is -1, but right of them it is the last
    // column, so the two sides are not symmetrical.
    for (const XCase& c : {XCase{0, -1}, XCase{18, -1}, XCase{19, 0}, XCase{58, 0}, XCase{59, 1},
                           XCase{138, 2}, XCase{139, 2}, XCase{180, 2}}) {
        EXPECT_EQ(grid.ColumnFromPoint(c.x), c.column) << "x " << c.x;
    }
}

TEST_F(TextGrid, AnEmptyGridHasNoRowUnderAnyPoint) {
    FillTextGrid(grid, 2, 0);
    grid.RecalcLayout(200, 120);
    EXPECT_EQ(grid.RowFromPoint(40), -1);
    EXPECT_FALSE(grid.Frame().VScrollNeeded());
}

// ---- fixed columns --------------------------------------------------------------------------

TEST_F(TextGrid, FixedColumnsStayALeadingRun) {
    FillTextGrid(grid, 4, 2);
    grid.GetColumn(1)->SetBackColor(RGB(255, 0, 0));
    struct Step {
        int column;
        bool fix;
        bool result;
        const char* fixedAfter;  // one letter per column, F fixed
    };
    // The steps build on each other. A column can be fixed only when the one before it is, and
    // unfixing has to cut off the whole tail, or a fixed column would be left behind a scrolling
    // one. The refused first step must change nothing.
    const Step steps[] = {
        {2, true, false, "...."},  // the second is not fixed yet
        {0, true, true, "F..."},   {1, true, true, "FF.."}, {2, true, true, "FFF."},
        {1, false, false, "F..."},  // unfixing the second unfixes every one after it
        {0, false, false, "...."},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(grid.SetColumnFixed(s.column, s.fix), s.result) << s.column << " " << s.fix;
        std::string fixed;
        for (int c = 0; c < 4; ++c)
            fixed += grid.GetColumn(c)->IsFixed() ? 'F' : '.';
        EXPECT_EQ(fixed, s.fixedAfter);
    }
    // Backgrounds come back as they were: white by default, the red of the second.
    EXPECT_EQ(grid.GetColumnBackColor(0), RGB(255, 255, 255));
    EXPECT_EQ(grid.GetColumnBackColor(1), RGB(255, 0, 0));
    EXPECT_FALSE(grid.SetColumnFixed(7, true));
}

TEST_F(TextGrid, AFixedColumnPaintsInTheFaceColour) {
    FillTextGrid(grid, 2, 1);
    grid.Look().SetFaceColor(RGB(192, 192, 192));
    grid.GetColumn(0)->SetBackColor(RGB(192, 192, 192));  // equal to the face: nothing saved
    grid.SetColumnFixed(0, true);
    EXPECT_EQ(grid.GetColumnBackColor(0), RGB(192, 192, 192));
    grid.SetColumnFixed(0, false);
    // White and not the grey set above: with no colour saved when the column was fixed, unfixing
    // falls back to the default.
    EXPECT_EQ(grid.GetColumnBackColor(0), RGB(255, 255, 255));
}

TEST_F(TextGrid, ScrolledColumnsKeepTheFixedOnesInPlace) {
    FillSymbolGrid(grid, "ACGT", Zero);
    grid.Look().SetStyle(GS_HSCROLL);
    // Five columns of 30 starting at 19 need more than 100 pixels. The fixed one ends at 48 and
    // column 1 at 78, but column 2 would end at 108, so column 1 is the last that fits whole.
    grid.RecalcLayout(100, 200);
    ASSERT_TRUE(grid.Frame().HScrollNeeded());
    EXPECT_EQ(grid.GetFirstScrolledColumn(), 1);
    EXPECT_EQ(grid.LastFullyVisibleColumn(), 1);
    // The range starts at 1, the first column behind the fixed run, so positions are column
    // indexes and the fixed column is not one of them.
    const GridScrollInfo h = grid.Frame().HScrollInfo();
    EXPECT_EQ((std::array{h.min, h.max, h.page, h.pos}), (std::array{1, 4, 1, 1}));

    // Column 3 moves to 49, straight after the fixed column, and the skipped column 1 has an empty
    // rectangle. Points have to map back through the same gap, so x 50 means column 3.
    grid.ScrollToColumn(3);
    EXPECT_EQ(grid.GetFirstScrolledColumn(), 3);
    EXPECT_EQ(grid.CellRect(0, 0), (CRect{19, 18, 48, 32}));
    EXPECT_EQ(grid.CellRect(0, 3), (CRect{49, 18, 78, 32}));
    EXPECT_EQ(grid.CellRect(0, 1), (CRect{}));
    EXPECT_EQ(grid.ColumnFromPoint(20), 0);
    EXPECT_EQ(grid.ColumnFromPoint(50), 3);
    EXPECT_EQ(grid.ColumnFromPoint(109), 4);  // at or past the shown columns: the last

    grid.HScroll(GridScroll::LineUp);
    EXPECT_EQ(grid.GetFirstScrolledColumn(), 2);
    grid.HScroll(GridScroll::ThumbTrack, 0);  // never onto the fixed run
    EXPECT_EQ(grid.GetFirstScrolledColumn(), 1);
}

// ---- vertical scrolling ---------------------------------------------------------------------

TEST_F(TextGrid, ScrollInformationForTenRecords) {
    FillTextGrid(grid, 1, 10);
    struct Case {
        int clientHeight;
        int visible;
        GridScrollInfo info;
    };
    // The maximum is the last top row plus the page minus 1, because a scroll bar lets its
    // position go no further than maximum - page + 1. With 188 pixels, (188 - 18) / 18 gives 9
    // rows and a last top row of 10 - 9 = 1.
    const Case cases[] = {
        {188, 9, {0, 4, 4, 0}},  // nine rows: a page of 4, maximum 1 + 4 - 1
        {38, 1, {0, 9, 1, 0}},   // one row: a page of 1
        {28, 0, {0, 10, 1, 0}},  // shorter than a row: still a page of 1
    };
    for (const Case& c : cases) {
        grid.ScrollToRow(0);
        grid.RecalcLayout(200, c.clientHeight);
        EXPECT_EQ(grid.Frame().VisibleRows(), c.visible);
        const GridScrollInfo v = grid.Frame().VScrollInfo();
        EXPECT_EQ((std::array{v.min, v.max, v.page, v.pos}),
                  (std::array{c.info.min, c.info.max, c.info.page, c.info.pos}))
            << "height " << c.clientHeight;
    }
}

TEST_F(TextGrid, LineAndThumbMovesStopWithTheLastRecordAtTheBottom) {
    FillTextGrid(grid, 1, 10);
    grid.RecalcLayout(200, 188);  // nine visible rows
    struct Step {
        GridScroll code;
        int thumb;
        int top;
    };
    // Ten records in nine rows leave only 0 and 1 as top rows, so nearly every move runs into a
    // limit. The second LineDown and the PageDown both stop at 1, and EndScroll leaves the
    // position alone.
    const Step steps[] = {
        {GridScroll::LineDown, 0, 1}, {GridScroll::LineDown, 0, 1},   {GridScroll::LineUp, 0, 0},
        {GridScroll::LineUp, 0, 0},   {GridScroll::ThumbTrack, 1, 1}, {GridScroll::PageUp, 0, 0},
        {GridScroll::PageDown, 0, 1}, {GridScroll::EndScroll, 0, 1},
    };
    for (const Step& s : steps) {
        grid.VScroll(s.code, s.thumb);
        EXPECT_EQ(grid.GetTopRow(), s.top) << static_cast<int>(s.code);
    }
    // A positive wheel step moves towards the first record and a negative one towards the last.
    grid.MouseWheel(120);
    EXPECT_EQ(grid.GetTopRow(), 0);
    grid.MouseWheel(-120);
    EXPECT_EQ(grid.GetTopRow(), 1);
}

TEST_F(TextGrid, ATallerWindowHidesTheBarAndReturnsToTheFirstRecord) {
    FillTextGrid(grid, 1, 10);
    grid.RecalcLayout(200, 120);
    grid.ScrollToRow(4);
    ASSERT_EQ(grid.GetTopRow(), 4);
    // 400 pixels hold (400 - 18) / 18 = 21 rows, more than the ten records. The old top row 4 has
    // to be dropped, or the first records would be hidden with no bar to reach them.
    grid.RecalcLayout(200, 400);
    EXPECT_FALSE(grid.Frame().VScrollNeeded());
    EXPECT_EQ(grid.GetTopRow(), 0);
}

TEST_F(TextGrid, ScrollingToAColumnNeedsRecords) {
    FillTextGrid(grid, 6, 0);
    grid.RecalcLayout(100, 100);
    // Six columns of 40 are much wider than the window, yet without records the request leaves
    // column 0 first.
    grid.ScrollToColumn(3);
    EXPECT_EQ(grid.GetFirstScrolledColumn(), 0);
}

// ---- editing and keys -----------------------------------------------------------------------

class SymbolGrid : public TextGrid {
protected:
    void SetUp() override {
        TextGrid::SetUp();
        // Gives four columns, the fixed symbol column 0 and integer columns 1 to 3, and three
        // records. An integer cell holds row * 10 + (column - 1).
        FillSymbolGrid(grid, "ACG", RowTimesTen);
        grid.Look().SetStyle(0x0102);
        grid.RecalcLayout(400, 300);
    }
    std::pair<int, int> Edit() const { return {grid.GetEditRow(), grid.GetEditColumn()}; }
};

TEST_F(SymbolGrid, TheFixedColumnIsNeverEdited) {
    // Asking for column 0 still succeeds: the edit opens in the first column after the fixed run,
    // whose value in record 1 is 1 * 10 + 0.
    EXPECT_TRUE(grid.EditCell(1, 0, true));
    EXPECT_EQ(Edit(), (std::pair{1, 1}));
    EXPECT_EQ(grid.GetCurrentRecord(), 1);
    EXPECT_EQ(grid.EditText(), "10");
}

TEST_F(SymbolGrid, KeysMoveAndWrapBetweenCells) {
    struct Step {
        GridKey key;
        bool shift;
        std::pair<int, int> edit;
        int current;
    };
    // Each expected cell is also the starting point of the next step, so steps cannot be reordered
    // or removed alone. Wrapping skips the fixed column: right of column 3 comes column 1 of the
    // next record, and left of column 1 comes column 3 of the record before.
    const Step steps[] = {
        {GridKey::right, false, {0, 2}, 0}, {GridKey::tab, false, {0, 3}, 0},
        {GridKey::tab, false, {1, 1}, 1},   // from the last column to the next record
        {GridKey::left, false, {0, 3}, 0},  // from the first editable column back
        {GridKey::left, false, {0, 2}, 0},  {GridKey::tab, true, {0, 1}, 0},
        {GridKey::left, false, {0, 1}, 0},  // nothing before the first record
        {GridKey::down, false, {1, 1}, 1},  {GridKey::end, false, {2, 3}, 2},
        {GridKey::tab, false, {2, 3}, 2},  // last column of the last record: nothing
        {GridKey::down, false, {2, 3}, 2},  {GridKey::home, false, {0, 1}, 0},
        {GridKey::up, false, {0, 1}, 0},
    };
    grid.EditCell(0, 1, true);
    for (const Step& s : steps) {
        grid.HandleKey(s.key, s.shift);
        EXPECT_EQ(Edit(), s.edit) << "key " << static_cast<int>(s.key) << " shift " << s.shift;
        EXPECT_EQ(grid.GetCurrentRecord(), s.current);
    }
}

// Needs no grid, since the decision depends only on the key, Ctrl and the caret's place. Left is
// handed on only at the start of the text and right only at the end; the rows with the opposite
// flag set show that the wrong edge does not count. Home and End need Ctrl, whatever the caret's
// place.
TEST(GridEditKeys, AnOpenEditHandsOnlyItsEdgesAndTheGridKeysOn) {
    struct Case {
        GridKey key;
        bool ctrl, atStart, atEnd;
        GridKey handedOn;
    };
    const Case cases[] = {
        {GridKey::up, false, false, false, GridKey::up},
        {GridKey::down, false, false, false, GridKey::down},
        {GridKey::tab, false, false, false, GridKey::tab},
        {GridKey::insert, false, false, false, GridKey::insert},
        {GridKey::home, false, true, true, GridKey::none},  // the edit's own Home
        {GridKey::home, true, false, false, GridKey::home},
        {GridKey::end, false, true, true, GridKey::none},
        {GridKey::end, true, false, false, GridKey::end},
        {GridKey::left, false, false, true, GridKey::none},  // inside the text
        {GridKey::left, false, true, false, GridKey::left},
        {GridKey::right, false, true, false, GridKey::none},
        {GridKey::right, false, false, true, GridKey::right},
        {GridKey::del, true, true, true, GridKey::none},  // deletes in the edit, never a record
        {GridKey::pageDown, false, false, false, GridKey::none},
        {GridKey::none, false, false, false, GridKey::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditHandsOn(c.key, c.ctrl, c.atStart, c.atEnd), c.handedOn)
            << "key " << static_cast<int>(c.key) << " ctrl " << c.ctrl << " start " << c.atStart
            << " end " << c.atEnd;
    }
}

TEST_F(SymbolGrid, AnInvalidNumberBlocksEveryMove) {
    grid.EditCell(0, 1, true);
    // The edit accepts these texts while typing; they are refused only when the edit is to be
    // left. The last one is well formed but too large for a 32-bit integer.
    for (const char* text : {"12a", "", "-", "1.5", "99999999999"}) {
        ASSERT_TRUE(grid.OfferEditText(text));
        // Read again for each text and compared before the click, so a message caused by the click
        // cannot upset the count of two, one for each key.
        const int before = host.invalidMessages;
        grid.HandleKey(GridKey::down);
        grid.HandleKey(GridKey::tab);
        EXPECT_EQ(Edit(), (std::pair{0, 1})) << '"' << text << '"';
        EXPECT_EQ(host.invalidMessages, before + 2);
        // The point lies in row 1, column 2, away from the edited cell, so accepting the click
        // would mean leaving the invalid text.
        EXPECT_FALSE(grid.ClickCell(80, 40));
    }
    grid.OfferEditText("  42");
    grid.HandleKey(GridKey::down);
    EXPECT_EQ(Edit(), (std::pair{1, 1}));
    EXPECT_EQ(grid.GetCellText(0, 1), "42");  // stored without the blanks
}

TEST_F(SymbolGrid, ACheckFunctionUndoesRejectedText) {
    // The check sees the whole proposed text, not the typed character. Refusing "55x" therefore
    // puts back "55", the last accepted text.
    CColumn checked({"X", kGridInteger, kAlignCenter, kAlignCenter, 30, -1},
                    [](CGridModel&, const std::string& text, int, int) {
                        return text.find('x') == std::string::npos;
                    });
    grid.AddColumn(std::move(checked));
    // The existing records have fields for columns 0 to 3 only, so record 0 needs one more field
    // before column 4 can be edited.
    grid.GetRecord(0)->AddIntField(5);
    grid.EditCell(0, 4, true);
    EXPECT_TRUE(grid.OfferEditText("55"));
    EXPECT_FALSE(grid.OfferEditText("55x"));
    EXPECT_EQ(grid.EditText(), "55");
    // One change for the accepted "55"; the rejected text must not be announced.
    EXPECT_EQ(host.parentChanges, 1);
}

TEST(GridTextTest, StoredTextsFollowTheFieldType) {
    struct Case {
        GridFieldType type;
        const char* typed;
        const char* stored;
    };
    // Numbers are stored in their shortest form, so blanks, leading zeros and the sign of zero
    // disappear. Plain text keeps its blanks.
    const Case cases[] = {
        {kGridInteger, "  42", "42"},  {kGridInteger, "007", "7"},   {kGridInteger, "-0", "0"},
        {kGridInteger, "x1", "x1"},  // does not convert: kept as typed
        {kGridDouble, "2.500", "2.5"}, {kGridDouble, "1e3", "1000"}, {kGridText, " 42 ", " 42 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeGridText(c.type, c.typed), c.stored) << c.typed;
    // A precision of -1 gives six decimals, while 2 gives exactly two.
    EXPECT_EQ(CField(2.5, -1).GetText(), "2.500000");
    EXPECT_EQ(CField(2.5, 2).GetText(), "2.50");
    EXPECT_EQ(CField(-7).GetText(), "-7");
}

TEST_F(TextGrid, ClicksEditTheCellUnderThePointer) {
    FillTextGrid(grid, 3, 4);
    grid.RecalcLayout(300, 300);
    struct Case {
        int x, y;
        std::pair<int, int> edit;
    };
    // The order matters: the last case expects column 2 only because the case before it left the
    // edit there.
    const Case cases[] = {
        {70, 40, {1, 1}},
        {70, 250, {3, 1}},  // below the last record: the last record
        {100, 5, {0, 2}},   // a header title without column selection: the top row
        {5, 40, {1, 2}},    // left of the columns: the column being edited
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(grid.ClickCell(c.x, c.y));
        EXPECT_EQ((std::pair{grid.GetEditRow(), grid.GetEditColumn()}), c.edit)
            << c.x << "," << c.y;
        EXPECT_EQ(grid.GetCurrentRecord(), c.edit.first);
    }
    grid.EditCell(-1, -1, false);
    EXPECT_FALSE(grid.IsEditing());
    // With the edit closed there is no column to keep. y 60 falls in row (60 - 18) / 18 = 2, so
    // the edit opens at the end of record 1.
    EXPECT_TRUE(grid.ClickCell(5, 60));  // nothing edited: the last column of the record above
    EXPECT_EQ((std::pair{grid.GetEditRow(), grid.GetEditColumn()}), (std::pair{1, 2}));
}

// ---- insert and delete ----------------------------------------------------------------------

TEST_F(TextGrid, DeleteAsksEachRecordAtItsIndexOfTheMoment) {
    FillTextGrid(grid, 2, 8);
    grid.Look().SetStyle(GS_INSERT | GS_DELETE | GS_SELECTROWS);
    grid.RecalcLayout(300, 300);
    std::vector<int> asked;
    // Runs while the record is still in the grid, so its text can be read at the given index.
    // Returning false keeps that record and the deletion goes on with the next.
    grid.SetDeleteCallback([&](CGridModel& g, int index) {
        asked.push_back(index);
        return g.GetCellText(index, 0) != "r3c0";
    });
    grid.BeginRowSelection(5, false);
    grid.BeginRowSelection(2, true);
    int first = 0, last = 0;
    ASSERT_TRUE(grid.Selection().GetSelectionRange(&first, &last, GridSelection::kRows));
    ASSERT_EQ((std::pair{first, last}), (std::pair{2, 5}));

    grid.HandleKey(GridKey::del);
    // A deletion moves the following records up, so the index advances only past a kept record. r2
    // goes at 2, r3 is then asked at 2 and kept, and r4 and r5 are each asked at 3. Walking 2, 3,
    // 4, 5 would skip records.
    EXPECT_EQ(asked, (std::vector{2, 2, 3, 3}));
    std::string left;
    for (int r = 0; r < grid.GetRecordCount(); ++r)
        left += *grid.GetCellText(r, 0) + " ";
    EXPECT_EQ(left, "r0c0 r1c0 r3c0 r6c0 r7c0 ");
    // Three records were deleted; the refused one causes no notification.
    EXPECT_EQ(host.parentChanges, 3);
    EXPECT_EQ(grid.Selection().GetSelectionType(), GridSelection::kNone);
}

TEST_F(TextGrid, DeleteWithoutARowSelectionOrStyleDoesNothing) {
    FillTextGrid(grid, 2, 3);
    grid.RecalcLayout(300, 300);
    grid.BeginRowSelection(1, false);
    grid.HandleKey(GridKey::del);  // no GS_DELETE
    EXPECT_EQ(grid.GetRecordCount(), 3);
    grid.Look().SetStyle(GS_DELETE);
    // Clearing with kNone removes row and column selections alike, which leaves the missing
    // selection as the only thing that stops the key.
    grid.Selection().ClearSelection(GridSelection::kNone);
    grid.HandleKey(GridKey::del);  // no selection
    EXPECT_EQ(grid.GetRecordCount(), 3);
}

TEST_F(TextGrid, InsertIntoAnEmptyGridAppendsAndEdits) {
    // Without symbols this adds just the fixed text column and no records. The integer column
    // added next is thus column 1, the first that can be edited.
    FillSymbolGrid(grid, "", Zero);
    grid.AddColumn(CColumn({"N", kGridInteger, kAlignLeft, kAlignLeft, 30, -1}));
    grid.Look().SetStyle(GS_INSERT);
    grid.RecalcLayout(300, 300);
    grid.HandleKey(GridKey::insert);
    ASSERT_EQ(grid.GetRecordCount(), 1);
    EXPECT_EQ(grid.GetCurrentRecord(), 0);
    EXPECT_EQ((std::pair{grid.GetEditRow(), grid.GetEditColumn()}), (std::pair{0, 1}));
    // The field of the new record takes its type from its column.
    EXPECT_EQ(grid.GetField(0, 1)->GetType(), kGridInteger);
}

TEST_F(TextGrid, InsertGoesAfterOrBeforeTheCurrentRecordAndAsksTheCheck) {
    FillTextGrid(grid, 1, 3);
    grid.Look().SetStyle(GS_INSERT);
    grid.RecalcLayout(300, 300);
    grid.EditCell(1, 0, true);
    grid.HandleKey(GridKey::insert);
    EXPECT_EQ(grid.GetCellText(2, 0), "");
    EXPECT_EQ(grid.GetCurrentRecord(), 2);
    // Record 2 is the current one after the first insert. With F3 the new record takes index 2 and
    // pushes the earlier blank one to 3, where the plain key would have put the new one at 3.
    grid.HandleKey(GridKey::insert, false, false, /*f3=*/true);
    EXPECT_EQ(grid.GetCellText(2, 0), "");
    EXPECT_EQ(grid.GetCellText(3, 0), "");
    EXPECT_EQ(grid.GetRecordCount(), 5);

    bool allow = false;
    // The callback holds a reference to the flag and refuses while it is false, so the plain key
    // must leave the count at 5.
    grid.SetInsertCallback([&](CGridModel&) { return allow; });
    grid.HandleKey(GridKey::insert);
    EXPECT_EQ(grid.GetRecordCount(), 5);
    grid.HandleKey(GridKey::insert, false, /*ctrl=*/true);  // Ctrl+Insert copies
    EXPECT_EQ(host.copies, 1);
    EXPECT_EQ(grid.GetRecordCount(), 5);
}

}  // namespace
