/*
 * Turns a list table into lines of tab-separated cells, the header first, and passes them to the
 * text view's writer in the chosen format. The number of alignments sets the number of columns of
 * each line.
 */
#include "explorer/ListTableWriter.h"

#include <algorithm>

#include "textview/model/TVWriter.h"

using textview::CTVWriter;

namespace explorer {

namespace {

// The cell as one table cell: tabs and line ends become blanks.
std::string CellOf(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

// Missing cells come out empty and surplus ones are dropped, so one cell "a" with a count of 3
// gives "a" and two tabs.
std::string JoinCells(const std::vector<std::string>& cells, std::size_t count) {
    std::string row;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            row += '\t';
        if (i < cells.size())
            row += CellOf(cells[i]);
    }
    return row;
}

}  // namespace

bool WriteListTable(platform::ByteSink& sink, int format, const ListTable& table) {
    if (format != CTVWriter::plainText && format != CTVWriter::rtf)
        return false;
    const std::size_t columns = table.alignments.size();
    std::vector<std::string> lines;
    lines.reserve(table.rows.size() + 1);
    lines.push_back(JoinCells(table.headers, columns));
    for (const auto& row : table.rows)
        lines.push_back(JoinCells(row, columns));
    // The views point into lines, which must stay unchanged until the table is written.
    std::vector<std::string_view> views(lines.begin(), lines.end());
    std::vector<int> kinds(lines.size(), 0);
    kinds[0] = CTVWriter::headerRow;
    CTVWriter writer;
    writer.m_file = &sink;
    writer.m_format = static_cast<std::int16_t>(format);
    writer.Begin();
    writer.WriteTable(table.alignments, false, 0, views, kinds);
    writer.End();
    return true;
}

}  // namespace explorer
