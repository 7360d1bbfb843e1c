// Commands of the command line or of a second start carried out on the open project, and the
// private folder of the files the program writes for itself.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/model/PrivateFolder.h"
#include "app/model/RunFolder.h"
#include "app/model/ShellCommands.h"
#include "tests/app_model/ProjectDocumentTestSupport.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/CoreArchiveClasses.h"
#include "tests/support/TempFolder.h"

using app::CSeqCommandLineInfo;
using app::ExecuteShellCommand;
using app::MakeDropFileNames;
using app::PrintProject;
using app::PrivateProgramFolder;
using app::ProjectDocument;
using app::ProjectSession;
using app::RunFolder;
using app::ShellCommandText;

namespace {

namespace fs = std::filesystem;
using document_test::RecordingServices;
using document_test::ScriptedPrompter;
using test_support::TempFolder;

class ShellCommandsTest : public ::testing::Test {
protected:
    ShellCommandsTest() : session(prompter, services) {
        RegisterArchiveClasses();
        CKySeqProject project;
        project_test::AddPlainRead(project, "read", "ACGTACGT");
        SaveProjectFile(projectPath, project);
        SaveProjectFile(otherPath, project);
    }

    ShellCommandText Command(CSeqCommandLineInfo::ShellCommand kind, const std::string& path) {
        ShellCommandText command;
        command.command = kind;
        command.fileName = path;
        return command;
    }

    TempFolder folder;
    const std::string projectPath = folder / "Tests.twp";
    const std::string otherPath = folder / "Other.twp";
    ScriptedPrompter prompter;
    RecordingServices services;
    ProjectSession session;
    std::vector<std::string> printed;
    PrintProject print = [this](ProjectDocument& document, const ShellCommandText&) {
        printed.push_back(document.GetTitle());
    };
};

TEST_F(ShellCommandsTest, PrintClosesOnlyWhatItOpened) {
    // No project open: the printed project is opened and closed again.
    EXPECT_TRUE(
        ExecuteShellCommand(Command(CSeqCommandLineInfo::FilePrint, projectPath), session, print));
    EXPECT_EQ(session.GetDocument(), nullptr);

    // The project open is the one printed: it stays open, modified as it was, not read again.
    ASSERT_EQ(session.OpenDocumentFile(projectPath), ProjectSession::Opened::project);
    ProjectDocument* open = session.GetDocument();
    open->SetModifiedFlag(true);
    EXPECT_TRUE(ExecuteShellCommand(Command(CSeqCommandLineInfo::FilePrintTo, projectPath), session,
                                    print));
    EXPECT_EQ(session.GetDocument(), open);
    EXPECT_TRUE(open->IsModified());
    EXPECT_TRUE(prompter.questions.empty());

    // A trace printed while a project is open is imported into it; the project stays.
    open->SetModifiedFlag(false);
    EXPECT_TRUE(ExecuteShellCommand(Command(CSeqCommandLineInfo::FilePrint,
                                            std::string(QV_TESTDATA_DIR) + "/scf/homozygous.scf"),
                                    session, print));
    EXPECT_EQ(session.GetDocument(), open);
    EXPECT_EQ(printed, (std::vector<std::string>{"Tests", "Tests *", "Tests"}));

    // Unrecognised files print nothing.
    EXPECT_FALSE(ExecuteShellCommand(
        Command(CSeqCommandLineInfo::FilePrint, std::string(QV_TESTDATA_DIR) + "/README.md"),
        session, print));
    EXPECT_EQ(printed.size(), 3u);
}

TEST_F(ShellCommandsTest, OpenOpensAsFileOpenDoes) {
    EXPECT_TRUE(
        ExecuteShellCommand(Command(CSeqCommandLineInfo::FileOpen, projectPath), session, print));
    ASSERT_NE(session.GetDocument(), nullptr);
    EXPECT_EQ(session.GetDocument()->GetPathName(), projectPath);
    EXPECT_FALSE(ExecuteShellCommand(Command(CSeqCommandLineInfo::FileOpen, folder / "missing"),
                                     session, print));
    EXPECT_FALSE(
        ExecuteShellCommand(Command(CSeqCommandLineInfo::FileNew, projectPath), session, print));
    EXPECT_TRUE(printed.empty());
}

TEST(PrivateFolder, IsTheUsersOwnAndRefusesOneOthersMayEnter) {
    TempFolder base;
    const auto folder = PrivateProgramFolder(base.path());
    ASSERT_TRUE(folder) << folder.reason();
    EXPECT_EQ(folder.value(), base / ("quorvane-" + std::to_string(::getuid())));
    struct stat st {};
    ASSERT_EQ(::lstat(folder.value().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Found again as it is.
    EXPECT_EQ(PrivateProgramFolder(base.path() + "/").value(), folder.value());

    // A folder of that name others may enter, or a link planted in its place, is refused.
    ASSERT_EQ(::chmod(folder.value().c_str(), 0777), 0);
    EXPECT_FALSE(PrivateProgramFolder(base.path()));
    fs::remove(folder.value());
    fs::create_directory(base / "elsewhere");
    fs::create_directory_symlink(base / "elsewhere", folder.value());
    EXPECT_FALSE(PrivateProgramFolder(base.path()));
}

TEST(PrivateFolder, DropFilesGetFoldersOfTheirOwn) {
    TempFolder base;
    const auto folder = PrivateProgramFolder(base.path());
    ASSERT_TRUE(folder);
    const auto three = MakeDropFileNames({"A", "B", "C"}, 1, folder.value());
    ASSERT_TRUE(three) << three.reason();
    EXPECT_EQ(three.value().fileName, "_TarnwickDrop.gb");
    EXPECT_EQ(three.value().title, "A-C.gb");
    EXPECT_EQ(fs::path(three.value().folder).parent_path(), fs::path(folder.value()));
    const auto one = MakeDropFileNames({"Only"}, 3, folder.value());
    ASSERT_TRUE(one);
    EXPECT_EQ(one.value().fileName, "_TarnwickDrop.txt");
    EXPECT_EQ(one.value().title, "Only.txt");
    EXPECT_NE(one.value().folder, three.value().folder);
    struct stat st {};
    ASSERT_EQ(::stat(one.value().folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(MakeDropFileNames({}, 1, folder.value()));
}

// Each run of the program has a folder of its own for what it hands to other programs, held
// while the run lives and removed at its end. A start removes the folders of runs that ended
// without removing theirs, never one that a running program holds.
TEST(PrivateFolder, EachRunHasAFolderOfItsOwnWhichGoesWithItOrAtTheNextStart) {
    TempFolder base;
    const auto folder = PrivateProgramFolder(base.path());
    ASSERT_TRUE(folder);
    const fs::path ended = fs::path(folder.value()) / "run-ended1";
    fs::create_directories(ended / "drop-abcdef");
    test_support::WriteFile((ended / "_seq-abcdef.txt").string(), "ACGT");
    test_support::WriteFile((ended / "drop-abcdef" / "_TarnwickDrop.gb").string(), "LOCUS");
    test_support::WriteFile(folder.value() + "/run-note.txt", "a file, not a run's folder");

    auto running = RunFolder::Make(folder.value());
    ASSERT_TRUE(running) << running.reason();
    const std::string held = running.value()->Path();
    EXPECT_EQ(fs::path(held).parent_path(), fs::path(folder.value()));
    EXPECT_TRUE(fs::path(held).filename().string().starts_with("run-"));
    struct stat st {};
    ASSERT_EQ(::lstat(held.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_TRUE(fs::exists(folder.value() + "/run-note.txt"));

    // Another start while the first runs: each keeps its own.
    test_support::WriteFile(held + "/_fasta-abcdef.txt", ">read\nACGT\n");
    auto other = RunFolder::Make(folder.value());
    ASSERT_TRUE(other) << other.reason();
    EXPECT_NE(other.value()->Path(), held);
    EXPECT_TRUE(fs::exists(held + "/_fasta-abcdef.txt"));

    // The end of a run takes its folder with everything in it.
    running.value().reset();
    EXPECT_FALSE(fs::exists(held));
    EXPECT_TRUE(fs::exists(other.value()->Path()));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.value())) {
        left.push_back(entry.path().filename().string());
    }
    std::vector<std::string> expected = {fs::path(other.value()->Path()).filename().string(),
                                         "run-note.txt"};
    std::sort(left.begin(), left.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

}  // namespace
