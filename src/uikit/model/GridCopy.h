#pragma once

// The record grid's copy forms: tab-separated text and an RTF table that keeps the column
// widths, alignments, fonts and cell colours. Both cover the grid's copy range (the selected
// records or columns, or the whole table).

#include <string>

namespace uikit {

class CGridModel;

// One title line, then one line per record: each cell's text and a tab, the line ended by CR LF.
std::string WriteGridText(const CGridModel& grid);

// The RTF table. Cell texts are escaped so that backslashes, braces, tabs and characters above
// 127 read back as they stand. `dpi` is the screen's horizontal resolution for the cell widths.
std::string WriteGridRtf(const CGridModel& grid, int dpi = 96);

// A text as RTF plain text: "\", "{" and "}" escaped, tabs as \tab, bytes above 127 as \'hh.
std::string EscapeRtfText(const std::string& text);

}  // namespace uikit
