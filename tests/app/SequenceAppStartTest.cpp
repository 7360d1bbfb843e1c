// Start-up and shut-down of the application object: a first start with an empty profile, a start
// with the profile and setup files of an earlier run, starts that end early, and the way out
// with its save question, where a Cancel keeps the program running.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <functional>
#include <random>

#include <sys/stat.h>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "platform/qt/SettingsProfile.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/trim/FragVecTimSettings.h"
#include "sequencing/trim/FragVecTrimmer.h"
#include "sequencing/util/Iupac.h"
#include "tests/app/AppTestSupport.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ScopedVariable.h"

namespace {

using app_test::AppFolders;
using app_test::ExplorerLog;
using app_test::FakeExplorerFactory;
using app_test::TestData;
using test_support::MessageBoxAnswer;

const std::string kRead = "mutations/000256_11cF.scf";

std::int32_t FragmentCount(const CKySeqProject& project) {
    const auto* list = project.GetFragmentList();
    return list ? static_cast<std::int32_t>(list->size()) : 0;
}

TEST(SequenceAppStart, EmptyProfileStartsWithoutProjectAndWritesDefaultSetupFiles) {
    AppFolders folders;
    ExplorerLog explorers;
    {
        app::SequenceApp application(folders.Options());
        application.SetExplorerFactory(FakeExplorerFactory(explorers));
        ASSERT_TRUE(application.InitInstance());

        EXPECT_EQ(application.GetProject(), nullptr);
        EXPECT_EQ(application.GetProjectDoc(), nullptr);
        // The first start makes the tools folder: the program has its tools menu.
        EXPECT_TRUE(application.HasTools());
        ASSERT_TRUE(application.Folders().has_value());
        EXPECT_EQ(application.Folders()->mainDir.GetPath(), folders.mainDir());
        EXPECT_EQ(application.Folders()->toolsDir.GetPath(), folders.mainDir() + "/Tools");
        // Built-in settings, and the default setup files written for the next start.
        EXPECT_EQ(application.Settings().Assembly().m_undo_level, 100);
        EXPECT_EQ(application.Settings().CallPeaks().m_min_percent, 70);
        for (const char* name : {"default.ysf", "default.fsf", "default.csf", "default.cps"}) {
            EXPECT_TRUE(std::filesystem::exists(folders.mainDir() + "/" + name)) << name;
        }
        // No window templates: fragment and contig windows are not in this program.
        ASSERT_NE(application.MainFrame(), nullptr);
        EXPECT_FALSE(application.MainFrame()->HasWindowTemplate(app::ObjectWindowKind::fragment));
        EXPECT_FALSE(application.MainFrame()->HasWindowTemplate(app::ObjectWindowKind::contig));
        // The main frame stays hidden; the explorer is the window the user sees.
        EXPECT_FALSE(application.Frame()->isVisible());
        EXPECT_EQ(explorers.made, 1);
        ASSERT_NE(application.Frame()->Explorer(), nullptr);
        EXPECT_TRUE(application.Frame()->Explorer()->Widget()->isVisible());
        EXPECT_TRUE(application.RecentFiles().empty());

        EXPECT_TRUE(application.ExitInstance());
    }
    // Exit stored the settings in the profile.
    platform::qt::SettingsProfile profile(QString::fromStdString(folders.profilePath()));
    EXPECT_EQ(profile.GetInt("Settings", "Undo level"), 100);
    EXPECT_EQ(profile.GetInt("CallPeaksSettings", "Min percent"), 70);
}

// A user's first start, with nothing in the user's data folder: the program's folders and data
// are the user's own, and the vectors it ships trim a read once the user chose the vector.
TEST(SequenceAppStart, AFirstStartTrimsVectorWithTheInstalledVectors) {
    AppFolders folders;
    const test_support::ScopedVariable dataHome("XDG_DATA_HOME", folders.path("data").c_str());
    app::StartOptions options = folders.Options();
    options.mainDataFolder.clear();
    options.shippedDataFolder.reset();  // the program's own: this build's
    app::SequenceApp application(std::move(options));
    ASSERT_TRUE(application.InitInstance());
    const std::string mainDir = folders.path("data/Orrinvale/Quorvane");
    EXPECT_EQ(application.Host().GetMainDataFolder(), mainDir);
    for (const char* name : {"default.ysf", "default.fsf", "default.csf", "default.cps"}) {
        EXPECT_TRUE(std::filesystem::exists(mainDir + "/" + name)) << name;
    }

    CFragVecTimSettings settings;
    settings.Load(application.Host());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < settings.GetContaminationCount(); ++i) {
        const CContaminationDesc& vector = settings.GetContamination(i);
        names.push_back(vector.m_name);
        EXPECT_FALSE(vector.IsUsed()) << vector.m_name;
        EXPECT_FALSE(vector.GetPositions().empty()) << vector.m_name;
    }
    ASSERT_EQ(names,
              (std::vector<std::string>{"Lorist6", "M13mp18", "pBS", "pGEM-3Zf(+)", "pUC18"}));
    CContaminationDesc& puc18 = settings.GetContamination(4);
    puc18.SetUsed(true);
    ASSERT_EQ(puc18.GetPositions(), (std::vector<std::int32_t>{2232, 2283}));  // EcoRI, HindIII

    // A forward read from the EcoRI end and a reverse read from the HindIII end, each with 60
    // bases of the vector before 250 of an insert.
    std::mt19937 random(67);
    std::string insert;
    for (int i = 0; i < 250; ++i) {
        insert += "ACGT"[random() % 4];
    }
    const std::string& vector = puc18.m_sequence;
    CKySeqFrag forward;
    forward.m_sequence = vector.substr(2232 - 60, 60) + insert;
    CKySeqFrag reverse;
    reverse.m_sequence = ReverseComplementIupac(vector.substr(2283, 60)) + insert;
    for (const CKySeqFrag* read : {&forward, &reverse}) {
        CFragVecTrimmer trimmer;
        trimmer.SetSettings(&settings);
        trimmer.SetFragment(read);
        EXPECT_EQ(trimmer.Trim(nullptr, 100), CFragTrimmer::resultTrimmed);
        EXPECT_EQ(trimmer.GetLeftTrim(), 60);
    }
    EXPECT_TRUE(application.ExitInstance());
}

// A recent file that is gone is named and taken off the list; one that is there opens and
// moves to the front; a read handed over shows at once.
TEST(SequenceAppStart, RecentFilesGoneAreDroppedOpenedOnesMoveUpAndHandedReadsShowAtOnce) {
    AppFolders folders;
    ExplorerLog explorers;
    const std::string kept = folders.path("kept.twp");
    {
        CKySeqProject project;
        project_test::AddPlainRead(project, "read 1", "ACGTTGCAACGTAGCTAGCTAGGATCCA");
        SaveProjectFile(kept, project);
    }
    const std::string gone = folders.path("gone.twp");
    app::SequenceApp application(folders.Options());
    application.SetExplorerFactory(FakeExplorerFactory(explorers));
    ASSERT_TRUE(application.InitInstance());
    application.AddToRecentFiles(kept);
    application.AddToRecentFiles(gone);
    application.AddToRecentFiles("/data/other.twp");
    {
        MessageBoxAnswer ok(QMessageBox::Ok);
        EXPECT_FALSE(application.OpenRecentFile(gone));
        ASSERT_EQ(ok.shown.size(), 1u);
        EXPECT_NE(ok.shown[0].text.find(gone), std::string::npos);
        EXPECT_NE(ok.shown[0].text.find("cannot be found"), std::string::npos);
    }
    EXPECT_EQ(application.RecentFiles(), (std::vector<std::string>{"/data/other.twp", kept}));
    EXPECT_TRUE(application.OpenRecentFile(kept));
    ASSERT_NE(application.GetProject(), nullptr);
    EXPECT_EQ(application.RecentFiles(), (std::vector<std::string>{kept, "/data/other.twp"}));
    // A read handed over, as a second start does, shows in the explorer at once.
    const int shown = explorers.mainSetShown;
    EXPECT_TRUE(application.OpenDocumentFile(TestData(kRead)));
    EXPECT_GT(explorers.mainSetShown, shown);
    MessageBoxAnswer no(QMessageBox::No);
    EXPECT_TRUE(application.ExitInstance());
}

TEST(SequenceAppStart, EarlierRunsSettingsAndRecentFilesComeBack) {
    AppFolders folders;
    ExplorerLog explorers;
    const std::string read = TestData(kRead);
    {
        app::SequenceApp first(folders.Options({read}));
        first.SetExplorerFactory(FakeExplorerFactory(explorers));
        ASSERT_TRUE(first.InitInstance());
        first.Settings().Assembly().m_undo_level = 7;
        first.Settings().CallPeaks().m_min_percent = 55;
        first.AddToRecentFiles("/data/one.twp");
        first.AddToRecentFiles("/data/two.twp");
        // The imported read made a modified project: the way out drops it on No.
        MessageBoxAnswer no(QMessageBox::No);
        EXPECT_TRUE(first.ExitInstance());
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].text, "Save changes to Project?");
    }
    {
        app::SequenceApp second(folders.Options());
        second.SetExplorerFactory(FakeExplorerFactory(explorers));
        ASSERT_TRUE(second.InitInstance());
        EXPECT_EQ(second.Settings().Assembly().m_undo_level, 7);
        EXPECT_EQ(second.Settings().CallPeaks().m_min_percent, 55);
        EXPECT_EQ(second.RecentFiles(),
                  (std::vector<std::string>{"/data/two.twp", "/data/one.twp"}));
        EXPECT_EQ(second.GetProject(), nullptr);
        EXPECT_TRUE(second.ExitInstance());
    }
    // Without the setup files the profile alone brings the settings back.
    for (const char* name : {"default.ysf", "default.fsf", "default.csf", "default.cps"}) {
        std::filesystem::remove(folders.mainDir() + "/" + name);
    }
    app::SequenceApp third(folders.Options());
    third.SetExplorerFactory(FakeExplorerFactory(explorers));
    ASSERT_TRUE(third.InitInstance());
    EXPECT_EQ(third.Settings().Assembly().m_undo_level, 7);
    EXPECT_EQ(third.Settings().CallPeaks().m_min_percent, 55);
    EXPECT_TRUE(third.ExitInstance());
}

// A run that changed no setting ends without writing its setup files or its profile again:
// the end of the program does not wait for the disk for nothing. A changed setting is written.
TEST(SequenceAppStart, AnEndWithNothingChangedWritesNothing) {
    AppFolders folders;
    ExplorerLog explorers;
    const auto run = [&](const std::function<void(app::SequenceApp&)>& change) {
        app::SequenceApp application(folders.Options());
        application.SetExplorerFactory(FakeExplorerFactory(explorers));
        ASSERT_TRUE(application.InitInstance());
        change(application);
        EXPECT_TRUE(application.ExitInstance());
    };
    run([](app::SequenceApp&) {});  // the first run writes the defaults
    std::vector<std::string> files = {folders.profilePath()};
    for (const char* name : {"default.ysf", "default.fsf", "default.csf", "default.cps"}) {
        files.push_back(folders.mainDir() + "/" + name);
    }
    // A file written again is a new file in the folder: its inode changes.
    const auto inodes = [&files] {
        std::vector<std::uintmax_t> numbers;
        for (const std::string& file : files) {
            struct stat status {};
            numbers.push_back(::stat(file.c_str(), &status) == 0 ? status.st_ino : 0);
        }
        return numbers;
    };
    const std::vector<std::uintmax_t> before = inodes();
    for (const std::uintmax_t inode : before) {
        ASSERT_NE(inode, 0u);
    }
    run([](app::SequenceApp&) {});
    EXPECT_EQ(inodes(), before);

    run([](app::SequenceApp& application) {
        application.Settings().CallPeaks().m_min_percent = 61;
    });
    const std::vector<std::uintmax_t> after = inodes();
    EXPECT_NE(after[0], before[0]);  // the profile
    EXPECT_NE(after[4], before[4]);  // default.cps
    EXPECT_EQ(after[1], before[1]);  // default.ysf, unchanged
}

TEST(SequenceAppStart, WithoutUserDataFileTheStartEndsAndTheProfileIsLeftAlone) {
    AppFolders folders;
    std::filesystem::remove(folders.mainDir() + "/Wyvudat.def");
    {
        platform::qt::SettingsProfile profile(QString::fromStdString(folders.profilePath()));
        profile.WriteInt("Settings", "Undo level", 9);
        profile.Flush();
    }
    app::SequenceApp application(folders.Options());
    MessageBoxAnswer ok(QMessageBox::Ok);
    EXPECT_FALSE(application.InitInstance());
    ASSERT_EQ(ok.shown.size(), 1u);
    EXPECT_EQ(ok.shown[0].text, "Cannot find user information file (wyvudat.def)");
    EXPECT_EQ(ok.shown[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(application.ExitInstance());
    platform::qt::SettingsProfile profile(QString::fromStdString(folders.profilePath()));
    EXPECT_EQ(profile.GetInt("Settings", "Undo level"), 9);
}

TEST(SequenceAppStart, WithoutExplorerTheMainFrameIsTheWorkWindowAndClosingItEnds) {
    AppFolders folders;
    app::SequenceApp application(folders.Options());
    ASSERT_TRUE(application.InitInstance());
    ASSERT_NE(application.Frame(), nullptr);
    EXPECT_TRUE(application.Frame()->isVisible());
    EXPECT_EQ(application.Frame()->Explorer(), nullptr);
    EXPECT_EQ(application.Frame()->windowTitle(), "Tarnwickglade");

    application.Frame()->close();
    EXPECT_TRUE(application.IsEnding());
    EXPECT_TRUE(application.ExitInstance());

    // The program ended before any loop ran: a message box shown afterwards still waits for
    // its answer.
    MessageBoxAnswer ok(QMessageBox::Ok);
    QMessageBox::information(nullptr, "After the end", "Still shown");
    ASSERT_EQ(ok.shown.size(), 1u);
    EXPECT_EQ(ok.shown[0].text, "Still shown");
}

// --- Command line ---------------------------------------------------------------------------

class SequenceAppCommandLine : public ::testing::Test {
protected:
    // A project file of two reads, made by a first run of the program.
    std::string MakeProjectFile() {
        const std::string path = folders.path("two reads.twp");
        app::SequenceApp maker(folders.Options(
            {TestData("mutations/000256_11cR.scf"), TestData("mutations/000310_11cF.scf")}));
        EXPECT_TRUE(maker.InitInstance());
        EXPECT_NE(maker.GetProject(), nullptr);
        if (maker.GetProject() != nullptr) {
            SaveProjectFile(path, *maker.GetProject());
            maker.GetProjectDoc()->SetModifiedFlag(false);
        }
        EXPECT_TRUE(maker.ExitInstance());
        return path;
    }

    AppFolders folders;
    ExplorerLog explorers;
};

TEST_F(SequenceAppCommandLine, ProjectThenTraceFileOpensTheProjectAndImportsTheRead) {
    const std::string project = MakeProjectFile();
    app::SequenceApp application(folders.Options({project, TestData(kRead)}));
    application.SetExplorerFactory(FakeExplorerFactory(explorers));
    ASSERT_TRUE(application.InitInstance());

    ASSERT_NE(application.GetProject(), nullptr);
    EXPECT_EQ(application.GetProject()->m_name, "two reads");
    EXPECT_EQ(application.GetProjectDoc()->GetPathName(), project);
    EXPECT_EQ(FragmentCount(*application.GetProject()), 3);
    EXPECT_TRUE(application.GetProjectDoc()->IsModified());
    EXPECT_EQ(application.GetProjectDoc()->GetTitle(), "two reads *");
    EXPECT_EQ(application.RecentFiles(), std::vector<std::string>{project});
    EXPECT_EQ(explorers.made, 1);

    application.GetProjectDoc()->SetModifiedFlag(false);
    EXPECT_TRUE(application.ExitInstance());
}

TEST_F(SequenceAppCommandLine, UnrecognisedFileStopsTheStartWithItsMessage) {
    const std::string project = MakeProjectFile();
    const std::string junk = folders.path("notes.txt");
    test_support::WriteFile(junk, "Hello, this is no sequence at all!\n");
    app::SequenceApp application(folders.Options({project, junk, TestData(kRead)}));
    application.SetExplorerFactory(FakeExplorerFactory(explorers));
    MessageBoxAnswer ok(QMessageBox::Ok);
    EXPECT_FALSE(application.InitInstance());

    ASSERT_EQ(ok.shown.size(), 1u);
    EXPECT_EQ(ok.shown[0].text,
              "There were errors processing the command line, the application cannot start!");
    // The project opened before the bad file is left without a question on the way out, and
    // the file after it was never read.
    ASSERT_NE(application.GetProject(), nullptr);
    EXPECT_EQ(FragmentCount(*application.GetProject()), 2);
    EXPECT_FALSE(application.GetProjectDoc()->IsModified());
    EXPECT_EQ(explorers.made, 0);
    EXPECT_TRUE(application.ExitInstance());
    EXPECT_EQ(ok.shown.size(), 1u);
}

TEST_F(SequenceAppCommandLine, PrintCommandFailsRatherThanPrintNothing) {
    const std::string project = MakeProjectFile();
    app::SequenceApp application(folders.Options({"-p", project}));
    MessageBoxAnswer ok(QMessageBox::Ok);
    EXPECT_FALSE(application.InitInstance());
    ASSERT_EQ(ok.shown.size(), 1u);
    EXPECT_TRUE(application.ExitInstance());
}

// --- The way out ------------------------------------------------------------------------------

class SequenceAppExit : public ::testing::Test {
protected:
    void SetUp() override {
        application.SetExplorerFactory(FakeExplorerFactory(explorers));
        ASSERT_TRUE(application.InitInstance());
        ASSERT_NE(application.GetProjectDoc(), nullptr);
        ASSERT_TRUE(application.GetProjectDoc()->IsModified());
    }

    // The user closes the explorer.
    void CloseExplorer() {
        ASSERT_NE(application.Frame()->Explorer(), nullptr);
        application.Frame()->Explorer()->Widget()->close();
    }

    AppFolders folders;
    ExplorerLog explorers;
    app_test::ScriptedFileDialogs dialogs;
    app::SequenceApp application{folders.Options({TestData(kRead)}, &dialogs)};
};

TEST_F(SequenceAppExit, CancelInTheSaveQuestionKeepsTheProgramAndTheProject) {
    {
        MessageBoxAnswer cancel(QMessageBox::Cancel);
        CloseExplorer();
        ASSERT_EQ(cancel.shown.size(), 1u);
        EXPECT_EQ(cancel.shown[0].text, "Save changes to Project?");
    }
    EXPECT_FALSE(application.IsEnding());
    ASSERT_NE(application.GetProjectDoc(), nullptr);
    EXPECT_TRUE(application.GetProjectDoc()->IsModified());
    EXPECT_EQ(FragmentCount(*application.GetProject()), 1);
    // The user works on in a new explorer window.
    EXPECT_EQ(explorers.made, 2);
    ASSERT_NE(application.Frame()->Explorer(), nullptr);
    EXPECT_TRUE(application.Frame()->Explorer()->Widget()->isVisible());

    // The second time the user drops the changes: the program ends.
    MessageBoxAnswer no(QMessageBox::No);
    CloseExplorer();
    EXPECT_TRUE(application.IsEnding());
    EXPECT_EQ(application.GetProjectDoc(), nullptr);
    EXPECT_TRUE(application.ExitInstance());
}

TEST_F(SequenceAppExit, YesSavesTheProjectBeforeTheProgramEnds) {
    const std::string path = folders.path("saved.twp");
    dialogs.answers.push_back(path);
    MessageBoxAnswer yes(QMessageBox::Yes);
    CloseExplorer();
    EXPECT_TRUE(application.IsEnding());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(application.ExitInstance());
}

TEST_F(SequenceAppExit, SessionEndAsksOnceAndCancelRefusesIt) {
    {
        MessageBoxAnswer cancel(QMessageBox::Cancel);
        EXPECT_FALSE(application.QueryEndSession());
        EXPECT_EQ(cancel.shown.size(), 1u);
    }
    ASSERT_NE(application.GetProjectDoc(), nullptr);
    EXPECT_TRUE(application.GetProjectDoc()->IsModified());
    MessageBoxAnswer no(QMessageBox::No);
    EXPECT_TRUE(application.QueryEndSession());
    EXPECT_TRUE(application.ExitInstance());
    EXPECT_EQ(no.shown.size(), 1u);
}

TEST_F(SequenceAppExit, CancelAfterTheLoopEndedStillKeepsTheProgramRunning) {
    // The loop ended without the explorer (the session ended): the question comes at exit.
    {
        MessageBoxAnswer cancel(QMessageBox::Cancel);
        EXPECT_FALSE(application.ExitInstance());
        EXPECT_EQ(cancel.shown.size(), 1u);
    }
    ASSERT_NE(application.GetProjectDoc(), nullptr);
    EXPECT_TRUE(application.GetProjectDoc()->IsModified());
    ASSERT_NE(application.Frame(), nullptr);
    MessageBoxAnswer no(QMessageBox::No);
    EXPECT_TRUE(application.ExitInstance());
}

TEST(SequenceAppStart, CtrlAtStartOffersTheProjectTextImport) {
    AppFolders folders;
    const std::string text = folders.path("project.txt");
    test_support::WriteFile(text, ">first\nACGTACGTAC\n>second\nGGGTTTAAAC\n");
    app_test::ScriptedFileDialogs textDialogs;
    textDialogs.answers.push_back(text);
    app::StartOptions options = folders.Options({}, &textDialogs);
    options.ctrlHeld = [] { return true; };
    app::SequenceApp withCtrl(std::move(options));
    ExplorerLog log;
    withCtrl.SetExplorerFactory(FakeExplorerFactory(log));
    ASSERT_TRUE(withCtrl.InitInstance());
    ASSERT_EQ(textDialogs.requests.size(), 1u);
    ASSERT_NE(withCtrl.GetProject(), nullptr);
    EXPECT_EQ(FragmentCount(*withCtrl.GetProject()), 2);
    EXPECT_TRUE(withCtrl.GetProjectDoc()->IsModified());
    withCtrl.GetProjectDoc()->SetModifiedFlag(false);
    EXPECT_TRUE(withCtrl.ExitInstance());
}

}  // namespace
