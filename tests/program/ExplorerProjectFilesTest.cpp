// Another project opened from the explorer as its user opens one, on the twenty mutation reads:
// a project file dropped from outside onto the list replaces the open project once the windows
// and the project have answered their questions (a Cancel keeps the project and every window
// with its edits; after No to every question the dropped project is open, no window left over
// it); an entry of the File menu's Recent Files opens its project, the last saved first in the
// menu.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/model/ProjectDocument.h"
#include "baserow/EditableSequence.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ExplorerMenus.h"
#include "fragwin/FragmentPanes.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/panes/FragmentChromoView.h"
#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/framework/DataManagerWnd.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/program/roads/ExplorerActions.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace explorer_project_files_test {

namespace cmd = app::cmd;

class ExplorerProjectFiles : public ::testing::Test {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    std::vector<QMdiSubWindow*> OpenWindows() const {
        std::vector<QMdiSubWindow*> open;
        for (QMdiSubWindow* child : application_.Frame()->MdiArea()->subWindowList()) {
            if (child->widget() != nullptr) {
                open.push_back(child);
            }
        }
        return open;
    }
    const std::string& PathOfProject() const { return application_.GetProjectDoc()->GetPathName(); }

    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(program_test::MutationReads())};
    explorer::CExplorerFrame* explorer_ = nullptr;
    test_support::TempFolder temp_;
};

class ADroppedProjectFile : public ExplorerProjectFiles,
                            public ::testing::WithParamInterface<QMessageBox::StandardButton> {
protected:
    // The window of the read with the key, a letter typed into its chromatogram's bases.
    fragwin::CFragmentFrame* EditedReadWindow(std::int32_t key) {
        explorer_->ShowMainSet();
        auto* window = program_test::OpenRow<fragwin::CFragmentFrame>(
            application_, *explorer_, program_test::RowOf(*explorer_, key));
        if (window == nullptr) {
            return nullptr;
        }
        QApplication::setActiveWindow(window->window());
        if (!QTest::qWaitForWindowActive(window->window())) {
            return nullptr;
        }
        window->ActivatePane(fragwin::FragmentView::Pane::chromatogram);
        auto* chrom = dynamic_cast<fragwin::CFragmentChromoView*>(window->ChromPane());
        if (chrom == nullptr) {
            return nullptr;
        }
        chrom->SetCaret(20);
        chrom->Window()->BaseRow()->setFocus();
        QTest::keyClick(window->window()->windowHandle(), Qt::Key_A);
        return window->Document().HasUnsavedEdits() ? window : nullptr;
    }
};

// A read's window holds a letter and the project an assembly not saved: the drop asks the window
// first, then the project.
TEST_P(ADroppedProjectFile, ReplacesTheProjectOnceItsWindowsAndTheProjectHaveAnswered) {
    const std::string other = temp_ / "other.twp";
    const std::string mine = temp_ / "mine.twp";
    ASSERT_TRUE(road_actions::SaveProjectAs(*explorer_, other));
    ASSERT_TRUE(road_actions::SaveProjectAs(*explorer_, mine));
    ASSERT_TRUE(program_test::RunOnRows(*explorer_, {0, 1}, cmd::kAssemble));
    const CKySeqFrag& read = *application_.GetProject()->GetFragmentList()->at(3);
    const std::string name = read.m_name;
    const QPointer<fragwin::CFragmentFrame> window = EditedReadWindow(read.m_key);
    ASSERT_FALSE(window.isNull());
    const CKySeqProject* before = application_.GetProject();

    test_support::MessageBoxAnswer answer(GetParam());
    ASSERT_TRUE(road_actions::DropFilesOnList(*explorer_, {other}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(answer.shown.empty());
    EXPECT_EQ(answer.shown[0].text.rfind("Save changes to fragment " + name + "?", 0), 0u)
        << answer.shown[0].text;
    if (GetParam() == QMessageBox::Cancel) {
        // The user's Cancel is told of by nothing more.
        EXPECT_EQ(answer.shown.size(), 1u) << answer.shown.back().text;
        EXPECT_EQ(application_.GetProject(), before);
        EXPECT_EQ(PathOfProject(), mine);
        EXPECT_NE(application_.GetProject()->FindAssemblyByName("Assembly 1"), nullptr);
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->Document().HasUnsavedEdits());
        EXPECT_TRUE(window->windowTitle().endsWith(" *")) << window->windowTitle().toStdString();
        return;
    }
    ASSERT_EQ(answer.shown.size(), 2u);
    EXPECT_EQ(answer.shown[1].text.rfind("Save changes to mine?", 0), 0u) << answer.shown[1].text;
    EXPECT_EQ(PathOfProject(), other);
    EXPECT_EQ(application_.GetProject()->FindAssemblyByName("Assembly 1"), nullptr);
    EXPECT_EQ(application_.GetProject()->GetFragmentList()->size(), 20u);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(OpenWindows().empty());
    EXPECT_EQ(explorer_->List().Model().rowCount(), 20);
}

INSTANTIATE_TEST_SUITE_P(Answers, ADroppedProjectFile,
                         ::testing::Values(QMessageBox::Cancel, QMessageBox::No),
                         [](const ::testing::TestParamInfo<QMessageBox::StandardButton>& answer) {
                             return answer.param == QMessageBox::Cancel ? "Cancel" : "No";
                         });

TEST_F(ExplorerProjectFiles, ARecentFilesEntryOpensItsProject) {
    const std::string first = temp_ / "first.twp";
    const std::string second = temp_ / "second.twp";
    ASSERT_TRUE(road_actions::SaveProjectAs(*explorer_, first));
    ASSERT_TRUE(program_test::RunOnRows(*explorer_, {0, 1}, cmd::kAssemble));
    ASSERT_TRUE(road_actions::SaveProjectAs(*explorer_, second));
    ASSERT_EQ(PathOfProject(), second);

    auto* recent = explorer_->menuBar()->findChild<QMenu*>(explorer::kRecentFilesMenuName);
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    std::vector<std::string> entries;
    for (const QAction* action : recent->actions()) {
        entries.push_back(action->text().toStdString());
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"&1 " + second, "&2 " + first}));

    ASSERT_TRUE(road_actions::OpenRecentFile(*explorer_, first));
    EXPECT_EQ(PathOfProject(), first);
    EXPECT_FALSE(application_.GetProjectDoc()->IsModified());
    EXPECT_EQ(application_.GetProject()->FindAssemblyByName("Assembly 1"), nullptr);
    // The explorer shows the opened project's main set.
    EXPECT_EQ(explorer_->GetState().setName, "MAIN");
    EXPECT_EQ(explorer_->List().Model().rowCount(), 20);
}

}  // namespace explorer_project_files_test
