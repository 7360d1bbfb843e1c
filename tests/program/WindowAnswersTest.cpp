// A window with unsaved edits is asked whatever its state and whichever road closes it, and an
// answer takes effect only when the whole action goes ahead. Three mutation reads, assembled into
// Contig 1 whose window holds a letter typed into the first read's row ("Contig 1 *"), the
// project saved under a name so that the file shows what a close saved:
// - a minimised window is open until its close is carried out: Close Project, Exit, a read
//   window's save that dismisses the assembly and Dismiss Assembly ask it (Cancel keeps it with
//   its edits, Yes saves it), a second Open of its contig brings it back instead of opening
//   another, and the secondary-peak window's lock asks a minimised read window;
// - after No to one window and Cancel to a later one, every window keeps its edits, its "*" and
//   its question: closing everything (Close Project, Exit, the read window's Close All, the main
//   frame's close button) with three edited windows, and a read window's save that dismisses two
//   assemblies whose windows both hold edits;
// - the explorer's Delete of a read asks the read's window before it closes with it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/peaks/FragCallFrame.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "platform/DiskFile.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/program/EditedWindowsSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/program/roads/WindowActions.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace window_answers_test {

namespace cmd = app::cmd;
using Answers = edited_windows::AnswersByText;
using edited_windows::kContigQuestion;
using edited_windows::StartsWith;
using edited_windows::Ungapped;

// The child window in the main frame's window area that holds the frame.
QMdiSubWindow* ChildWindow(const QWidget& frame) {
    return qobject_cast<QMdiSubWindow*>(frame.parentWidget());
}

class WindowAnswersBase : public edited_windows::EditedWindows {
protected:
    // Assembles the reads with Contig 1's window edited, and saves the project under a name.
    void StartSaved() {
        Start();
        ASSERT_TRUE(program_test::SaveProjectAs(*explorer_, path_));
    }
    // The project as its file holds it now.
    std::unique_ptr<CKySeqProject> Written() const {
        auto project = std::make_unique<CKySeqProject>();
        platform::FileReader file(path_);
        ReadProjectFile(file, *project);
        return project;
    }
    static std::string BasesOf(const CKySeqProject& project, std::int32_t key) {
        const CKySeqFrag* read = project.FindFragmentByKey(key);
        return read != nullptr ? Ungapped(read->m_sequence) : std::string();
    }
    std::string ReadQuestion(int read) {
        return "Save changes to fragment " + Project().FindFragmentByKey(keys_[read])->m_name + "?";
    }
    // Minimises the window of the frame in the window area, as its title bar's button does.
    static void Minimise(QWidget& frame) {
        QMdiSubWindow* child = ChildWindow(frame);
        ASSERT_NE(child, nullptr);
        child->showMinimized();
        ASSERT_TRUE(child->isMinimized());
    }
    // Saves the read window through its keys, as Ctrl+S does in it.
    static void SaveByKeys(fragwin::CFragmentFrame& read) {
        QApplication::setActiveWindow(read.window());
        if (QMdiSubWindow* child = ChildWindow(read); child != nullptr && child->mdiArea()) {
            child->mdiArea()->setActiveSubWindow(child);
        }
        read.ActivatePane(fragwin::FragmentView::Pane::chromatogram);
        QTest::keyClick(read.window()->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    }
    bool DismissAssemblyFromTree() {
        program_test::ShowList(*explorer_);
        for (const auto& entry : Project().GetAssemblyTree()->Entries()) {
            if (entry != nullptr && entry->m_type == objAssembly) {
                return explorer_->RunTreeContextCommand(entry.get(), cmd::kDismissAssembly);
            }
        }
        return false;
    }

    const test_support::TempFolder folder_;
    const std::string path_ = folder_.path() + "/answers.twp";
};

// --- A minimised window --------------------------------------------------------------------------

enum class Minimised { contig, read };
enum class Road { closeProject, exit, readSave, dismissAssembly };

struct MinimisedCase {
    const char* name;
    Minimised window;
    Road road;
    QMessageBox::StandardButton answer;  // to the minimised window's question
};

void PrintTo(const MinimisedCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr MinimisedCase kMinimisedCases[] = {
    {"ContigCloseProjectCancel", Minimised::contig, Road::closeProject, QMessageBox::Cancel},
    {"ContigCloseProjectYes", Minimised::contig, Road::closeProject, QMessageBox::Yes},
    {"ContigExitCancel", Minimised::contig, Road::exit, QMessageBox::Cancel},
    {"ContigExitYes", Minimised::contig, Road::exit, QMessageBox::Yes},
    {"ContigReadSaveCancel", Minimised::contig, Road::readSave, QMessageBox::Cancel},
    {"ContigReadSaveYes", Minimised::contig, Road::readSave, QMessageBox::Yes},
    {"ContigDismissAssemblyCancel", Minimised::contig, Road::dismissAssembly, QMessageBox::Cancel},
    {"ContigDismissAssemblyNo", Minimised::contig, Road::dismissAssembly, QMessageBox::No},
    {"ReadCloseProjectCancel", Minimised::read, Road::closeProject, QMessageBox::Cancel},
    {"ReadCloseProjectYes", Minimised::read, Road::closeProject, QMessageBox::Yes},
    {"ReadExitCancel", Minimised::read, Road::exit, QMessageBox::Cancel},
    {"ReadExitYes", Minimised::read, Road::exit, QMessageBox::Yes},
};

class MinimisedWindow : public WindowAnswersBase, public ::testing::TestWithParam<MinimisedCase> {
protected:
    void SetUp() override { StartSaved(); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

TEST_P(MinimisedWindow, IsAskedAndClosedAsAnyOther) {
    const MinimisedCase& c = GetParam();
    const bool read = c.window == Minimised::read;
    // The read window's edit is inserted: its save dismisses the assembly.
    QPointer<fragwin::CFragmentFrame> readWindow;
    if (read || c.road == Road::readSave) {
        readWindow = OpenAndEditRead(true);
        ASSERT_FALSE(readWindow.isNull());
    }
    if (read) {
        // The contig window has nothing to ask.
        const test_support::MessageBoxAnswer no(QMessageBox::No);
        ASSERT_TRUE(contig_->Actions().Run(cmd::kFileClose));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(contig_.isNull());
    }
    QWidget& minimised = read ? static_cast<QWidget&>(*readWindow) : *contig_;
    Minimise(minimised);
    const std::string question = read ? ReadQuestion(1) : std::string(kContigQuestion);
    Answers answers({{question, c.answer}});
    answers.onShow = [&](const std::string& text) {
        if (StartsWith(text, question)) {
            EXPECT_EQ(Bases(0), bases_[0]) << "something changed before the question";
            EXPECT_EQ(Bases(1), bases_[1]) << "something changed before the question";
        }
    };
    switch (c.road) {
        case Road::closeProject:
            explorer_->RunCommand(cmd::kCloseProject);
            break;
        case Road::exit:
            explorer_->RunCommand(cmd::kAppExit);
            break;
        case Road::readSave:
            SaveByKeys(*readWindow);
            break;
        case Road::dismissAssembly:
            ASSERT_TRUE(DismissAssemblyFromTree());
            break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(answers.Count(question), 1) << "the minimised window was not asked once";
    if (c.answer == QMessageBox::Cancel) {
        // Nothing happened: the window is there, minimised, with its edits.
        ASSERT_NE(application_.GetProject(), nullptr);
        EXPECT_TRUE(AssemblyThere());
        EXPECT_EQ(Bases(0), bases_[0]);
        EXPECT_EQ(Bases(1), bases_[1]);
        if (read) {
            ASSERT_FALSE(readWindow.isNull());
            EXPECT_TRUE(readWindow->Document().IsModified());
        } else {
            ASSERT_FALSE(contig_.isNull());
            EXPECT_TRUE(contig_->Document().IsContigChanged());
        }
        return;
    }
    // The window went, and no window stands over a project that is gone.
    if (read) {
        EXPECT_TRUE(readWindow.isNull());
    } else {
        EXPECT_TRUE(contig_.isNull());
    }
    const bool projectClosed = c.road == Road::closeProject || c.road == Road::exit;
    if (projectClosed) {
        EXPECT_EQ(application_.GetProject(), nullptr);
        EXPECT_EQ(OpenWindows(), 0);
        // Yes saved the window's edits into the project, which the close wrote.
        const std::unique_ptr<CKySeqProject> written = Written();
        if (read) {
            EXPECT_EQ(BasesOf(*written, keys_[1]), edited_);
        } else {
            EXPECT_EQ(BasesOf(*written, keys_[0]).size(), bases_[0].size() + 1);
        }
        return;
    }
    EXPECT_FALSE(AssemblyThere());
    EXPECT_EQ(Bases(0).size(), bases_[0].size() + (c.answer == QMessageBox::Yes ? 1 : 0));
    if (c.road == Road::readSave) {
        EXPECT_EQ(Bases(1), edited_);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, MinimisedWindow, ::testing::ValuesIn(kMinimisedCases),
                         [](const ::testing::TestParamInfo<MinimisedCase>& param) {
                             return std::string(param.param.name);
                         });

class MinimisedWindowElsewhere : public WindowAnswersBase, public ::testing::Test {
protected:
    void SetUp() override { StartSaved(); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

// The explorer's Open of a contig whose window is minimised brings that window back: a second
// window of one contig would save a layout its reads no longer match.
TEST_F(MinimisedWindowElsewhere, OpenOfItsContigBringsItBack) {
    Minimise(*contig_);
    auto* opened = program_test::OpenRow<contigwin::CContigFrame>(application_, *explorer_);
    EXPECT_EQ(opened, contig_.data());
    EXPECT_EQ(OpenWindows(), 1);
    EXPECT_FALSE(ChildWindow(*contig_)->isMinimized());
    EXPECT_TRUE(contig_->Document().IsContigChanged());
}

// The secondary-peak window locks a minimised read window holding an unsaved letter as any
// other: its lock question comes, and No drops the letter before the peaks are called on the
// read as saved.
TEST_F(MinimisedWindowElsewhere, TheSecondaryPeakWindowLocksIt) {
    QPointer<fragwin::CFragmentFrame> read = OpenAndEditRead(false);
    ASSERT_FALSE(read.isNull());
    Minimise(*read);
    const std::string name = read->Document().Fragment().m_name;
    Answers answers({{"The fragment \"" + name + "\" was changed", QMessageBox::No},
                     {"The contig \"Contig 1\" was changed", QMessageBox::No}});
    ASSERT_TRUE(program_test::RunOnRows(*explorer_, {program_test::RowOf(*explorer_, keys_[1])},
                                        cmd::kCallPeaks));
    EXPECT_EQ(answers.Count("The fragment \"" + name + "\" was changed"), 1);
    ASSERT_FALSE(read.isNull());
    EXPECT_FALSE(read->Document().IsModified());
    EXPECT_EQ(Ungapped(read->Document().Fragment().m_sequence), bases_[1]);
    EXPECT_FALSE(read->Document().IsEditable()) << "not locked";
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* peaks = dynamic_cast<explorer::FragCallFrame*>(widget);
            peaks != nullptr && peaks->isVisible()) {
            peaks->close();
        }
    }
}

// --- The explorer's Delete of a read whose window holds edits
// -------------------------------------

class DeleteOfAnEditedRead : public WindowAnswersBase,
                             public ::testing::TestWithParam<QMessageBox::StandardButton> {
protected:
    void SetUp() override { Start(false); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

// The read's window asks before it closes with its read: Cancel keeps the read and the window
// with its letter, No deletes the read and closes the window.
TEST_P(DeleteOfAnEditedRead, AsksItsWindowFirst) {
    const QMessageBox::StandardButton answer = GetParam();
    QPointer<fragwin::CFragmentFrame> read = OpenAndEditRead(true);
    ASSERT_FALSE(read.isNull());
    const std::string question = ReadQuestion(1);
    Answers answers({{question, answer}});
    program_test::ShowList(*explorer_);
    ASSERT_TRUE(program_test::RunOnRows(*explorer_, {program_test::RowOf(*explorer_, keys_[1])},
                                        cmd::kDelete));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(answers.Count(question), 1);
    const bool deleted = answer == QMessageBox::No;
    EXPECT_EQ(Project().FindFragmentByKey(keys_[1]) == nullptr, deleted);
    EXPECT_EQ(read.isNull(), deleted);
    if (!deleted) {
        EXPECT_TRUE(read->Document().IsModified());
        EXPECT_EQ(Ungapped(read->Document().Fragment().m_sequence), edited_);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteOfAnEditedRead,
                         ::testing::Values(QMessageBox::Cancel, QMessageBox::No),
                         [](const ::testing::TestParamInfo<QMessageBox::StandardButton>& param) {
                             return std::string(param.param == QMessageBox::No ? "No" : "Cancel");
                         });

// --- A No before a Cancel ------------------------------------------------------------------------

// Three edited windows: Contig 1 of Assembly 1 with letters in the rows of the first two reads,
// Contig 1 of Assembly 2 (the first two reads assembled again) with a letter in the first read's
// row, and the second read's window with a letter inserted (its save dismisses both assemblies).
class ThreeEditedWindows : public WindowAnswersBase {
protected:
    void OpenThree() {
        StartSaved();
        ASSERT_TRUE(TypeIntoContig(1));
        first_ = contig_;
        explorer_->ShowMainSet();
        program_test::ShowList(*explorer_);
        second_ = program_test::AssembleAndOpenContig(
            application_, *explorer_,
            {program_test::RowOf(*explorer_, keys_[0]), program_test::RowOf(*explorer_, keys_[1])});
        ASSERT_FALSE(second_.isNull());
        ASSERT_NE(second_.data(), first_.data());
        ASSERT_NE(Project().FindAssemblyByName("Assembly 2"), nullptr);
        {
            const test_support::EditQuestionAnswer yes;
            ASSERT_TRUE(program_test::TypeIntoReadRow(*second_, keys_[0]));
        }
        read_ = OpenAndEditRead(true);
        ASSERT_FALSE(read_.isNull());
        ASSERT_EQ(OpenWindows(), 3);
    }
    // Whether each window still holds its edits, with its "*".
    void ExpectEachKeepsItsEdits() {
        ASSERT_FALSE(read_.isNull());
        ASSERT_FALSE(first_.isNull());
        ASSERT_FALSE(second_.isNull());
        EXPECT_TRUE(read_->Document().IsModified());
        EXPECT_TRUE(read_->windowTitle().endsWith(" *")) << read_->windowTitle().toStdString();
        EXPECT_TRUE(read_->Document().CanSave());
        for (const auto& contig : {first_, second_}) {
            EXPECT_TRUE(contig->Document().IsContigChanged());
            EXPECT_EQ(contig->windowTitle().toStdString(), "Contig 1 *");
        }
        EXPECT_EQ(Bases(0), bases_[0]);
        EXPECT_EQ(Bases(1), bases_[1]);
        EXPECT_NE(Project().FindAssemblyByName("Assembly 1"), nullptr);
        EXPECT_NE(Project().FindAssemblyByName("Assembly 2"), nullptr);
    }
    QPointer<contigwin::CContigFrame> first_;
    QPointer<contigwin::CContigFrame> second_;
    QPointer<fragwin::CFragmentFrame> read_;
};

enum class CloseRoad { closeProject, exit, closeAll };

struct CloseCase {
    const char* name;
    CloseRoad road;
    QMessageBox::StandardButton read;    // to the read window's question
    QMessageBox::StandardButton first;   // to Assembly 1's contig window's
    QMessageBox::StandardButton second;  // to Assembly 2's
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr CloseCase kCloseCases[] = {
    {"CloseProjectNoNoCancel", CloseRoad::closeProject, QMessageBox::No, QMessageBox::No,
     QMessageBox::Cancel},
    {"ExitNoYesCancel", CloseRoad::exit, QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel},
    {"CloseAllYesNoCancel", CloseRoad::closeAll, QMessageBox::Yes, QMessageBox::No,
     QMessageBox::Cancel},
    {"CloseProjectNoYesNo", CloseRoad::closeProject, QMessageBox::No, QMessageBox::Yes,
     QMessageBox::No},
};

class CloseEverything : public ThreeEditedWindows, public ::testing::TestWithParam<CloseCase> {
protected:
    void SetUp() override { OpenThree(); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

TEST_P(CloseEverything, AnswersTakeEffectOnlyWhenItGoesAhead) {
    const CloseCase& c = GetParam();
    const std::string readQuestion = ReadQuestion(1);
    int contigQuestions = 0;
    std::vector<std::string> shown;
    test_support::ModalAnswer answers([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        const std::string text = box->text().toStdString();
        shown.push_back(text);
        QMessageBox::StandardButton answer = QMessageBox::Yes;  // the project's, a notice
        if (StartsWith(text, readQuestion)) {
            answer = c.read;
        } else if (StartsWith(text, kContigQuestion)) {
            answer = contigQuestions++ == 0 ? c.first : c.second;
        } else if (StartsWith(text, "Save changes to answers?")) {
            // Nothing of the windows' answers was carried out before the last question.
            EXPECT_EQ(Bases(0), bases_[0]);
            EXPECT_EQ(Bases(1), bases_[1]);
        }
        QAbstractButton* button = box->button(answer);
        if (button == nullptr) {
            button = box->button(QMessageBox::Ok);  // a notice
        }
        ASSERT_NE(button, nullptr) << text;
        button->click();
    });
    switch (c.road) {
        case CloseRoad::closeProject:
            explorer_->RunCommand(cmd::kCloseProject);
            break;
        case CloseRoad::exit:
            explorer_->RunCommand(cmd::kAppExit);
            break;
        case CloseRoad::closeAll:
            ASSERT_TRUE(read_->Actions().Run(cmd::kAppExit));
            break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_GE(shown.size(), 3u);
    EXPECT_TRUE(StartsWith(shown[0], readQuestion)) << shown[0];
    EXPECT_EQ(contigQuestions, 2);
    if (c.second == QMessageBox::Cancel) {
        EXPECT_EQ(shown.size(), 3u) << "a question came after the Cancel";
        ASSERT_NE(application_.GetProject(), nullptr);
        ExpectEachKeepsItsEdits();
        return;
    }
    // The close went ahead: the first contig window saved the reads it changed (which reloaded
    // the read window and dismissed the second assembly), the others dropped their edits.
    EXPECT_EQ(OpenWindows(), 0);
    const std::unique_ptr<CKySeqProject> written = Written();
    EXPECT_EQ(BasesOf(*written, keys_[0]).size(), bases_[0].size() + 1);
    EXPECT_EQ(BasesOf(*written, keys_[1]).size(), bases_[1].size() + 1);
    EXPECT_NE(BasesOf(*written, keys_[1]), edited_);
    EXPECT_NE(written->FindAssemblyByName("Assembly 1"), nullptr);
    EXPECT_EQ(written->FindAssemblyByName("Assembly 2"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseEverything, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& param) {
                             return std::string(param.param.name);
                         });

// The main frame's close button closes every window in it, each asking, and hides it; the project
// and the explorer stay. After No to the read window and to the first contig window, Cancel to
// the second keeps every window with its edits, and the frame; Yes to it saves that window (its
// letter in the first read, Assembly 1 dismissed by it) and drops the other windows' edits, the
// windows and the frame gone until a read opened again shows it.
class MainFrameClose : public ThreeEditedWindows,
                       public ::testing::TestWithParam<QMessageBox::StandardButton> {
protected:
    void SetUp() override { OpenThree(); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

TEST_P(MainFrameClose, AsksEveryWindowAndKeepsTheProject) {
    const QMessageBox::StandardButton second = GetParam();
    std::vector<std::string> shown;
    int contigQuestions = 0;
    test_support::ModalAnswer answers([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        const std::string text = box->text().toStdString();
        shown.push_back(text);
        QMessageBox::StandardButton answer = QMessageBox::No;  // the read window's
        if (StartsWith(text, kContigQuestion)) {
            answer = contigQuestions++ == 0 ? QMessageBox::No : second;
        }
        ASSERT_NE(box->button(answer), nullptr) << text;
        box->button(answer)->click();
    });
    EXPECT_EQ(road_actions::CloseMainFrame(application_), second != QMessageBox::Cancel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(StartsWith(shown[0], ReadQuestion(1))) << shown[0];
    EXPECT_EQ(contigQuestions, 2);
    ASSERT_NE(application_.GetProject(), nullptr);
    EXPECT_TRUE(explorer_->isVisible());
    if (second == QMessageBox::Cancel) {
        EXPECT_TRUE(application_.Frame()->isVisible());
        ExpectEachKeepsItsEdits();
        return;
    }
    EXPECT_FALSE(application_.Frame()->isVisible());
    EXPECT_EQ(OpenWindows(), 0);
    EXPECT_EQ(Bases(0).size(), bases_[0].size() + 1);
    EXPECT_EQ(Bases(1), bases_[1]);
    EXPECT_EQ(Project().FindAssemblyByName("Assembly 1"), nullptr);
    EXPECT_NE(Project().FindAssemblyByName("Assembly 2"), nullptr);
    ASSERT_NE(OpenRead(2), nullptr);
    EXPECT_TRUE(application_.Frame()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Answers, MainFrameClose,
                         ::testing::Values(QMessageBox::Cancel, QMessageBox::Yes),
                         [](const ::testing::TestParamInfo<QMessageBox::StandardButton>& param) {
                             return std::string(param.param == QMessageBox::Yes ? "NoNoYes"
                                                                                : "NoNoCancel");
                         });

// The read window's save dismisses both assemblies: No to the first contig window and Cancel to
// the second stops the save with every window as it was; No to both closes them.
class ReadSaveWithTwoContigs : public ThreeEditedWindows, public ::testing::Test {
protected:
    void SetUp() override { OpenThree(); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

TEST_F(ReadSaveWithTwoContigs, ANoBeforeACancelTakesNothingAway) {
    for (const QMessageBox::StandardButton second : {QMessageBox::Cancel, QMessageBox::No}) {
        SCOPED_TRACE(second == QMessageBox::Cancel ? "Cancel" : "No");
        int contigQuestions = 0;
        test_support::ModalAnswer answers([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            QMessageBox::StandardButton answer = QMessageBox::Yes;
            if (StartsWith(box->text().toStdString(), kContigQuestion)) {
                answer = contigQuestions++ == 0 ? QMessageBox::No : second;
                EXPECT_NE(Project().FindAssemblyByName("Assembly 1"), nullptr);
                EXPECT_NE(Project().FindAssemblyByName("Assembly 2"), nullptr)
                    << box->text().toStdString();
            }
            ASSERT_NE(box->button(answer), nullptr);
            box->button(answer)->click();
        });
        SaveByKeys(*read_);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(contigQuestions, 2);
        if (second == QMessageBox::Cancel) {
            ExpectEachKeepsItsEdits();
            continue;
        }
        EXPECT_TRUE(first_.isNull());
        EXPECT_TRUE(second_.isNull());
        EXPECT_EQ(Project().FindAssemblyByName("Assembly 1"), nullptr);
        EXPECT_EQ(Project().FindAssemblyByName("Assembly 2"), nullptr);
        EXPECT_EQ(Bases(1), edited_);
        EXPECT_EQ(Bases(0), bases_[0]);
    }
}

}  // namespace window_answers_test
