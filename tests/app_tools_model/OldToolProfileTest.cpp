/*
 * Converts small old tool profiles, written as text into a temporary folder, and checks what
 * MigrateOldToolProfile leaves on disk. The first two tests then let ToolTree::Rebuild read the
 * produced menu folder, so the .tq files are checked both by path and by the values that come back
 * from them. The last test covers a profile that is absent or cut short.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/tools/model/OldToolProfile.h"
#include "app/tools/model/ToolTree.h"
#include "tests/support/TempFolder.h"

using app::CToolNode;
using app::MigrateOldToolProfile;
using app::toolRunScript;
using app::ToolTree;

namespace {

// Five entries, of which three become files: the Hidden and Sneaky ones are there to be left out.
// A bar in a name separates menu levels, so "Analyze|Count" becomes Analyze/Count.tq.
constexpr char kProfile[] =
    ";; tools\n"
    "(SXF (CToolsSetupDlg (CMapStringToOb\n"
    "  \"Blast\" (CToolData \"Search\" 17 \"/usr/bin/true\" 1 \"%1 %6\")\n"
    "  \"Analyze|Count\" (CToolData \"Counts\" 19 \"~count.ss\" 0 \"%1\")\n"
    "  \"a/b:c\" (CToolData \"Slashed\" 0 \"/usr/bin/true\" 1 \"\")\n"
    "  \"~Hidden\" (CToolData \"Hidden\" 0 \"/usr/bin/true\" 1 \"\")\n"
    "  \"Sneaky|..|..|escape\" (CToolData \"Out\" 0 \"/usr/bin/true\" 1 \"\"))\n"
    " \"s\" 1 \"s\" 1 \"s\" \"s\" \"Blast\"))\n";

TEST(OldToolProfile, ConvertsIntoToolUnitsInTheMenuFolder) {
    test_support::TempFolder tools;
    test_support::WriteFile(tools / "ToolProf.ini", kProfile);
    const std::string menu = tools / "Menu";
    ASSERT_TRUE(MigrateOldToolProfile(tools / "ToolProf.ini", menu).ok());

    // A plain name goes into "Tools", "Analyze" stays, a slash becomes "-"; "~" names and
    // levels that would leave the folder are not written.
    EXPECT_TRUE(std::filesystem::exists(menu + "/Tools/Blast.tq"));
    EXPECT_TRUE(std::filesystem::exists(menu + "/Analyze/Count.tq"));
    EXPECT_TRUE(std::filesystem::exists(menu + "/Tools/a-b-c.tq"));
    EXPECT_FALSE(std::filesystem::exists(menu + "/Tools/~Hidden.tq"));
    // Taken literally, Menu/Sneaky/../../escape resolves to escape.tq beside Menu, the first of
    // these two places. The second would catch a name whose upper levels had merely been dropped.
    EXPECT_FALSE(std::filesystem::exists(tools / "escape.tq"));
    EXPECT_FALSE(std::filesystem::exists(menu + "/escape.tq"));

    ToolTree tree;
    tree.Rebuild(tools.path(), menu);
    const CToolNode* blast = tree.FindByPath("Tools|Blast");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->m_toolData.m_inputType, 17);
    EXPECT_EQ(blast->m_toolData.m_description, "Search");
    EXPECT_EQ(blast->m_toolData.m_command, "%1 %6");
    const CToolNode* count = tree.FindByPath("Analyze|Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->m_toolData.m_runKind, toolRunScript);
    EXPECT_EQ(tree.ToolCount(), 3);
}

// The profile's names are the program's text (Windows-1252): the tool's folder and file are
// named in UTF-8, as the file system names files, and the menu shows the names again.
TEST(OldToolProfile, NamesBeyondAsciiNameTheFilesAsTheFileSystemDoes) {
    test_support::TempFolder tools;
    // The letter h is no hexadecimal digit, so the escape \xE4 ends before it. A name going on
    // with a digit or a to f would need the literal split there.
    test_support::WriteFile(
        tools / "ToolProf.ini",
        ";; tools\n"
        "(SXF (CToolsSetupDlg (CMapStringToOb\n"
        "  \"Analyze|Z\xE4hlen\" (CToolData \"Z\xE4hlt\" 19 \"~count.ss\" 0 \"%1\"))\n"
        " \"s\" 1 \"s\" 1 \"s\" \"s\" \"x\"))\n");
    const std::string menu = tools / "Menu";
    ASSERT_TRUE(MigrateOldToolProfile(tools / "ToolProf.ini", menu).ok());
    EXPECT_TRUE(std::filesystem::exists(menu + "/Analyze/Z\xC3\xA4hlen.tq"));

    ToolTree tree;
    tree.Rebuild(tools.path(), menu);
    const CToolNode* count = tree.FindByPath("Analyze|Z\xC3\xA4hlen");
    ASSERT_NE(count, nullptr);
    // The lookup path uses the two bytes C3 A4 of the file name, while m_name holds the single
    // byte E4 again.
    EXPECT_EQ(count->m_name, "Z\xE4hlen");
    EXPECT_EQ(count->m_toolData.m_description, "Z\xE4hlt");
}

TEST(OldToolProfile, MissingOrDamagedProfileLeavesAnEmptyMenuFolder) {
    test_support::TempFolder tools;
    EXPECT_FALSE(MigrateOldToolProfile(tools / "ToolProf.ini", tools / "Menu").ok());
    EXPECT_TRUE(std::filesystem::is_directory(tools / "Menu"));
    // The text breaks off inside the map, with its lists unclosed. A second folder name keeps this
    // result apart from the Menu folder of the first call.
    test_support::WriteFile(tools / "ToolProf.ini", "(SXF (CToolsSetupDlg (CMapStringToOb \"x\"");
    EXPECT_FALSE(MigrateOldToolProfile(tools / "ToolProf.ini", tools / "Menu2").ok());
    EXPECT_TRUE(std::filesystem::is_empty(tools / "Menu2"));
}

}  // namespace
