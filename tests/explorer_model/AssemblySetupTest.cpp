// The assembly setup sheet's values without its window: the checks of what the user typed, the
// setup files, and what OK does to the project's and the application's settings blocks.

#include "explorer/model/AssemblySetup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

namespace {

const AssemblySetupField& Field(int controlId) {
    for (const AssemblySetupField& field : AssemblySetupFields()) {
        if (field.controlId == controlId) {
            return field;
        }
    }
    throw std::logic_error("no such field");
}

// A block whose every value differs from the defaults.
CAssemblySettings Unusual() {
    CAssemblySettings s;
    s.m_fragment_exchange_format = 2;
    s.m_undo_level = 7;
    s.m_base_pos3 = 300;
    s.m_base_pos5 = 11;
    s.m_cutoff_score = 45;
    s.m_gap_extension_penalty = 5;
    s.m_gap_open_penalty = 3;
    s.m_jump_increment = 6.25f;
    s.m_light_gap_extension_penalty = 1;
    s.m_light_mismatch_score = -2;
    s.m_min_identity = 0.9f;
    s.m_min_overlap_length = 33;
    s.m_match_score = 3;
    s.m_ambiguous_match_score = 4;
    s.m_mismatch_score = -8;
    s.m_show_circular_warning = 0;
    s.m_description = "mine";
    return s;
}

}  // namespace

TEST(AssemblySetupFields, EveryValueOnceWithItsEditAndPage) {
    std::set<int> ids;
    int contig = 0;
    int alignment = 0;
    std::set<std::pair<int, int>> rows;
    for (const AssemblySetupField& field : AssemblySetupFields()) {
        EXPECT_TRUE(ids.insert(field.controlId).second) << field.controlId;
        EXPECT_NE(field.intMember == nullptr, field.floatMember == nullptr) << field.label;
        EXPECT_TRUE(rows.insert({static_cast<int>(field.page), field.row}).second) << field.label;
        (field.page == AssemblySetupPage::contigAssembly ? contig : alignment)++;
    }
    EXPECT_EQ(contig, 6);
    EXPECT_EQ(alignment, 7);
    // The pages read top to bottom: minimum overlap first, 3' position last; match first.
    EXPECT_EQ(Field(1017).row, 0);
    EXPECT_EQ(Field(1034).row, 5);
    EXPECT_EQ(Field(1024).row, 0);
    EXPECT_EQ(Field(1032).row, 6);
    // Every field reaches its own member of the block.
    CAssemblySettings s;
    for (const AssemblySetupField& field : AssemblySetupFields()) {
        ASSERT_TRUE(TakeAssemblySetupValue(field, FormatAssemblySetupValue(field, Unusual()), s))
            << field.label;
    }
    CAssemblySettings expected = Unusual();
    CAssemblySettings hidden;  // what the sheet does not show stays the block's own
    expected.m_fragment_exchange_format = hidden.m_fragment_exchange_format;
    expected.m_undo_level = hidden.m_undo_level;
    expected.m_show_circular_warning = hidden.m_show_circular_warning;
    expected.m_description = hidden.m_description;
    EXPECT_EQ(s, expected);
}

TEST(AssemblySetupFields, RangesAndTexts) {
    struct Case {
        int controlId;
        const char* text;
        const char* refusal;  // null: accepted
    };
    const Case cases[] = {
        {1020, "29", "Please enter an integer between 30 and 50."},
        {1020, "30", nullptr},
        {1020, "50", nullptr},
        {1020, "51", "Please enter an integer between 30 and 50."},
        {1034, "99", "Please enter an integer between 100 and 100000."},
        {1034, "100", nullptr},
        {1033, "100", "Please enter an integer between 0 and 99."},
        {1033, "99", nullptr},
        {1018, "150", "Please enter a number between 0 and 100."},
        {1018, "100.5", "Please enter a number between 0 and 100."},
        {1018, "85", nullptr},
        {1018, "0.85", nullptr},
        {1022, "10", nullptr},
        {1022, "10.5", "Please enter a number between 0 and 10."},
        {1028, "-5", nullptr},
        {1028, "1", "Please enter an integer between -5 and 0."},
        {1026, "-11", "Please enter an integer between -10 and 0."},
        {1027, "4", nullptr},
        {1027, "5", "Please enter an integer between 0 and 4."},
        {1017, " 20 ", nullptr},
        {1017, "+20", nullptr},
        {1017, "", "Please enter an integer."},
        {1017, "20x", "Please enter an integer."},
        {1017, "2.5", "Please enter an integer."},
        {1017, "99999999999", "Please enter an integer."},
        {1018, "abc", "Please enter a number."},
        {1018, "nan", "Please enter a number."},
        {1018, "inf", "Please enter a number."},
    };
    for (const Case& c : cases) {
        CAssemblySettings s = Unusual();
        const CAssemblySettings before = s;
        const platform::Status taken = TakeAssemblySetupValue(Field(c.controlId), c.text, s);
        if (c.refusal == nullptr) {
            EXPECT_TRUE(taken) << c.controlId << " '" << c.text << "': " << taken.reason();
        } else {
            EXPECT_EQ(taken.reason(), c.refusal) << c.controlId << " '" << c.text << "'";
            EXPECT_EQ(s, before) << c.controlId << " '" << c.text << "'";
        }
    }
    // The identity percentage the label speaks of: 85 per cent is the block's 0.85.
    CAssemblySettings s;
    EXPECT_EQ(FormatAssemblySetupValue(Field(1018), s), "85");
    s.m_min_identity = 0.9f;
    EXPECT_EQ(FormatAssemblySetupValue(Field(1018), s), "90");
    ASSERT_TRUE(TakeAssemblySetupValue(Field(1018), "85", s));
    EXPECT_FLOAT_EQ(s.m_min_identity, 0.85f);
    EXPECT_EQ(FormatAssemblySetupValue(Field(1018), s), "85");
    ASSERT_TRUE(TakeAssemblySetupValue(Field(1018), "72.5", s));
    EXPECT_FLOAT_EQ(s.m_min_identity, 0.725f);
    EXPECT_EQ(FormatAssemblySetupValue(Field(1018), s), "72.5");
    EXPECT_EQ(FormatAssemblySetupValue(Field(1022), s), "8.5");
    EXPECT_EQ(FormatAssemblySetupValue(Field(1026), s), "-6");
}

// OK takes the values shown into the project's own block and into the application's; neither
// loses what the sheet does not show, and the application's block no longer overwrites the
// project's.
TEST(AssemblySetupApply, ProjectAndApplicationKeepTheirHiddenValues) {
    CAssemblySettings application;
    application.SetDefaults();
    CAssemblySettings project = Unusual();
    project.m_fragment_exchange_format = 3;
    project.m_undo_level = 50;
    project.m_show_circular_warning = 1;

    // The sheet shows the project's block; the user changes the cutoff and the description.
    CAssemblySettings shown = AssemblySetupSource(&project, application);
    EXPECT_EQ(shown, project);
    shown.m_cutoff_score = 31;
    shown.m_description = "tighter";

    EXPECT_TRUE(ApplyAssemblySetup(shown, &project, application));
    CAssemblySettings expectedProject = Unusual();
    expectedProject.m_fragment_exchange_format = 3;
    expectedProject.m_undo_level = 50;
    expectedProject.m_show_circular_warning = 1;
    expectedProject.m_cutoff_score = 31;
    expectedProject.m_description = "tighter";
    EXPECT_EQ(project, expectedProject);
    // The application's block now holds the values shown with its own hidden values.
    CAssemblySettings defaults;
    defaults.SetDefaults();
    EXPECT_EQ(application.m_fragment_exchange_format, defaults.m_fragment_exchange_format);
    EXPECT_EQ(application.m_undo_level, defaults.m_undo_level);
    EXPECT_EQ(application.m_show_circular_warning, defaults.m_show_circular_warning);
    EXPECT_EQ(application.m_cutoff_score, 31);
    EXPECT_EQ(application.m_base_pos3, 300);
    EXPECT_EQ(application.m_description, "tighter");

    // OK without a change changes nothing in the project: it is not to be marked modified.
    EXPECT_FALSE(ApplyAssemblySetup(shown, &project, application));
    EXPECT_EQ(project, expectedProject);
    // Without a project only the application's block takes the values.
    CAssemblySettings alone;
    alone.SetDefaults();
    EXPECT_EQ(AssemblySetupSource(nullptr, alone), alone);
    EXPECT_FALSE(ApplyAssemblySetup(shown, nullptr, alone));
    EXPECT_EQ(alone.m_cutoff_score, 31);
    EXPECT_EQ(alone.m_undo_level, defaults.m_undo_level);
}

TEST(AssemblySetupFiles, SavedWithTheApplicationsHiddenValuesAndLoadedBack) {
    test_support::TempFolder folder;
    CAssemblySettings application;
    application.SetDefaults();
    application.m_fragment_exchange_format = 2;
    application.m_undo_level = 9;
    application.m_show_circular_warning = 0;
    CAssemblySettings shown = Unusual();
    shown.m_fragment_exchange_format = 5;  // the project's, not the file's
    shown.m_undo_level = 500;
    shown.m_show_circular_warning = 1;

    const CAssemblySettings block = AssemblySetupFileBlock(shown, application);
    EXPECT_EQ(block.m_fragment_exchange_format, 2);
    EXPECT_EQ(block.m_undo_level, 9);
    EXPECT_EQ(block.m_show_circular_warning, 0);
    EXPECT_EQ(block.m_cutoff_score, shown.m_cutoff_score);
    EXPECT_EQ(block.m_description, "mine");

    const std::string path = folder / "mine.ysf";
    ASSERT_TRUE(WriteAssemblySetupFile(path, block));
    EXPECT_EQ(test_support::FileContents(path),
              "\r\nobj|AssemblySettings|2|9|300|11|45|5|3|6.25|1|-2|0.9|33|3|-8|0|mine|4\r\n"
              "end");
    const platform::Result<CAssemblySettings> loaded = ReadAssemblySetupFile(path);
    ASSERT_TRUE(loaded) << loaded.reason();
    EXPECT_EQ(loaded.value(), block);
}

TEST(AssemblySetupFiles, OldRecordsAndBadFiles) {
    test_support::TempFolder folder;
    // A record of an older program ends after the description: an ambiguous match scores 1.
    const std::string old = folder / "old.ysf";
    std::ofstream(old, std::ios::binary)
        << "\r\nobj|AssemblySettings|1|100|450|20|40|4|0|8.5|2|-3|0.85|20|2|-6|1|\\3:old\r\nend";
    const platform::Result<CAssemblySettings> loaded = ReadAssemblySetupFile(old);
    ASSERT_TRUE(loaded) << loaded.reason();
    EXPECT_EQ(loaded.value().m_ambiguous_match_score, 1);
    EXPECT_EQ(loaded.value().m_description, "old");

    const std::string broken = folder / "broken.ysf";
    std::ofstream(broken, std::ios::binary) << "\r\nobj|AssemblySettings|1|100|x";
    const std::string other = folder / "other.ysf";
    std::ofstream(other, std::ios::binary) << "\r\nobj|FragViewSettings|1|\r\nend";
    for (const std::string& path : {broken, other, folder / "missing.ysf", folder.path()}) {
        const platform::Result<CAssemblySettings> bad = ReadAssemblySetupFile(path);
        EXPECT_FALSE(bad) << path;
        EXPECT_EQ(bad.reason().rfind("The setup file \"" + path + "\" cannot be read:\n", 0), 0u)
            << bad.reason();
        // The file's path is named once, not again before the reason.
        EXPECT_EQ(bad.reason().find(path), bad.reason().rfind(path)) << bad.reason();
    }

    // A file that cannot be written leaves the old one as it was.
    const std::string kept = test_support::FileContents(old);
    const platform::Status refused =
        WriteAssemblySetupFile(folder / "no-such-folder/new.ysf", Unusual());
    EXPECT_FALSE(refused);
    EXPECT_EQ(test_support::FileContents(old), kept);
}
