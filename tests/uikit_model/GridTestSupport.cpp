/*
 * Fills an empty grid for the tests, adding the columns first and then records whose fields follow
 * the column order.
 */
#include "GridTestSupport.h"

using uikit::CColumn;
using uikit::CGridModel;
using uikit::CGridRecord;
using uikit::kAlignCenter;
using uikit::kAlignLeft;
using uikit::kGridInteger;
using uikit::kGridText;
using uikit::kInsertAtEnd;

void FillSymbolGrid(CGridModel& grid, const std::string& symbols, int (*weight)(int, int)) {
    grid.AddColumn(CColumn({"", kGridText, kAlignCenter, kAlignCenter, 30, -1}));
    // Fixing needs an existing column, so this follows the first AddColumn; with no columns before
    // it, column 0 may be fixed.
    grid.SetColumnFixed(0, true);
    for (char s : symbols)
        grid.AddColumn(
            CColumn({std::string(1, s), kGridInteger, kAlignCenter, kAlignCenter, 30, -1}));
    grid.Look().SetRowHeight(15);
    for (int r = 0; r < static_cast<int>(symbols.size()); ++r) {
        CGridRecord record;
        record.AddField(std::string(1, symbols[static_cast<std::size_t>(r)]));
        // The symbol is already field 0, so weight(r, c) lands in column c + 1.
        for (int c = 0; c < static_cast<int>(symbols.size()); ++c)
            record.AddIntField(weight(r, c));
        grid.InsertRecord(std::move(record), kInsertAtEnd);
    }
}

// Zero records are allowed and leave a grid with titles only; the cell texts name their origin,
// which shows what moved after a deletion.
void FillTextGrid(CGridModel& grid, int columns, int records) {
    for (int c = 0; c < columns; ++c)
        grid.AddColumn(
            CColumn({"C" + std::to_string(c), kGridText, kAlignLeft, kAlignLeft, 40, -1}));
    for (int r = 0; r < records; ++r) {
        CGridRecord record;
        for (int c = 0; c < columns; ++c)
            record.AddField("r" + std::to_string(r) + "c" + std::to_string(c));
        grid.InsertRecord(std::move(record), kInsertAtEnd);
    }
}
