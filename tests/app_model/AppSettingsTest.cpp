/*
 * Checks how AppSettings moves its four groups of settings (Assembly, FragView, ContigView,
 * CallPeaks) between memory, a profile and one default file per group in the main data folder. A
 * plain LoadSettings takes each group from its default file and, where that is missing or damaged,
 * from the profile, whose own gaps are filled with built-in defaults. LoadSettings with a path
 * reads assembly settings only and changes nothing if it fails. To show where a value came from,
 * the tests give file and profile different contents or take one of them away, then compare whole
 * records.
 */
#include "app/model/AppSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "moldata/archive/RhArchive.h"
#include "platform/ByteStream.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

using app::AppMessageSink;
using app::AppSettings;
using app::kDefaultAssemblyFile;
using app::kDefaultCallPeaksFile;
using app::kDefaultContigViewFile;
using app::kDefaultFragViewFile;

namespace {

namespace fs = std::filesystem;
using test_support::FileContents;
using test_support::WriteFile;

class RecordingMessages : public AppMessageSink {
public:
    void ShowWarning(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// Values unlike every default, and unlike each other where two fields could be mixed up.
void MakeDistinctive(AppSettings& s) {
    CAssemblySettings& a = s.Assembly();
    a.m_fragment_exchange_format = 3;
    a.m_undo_level = 17;
    a.m_base_pos3 = 401;
    a.m_base_pos5 = 31;
    a.m_cutoff_score = 55;
    a.m_gap_extension_penalty = 6;
    a.m_gap_open_penalty = 9;
    // 7.25 here and 0.5 below are exact in binary, so they come back equal from the six decimals
    // the profile stores.
    a.m_jump_increment = 7.25f;
    a.m_light_gap_extension_penalty = 5;
    a.m_light_mismatch_score = -4;
    a.m_min_identity = 0.5f;
    a.m_min_overlap_length = 33;
    a.m_match_score = 8;
    a.m_ambiguous_match_score = -1;
    a.m_mismatch_score = -11;
    a.m_show_circular_warning = 0;
    a.m_description = "Mine";
    FragViewSettings& f = s.FragView();
    f.m_block_length = 7;
    f.m_blocks_per_line = 12;
    f.m_dont_count_gaps = 1;
    f.m_gap_chromatogram = 0;
    f.m_complementary_search = 1;
    f.m_ambiguous_search = 0;
    f.m_three_letter_code = 0;
    f.m_two_strands = 1;
    f.m_layout = "[0,1,2]";
    ContigViewSettings& c = s.ContigView();
    c.m_show_as_graph = 1;
    c.m_dont_count_gaps = 1;
    c.m_weights.SetWeight('A', 'C', 5);
    // The gap is named first here, yet the profile keeps the weight under "Y-": the order of a
    // pair does not matter.
    c.m_weights.SetWeight('-', 'Y', -3);
    c.m_panes_layout = "(0,{1,2})";
    s.CallPeaks() = CallPeaksSettings{55, 1, 1};
}

void ExpectSameRecords(const AppSettings& a, const AppSettings& b) {
    EXPECT_EQ(a.Assembly(), b.Assembly());
    EXPECT_EQ(a.FragView(), b.FragView());
    EXPECT_EQ(a.ContigView(), b.ContigView());
    EXPECT_EQ(a.CallPeaks(), b.CallPeaks());
}

// A main data folder, the program's profile and the settings over them.
class AppSettingsFixture : public ::testing::Test {
protected:
    std::string File(const char* name) const { return folder / name; }
    bool Exists(const char* name) const { return fs::exists(File(name)); }
    // With the files gone, the next load has to use the profile. Removing a file that does not
    // exist is no error, so this may be called in any state.
    void RemoveDefaultFiles() const {
        for (const char* name : {kDefaultAssemblyFile, kDefaultFragViewFile, kDefaultContigViewFile,
                                 kDefaultCallPeaksFile}) {
            fs::remove(File(name));
        }
    }

    test_support::TempFolder folder;
    platform::MemoryProfile profile;
    RecordingMessages messages;
    // The order counts: `settings` is built from the three members above it, so it must be
    // declared last. It is also destroyed first, while they still exist.
    AppSettings settings{profile, folder.path(), messages};
};

TEST_F(AppSettingsFixture, FirstStartWritesTheDefaults) {
    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_TRUE(messages.texts.empty());

    CAssemblySettings builtIn;
    builtIn.SetDefaults();
    EXPECT_EQ(settings.Assembly(), builtIn);
    EXPECT_EQ(settings.Assembly().m_description, "Overlap: 20; Identity: 0.85; Cutoff score: 40");
    EXPECT_EQ(settings.FragView(), FragViewSettings::Defaults());
    EXPECT_EQ(settings.ContigView().m_panes_layout, "{(0,1),2}");
    EXPECT_EQ(settings.ContigView().m_weights, CWeightTable());
    EXPECT_EQ(settings.CallPeaks(), CallPeaksSettings{});

    // Every default setup file, and the profile's assembly section.
    for (const char* name : {kDefaultAssemblyFile, kDefaultFragViewFile, kDefaultContigViewFile,
                             kDefaultCallPeaksFile}) {
        EXPECT_TRUE(Exists(name)) << name;
    }
    // The first non-empty line names the record, as the file recognition wants it.
    const std::string ysf = FileContents(File(kDefaultAssemblyFile));
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    // Leading line breaks are skipped first.
    EXPECT_EQ(ysf.substr(ysf.find_first_not_of("\r\n")).rfind("obj|AssemblySettings|", 0), 0u);
    EXPECT_EQ(profile.GetInt("Settings", "Undo level"), 100);
    EXPECT_EQ(profile.GetString("Settings", "Jump increment"), "8.500000");
    EXPECT_EQ(profile.GetString("Settings", "Description"),
              "Overlap: 20; Identity: 0.85; Cutoff score: 40");

    // The next start reads the files, whatever the profile holds.
    platform::MemoryProfile other;
    // This undo level differs from the 100 in the files: had the load used the profile, the
    // assembly records below would not be equal.
    other.WriteInt("Settings", "Undo level", 5);
    AppSettings second(other, folder.path(), messages);
    MakeDistinctive(second);
    ASSERT_TRUE(second.LoadSettings());
    ExpectSameRecords(second, settings);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(AppSettingsFixture, RoundTripThroughTheProfile) {
    MakeDistinctive(settings);
    ASSERT_TRUE(settings.SaveSettings());
    RemoveDefaultFiles();

    AppSettings loaded(profile, folder.path(), messages);
    ASSERT_TRUE(loaded.LoadSettings());
    ExpectSameRecords(loaded, settings);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(AppSettingsFixture, EveryValueHasAKeyOfItsOwn) {
    MakeDistinctive(settings);
    settings.SaveSettings();
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // The keys are pinned as they are spelled, "Complimentary Search" and "Blocks per Lane"
    // included: after a change of spelling, values in existing profiles would no longer be found.
    const Case cases[] = {
        {"FragViewSettings", "Length of Blocks", "7"},
        {"FragViewSettings", "Blocks per Lane", "12"},
        {"FragViewSettings", "Dont Count Gaps", "1"},
        {"FragViewSettings", "Gap Chromatogram", "0"},
        {"FragViewSettings", "Complimentary Search", "1"},
        {"FragViewSettings", "Ambiguous Search", "0"},
        {"FragViewSettings", "3 Letter Translation", "0"},
        {"FragViewSettings", "2 Strands", "1"},
        {"FragViewSettings", "Panes position", "[0,1,2]"},
        {"ContigViewSettings", "Show as Graph", "1"},
        {"ContigViewSettings", "Dont Count Gaps", "1"},
        {"ContigViewSettings", "AC", "5"},
        {"ContigViewSettings", "Y-", "-3"},
        {"ContigViewSettings", "Panes Position", "(0,{1,2})"},
        {"CallPeaksSettings", "Min percent", "55"},
        {"Settings", "Score of ambiguous match", "-1"},
        {"Settings", "Minimum identity percentage", "0.500000"},
        {"Settings", "Show Circular Warning", "0"},
        {"Settings", "Description", "Mine"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(profile.GetString(c.section, c.key, "<missing>"), c.value)
            << c.section << "/" << c.key;
    }
    // Only one order of a pair is stored; a second key could hold a different weight.
    EXPECT_FALSE(profile.GetString("ContigViewSettings", "CA").has_value());
}

TEST_F(AppSettingsFixture, RoundTripThroughEachSetupFile) {
    MakeDistinctive(settings);
    ASSERT_TRUE(settings.SaveSettings());

    platform::MemoryProfile empty;
    AppSettings loaded(empty, folder.path(), messages);
    ASSERT_TRUE(loaded.LoadSettings());
    ExpectSameRecords(loaded, settings);

    // A ".ysf" file of the user's replaces the assembly block only.
    const std::string ysf = folder / "mine.ysf";
    ASSERT_TRUE(settings.SaveAssemblySettingsFile(ysf));
    AppSettings fresh(empty, folder.path(), messages);
    ASSERT_TRUE(fresh.LoadSettings(ysf));
    EXPECT_EQ(fresh.Assembly(), settings.Assembly());
    // The default files still hold the distinctive viewer settings, so defaults here show that
    // loading by path does not read them.
    EXPECT_EQ(fresh.FragView(), FragViewSettings::Defaults());
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(AppSettingsFixture, AnUnreadableSetupFileChangesNothing) {
    settings.LoadSettings();  // first start: the defaults everywhere
    const std::string defaultYsf = FileContents(File(kDefaultAssemblyFile));
    const CAssemblySettings before = settings.Assembly();

    const std::string damaged = folder / "damaged.ysf";
    // Names the right record but goes on with text that is no archive, so recognising the name is
    // not enough; the second file holds another kind of record.
    WriteFile(damaged, "obj|AssemblySettings\r\nInteger|7\r\nthis is no archive\r\n");
    const std::string wrongRecord = folder / "project.ysf";
    WriteFile(wrongRecord, "obj|SequencingProject\r\nend\r\n");
    for (const std::string& path : {folder / "missing.ysf", damaged, wrongRecord, folder.path()}) {
        // Each path must bring exactly one warning of its own.
        messages.texts.clear();
        EXPECT_FALSE(settings.LoadSettings(path)) << path;
        EXPECT_EQ(messages.texts.size(), 1u) << path;
        EXPECT_EQ(settings.Assembly(), before) << path;
        // A failed load must not write either: the default file and the profile keep the defaults
        // of the first start.
        EXPECT_EQ(FileContents(File(kDefaultAssemblyFile)), defaultYsf) << path;
        EXPECT_EQ(profile.GetInt("Settings", "Undo level"), 100) << path;
    }
}

TEST_F(AppSettingsFixture, ADamagedDefaultFileFallsBackToTheProfile) {
    // The profile holds the stored settings of every group.
    MakeDistinctive(settings);
    settings.SaveSettings();
    const AppSettings& stored = settings;

    for (const char* name : {kDefaultAssemblyFile, kDefaultFragViewFile, kDefaultContigViewFile,
                             kDefaultCallPeaksFile}) {
        // The other files hold the defaults, the damaged one garbage.
        platform::MemoryProfile none;
        RecordingMessages quiet;
        // Saving through a separate, empty profile rewrites the four files with defaults and
        // leaves the distinctive values in `profile` alone.
        AppSettings defaults(none, folder.path(), quiet);
        RemoveDefaultFiles();
        defaults.SaveSettings();
        WriteFile(File(name), "obj|Garbage\r\n\x01\x02");

        RecordingMessages told;
        // The same profile serves all four rounds. A load that copied groups from their files into
        // it would overwrite values a later round still needs.
        AppSettings loaded(profile, folder.path(), told);
        ASSERT_TRUE(loaded.LoadSettings()) << name;
        ASSERT_EQ(told.texts.size(), 1u) << name;
        EXPECT_NE(told.texts[0].find(name), std::string::npos) << told.texts[0];
        const std::string which = name;
        // These four checks work in both directions: the damaged file's group must equal the
        // profile's values, and the other three must differ from them. With kDefaultFragViewFile
        // damaged, FragView matches the stored record while the rest hold defaults.
        EXPECT_EQ(loaded.Assembly() == stored.Assembly(), which == kDefaultAssemblyFile) << name;
        EXPECT_EQ(loaded.FragView() == stored.FragView(), which == kDefaultFragViewFile) << name;
        EXPECT_EQ(loaded.ContigView() == stored.ContigView(), which == kDefaultContigViewFile)
            << name;
        EXPECT_EQ(loaded.CallPeaks() == stored.CallPeaks(), which == kDefaultCallPeaksFile) << name;
        // The damaged file is left for the user to look at.
        EXPECT_EQ(FileContents(File(name)), "obj|Garbage\r\n\x01\x02") << name;
    }
}

TEST_F(AppSettingsFixture, APipeInPlaceOfADefaultFileIsNotWaitedFor) {
    // Opening a pipe to read normally blocks until someone opens it for writing, and nobody does
    // here: a load that simply opened the file would hang the test.
    ASSERT_EQ(::mkfifo(File(kDefaultCallPeaksFile).c_str(), 0600), 0);
    profile.WriteInt("CallPeaksSettings", "Min percent", 12);
    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_EQ(settings.CallPeaks().m_min_percent, 12);
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_FALSE(fs::is_regular_file(File(kDefaultCallPeaksFile)));  // left as it is
    // A path given by the caller has no profile to fall back on, so the same pipe makes this load
    // fail.
    EXPECT_FALSE(settings.LoadSettings(File(kDefaultCallPeaksFile)));
}

TEST_F(AppSettingsFixture, ReadOnlyDefaultFilesAreRead) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write any file: read-only files change nothing";
    }
    MakeDistinctive(settings);
    settings.SaveSettings();
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        // This replaces the whole mode, so the owner loses write permission as well. The folder
        // itself stays writable, which is what deleting the files needs.
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read);
    }
    platform::MemoryProfile empty;
    AppSettings loaded(empty, folder.path(), messages);
    // Opening the files for writing as well would fail here and send the load to the empty
    // profile.
    ASSERT_TRUE(loaded.LoadSettings());
    ExpectSameRecords(loaded, settings);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(AppSettingsFixture, MissingValuesFallBackOneByOne) {
    // A setup file holding -1 and -100 keeps them: they are values, not markers.
    CAssemblySettings odd;
    odd.SetDefaults();
    odd.m_undo_level = -1;
    odd.m_cutoff_score = -1;
    odd.m_light_mismatch_score = -100;
    odd.m_ambiguous_match_score = -1;
    settings.Assembly() = odd;
    const std::string ysf = folder / "odd.ysf";
    ASSERT_TRUE(settings.SaveAssemblySettingsFile(ysf));
    // Clears the odd values from memory, so that they can only return from the file.
    settings.SetDefaultAssemblySettings();
    ASSERT_TRUE(settings.LoadSettings(ysf));
    EXPECT_EQ(settings.Assembly(), odd);

    // In the profile, a missing or damaged value takes its own default and nothing else.
    settings.SaveSettings();  // the profile now holds `odd`
    RemoveDefaultFiles();
    // Neither text is a number. Each key falls back alone, to 450 and 8.5, while the -1 of the
    // undo level beside them survives.
    profile.WriteString("Settings", "Base POS3", "abc");
    profile.WriteString("Settings", "Jump increment", "fast");
    AppSettings loaded(profile, folder.path(), messages);
    ASSERT_TRUE(loaded.LoadSettings());
    CAssemblySettings expected = odd;
    expected.m_base_pos3 = 450;
    expected.m_jump_increment = 8.5f;
    EXPECT_EQ(loaded.Assembly(), expected);
    // ... and is written back.
    EXPECT_EQ(profile.GetInt("Settings", "Base POS3"), 450);
    EXPECT_EQ(profile.GetInt("Settings", "Undo level"), -1);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(AppSettingsFixture, MissingProfileValuesTakeTheirDefaults) {
    // Only a few values stored, one of them a legitimate -1.
    profile.WriteInt("Settings", "Score of a match", -1);
    profile.WriteInt("FragViewSettings", "Blocks per Lane", 3);
    profile.WriteInt("FragViewSettings", "Length of Blocks", -2);  // damaged: not a count
    profile.WriteString("FragViewSettings", "panes position", "");
    profile.WriteInt("ContigViewSettings", "AC", 5);
    profile.WriteInt("ContigViewSettings", "CA", 7);  // never read: "AC" is the pair's key
    // Small p here, capital P in the key test above: the value is found either way.
    profile.WriteString("ContigViewSettings", "Panes position", "{0,1,2}");
    profile.WriteInt("CallPeaksSettings", "Replace Ns", 1);
    ASSERT_TRUE(settings.LoadSettings());

    CAssemblySettings expected;
    expected.m_match_score = -1;
    expected.m_description = expected.DefaultDescription();
    EXPECT_EQ(settings.Assembly(), expected);
    FragViewSettings frag = FragViewSettings::Defaults();
    frag.m_blocks_per_line = 3;
    EXPECT_EQ(settings.FragView(), frag);
    EXPECT_EQ(settings.ContigView().m_weights.GetWeight('A', 'C'), 5);
    // No key was stored for this pair, so the table's default weight stands.
    EXPECT_EQ(settings.ContigView().m_weights.GetWeight('G', 'T'), -9);
    EXPECT_EQ(settings.ContigView().m_panes_layout, "{0,1,2}");
    // Only the second value was stored; 70 and 0 are the defaults of the others.
    EXPECT_EQ(settings.CallPeaks(), (CallPeaksSettings{70, 1, 0}));
    EXPECT_EQ(profile.GetInt("Settings", "Score of ambiguous match"), 0);
}

TEST_F(AppSettingsFixture, FilesThatCannotBeWrittenAreReported) {
    // An empty path returns true and brings no warning; the single warning counted below belongs
    // to the folder that does not exist.
    EXPECT_TRUE(settings.SaveAssemblySettingsFile(""));
    EXPECT_FALSE(settings.SaveAssemblySettingsFile(folder / "no/such/folder.ysf"));
    EXPECT_EQ(messages.texts.size(), 1u);

    // A main data folder that vanished: the settings load from the profile all the same.
    RecordingMessages told;
    profile.WriteInt("CallPeaksSettings", "Min percent", 40);
    AppSettings lost(profile, folder / "gone", told);
    ASSERT_TRUE(lost.LoadSettings());
    EXPECT_EQ(lost.CallPeaks().m_min_percent, 40);
    EXPECT_EQ(told.texts.size(), 4u);  // none of the four files could be written
    // The save reports the files it could not write, but the profile must still hold its value.
    EXPECT_FALSE(lost.SaveSettings());
    EXPECT_EQ(profile.GetInt("CallPeaksSettings", "Min percent"), 40);
}

}  // namespace
