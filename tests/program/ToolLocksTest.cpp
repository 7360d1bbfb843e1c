// The explorer's tool windows (the trimmers and the secondary-peak window) and the windows they
// lock, on three mutation reads:
// - the secondary-peak window's lock of a read window whose save (Yes to both questions)
//   dismisses the assembly looks at no contig the save freed (under the address sanitizer this
//   read freed memory);
// - a trim that dismisses the assemblies of a read asks the edited window of a contig in an
//   assembly below them, which no lock reached: Cancel keeps the read and the assemblies, No
//   trims and closes the window;
// - every lock a tool window takes ends when it closes, whatever closes it (Esc, Cancel, OK),
//   also after an earlier trim dismissed a locked contig and Revert to Saved Project brought it
//   back: the contig window is editable again as a window just opened is.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/SetListBox.h"
#include "explorer/peaks/FragCallFrame.h"
#include "explorer/trim/FragTrimFrame.h"
#include "explorer/trim/FragTrimStrip.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "seqdialogs/FragmentDialogs.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/program/EditedWindowsSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace tool_locks_test {

namespace cmd = app::cmd;
using Answers = edited_windows::AnswersByText;
using edited_windows::kContigQuestion;
using edited_windows::StartsWith;
using program_test::OpenToolWindow;

class ToolLocksBase : public edited_windows::EditedWindows {
protected:
    // Assembles the three reads from the main set, with no window open.
    void Assemble() {
        explorer_->ShowMainSet();
        ASSERT_TRUE(program_test::RunOnRows(*explorer_, {0, 1, 2}, cmd::kAssemble));
        ASSERT_TRUE(AssemblyThere());
    }
    // Runs the tool command on the read, selected alone in the main set's list.
    bool RunOnRead(int read, cmd::Id tool) {
        explorer_->ShowMainSet();
        program_test::ShowList(*explorer_);
        return program_test::RunOnRows(*explorer_, {program_test::RowOf(*explorer_, keys_[read])},
                                       tool);
    }
    // The trimming window's trims, as its Calculate finds them; whether OK may apply them.
    static bool Calculate(explorer::FragTrimFrame& trims) {
        const test_support::MessageBoxAnswer ok(QMessageBox::Ok);
        trims.Actions().Run(cmd::kTrimCalculate);
        return trims.Actions().StateOf(cmd::kToolOk).enabled;
    }
    static void DeleteClosedWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens Contig 1 from Assembly 1's set, which a click on it in the set tree shows.
    contigwin::CContigFrame* OpenContig() {
        program_test::ShowList(*explorer_);
        explorer::CXSetListBox& tree = explorer_->Tree();
        const QModelIndex item = tree.FindSetItem("Assembly 1");
        if (!item.isValid()) {
            return nullptr;
        }
        tree.scrollTo(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(item).center());
        contig_ = program_test::OpenRow<contigwin::CContigFrame>(application_, *explorer_, 0);
        return contig_;
    }
};

// --- The secondary-peak window's lock of a read window that saves -----------------------------

class PeaksLock : public ToolLocksBase, public ::testing::Test {
protected:
    void SetUp() override {
        Start(false);
        Assemble();
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

TEST_F(PeaksLock, ASaveThatDismissesTheAssemblyLeavesNoContigToReadAfterIt) {
    QPointer<fragwin::CFragmentFrame> read = OpenAndEditRead(true);
    ASSERT_FALSE(read.isNull());
    const std::string name = read->Document().Fragment().m_name;
    // Yes to the lock's question, Yes to the read's own save question that follows.
    Answers answers;
    ASSERT_TRUE(RunOnRead(1, cmd::kCallPeaks));
    EXPECT_EQ(answers.Count("The fragment \"" + name + "\" was changed"), 1);
    EXPECT_EQ(answers.Count("Save changes to fragment " + name + "?"), 1);
    EXPECT_EQ(Bases(1), edited_);
    EXPECT_FALSE(AssemblyThere());
    auto* peaks = OpenToolWindow<explorer::FragCallFrame>();
    ASSERT_NE(peaks, nullptr);
    ASSERT_FALSE(read.isNull());
    EXPECT_FALSE(read->Document().IsEditable()) << "the read's window is not locked";
    ASSERT_TRUE(peaks->Actions().Run(cmd::kToolCancel));
    DeleteClosedWindows();
    ASSERT_FALSE(read.isNull());
    EXPECT_TRUE(read->Document().IsEditable());
}

// --- A trim that dismisses an assembly with another below it ------------------------------------

// Assembly 1 holds the three reads, Assembly 1.1 below it the second and third, and the window of
// Assembly 1.1's contig a letter typed into the second read's row. The end trimmer trims the
// first read, which is in Assembly 1 only: Yes to "... is included in assembly ..." dismisses
// Assembly 1 and, with it, Assembly 1.1.
class AssemblyBelow : public ToolLocksBase {
protected:
    void StartBelow() {
        Start(false);
        Assemble();
        // The list shows Assembly 1's set: the second and third reads assembled there.
        program_test::ShowList(*explorer_);
        contig_ = program_test::AssembleAndOpenContig(
            application_, *explorer_,
            {program_test::RowOf(*explorer_, keys_[1]), program_test::RowOf(*explorer_, keys_[2])});
        ASSERT_FALSE(contig_.isNull());
        ASSERT_NE(Project().FindAssemblyByName("Assembly 1.1"), nullptr);
        ASSERT_TRUE(TypeIntoContig(1));
        ASSERT_TRUE(contig_->windowTitle().endsWith(" *"));
    }
};

class TrimBelow : public AssemblyBelow,
                  public ::testing::TestWithParam<QMessageBox::StandardButton> {
protected:
    void SetUp() override { StartBelow(); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

TEST_P(TrimBelow, AsksTheEditedWindowOfTheAssemblyBelow) {
    const QMessageBox::StandardButton answer = GetParam();
    ASSERT_TRUE(RunOnRead(0, cmd::kTrimEnds));
    auto* trims = OpenToolWindow<explorer::FragTrimFrame>();
    ASSERT_NE(trims, nullptr);
    ASSERT_TRUE(Calculate(*trims));
    Answers answers({{kContigQuestion, answer}});
    ASSERT_TRUE(trims->Actions().Run(cmd::kToolOk));
    DeleteClosedWindows();

    EXPECT_EQ(answers.Count("The fragment \""), 1) << "the trim's own question";
    EXPECT_EQ(answers.Count(kContigQuestion), 1) << "the window below was not asked";
    const bool trimmed = answer != QMessageBox::Cancel;
    EXPECT_EQ(Bases(0) != bases_[0], trimmed);
    EXPECT_EQ(Project().FindAssemblyByName("Assembly 1") != nullptr, !trimmed);
    EXPECT_EQ(Project().FindAssemblyByName("Assembly 1.1") != nullptr, !trimmed);
    EXPECT_EQ(Bases(1), bases_[1]) << "the window's letter was saved";
    if (trimmed) {
        EXPECT_TRUE(contig_.isNull());
    } else {
        ASSERT_FALSE(contig_.isNull());
        EXPECT_TRUE(contig_->Document().IsContigChanged());
        EXPECT_TRUE(contig_->windowTitle().endsWith(" *"));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, TrimBelow,
                         ::testing::Values(QMessageBox::Cancel, QMessageBox::No),
                         [](const ::testing::TestParamInfo<QMessageBox::StandardButton>& param) {
                             return std::string(param.param == QMessageBox::No ? "No" : "Cancel");
                         });

// Dismiss Assembly from the set tree's context menu, on Assembly 1: Yes to the edited window of
// Assembly 1.1's contig saves it, which takes Assembly 1 itself away (another assembly with the
// read it changed) and reloads the read's window with a notice. The explorer's commands are
// brought up to date while that notice is up: they read the set the context menu was opened on,
// which was gone (under the sanitizers, a read of freed memory).
class DismissFromTheTree : public AssemblyBelow, public ::testing::Test {
protected:
    void SetUp() override { StartBelow(); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

TEST_F(DismissFromTheTree, OfAnAssemblyThatTheSaveOfAWindowBelowTakesAway) {
    explorer_->ShowMainSet();
    program_test::ShowList(*explorer_);
    ASSERT_NE(program_test::OpenRow<fragwin::CFragmentFrame>(
                  application_, *explorer_, program_test::RowOf(*explorer_, keys_[1])),
              nullptr);
    const CObjInfo* assembly = nullptr;
    for (const auto& entry : Project().GetAssemblyTree()->Entries()) {
        if (entry != nullptr && entry->m_type == objAssembly && entry->m_name == "Assembly 1") {
            assembly = entry.get();
        }
    }
    ASSERT_NE(assembly, nullptr);
    Answers yes;
    // The user reads each box long enough for the commands' idle update to come round.
    yes.onShow = [](const std::string&) { program_test::UpdateShownCommands(); };
    ASSERT_TRUE(explorer_->RunTreeContextCommand(assembly, cmd::kDismissAssembly));
    EXPECT_EQ(yes.Count(kContigQuestion), 1);
    EXPECT_EQ(Project().FindAssemblyByName("Assembly 1"), nullptr);
    EXPECT_EQ(Bases(1).size(), bases_[1].size() + 1) << "the window's letter was not saved";
}

// --- Every lock ends --------------------------------------------------------------------------

enum class Tool { ends, vector, peaks };
enum class Closing { esc, cancel, ok };

struct LockCase {
    const char* name;
    Tool tool;
    Closing closing;
};

void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.name;
}

// The vector trimmer finds no vector in these reads: its OK stays disabled.
constexpr LockCase kLockCases[] = {
    {"EndsEsc", Tool::ends, Closing::esc},
    {"EndsCancel", Tool::ends, Closing::cancel},
    {"EndsOk", Tool::ends, Closing::ok},
    {"VectorEsc", Tool::vector, Closing::esc},
    {"VectorCancel", Tool::vector, Closing::cancel},
    {"PeaksEsc", Tool::peaks, Closing::esc},
    {"PeaksCancel", Tool::peaks, Closing::cancel},
    {"PeaksOk", Tool::peaks, Closing::ok},
};

class LocksEnd : public ToolLocksBase, public ::testing::TestWithParam<LockCase> {
protected:
    // The three reads assembled and the project saved; Contig 1's window open, its read-only
    // lock taken by the end trimmer, whose trim of the first read then dismisses the assembly
    // and closes the window; Revert to Saved Project brings the assembly back.
    void SetUp() override {
        Start(false);
        Assemble();
        ASSERT_TRUE(program_test::SaveProjectAs(*explorer_, path_));
        ASSERT_NE(OpenContig(), nullptr);
        ASSERT_TRUE(RunOnRead(0, cmd::kTrimEnds));
        auto* trims = OpenToolWindow<explorer::FragTrimFrame>();
        ASSERT_NE(trims, nullptr);
        ASSERT_FALSE(contig_->Document().IsEditable()) << "the trimmer did not lock it";
        ASSERT_TRUE(Calculate(*trims));
        {
            const Answers yes;
            ASSERT_TRUE(trims->Actions().Run(cmd::kToolOk));
        }
        DeleteClosedWindows();
        ASSERT_FALSE(AssemblyThere());
        ASSERT_TRUE(contig_.isNull());
        {
            const Answers yes;
            ASSERT_TRUE(explorer_->RunCommand(cmd::kRevert));
        }
        ASSERT_TRUE(AssemblyThere());
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    const test_support::TempFolder folder_;
    const std::string path_ = folder_.path() + "/locks.twp";
};

TEST_P(LocksEnd, AndTheWindowEditsAsOneJustOpened) {
    const LockCase& c = GetParam();
    ASSERT_NE(OpenContig(), nullptr);
    ASSERT_TRUE(TypeIntoContig(0));
    ASSERT_EQ(contig_->windowTitle().toStdString(), "Contig 1 *");

    const cmd::Id command = c.tool == Tool::ends     ? cmd::kTrimEnds
                            : c.tool == Tool::vector ? cmd::kTrimVector
                                                     : cmd::kCallPeaks;
    {
        // No to the contig's lock question: it drops its letter and is locked.
        Answers answers({{"The contig \"Contig 1\" was changed", QMessageBox::No}});
        ASSERT_TRUE(RunOnRead(0, command));
        EXPECT_EQ(answers.Count("The contig \"Contig 1\" was changed"), 1);
    }
    ASSERT_FALSE(contig_.isNull());
    EXPECT_EQ(contig_->windowTitle().toStdString(), "Contig 1 (read-only)");
    QWidget* tool = c.tool == Tool::peaks
                        ? static_cast<QWidget*>(OpenToolWindow<explorer::FragCallFrame>())
                        : OpenToolWindow<explorer::FragTrimFrame>();
    ASSERT_NE(tool, nullptr);
    auto* trims = dynamic_cast<explorer::FragTrimFrame*>(tool);
    auto* peaks = dynamic_cast<explorer::FragCallFrame*>(tool);
    platform::qt::CommandActions& actions = trims != nullptr ? trims->Actions() : peaks->Actions();
    {
        // OK of the trimmer: No to "... is included in assembly ..." keeps the read and the
        // assembly; OK of the peaks: the reload of the contig is told.
        Answers answers({{"The fragment \"", QMessageBox::No}});
        switch (c.closing) {
            case Closing::esc:
                tool->activateWindow();
                QApplication::setActiveWindow(tool);
                ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
                QTest::keyClick(tool->windowHandle(), Qt::Key_Escape);
                break;
            case Closing::cancel:
                ASSERT_TRUE(actions.Run(cmd::kToolCancel));
                break;
            case Closing::ok:
                if (trims != nullptr) {
                    ASSERT_TRUE(Calculate(*trims));
                }
                ASSERT_TRUE(actions.Run(cmd::kToolOk));
                // The peaks are written by a worker; the window closes when it is done.
                ASSERT_TRUE(program_test::RunMainLoopUntil(
                    [] { return OpenToolWindow<explorer::FragCallFrame>() == nullptr; }));
                break;
        }
    }
    DeleteClosedWindows();
    ASSERT_EQ(OpenToolWindow<explorer::FragTrimFrame>(), nullptr);
    ASSERT_EQ(OpenToolWindow<explorer::FragCallFrame>(), nullptr);
    ASSERT_FALSE(contig_.isNull());
    EXPECT_EQ(contig_->windowTitle().toStdString(), "Contig 1");
    EXPECT_TRUE(contig_->Document().IsEditable());
    // A letter goes in at once: the answer of its edit question still holds.
    const test_support::EditQuestionAnswer yes;
    EXPECT_TRUE(program_test::TypeIntoReadRow(*contig_, keys_[0]));
    EXPECT_TRUE(yes.asked.empty());
    EXPECT_EQ(contig_->windowTitle().toStdString(), "Contig 1 *");
}

INSTANTIATE_TEST_SUITE_P(Tools, LocksEnd, ::testing::ValuesIn(kLockCases),
                         [](const ::testing::TestParamInfo<LockCase>& param) {
                             return std::string(param.param.name);
                         });

// --- A lock's end gives back windows that were never asked -------------------------------------

enum class Action { ends, vector, peaks, edit };

struct UntouchedCase {
    const char* name;
    Action action;
    Closing closing;
};

void PrintTo(const UntouchedCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr UntouchedCase kUntouchedCases[] = {
    {"EndsEsc", Action::ends, Closing::esc},
    {"EndsCancel", Action::ends, Closing::cancel},
    {"EndsOk", Action::ends, Closing::ok},
    {"VectorEsc", Action::vector, Closing::esc},
    {"VectorCancel", Action::vector, Closing::cancel},
    {"PeaksCancel", Action::peaks, Closing::cancel},
    {"PeaksOk", Action::peaks, Closing::ok},
    {"EditOk", Action::edit, Closing::ok},
    {"EditCancel", Action::edit, Closing::cancel},
};

// The three reads assembled; Contig 1's window and the second read's window (read-only: the read
// is assembled) open, neither typed into. A tool or the explorer's Edit on the second read locks
// the windows and lets them go as it ends: each still asks its edit question before its first
// letter, and takes the letter after Yes.
class UntouchedWindows : public ToolLocksBase, public ::testing::TestWithParam<UntouchedCase> {
protected:
    void SetUp() override {
        Start(false);
        Assemble();
        ASSERT_NE(OpenContig(), nullptr);
        explorer_->ShowMainSet();
        read_ = OpenRead(1);
        ASSERT_FALSE(read_.isNull());
        ASSERT_EQ(read_->windowTitle().toStdString(),
                  read_->Document().Fragment().m_name + " (read-only)");
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    // The tool window of the action on the second read, closed as the case says, every message
    // box on the way answered No (a trim's "... is included in assembly ..." keeps the read) or
    // OK.
    void RunAndClose(const UntouchedCase& c) {
        const Answers no({{"The fragment \"", QMessageBox::No}});
        if (c.action == Action::edit) {
            const test_support::ModalAnswer dialog([&c](QWidget& modal) {
                auto* edit = dynamic_cast<seqdialogs::CEditFragDialog*>(&modal);
                auto* buttons = edit != nullptr ? edit->findChild<QDialogButtonBox*>() : nullptr;
                ASSERT_NE(buttons, nullptr);
                buttons
                    ->button(c.closing == Closing::ok ? QDialogButtonBox::Ok
                                                      : QDialogButtonBox::Cancel)
                    ->click();
            });
            ASSERT_TRUE(RunOnRead(1, cmd::kEdit));
            return;
        }
        ASSERT_TRUE(RunOnRead(1, c.action == Action::ends     ? cmd::kTrimEnds
                                 : c.action == Action::vector ? cmd::kTrimVector
                                                              : cmd::kCallPeaks));
        QWidget* tool = c.action == Action::peaks
                            ? static_cast<QWidget*>(OpenToolWindow<explorer::FragCallFrame>())
                            : OpenToolWindow<explorer::FragTrimFrame>();
        ASSERT_NE(tool, nullptr);
        ASSERT_FALSE(read_->Document().IsEditable()) << "the read's window is not locked";
        ASSERT_FALSE(contig_->Document().IsEditable()) << "the contig's window is not locked";
        auto* trims = dynamic_cast<explorer::FragTrimFrame*>(tool);
        auto* peaks = dynamic_cast<explorer::FragCallFrame*>(tool);
        platform::qt::CommandActions& actions =
            trims != nullptr ? trims->Actions() : peaks->Actions();
        switch (c.closing) {
            case Closing::esc:
                tool->activateWindow();
                QApplication::setActiveWindow(tool);
                ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
                QTest::keyClick(tool->windowHandle(), Qt::Key_Escape);
                break;
            case Closing::cancel:
                ASSERT_TRUE(actions.Run(cmd::kToolCancel));
                break;
            case Closing::ok:
                if (trims != nullptr) {
                    ASSERT_TRUE(Calculate(*trims));
                }
                ASSERT_TRUE(actions.Run(cmd::kToolOk));
                ASSERT_TRUE(program_test::RunMainLoopUntil(
                    [] { return OpenToolWindow<explorer::FragCallFrame>() == nullptr; }));
                break;
        }
        DeleteClosedWindows();
        ASSERT_EQ(OpenToolWindow<explorer::FragTrimFrame>(), nullptr);
        ASSERT_EQ(OpenToolWindow<explorer::FragCallFrame>(), nullptr);
    }

    QPointer<fragwin::CFragmentFrame> read_;
};

TEST_P(UntouchedWindows, AskBeforeTheirFirstEditAgain) {
    ASSERT_NO_FATAL_FAILURE(RunAndClose(GetParam()));
    ASSERT_FALSE(read_.isNull());
    ASSERT_FALSE(contig_.isNull());
    {
        const test_support::EditQuestionAnswer yes;
        EXPECT_TRUE(TypeIntoRead(*read_, true)) << "the read's window took no letter";
        EXPECT_EQ(yes.asked.size(), 1u) << "the read's window did not ask";
        EXPECT_TRUE(!yes.asked.empty() &&
                    StartsWith(yes.asked[0].question, "This fragment is included"));
        EXPECT_TRUE(read_->windowTitle().endsWith(" *"));
    }
    const test_support::EditQuestionAnswer yes;
    EXPECT_TRUE(program_test::TypeIntoReadRow(*contig_, keys_[2]))
        << "the contig's window took no letter";
    EXPECT_EQ(yes.asked.size(), 1u) << "the contig's window did not ask";
    EXPECT_TRUE(!yes.asked.empty() &&
                StartsWith(yes.asked[0].question, "After you save your changes in a contig"));
    EXPECT_EQ(contig_->windowTitle().toStdString(), "Contig 1 *");
}

INSTANTIATE_TEST_SUITE_P(Actions, UntouchedWindows, ::testing::ValuesIn(kUntouchedCases),
                         [](const ::testing::TestParamInfo<UntouchedCase>& param) {
                             return std::string(param.param.name);
                         });

// --- The desktop session's end with a tool window open ----------------------------------------

struct SessionEndCase {
    const char* name;
    cmd::Id tool;
    QMessageBox::StandardButton project;  // the answer to the project's save question
};

void PrintTo(const SessionEndCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr SessionEndCase kSessionEndCases[] = {
    {"EndsCancel", cmd::kTrimEnds, QMessageBox::Cancel},
    {"EndsNo", cmd::kTrimEnds, QMessageBox::No},
    {"PeaksCancel", cmd::kCallPeaks, QMessageBox::Cancel},
    {"PeaksNo", cmd::kCallPeaks, QMessageBox::No},
};

// The three reads assembled and the second read's window open when a tool window on that read
// is open as the desktop session asks whether it may end: the tool window goes first, as its
// Cancel lets it go, so that nothing is left over the project once it closed, nor holds the
// read's window locked when the user cancels the session's end.
class SessionEnd : public ToolLocksBase, public ::testing::TestWithParam<SessionEndCase> {
protected:
    void SetUp() override {
        Start(false);
        Assemble();
        read_ = OpenRead(1);
        ASSERT_FALSE(read_.isNull());
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    QPointer<fragwin::CFragmentFrame> read_;
};

TEST_P(SessionEnd, ClosesTheToolWindowsFirst) {
    const SessionEndCase& c = GetParam();
    ASSERT_TRUE(RunOnRead(1, c.tool));
    ASSERT_TRUE(OpenToolWindow<explorer::FragTrimFrame>() != nullptr ||
                OpenToolWindow<explorer::FragCallFrame>() != nullptr);
    ASSERT_FALSE(read_->Document().IsEditable()) << "the tool did not lock the read's window";
    const Answers answers({{"Save changes to ", c.project}});
    EXPECT_EQ(application_.QueryEndSession(), c.project != QMessageBox::Cancel);
    EXPECT_EQ(answers.Count("Save changes to "), 1);
    DeleteClosedWindows();
    EXPECT_EQ(OpenToolWindow<explorer::FragTrimFrame>(), nullptr);
    EXPECT_EQ(OpenToolWindow<explorer::FragCallFrame>(), nullptr);
    EXPECT_EQ(application_.GetProject() != nullptr, c.project == QMessageBox::Cancel);
    // The logout may yet be cancelled: the program goes on, its explorer showing what is open.
    explorer_->grab();
    if (c.project == QMessageBox::Cancel) {
        // The session goes on: the explorer and the read's window are as before the tool.
        ASSERT_FALSE(read_.isNull());
        EXPECT_EQ(read_->windowTitle().toStdString(),
                  read_->Document().Fragment().m_name + " (read-only)");
        EXPECT_TRUE(explorer_->isEnabled());
        EXPECT_TRUE(AssemblyThere());
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, SessionEnd, ::testing::ValuesIn(kSessionEndCases),
                         [](const ::testing::TestParamInfo<SessionEndCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace tool_locks_test
