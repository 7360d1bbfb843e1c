// The project document through its interface, with a scripted user: open, modify, Save, Revert,
// Close with the save question; and the failures that must lose nothing.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "app/model/ProjectDocument.h"
#include "moldata/archive/RhArchive.h"
#include "platform/DiskFile.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "tests/app_model/ProjectDocumentTestSupport.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/AssembledProject.h"
#include "tests/support/CoreArchiveClasses.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

using app::FileRecognitionProbes;
using app::ProgressSource;
using app::ProjectDocument;
using app::ProjectSession;
using app::SaveAnswer;
using app::SniffFileType;

namespace {

namespace fs = std::filesystem;
using document_test::RecordingServices;
using document_test::ScriptedPrompter;
using document_test::ScriptedWindows;
using test_support::FileContents;
using test_support::TempFolder;
using test_support::WriteFile;

std::size_t FragmentCount(const CKySeqProject& project) {
    const auto* list = project.GetFragmentList();
    return list != nullptr ? list->size() : 0;
}

// The names in a folder.
std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class ProjectDocumentTest : public ::testing::Test {
protected:
    ProjectDocumentTest() : session(prompter, services) { RegisterArchiveClasses(); }

    // A project file of `reads` plain reads at the path.
    void WriteProject(const std::string& path, int reads) {
        CKySeqProject project;
        for (int i = 0; i < reads; ++i) {
            project_test::AddPlainRead(project, "read " + std::to_string(i),
                                       "ACGTTGCAACGTAGCTAGCTAGGATCCA");
        }
        SaveProjectFile(path, project);
    }

    TempFolder folder;
    ScriptedPrompter prompter;
    RecordingServices services;
    ProjectSession session;
};

TEST_F(ProjectDocumentTest, TitleFollowsTheModifiedFlag) {
    ProjectDocument document(std::make_unique<CKySeqProject>(), "Project");
    document.Project().m_name = "Tests";
    document.SetModifiedFlag(true);
    EXPECT_EQ(document.GetTitle(), "Tests *");
    EXPECT_TRUE(document.IsModified());
    document.SetModifiedFlag(false);
    EXPECT_EQ(document.GetTitle(), "Tests");

    // Without a name the question says "Untitled"; No closes without saving.
    document.Project().m_name.clear();
    document.SetModifiedFlag(true);
    prompter.saveAnswers = {SaveAnswer::no};
    EXPECT_TRUE(document.SaveModified(prompter));
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"Save changes to Untitled?"});
    // Not modified: nothing is asked.
    document.SetModifiedFlag(false);
    EXPECT_TRUE(document.SaveModified(prompter));
    EXPECT_EQ(prompter.questions.size(), 1u);
}

// Open, modify, Save, modify, Revert, modify, Close with the save question.
TEST_F(ProjectDocumentTest, OpenModifySaveRevertClose) {
    const std::string path = folder / "Tests.twp";
    WriteProject(path, 2);
    std::vector<int> progress;
    session.SetLoadProgress([&](int percent) {
        progress.push_back(percent);
        return true;
    });

    ASSERT_EQ(session.OpenDocumentFile(path), ProjectSession::Opened::project);
    ProjectDocument* document = session.GetDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(document->GetTitle(), "Tests");
    EXPECT_EQ(document->Project().m_name, "Tests");
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(FragmentCount(document->Project()), 2u);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);

    // Modify and Save: the file holds the third read, the flag is clear.
    project_test::AddPlainRead(document->Project(), "third", "ACGTACGTACGT");
    document->SetModifiedFlag(true);
    EXPECT_EQ(document->GetTitle(), "Tests *");
    ASSERT_TRUE(document->SaveProject(prompter));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetTitle(), "Tests");
    EXPECT_TRUE(prompter.suggestedNames.empty()) << "a document with a path asks for none";
    const std::string saved = FileContents(path);

    // Modify, then Revert: the saved project is back, unmodified.
    project_test::AddPlainRead(document->Project(), "fourth", "ACGTACGTACGT");
    document->SetModifiedFlag(true);
    ASSERT_TRUE(session.RevertProject());
    document = session.GetDocument();
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(FragmentCount(document->Project()), 3u);
    EXPECT_EQ(FileContents(path), saved);

    // Modify, Close: Cancel keeps everything, No closes without writing.
    project_test::AddPlainRead(document->Project(), "fifth", "ACGTACGTACGT");
    document->SetModifiedFlag(true);
    prompter.saveAnswers = {SaveAnswer::cancel, SaveAnswer::no};
    EXPECT_FALSE(session.CloseProject());
    EXPECT_EQ(session.GetDocument(), document);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(session.CloseProject());
    EXPECT_EQ(session.GetDocument(), nullptr);
    EXPECT_EQ(prompter.questions,
              (std::vector<std::string>{"Save changes to Tests?", "Save changes to Tests?"}));
    EXPECT_EQ(FileContents(path), saved);
    EXPECT_TRUE(prompter.errors.empty());
}

// Close answered Yes saves first; a new project without a path asks for one, and is named
// after the file it was saved to. Until then it goes by its title "Project" everywhere.
TEST_F(ProjectDocumentTest, YesSavesANewProjectThroughSaveAs) {
    ASSERT_TRUE(session.NewProject());
    ProjectDocument* document = session.GetDocument();
    EXPECT_EQ(document->GetTitle(), "Project");
    EXPECT_EQ(document->Project().m_name, "Project");
    project_test::AddPlainRead(document->Project(), "read", "ACGTACGTACGT");
    document->SetModifiedFlag(true);
    EXPECT_EQ(document->GetTitle(), "Project *");

    // Cancel in the Save As dialog cancels the close.
    prompter.saveAnswers = {SaveAnswer::yes, SaveAnswer::yes};
    prompter.savePaths = {std::nullopt, folder / "Named.twp"};
    EXPECT_FALSE(session.CloseProject());
    ASSERT_NE(session.GetDocument(), nullptr);
    EXPECT_TRUE(session.CloseProject());
    EXPECT_EQ(prompter.questions,
              (std::vector<std::string>{"Save changes to Project?", "Save changes to Project?"}));
    EXPECT_EQ(prompter.suggestedNames, (std::vector<std::string>{"Project.twp", "Project.twp"}));

    ASSERT_EQ(session.OpenDocumentFile(folder / "Named.twp"), ProjectSession::Opened::project);
    EXPECT_EQ(FragmentCount(session.GetDocument()->Project()), 1u);
    EXPECT_EQ(session.GetDocument()->Project().m_name, "Named");
}

// A project file that cannot be read leaves no empty project named after it: the open project
// stays as it was, or with none open none is made, so no later Save can write over the file.
TEST_F(ProjectDocumentTest, AFileThatFailsToReadOpensNothing) {
    const std::string good = folder / "Good.twp";
    WriteProject(good, 2);
    const std::string broken = folder / "Broken.twp";
    const std::string brokenBytes = FileContents(good).substr(0, 200);
    WriteFile(broken, brokenBytes);

    EXPECT_EQ(session.OpenDocumentFile(broken), ProjectSession::Opened::failed);
    EXPECT_EQ(session.GetDocument(), nullptr);
    ASSERT_EQ(prompter.errors.size(), 1u);
    EXPECT_EQ(prompter.errors[0].rfind("Failed to open document.", 0), 0u) << prompter.errors[0];
    // The message names the file, by its name as every refused file, and says that it is
    // damaged before the reader's detail.
    const std::string damaged = "The file \"Broken.twp\" is damaged";
    EXPECT_NE(prompter.errors[0].find(damaged), std::string::npos) << prompter.errors[0];
    const std::size_t detail = prompter.errors[0].find('\n', prompter.errors[0].find(damaged));
    EXPECT_LT(detail + 1, prompter.errors[0].size()) << "the reader's detail follows";

    ASSERT_EQ(session.OpenDocumentFile(good), ProjectSession::Opened::project);
    ProjectDocument* document = session.GetDocument();
    document->SetModifiedFlag(true);
    prompter.saveAnswers = {SaveAnswer::no};
    EXPECT_EQ(session.OpenDocumentFile(broken), ProjectSession::Opened::failed);
    ASSERT_EQ(session.GetDocument(), document);
    EXPECT_EQ(document->GetPathName(), good);
    EXPECT_EQ(document->Project().m_name, "Good");
    EXPECT_EQ(FragmentCount(document->Project()), 2u);
    EXPECT_EQ(prompter.errors.size(), 2u);
    EXPECT_EQ(FileContents(broken), brokenBytes);
}

// A reading stopped by its progress report, and files handed over while one is read (as a
// second start does while the progress lets events in): the open project stays as it was,
// and nothing is reported.
TEST_F(ProjectDocumentTest, AStoppedOrOverlappingOpeningLeavesTheOpenProject) {
    const std::string first = folder / "First.twp";
    WriteProject(first, 2);
    // Larger than one read of the archive's input, so that it is reported before its end.
    const std::string large = folder / "Large.twp";
    WriteProject(large, 1000);
    ASSERT_EQ(session.OpenDocumentFile(first), ProjectSession::Opened::project);
    ProjectDocument* document = session.GetDocument();
    const std::uint64_t generation = session.GetGeneration();

    std::vector<int> progress;
    std::vector<ProjectSession::Opened> overlapping;
    session.SetLoadProgress([&](int percent) {
        progress.push_back(percent);
        EXPECT_TRUE(session.IsLoading());
        overlapping.push_back(session.OpenDocumentFile(first));
        return false;
    });
    EXPECT_EQ(session.OpenDocumentFile(large), ProjectSession::Opened::failed);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_LT(progress[0], 100);
    EXPECT_EQ(overlapping, std::vector<ProjectSession::Opened>{ProjectSession::Opened::failed});
    EXPECT_FALSE(session.IsLoading());
    ASSERT_EQ(session.GetDocument(), document);
    EXPECT_EQ(session.GetGeneration(), generation);
    EXPECT_EQ(document->GetPathName(), first);
    EXPECT_EQ(FragmentCount(document->Project()), 2u);
    EXPECT_TRUE(prompter.errors.empty());

    // Revert stops the same way; a reading that goes on opens the file.
    EXPECT_FALSE(session.RevertProject());
    EXPECT_EQ(session.GetDocument(), document);
    EXPECT_TRUE(prompter.errors.empty());
    session.SetLoadProgress([](int) { return true; });
    ASSERT_EQ(session.OpenDocumentFile(large), ProjectSession::Opened::project);
    EXPECT_EQ(FragmentCount(session.GetDocument()->Project()), 1000u);
}

// Opening another project asks about the modified one first; Cancel keeps it.
TEST_F(ProjectDocumentTest, CancelKeepsTheModifiedProject) {
    WriteProject(folder / "First.twp", 1);
    WriteProject(folder / "Second.twp", 2);
    ASSERT_NE(session.OpenProject(folder / "First.twp", docTypeProject), nullptr);
    ProjectDocument* first = session.GetDocument();
    first->SetModifiedFlag(true);
    prompter.saveAnswers = {SaveAnswer::cancel};
    EXPECT_EQ(session.OpenProject(folder / "Second.twp", docTypeProject), first);
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"Save changes to First?"});
    EXPECT_TRUE(first->IsModified());
    // Other types leave the open project alone.
    EXPECT_EQ(session.OpenProject(folder / "Second.twp", docTypeFasta), first);
}

// The open project's windows are asked first, whatever replaces or closes the project (a file
// handed over by a later start opens as File Open opens it): a Cancel there keeps the project and
// its windows, and asks nothing more. The project's own question follows the windows', and only
// once every question was answered (and the file to open was read) is anything carried out: the
// windows' saves, the project's, then the windows' close; a Cancel or a failure on the way keeps
// every window as it was.
TEST_F(ProjectDocumentTest, TheProjectsWindowsAreAskedBeforeItGoes) {
    WriteProject(folder / "First.twp", 1);
    WriteProject(folder / "Second.twp", 2);
    ScriptedWindows windows;
    session.SetWindows(&windows);
    ASSERT_EQ(session.OpenDocumentFile(folder / "First.twp"), ProjectSession::Opened::project);
    EXPECT_TRUE(windows.log.empty()) << "no project was open";
    ProjectDocument* first = session.GetDocument();
    first->SetModifiedFlag(true);

    windows.askAnswers = {false, false};
    EXPECT_EQ(session.OpenDocumentFile(folder / "Second.twp"), ProjectSession::Opened::failed);
    EXPECT_FALSE(session.CloseProject());
    EXPECT_EQ(session.GetDocument(), first);
    EXPECT_TRUE(first->IsModified());
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(windows.log, (std::vector<std::string>{"ask", "ask"}));

    struct Case {
        const char* name;
        app::SaveAnswer project;  // to "Save changes to First?"
        bool willSave;            // a window answered Yes
        bool savesSucceed;
        std::vector<std::string> log;
    };
    const Case kept[] = {
        {"the project's Cancel", app::SaveAnswer::cancel, false, true, {"ask", "keep"}},
        {"a window's save that stopped", app::SaveAnswer::no, true, false, {"ask", "save", "keep"}},
    };
    for (const Case& c : kept) {
        SCOPED_TRACE(c.name);
        windows.log.clear();
        windows.askAnswers = {true};
        windows.willSave = c.willSave;
        windows.savesSucceed = c.savesSucceed;
        prompter.saveAnswers = {c.project};
        EXPECT_FALSE(session.CloseProject());
        EXPECT_EQ(session.GetDocument(), first);
        EXPECT_EQ(windows.log, c.log);
    }
    // A file that cannot be read: nothing was carried out.
    windows.log.clear();
    windows.askAnswers = {true};
    windows.savesSucceed = true;
    prompter.saveAnswers = {app::SaveAnswer::no};
    WriteFile(folder / "Broken.twp", "obj|SequencingProject|broken\r\n");
    EXPECT_EQ(session.OpenProject(folder / "Broken.twp", docTypeProject), nullptr);
    EXPECT_EQ(session.GetDocument(), first);
    EXPECT_EQ(windows.log, (std::vector<std::string>{"ask", "keep"}));

    // Every question answered: the windows close after the project's question.
    prompter.questions.clear();
    windows.log.clear();
    windows.askAnswers = {true};
    prompter.saveAnswers = {app::SaveAnswer::no};
    EXPECT_EQ(session.OpenDocumentFile(folder / "Second.twp"), ProjectSession::Opened::project);
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"Save changes to First?"});
    EXPECT_EQ(windows.log, (std::vector<std::string>{"ask", "save", "close"}));
    EXPECT_EQ(FragmentCount(session.GetDocument()->Project()), 2u);

    // An unmodified project asks its question when a window's Yes will change it.
    prompter.questions.clear();
    windows.askAnswers = {true};
    windows.willSave = true;
    prompter.saveAnswers = {app::SaveAnswer::no};
    EXPECT_TRUE(session.CloseProject());
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"Save changes to Second?"});
}

// A revert drops every change, the windows' with the project's: nothing asks to save (a Yes
// would save into the project the revert replaces), and the windows close without their
// questions only once the file was read, so that a file that cannot be read loses nothing.
TEST_F(ProjectDocumentTest, ARevertClosesTheWindowsWithoutTheirQuestions) {
    const std::string path = folder / "Tests.twp";
    WriteProject(path, 2);
    ScriptedWindows windows;
    session.SetWindows(&windows);
    ASSERT_EQ(session.OpenDocumentFile(path), ProjectSession::Opened::project);
    ProjectDocument* document = session.GetDocument();
    project_test::AddPlainRead(document->Project(), "third", "ACGTACGTACGT");
    document->SetModifiedFlag(true);
    const std::string saved = FileContents(path);

    WriteFile(path, "obj|SequencingProject|broken\r\n");
    EXPECT_FALSE(session.RevertProject());
    EXPECT_TRUE(windows.log.empty()) << "the windows closed although the file could not be read";
    EXPECT_EQ(session.GetDocument(), document);
    EXPECT_TRUE(document->IsModified());

    WriteFile(path, saved);
    EXPECT_TRUE(session.RevertProject());
    EXPECT_EQ(windows.log, std::vector<std::string>{"discard"});
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_FALSE(session.GetDocument()->IsModified());
    EXPECT_EQ(FragmentCount(session.GetDocument()->Project()), 2u);
    EXPECT_EQ(FileContents(path), saved);
}

// An exchange document becomes a project without a path: Save asks for a project file and
// never writes the project format over the exchange document.
TEST_F(ProjectDocumentTest, AnExchangeDocumentIsNeverOverwritten) {
    const auto assembled = test_support::AssembleMutationProject(1);
    ASSERT_NE(assembled, nullptr);
    platform::MemFile exchange;
    {
        CRhArchive ar(exchange, CRhArchive::store);
        ASSERT_TRUE(assembled->project().ExportToExchange(
            assembled->project().FindAssemblyByName("Assembly 1"), ar));
    }
    const std::string path = folder / "lims.tw2";
    const std::string bytes(exchange.Data().begin(), exchange.Data().end());
    WriteFile(path, bytes);

    ASSERT_EQ(session.OpenDocumentFile(path), ProjectSession::Opened::project);
    ProjectDocument* document = session.GetDocument();
    EXPECT_EQ(document->GetPathName(), "");
    EXPECT_EQ(document->GetTitle(), "lims");
    EXPECT_GT(FragmentCount(document->Project()), 0u);

    document->SetModifiedFlag(true);
    prompter.savePaths = {std::nullopt, folder / "lims.twp"};
    EXPECT_FALSE(document->SaveProject(prompter));
    EXPECT_TRUE(document->IsModified());
    ASSERT_TRUE(document->SaveProject(prompter));
    EXPECT_EQ(prompter.suggestedNames, (std::vector<std::string>{"lims.twp", "lims.twp"}));
    EXPECT_EQ(FileContents(path), bytes);
    EXPECT_EQ(SniffFileType(folder / "lims.twp", false), docTypeProject);
    // Revert without a path does nothing; with one it reads the project file.
    EXPECT_EQ(document->GetPathName(), folder / "lims.twp");
}

TEST_F(ProjectDocumentTest, RevertClearsTheFlagOnlyWhenTheFileWasRead) {
    ASSERT_TRUE(session.NewProject());
    session.GetDocument()->SetModifiedFlag(true);
    EXPECT_FALSE(session.RevertProject()) << "a project never saved has nothing to revert to";
    EXPECT_TRUE(session.GetDocument()->IsModified());
    prompter.saveAnswers = {SaveAnswer::no};

    const std::string path = folder / "Tests.twp";
    WriteProject(path, 2);
    ASSERT_EQ(session.OpenDocumentFile(path), ProjectSession::Opened::project);
    ProjectDocument* document = session.GetDocument();
    project_test::AddPlainRead(document->Project(), "third", "ACGTACGTACGT");
    document->SetModifiedFlag(true);
    WriteFile(path, "obj|SequencingProject|broken\r\n");
    EXPECT_FALSE(session.RevertProject());
    ASSERT_EQ(session.GetDocument(), document);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(FragmentCount(document->Project()), 3u);
    EXPECT_EQ(prompter.errors.size(), 1u);
}

// A save that fails reports, keeps the document modified and leaves the file as it was.
TEST_F(ProjectDocumentTest, AFailedSaveLeavesTheFileAndTheFlag) {
    const std::string path = folder / "Tests.twp";
    WriteProject(path, 1);
    ASSERT_EQ(session.OpenDocumentFile(path), ProjectSession::Opened::project);
    ProjectDocument* document = session.GetDocument();
    document->SetModifiedFlag(true);
    WriteFile(folder / "file", "x");
    prompter.savePaths = {folder / "file/Tests.twp"};
    EXPECT_FALSE(document->SaveProjectAs(prompter));
    ASSERT_EQ(prompter.errors.size(), 1u);
    EXPECT_EQ(prompter.errors[0].rfind("Failed to save document.", 0), 0u);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), path);
}

// Little room on the disk never means writing the target directly: a save that cannot write
// the whole project (here the process may write no file larger than the old one) leaves the old
// file whole and nothing beside it.
TEST_F(ProjectDocumentTest, ASaveWithoutRoomLeavesTheOldFile) {
    const std::string path = folder / "Tests.twp";
    WriteProject(path, 1);
    const std::string old = FileContents(path);
    ASSERT_EQ(session.OpenDocumentFile(path), ProjectSession::Opened::project);
    ProjectDocument* document = session.GetDocument();
    for (int i = 0; i < 20; ++i) {
        project_test::AddPlainRead(document->Project(), "more " + std::to_string(i),
                                   "ACGTTGCAACGTAGCTAGCTAGGATCCA");
    }
    document->SetModifiedFlag(true);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{old.size() + 10, old.size() + 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ScriptedPrompter quiet;
        const bool saved = document->SaveProject(quiet);
        ::_exit(!saved && quiet.errors.size() == 1 && document->IsModified() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail, or did not say so";
    EXPECT_EQ(FileContents(path), old);
    EXPECT_EQ(Names(folder.path()), std::set<std::string>{"Tests.twp"});
}

// Opening by type: setup files replace the settings only, trace and sequence files are imported
// into the open project, made when there is none; raw text and unknown files open nothing.
TEST_F(ProjectDocumentTest, OpeningDispatchesByType) {
    const std::string data = QV_TESTDATA_DIR;
    WriteFile(folder / "settings.ysf", "obj|AssemblySettings|1\r\n");
    EXPECT_EQ(session.OpenDocumentFile(folder / "settings.ysf"), ProjectSession::Opened::settings);
    EXPECT_EQ(session.GetDocument(), nullptr);
    EXPECT_EQ(services.settingsLoaded, std::vector<std::string>{folder / "settings.ysf"});

    EXPECT_EQ(session.OpenDocumentFile(data + "/README.md"), ProjectSession::Opened::failed);
    EXPECT_EQ(session.GetDocument(), nullptr);

    EXPECT_EQ(session.OpenDocumentFile(data + "/scf/homozygous.scf"),
              ProjectSession::Opened::imported);
    ASSERT_NE(session.GetDocument(), nullptr);
    EXPECT_EQ(session.GetDocument()->GetTitle(), "Project");
    EXPECT_EQ(session.OpenDocumentFile(data + "/seqfiles/genbank/arab1.gb"),
              ProjectSession::Opened::imported);
    ASSERT_EQ(services.imports.size(), 2u);
    EXPECT_EQ(services.imports[0].type, docTypeOtherTrace);
    EXPECT_EQ(services.imports[1].type, docTypeGenBank);
    EXPECT_EQ(services.imports[0].project, services.imports[1].project);
    EXPECT_EQ(services.projectsMade, 1);
}

TEST(ProgressSource, ReportsEveryHundredBytesOrMore) {
    const std::string bytes(1000, 'x');
    platform::MemFile file(bytes.data(), bytes.size());
    std::vector<int> reports;
    ProgressSource source(file, [&](int percent) {
        reports.push_back(percent);
        return true;
    });
    char buffer[256];
    while (source.Read(buffer, sizeof buffer) > 0) {
    }
    EXPECT_EQ(reports, (std::vector<int>{26, 51, 77, 100}));

    platform::MemFile small(bytes.data(), 99);
    reports.clear();
    ProgressSource smallSource(small, [&](int percent) {
        reports.push_back(percent);
        return true;
    });
    while (smallSource.Read(buffer, 10) > 0) {
    }
    EXPECT_TRUE(reports.empty());
}

// Saves through the document killed at random moments by SIGKILL: the file always opens, as
// the old project or the new one, complete.
TEST(KilledDocumentSaves, AlwaysLeaveAProjectThatOpens) {
    RegisterArchiveClasses();
    ASSERT_EQ(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()), 1)
        << "the saving child is forked from a process without other threads";
    TempFolder folder;
    const std::string path = folder / "Killed.twp";
    CKySeqProject old;
    project_test::AddPlainRead(old, "old", "ACGTACGT");
    SaveProjectFile(path, old);

    ScriptedPrompter prompter;
    RecordingServices services;
    ProjectSession session(prompter, services, FileRecognitionProbes{});
    ASSERT_EQ(session.OpenDocumentFile(path), ProjectSession::Opened::project);
    ProjectDocument* document = session.GetDocument();
    const std::string bases(1000, 'A');
    for (int i = 0; i < 30; ++i) {
        project_test::AddPlainRead(document->Project(), "new " + std::to_string(i), bases);
    }
    document->SetModifiedFlag(true);
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(document->SaveProject(prompter));
    const auto saveTime = std::chrono::steady_clock::now() - before;
    const std::string newBytes = FileContents(path);
    SaveProjectFile(path, old);
    const std::string oldBytes = FileContents(path);

    std::mt19937 random(4711);
    int olds = 0;
    int news = 0;
    // Sixteen rounds, and more while the kills have not yet met both files (on a loaded machine
    // the child starts late), each batch of rounds reaching further.
    for (int round = 0; round < 16 || ((olds == 0 || news == 0) && round < 96); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                if (!document->SaveProject(prompter)) {
                    ::_exit(1);
                }
                document->SetModifiedFlag(true);
            }
        }
        const int reach = 1500 * (1 + round / 16);
        std::this_thread::sleep_for(saveTime * (random() % reach) / 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";

        const std::string bytes = FileContents(path);
        ASSERT_TRUE(bytes == oldBytes || bytes == newBytes)
            << "a file of " << bytes.size() << " bytes is neither project";
        (bytes == oldBytes ? olds : news)++;
        ScriptedPrompter reader;
        ProjectSession check(reader, services, FileRecognitionProbes{});
        ASSERT_EQ(check.OpenDocumentFile(path), ProjectSession::Opened::project);
        EXPECT_EQ(FragmentCount(check.GetDocument()->Project()), bytes == oldBytes ? 1u : 31u);
        if (round % 2 == 1) {
            SaveProjectFile(path, old);  // back to the old one, which also clears leftovers
        }
    }
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
}

}  // namespace
