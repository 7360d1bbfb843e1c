#include "platform/DiskFile.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/FileException.h"
#include "tests/support/FileContents.h"

namespace {

namespace fs = std::filesystem;

class DiskFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("qv-diskfile-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Contents(const fs::path& path) {
        return test_support::FileContents(path.string());
    }

    static void Save(const fs::path& path, const std::string& data) {
        platform::SafeFileWriter writer(path.string());
        writer.Write(data.data(), data.size());
        writer.Commit();
    }

    // The names in the folder.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    static fs::perms Permissions(const fs::path& path) {
        return fs::status(path).permissions() & fs::perms::all;
    }

    fs::path dir_;
};

TEST_F(DiskFileTest, SafeWriterReplacesOnlyOnCommit) {
    const fs::path target = dir_ / "project.twp";
    std::ofstream(target) << "old";
    {
        platform::SafeFileWriter writer(target.string());
        writer.Write("new data", 8);
        // Dropped without Commit: the old file stays and no temporary file is left.
    }
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    platform::SafeFileWriter writer(target.string());
    writer.Write("new data", 8);
    writer.Commit();
    EXPECT_EQ(Contents(target), "new data");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(DiskFileTest, ASaveKeepsEveryByteInOrderWhateverTheSizesOfItsWrites) {
    // Writes smaller and larger than the writer gathers, ending on and beside its edges, for
    // more bytes than it starts disk writes of at a time.
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const std::size_t sizes[] = {0,        1, kMiB - 1, 1, kMiB,          3 * kMiB + 5,
                                 kMiB / 2, 7, kMiB,     0, 5 * kMiB - 13, 2};
    std::string expected;
    const fs::path target = dir_ / "large.twp";
    platform::SafeFileWriter writer(target.string());
    // Each byte tells its place in the file, so that a piece lost, doubled or moved shows.
    std::uint32_t position = 0;
    for (const std::size_t size : sizes) {
        std::string piece(size, '\0');
        for (char& c : piece) {
            c = static_cast<char>((position++ * 2654435761u) >> 24);
        }
        writer.Write(piece.data(), piece.size());
        expected += piece;
    }
    writer.Write(nullptr, 0);
    writer.Commit();
    EXPECT_TRUE(Contents(target) == expected);
}

TEST_F(DiskFileTest, ReaderReportsSizeAndMissingFiles) {
    const fs::path path = dir_ / "data.bin";
    std::ofstream(path, std::ios::binary) << "abcdef";
    platform::FileReader reader(path.string());
    EXPECT_EQ(reader.Remaining(), 6u);
    char buffer[4];
    EXPECT_EQ(reader.Read(buffer, 4), 4u);
    EXPECT_EQ(reader.Remaining(), 2u);
    EXPECT_EQ(reader.Read(buffer, 4), 2u);
    EXPECT_EQ(reader.Read(buffer, 4), 0u);

    try {
        platform::FileReader missing((dir_ / "missing").string());
        ADD_FAILURE();
    } catch (const platform::CFileException& e) {
        EXPECT_EQ(e.cause(), platform::CFileException::fileNotFound);
    }
    try {
        platform::SafeFileWriter writer((dir_ / "no-such-dir" / "x").string());
        ADD_FAILURE();
    } catch (const platform::CFileException& e) {
        EXPECT_EQ(e.cause(), platform::CFileException::fileNotFound);
    }
}

// Only a regular file passes; a missing one passes too (opening it reports that), while a pipe
// or a folder is refused before anything opens it.
TEST_F(DiskFileTest, OnlyRegularFilesPassTheReadCheck) {
    const fs::path file = dir_ / "setup.asy";
    std::ofstream(file) << "x";
    const fs::path pipe = dir_ / "pipe.asy";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_NO_THROW(platform::RefuseNonRegularFile(file.string()));
    EXPECT_NO_THROW(platform::RefuseNonRegularFile((dir_ / "missing.asy").string()));
    for (const fs::path& refused : {pipe, dir_}) {
        try {
            platform::RefuseNonRegularFile(refused.string());
            ADD_FAILURE() << refused;
        } catch (const platform::CFileException& e) {
            EXPECT_EQ(e.cause(), platform::CFileException::accessDenied) << refused;
        }
    }
}

// A save through a symbolic link writes the file the link names, beside it, and keeps the link
// and the file's permissions, wherever the link points and however it is written.
TEST_F(DiskFileTest, SavingThroughALinkWritesTheFileItNames) {
    fs::create_directories(dir_ / "real");
    fs::create_directories(dir_ / "links");
    const fs::path target = dir_ / "real" / "project.twp";
    struct Case {
        const char* what;
        fs::path link;
        fs::path pointsTo;
    };
    const Case cases[] = {
        {"absolute link", dir_ / "links" / "abs.twp", target},
        {"relative link", dir_ / "links" / "rel.twp", "../real/project.twp"},
        {"link in the same folder", dir_ / "real" / "alias.twp", "project.twp"},
        {"link to a link", dir_ / "links" / "chain.twp", "rel.twp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(target, std::ios::trunc) << "old";
        ASSERT_EQ(chmod(target.c_str(), 0600), 0);
        fs::remove(c.link);
        fs::create_symlink(c.pointsTo, c.link);
        Save(c.link, c.what);
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(Contents(target), c.what);
        EXPECT_EQ(Permissions(target), fs::perms::owner_read | fs::perms::owner_write);
    }
    // A link to a file that does not exist yet makes that file.
    const fs::path dangling = dir_ / "links" / "new.twp";
    fs::create_symlink("../real/new.twp", dangling);
    Save(dangling, "made");
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(Contents(dir_ / "real" / "new.twp"), "made");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator()), 3)
        << "the target, the new file and the link beside them; no temporary file";
}

TEST_F(DiskFileTest, ANewFileGetsTheUsualPermissionsAndAnOldOneKeepsItsOwn) {
    const mode_t mask = umask(027);
    const fs::path fresh = dir_ / "fresh.twp";
    Save(fresh, "x");
    EXPECT_EQ(Permissions(fresh),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    umask(mask);
    for (const mode_t mode : {0600, 0640, 0664, 0604}) {
        ASSERT_EQ(chmod(fresh.c_str(), mode), 0);
        Save(fresh, "again");
        EXPECT_EQ(Permissions(fresh), static_cast<fs::perms>(mode));
    }
    // A name as long as a name may be still leaves room for the temporary file's name.
    const fs::path longest = dir_ / std::string(255, 'n');
    Save(longest, "long");
    EXPECT_EQ(Contents(longest), "long");
}

// What a save cannot replace it leaves as it was, and it leaves no temporary file.
TEST_F(DiskFileTest, RefusedTargetsStayAsTheyWere) {
    fs::create_directories(dir_ / "folder");
    ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    std::ofstream(dir_ / "readonly.twp") << "kept";
    ASSERT_EQ(chmod((dir_ / "readonly.twp").c_str(), 0444), 0);
    fs::create_symlink("folder", dir_ / "link-to-folder");
    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    const std::set<std::string> before = Names();
    struct Case {
        const char* name;
        platform::CFileException::Cause cause;
    };
    std::vector<Case> cases = {{"folder", platform::CFileException::accessDenied},
                               {"pipe", platform::CFileException::accessDenied},
                               {"link-to-folder", platform::CFileException::accessDenied},
                               {"folder/", platform::CFileException::accessDenied},
                               {"loop-a", platform::CFileException::badPath}};
    if (geteuid() != 0) {  // the superuser may write any file
        cases.push_back({"readonly.twp", platform::CFileException::accessDenied});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Save(dir_ / c.name, "new");
            ADD_FAILURE() << "saved";
        } catch (const platform::CFileException& e) {
            EXPECT_EQ(e.cause(), c.cause);
        }
    }
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(Contents(dir_ / "readonly.twp"), "kept");
}

// A save removes what saves of the same file left behind when they were killed, and nothing
// else: not the files of a save still in progress, of another file, or of the user.
TEST_F(DiskFileTest, ASaveRemovesTheTemporaryFilesOfKilledSaves) {
    const fs::path target = dir_ / "project.twp";
    std::ofstream(target) << "old";
    const std::set<std::string> leftovers = {".project.twp.quorvane-save-a1B2c3",
                                             ".project.twp.quorvane-save-ZZZZZZ"};
    const std::set<std::string> others = {
        ".project.twp.quorvane-save-a1B2c",    // not a name the program gives
        ".project.twp.quorvane-save-a1B2c3d",  // likewise
        ".project.twp.quorvane-save-a1B_c3",   // likewise
        "project.twp.quorvane-save-a1B2c3",    // likewise
        ".project.twp.XXXXXX",                 // likewise
        "project.twp.a1B2c3",                  // likewise
        ".other.twp.quorvane-save-a1B2c3",     // a killed save of another file
        ".project.twp.quorvane-save-link00",   // a link, which a save never makes
        ".project.twp.quorvane-save-folder",   // a folder, likewise
    };
    for (const std::string& name : leftovers) {
        std::ofstream(dir_ / name) << "part of a save";
    }
    for (const std::string& name : others) {
        if (name.ends_with("link00")) {
            fs::create_symlink("project.twp", dir_ / name);
        } else if (name.ends_with("folder")) {
            fs::create_directory(dir_ / name);
        } else {
            std::ofstream(dir_ / name) << "the user's";
        }
    }
    // A save in progress holds its temporary file.
    platform::SafeFileWriter inProgress(target.string());
    inProgress.Write("first", 5);
    std::set<std::string> expected = others;
    expected.insert("project.twp");
    std::set<std::string> withTemp = Names();
    for (const std::string& name : leftovers) {
        withTemp.erase(name);
    }
    withTemp.insert("project.twp");

    Save(target, "second");
    EXPECT_EQ(Names(), withTemp) << "the killed saves' files are gone, the live one stays";
    inProgress.Commit();
    EXPECT_EQ(Contents(target), "first");
    EXPECT_EQ(Names(), expected);
}

// A file whose lock no writer holds, named as a save names its temporary file: what a killed
// save leaves. The next save of another file in the folder leaves it; the next save of its own
// file removes it, also when that save fails.
TEST_F(DiskFileTest, LeftoversAreRemovedEvenWhenTheSaveFails) {
    const fs::path target = dir_ / "data.bin";
    const fs::path leftover = dir_ / ".data.bin.quorvane-save-Abc123";
    std::ofstream(leftover) << "partial";
    {
        // A lock held by another open file keeps it.
        const int fd = open(leftover.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(flock(fd, LOCK_EX), 0);
        Save(target, "one");
        EXPECT_TRUE(fs::exists(leftover));
        close(fd);
    }
    Save(dir_ / "other.bin", "two");
    EXPECT_TRUE(fs::exists(leftover));
    {
        platform::SafeFileWriter writer(target.string());
        writer.Write("dropped", 7);
    }
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(Contents(target), "one");
    EXPECT_EQ(Names(), (std::set<std::string>{"data.bin", "other.bin"}));
}

}  // namespace
