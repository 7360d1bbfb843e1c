// Saves killed at random moments: the file is always the old project or the complete new one,
// and the next save leaves nothing else beside it. The saves go through a symbolic link to a
// file only its owner may read, which stays so.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/DiskFile.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/FileContents.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class KilledSaves : public project_test::ProjectFixture {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("qv-killed-saves-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "real");
        target = folder / "real" / "project.twp";
        link = folder / "project.twp";
        fs::create_symlink("real/project.twp", link);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The names in a folder.
    static std::set<std::string> Names(const fs::path& dir) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Starts a process that saves the project through the link over and over until it is
    // killed. The test process has no other threads, so the child may go on as it is.
    pid_t StartSaving() {
        const pid_t pid = ::fork();
        if (pid == 0) {
            try {
                for (;;) {
                    SaveProjectFile(link.string(), *project);
                }
            } catch (...) {
            }
            ::_exit(1);
        }
        return pid;
    }

    // Whether the file loads as a project.
    static bool Loads(const fs::path& path) {
        try {
            platform::FileReader file(path.string());
            CKySeqProject read;
            ReadProjectFile(file, read);
            return true;
        } catch (const CException&) {
            return false;
        }
    }

    fs::path folder;
    fs::path target;
    fs::path link;
};

TEST_F(KilledSaves, LeaveTheOldFileOrTheNewOneAndNothingElseAfterTheNextSave) {
    ASSERT_EQ(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()), 1)
        << "the saving child is forked from a process without other threads";
    ImportMutationReads(1);

    // The old file, saved by this process, and the project the children save.
    SaveProjectFile(link.string(), *project);
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    const std::string oldBytes = test_support::FileContents(target.string());
    const std::string oldName = project->m_name;
    project->m_name = "saved by the child";
    const Clock::time_point before = Clock::now();
    const std::string newBytes = project_test::Store(*project);
    const auto saveTime = Clock::now() - before;
    ASSERT_NE(newBytes, oldBytes);

    std::mt19937 random(8128);
    int strays = 0;
    // Sixteen rounds, and more while no kill has yet met a save in the middle of its writing (on
    // a loaded machine the child starts late), each batch of rounds reaching further.
    for (int round = 0; round < 16 || (strays == 0 && round < 96); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = StartSaving();
        ASSERT_GT(child, 0);
        // Anywhere within the first saves, the child's start included.
        const int reach = 2000 * (1 + round / 16);
        std::this_thread::sleep_for(saveTime * (random() % reach) / 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";

        const std::string bytes = test_support::FileContents(target.string());
        ASSERT_TRUE(bytes == oldBytes || bytes == newBytes)
            << "a file of " << bytes.size() << " bytes is neither project";
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        strays += Names(folder / "real").size() > 1 ? 1 : 0;

        // Now and then this process saves the old project again: what the killed saves left
        // is gone.
        if (round % 4 == 3) {
            project->m_name = oldName;
            SaveProjectFile(link.string(), *project);
            project->m_name = "saved by the child";
            EXPECT_EQ(Names(folder / "real"), std::set<std::string>{"project.twp"});
            EXPECT_EQ(Names(folder), (std::set<std::string>{"project.twp", "real"}));
            ASSERT_EQ(test_support::FileContents(target.string()), oldBytes);
        }
    }
    EXPECT_GT(strays, 0) << "no save was killed while it wrote";
    EXPECT_TRUE(Loads(target)) << "the old project";
    const fs::path saved = folder / "new.twp";
    std::ofstream(saved, std::ios::binary) << newBytes;
    EXPECT_TRUE(Loads(saved)) << "the new project";
}

}  // namespace
