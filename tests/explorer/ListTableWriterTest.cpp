/*
 * Checks how a table of headers, alignments and rows is written as tabbed text (format 1) and as
 * RTF (format 2). The first tests build the table by hand and compare the sink's text with strings
 * put together from RTF fragments. The later ones fill a list with three reads, let it make the
 * table for its current view mode and pass that to the same writer. View mode and sort state carry
 * over from one step to the next, so the order of the steps in those tests matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/ListTableWriter.h"
#include "platform/StringSink.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

using explorer::CDBFieldDef;
using explorer::CObjectList;
using explorer::colDescription;
using explorer::colLength;
using explorer::ExplorerColumnId;
using explorer::ListTable;
using explorer::WriteListTable;
using explorer::XObjListColumn;

namespace {

// The text with each LF turned into CR LF, so that expected output reads as lines.
std::string Crlf(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Each LF gains a CR, even one that already has it, so the input must use bare LF.
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// A failed write is reported without ending the test, and the text written so far is still
// returned for comparison.
std::string Written(const ListTable& table, int format) {
    platform::StringSink sink;
    EXPECT_TRUE(WriteListTable(sink, format, table));
    return sink.text;
}

// The line breaks in these raw strings count: they are LF here and become CR LF when the whole
// expected text goes through Crlf.
constexpr std::string_view kRtfHeader = R"({\rtf1\ansi
{\stylesheet
{\fs20 \snext0 Normal;}
{\s255\li720 \fs20 \sbasedon0\snext255 Normal Indent;}
}\deff1
{\fonttbl
{\f0\froman Tms Rmn;}
{\f1\froman Symbol;}
{\f2\fswiss Helv;}
{\f3\fswiss Arial;}
{\f4\fmodern Courier New;}
}
{\colortbl
\red0\green0\blue0;\red255\green0\blue0;
\red0\green255\blue0;\red255\green255\blue0;
\red0\green0\blue255;\red255\green0\blue255;
\red0\green255\blue255;\red255\green255\blue255;
}
\margl1440\margr1440\widowctrl\ftnbj\ftnrestart \sectd \sbknone\endnhere
\pard\plain\sl240\tx360\tx720\tx1080\tx1440\tx1800\tx2160\tx2520\tx2880
)";
// Opens the header row and each body row alike; the cell borders follow it directly.
constexpr std::string_view kRowStart = R"(\trowd\trgaph108\trleft0
\trbrdrt\brdrs\trbrdrb\brdrs\trbrdrl\brdrs\trbrdrr\brdrs\trbrdrh\brdrs\trbrdrv\brdrs
)";
// \pard ends the table's paragraph settings, and the last brace closes the group opened by {\rtf1.
constexpr std::string_view kRtfEnd =
    R"(\pard\plain\sl240\tx360\tx720\tx1080\tx1440\tx1800\tx2160\tx2520\tx2880
\par
}
)";

// The borders of one cell of a fully boxed table, ending at `right` twips.
std::string Cell(int right, bool header) {
    // RTF wants the cell's right edge, not its width, so equal columns of 2,160 twips end at 2160,
    // 4320 and 6480. Header cells add shading of 500 hundredths of a percent, which is 5%.
    return std::string(R"(\clbrdrt\brdrs\clbrdrb\brdrs
\clbrdrl\brdrs\clbrdrr\brdrs
)") + (header ? "\\clshdng500" : "") +
           "\\cellx" + std::to_string(right) + "\n";
}

}  // namespace

// The alignment string has one character for each column: < gives \ql, > gives \qr and | gives
// \qc.
TEST(ObjectListWriting, TextAndRtfByteForByte) {
    ListTable table;
    table.headers = {"Name", "Length", "Note"};
    table.alignments = "<>|";
    table.rows = {{"a{b}", "12", "back\\slash"}, {"tab\there", "7", "two\r\nlines"}};
    // Plain text leaves braces and backslashes alone, but a tab or line break within a cell would
    // split it. Each such character becomes one space, so CR LF leaves two.
    EXPECT_EQ(Written(table, 1),
              "Name\tLength\tNote\r\n"
              "a{b}\t12\tback\\slash\r\n"
              "tab here\t7\ttwo  lines\r\n");
    // Three columns of 2,160 twips each (9,360 / 3 = 3,120 is above the largest width).
    const std::string cells = Cell(2160, false) + Cell(4320, false) + Cell(6480, false);
    // Header cells are bold and centred whatever their column's alignment; the body rows follow
    // the alignments.
    const std::string expected = std::string(kRtfHeader) + std::string(kRowStart) +
                                 Cell(2160, true) + Cell(4320, true) + Cell(6480, true) +
                                 "\\pard\\intbl\\qc\\plain\\b\\f3\\fs20\nName\\cell\n"
                                 "\\pard\\intbl\\qc\\plain\\b\\f3\\fs20\nLength\\cell\n"
                                 "\\pard\\intbl\\qc\\plain\\b\\f3\\fs20\nNote\\cell\n"
                                 "\\row\n" +
                                 std::string(kRowStart) + cells +
                                 "\\pard\\intbl\\ql\\plain\\f3\\fs20\na\\{b\\}\\cell\n"
                                 "\\pard\\intbl\\qr\\plain\\f3\\fs20\n12\\cell\n"
                                 "\\pard\\intbl\\qc\\plain\\f3\\fs20\nback\\\\slash\\cell\n"
                                 "\\row\n" +
                                 std::string(kRowStart) + cells +
                                 "\\pard\\intbl\\ql\\plain\\f3\\fs20\ntab here\\cell\n"
                                 "\\pard\\intbl\\qr\\plain\\f3\\fs20\n7\\cell\n"
                                 "\\pard\\intbl\\qc\\plain\\f3\\fs20\ntwo  lines\\cell\n"
                                 "\\row\n" +
                                 std::string(kRtfEnd);
    EXPECT_EQ(Written(table, 2), Crlf(expected));

    // No rows: the header line alone, or a table of the header row.
    table.rows.clear();
    EXPECT_EQ(Written(table, 1), "Name\tLength\tNote\r\n");
    const std::string headerOnly = Written(table, 2);
    // The first and last match coincide, so no second row was written. \trowd does not match, as
    // its "row" follows a t.
    EXPECT_EQ(headerOnly.find("\\row"), headerOnly.rfind("\\row"));
    platform::StringSink sink;
    // An unknown format is refused before anything reaches the sink.
    EXPECT_FALSE(WriteListTable(sink, 3, table));
    EXPECT_TRUE(sink.text.empty());
}

TEST(ObjectListWriting, RtfEscapesOfCells) {
    struct Case {
        std::string cell, written;
    };
    // The last case gives its length, 8, so that the string holds the NUL and the text after it;
    // the written cell stops at the NUL.
    const Case cases[] = {
        {"plain", "plain"},
        {"{", "\\{"},
        {"}", "\\}"},
        {"\\", "\\\\"},
        {"\\par", "\\\\par"},
        {"a\tb", "a b"},
        {"a\nb", "a b"},
        {"\xe9t\xe9", "\xe9t\xe9"},
        {std::string("nul\0rest", 8), "nul"},
    };
    for (const Case& c : cases) {
        ListTable table{{"H"}, "<", {{c.cell}}};
        const std::string rtf = Written(table, 2);
        // The left-aligned start of a body cell. The header cell is centred, so the search passes
        // over it.
        const std::string marker = "\\pard\\intbl\\ql\\plain\\f3\\fs20\r\n";
        const std::size_t at = rtf.find(marker);
        // Must hold before the offset is used: adding to npos would wrap round to a small, wrong
        // position.
        ASSERT_NE(at, std::string::npos);
        const std::size_t start = at + marker.size();
        // The cell's text runs from the marker to the next \cell with its line break.
        EXPECT_EQ(rtf.substr(start, rtf.find("\\cell\r\n", start) - start), c.written) << c.cell;
    }
}

namespace {

// A project of plain reads in the main set, shown in details mode.
class ObjectListOfReads : public project_test::ProjectFixture {
protected:
    void SetUp() override {
        AddRead("read {b}", "ACGTACGT").m_description = "tab\tin it";
        AddRead("read a\\", "ACG").m_description = "braces {}";
        AddRead("read c", "ACGTA");
        // A spec holds the direction sign, the alignment letter and, after $, a width. Without a
        // width it is 100, as the sorting test reads back.
        columns = {XObjListColumn("Name", nullptr, "+l$150"), Definition("Length", colLength, "+r"),
                   Definition("Description", colDescription, "+c")};
        list.Init(1, objMainSet, "MAIN", CObjectList::modeDetails, &columns);
        list.Fill(project.get(), CObjInfo("MAIN", 0, objMainSet, -1));
    }

    static XObjListColumn Definition(const char* title, ExplorerColumnId id, const char* spec) {
        CDBFieldDef definition;
        definition.m_id = id;
        definition.m_title = title;
        return XObjListColumn(title, &definition, spec);
    }

    // Gives the names in the list's present order, which is how the tests see the result of a
    // sort.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const CObjInfo* entry : list.Items())
            names.push_back(entry->m_name);
        return names;
    }

    // Null rows mean the whole list; otherwise the numbers are positions in the list's present
    // order.
    std::string Copy(int format, const std::vector<int>* rows = nullptr) const {
        platform::StringSink sink;
        EXPECT_TRUE(WriteListTable(sink, format, list.MakeTable(project.get(), rows)));
        return sink.text;
    }

    // The list works on this vector through a pointer, and header clicks change the columns in it.
    // Declared before the list, it is destroyed after it.
    std::vector<XObjListColumn> columns;
    CObjectList list;
};

}  // namespace

TEST_F(ObjectListOfReads, CopiesInEachViewMode) {
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(Copy(1),
              "Name\tLength\tDescription\r\n"
              "read {b}\t8\ttab in it\r\n"
              "read a\\\t3\tbraces {}\r\n"
              "read c\t5\t\r\n");
    // Rows come out in list order, not in the order of selection: {2, 0} writes row 0, then row 2.
    const std::vector<int> selected = {2, 0};
    EXPECT_EQ(Copy(1, &selected),
              "Name\tLength\tDescription\r\n"
              "read {b}\t8\ttab in it\r\n"
              "read c\t5\t\r\n");
    const std::string rtf = Copy(2, &selected);
    EXPECT_NE(rtf.find("\\ql\\plain\\f3\\fs20\r\nread \\{b\\}\\cell\r\n"
                       "\\pard\\intbl\\qr\\plain\\f3\\fs20\r\n8\\cell\r\n"
                       "\\pard\\intbl\\qc\\plain\\f3\\fs20\r\ntab in it\\cell\r\n"),
              std::string::npos);

    // Hidden mode leaves a single column of names under the title "(invisible)".
    list.SetViewMode(project.get(), CObjectList::modeHidden);
    EXPECT_EQ(Copy(1), "(invisible)\r\nread {b}\r\nread a\\\r\nread c\r\n");
    // List and icon views show no columns: the names under an empty title.
    list.SetViewMode(project.get(), CObjectList::modeSmallIcons);
    EXPECT_EQ(Copy(1), "\r\nread {b}\r\nread a\\\r\nread c\r\n");
    // Even a single column is held to the largest width, 2,160 twips, rather than filling the
    // page.
    EXPECT_NE(Copy(2).find("\\cellx2160"), std::string::npos);
}

TEST_F(ObjectListOfReads, SortingByColumnsAndHeaderClicks) {
    // The columns are 0 to 2, so 3 is refused and the list stays unsorted (-1). A column out of
    // range reports direction 1.
    EXPECT_FALSE(list.SortByColumn(project.get(), 3, 1));
    EXPECT_EQ(list.GetSortColumn(), -1);
    EXPECT_EQ(list.GetSortDirection(7), 1);

    EXPECT_TRUE(list.ClickColumn(project.get(), 1));  // stored direction: ascending length
    EXPECT_EQ(Names(), (std::vector<std::string>{"read a\\", "read c", "read {b}"}));
    EXPECT_TRUE(list.ClickColumn(project.get(), 1));  // the current column turns round
    EXPECT_EQ(Names(), (std::vector<std::string>{"read {b}", "read c", "read a\\"}));
    EXPECT_EQ(columns[1].m_direction, -1);
    // The turned direction is stored in the column itself, so its spec now begins with a minus.
    EXPECT_EQ(columns[1].GetSpec(), "-r$100");
    EXPECT_TRUE(list.ClickColumn(project.get(), 1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"read a\\", "read c", "read {b}"}));

    // A click on another column starts from that column's own stored direction, here ascending.
    // The brace sorts after the letters, which puts "read {b}" last.
    EXPECT_TRUE(list.ClickColumn(project.get(), 0));  // by name, ignoring case
    EXPECT_EQ(Names(), (std::vector<std::string>{"read a\\", "read c", "read {b}"}));
    // Descending, so that the order checked after the mode changes differs from the ascending one.
    list.SortByColumn(project.get(), 0, -1);
    // Another mode keeps the items and sorts them again by the last column.
    list.SetViewMode(project.get(), CObjectList::modeList);
    EXPECT_EQ(list.GetVisibleColumnCount(), 0);
    list.SetViewMode(project.get(), CObjectList::modeDetails);
    EXPECT_EQ(Names(), (std::vector<std::string>{"read {b}", "read c", "read a\\"}));
    // Row 0 is now "read {b}" with its 8 bases; a row past the end gives empty text.
    EXPECT_EQ(list.GetCellText(project.get(), 0, 1), "8");
    EXPECT_EQ(list.GetCellText(project.get(), 9, 1), "");
}
