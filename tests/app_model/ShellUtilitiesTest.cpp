/*
 * Checks three text helpers against tables of inputs and expected texts: a date and time as words,
 * the base name of a path, and the message for a molecule read error. The message helper takes
 * either a file name with a line number or an open stream in place of the name.
 */
#include "app/model/ShellUtilities.h"

#include <gtest/gtest.h>

#include "moldata/stream/KyStream.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"

using app::FormatDateTime;
using app::FormatMoleculeReadError;
using app::GetFileBaseName;

namespace {

TEST(ShellUtilities, FormatDateTime) {
    // Set before the table is built, so that the times are made and formatted in one fixed zone
    // whatever the machine uses.
    test_support::ScopedTimeZone zone(test_support::centralEurope);
    struct Case {
        platform::CTime time;
        const char* text;
    };
    // Hour 0 is shown as 12 AM and hour 13 as 01 PM; seconds are dropped, not rounded, so 13:07:59
    // stays 01:07. An invalid time gives empty text.
    const Case cases[] = {
        {platform::CTime(2000, 6, 20, 0, 5, 0), "12:05 AM June 20, 2000"},
        {platform::CTime(2000, 6, 20, 12, 0, 0), "12:00 PM June 20, 2000"},
        {platform::CTime(1999, 1, 1, 13, 7, 59), "01:07 PM January 01, 1999"},
        {platform::CTime(2041, 12, 31, 23, 59, 0), "11:59 PM December 31, 2041"},
        {platform::CTime(platform::CTime::invalidTime), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateTime(c.time), c.text);
    }
}

TEST(ShellUtilities, FileBaseName) {
    struct Case {
        const char* path;
        const char* base;
    };
    // Only the last suffix goes, a leading dot does not start one, and a backslash does not
    // separate folders. In the last case the two bytes C3 A9 become the single byte E9.
    const Case cases[] = {
        {"/home/u/Project.twp", "Project"},
        {"Project.twp", "Project"},
        {"/a.b/name", "name"},
        {"/d/archive.tar.gz", "archive.tar"},
        {"/d/.hidden", ".hidden"},
        {"/d/", ""},
        {"", ""},
        {"C:\\x.twp", "C:\\x"},
        // A name in UTF-8, as the file system gives it, as the program's text.
        {"/home/J\xC3\xBCrgen/r\xC3\xA9sultats.twp", "r\xE9sultats"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileBaseName(c.path), c.base) << c.path;
    }
}

TEST(ShellUtilities, MoleculeReadErrors) {
    struct Case {
        int code;
        const char* text;
    };
    // Only code 8 uses the line number, and codes outside the known ones fall back to the text of
    // code 5.
    const Case cases[] = {
        {1, "File seq.gb: No molecule name found"},
        {2, "File seq.gb: Protein file is indicated while DNA/RNA molecule file is expected"},
        {3, "File seq.gb: DNA/RNA molecule file is indicated while protein file is expected"},
        {4, "File seq.gb: No sequence data found"},
        {5, "No error detected!"},
        {6, "Format Not Supported"},
        {7, "Failed to read serialized ORVL data"},
        {8, "Sequence File seq.gb: Contains Illegal Character(s) in Line 42"},
        {100, "No error detected!"},
        {-1, "No error detected!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMoleculeReadError("seq.gb", 42, c.code), c.text) << c.code;
    }
    // A name holding format characters stays as it is.
    EXPECT_EQ(FormatMoleculeReadError("%s%d.txt", 1, 4), "File %s%d.txt: No sequence data found");

    test_support::TempFolder temp;
    test_support::WriteFile(temp / "My seq.fasta", ">x\n");
    CKyStream stream(temp / "My seq.fasta", CKyFile::modeRead);
    // The stream was opened by its full path, yet the message names only the last part.
    EXPECT_EQ(FormatMoleculeReadError(stream, 3, 8),
              "Sequence File My seq.fasta: Contains Illegal Character(s) in Line 3");
}

}  // namespace
