/*
 * Checks the selection state of a grid on its own, with one table that sets up rows, columns or
 * both, optionally clears something, and then reads the type and both ranges.
 */
#include <gtest/gtest.h>

#include "uikit/model/GridSelection.h"

using uikit::GridSelection;

namespace {

constexpr int kNone = GridSelection::kNone;
constexpr int kRows = GridSelection::kRows;
constexpr int kColumns = GridSelection::kColumns;

// A range reads in order whichever way it was dragged; a clear of one kind leaves the other; a
// missing range leaves the outputs untouched.
TEST(GridSelection, RangesTypesAndClears) {
    struct Case {
        const char* name;
        int rowAnchor, rowEnd, columnAnchor, columnEnd;  // -1 anchor: not selected
        int cleared;                                     // -1: nothing cleared
        int type;
        int rowFirst, rowLast;        // -1: no row range
        int columnFirst, columnLast;  // -1: no column range
    };
    // Rows and columns are kept separately and can both be selected; the type then reports rows.
    // Clearing the rows 4 to 6 uncovers the columns 0 to 2 and the type changes to columns.
    // Clearing with kNone drops both.
    const Case cases[] = {
        {"nothing", -1, -1, -1, -1, -1, kNone, -1, -1, -1, -1},
        {"rows dragged down", 2, 5, -1, -1, -1, kRows, 2, 5, -1, -1},
        {"rows dragged up", 5, 2, -1, -1, -1, kRows, 2, 5, -1, -1},
        {"columns dragged left", -1, -1, 3, 1, -1, kColumns, -1, -1, 1, 3},
        {"rows before columns", 4, 4, 0, 2, -1, kRows, 4, 4, 0, 2},
        {"rows cleared", 4, 6, 0, 2, kRows, kColumns, -1, -1, 0, 2},
        {"columns cleared", 4, 6, 0, 2, kColumns, kRows, 4, 6, -1, -1},
        {"both cleared", 4, 6, 0, 2, kNone, kNone, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so no range is carried over from the one before.
        GridSelection selection;
        if (c.rowAnchor != -1)
            selection.SelectRows(c.rowAnchor, c.rowEnd);
        if (c.columnAnchor != -1) {
            // Columns are anchored and then extended, as in a drag, while rows get both ends in
            // one call, so both ways of building a range are covered. Anchor 3 extended to 1 must
            // read as 1 to 3.
            selection.SelectColumns(c.columnAnchor, c.columnAnchor);
            selection.ExtendColumnsTo(c.columnEnd);
        }
        if (c.cleared != -1)
            selection.ClearSelection(c.cleared);
        EXPECT_EQ(selection.GetSelectionType(), c.type);
        // -7 is not an expected bound in any case, so a value that is still -7 shows that the call
        // did not write it.
        int first = -7, last = -7;
        EXPECT_EQ(selection.GetSelectionRange(&first, &last, kRows), c.rowFirst != -1);
        if (c.rowFirst != -1) {
            EXPECT_EQ(first, c.rowFirst);
            EXPECT_EQ(last, c.rowLast);
        } else {
            EXPECT_EQ(first, -7);  // untouched
        }
        // Set again because the row query may have written real bounds, which would hide whether
        // the column query wrote.
        first = last = -7;
        EXPECT_EQ(selection.GetSelectionRange(&first, &last, kColumns), c.columnFirst != -1);
        if (c.columnFirst != -1) {
            EXPECT_EQ(first, c.columnFirst);
            EXPECT_EQ(last, c.columnLast);
        } else {
            EXPECT_EQ(first, -7);  // untouched
        }
    }
}

}  // namespace
