// A second start of the program hands its files to the program already running, two real
// processes as a user meets them: the running program keeps its unsaved work whatever time its
// user takes over the message a handed file raises, the second start waits for its answer and
// never opens the files itself, and the files that the running program cannot open are told
// there in one message, each by name with the reason in whole sentences, as its file commands
// tell them, the second start's exit status saying that it failed. A second start that is ended
// while the running program shows that message takes nothing with it: its files are still taken.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SequenceApp.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/sequencing/traces/ZtrTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace second_start_test {

// Longer than the second start once waited for the running program's answer.
constexpr int kReadsTheDamageMessageForMs = 6000;
// How long a second start may take to hand its files over and end once they were answered.
constexpr int kSecondStartEndsWithinMs = 30000;

const std::string kRead = std::string(QV_TESTDATA_DIR) + "/mutations/000256_11cF.scf";
const std::string kOtherRead = std::string(QV_TESTDATA_DIR) + "/mutations/000310_11cR.scf";

// The program running with unsaved work (a read imported from its command line), listening for
// later starts.
class SecondStart : public ::testing::Test {
protected:
    SecondStart() {
        app::StartOptions options = folders.Options({kRead});
        options.listenForOtherStarts = true;
        application = std::make_unique<app::SequenceApp>(std::move(options));
    }

    ~SecondStart() override {
        if (second.state() != QProcess::NotRunning) {
            second.kill();
            second.waitForFinished();
        }
        if (application->GetProject() != nullptr) {
            program_test::EndWithoutSaving(*application);
        }
    }

    void SetUp() override {
        ASSERT_NE(program_test::StartWithExplorerList(*application), nullptr);
        ASSERT_TRUE(application->GetProjectDoc()->IsModified());
        before = program_test::ReadNames(*application);
    }

    // Starts the program again with the files, on this display and in this user's folders,
    // while the user reads each message of the running program for `readForMs` (or until the
    // second start has ended) and then presses OK; true when the second start ended.
    bool StartAgain(const std::vector<std::string>& files, int readForMs = 0) {
        QPointer<QMessageBox> reading;
        QElapsedTimer readingFor;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            box->setProperty(test_support::kAnswerWorksIn, true);  // the user reads it
            if (box != reading) {
                reading = box;
                readingFor.start();
                messages.push_back(box->text().toStdString());
            }
            if (second.state() == QProcess::NotRunning || readingFor.elapsed() >= readForMs) {
                waitedWhileRead.push_back(second.state() != QProcess::NotRunning);
                box->button(QMessageBox::Ok)->click();
            }
        });
        user.start(20);
        program_test::StartProgramAgain(second, QV_PROGRAM, folders.runtimeDir(), files);
        return second.waitForStarted() &&
               program_test::RunMainLoopUntil(
                   [this] { return second.state() == QProcess::NotRunning; },
                   readForMs + kSecondStartEndsWithinMs);
    }

    // Hands the files over: the running program tells, in one message, each file it could not
    // open by its name with the reason (`told`, in order), keeps its work, and the second start
    // fails.
    void ExpectToldAndFailed(const std::vector<std::string>& files,
                             const std::vector<std::string>& told) {
        messages.clear();
        waitedWhileRead.clear();
        ASSERT_TRUE(StartAgain(files));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].find(app::SequenceApp::kCommandLineErrorText), std::string::npos);
        std::size_t at = 0;
        for (const std::string& words : told) {
            at = messages[0].find(words, at);
            EXPECT_NE(at, std::string::npos) << "\"" << words << "\" in " << messages[0];
        }
        EXPECT_EQ(waitedWhileRead, std::vector<bool>{true});
        EXPECT_TRUE(application->GetProjectDoc()->IsModified());
    }

    app_test::AppFolders folders;
    std::unique_ptr<app::SequenceApp> application;
    std::vector<std::string> before;
    QProcess second;
    // The texts of the running program's messages, in order, and for each whether the second
    // start was still waiting when the user answered it.
    std::vector<std::string> messages;
    std::vector<bool> waitedWhileRead;
    test_support::TempFolder temp;
};

// The user reads the damage message for longer than the second start once waited: the running
// program keeps its work and takes the good read once, and the second start ends when the user
// has answered, opening nothing itself; it fails, as one of its files was not opened.
TEST_F(SecondStart, WaitsForTheRunningProgramWhateverTimeItsUserTakes) {
    const std::string damaged = temp / "damaged.scf";
    test_support::WriteFile(damaged, test_support::FileContents(kRead).substr(0, 3000));

    ASSERT_TRUE(StartAgain({damaged, kOtherRead}, kReadsTheDamageMessageForMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("damaged"), std::string::npos) << messages[0];
    EXPECT_EQ(waitedWhileRead, std::vector<bool>{true});

    const std::vector<std::string> after = program_test::ReadNames(*application);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_EQ(after.back().rfind(std::filesystem::path(kOtherRead).stem().string(), 0), 0u)
        << after.back();
    EXPECT_TRUE(application->GetProjectDoc()->IsModified());
}

// Files the running program cannot open, for what they are or what they hold, are each told by
// name with the reason as the program's file commands tell them; the running program goes on
// with its work, and the second start fails.
TEST_F(SecondStart, AFileThatCannotBeOpenedIsToldByNameWithTheReasonAndTheSecondStartFails) {
    std::filesystem::create_directory(temp / "reads");
    const std::string damaged = temp / "damaged.scf";
    test_support::WriteFile(damaged, test_support::FileContents(kRead).substr(0, 3000));
    const std::string protein = std::string(QV_TESTDATA_DIR) + "/seqfiles/fasta/rose.pro";
    const std::string gone = temp / "gone.scf";
    const std::string folder = temp / "reads";
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"missing", gone, {"gone.scf: Cannot find this file."}},
        {"a folder", folder, {"Unable to read from reads, it is a folder."}},
        {"a damaged trace", damaged, {"The trace file damaged.scf is damaged"}},
        {"a protein entry", protein, {"rose.pro", "protein"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectToldAndFailed({c.file}, c.told);
        EXPECT_EQ(program_test::ReadNames(*application), before);
    }

    // The files of one start are told in one message, each once; the good one is taken.
    ExpectToldAndFailed({gone, folder, kOtherRead, damaged},
                        {"These files were not opened:", "gone.scf", "reads", "damaged.scf"});
    EXPECT_EQ(program_test::ReadNames(*application).size(), before.size() + 1);
}

// Files named with letters beyond ASCII (UTF-8, as the file system names them): the read goes in
// under its file's name as the program's text, and the files that were not opened, missing,
// damaged or a folder, are each named alike, by the file's name without its folder.
TEST_F(SecondStart, FilesNamedBeyondAsciiAreTakenAndToldByTheirNames) {
    const std::string read = temp /
                             "r\xC3\xAB"
                             "ad \xC3\xA9 \xC3\xBC.scf";
    std::filesystem::copy_file(kOtherRead, read);
    const std::string gone = temp / "gone \xC3\xA9.scf";
    const std::string damaged = temp / "damaged \xC3\xBC.scf";
    test_support::WriteFile(damaged, test_support::FileContents(kRead).substr(0, 3000));
    const std::string folder = temp / "reads \xC3\xB6";
    std::filesystem::create_directory(folder);

    // The message as the box shows it, in UTF-8.
    ExpectToldAndFailed(
        {gone, read, damaged, folder},
        {"These files were not opened:", "\ngone \xC3\xA9.scf: Cannot find this file.",
         "\nThe trace file damaged \xC3\xBC.scf is damaged",
         "\nUnable to read from reads \xC3\xB6, it is a folder."});
    EXPECT_EQ(messages[0].find(temp.path()), std::string::npos) << messages[0];
    const std::vector<std::string> after = program_test::ReadNames(*application);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back(),
              "r\xEB"
              "ad \xE9 \xFC.scf");
}

// A damaged project (a saved one cut short) is told in the words the program's Open shows on
// their lines, joined into whole sentences: no ".:" where a sentence ends. The saved project
// stays open.
TEST_F(SecondStart, ADamagedProjectIsToldInWholeSentences) {
    const std::string saved = temp / "Saved.twp";
    ASSERT_TRUE(program_test::SaveProjectAs(*program_test::ExplorerOf(*application), saved));
    const std::string damaged = temp / "Damaged.twp";
    test_support::WriteFile(damaged, test_support::FileContents(saved).substr(0, 200));

    ASSERT_TRUE(StartAgain({damaged}));
    EXPECT_EQ(second.exitCode(), 1);
    ASSERT_EQ(messages.size(), 1u);
    const std::string told =
        "This file was not opened:\nFailed to open document. The file \"Damaged.twp\" is "
        "damaged: it cannot be read as a project. ";
    EXPECT_EQ(messages[0].substr(0, told.size()), told);
    EXPECT_GT(messages[0].size(), told.size()) << "the reader's detail follows";
    EXPECT_EQ(messages[0].find(".:"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[0].find(".."), std::string::npos) << messages[0];
    EXPECT_EQ(application->GetProjectDoc()->GetPathName(), saved);
}

TEST_F(SecondStart, AFileTheUserMayNotReadIsToldAndTheSecondStartFails) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser may read a file of mode 000: it is no unreadable file";
    }
    const std::string locked = temp / "locked.scf";
    std::filesystem::copy_file(kOtherRead, locked);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    ExpectToldAndFailed({locked}, {"locked.scf, you have no permission to read it."});
}

// The second start is ended (its terminal closed, a kill, a kill that cannot be caught) while the
// running program shows the message about its files: the running program lives on with its work
// when its user answers, and the good read the second start handed over is in the project.
TEST_F(SecondStart, ASecondStartEndedWhileItsFilesAreToldTakesNothingWithIt) {
    using trace_test::ZtrChunkCoding;
    const std::string good = temp / "good.ztr";
    std::string bytes = trace_test::WriteZtrOf(kOtherRead, good, ZtrChunkCoding::compressed);
    ASSERT_FALSE(bytes.empty());
    // 16 bytes inverted in the middle of the file.
    constexpr std::size_t kInverted = 16;
    for (std::size_t i = 0; i < kInverted; ++i) {
        char& byte = bytes[bytes.size() / 2 + i];
        byte = static_cast<char>(~byte);
    }
    const std::string damaged = temp / "damaged.ztr";
    test_support::WriteFile(damaged, bytes);

    for (const int signal : {SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        const std::size_t count = program_test::ReadNames(*application).size();
        messages.clear();
        bool ended = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            box->setProperty(test_support::kAnswerWorksIn, true);  // the user reads it
            if (!ended) {
                messages.push_back(box->text().toStdString());
                ::kill(static_cast<pid_t>(second.processId()), signal);
                ended = true;
            }
            // The user answers once the second start has gone.
            if (second.state() == QProcess::NotRunning) {
                box->button(QMessageBox::Ok)->click();
            }
        });
        user.start(20);
        program_test::StartProgramAgain(second, QV_PROGRAM, folders.runtimeDir(), {damaged, kRead});
        ASSERT_TRUE(second.waitForStarted());
        ASSERT_TRUE(program_test::RunMainLoopUntil([&] {
            return ended && second.state() == QProcess::NotRunning &&
                   QApplication::activeModalWidget() == nullptr;
        }));
        EXPECT_EQ(second.exitStatus(), QProcess::CrashExit);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("damaged.ztr"), std::string::npos) << messages[0];
        // The program takes later starts still, and the good read of the ended one is in.
        ASSERT_TRUE(StartAgain({kOtherRead}));
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(program_test::ReadNames(*application).size(), count + 2);
        EXPECT_TRUE(application->GetProjectDoc()->IsModified());
    }
}

}  // namespace second_start_test
