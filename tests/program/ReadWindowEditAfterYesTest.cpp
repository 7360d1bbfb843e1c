// A read that belongs to an assembly opens read-only from the explorer. The user types a letter
// and answers Yes to the edit question: from then on the window is editable and modified, its
// Save, Save As and Revert To Saved are there, its close asks, and Ctrl+S saves what it shows,
// dismissing the assembly after its own question; the explorer then shows the read's new
// length. Keys go through the window's shortcut handling, as the keyboard delivers them.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "baserow/EditableSequence.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/panes/FragmentChromoView.h"
#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/framework/DataManagerWnd.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"

namespace read_window_edit_after_yes_test {

namespace cmd = app::cmd;

std::vector<std::string> TwoStrands() {
    const std::string folder = std::string(QV_TESTDATA_DIR) + "/mutations/";
    return {folder + "000256_11cF.scf", folder + "000256_11cR.scf"};
}

// The bases without the gaps that deletions leave in a working copy until it is saved.
std::string Ungapped(std::string bases) {
    std::erase(bases, '-');
    return bases;
}

class ReadWindowEditAfterYes : public ::testing::Test {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
        // Both reads assembled; back in the main set, the first read is a member of the
        // assembly.
        explorer_->List().SelectAll();
        ASSERT_TRUE(explorer_->RunCommand(cmd::kAssemble));
        explorer_->ShowMainSet();
        program_test::ShowList(*explorer_);
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    CKySeqProject& Project() { return *application_.GetProject(); }

    // The text of the explorer list's column for the object's row; empty when not shown.
    std::string ListText(std::int32_t id, const QString& title) {
        QAbstractItemView& view = *explorer_->List().CurrentView();
        const int row = program_test::RowOf(*explorer_, id);
        for (int column = 0; row >= 0 && column < view.model()->columnCount(); ++column) {
            if (view.model()->headerData(column, Qt::Horizontal).toString() == title) {
                return view.model()->index(row, column).data().toString().toStdString();
            }
        }
        return {};
    }

    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(TwoStrands())};
    explorer::CExplorerFrame* explorer_ = nullptr;
};

TEST_F(ReadWindowEditAfterYes, TheWindowIsEditableAndModifiedAndItsSaveDismissesTheAssembly) {
    auto* frame = program_test::OpenRow<fragwin::CFragmentFrame>(application_, *explorer_, 0);
    ASSERT_NE(frame, nullptr);
    fragwin::CFragmentDoc& document = frame->Document();
    CKySeqFrag* read = document.GetProjectFragment();
    ASSERT_NE(read, nullptr);
    const std::string name = read->m_name;
    const std::int32_t key = read->m_key;
    const std::int32_t length = read->CountBases();
    ASSERT_TRUE(Project().GetAssemblyTree()->HasAssemblies(key));
    ASSERT_EQ(frame->windowTitle().toStdString(), name + " (read-only)");

    // The user clicks into the base row and types a letter.
    QApplication::setActiveWindow(frame->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->window()));
    auto* chrom = dynamic_cast<fragwin::CFragmentChromoView*>(frame->ChromPane());
    ASSERT_NE(chrom, nullptr);
    ASSERT_NE(chrom->Window()->BaseRow(), nullptr);
    frame->ActivatePane(fragwin::FragmentView::Pane::chromatogram);
    chrom->SetCaret(30);
    chrom->Window()->BaseRow()->setFocus();
    QWindow* keys = frame->window()->windowHandle();
    {
        const test_support::EditQuestionAnswer yes;
        QTest::keyClick(keys, Qt::Key_G);
        ASSERT_EQ(yes.asked.size(), 1u);
    }
    EXPECT_EQ(document.Fragment().CountBases(), length + 1);
    EXPECT_TRUE(document.IsEditable());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(frame->windowTitle().toStdString(), name + " *");
    platform::qt::CommandActions& actions = frame->Actions();
    for (const cmd::Id command :
         {cmd::kFileSave, cmd::kFragmentSaveAs, cmd::kFragmentRevertToSaved}) {
        EXPECT_TRUE(actions.StateOf(command).enabled) << "command " << command;
    }

    // The close asks, naming the assembly's end; Cancel keeps the window.
    const std::string question = "Save changes to fragment " + name +
                                 "? All assemblies containing this fragment will be deleted.";
    {
        test_support::MessageBoxAnswer cancel(QMessageBox::Cancel);
        actions.Run(cmd::kFileClose);
        ASSERT_EQ(cancel.shown.size(), 1u);
        EXPECT_EQ(cancel.shown.front().text, question);
    }
    ASSERT_EQ(application_.Frame()->MdiArea()->subWindowList().size(), 1);

    // Back in the window, Ctrl+S asks the same; Yes saves what the window shows and dismisses
    // the assembly.
    QApplication::setActiveWindow(frame->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->window()));
    {
        test_support::MessageBoxAnswer yes(QMessageBox::Yes);
        QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(yes.shown.size(), 1u);
        EXPECT_EQ(yes.shown.front().text, question);
    }
    EXPECT_EQ(read->CountBases(), length + 1);
    EXPECT_EQ(Ungapped(read->m_sequence), Ungapped(document.Fragment().m_sequence));
    EXPECT_FALSE(Project().GetAssemblyTree()->HasAssemblies(key));
    EXPECT_EQ(frame->windowTitle().toStdString(), name);
    EXPECT_FALSE(actions.StateOf(cmd::kFileSave).enabled);
    program_test::ShowList(*explorer_);
    EXPECT_EQ(ListText(key, QStringLiteral("Length")), std::to_string(length + 1));
}

}  // namespace read_window_edit_after_yes_test
