// A contig as its user meets it: two mutation reads from the command line assembled from the
// explorer, the contig opened from the explorer's list in its window, a consensus base changed
// there and seen in the reads' rows, saved into the project, and the window closed without a
// question. The window shows the contig's Info pane.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/ContigGraphView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "fragwin/FragmentFrame.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"

using contigwin::CContigAlignmentView;
using contigwin::CContigFrame;
using contigwin::CContigGraphView;
using contigwin::ContigRowLane;
using contigwin::ContigView;

namespace {

TEST(ProgramContigWindow, AnAssembledContigIsEditedInItsWindowAndSaved) {
    app_test::AppFolders folders;
    const std::string reads = std::string(QV_TESTDATA_DIR) + "/mutations/000256_11c";
    app::SequenceApp application(folders.Options({reads + "F.scf", reads + "R.scf"}));
    explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
    ASSERT_NE(explorer, nullptr);
    CKySeqProject* project = application.GetProject();
    ASSERT_NE(project, nullptr);

    // The two reads assembled from the explorer's list; the list shows the assembly's contig,
    // and Open shows it in a contig window.
    CContigFrame* window = program_test::AssembleAndOpenContig(application, *explorer);
    ASSERT_NE(window, nullptr);
    const CAssemblyTree* assembly = project->FindAssemblyByName("Assembly 1");
    ASSERT_NE(assembly, nullptr);
    ASSERT_EQ(assembly->GetContigList()->size(), 1u);
    CKyContig& contig = *assembly->GetContigList()->front();
    ASSERT_EQ(contig.m_placements.size(), 2u);
    QMdiArea* area = application.Frame()->MdiArea();
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(window->windowTitle().toStdString(), contig.m_name);
    // The window opens on its alignment, with the contig's Info pane beside the graph's place.
    EXPECT_EQ(window->ActivePane(), ContigView::Pane::alignment);
    ASSERT_NE(window->InfoPane(), nullptr);
    EXPECT_GT(window->InfoPane()->Widget()->height(), 20);
    CContigAlignmentView& pane = window->Alignment();
    ASSERT_EQ(pane.FragmentLanes().size(), 2u);

    // The window opens with the Alignment pane active, and the Graph pane has room above it. The
    // two rows share the window: the graph's own preferred height does not squeeze the alignment
    // to its consensus row.
    EXPECT_EQ(window->ActivePane(), ContigView::Pane::alignment);
    auto* graphPane = window->findChild<CContigGraphView*>();
    ASSERT_NE(graphPane, nullptr);
    EXPECT_GT(pane.height(), graphPane->height() / 2);
    EXPECT_GT(graphPane->height(), pane.height() / 2);

    // Open Fragment in the Graph pane opens the chosen read in its own window.
    window->ActivatePane(ContigView::Pane::graph);
    auto* graph = window->findChild<CContigGraphView*>();
    ASSERT_NE(graph, nullptr);
    EXPECT_GT(graph->Graph().height(), 0);
    EXPECT_TRUE(graph->Graph().Rows().front().visible);
    const CKySeqFragPos* chosen = graph->Graph().SelectedPlacement();
    ASSERT_NE(chosen, nullptr);
    ASSERT_TRUE(window->Actions().Run(app::cmd::kOpenFragment));
    ASSERT_EQ(area->subWindowList().size(), 2);
    auto* read = dynamic_cast<fragwin::CFragmentFrame*>(area->subWindowList()[1]->widget());
    ASSERT_NE(read, nullptr);
    const std::string name = project->FindFragmentForPlacement(*chosen)->m_name;
    EXPECT_NE(read->windowTitle().toStdString().find(name), std::string::npos)
        << read->windowTitle().toStdString() << " / " << name;
    area->subWindowList()[1]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(area->subWindowList().size(), 1);

    // A consensus column that both reads cover takes a new letter, in both reads too.
    const auto& rows = window->Document().Copy().FragmentRows();
    const std::int32_t column = std::max(rows[0]->Columns().first, rows[1]->Columns().first) + 10;
    const char before = contig.m_consensus[static_cast<std::size_t>(column)];
    const char letter = before == 'A' ? 'C' : 'A';
    window->ActivatePane(ContigView::Pane::alignment);
    pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
    pane.SetSelection(column, column + 1, false);
    QTest::keyClick(&pane, static_cast<Qt::Key>(letter));
    const CKyContig& working = window->Document().Copy().Contig();
    EXPECT_EQ(working.m_consensus[static_cast<std::size_t>(column)], letter);
    for (const ContigRowLane* lane : pane.FragmentLanes()) {
        const std::string_view text = lane->GetText();
        EXPECT_EQ(text[static_cast<std::size_t>(column - lane->GetStart())], letter)
            << lane->GetTitle();
    }
    EXPECT_EQ(window->windowTitle().toStdString(), contig.m_name + " *");
    EXPECT_EQ(contig.m_consensus[static_cast<std::size_t>(column)], before);

    // Save writes the contig into the project; then the window closes without a question.
    ASSERT_TRUE(window->Actions().Run(app::cmd::kFileSave));
    EXPECT_EQ(contig.m_consensus[static_cast<std::size_t>(column)], letter);
    EXPECT_EQ(window->windowTitle().toStdString(), contig.m_name);
    test_support::MessageBoxAnswer answer(QMessageBox::Cancel);
    ASSERT_TRUE(window->Actions().Run(app::cmd::kFileClose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_TRUE(answer.shown.empty());
    EXPECT_FALSE(application.EndProgram());  // the project's own save question, cancelled
}

}  // namespace
