/*
 * Checks how the suite's main data folder is found, filled with shipped data and turned into the
 * folders used at start-up, and how values of the suite profile are read. The fixture builds the
 * candidate folders under a temporary folder and hands them to the search, so no real profile,
 * home folder or dialog is touched by its lookups. A folder counts as a main folder when it holds
 * the user-data file. The tests cover the order of choice: an override folder alone, then the
 * folder in the profile, then the user's data folder, and last a dialog.
 */
#include "uikit/model/SuiteFolders.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "tests/support/FileContents.h"
#include "tests/support/ScopedVariable.h"
#include "tests/uikit_model/KitTestSupport.h"
#include "uikit/model/SuiteProfile.h"

using uikit::CWyvDirSpec;
using uikit::FileDialogChoice;
using uikit::kMainDirEnvironmentVariable;
using uikit::MainDirSearch;
using uikit::ShippedDataFolder;
using uikit::wyvFileTypeProgram;
using uikit::WyvFindMainDir;
using uikit::WyvFolders;
using uikit::WyvGetSuiteProfileInt;
using uikit::WyvGetSuiteProfileString;
using uikit::WyvHoldsUserDataFile;
using uikit::WyvInitDirectories;
using uikit::WyvUseAdvancedUI;
using uikit::WyvWriteSuiteProfileInt;
using uikit::WyvWriteSuiteProfileString;

namespace {

namespace fs = std::filesystem;

// A program folder, the data it ships, a folder named by the profile and the user's data folder,
// all under one temporary folder, and the search over them.
class MainDirFixture : public ::testing::Test {
protected:
    // The program and stored folders exist but hold no user-data file until a test marks them. The
    // user's folder is left out, so that a test can see whether the search made it. The search
    // keeps pointers to the fixture's profile and dialog, which live as long as it does.
    MainDirFixture() {
        fs::create_directories(program);
        fs::create_directories(stored);
        search.suiteProfile = &suite;
        search.programPath = program + "/quorvane";
        search.userDataFolder = user;
        search.dialogs = &dialog;
    }

    // The user-data file is what makes a folder acceptable; the name can be given in another case.
    static void MarkMainDir(const std::string& folder, const std::string& name = "Wyvudat.def") {
        fs::create_directories(folder);
        WriteFile(folder + "/" + name, "suite data\n");
    }
    // The odd default tells an absent entry from one stored empty.
    std::string MainDir() const { return suite.GetString("directories", "maindir", "<none>"); }

    // Shipped data as an installation has it: read-only files in folders of their own.
    void Ship() {
        MarkMainDir(shipped);
        fs::create_directories(shipped + "/VecContData");
        WriteFile(shipped + "/VecContData/pUC18.seq", "ACGT\n");
        WriteFile(shipped + "/VecContData/VecContData.ini", "[pUC18]\nisUsed=0\n");
        // Permissions are taken away after the files are written, since an ordinary user could not
        // fill them afterwards. They also show whether a copy becomes writable again instead of
        // keeping the mode of its source.
        for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
            if (entry.is_regular_file()) {
                fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read);
            }
        }
        search.shippedDataFolder = shipped;
    }

    // Members are built in this order: the paths below are made from temp, so it must stay first.
    // It is also destroyed last.
    TempFolder temp;
    const std::string program = temp / "program";
    const std::string shipped = temp / "share/quorvane";
    const std::string stored = temp / "stored";
    const std::string user = temp / "data/Orrinvale/Quorvane";
    platform::MemoryProfile suite;
    FakeFileDialog dialog;
    MainDirSearch search;
    CWyvDirSpec found;
};

// The names below a folder, with the file contents.
std::map<std::string, std::string> Tree(const std::string& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Names relative to the folder let trees in different places be compared directly.
        const std::string name = fs::relative(entry.path(), folder).string();
        // A folder is entered as a slash, so that empty folders count in a comparison too.
        tree[name] = entry.is_regular_file() ? test_support::FileContents(entry.path()) : "/";
    }
    return tree;
}

TEST_F(MainDirFixture, TheStoredFolderComesFirst) {
    // Both folders would do, so the result shows that the stored one is preferred.
    MarkMainDir(stored);
    MarkMainDir(program);
    suite.WriteString("directories", "maindir", stored);
    ASSERT_TRUE(WyvFindMainDir(found, false, search));
    EXPECT_EQ(found.GetPath(), stored);
    EXPECT_EQ(MainDir(), stored);
    EXPECT_TRUE(dialog.requests.empty());
    // A stored folder that will do ends the search before the user's folder is made.
    EXPECT_FALSE(fs::exists(user));
}

// Wherever the program is and whether or not its folder may be written, the main data folder is
// the user's, made on first use with what the program ships; the program's folder and its data
// are never written, nor taken when an earlier build wrote them into the profile.
TEST_F(MainDirFixture, TheUsersDataFolderIsTheMainFolderWhateverTheProgramFolder) {
    Ship();
    MarkMainDir(program);  // as the build tree had it
    // The program and shipped folders hold the user-data file and are still passed over. The
    // stored one is passed over because it holds none.
    for (const std::string& earlier : {std::string(), program, shipped, stored}) {
        for (const bool readOnly : {false, true}) {
            if (readOnly && geteuid() == 0) {
                continue;  // the superuser may write any folder: read-only changes nothing
            }
            SCOPED_TRACE(earlier + (readOnly ? " read-only" : " writable"));
            // Removing the folder makes each round a first use and discards the change made at the
            // end of the round before.
            fs::remove_all(user);
            suite.WriteString("directories", "maindir", earlier);
            fs::permissions(program, fs::perms::owner_write,
                            readOnly ? fs::perm_options::remove : fs::perm_options::add);
            // Taken before the call, so that a file added, removed or altered by it shows up as a
            // difference.
            const auto programBefore = Tree(program);
            const auto shippedBefore = Tree(shipped);

            const std::optional<WyvFolders> folders = WyvInitDirectories(false, search);
            // Write permission comes back before the assertions, because a failing ASSERT leaves
            // the test at once and the temporary folder must still be removable.
            fs::permissions(program, fs::perms::owner_write, fs::perm_options::add);
            ASSERT_TRUE(folders.has_value());
            EXPECT_EQ(folders->mainDir.GetPath(), user);
            EXPECT_EQ(MainDir(), earlier) << "the profile is left as it was";
            // Equal trees mean that the names and contents of the shipped files arrived complete.
            EXPECT_EQ(Tree(user), shippedBefore);
            EXPECT_EQ(Tree(program), programBefore);
            EXPECT_EQ(Tree(shipped), shippedBefore);
            // The copies are the user's to change.
            WriteFile(user + "/VecContData/VecContData.ini", "[pUC18]\nisUsed=1\n");
        }
    }
    EXPECT_TRUE(dialog.requests.empty());

    // What the user changed or removed stays so; a folder removed whole comes back.
    fs::remove(user + "/VecContData/pUC18.seq");
    ASSERT_TRUE(WyvInitDirectories(false, search).has_value());
    EXPECT_FALSE(fs::exists(user + "/VecContData/pUC18.seq"));
    EXPECT_EQ(test_support::FileContents(user + "/VecContData/VecContData.ini"),
              "[pUC18]\nisUsed=1\n");
    fs::remove_all(user + "/VecContData");
    ASSERT_TRUE(WyvInitDirectories(false, search).has_value());
    EXPECT_EQ(test_support::FileContents(user + "/VecContData/pUC18.seq"), "ACGT\n");
    // The copying folder is a working name and must not remain once the copy is done.
    EXPECT_FALSE(fs::exists(user + "/.VecContData.copying"));
}

TEST_F(MainDirFixture, AStaleStoredFolderGivesWayToTheUsersDataFolder) {
    // The folder exists, but existence is not enough without the user-data file in it.
    suite.WriteString("directories", "maindir", stored);  // holds no user-data file
    ASSERT_TRUE(WyvFindMainDir(found, false, search));
    EXPECT_EQ(found.GetPath(), user);
    // Without shipped data the user-data file is made empty.
    EXPECT_EQ(test_support::FileContents(user + "/Wyvudat.def"), "");
    EXPECT_TRUE(WyvHoldsUserDataFile(found));
}

TEST_F(MainDirFixture, TheUserDataFileIsFoundWhateverItsCase) {
    MarkMainDir(user, "WYVUDAT.DEF");
    ASSERT_TRUE(WyvFindMainDir(found, false, search));
    EXPECT_EQ(found.GetPath(), user);
    // One entry means that no second file was made beside the one in capitals. On a file system
    // that tells case apart, an exact lookup would have missed it.
    EXPECT_EQ(Tree(user).size(), 1u);
}

TEST_F(MainDirFixture, WithoutAUsersFolderItAsksAndCancelFails) {
    // The program's folder holds the file and still is not taken, so the search goes on to the
    // dialog.
    MarkMainDir(program);
    search.userDataFolder.clear();  // no home
    // The fake dialog has no answer set, which stands for Cancel.
    ASSERT_FALSE(WyvFindMainDir(found, false, search));
    EXPECT_EQ(MainDir(), "<none>");
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].title, "Find Wyvudat file");
    EXPECT_EQ(dialog.requests[0].filter, "Data Files (*.*)|*.*||");

    // With no dialog service there is nobody to ask, and the search fails instead of using the
    // null pointer.
    search.dialogs = nullptr;
    EXPECT_FALSE(WyvFindMainDir(found, false, search));
}

TEST_F(MainDirFixture, AskingIgnoresTheProfile) {
    MarkMainDir(stored);
    suite.WriteString("directories", "maindir", stored);
    // The flag asks for the dialog even though the stored folder would do; Cancel then fails
    // without falling back to it.
    ASSERT_FALSE(WyvFindMainDir(found, true, search));
    ASSERT_EQ(dialog.requests.size(), 1u);
    // The dialog starts at the program's folder, not at the one in the profile.
    EXPECT_EQ(dialog.requests[0].initialPath, program + "/Wyvudat.def");

    // A file chosen in a folder without the user-data file is refused; nothing is written.
    WriteFile(temp / "other.def", "");
    // The chosen file exists, but its folder has no user-data file. The profile must keep its old
    // value.
    dialog.answer = FileDialogChoice{temp / "other.def", 1};
    EXPECT_FALSE(WyvFindMainDir(found, true, search));
    EXPECT_EQ(MainDir(), stored);

    MarkMainDir(temp / "chosen");
    dialog.answer = FileDialogChoice{temp / "chosen/Wyvudat.def", 1};
    ASSERT_TRUE(WyvFindMainDir(found, true, search));
    // The main folder is the one that holds the chosen file, and this choice is written to the
    // profile.
    EXPECT_EQ(found.GetPath(), temp / "chosen");
    EXPECT_EQ(MainDir(), temp / "chosen");
}

TEST_F(MainDirFixture, TheEnvironmentFolderIsTheOnlyOneTried) {
    MarkMainDir(user);
    // The override folder does not exist yet. The search must fail here although the user's folder
    // would do, so that a test run cannot end up in a user's real data.
    search.overrideFolder = temp / "tests";
    EXPECT_FALSE(WyvFindMainDir(found, false, search));
    MarkMainDir(temp / "tests");
    ASSERT_TRUE(WyvFindMainDir(found, false, search));
    EXPECT_EQ(found.GetPath(), temp / "tests");
    EXPECT_EQ(MainDir(), "<none>");  // the profile is left alone
    EXPECT_TRUE(dialog.requests.empty());
}

TEST_F(MainDirFixture, StartUpFolders) {
    std::optional<WyvFolders> folders = WyvInitDirectories(false, search);
    ASSERT_TRUE(folders.has_value());
    EXPECT_EQ(folders->mainDir.GetPath(), user);
    EXPECT_EQ(folders->toolsDir.GetPath(), user + "/Tools");
    EXPECT_EQ(folders->toolsMenuDir.GetPath(), user + "/Tools/Menu");
    // Without a stored entry the program folder of the suite is the main folder.
    EXPECT_EQ(folders->exeDir.GetPath(), user);
    // Neither script host exists: the second one is named all the same.
    EXPECT_EQ(folders->scriptHostSpec.GetPath(), user + "/Tools/DovW.exe");
    EXPECT_EQ(folders->scriptHostSpec.GetFileType(), wyvFileTypeProgram);
    EXPECT_FALSE(fs::exists(user + "/Tools"));  // nothing is made here

    fs::create_directories(user + "/Tools");
    WriteFile(user + "/Tools/DovW32.exe", "");
    // The entry is taken as it stands; the test does not create that folder.
    suite.WriteString("directories", "exedir6", "/opt/suite");
    folders = WyvInitDirectories(false, search);
    ASSERT_TRUE(folders.has_value());
    // DovW32.exe is preferred once it exists, and DovW.exe is the fallback seen above.
    EXPECT_EQ(folders->scriptHostSpec.GetPath(), user + "/Tools/DovW32.exe");
    EXPECT_EQ(folders->exeDir.GetPath(), "/opt/suite");

    // When no main folder is found, no folders are returned at all.
    search.overrideFolder = temp / "none";
    EXPECT_FALSE(WyvInitDirectories(false, search).has_value());
}

// The shipped data of an installed program lies in the data folder of its prefix; a program of
// the build tree reads the source tree's; any other program ships nothing.
TEST_F(MainDirFixture, TheShippedDataFolder) {
    fs::create_directories(temp / "usr/bin");
    // The data folder is looked for beside bin, in share under the same prefix. It does not exist
    // yet, so the answer is empty and not a path to nothing.
    EXPECT_EQ(ShippedDataFolder(temp / "usr/bin/quorvane"), "");
    fs::create_directories(temp / "usr/share/quorvane");
    EXPECT_EQ(ShippedDataFolder(temp / "usr/bin/quorvane"), temp / "usr/share/quorvane");
    EXPECT_EQ(ShippedDataFolder(""), "");

    std::error_code ec;
    // On Linux this link names the running test program, which lies in the build tree.
    const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    const std::string data = ShippedDataFolder(self);
    // Compares the folders themselves and not their spelling, since the expected path contains
    // parent steps.
    EXPECT_TRUE(fs::equivalent(data, QV_TEST_SOURCE_DIR "/../../packaging/data", ec)) << data;
    EXPECT_TRUE(fs::exists(data + "/Wyvudat.def"));
    EXPECT_TRUE(fs::exists(data + "/VecContData/VecContData.ini"));
}

TEST(MainDirSearch, FromTheEnvironment) {
    using test_support::ScopedVariable;
    platform::MemoryProfile suite;
    {
        // The inner block limits these values to the first search; the second one below needs
        // others.
        ScopedVariable folder(kMainDirEnvironmentVariable, "/srv/quorvane-tests");
        ScopedVariable data("XDG_DATA_HOME", "/home/u/data");
        const MainDirSearch search = MainDirSearch::FromEnvironment(suite, nullptr);
        EXPECT_EQ(search.overrideFolder, "/srv/quorvane-tests");
        EXPECT_EQ(search.userDataFolder, "/home/u/data/Orrinvale/Quorvane");
        EXPECT_EQ(search.suiteProfile, &suite);
        // The program path is that of the running process, here the test program.
        EXPECT_EQ(fs::path(search.programPath).filename(), "uikit_model_tests");
    }
    // The XDG rules call for an absolute path, so this value is skipped and the folder is built
    // from HOME with .local/share.
    ScopedVariable data("XDG_DATA_HOME", "relative/is/ignored");
    ScopedVariable home("HOME", "/home/v");
    ScopedVariable none(kMainDirEnvironmentVariable, nullptr);
    const MainDirSearch search = MainDirSearch::FromEnvironment(suite, nullptr);
    EXPECT_EQ(search.userDataFolder, "/home/v/.local/share/Orrinvale/Quorvane");
    EXPECT_TRUE(search.overrideFolder.empty());
}

TEST(SuiteProfile, Values) {
    platform::MemoryProfile suite;
    struct Case {
        const char* stored;  // nullptr: absent
        std::int32_t value;
        bool advanced;
    };
    // An absent entry gives the default 470, which is also the lowest value that turns the
    // advanced interface on; -1 counts as on too. Text is read up to the first character that is
    // not a digit: 1000x gives 1000 and abc gives 0. A number too large for 32 bits is held at
    // 2147483647.
    const Case cases[] = {
        {nullptr, 470, true}, {"470", 470, true}, {"469", 469, false},
        {"-1", -1, true},     {"abc", 0, false},  {"1000x", 1000, true},
        {" 12", 12, false},   {"", 0, false},     {"99999999999", 2147483647, true},
    };
    for (const Case& c : cases) {
        // A new profile for each case keeps the absent case free of values stored by others.
        platform::MemoryProfile profile;
        if (c.stored != nullptr) {
            profile.WriteString("Common Setup", "UseAdvancedUI", c.stored);
        }
        EXPECT_EQ(WyvGetSuiteProfileInt(profile, "Common Setup", "UseAdvancedUI", 470), c.value)
            << (c.stored ? c.stored : "absent");
        EXPECT_EQ(WyvUseAdvancedUI(profile), c.advanced) << (c.stored ? c.stored : "absent");
    }
    EXPECT_TRUE(WyvWriteSuiteProfileInt(suite, "Hints", "First", -7));
    // The number is stored as decimal text, and section and key are found whatever their case.
    EXPECT_EQ(suite.GetString("hints", "first", ""), "-7");
    WyvWriteSuiteProfileString(suite, "Common Setup", "TimeDateFormat", "%m/%d/%y");
    EXPECT_EQ(WyvGetSuiteProfileString(suite, "Common Setup", "TimeDateFormat", ""), "%m/%d/%y");
    EXPECT_EQ(WyvGetSuiteProfileString(suite, "Common Setup", "Missing", "dflt"), "dflt");
}

}  // namespace
