// The grid's RTF read back by an RTF reader (unrtf, installed by scripts/setup-deps). Skipped
// with a message when the reader is not installed.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/support/FileContents.h"
#include "uikit/model/GridCopy.h"
#include "uikit/model/GridModel.h"

using uikit::CColumn;
using uikit::CGridModel;
using uikit::CGridRecord;
using uikit::kAlignLeft;
using uikit::kAlignRight;
using uikit::kGridText;
using uikit::kInsertAtEnd;
using uikit::WriteGridRtf;

// The environment of this process, handed on unchanged to the reader; POSIX leaves the declaration
// to the program.
extern char** environ;

namespace {

// Tries fixed directories in order and takes the first executable match, so PATH has no influence.
// An empty path means that no reader was found.
std::filesystem::path FindReader() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const auto path = std::filesystem::path(dir) / "unrtf";
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}

// Runs the reader over the file and returns what it printed, or nothing when it failed.
std::optional<std::string> ReadAsText(const std::filesystem::path& reader,
                                      const std::filesystem::path& rtf,
                                      const std::filesystem::path& out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 of the child becomes the output file, created or emptied first, and descriptor
    // 2 is discarded, so messages of the reader do not mix with the text under test.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // argv needs writable, null-terminated strings, which literals are not. These locals own the
    // characters and live until the spawn has returned.
    std::string arg0 = reader.string(), arg1 = "--text", arg2 = rtf.string();
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, arg0.c_str(), &actions, nullptr, argv, environ);
    // Done before the result is looked at, so the actions are released on both paths.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit code has a meaning only after a normal exit, so a child ended by a signal is sorted
    // out first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return test_support::FileContents(out);
}

TEST(GridRtfReaderTest, CellsWithBracesAndBackslashesReadBackAsTyped) {
    const auto reader = FindReader();
    if (reader.empty())
        GTEST_SKIP() << "unrtf is not installed (scripts/setup-deps installs it)";

    CGridModel grid;
    grid.AddColumn(CColumn({"Name", kGridText, kAlignLeft, kAlignLeft, 60, -1}));
    grid.AddColumn(CColumn({"V{1}", kGridText, kAlignRight, kAlignRight, 30, -1}));
    // The texts contain backslashes, braces and things that look like control words; unescaped,
    // "\b bold" would switch to bold instead of appearing.
    const char* cells[][2] = {{"c:\\dir\\", "plain"}, {"\\par}{", "{x}"}, {"last", "\\b bold"}};
    for (const auto& cell : cells) {
        CGridRecord record;
        record.AddField(cell[0]);
        record.AddField(cell[1]);
        grid.InsertRecord(std::move(record), kInsertAtEnd);
    }

    // The process id keeps test processes running at the same time out of each other's files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("qv_grid_rtf_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner block closes the stream, which flushes it, before the reader opens the file.
        std::ofstream rtf(dir / "grid.rtf", std::ios::binary);
        rtf << WriteGridRtf(grid);
    }
    const auto text = ReadAsText(reader, dir / "grid.rtf", dir / "grid.txt");
    // Comes before the assertion, which returns from the test on failure and would leave the
    // directory behind.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(text) << "the reader refused the RTF";

    // One line per table row, each cell after a tab, every text as it was typed.
    for (const char* line :
         {"\tName\tV{1}\n", "\tc:\\dir\\\tplain\n", "\t\\par}{\t{x}\n", "\tlast\t\\b bold\n"})
        EXPECT_NE(text->find(line), std::string::npos) << "missing " << line << " in\n" << *text;
}

}  // namespace
