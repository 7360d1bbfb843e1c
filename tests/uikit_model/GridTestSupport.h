#pragma once

// Grids for the tests: the weight-table shape (one fixed symbol column and integer columns) and
// a plain table of text columns, with a host that records what the grid asked of its window.

#include <string>
#include <vector>

#include "uikit/model/GridModel.h"

struct RecordingGridHost : uikit::GridHost {
    void ShowInvalidValue() override { ++invalidMessages; }
    void NotifyParentChange() override { ++parentChanges; }
    void EditOpened(int row, int column, bool) override { opened.push_back({row, column}); }
    void EditClosed() override { ++closed; }
    void CopyRequested() override { ++copies; }
    void CurrentRecordChanged(int current) override { currents.push_back(current); }

    int invalidMessages = 0;
    int parentChanges = 0;
    int closed = 0;
    int copies = 0;
    std::vector<std::pair<int, int>> opened;
    std::vector<int> currents;
};

// One fixed text column titled "" and one integer column per symbol, all 30 pixels wide and
// centred; one record per symbol holding the symbol and `weight(row, column)`.
void FillSymbolGrid(uikit::CGridModel& grid, const std::string& symbols, int (*weight)(int, int));

// `columns` text columns of width 40 titled "C0", "C1"...; `records` records whose cells hold
// "r<row>c<column>".
void FillTextGrid(uikit::CGridModel& grid, int columns, int records);
