// Revert to Saved Project while windows of the project are open, as a user meets it in the
// program: a saved project of four mutation reads, two of them assembled, with a read's or the
// contig's window opened from the explorer and a read deleted in the explorer. A No to the
// revert's question keeps the windows and every change; a Yes closes the windows without their
// questions, and the project read anew takes the edits of windows opened on it. Random sessions
// of edits in the contig's window, saves of the contig and of the project, and reverts answered
// Yes or No: no revert asks anything but its own question, after a Yes the contig opened again
// shows what the project's file holds, after a No nothing changed.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/model/ProjectDocument.h"
#include "baserow/EditableSequence.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectListModel.h"
#include "explorer/model/ExplorerState.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/panes/FragmentChromoView.h"
#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/framework/DataManagerWnd.h"
#include "lanes/SorlCtrl.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"
#include "tests/contigwin_model/SessionStepsTestSupport.h"
#include "tests/contigwin_model/ShownRowsTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/FileContents.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace {

namespace cmd = app::cmd;

constexpr int kReadCount = 4;
constexpr char kRevertQuestion[] = "Are you sure to revert";
constexpr char kSaveQuestion[] = "Save changes to ";
constexpr char kAssembly[] = "Assembly 1";  // the assembly of the first patient's reads

// Two patients' forward and reverse reads.
std::vector<std::string> FourReads() {
    std::vector<std::string> reads = program_test::MutationReads();
    reads.resize(kReadCount);
    return reads;
}

// Answers the program's message boxes: the chosen buttons to the revert's question and to a
// window's save question, Yes to the others; keeps each text shown.
class Answers {
public:
    QMessageBox::StandardButton revertAnswer = QMessageBox::Yes;
    QMessageBox::StandardButton windowAnswer = QMessageBox::No;
    std::vector<std::string> shown;

    // The save questions shown.
    std::vector<std::string> SaveQuestions() const {
        std::vector<std::string> questions;
        for (const std::string& text : shown) {
            if (text.starts_with(kSaveQuestion)) {
                questions.push_back(text);
            }
        }
        return questions;
    }

private:
    test_support::ModalAnswer answer_{[this](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box == nullptr) {
            return;
        }
        const std::string text = box->text().toStdString();
        shown.push_back(text);
        QMessageBox::StandardButton button = QMessageBox::Yes;
        if (text.starts_with(kSaveQuestion)) {
            button = windowAnswer;
        } else if (text.starts_with(kRevertQuestion)) {
            button = revertAnswer;
        }
        QAbstractButton* chosen = box->button(button);
        if (chosen == nullptr) {
            chosen = box->button(QMessageBox::Ok);
        }
        if (chosen != nullptr) {
            chosen->click();
        } else {
            box->reject();
        }
    }};
};

class RevertProject : public ::testing::Test {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
        ASSERT_EQ(Project().GetFragmentList()->size(), static_cast<std::size_t>(kReadCount));
        // The first patient's two reads assembled into one contig.
        ASSERT_NE(program_test::AssembleAndOpenContig(application_, *explorer_,
                                                      {RowOfRead(0), RowOfRead(1)}),
                  nullptr);
        CloseWindows();
        ASSERT_TRUE(program_test::SaveProjectAs(*explorer_, folder_.path() + "/saved.twp"));
        ASSERT_FALSE(Document().GetPathName().empty());
        ASSERT_FALSE(Document().IsModified());
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    CKySeqProject& Project() { return *application_.GetProject(); }
    app::ProjectDocument& Document() { return *application_.GetProjectDoc(); }
    QMdiArea& Area() { return *application_.Frame()->MdiArea(); }

    // The name of the read of the argument's place on the command line: its file's name.
    static std::string ReadName(int index) {
        const std::string path = FourReads()[static_cast<std::size_t>(index)];
        return path.substr(path.rfind('/') + 1);
    }
    bool HasRead(int index) {
        return Project().FindFragmentByName(ReadName(index), true) != nullptr;
    }
    // The row of the explorer's main list that shows the read; -1 when none does.
    int RowOfRead(int index) {
        program_test::ShowList(*explorer_);
        const CKySeqFrag* read = Project().FindFragmentByName(ReadName(index), true);
        return read != nullptr ? program_test::RowOf(*explorer_, read->m_key) : -1;
    }
    // The row of the explorer's list that shows the contig, with the list showing its assembly;
    // -1 when none does.
    int RowOfContig() {
        if (!explorer_->ApplyState(
                explorer::ExplorerState(explorer_->GetState().dataKind, objAssembly, kAssembly))) {
            return -1;
        }
        const auto& model = explorer_->List().Model();
        for (int row = 0; row < model.rowCount(); ++row) {
            const CObjInfo* object = model.ObjectAt(model.index(row, 0));
            if (object != nullptr && IsContigType(object->m_type)) {
                return row;
            }
        }
        return -1;
    }

    // Closes every document window, dropping their changes.
    void CloseWindows() {
        {
            test_support::MessageBoxAnswer no(QMessageBox::No);
            Area().closeAllSubWindows();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int OpenWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return static_cast<int>(Area().subWindowList().size());
    }

    // Makes the main frame, which holds the window, the active window, as the user's click does.
    bool Activate(QWidget& window) {
        QApplication::setActiveWindow(window.window());
        return QTest::qWaitForWindowActive(window.window());
    }
    // Presses the key in the widget that has the focus, as the keyboard delivers it, through the
    // shortcut handling.
    static void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window.window()->windowHandle(), key, modifiers);
    }

    // Opens the read in its window from the explorer's list and types a letter into its traces'
    // base row; the window, or null.
    fragwin::CFragmentFrame* OpenReadAndType(int index) {
        auto* frame = program_test::OpenRow<fragwin::CFragmentFrame>(application_, *explorer_,
                                                                     RowOfRead(index));
        auto* chrom = frame != nullptr
                          ? dynamic_cast<fragwin::CFragmentChromoView*>(frame->ChromPane())
                          : nullptr;
        if (chrom == nullptr || chrom->Window() == nullptr || !Activate(*frame)) {
            return nullptr;
        }
        frame->ActivatePane(fragwin::FragmentView::Pane::chromatogram);
        chrom->SetSelection(-1, -1);
        chrom->SetCaret(kTypedAt);
        chrom->Window()->BaseRow()->setFocus();
        Press(*frame, Qt::Key_G);
        return frame->Document().IsModified() ? frame : nullptr;
    }
    // Opens the contig in its window from the explorer's list and types a letter into its
    // consensus; the window, or null.
    contigwin::CContigFrame* OpenContigAndType() {
        auto* frame =
            program_test::OpenRow<contigwin::CContigFrame>(application_, *explorer_, RowOfContig());
        if (frame == nullptr || !Activate(*frame)) {
            return nullptr;
        }
        contigwin::CContigAlignmentView& pane = frame->Alignment();
        frame->ActivatePane(contigwin::ContigView::Pane::alignment);
        pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
        pane.SetSelection(kTypedAt, kTypedAt + 1, false);
        const char letter =
            frame->Document().Copy().Contig().m_consensus[kTypedAt] == 'A' ? 'C' : 'A';
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            return nullptr;
        }
        QTest::keyClick(focus, letter);
        return frame->Document().IsModified() ? frame : nullptr;
    }

    // Deletes the read in the explorer's list, answering Yes to its question.
    void DeleteRead(int index) {
        const test_support::MessageBoxAnswer yes(QMessageBox::Yes);
        ASSERT_TRUE(program_test::RunOnRows(*explorer_, {RowOfRead(index)}, cmd::kDelete));
        ASSERT_FALSE(HasRead(index));
        ASSERT_TRUE(Document().IsModified());
    }

    static constexpr int kTypedAt = 40;
    static constexpr int kDeleted = 3;  // the second patient's reverse read

    test_support::EditQuestionAnswer editQuestion_;
    test_support::TempFolder folder_;
    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(FourReads())};
    explorer::CExplorerFrame* explorer_ = nullptr;
};

// The steps that ended the program: a read's window open on the saved project, a read deleted
// in the explorer, Revert, then a letter and Ctrl+S in the read's window.
TEST_F(RevertProject, ClosesTheReadWindowsAndTheReadProjectTakesTheirEdits) {
    const fragwin::CFragmentFrame* opened =
        program_test::OpenRow<fragwin::CFragmentFrame>(application_, *explorer_, RowOfRead(2));
    ASSERT_NE(opened, nullptr);
    DeleteRead(kDeleted);

    Answers answers;
    ASSERT_TRUE(explorer_->RunCommand(cmd::kRevert));
    ASSERT_FALSE(answers.shown.empty());
    EXPECT_TRUE(answers.shown.front().starts_with(kRevertQuestion));
    EXPECT_TRUE(answers.SaveQuestions().empty())
        << "an unchanged window and the revert ask nothing";
    ASSERT_EQ(OpenWindows(), 0) << "a window stays open on the reads the revert replaced";
    EXPECT_TRUE(HasRead(kDeleted));
    EXPECT_FALSE(Document().IsModified());

    // A window opened on the project read anew edits it, and Ctrl+S saves into it.
    const std::string before = Project().FindFragmentByName(ReadName(2), true)->m_sequence;
    fragwin::CFragmentFrame* frame = OpenReadAndType(2);
    ASSERT_NE(frame, nullptr);
    QAction* save = frame->Actions().Find(cmd::kFileSave);
    ASSERT_TRUE(QTest::qWaitFor([save] { return save->isEnabled(); }));
    Press(*frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(frame->Document().IsModified());
    EXPECT_NE(Project().FindFragmentByName(ReadName(2), true)->m_sequence, before);
    EXPECT_TRUE(Document().IsModified());
}

// A read's window and the contig's window with unsaved edits: No to the revert keeps the windows,
// their edits and the project's; Yes closes the windows without their save questions (a Yes there
// would save into the project that the revert then replaces) and reads the saved project anew.
TEST_F(RevertProject, ClosesChangedWindowsWithoutTheirQuestions) {
    enum class Kind { read, contig };
    const std::string saved = test_support::FileContents(Document().GetPathName());
    for (const Kind kind : {Kind::read, Kind::contig}) {
        SCOPED_TRACE(kind == Kind::read ? "read" : "contig");
        const std::string savedRead = Project().FindFragmentByName(ReadName(2), true)->m_sequence;
        QWidget* window = nullptr;
        if (kind == Kind::read) {
            window = OpenReadAndType(2);
        } else {
            window = OpenContigAndType();
        }
        ASSERT_NE(window, nullptr);
        DeleteRead(kDeleted);

        {
            Answers no;
            no.revertAnswer = QMessageBox::No;
            ASSERT_TRUE(explorer_->RunCommand(cmd::kRevert));
            EXPECT_EQ(no.shown.size(), 1u);
            EXPECT_EQ(OpenWindows(), 1);
            EXPECT_FALSE(HasRead(kDeleted)) << "the revert went on after a No";
            EXPECT_TRUE(Document().IsModified());
        }
        Answers yes;
        yes.windowAnswer = QMessageBox::Yes;
        ASSERT_TRUE(explorer_->RunCommand(cmd::kRevert));
        ASSERT_FALSE(yes.shown.empty());
        EXPECT_TRUE(yes.shown.front().starts_with(kRevertQuestion));
        EXPECT_EQ(yes.SaveQuestions(), std::vector<std::string>{})
            << "the user agreed to lose every change";
        EXPECT_EQ(OpenWindows(), 0);
        EXPECT_TRUE(HasRead(kDeleted));
        EXPECT_FALSE(Document().IsModified());
        EXPECT_EQ(Project().GetFragmentList()->size(), static_cast<std::size_t>(kReadCount));
        EXPECT_EQ(Project().FindFragmentByName(ReadName(2), true)->m_sequence, savedRead);
        EXPECT_EQ(test_support::FileContents(Document().GetPathName()), saved);
    }
}

// --- Random sessions --------------------------------------------------------------------------

using session_steps::RowAsShown;
using session_steps::SameRows;
using session_steps::ShownRows;
using session_steps::UserStep;

// The random sessions: sequences of one to three actions, each followed by the window's Save,
// from seeds counted from here, with no long pastes (the window-free property pastes them). A
// failing session is shrunk by replaying at most so many of its shorter sequences.
constexpr std::uint32_t kFirstRevertSeed = 20261217;
constexpr int kRevertSessions = 20;
constexpr int kSequencesPerRevertSession = 8;
constexpr int kMostActionsPerSequence = 3;
constexpr int kMostShrinkingReplays = 60;

// The number of sessions: the environment's QV_REVERT_SESSIONS for a long run, or the usual.
int RevertSessionCount() {
    const char* asked = std::getenv("QV_REVERT_SESSIONS");
    const int count = asked != nullptr ? std::atoi(asked) : 0;
    return count > 0 ? count : kRevertSessions;
}

// A session's steps up to its end or its first failing check, and that check.
struct RevertSession {
    std::vector<UserStep> steps;
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
};

// The contig's window opened from the explorer on the saved project, edited as the window-free
// property edits its working copy, saved with the window's Save, the project saved with the
// explorer's Save and reverted with its Revert to Saved Project.
class RevertSessions : public RevertProject {
protected:
    void SetUp() override {
        RevertProject::SetUp();
        if (!HasFatalFailure()) {
            firstSaved_ = test_support::FileContents(Document().GetPathName());
        }
    }

    contigwin::ContigWorkingCopy& Copy() { return window_->Document().Copy(); }

    // The project as first saved (its file written back and reverted to, every window closed
    // without saving) and the contig's window opened on it.
    ::testing::AssertionResult Restart() {
        CloseWindows();
        window_ = nullptr;
        std::ofstream(Document().GetPathName(), std::ios::binary | std::ios::trunc) << firstSaved_;
        // The file is read anew even when the project is unchanged (the explorer's Revert is
        // then disabled).
        if (!application_.Session().RevertProject() || Document().IsModified()) {
            return ::testing::AssertionFailure() << "the first saved project was not reverted to";
        }
        explorer_->ShowMainSet();
        if (::testing::AssertionResult opened = OpenContig(); !opened) {
            return opened;
        }
        fileRows_ = savedRows_;
        return ::testing::AssertionSuccess();
    }

    // The contig's window opened from the explorer's list: it shows the rows last saved into
    // the project.
    ::testing::AssertionResult OpenContig() {
        window_ =
            program_test::OpenRow<contigwin::CContigFrame>(application_, *explorer_, RowOfContig());
        if (window_ == nullptr) {
            return ::testing::AssertionFailure() << "the contig's window did not open";
        }
        savedRows_ = ShownRows(Copy());
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult Run(const UserStep& step) {
        using Kind = UserStep::Kind;
        switch (step.kind) {
            case Kind::save:
                return Save();
            case Kind::saveProject:
                return SaveProject();
            case Kind::revertYes:
                return Revert(QMessageBox::Yes);
            case Kind::revertNo:
                return Revert(QMessageBox::No);
            default:
                break;
        }
        if (!session_steps::EditsInTheWindow(step)) {
            return ::testing::AssertionFailure()
                   << "\"" << session_steps::Describe(step) << "\" is no step of these sessions";
        }
        ::testing::AssertionResult done =
            session_steps::DoEdit(Copy(), step, [](const std::function<bool()>& call) {
                static_cast<void>(call());
                return ::testing::AssertionSuccess();
            });
        // The pane lays out the rows the edit left, and the title follows the contig's state.
        window_->Alignment().OnDocumentUpdate(contigwin::ContigDocHint::kReloaded);
        window_->Document().SyncModified();
        return done;
    }

    // The window's Save: the project's reads equal the rows.
    ::testing::AssertionResult Save() {
        static_cast<void>(window_->Actions().Run(cmd::kFileSave));
        if (window_->Document().IsModified()) {
            return ::testing::AssertionFailure() << "the window's Save left the contig changed";
        }
        savedRows_ = ShownRows(Copy());
        return contig_test::ReadsEqualRows(Project(), Copy());
    }

    // The explorer's Save: the file holds the contig as last saved into the project.
    ::testing::AssertionResult SaveProject() {
        static_cast<void>(explorer_->RunCommand(cmd::kSave));
        if (Document().IsModified()) {
            return ::testing::AssertionFailure() << "the project's Save left it modified";
        }
        fileRows_ = savedRows_;
        return ::testing::AssertionSuccess();
    }

    // Revert to Saved Project from the explorer, its question answered: a No changes nothing; a
    // Yes closes the window without its question, and the contig opened again shows the rows
    // the project's file holds, whatever was edited or saved into the project since.
    ::testing::AssertionResult Revert(QMessageBox::StandardButton answer) {
        const std::vector<RowAsShown> before = ShownRows(Copy());
        const bool projectModified = Document().IsModified();
        const bool contigModified = window_->Document().IsModified();
        const QPointer<contigwin::CContigFrame> window(window_);
        Answers answers;
        answers.revertAnswer = answer;
        answers.windowAnswer = QMessageBox::Yes;
        if (!explorer_->RunCommand(cmd::kRevert)) {
            // Disabled while the project is as its file holds it: nothing changes.
            if (projectModified) {
                return ::testing::AssertionFailure()
                       << "the explorer did not run Revert on a modified project";
            }
            answer = QMessageBox::No;
        }
        if (answer == QMessageBox::Yes && contigModified) {
            ++changedWindowReverts_;
        }
        // The revert asks its own question; no window asks anything, its save question least of
        // all.
        for (const std::string& shown : answers.shown) {
            if (!shown.starts_with(kRevertQuestion)) {
                return ::testing::AssertionFailure() << "the revert asked \"" << shown << "\"";
            }
        }
        if (answer == QMessageBox::No) {
            if (window.isNull() || OpenWindows() != 1) {
                return ::testing::AssertionFailure() << "a No to the revert closed the window";
            }
            if (Document().IsModified() != projectModified ||
                window_->Document().IsModified() != contigModified) {
                return ::testing::AssertionFailure()
                       << "a No to the revert changed what is modified";
            }
            if (::testing::AssertionResult same = SameRows(before, ShownRows(Copy())); !same) {
                return ::testing::AssertionFailure()
                       << "a No to the revert changed the rows: " << same.message();
            }
            return ::testing::AssertionSuccess();
        }
        if (OpenWindows() != 0) {
            return ::testing::AssertionFailure() << "the contig's window stayed open";
        }
        if (Document().IsModified()) {
            return ::testing::AssertionFailure() << "the project reverted to is modified";
        }
        window_ = nullptr;
        if (::testing::AssertionResult opened = OpenContig(); !opened) {
            return opened;
        }
        if (::testing::AssertionResult same = SameRows(fileRows_, savedRows_); !same) {
            return ::testing::AssertionFailure()
                   << "the contig opened after the revert shows other rows than the project's "
                      "file: "
                   << same.message();
        }
        return contig_test::ReadsEqualRows(Project(), Copy());
    }

    // A random session from the first saved project.
    RevertSession RandomSession(int session) {
        RevertSession run;
        run.result = Restart();
        if (!run.result) {
            return run;
        }
        session_steps::RandomUser user(kFirstRevertSeed + static_cast<std::uint32_t>(session), 0,
                                       session_steps::Reverts::drawn);
        const auto play = [this, &run](const UserStep& step) {
            run.steps.push_back(step);
            run.result = Run(step);
            return static_cast<bool>(run.result);
        };
        for (int sequence = 0; sequence < kSequencesPerRevertSession; ++sequence) {
            const int actions = 1 + user.Below(kMostActionsPerSequence);
            for (int i = 0; i < actions; ++i) {
                for (const UserStep& step : user.Next(Copy())) {
                    // The edit question is answered Yes here: the window-free property answers
                    // it otherwise.
                    if (step.kind == UserStep::Kind::answerNo ||
                        step.kind == UserStep::Kind::answerReadOnly) {
                        continue;
                    }
                    if (!play(step)) {
                        return run;
                    }
                }
            }
            if (!play(session_steps::Plain(UserStep::Kind::save))) {
                return run;
            }
        }
        return run;
    }

    // The steps played from the first saved project; the first check that fails.
    ::testing::AssertionResult Replay(const std::vector<UserStep>& steps) {
        if (::testing::AssertionResult started = Restart(); !started) {
            return started;
        }
        for (const UserStep& step : steps) {
            if (::testing::AssertionResult result = Run(step); !result) {
                return result;
            }
        }
        return ::testing::AssertionSuccess();
    }

    std::string firstSaved_;
    // The reverts answered Yes while the contig's window held unsaved edits, which a revert that
    // asked the window would have asked about.
    int changedWindowReverts_ = 0;
    contigwin::CContigFrame* window_ = nullptr;
    // The rows as the contig was last saved into the project or opened from it, and as the
    // project's file holds it.
    std::vector<RowAsShown> savedRows_;
    std::vector<RowAsShown> fileRows_;
};

TEST_F(RevertSessions, AfterAnyEditsTheContigShowsWhatTheProjectFileHolds) {
    int failed = 0;
    for (int session = 0; session < RevertSessionCount(); ++session) {
        RevertSession run = RandomSession(session);
        if (run.result) {
            continue;
        }
        std::ostringstream report;
        report << "session " << session << " (seed " << kFirstRevertSeed + session
               << ") fails: " << run.result.message()
               << "\nafter: " << session_steps::Describe(run.steps);
        if (failed++ == 0) {
            const std::vector<UserStep> fewest = session_steps::Shrink(
                run.steps, [this](const std::vector<UserStep>& steps) { return !Replay(steps); },
                kMostShrinkingReplays);
            report << "\nshrunk to: " << session_steps::Describe(fewest)
                   << "\nwhich fails: " << Replay(fewest).message();
        }
        ADD_FAILURE() << session_steps::Printable(report.str());
    }
    EXPECT_EQ(failed, 0);
    EXPECT_GT(changedWindowReverts_, 0)
        << "no session reverted while the contig's window held unsaved edits";
}

}  // namespace
