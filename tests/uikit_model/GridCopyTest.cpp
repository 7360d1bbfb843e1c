/*
 * Checks what a grid copies out as plain text and as RTF. The fixture sets the face colour, adds
 * the columns, then the records, and lays the grid out, so a fixture test only has to add a
 * selection before calling the two writers. The unselected table is compared with stored files,
 * selections and the empty grid with literals. Escaping is also checked alone, with no grid
 * involved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GridTestSupport.h"
#include "tests/support/FileContents.h"
#include "uikit/model/GridCopy.h"
#include "uikit/model/GridModel.h"

using uikit::CColumn;
using uikit::CGridModel;
using uikit::CGridRecord;
using uikit::EscapeRtfText;
using uikit::kAlignCenter;
using uikit::kAlignLeft;
using uikit::kAlignRight;
using uikit::kGridText;
using uikit::kInsertAtEnd;
using uikit::WriteGridRtf;
using uikit::WriteGridText;

namespace {

// A missing file is reported with EXPECT because the ASSERT macros return without a value and
// cannot be used in a function that returns a string.
std::string ReadExpected(const std::string& name) {
    const auto path = std::filesystem::path(QV_TEST_SOURCE_DIR) / "grid" / name;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "missing " << path;
    return test_support::FileContents(path);
}

// Two columns (a fixed light grey one and a right-aligned one) and two records whose cells hold
// a tab, braces and backslashes.
class CopyGrid : public ::testing::Test {
protected:
    void SetUp() override {
        grid.Look().SetFaceColor(RGB(192, 192, 192));
        grid.AddColumn(CColumn({"Name", kGridText, kAlignLeft, kAlignCenter, 60, -1}));
        grid.AddColumn(CColumn({"V{1}", kGridText, kAlignRight, kAlignRight, 30, -1}));
        grid.SetColumnFixed(0, true);
        AddRecord("a\tb", "{x}");
        AddRecord("c:\\dir\\", "plain");
        AddRecord("\\par}{", "\xe9t\xe9");
        grid.RecalcLayout(300, 200);
    }
    void AddRecord(const std::string& a, const std::string& b) {
        CGridRecord record;
        record.AddField(a);
        record.AddField(b);
        grid.InsertRecord(std::move(record), kInsertAtEnd);
    }
    CGridModel grid;
};

TEST_F(CopyGrid, TextAndRtfOfTheWholeTable) {
    EXPECT_EQ(WriteGridText(grid), ReadExpected("whole.txt"));
    EXPECT_EQ(WriteGridRtf(grid), ReadExpected("whole.rtf"));
}

TEST_F(CopyGrid, ARowSelectionCopiesItsRecordsWithEveryColumn) {
    // The first call anchors the selection at record 2 and the second extends it up to 1. The copy
    // still lists record 1 first, under the titles of both columns.
    grid.BeginRowSelection(2, false);
    grid.BeginRowSelection(1, true);
    EXPECT_EQ(WriteGridText(grid),
              "Name\tV{1}\t\r\nc:\\dir\\\tplain\t\r\n\\par}{\t\xe9t\xe9\t\r\n");
}

TEST_F(CopyGrid, AColumnSelectionCopiesThatColumnOfEveryRecord) {
    grid.BeginColumnSelection(1);
    EXPECT_EQ(WriteGridText(grid), "V{1}\t\r\n{x}\t\r\nplain\t\r\n\xe9t\xe9\t\r\n");
    const std::string rtf = WriteGridRtf(grid);
    // Checks the right alignment and the escaped braces together; the title of the unselected
    // column must not appear at all.
    EXPECT_NE(rtf.find("\\qr{\\f1\\fs20 \\{x\\}}\\cell"), std::string::npos);
    EXPECT_EQ(rtf.find("Name"), std::string::npos);
}

TEST_F(CopyGrid, AnEmptyGridCopiesTheTitlesOnly) {
    CGridModel empty;
    empty.AddColumn(CColumn({"A", kGridText, kAlignLeft, kAlignLeft, 30, -1}));
    EXPECT_EQ(WriteGridText(empty), "A\t\r\n");
    const std::string rtf = WriteGridRtf(empty);
    EXPECT_EQ(rtf.find("\\row"), rtf.rfind("\\row"));  // one table row
    EXPECT_NE(rtf.find("\\clbrdrt\\brdrs\\clbrdrb\\brdrs\n"), std::string::npos);
}

// A tab becomes a control word, and the space after it ends that word without being text, so
// "a\tb" must give "a\tab b" and not a visible blank.
TEST(RtfEscapeTest, SpecialCharactersReadBackAsThemselves) {
    struct Case {
        const char* text;
        const char* rtf;
    };
    const Case cases[] = {
        {"plain", "plain"},   {"a\\b", "a\\\\b"}, {"{x}", "\\{x\\}"},
        {"a\tb", "a\\tab b"}, {"\xe9", "\\'e9"},  {"\\par", "\\\\par"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeRtfText(c.text), c.rtf) << c.text;
}

}  // namespace
