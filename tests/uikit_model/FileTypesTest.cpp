/*
 * Guards the table of file types: which row an id gives, the order of the rows, and the type
 * guessed from an extension. Both lookups answer 0 or the first row instead of failing, so the
 * tables here include ids and extensions that have no match.
 */
#include "uikit/model/FileTypes.h"

#include <gtest/gtest.h>

#include <string>

using uikit::WyvFileType;
using uikit::WyvFileTypeInfo;
using uikit::WyvFileTypeTable;
using uikit::WyvGetFileTypeInfo;
using uikit::WyvGuessFileTypeFromExtension;

namespace {

TEST(FileTypeTable, LookupById) {
    struct Case {
        WyvFileType id;
        WyvFileType row;  // the id of the row answered
        const char* extension;
        const char* filterName;  // "" for none
        const char* creator;
    };
    const Case cases[] = {
        {0, 0, ".", "", "ORVp"},
        {3, 3, ".gb", "GenBank Files", "ORVL"},
        {5, 5, ".txt", "Nucleotide Sequence Files", "ORVL"},
        {11, 11, ".txt", "Text Files", "ORVp"},
        {14, 14, ".txt", "Text Files", "ttxt"},
        {13, 13, ".rtf", "Rich Text Files", "ttxt"},
        {16, 16, ".exe", "Programs", "APPL"},
        {17, 17, ".def", "", "ORVp"},
        {22, 22, ".ss", "Scripts", "DovM"},
        {28, 28, ".tq", "ORVL Tool Unit file", "ORVL"},
        // Ids the table does not hold answer the first row.
        {18, 0, ".", "", "ORVp"},
        {23, 0, ".", "", "ORVp"},
        {-1, 0, ".", "", "ORVp"},
        {99, 0, ".", "", "ORVp"},
    };
    for (const Case& c : cases) {
        const WyvFileTypeInfo* row = WyvGetFileTypeInfo(c.id);
        // A row comes back for unknown ids too: 18 and -1 both give row 0. A caller who needs to
        // know whether the id exists has to compare it with the id of the row.
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->id, c.row) << c.id;
        EXPECT_STREQ(row->extension, c.extension) << c.id;
        // The filter name may be null, as for type 17, and a std::string must not be built from a
        // null pointer.
        EXPECT_EQ(std::string(row->filterName ? row->filterName : ""), c.filterName) << c.id;
        EXPECT_STREQ(row->macCreator, c.creator) << c.id;
    }
}

TEST(FileTypeTable, RowsInLookupOrder) {
    // The order decides the lookup by extension: the EMBL row comes before every other ".txt".
    std::string ids;
    for (const WyvFileTypeInfo& row : WyvFileTypeTable()) {
        ids += std::to_string(row.id) + " ";
        EXPECT_EQ(row.progId, nullptr);
        EXPECT_EQ(row.typeName, nullptr);
        EXPECT_EQ(row.icon, 0);
        EXPECT_EQ(row.reserved, 0);
    }
    // One text checks the ids, their number and their order together. The order is not numeric: 7,
    // 8 and 9 stand before 5.
    EXPECT_EQ(ids, "0 1 2 3 4 7 8 9 5 6 10 11 12 13 14 15 16 17 22 28 ");
}

TEST(FileTypeTable, GuessFromExtension) {
    struct Case {
        const char* extension;
        WyvFileType type;
    };
    // The match needs the dot and the exact length but ignores case. An answer of 0 does not mean
    // that the table lacks the extension: ".rtf" belongs to type 13 and still gives 0.
    const Case cases[] = {
        {".exe", 16}, {".EXE", 16}, {".ss", 22},  {".Tq", 28}, {".tq", 28},
        {".txt", 0},  {".gb", 0},   {".rtf", 0},  {".def", 0}, {"", 0},
        {"exe", 0},   {".", 0},     {".exe ", 0}, {".xyz", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WyvGuessFileTypeFromExtension(c.extension), c.type) << '"' << c.extension << '"';
    }
}

}  // namespace
