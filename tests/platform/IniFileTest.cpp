/*
 * Parses ini text held in memory, looks values up by section and key, then writes into a parsed
 * text and compares the whole result. The written text also makes a trip through a temporary file.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/IniFile.h"
#include "tests/support/TempFolder.h"

using platform::IniFile;

TEST(IniFile, ReadsSectionsAndValuesAsOtherProgramsWriteThem) {
    // Three line ends are mixed here: CR LF, a bare LF and, after [PBS], a bare CR.
    const IniFile file = IniFile::Parse(
        "; made by hand\r\n"
        "[puc18]\r\n"
        "isUsed=1\r\n"
        "sCheckedPoss = 12 40 \n"
        "\n"
        "[PBS]\r"
        "isused=x7\n"
        "count=-12abc\n"
        "noequals\n");
    EXPECT_EQ(file.GetString("PUC18", "ISUSED"), "1");
    EXPECT_EQ(file.GetString("puc18", "sCheckedPoss"), "12 40");
    EXPECT_EQ(file.GetInt("pbs", "isUsed", 5), 0);  // no leading number
    EXPECT_EQ(file.GetInt("pbs", "count", 5), -12);
    EXPECT_EQ(file.GetInt("pbs", "missing", 5), 5);
    EXPECT_FALSE(file.GetString("nothing", "isUsed").has_value());
    EXPECT_FALSE(file.GetString("pbs", "noequals").has_value());
}

TEST(IniFile, WritesInPlaceAndKeepsWhatItDoesNotKnow) {
    IniFile file = IniFile::Parse("; comment\r\n[a]\r\nx=1\r\n; inner\r\n[b]\r\ny=2\r\n");
    // The CR and the LF each become a space, so the value cannot start a new line; the key keeps
    // its spelling x.
    file.WriteString("A", "X", "one\r\ntwo");
    file.WriteString("b", "z", "3");
    file.WriteString("c", "w", "4");
    EXPECT_EQ(file.Text(),
              "; comment\r\n[a]\r\nx=one  two\r\n; inner\r\n[b]\r\ny=2\r\nz=3\r\n"
              "[c]\r\nw=4\r\n");

    const std::string path = test_support::UniqueTempPath("quorvane-ini-test.ini");
    ASSERT_TRUE(file.Save(path).ok());
    EXPECT_EQ(IniFile::Load(path).Text(), file.Text());
    std::remove(path.c_str());
    // A file that is gone loads as empty text.
    EXPECT_EQ(IniFile::Load(path).Text(), "");
    EXPECT_FALSE(file.Save("/nonexistent-folder/x.ini").ok());
}
