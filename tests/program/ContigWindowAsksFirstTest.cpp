// A change made outside an open contig window that closes or reloads it asks that window first,
// as its own close does, when it holds unsaved edits: three mutation reads assembled into
// Contig 1, whose window holds a letter typed into the first read's row ("Contig 1 *"); the
// second read opened from the explorer ("(read-only)") and edited there after Yes to the edit
// question. The read window's save (Ctrl+S) and close of an inserted letter dismiss the
// assembly, its save of a letter typed over one base reloads the contig, its Revert To
// Experimental dismisses it, and so do the explorer's Dismiss Assembly and its Delete of the
// read. Cancel to the contig window's question stops the change with nothing written; No drops
// the contig window's edits; Yes saves them first. Closing the project with both windows edited
// asks each window once, never one its assembly took along (run under the address sanitizer, this
// read freed memory), and carries out no answer before the last one: after a Cancel every window
// keeps its edits.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "baserow/EditableSequence.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectListModel.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/panes/FragmentChromoView.h"
#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/framework/DataManagerWnd.h"
#include "platform/DiskFile.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/EditedWindowsSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace contig_window_asks_first_test {

namespace cmd = app::cmd;
using edited_windows::Answers;
using edited_windows::kContigQuestion;
using edited_windows::StartsWith;
using edited_windows::Ungapped;
using ContigWindowAsksFirstBase = edited_windows::EditedWindows;

// --- A change from a read window or the explorer -----------------------------------------------

enum class Road { save, close, revertToExperimental, dismissAssembly, deleteRead };

struct Case {
    const char* name;
    Road road;
    bool insert;  // the read window's letter is inserted (else typed over one base)
    QMessageBox::StandardButton answer;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr Case kCases[] = {
    {"SaveInsertedCancel", Road::save, true, QMessageBox::Cancel},
    {"SaveInsertedNo", Road::save, true, QMessageBox::No},
    {"SaveInsertedYes", Road::save, true, QMessageBox::Yes},
    {"SaveTypedOverCancel", Road::save, false, QMessageBox::Cancel},
    {"SaveTypedOverNo", Road::save, false, QMessageBox::No},
    {"SaveTypedOverYes", Road::save, false, QMessageBox::Yes},
    {"CloseInsertedCancel", Road::close, true, QMessageBox::Cancel},
    {"CloseInsertedYes", Road::close, true, QMessageBox::Yes},
    {"CloseTypedOverNo", Road::close, false, QMessageBox::No},
    {"RevertToExperimentalCancel", Road::revertToExperimental, false, QMessageBox::Cancel},
    {"RevertToExperimentalNo", Road::revertToExperimental, true, QMessageBox::No},
    {"RevertToExperimentalYes", Road::revertToExperimental, true, QMessageBox::Yes},
    {"DismissAssemblyCancel", Road::dismissAssembly, false, QMessageBox::Cancel},
    {"DismissAssemblyNo", Road::dismissAssembly, false, QMessageBox::No},
    {"DismissAssemblyYes", Road::dismissAssembly, false, QMessageBox::Yes},
    {"DeleteReadCancel", Road::deleteRead, false, QMessageBox::Cancel},
    {"DeleteReadNo", Road::deleteRead, false, QMessageBox::No},
    {"DeleteReadYes", Road::deleteRead, false, QMessageBox::Yes},
};

class ContigWindowAsksFirst : public ContigWindowAsksFirstBase,
                              public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    // Runs the case's road; whether it ran.
    bool Run(const Case& c, QPointer<fragwin::CFragmentFrame>& read) {
        if (c.road == Road::dismissAssembly) {
            // The user right-clicks the assembly in the explorer's tree.
            program_test::ShowList(*explorer_);
            for (const auto& entry : Project().GetAssemblyTree()->Entries()) {
                if (entry != nullptr && entry->m_type == objAssembly) {
                    return explorer_->RunTreeContextCommand(entry.get(), cmd::kDismissAssembly);
                }
            }
            return false;
        }
        if (c.road == Road::deleteRead) {
            // The user deletes the second read from the explorer's list, and answers Yes to
            // "... That assembly will be deleted as well. ...".
            program_test::ShowList(*explorer_);
            return program_test::RunOnRows(*explorer_, {program_test::RowOf(*explorer_, keys_[1])},
                                           cmd::kDelete);
        }
        read = OpenAndEditRead(c.insert);
        if (read.isNull()) {
            return false;
        }
        QApplication::setActiveWindow(read->window());
        switch (c.road) {
            case Road::save:
                QTest::keyClick(read->window()->windowHandle(), Qt::Key_S, Qt::ControlModifier);
                return true;
            case Road::close:
                return read->Actions().Run(cmd::kFileClose);
            case Road::revertToExperimental:
                return read->Actions().Run(cmd::kFragmentRevertToExperimental);
            case Road::dismissAssembly:
            case Road::deleteRead:
                break;
        }
        return false;
    }
};

TEST_P(ContigWindowAsksFirst, BeforeItsAssemblyGoesOrItReloads) {
    const Case& c = GetParam();
    const bool dismisses = c.insert || c.road == Road::revertToExperimental ||
                           c.road == Road::dismissAssembly || c.road == Road::deleteRead;
    const bool goesOn = c.answer != QMessageBox::Cancel;
    QPointer<fragwin::CFragmentFrame> read;
    Answers answers(c.answer);
    answers.onContigQuestion = [&] {
        // Nothing has changed yet.
        EXPECT_TRUE(AssemblyThere());
        EXPECT_EQ(Bases(1), bases_[1]);
        EXPECT_FALSE(contig_.isNull());
    };
    ASSERT_TRUE(Run(c, read));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(answers.Count(kContigQuestion), 1) << "the contig window did not ask once";
    // The contig window's edit reached its read only after Yes.
    EXPECT_EQ(Bases(0).size(), bases_[0].size() + (c.answer == QMessageBox::Yes ? 1 : 0));
    EXPECT_EQ(AssemblyThere(), !(goesOn && dismisses));
    const bool written = goesOn && (c.road == Road::save || c.road == Road::close);
    if (c.road == Road::deleteRead && goesOn) {
        EXPECT_EQ(Project().FindFragmentByKey(keys_[1]), nullptr);
    } else {
        EXPECT_EQ(Bases(1), written ? edited_ : bases_[1]);
    }
    if (!read.isNull() && c.road != Road::dismissAssembly) {
        // The read's window keeps its edit until the change went through.
        EXPECT_EQ(read->Document().IsModified(), !goesOn);
    }
    if (goesOn && dismisses) {
        EXPECT_TRUE(contig_.isNull()) << "the contig window stayed with its assembly gone";
    } else {
        ASSERT_FALSE(contig_.isNull());
        EXPECT_EQ(contig_->Document().IsContigChanged(), !goesOn);
    }
    if (goesOn && !dismisses) {
        // Reloaded: it shows the read as the read window saved it.
        EXPECT_EQ(answers.Count("The contig 'Contig 1' has been changed and will be reloaded."), 1);
        const CKyContig& working = contig_->Document().Model().Contig();
        const CKyContig* saved = Project().FindContigById(std::to_string(working.m_id));
        ASSERT_NE(saved, nullptr);
        const CKySeqFrag* source = saved->FindSourceFragmentByKey(keys_[1]);
        const CKySeqFrag* shown = working.FindPlacedFragmentByKey(keys_[1]);
        ASSERT_TRUE(source != nullptr && shown != nullptr);
        EXPECT_EQ(Ungapped(source->m_sequence), edited_);
        EXPECT_EQ(shown->m_sequence, saved->FindPlacedFragmentByKey(keys_[1])->m_sequence);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, ContigWindowAsksFirst, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

// --- Closing the project with both windows edited -------------------------------------------

struct CloseCase {
    const char* name;
    QMessageBox::StandardButton read;    // to "Save changes to fragment ...?"
    QMessageBox::StandardButton contig;  // to "Save changes to contig ...?"
    bool closed;                         // the project closed
    bool readSaved;
    bool contigSaved;
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr CloseCase kCloseCases[] = {
    {"YesThenYes", QMessageBox::Yes, QMessageBox::Yes, true, true, true},
    {"YesThenNo", QMessageBox::Yes, QMessageBox::No, true, true, false},
    {"YesThenCancel", QMessageBox::Yes, QMessageBox::Cancel, false, false, false},
    {"NoThenYes", QMessageBox::No, QMessageBox::Yes, true, false, true},
    {"NoThenNo", QMessageBox::No, QMessageBox::No, true, false, false},
    {"NoThenCancel", QMessageBox::No, QMessageBox::Cancel, false, false, false},
    {"Cancel", QMessageBox::Cancel, QMessageBox::Yes, false, false, false},
};

class CloseWithBothEdited : public ContigWindowAsksFirstBase,
                            public ::testing::TestWithParam<CloseCase> {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

TEST_P(CloseWithBothEdited, EachWindowStillOpenAsksOnce) {
    const CloseCase& c = GetParam();
    // Saved under a name, the project writes what the windows saved when the close saves it.
    const test_support::TempFolder folder;
    const std::string path = folder.path() + "/both.twp";
    ASSERT_TRUE(program_test::SaveProjectAs(*explorer_, path));
    QPointer<fragwin::CFragmentFrame> read = OpenAndEditRead(true);
    ASSERT_FALSE(read.isNull());
    ASSERT_EQ(OpenWindows(), 2);
    const std::string name = read->Document().Fragment().m_name;
    const std::string readQuestion = "Save changes to fragment " + name +
                                     "? All assemblies containing this fragment will be deleted.";
    // The read's question, then the contig's, then the project's (Yes: the file takes what the
    // windows saved). Nothing is carried out before the last answer.
    std::vector<std::string> shown;
    test_support::ModalAnswer answers([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        const std::string text = box->text().toStdString();
        shown.push_back(text);
        EXPECT_EQ(Bases(0), bases_[0]) << "a window's answer took effect before the last one";
        EXPECT_EQ(Bases(1), bases_[1]) << "a window's answer took effect before the last one";
        QMessageBox::StandardButton answer = QMessageBox::Yes;
        if (text == readQuestion) {
            answer = c.read;
        } else if (StartsWith(text, kContigQuestion)) {
            answer = c.contig;
        }
        ASSERT_NE(box->button(answer), nullptr) << text;
        box->button(answer)->click();
    });
    explorer_->RunCommand(cmd::kCloseProject);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], readQuestion);
    const auto count = [&shown](const std::string& start) {
        return std::count_if(shown.begin(), shown.end(),
                             [&](const auto& text) { return StartsWith(text, start); });
    };
    EXPECT_EQ(count(readQuestion), 1);
    EXPECT_EQ(count(kContigQuestion), c.read == QMessageBox::Cancel ? 0 : 1);
    EXPECT_EQ(application_.GetProject() == nullptr, c.closed);
    if (c.closed) {
        EXPECT_EQ(OpenWindows(), 0);
        CKySeqProject written;
        platform::FileReader file(path);
        ReadProjectFile(file, written);
        const auto bases = [&written](std::int32_t key) {
            const CKySeqFrag* fragment = written.FindFragmentByKey(key);
            return fragment != nullptr ? Ungapped(fragment->m_sequence) : std::string();
        };
        EXPECT_EQ(bases(keys_[0]).size(), bases_[0].size() + (c.contigSaved ? 1 : 0));
        EXPECT_EQ(bases(keys_[1]), c.readSaved ? edited_ : bases_[1]);
    } else {
        // Nothing was written, and both windows are open, each with its edits, its "*" and its
        // question: a No before the Cancel took nothing away.
        EXPECT_EQ(Bases(0), bases_[0]);
        EXPECT_EQ(Bases(1), bases_[1]);
        EXPECT_TRUE(AssemblyThere());
        ASSERT_FALSE(read.isNull());
        ASSERT_FALSE(contig_.isNull());
        EXPECT_TRUE(read->Document().IsModified());
        EXPECT_EQ(read->windowTitle().toStdString(), name + " *");
        EXPECT_TRUE(read->Document().CanSave());
        EXPECT_TRUE(contig_->Document().IsContigChanged());
        EXPECT_EQ(contig_->windowTitle().toStdString(), "Contig 1 *");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseWithBothEdited, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& param) {
                             return std::string(param.param.name);
                         });

// --- A contig window's save that reloads a read window --------------------------------------

// The contig window's save writes the first read back, which reloads that read's open window:
// when the read window holds unsaved edits it asks first. Its Yes cannot be done (its save
// would close the contig window that is saving), which the user is told, and nothing is saved.
struct ReloadCase {
    const char* name;
    QMessageBox::StandardButton answer;  // to "Save changes to fragment ...?"
    bool contigSaved;
};

void PrintTo(const ReloadCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr ReloadCase kReloadCases[] = {
    {"Cancel", QMessageBox::Cancel, false},
    {"No", QMessageBox::No, true},
    {"Yes", QMessageBox::Yes, false},
};

class ContigSaveAsksTheReadWindow : public ContigWindowAsksFirstBase,
                                    public ::testing::TestWithParam<ReloadCase> {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

TEST_P(ContigSaveAsksTheReadWindow, ItReloads) {
    const ReloadCase& c = GetParam();
    QPointer<fragwin::CFragmentFrame> read = OpenAndEditRead(true, 0);
    ASSERT_FALSE(read.isNull());
    const std::string name = read->Document().Fragment().m_name;
    std::vector<std::string> shown;
    test_support::ModalAnswer answers([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        const std::string text = box->text().toStdString();
        shown.push_back(text);
        const bool question = StartsWith(text, "Save changes to fragment " + name + "?");
        if (question) {
            EXPECT_EQ(Bases(0), bases_[0]) << "the read changed before its window asked";
        }
        QAbstractButton* button = box->button(question ? c.answer : QMessageBox::Ok);
        ASSERT_NE(button, nullptr) << text;
        button->click();
    });
    QApplication::setActiveWindow(contig_->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(contig_->window()));
    contig_->ActivatePane(contigwin::ContigView::Pane::alignment);
    QTest::keyClick(contig_->window()->windowHandle(), Qt::Key_S, Qt::ControlModifier);

    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(StartsWith(shown[0], "Save changes to fragment " + name + "?")) << shown[0];
    EXPECT_EQ(Bases(0).size(), bases_[0].size() + (c.contigSaved ? 1 : 0));
    EXPECT_EQ(contig_->Document().IsContigChanged(), !c.contigSaved);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read->Document().IsModified(), c.answer != QMessageBox::No);
    if (c.answer == QMessageBox::Yes) {
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1], "The changes in fragment '" + name +
                                "' cannot be saved while contig 'Contig 1' of Assembly 1 is being "
                                "saved: saving them would close or reload its window. Nothing was "
                                "saved.");
    }
    if (c.contigSaved) {
        // Reloaded: the read window shows the read as the contig window saved it.
        EXPECT_EQ(Ungapped(read->Document().Fragment().m_sequence), Bases(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ContigSaveAsksTheReadWindow, ::testing::ValuesIn(kReloadCases),
                         [](const ::testing::TestParamInfo<ReloadCase>& param) {
                             return std::string(param.param.name);
                         });

// --- A read window whose read is assembled -----------------------------------------------------

// A read window with unsaved edits whose read then goes into an assembly keeps them: it stays
// editable, its title keeps " *", and its close asks.
class ReadWindowAssembled : public ContigWindowAsksFirstBase, public ::testing::Test {
protected:
    void SetUp() override { Start(false); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

TEST_F(ReadWindowAssembled, KeepsItsUnsavedEdits) {
    QPointer<fragwin::CFragmentFrame> read = OpenAndEditRead(true, 0);
    ASSERT_FALSE(read.isNull());
    const std::string title = read->windowTitle().toStdString();
    ASSERT_EQ(title, read->Document().Fragment().m_name + " *");

    ASSERT_TRUE(program_test::RunOnRows(*explorer_, {0, 1, 2}, cmd::kAssemble));
    ASSERT_TRUE(Project().GetAssemblyTree()->HasAssemblies(keys_[0]));
    EXPECT_TRUE(read->Document().IsEditable());
    EXPECT_TRUE(read->Document().IsModified());
    EXPECT_EQ(read->windowTitle().toStdString(), title);
    test_support::MessageBoxAnswer cancel(QMessageBox::Cancel);
    read->Actions().Run(cmd::kFileClose);
    EXPECT_EQ(cancel.shown.size(), 1u) << "the close did not ask";
    EXPECT_FALSE(read.isNull());
}

}  // namespace contig_window_asks_first_test
