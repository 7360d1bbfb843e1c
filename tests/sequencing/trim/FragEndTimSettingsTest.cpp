#include "sequencing/trim/FragEndTimSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "moldata/archive/RhArchiveException.h"
#include "platform/Profile.h"
#include "sequencing/trim/FragVecTimSettings.h"
#include "tests/fakes/FakeSequencingHost.h"
#include "tests/support/FileContents.h"

namespace {

namespace fs = std::filesystem;

class FragEndTimSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("qv-esf-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }
    static std::string Contents(const std::string& path) {
        return test_support::FileContents(path);
    }

    fs::path dir_;
};

TEST_F(FragEndTimSettingsTest, SetupFileRecord) {
    CFragEndTimSettings s;
    s.m_nMaxLength = 400;
    s.m_isTrimPolyAT = 1;
    s.WriteFile(Path("mine.esf"));
    EXPECT_EQ(Contents(Path("mine.esf")),
              "\r\nobj|FragEndTimSettings|0|3|1|3|25|0|0|0|20|25|1|100|25|3|1|25|3|0|400|1|1|10"
              "\r\nend");
    CFragEndTimSettings read;
    read.m_is5TrimBlobs = 1;
    read.ReadFile(Path("mine.esf"));
    EXPECT_EQ(read, s);
}

TEST_F(FragEndTimSettingsTest, LoadPrefersTheDefaultFile) {
    CFragEndTimSettings file;
    file.m_n5AlwaysTrim = 12;
    file.WriteFile(Path("default.esf"));
    platform::MemoryProfile profile;
    profile.WriteInt("FragEndTrimSettings", "m_n5AlwaysTrim", 99);
    CFragEndTimSettings loaded;
    loaded.Load(Path("default.esf"), profile);
    EXPECT_EQ(loaded.m_n5AlwaysTrim, 12);
    // The profile is left alone.
    EXPECT_EQ(profile.GetInt("FragEndTrimSettings", "m_n5AlwaysTrim"), 99);
}

TEST_F(FragEndTimSettingsTest, LoadFallsBackToTheProfileAndWritesItBack) {
    platform::MemoryProfile profile;
    profile.WriteInt("fragendtrimsettings", "M_NMAXLENGTH", 650);
    CFragEndTimSettings loaded;
    loaded.m_n3TrimPeaks = -1;
    loaded.Load(Path("default.esf"), profile);
    EXPECT_EQ(loaded.m_nMaxLength, 650);
    EXPECT_EQ(loaded.m_n3TrimPeaks, 20);  // absent: the built-in default
    EXPECT_EQ(profile.GetInt("FragEndTrimSettings", "m_n3TrimPeaks"), 20);
    EXPECT_EQ(profile.GetInt("FragEndTrimSettings", "m_isTrimAmbigs"), 1);
}

TEST_F(FragEndTimSettingsTest, AnotherRecordIsRefused) {
    std::ofstream(Path("other.esf"), std::ios::binary) << "\r\nobj|FragVecTimSettings|1\r\nend";
    CFragEndTimSettings s;
    try {
        s.ReadFile(Path("other.esf"));
        ADD_FAILURE();
    } catch (const CRhArchiveException& e) {
        EXPECT_EQ(e.cause(), CRhArchiveException::badLabel);
    }
    // A damaged default file is reported, not silently replaced by the profile.
    platform::MemoryProfile profile;
    std::ofstream(Path("default.esf"), std::ios::binary) << "\r\nobj|FragEndTimSettings|1";
    EXPECT_ANY_THROW(s.Load(Path("default.esf"), profile));
}

}  // namespace

namespace {

TEST(FragEndTimSettingsDefaults, ComeFromTheMainDataFolder) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("qv-esf-main-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    test_support::FakeSequencingHost app;
    app.mainDataFolder = dir.string();
    CFragEndTimSettings written;
    written.m_nTrimPolyAT = 14;
    written.WriteFile((dir / "default.esf").string());
    CFragEndTimSettings loaded;
    loaded.Load(app);
    EXPECT_EQ(loaded.m_nTrimPolyAT, 14);
    std::filesystem::remove_all(dir);
    loaded.Load(app);  // no file now: the profile, filled with the defaults
    EXPECT_EQ(loaded.m_nTrimPolyAT, 10);
    EXPECT_EQ(app.profile.GetInt("FragEndTrimSettings", "m_nTrimPolyAT"), 10);
}

}  // namespace

namespace {

// A dialog that changes one value of each kind of settings and answers as the user pressed.
class ScriptedSettingsEditor final : public CFragTrimSettingsEditor {
public:
    explicit ScriptedSettingsEditor(bool ok) : m_ok(ok) {}
    bool EditEndSettings(CFragEndTimSettings& copy) override {
        copy.m_nMaxLength = 400;
        return m_ok;
    }
    bool EditVectorSettings(CFragVecTimSettings& copy) override {
        copy.m_nMinOverlap = 12;
        return m_ok;
    }

private:
    bool m_ok;
};

}  // namespace

// The settings' own Edit, reached without knowing the trimmer: OK takes the dialog's copy and
// saves it to the profile; Cancel leaves both as they were.
TEST(FragTrimSettingsEdit, OkTakesAndSavesTheCopyCancelChangesNothing) {
    for (const bool ok : {false, true}) {
        platform::MemoryProfile profile;
        CFragEndTimSettings ends;
        CFragVecTimSettings vectors;
        CFragTrimSettings* const all[] = {&ends, &vectors};
        ScriptedSettingsEditor editor(ok);
        for (CFragTrimSettings* settings : all) {
            EXPECT_EQ(settings->Edit(editor, profile), ok);
        }
        EXPECT_EQ(ends.m_nMaxLength, ok ? 400 : 1);
        EXPECT_EQ(vectors.m_nMinOverlap, ok ? 12 : 5);
        EXPECT_EQ(profile.GetInt(CFragEndTimSettings::profileSection, "m_nMaxLength", -1),
                  ok ? 400 : -1);
        EXPECT_EQ(profile.GetInt(CFragVecTimSettings::profileSection, "m_nMinOverlap", -1),
                  ok ? 12 : -1);
    }
}
