// Saves killed while they write: the file is always the old project or the complete new one,
// and the next save leaves nothing else beside it. The saves go through a symbolic link to a
// file only its owner may read, which stays so.
//
// Each save runs in a child process whose file size limit the system enforces by killing it:
// the save dies with the new file's first `limit` bytes written, at a byte the test chooses, so
// that every round meets a save in the middle of its writing however fast or loaded the machine.
// A few further saves are killed after a moment's wait, wherever they are.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/DiskFile.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/FileContents.h"

namespace {

namespace fs = std::filesystem;

// How many kills at chosen bytes spread over the new file, beside its first and last byte.
constexpr std::size_t kSpreadKills = 12;
// How many saves are killed after a wait instead, and the longest wait.
constexpr int kTimedKills = 6;
constexpr std::chrono::microseconds kLongestWait{2000};
// Every this many killed saves, this process saves again and clears what they left.
constexpr std::size_t kKillsBetweenSaves = 4;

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

    // Starts a process that saves the project through the link once, with files it writes
    // limited to `limit` bytes: the system kills it (without a core file) when the save's
    // writing reaches that byte. The test process has no other threads, so the child may go
    // on as it is; it writes nothing else.
    pid_t StartSave(rlim_t limit) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_DUMPABLE, 0);
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            rlimit size{};
            ::getrlimit(RLIMIT_FSIZE, &size);
            size.rlim_cur = limit;
            ::signal(SIGXFSZ, SIG_DFL);
            sigset_t signals;
            ::sigemptyset(&signals);
            ::sigaddset(&signals, SIGXFSZ);
            ::sigprocmask(SIG_UNBLOCK, &signals, nullptr);
            if (::setrlimit(RLIMIT_FSIZE, &size) != 0) {
                ::_exit(2);
            }
            try {
                SaveProjectFile(link.string(), *project);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        return pid;
    }

    // Starts a process that saves the project through the link over and over until it is
    // killed.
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

    // How the child ended: the signal that killed it, or 0 when it ended by itself.
    static int Ending(pid_t child) {
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "the save failed instead: status " << status;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    // The file is one of the two projects, behind the link, with its permissions kept.
    void ExpectOneOfTheProjects(const std::string& oldBytes, const std::string& newBytes) {
        const std::string bytes = test_support::FileContents(target.string());
        EXPECT_TRUE(bytes == oldBytes || bytes == newBytes)
            << "a file of " << bytes.size() << " bytes is neither project";
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }

    // This process saves the old project again: what the killed saves left is gone.
    void SaveAgain(const std::string& oldName, const std::string& oldBytes) {
        const std::string newName = project->m_name;
        project->m_name = oldName;
        SaveProjectFile(link.string(), *project);
        project->m_name = newName;
        EXPECT_EQ(Names(folder / "real"), std::set<std::string>{"project.twp"});
        EXPECT_EQ(Names(folder), (std::set<std::string>{"project.twp", "real"}));
        EXPECT_EQ(test_support::FileContents(target.string()), oldBytes);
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
    const std::string newBytes = project_test::Store(*project);
    ASSERT_NE(newBytes, oldBytes);
    ASSERT_GT(newBytes.size(), kSpreadKills);

    // Killed before the first byte, after it, at bytes spread over the file, and one byte short.
    std::vector<rlim_t> limits{0, 1};
    for (std::size_t i = 1; i < kSpreadKills; ++i) {
        limits.push_back(newBytes.size() * i / kSpreadKills);
    }
    limits.push_back(newBytes.size() - 1);
    for (std::size_t round = 0; round < limits.size(); ++round) {
        SCOPED_TRACE("killed with " + std::to_string(limits[round]) + " bytes written");
        const pid_t child = StartSave(limits[round]);
        ASSERT_GT(child, 0);
        ASSERT_EQ(Ending(child), SIGXFSZ) << "the save was not killed while it wrote";
        EXPECT_EQ(test_support::FileContents(target.string()), oldBytes);
        ExpectOneOfTheProjects(oldBytes, newBytes);
        EXPECT_GT(Names(folder / "real").size(), 1u) << "the killed save left its part file";
        if (round % kKillsBetweenSaves == kKillsBetweenSaves - 1) {
            SaveAgain(oldName, oldBytes);
        }
    }
    SaveAgain(oldName, oldBytes);

    // With room for the whole file the same save ends, and the new project replaces the old.
    const pid_t whole = StartSave(newBytes.size());
    ASSERT_GT(whole, 0);
    ASSERT_EQ(Ending(whole), 0);
    EXPECT_EQ(test_support::FileContents(target.string()), newBytes);
    ExpectOneOfTheProjects(oldBytes, newBytes);
    SaveAgain(oldName, oldBytes);

    // Saves killed wherever they are after a wait: opening, writing, flushing or renaming.
    for (int round = 0; round < kTimedKills; ++round) {
        SCOPED_TRACE("killed after a wait, round " + std::to_string(round));
        const pid_t child = StartSaving();
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(kLongestWait * round / kTimedKills);
        ::kill(child, SIGKILL);
        ASSERT_EQ(Ending(child), SIGKILL) << "the child ended before it was killed";
        ExpectOneOfTheProjects(oldBytes, newBytes);
    }
    SaveAgain(oldName, oldBytes);

    EXPECT_TRUE(Loads(target)) << "the old project";
    const fs::path saved = folder / "new.twp";
    std::ofstream(saved, std::ios::binary) << newBytes;
    EXPECT_TRUE(Loads(saved)) << "the new project";
}

}  // namespace
