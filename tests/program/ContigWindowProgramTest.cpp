// A contig as its user meets it: two mutation reads from the command line assembled from the
// explorer, the contig opened from the explorer's list in its window, a consensus base changed
// there and seen in the reads' rows, saved into the project, and the window closed without a
// question. The window shows the contig's Info pane.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/model/ProjectDocument.h"
#include "contigwin/ContigGraphView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "fragwin/FragmentPanes.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

using contigwin::CContigAlignmentView;
using contigwin::CContigFrame;
using contigwin::CContigGraphView;
using contigwin::ContigRowLane;
using contigwin::ContigView;

namespace {

TEST(ProgramContigWindow, AnAssembledContigIsEditedInItsWindowAndSaved) {
    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    const test_support::EditQuestionAnswer editQuestion;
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

// The program with three reads, the first patient's two assembled: its contig and the third
// read open in their windows.
struct OpenWindows {
    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion;
    app_test::AppFolders folders;
    std::unique_ptr<app::SequenceApp> application;
    const CKySeqFrag* free = nullptr;
    CKyContig* contig = nullptr;
    CContigFrame* contigWindow = nullptr;
    fragwin::CFragmentFrame* readWindow = nullptr;

    void OpenContigAndRead() {
        const std::string reads = std::string(QV_TESTDATA_DIR) + "/mutations/";
        application = std::make_unique<app::SequenceApp>(folders.Options(
            {reads + "000256_11cF.scf", reads + "000256_11cR.scf", reads + "000310_11cF.scf"}));
        explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(*application);
        ASSERT_NE(explorer, nullptr);
        CKySeqProject* project = application->GetProject();
        ASSERT_NE(project, nullptr);
        // The first patient's two reads assembled; the third read stays free to edit.
        std::vector<int> pair;
        for (int row = 0; row < explorer->List().Model().rowCount(); ++row) {
            const CObjInfo* object = explorer->List().Model().List().GetObjectAt(row);
            const CKySeqFrag* read = project->FindFragmentById(std::to_string(object->m_id), true);
            if (read != nullptr && read->m_name.find("000256") != std::string::npos) {
                pair.push_back(row);
            } else if (read != nullptr) {
                free = read;
            }
        }
        ASSERT_EQ(pair.size(), 2u);
        ASSERT_NE(free, nullptr);
        contigWindow = program_test::AssembleAndOpenContig(*application, *explorer, pair);
        ASSERT_NE(contigWindow, nullptr);
        const CAssemblyTree* assembly = project->FindAssemblyByName("Assembly 1");
        ASSERT_NE(assembly, nullptr);
        contig = assembly->GetContigList()->front().get();
        // The free read, which the assembly lists among the project's other reads.
        readWindow = program_test::OpenRow<fragwin::CFragmentFrame>(
            *application, *explorer, program_test::RowOf(*explorer, free->m_key));
        ASSERT_NE(readWindow, nullptr);
        ASSERT_EQ(application->Frame()->MdiArea()->subWindowList().size(), 2);
    }
};

// Undo in both windows goes as far back as the application's "Undo level", read at every edit:
// lowered while the windows are open, it bounds the edits made from then on.
TEST(ProgramUndoLevel, ReadAndContigWindowsFollowTheSettingAlsoWhenItChanges) {
    OpenWindows open;
    ASSERT_NO_FATAL_FAILURE(open.OpenContigAndRead());
    app::SequenceApp& application = *open.application;
    const CKySeqFrag* free = open.free;
    CKyContig& contig = *open.contig;
    CContigFrame* contigWindow = open.contigWindow;
    fragwin::CFragmentFrame* readWindow = open.readWindow;

    application.AssemblySettings().m_undo_level = 2;
    constexpr int kEdits = 3;
    // Undo as long as the window offers it: how many steps back it went.
    const auto undoAll = [](platform::qt::CommandActions& actions) {
        int undone = 0;
        while (actions.StateOf(app::cmd::kEditUndo).enabled && undone < 100) {
            EXPECT_TRUE(actions.Run(app::cmd::kEditUndo));
            ++undone;
        }
        return undone;
    };

    // The read window: three letters typed in the chromatogram's bases.
    readWindow->ActivatePane(fragwin::FragmentView::Pane::chromatogram);
    fragwin::FragmentChromPane& chrom = *readWindow->ChromPane();
    for (int i = 0; i < kEdits; ++i) {
        const int at = 30 + 10 * i;
        chrom.SetCaret(at);
        ASSERT_TRUE(chrom.ProcessKey(free->m_sequence[at] == 'G' ? 'T' : 'G'));
    }
    EXPECT_EQ(undoAll(readWindow->Actions()), 2);

    // The contig window: three consensus columns given new letters.
    contigWindow->ActivatePane(ContigView::Pane::alignment);
    CContigAlignmentView& pane = contigWindow->Alignment();
    pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
    for (int i = 0; i < kEdits; ++i) {
        const std::int32_t column = 60 + 10 * i;
        pane.SetSelection(column, column + 1, false);
        const char before = contig.m_consensus[static_cast<std::size_t>(column)];
        const char letter = before == 'A' ? 'C' : 'A';
        QTest::keyClick(&pane, static_cast<Qt::Key>(letter));
        ASSERT_EQ(contigWindow->Document().Copy().Contig().m_consensus[column], letter);
    }
    EXPECT_EQ(undoAll(contigWindow->Actions()), 2);
    readWindow->SkipNextSaveQuestion();
    contigWindow->SkipNextSaveQuestion();
}

// "C&lose All" in a read or contig window's first menu does what the main frame's Close does:
// each window with changes asks its save question first; a Cancel keeps every window open,
// otherwise all of them close and the main frame hides.
TEST(ProgramCloseAll, AReadOrContigWindowClosesAllAfterEachSaveQuestion) {
    OpenWindows open;
    ASSERT_NO_FATAL_FAILURE(open.OpenContigAndRead());
    QMdiArea* area = open.application->Frame()->MdiArea();
    fragwin::FragmentChromPane& chrom = *open.readWindow->ChromPane();
    chrom.SetCaret(30);
    ASSERT_TRUE(chrom.ProcessKey(open.free->m_sequence[30] == 'G' ? 'T' : 'G'));
    CContigAlignmentView& pane = open.contigWindow->Alignment();
    pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
    pane.SetSelection(60, 61, false);
    QTest::keyClick(&pane, static_cast<Qt::Key>(open.contig->m_consensus[60] == 'A' ? 'C' : 'A'));
    ASSERT_TRUE(open.contigWindow->Document().IsModified());
    ASSERT_TRUE(open.readWindow->Document().IsModified());

    for (QMainWindow* window : {static_cast<QMainWindow*>(open.readWindow),
                                static_cast<QMainWindow*>(open.contigWindow)}) {
        QAction* closeAll = nullptr;
        for (QAction* item : window->menuBar()->actions().front()->menu()->actions()) {
            if (item->text() == "C&lose All") {
                closeAll = item;
            }
        }
        ASSERT_NE(closeAll, nullptr);
        test_support::MessageBoxAnswer cancel(QMessageBox::Cancel);
        closeAll->trigger();
        EXPECT_EQ(cancel.shown.size(), 1u);
        EXPECT_EQ(area->subWindowList().size(), 2);
        EXPECT_TRUE(open.application->Frame()->isVisible());
    }

    test_support::MessageBoxAnswer no(QMessageBox::No);
    ASSERT_TRUE(open.readWindow->Actions().Run(app::cmd::kAppExit));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(no.shown.size(), 2u);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_FALSE(open.application->Frame()->isVisible());
}

}  // namespace

// No to a window's save question drops the window's edits and its contig's settings: the
// project stays as it was saved, unmodified, after the contig's window as after a read's.
TEST(ProgramSaveQuestion, NoLeavesTheSavedProjectUnmodified) {
    OpenWindows open;
    ASSERT_NO_FATAL_FAILURE(open.OpenContigAndRead());
    explorer::CExplorerFrame* explorer = program_test::ExplorerOf(*open.application);
    const test_support::TempFolder folder;
    ASSERT_TRUE(program_test::SaveProjectAs(*explorer, folder.path() + "/saved.twp"));
    const app::ProjectDocument& project = *open.application->GetProjectDoc();
    ASSERT_FALSE(project.IsModified());

    // A letter in the contig's consensus and one in the read's bases.
    CContigAlignmentView& pane = open.contigWindow->Alignment();
    open.contigWindow->ActivatePane(ContigView::Pane::alignment);
    pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
    pane.SetSelection(60, 61, false);
    QTest::keyClick(&pane, static_cast<Qt::Key>(open.contig->m_consensus[60] == 'A' ? 'C' : 'A'));
    // A pane maximized: the contig keeps its window's layout, a change of its settings.
    ASSERT_TRUE(open.contigWindow->Actions().Run(app::cmd::kShowMaximized));
    EXPECT_FALSE(project.IsModified()) << "the project changes only when the contig is saved";
    fragwin::FragmentChromPane& chrom = *open.readWindow->ChromPane();
    chrom.SetCaret(30);
    ASSERT_TRUE(chrom.ProcessKey(open.free->m_sequence[30] == 'G' ? 'T' : 'G'));

    struct Window {
        const char* name;
        bool modified;
        platform::qt::CommandActions& actions;
    };
    for (const Window& window :
         {Window{"contig", open.contigWindow->Document().IsModified(),
                 open.contigWindow->Actions()},
          Window{"read", open.readWindow->Document().IsModified(), open.readWindow->Actions()}}) {
        SCOPED_TRACE(window.name);
        ASSERT_TRUE(window.modified);
        test_support::MessageBoxAnswer no(QMessageBox::No);
        ASSERT_TRUE(window.actions.Run(app::cmd::kFileClose));
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_TRUE(no.shown[0].text.starts_with("Save changes to "));
        EXPECT_FALSE(project.IsModified());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.application->Frame()->MdiArea()->subWindowList().isEmpty());
}
