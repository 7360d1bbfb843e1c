// The program as its user meets it: a start with reads on the command line shows them in the
// explorer; assembling all of them from the explorer's list gives one assembly with one contig
// of every read, which the explorer then shows; the way out asks to save the new project.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <set>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/SetListBox.h"
#include "fragwin/FragmentSequenceView.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"

namespace {

using program_test::MutationReads;

TEST(Program, ReadsFromTheCommandLineAreAssembledFromTheExplorer) {
    app_test::AppFolders folders;
    app::SequenceApp application(folders.Options(MutationReads()));
    explorer::CExplorerFrame* frame =
        program_test::StartWithExplorerList(application, program_test::Windows::none);
    ASSERT_NE(frame, nullptr);

    CKySeqProject* project = application.GetProject();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->GetFragmentList()->size(), 20u);
    EXPECT_EQ(frame->List().Model().rowCount(), 20);
    EXPECT_TRUE(frame->windowTitle().endsWith(" *>")) << frame->windowTitle().toStdString();

    // Two or more selected objects in the active list may be assembled.
    EXPECT_FALSE(frame->CommandStateOf(app::cmd::kAssemble).enabled);
    frame->List().SelectAll();
    ASSERT_TRUE(frame->CommandStateOf(app::cmd::kAssemble).enabled);
    // The progress dialog runs the assembly through the main frame's hub and closes itself.
    ASSERT_TRUE(frame->RunCommand(app::cmd::kAssemble));

    ASSERT_NE(project->GetAssemblyTree(), nullptr);
    ASSERT_EQ(project->GetAssemblyTree()->GetChildren().size(), 1u);
    const CAssemblyTree* assembly = project->FindAssemblyByName("Assembly 1");
    ASSERT_NE(assembly, nullptr);
    ASSERT_EQ(assembly->GetContigList()->size(), 1u);
    EXPECT_EQ(assembly->GetContigList()->front()->m_placements.size(), 20u);
    // The explorer shows the new assembly: its set is current and the tree holds it.
    EXPECT_EQ(frame->GetState().setType, objAssembly);
    EXPECT_EQ(frame->GetState().setName, "Assembly 1");
    EXPECT_TRUE(frame->Tree().FindSetItem("Assembly 1").isValid());

    // Closing the explorer asks to save the new project; Cancel keeps the program running.
    test_support::MessageBoxAnswer answer(QMessageBox::Cancel);
    EXPECT_FALSE(application.EndProgram());
    EXPECT_NE(application.GetProject(), nullptr);
}

TEST(Program, AReadOpensFromTheExplorerInAFragmentWindowThatSavesIntoTheProject) {
    app_test::AppFolders folders;
    std::vector<std::string> reads = MutationReads();
    reads.resize(2);
    app::SequenceApp application(folders.Options(reads));
    explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
    ASSERT_NE(explorer, nullptr);
    CKySeqProject* project = application.GetProject();
    ASSERT_NE(project, nullptr);
    explorer->List().SelectAndFocus(0);
    const CObjInfo* entry = explorer->List().Model().ObjectAt(explorer->List().Model().index(0, 0));
    ASSERT_NE(entry, nullptr);
    CKySeqFrag* read = project->FindFragmentByInfo(*entry);
    ASSERT_NE(read, nullptr);

    // With the template registered the explorer opens reads, laid out as the read says.
    read->m_view_settings.m_layout = "{[0,1],2}";
    ASSERT_TRUE(explorer->CommandStateOf(app::cmd::kOpen).enabled);
    ASSERT_TRUE(explorer->RunCommand(app::cmd::kOpen));
    QMdiArea* area = application.Frame()->MdiArea();
    ASSERT_EQ(area->subWindowList().size(), 1);
    auto* window = dynamic_cast<fragwin::CFragmentFrame*>(area->subWindowList()[0]->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), read->m_name);
    EXPECT_EQ(window->Layout().LayoutString(), "{[0,1],2}");
    ASSERT_NE(window->SequencePane(), nullptr);
    EXPECT_EQ(window->SequencePane()->SequenceLength(),
              static_cast<std::int32_t>(read->m_sequence.size()));

    // A base changed in the working copy, as the base row changes it, reaches the project only
    // with Save.
    fragwin::CFragmentDoc& document = window->Document();
    const std::string original = read->m_sequence;
    const std::int32_t base = 20;
    const char letter = original[base] == 'A' ? 'C' : 'A';
    ASSERT_TRUE(document.GetFragment()->ReplaceBase(base, letter));
    document.MarkChanged(true);
    EXPECT_EQ(window->windowTitle().toStdString(), read->m_name + " *");
    EXPECT_EQ(read->m_sequence, original);
    ASSERT_TRUE(window->Actions().Run(app::cmd::kFileSave));
    EXPECT_EQ(read->m_sequence[base], letter);
    EXPECT_EQ(window->windowTitle().toStdString(), read->m_name);

    // Nothing left to save: the window closes without a question.
    test_support::MessageBoxAnswer answer(QMessageBox::Cancel);
    ASSERT_TRUE(window->Actions().Run(app::cmd::kFileClose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_TRUE(answer.shown.empty());
    EXPECT_FALSE(application.EndProgram());  // the project's own save question, cancelled
}

TEST(Program, ObjectCommandsOfTheExplorerActOnTheSelection) {
    app_test::AppFolders folders;
    std::vector<std::string> reads = MutationReads();
    reads.resize(3);
    app::SequenceApp application(folders.Options(reads));
    explorer::CExplorerFrame* frame =
        program_test::StartWithExplorerList(application, program_test::Windows::none);
    ASSERT_NE(frame, nullptr);
    CKySeqProject* project = application.GetProject();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(frame->List().Model().rowCount(), 3);

    // Nothing selected: the object commands have nothing to act on.
    for (const app::cmd::Id id : {app::cmd::kCopy, app::cmd::kDelete, app::cmd::kRename,
                                  app::cmd::kProperties, app::cmd::kReverseComplement}) {
        EXPECT_FALSE(frame->CommandStateOf(id).enabled) << id;
    }
    frame->List().SelectAndFocus(0);
    for (const app::cmd::Id id : {app::cmd::kCopy, app::cmd::kDelete, app::cmd::kRename,
                                  app::cmd::kProperties, app::cmd::kReverseComplement}) {
        EXPECT_TRUE(frame->CommandStateOf(id).enabled) << id;
    }
    // Reads cannot be opened: the program has no window for them. Undo and Cut do nothing here.
    EXPECT_FALSE(frame->CommandStateOf(app::cmd::kOpen).enabled);
    EXPECT_FALSE(frame->CommandStateOf(app::cmd::kUndo).enabled);
    EXPECT_FALSE(frame->CommandStateOf(app::cmd::kCut).enabled);

    // Copy and Paste give a copy with a new name and key.
    std::set<std::string> names;
    std::set<std::int32_t> keys;
    for (const auto& read : *project->GetFragmentList()) {
        names.insert(read->m_name);
        keys.insert(read->m_key);
    }
    ASSERT_TRUE(frame->RunCommand(app::cmd::kCopy));
    ASSERT_TRUE(frame->CommandStateOf(app::cmd::kPaste).enabled);
    ASSERT_TRUE(frame->RunCommand(app::cmd::kPaste));
    ASSERT_EQ(project->GetFragmentList()->size(), 4u);
    const CKySeqFrag& copy = *project->GetFragmentList()->back();
    EXPECT_FALSE(names.contains(copy.m_name)) << copy.m_name;
    EXPECT_FALSE(keys.contains(copy.m_key));
    EXPECT_EQ(frame->List().Model().rowCount(), 4);

    // A reverse-complemented copy of the selection.
    frame->SetActivePane(explorer::CExplorerFrame::Pane::list);
    frame->List().UnselectAll();
    frame->List().SelectAndFocus(0);
    ASSERT_TRUE(frame->RunCommand(app::cmd::kReverseComplement));
    EXPECT_EQ(project->GetFragmentList()->size(), 5u);

    // Delete asks first; No keeps the read, Yes deletes it.
    frame->SetActivePane(explorer::CExplorerFrame::Pane::list);
    frame->List().UnselectAll();
    frame->List().SelectAndFocus(0);
    {
        test_support::MessageBoxAnswer answer(QMessageBox::No);
        frame->RunCommand(app::cmd::kDelete);
        EXPECT_FALSE(answer.shown.empty());
    }
    EXPECT_EQ(project->GetFragmentList()->size(), 5u);
    frame->SetActivePane(explorer::CExplorerFrame::Pane::list);
    frame->List().UnselectAll();
    frame->List().SelectAndFocus(0);
    {
        test_support::MessageBoxAnswer answer(QMessageBox::Yes);
        frame->RunCommand(app::cmd::kDelete);
    }
    EXPECT_EQ(project->GetFragmentList()->size(), 4u);
    EXPECT_EQ(frame->List().Model().rowCount(), 4);

    // Without changes saved the way out asks; No drops them.
    test_support::MessageBoxAnswer answer(QMessageBox::No);
    EXPECT_TRUE(application.EndProgram());
}

}  // namespace
