#include "uikit/model/SuiteFolders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/FileContents.h"
#include "tests/uikit_model/KitTestSupport.h"
#include "uikit/model/SuiteProfile.h"

namespace {

namespace fs = std::filesystem;

// A program folder, a folder named by the profile and the user's data folder, all under one
// temporary folder, and the search over them.
class MainDirFixture : public ::testing::Test {
protected:
    MainDirFixture() {
        fs::create_directories(program);
        fs::create_directories(stored);
        search.suiteProfile = &suite;
        search.programPath = program + "/quorvane";
        search.userDataFolder = user;
        search.dialogs = &dialog;
    }

    static void MarkMainDir(const std::string& folder, const std::string& name = "Wyvudat.def") {
        fs::create_directories(folder);
        WriteFile(folder + "/" + name, "suite data\n");
    }
    std::string MainDir() const { return suite.GetString("directories", "maindir", "<none>"); }

    TempFolder temp;
    const std::string program = temp / "program";
    const std::string stored = temp / "stored";
    const std::string user = temp / "share/Orrinvale";
    platform::MemoryProfile suite;
    FakeFileDialog dialog;
    MainDirSearch search;
    CWyvDirSpec found;
};

TEST_F(MainDirFixture, TheStoredFolderComesFirst) {
    MarkMainDir(stored);
    MarkMainDir(program);
    suite.WriteString("directories", "maindir", stored);
    ASSERT_TRUE(WyvFindMainDir(found, false, search));
    EXPECT_EQ(found.GetPath(), stored);
    EXPECT_EQ(MainDir(), stored);
    EXPECT_TRUE(dialog.requests.empty());
}

TEST_F(MainDirFixture, AStaleStoredFolderGivesWayToTheProgramFolder) {
    MarkMainDir(program);
    suite.WriteString("directories", "maindir", stored);  // holds no user-data file
    ASSERT_TRUE(WyvFindMainDir(found, false, search));
    EXPECT_EQ(found.GetPath(), program);
    EXPECT_EQ(MainDir(), program);  // written back over the stale value
}

TEST_F(MainDirFixture, TheUserDataFileIsFoundWhateverItsCase) {
    MarkMainDir(program, "WYVUDAT.DEF");
    ASSERT_TRUE(WyvFindMainDir(found, false, search));
    EXPECT_EQ(found.GetPath(), program);
    EXPECT_FALSE(fs::exists(user));
}

TEST_F(MainDirFixture, AnInstalledProgramUsesTheUsersDataFolder) {
    MarkMainDir(program);
    search.programFolderWritable = false;
    ASSERT_TRUE(WyvFindMainDir(found, false, search));
    EXPECT_EQ(found.GetPath(), user);
    EXPECT_EQ(MainDir(), user);
    // Made, with a copy of the program's user-data file.
    EXPECT_EQ(test_support::FileContents(user + "/Wyvudat.def"), "suite data\n");
    EXPECT_TRUE(dialog.requests.empty());

    // The next start finds it through the profile.
    CWyvDirSpec again;
    ASSERT_TRUE(WyvFindMainDir(again, false, search));
    EXPECT_EQ(again.GetPath(), user);
}

TEST_F(MainDirFixture, AReadOnlyProgramFolderIsFoundOnDisk) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "every folder may be written by root";
    }
    MarkMainDir(program);
    fs::permissions(program, fs::perms::owner_write, fs::perm_options::remove);
    const bool ok = WyvFindMainDir(found, false, search);
    fs::permissions(program, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(ok);
    EXPECT_EQ(found.GetPath(), user);
}

TEST_F(MainDirFixture, AnInstalledProgramWithoutUserDataStillStarts) {
    search.programFolderWritable = false;
    ASSERT_TRUE(WyvFindMainDir(found, false, search));
    EXPECT_EQ(found.GetPath(), user);
    EXPECT_EQ(test_support::FileContents(user + "/Wyvudat.def"), "");
    EXPECT_TRUE(WyvHoldsUserDataFile(found));
}

TEST_F(MainDirFixture, AnExistingUserDataFolderIsTakenAfterTheProgramFolder) {
    MarkMainDir(user);
    ASSERT_TRUE(WyvFindMainDir(found, false, search));
    EXPECT_EQ(found.GetPath(), user);
}

TEST_F(MainDirFixture, NothingFoundAsksAndCancelFails) {
    ASSERT_FALSE(WyvFindMainDir(found, false, search));
    EXPECT_EQ(MainDir(), "<none>");
    EXPECT_FALSE(fs::exists(user));  // a writable program folder: nothing is made
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].title, "Find Wyvudat file");
    EXPECT_EQ(dialog.requests[0].filter, "Data Files (*.*)|*.*||");

    search.dialogs = nullptr;
    EXPECT_FALSE(WyvFindMainDir(found, false, search));
}

TEST_F(MainDirFixture, AskingIgnoresTheProfile) {
    MarkMainDir(stored);
    suite.WriteString("directories", "maindir", stored);
    ASSERT_FALSE(WyvFindMainDir(found, true, search));
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].initialPath, program + "/Wyvudat.def");

    // A file chosen in a folder without the user-data file is refused; nothing is written.
    WriteFile(temp / "other.def", "");
    dialog.answer = FileDialogChoice{temp / "other.def", 1};
    EXPECT_FALSE(WyvFindMainDir(found, true, search));
    EXPECT_EQ(MainDir(), stored);

    MarkMainDir(temp / "chosen");
    dialog.answer = FileDialogChoice{temp / "chosen/Wyvudat.def", 1};
    ASSERT_TRUE(WyvFindMainDir(found, true, search));
    EXPECT_EQ(found.GetPath(), temp / "chosen");
    EXPECT_EQ(MainDir(), temp / "chosen");
}

TEST_F(MainDirFixture, TheEnvironmentFolderIsTheOnlyOneTried) {
    MarkMainDir(program);
    search.overrideFolder = temp / "tests";
    EXPECT_FALSE(WyvFindMainDir(found, false, search));
    MarkMainDir(temp / "tests");
    ASSERT_TRUE(WyvFindMainDir(found, false, search));
    EXPECT_EQ(found.GetPath(), temp / "tests");
    EXPECT_EQ(MainDir(), "<none>");  // the profile is left alone
    EXPECT_TRUE(dialog.requests.empty());
}

TEST_F(MainDirFixture, StartUpFolders) {
    MarkMainDir(program);
    std::optional<WyvFolders> folders = WyvInitDirectories(false, search);
    ASSERT_TRUE(folders.has_value());
    EXPECT_EQ(folders->mainDir.GetPath(), program);
    EXPECT_EQ(folders->toolsDir.GetPath(), program + "/Tools");
    EXPECT_EQ(folders->toolsMenuDir.GetPath(), program + "/Tools/Menu");
    EXPECT_EQ(folders->exeDir.GetPath(), program);
    // Neither script host exists: the second one is named all the same.
    EXPECT_EQ(folders->scriptHostSpec.GetPath(), program + "/Tools/DovW.exe");
    EXPECT_EQ(folders->scriptHostSpec.GetFileType(), wyvFileTypeProgram);
    EXPECT_FALSE(fs::exists(program + "/Tools"));  // nothing is made here

    fs::create_directories(program + "/Tools");
    WriteFile(program + "/Tools/DovW32.exe", "");
    suite.WriteString("directories", "exedir6", "/opt/suite");
    folders = WyvInitDirectories(false, search);
    ASSERT_TRUE(folders.has_value());
    EXPECT_EQ(folders->scriptHostSpec.GetPath(), program + "/Tools/DovW32.exe");
    EXPECT_EQ(folders->exeDir.GetPath(), "/opt/suite");

    search.overrideFolder = temp / "none";
    EXPECT_FALSE(WyvInitDirectories(false, search).has_value());
}

// Sets (or with null, removes) an environment variable for the life of a test and restores it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name); old != nullptr) {
            previous_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (previous_) {
            ::setenv(name_, previous_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(MainDirSearch, FromTheEnvironment) {
    platform::MemoryProfile suite;
    {
        ScopedVariable folder(kMainDirEnvironmentVariable, "/srv/quorvane-tests");
        ScopedVariable data("XDG_DATA_HOME", "/home/u/data");
        const MainDirSearch search = MainDirSearch::FromEnvironment(suite, nullptr);
        EXPECT_EQ(search.overrideFolder, "/srv/quorvane-tests");
        EXPECT_EQ(search.userDataFolder, "/home/u/data/Orrinvale");
        EXPECT_EQ(search.suiteProfile, &suite);
        EXPECT_EQ(fs::path(search.programPath).filename(), "uikit_model_tests");
    }
    ScopedVariable data("XDG_DATA_HOME", "relative/is/ignored");
    ScopedVariable home("HOME", "/home/v");
    ScopedVariable none(kMainDirEnvironmentVariable, nullptr);
    const MainDirSearch search = MainDirSearch::FromEnvironment(suite, nullptr);
    EXPECT_EQ(search.userDataFolder, "/home/v/.local/share/Orrinvale");
    EXPECT_TRUE(search.overrideFolder.empty());
}

TEST(SuiteProfile, Values) {
    platform::MemoryProfile suite;
    struct Case {
        const char* stored;  // nullptr: absent
        std::int32_t value;
        bool advanced;
    };
    const Case cases[] = {
        {nullptr, 470, true}, {"470", 470, true}, {"469", 469, false},
        {"-1", -1, true},     {"abc", 0, false},  {"1000x", 1000, true},
        {" 12", 12, false},   {"", 0, false},     {"99999999999", 2147483647, true},
    };
    for (const Case& c : cases) {
        platform::MemoryProfile profile;
        if (c.stored != nullptr) {
            profile.WriteString("Common Setup", "UseAdvancedUI", c.stored);
        }
        EXPECT_EQ(WyvGetSuiteProfileInt(profile, "Common Setup", "UseAdvancedUI", 470), c.value)
            << (c.stored ? c.stored : "absent");
        EXPECT_EQ(WyvUseAdvancedUI(profile), c.advanced) << (c.stored ? c.stored : "absent");
    }
    EXPECT_TRUE(WyvWriteSuiteProfileInt(suite, "Hints", "First", -7));
    EXPECT_EQ(suite.GetString("hints", "first", ""), "-7");
    WyvWriteSuiteProfileString(suite, "Common Setup", "TimeDateFormat", "%m/%d/%y");
    EXPECT_EQ(WyvGetSuiteProfileString(suite, "Common Setup", "TimeDateFormat", ""), "%m/%d/%y");
    EXPECT_EQ(WyvGetSuiteProfileString(suite, "Common Setup", "Missing", "dflt"), "dflt");
}

}  // namespace
