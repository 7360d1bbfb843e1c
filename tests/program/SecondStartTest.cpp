// A second start of the program hands its files to the program already running, two real
// processes as a user meets them: the running program keeps its unsaved work whatever time its
// user takes over the message a handed file raises, the second start waits for its answer and
// never opens the files itself, and a file that the running program cannot open is told there
// as a start of its own tells it, the second start's exit status saying that it failed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SequenceApp.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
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

std::vector<std::string> FragmentNames(const app::SequenceApp& application) {
    std::vector<std::string> names;
    const CKySeqProject* project = application.GetProject();
    if (project != nullptr && project->GetFragmentList() != nullptr) {
        for (const auto& fragment : *project->GetFragmentList()) {
            names.push_back(fragment->m_name);
        }
    }
    return names;
}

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
        before = FragmentNames(*application);
    }

    // Starts the program again with the files, on this display and in this user's folders,
    // while the user reads each message of the running program for `readForMs` (or until the
    // second start has ended) and then presses OK; true when the second start ended.
    bool StartAgain(const std::vector<std::string>& files, int readForMs = 0) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(folders.runtimeDir()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(environment);
        QStringList arguments;
        for (const std::string& file : files) {
            arguments << QString::fromStdString(file);
        }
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
        second.start(QString::fromUtf8(QV_PROGRAM), arguments);
        return second.waitForStarted() &&
               app_test::ProcessEventsUntil(
                   [this] { return second.state() == QProcess::NotRunning; },
                   readForMs + kSecondStartEndsWithinMs);
    }

    // Hands the file over: the running program says what its own start says of a command line
    // it cannot open, keeps its work, and the second start fails.
    void ExpectToldAndFailed(const std::string& file) {
        messages.clear();
        waitedWhileRead.clear();
        ASSERT_TRUE(StartAgain({file}));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(second.exitCode(), 0);
        EXPECT_EQ(messages, std::vector<std::string>{app::SequenceApp::kCommandLineErrorText});
        EXPECT_EQ(waitedWhileRead, std::vector<bool>{true});
        EXPECT_EQ(FragmentNames(*application), before);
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
// has answered, opening nothing itself.
TEST_F(SecondStart, WaitsForTheRunningProgramWhateverTimeItsUserTakes) {
    const std::string damaged = temp / "damaged.scf";
    test_support::WriteFile(damaged, test_support::FileContents(kRead).substr(0, 3000));

    ASSERT_TRUE(StartAgain({damaged, kOtherRead}, kReadsTheDamageMessageForMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("damaged"), std::string::npos) << messages[0];
    EXPECT_EQ(waitedWhileRead, std::vector<bool>{true});

    const std::vector<std::string> after = FragmentNames(*application);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_EQ(after.back().rfind(std::filesystem::path(kOtherRead).stem().string(), 0), 0u)
        << after.back();
    EXPECT_TRUE(application->GetProjectDoc()->IsModified());
}

// A file the running program cannot open gets the message of a start that cannot open its
// command line, the running program goes on with its work, and the second start fails.
TEST_F(SecondStart, AFileThatCannotBeOpenedIsToldAndTheSecondStartFails) {
    std::filesystem::create_directory(temp / "reads");
    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"missing", temp / "gone.scf"},
        {"a folder", temp / "reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectToldAndFailed(c.file);
    }
}

TEST_F(SecondStart, AFileTheUserMayNotReadIsToldAndTheSecondStartFails) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser may read a file of mode 000: it is no unreadable file";
    }
    const std::string locked = temp / "locked.scf";
    std::filesystem::copy_file(kOtherRead, locked);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    ExpectToldAndFailed(locked);
}

}  // namespace second_start_test
