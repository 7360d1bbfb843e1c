// A second start hands over a project, or a read, while the running program has one of its
// dialogs open: the edit question of a contig window, the save question of a read window that is
// closing, the ends trimmer with its results, the project's save question on Close Project or
// on the way out. Two real processes, as a user meets them: the files wait until the user is done
// with the dialog and the program is at rest, and are then carried out once against the project
// open then; the window the dialog belongs to and the user's answer stay whole, and the second
// start waits for all of it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "baserow/ObjectMakeReadOnlyDlg.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/trim/FragTrimFrame.h"
#include "fragwin/FragmentSequenceView.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "seqviewer/MolSeqManager.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/HandOverTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/AssembledProject.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace second_start_during_dialog_test {

namespace cmd = app::cmd;

const std::string kOtherRead = std::string(QV_TESTDATA_DIR) + "/mutations/000310_11cR.scf";
// A read that a start after the second hands over.
const std::string kLaterRead = std::string(QV_TESTDATA_DIR) + "/mutations/000310_11cF.scf";

// What stands for a project's reads: each one's name and length.
std::vector<std::string> Reads(const CKySeqProject& project) {
    std::vector<std::string> reads;
    for (const auto& read : *project.GetFragmentList()) {
        reads.push_back(read->m_name + " " + std::to_string(read->m_sequence.size()));
    }
    return reads;
}

// The user at the screen: every 20 ms looks at the modal window in front, from inside its loop,
// and acts on it as the test says; each window it acts on is the user's (no watch closes it).
class User {
public:
    explicit User(std::function<void(QWidget&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && modal->isVisible()) {
                modal->setProperty(test_support::kAnswerWorksIn, true);
                act_(*modal);
            }
        });
        timer_.start(20);
    }

private:
    std::function<void(QWidget&)> act_;
    QTimer timer_;
};

// The running program with the first patient's two reads (unsaved), listening for later starts,
// and a saved project of the twenty mutation reads, assembled, for a later start to hand over.
class HandOverDuringDialog : public program_test::HandOverTest {
protected:
    void SetUp() override {
        const std::unique_ptr<test_support::AssembledProject> mutations =
            test_support::AssembleFirstMutationReads(20);
        ASSERT_NE(mutations, nullptr);
        SaveProjectFile(handed, mutations->project());
        handedReads = Reads(mutations->project());
        StartProgram(program_test::RealExplorer(), &dialogs);
    }

    // Whether what the second start handed over has reached the running program (it waits
    // there, or was carried out already).
    bool HandedOver() const {
        return application->HasWaitingHandOver() || second.state() == QProcess::NotRunning ||
               application->GetProject() != first;
    }

    // Acts as a user in a dialog of the program when the second start comes: starts it, and
    // once what it handed over has reached the program, answers with `answer`; true when it
    // answered.
    bool AnswerOnceHandedOver(const std::vector<std::string>& files,
                              const std::function<void()>& answer) {
        if (!started) {
            started = StartAgain(files);
            return false;
        }
        if (!HandedOver()) {
            return false;
        }
        waitedInDialog = application->HasWaitingHandOver() && application->GetProject() == first;
        answer();
        return true;
    }

    // Answers a message box with the button, keeping its text.
    void Answer(QWidget& modal, QMessageBox::StandardButton button) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box != nullptr && box->button(button) != nullptr) {
            told.push_back(box->text().toStdString());
            box->button(button)->click();
        }
    }

    bool SecondStartEnds() {
        return program_test::RunMainLoopUntil(
            [this] { return started && second.state() == QProcess::NotRunning; });
    }

    // The second start ended well and the handed project is the open one, as it was saved: its
    // reads untouched, its assembly kept, nothing changed.
    void ExpectTheHandedProjectOpen() {
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        const CKySeqProject* project = application->GetProject();
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->m_name, "handed");
        EXPECT_EQ(Reads(*project), handedReads);
        EXPECT_NE(project->FindAssemblyByName("Assembly 1"), nullptr);
        EXPECT_FALSE(application->GetProjectDoc()->IsModified());
        EXPECT_TRUE(application->Frame()->MdiArea()->subWindowList().empty());
    }

    // The second start runs the program itself: it runs on, and takes the read of a start
    // after it, which a program does once it is at rest, its own command line opened (a file of
    // it that could not be opened would have stopped it at the start's error message).
    void ExpectTheSecondStartToRunTheProgram() {
        EXPECT_EQ(StartLater({kLaterRead}), std::optional<int>(0))
            << "the second start ended with " << second.exitCode();
        EXPECT_EQ(second.state(), QProcess::Running);
    }

    app_test::ScriptedFileDialogs dialogs;
    test_support::TempFolder temp;
    const std::string handed = temp / "handed.twp";
    std::vector<std::string> handedReads;
    bool started = false;
    // Whether the handed files still waited, the first project open, when the user answered.
    bool waitedInDialog = false;
    // The texts of the message boxes answered.
    std::vector<std::string> told;
};

// A letter typed into a read of an open contig raises the edit question; a project handed over
// meanwhile waits for the answer: the letter goes in, and then the contig window asks to save
// its edit before the project goes, as when the user opens another project.
TEST_F(HandOverDuringDialog, TheContigsEditQuestion) {
    contigwin::CContigFrame* window = program_test::AssembleAndOpenContig(*application, *explorer);
    ASSERT_NE(window, nullptr);
    first = application->GetProject();
    application->Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(application->Frame()));
    window->ActivatePane(contigwin::ContigView::Pane::alignment);
    contigwin::CContigAlignmentView& pane = window->Alignment();
    ASSERT_EQ(pane.FragmentLanes().size(), 2u);
    contigwin::ContigRowLane& read = *pane.FragmentLanes()[0];
    const int column =
        std::max(pane.FragmentLanes()[0]->GetStart(), pane.FragmentLanes()[1]->GetStart()) + 12;
    ASSERT_TRUE(program_test::ClickBefore(read, column));
    const std::string before(read.GetText());

    bool answered = false;
    const QPointer<contigwin::CContigFrame> contig(window);
    User user([&](QWidget& modal) {
        if (auto* question = dynamic_cast<baserow::CObjectMakeReadOnlyDlg*>(&modal)) {
            answered =
                AnswerOnceHandedOver({handed}, [&] { question->YesButton().click(); }) || answered;
            return;
        }
        Answer(modal, QMessageBox::No);  // the contig's and the project's save questions
    });
    QTest::keyClick(&pane, Qt::Key_A);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(waitedInDialog);
    // The answer holds: the letter is in the read of the window still open.
    ASSERT_FALSE(contig.isNull());
    EXPECT_EQ(read.GetText().size(), before.size() + 1);

    ASSERT_TRUE(SecondStartEnds());
    ExpectTheHandedProjectOpen();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].find("Save changes to"), std::string::npos) << told[1];
}

// A read in no assembly, edited, and its window's close box clicked: "Save changes to fragment
// ...?" shows. A project handed over meanwhile waits: Yes saves the edit into the project it came
// from, the window closes, and then the handed project opens after the save question of the
// project the edit went into.
TEST_F(HandOverDuringDialog, AReadWindowsSaveQuestion) {
    auto* window = program_test::OpenRow<fragwin::CFragmentFrame>(*application, *explorer, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->SequencePane(), nullptr);
    QApplication::setActiveWindow(window->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    window->ActivatePane(fragwin::FragmentView::Pane::sequence);
    window->SequencePane()->SelectRange(-1, -1);
    window->SequencePane()->SetCaret(40);
    window->SequencePane()->Viewer()->setFocus();
    QTest::keyClick(window->window()->windowHandle(), Qt::Key_Backspace);
    ASSERT_TRUE(window->Document().IsModified());
    const std::vector<std::string> unsaved = Reads(*first);

    QPointer<QWidget> saveQuestion;
    bool answered = false;
    User user([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box != nullptr && saveQuestion.isNull() &&
            box->text().startsWith(QStringLiteral("Save changes to fragment"))) {
            saveQuestion = box;
        }
        if (&modal == saveQuestion.data()) {
            answered = AnswerOnceHandedOver({handed},
                                            [&] {
                                                // The edit goes into the project it came from.
                                                Answer(modal, QMessageBox::Yes);
                                            }) ||
                       answered;
            return;
        }
        Answer(modal, QMessageBox::No);
    });
    ASSERT_TRUE(application->Frame()->MdiArea()->activeSubWindow() != nullptr);
    application->Frame()->MdiArea()->activeSubWindow()->close();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(waitedInDialog);
    // Saved into the first project, still open.
    ASSERT_EQ(application->GetProject(), first);
    EXPECT_NE(Reads(*first), unsaved);

    ASSERT_TRUE(SecondStartEnds());
    ExpectTheHandedProjectOpen();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].find("Save changes to"), std::string::npos) << told[1];
}

// The ends of the first project's reads calculated in the ends trimmer: a project handed over
// meanwhile waits while the trimmer is open; OK trims the reads the user calculated, and only
// then the handed project opens, its reads and its assembly as they were saved.
TEST_F(HandOverDuringDialog, TheEndsTrimmer) {
    program_test::ShowList(*explorer);
    explorer->List().SelectAll();
    ASSERT_TRUE(explorer->RunCommand(cmd::kTrimEnds));
    explorer::FragTrimFrame* trimmer = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        trimmer = trimmer != nullptr ? trimmer : dynamic_cast<explorer::FragTrimFrame*>(top);
    }
    ASSERT_NE(trimmer, nullptr);
    const std::vector<std::string> untrimmed = Reads(*first);
    {
        const test_support::MessageBoxAnswer ok(QMessageBox::Ok);
        ASSERT_TRUE(trimmer->Actions().Run(cmd::kTrimCalculate));
    }
    started = StartAgain({handed});
    ASSERT_TRUE(started);
    ASSERT_TRUE(program_test::RunMainLoopUntil([this] { return HandedOver(); }));
    EXPECT_TRUE(application->HasWaitingHandOver());
    ASSERT_EQ(application->GetProject(), first);
    {
        const test_support::MessageBoxAnswer yes(QMessageBox::Yes);
        ASSERT_TRUE(trimmer->Actions().Run(cmd::kToolOk));
    }
    EXPECT_NE(Reads(*first), untrimmed);

    User user([&](QWidget& modal) { Answer(modal, QMessageBox::No); });
    ASSERT_TRUE(SecondStartEnds());
    ExpectTheHandedProjectOpen();
}

// The project's save question on Close Project: a read handed over meanwhile waits, and goes into
// the project made for it once the old one is closed, never into the one being closed. On the way
// out the handed read is never carried out: the program ends, and the second start runs the
// program itself.
TEST_F(HandOverDuringDialog, TheProjectsSaveQuestion) {
    bool answered = false;
    {
        User user([&](QWidget& modal) {
            answered =
                AnswerOnceHandedOver({kOtherRead}, [&] { Answer(modal, QMessageBox::No); }) ||
                answered;
        });
        ASSERT_TRUE(explorer->RunCommand(cmd::kCloseProject));
    }
    ASSERT_TRUE(answered);
    EXPECT_TRUE(waitedInDialog);
    ASSERT_TRUE(SecondStartEnds());
    EXPECT_EQ(second.exitCode(), 0);
    const CKySeqProject* project = application->GetProject();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->GetFragmentList()->size(), 1u);
    EXPECT_EQ(project->GetFragmentList()->front()->m_name.rfind("000310_11cR", 0), 0u);

    // The way out: the same question, and No.
    started = false;
    first = project;
    answered = false;
    {
        User user([&](QWidget& modal) {
            answered =
                AnswerOnceHandedOver({kOtherRead}, [&] { Answer(modal, QMessageBox::No); }) ||
                answered;
        });
        ASSERT_TRUE(application->EndProgram());
    }
    ASSERT_TRUE(answered);
    EXPECT_EQ(application->GetProject(), nullptr);
    // Nothing is carried out into a program that ends; the second start learns it ended.
    EXPECT_TRUE(application->HasWaitingHandOver());
    application.reset();
    ExpectTheSecondStartToRunTheProgram();
}

// The user chooses Exit with the first project unsaved, and a project is handed over while its
// save question is up; Yes saves the first project under the name the user gives, and the
// program ends without opening the handed one. The second start then runs the program itself,
// opening the handed project as a first start does, and takes the files of the starts after it.
TEST_F(HandOverDuringDialog, TheWayOutsSaveQuestionLeavesTheFilesToTheSecondStart) {
    const std::string saved = temp / "first.twp";
    dialogs.answers.push_back(saved);
    bool answered = false;
    {
        User user([&](QWidget& modal) {
            answered = AnswerOnceHandedOver({handed}, [&] { Answer(modal, QMessageBox::Yes); }) ||
                       answered;
        });
        ASSERT_TRUE(explorer->RunCommand(cmd::kAppExit));
    }
    ASSERT_TRUE(answered);
    EXPECT_TRUE(waitedInDialog);
    EXPECT_EQ(application->GetProject(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_TRUE(application->HasWaitingHandOver());
    // The program's end, as after its main loop.
    EXPECT_EQ(application->Run(), 0);
    application.reset();
    ExpectTheSecondStartToRunTheProgram();
}

}  // namespace second_start_during_dialog_test
