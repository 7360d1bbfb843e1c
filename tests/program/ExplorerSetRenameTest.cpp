// The explorer's set tree as its user renames a set in it and goes on to the list, over the 20
// mutation reads assembled into Assembly 1, with the mouse and the keys going through the window
// as the window system delivers them. A set renamed in the tree (F2, a new name and Return on the
// selected set, or the context menu's Rename on another) leaves the tree's selection where it was
// and the list showing what the selected set holds: an assembly, selected or not, and in the
// content view a contig, selected or the assembly above it. A click on a row of the list after a
// click in the tree gives the list the keyboard focus, and the commands on the selection (Open)
// are enabled at once: after a click on another set, after the edit that a slow second click on
// the selected set opened (the click into the list ends it, with or without a new name typed),
// and when the list is clicked before that edit would open, which then does not open.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectListModel.h"
#include "explorer/SetListBox.h"
#include "explorer/SetTreeModel.h"
#include "explorer/model/ExplorerState.h"
#include "records/explorer/ObjInfo.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"

namespace explorer_set_rename_test {

namespace cmd = app::cmd;

class ExplorerSetRename : public ::testing::Test {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
        ASSERT_TRUE(program_test::ActivateExplorer(*explorer_));
        program_test::ShowList(*explorer_);
        explorer_->List().SelectAll();
        ASSERT_TRUE(explorer_->RunCommand(cmd::kAssemble));
        ASSERT_TRUE(program_test::ActivateExplorer(*explorer_));
        ASSERT_TRUE(Tree().FindSetItem(kAssembly).isValid());
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    static constexpr const char* kAssembly = "Assembly 1";

    explorer::CXSetListBox& Tree() { return explorer_->Tree(); }
    QAbstractItemView& View() { return *explorer_->List().CurrentView(); }
    QWindow* Window() { return explorer_->windowHandle(); }

    // The set selected in the tree; empty when none is.
    std::string SelectedSet() {
        const CObjInfo* set = Tree().GetSelectedDescriptor();
        return set != nullptr ? set->m_name : std::string();
    }
    // A click on the set's item in the tree, as the user's.
    void ClickSet(const std::string& name) {
        const QModelIndex item = Tree().FindSetItem(name);
        ASSERT_TRUE(item.isValid()) << name;
        const QPoint at = Tree().viewport()->mapTo(explorer_, Tree().visualRect(item).center());
        QTest::mouseClick(Window(), Qt::LeftButton, {}, at);
    }
    // The set's item clicked, unless the tree has it selected already: it stands selected as a
    // click leaves it.
    void SelectSet(const std::string& name) {
        if (SelectedSet() != name) {
            ClickSet(name);
        }
        ASSERT_EQ(SelectedSet(), name);
    }
    // The assemblies' items open, as the user opens them (the tree keeps them open).
    void OpenAssemblies() {
        const explorer::SetTreeModel& model = Tree().Model();
        const QModelIndex root = model.index(0, 0);
        for (int row = 0; row < model.rowCount(root); ++row) {
            Tree().expand(model.index(row, 0, root));
        }
    }
    // The tree's label editor that has the keys; null when there is none.
    QLineEdit* TreeEditor() {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor != nullptr && Tree().isAncestorOf(editor) ? editor : nullptr;
    }
    bool TreeEdits() { return Tree().findChild<QLineEdit*>() != nullptr; }
    // The new name typed into the open editor over its old one.
    void TypeName(const std::string& name) {
        QLineEdit* editor = TreeEditor();
        ASSERT_NE(editor, nullptr) << "no editor of the set's name";
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromStdString(name));
    }
    // The rename, which runs once the editor has closed, has gone into the project.
    bool Renamed(const std::string& name) {
        return QTest::qWaitFor([&] {
            const CKySeqProject* project = application_.GetProject();
            return project != nullptr && (project->FindAssemblyByName(name) != nullptr ||
                                          project->FindContigByName(name) != nullptr);
        });
    }
    // The ids of the objects the list shows.
    std::set<std::int32_t> Listed() {
        std::set<std::int32_t> ids;
        const explorer::ObjectListModel& model = explorer_->List().Model();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (const CObjInfo* object = model.ObjectAt(model.index(row, 0))) {
                ids.insert(object->m_id);
            }
        }
        return ids;
    }
    std::string NameOfRow(int row) {
        const CObjInfo* object = explorer_->List().Model().List().GetObjectAt(row);
        return object != nullptr ? object->m_name : std::string();
    }
    // A click on the row, on the list's viewport: on its Status, since a slow second click on
    // the current row's name renames it.
    void ClickRow(int row) {
        const QRect rect = View().visualRect(View().model()->index(row, 1));
        ASSERT_TRUE(rect.isValid());
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, rect.center());
    }
    // After a click on the row: it is the one selected, the list has the keys and the commands
    // on the selection are enabled, without a second click.
    void ExpectTheListTookTheClick(const std::string& row) {
        std::vector<std::string> selected;
        for (const CObjInfo* object : explorer_->List().GetSelectedObjects()) {
            selected.push_back(object->m_name);
        }
        EXPECT_EQ(selected, std::vector<std::string>{row});
        EXPECT_EQ(QApplication::focusWidget(), &View()) << "the list has not the keys";
        EXPECT_EQ(explorer_->ActivePane(), explorer::CExplorerFrame::Pane::list);
        EXPECT_TRUE(explorer_->CommandStateOf(cmd::kOpen).enabled) << "Open is greyed";
        EXPECT_TRUE(explorer_->CommandStateOf(cmd::kDelete).enabled) << "Delete is greyed";
    }

    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(program_test::MutationReads())};
    explorer::CExplorerFrame* explorer_ = nullptr;
};

// The user picks a set in the tree (its view chosen first) and renames a set: the picked one with
// F2, a new name and Return, or another one through its context menu's Rename, the new name and
// Return. The tree keeps the picked set selected, under its new name when it was the one renamed,
// the list shows what that set held before, and the tree keeps the keys.
TEST_F(ExplorerSetRename, TheListShowsTheSelectedSetAfterARenameInTheTree) {
    struct Case {
        const char* how;
        int treeView;
        std::string picked;
        std::string renamed;  // by F2 when it is the picked set, else from its context menu
        std::string newName;
    };
    const std::vector<Case> cases = {
        {"the selected assembly", explorer::ExplorerView::kHistoryTreeView, kAssembly, kAssembly,
         "Patients"},
        {"an assembly while the main set is selected", explorer::ExplorerView::kHistoryTreeView,
         "MAIN", "Patients", "Ten patients"},
        {"the selected contig", explorer::ExplorerView::kContentTreeView, "Contig 1", "Contig 1",
         "Amplicon"},
        {"the assembly above the selected contig", explorer::ExplorerView::kContentTreeView,
         "Amplicon", "Ten patients", "Mutations"},
        {"the selected assembly in the content view", explorer::ExplorerView::kContentTreeView,
         "Mutations", "Mutations", "Cohort"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        explorer_->SetTreeView(c.treeView);
        OpenAssemblies();
        SelectSet(c.picked);
        Tree().setFocus(Qt::MouseFocusReason);  // the keys go to the tree, as its click left them
        const std::set<std::int32_t> shown = Listed();
        ASSERT_FALSE(shown.empty());
        if (c.renamed == c.picked) {
            QTest::keyClick(Window(), Qt::Key_F2);
        } else {
            const QModelIndex item = Tree().FindSetItem(c.renamed);
            ASSERT_TRUE(item.isValid());
            ASSERT_TRUE(
                explorer_->RunTreeContextCommand(Tree().Model().DescriptorAt(item), cmd::kRename));
        }
        TypeName(c.newName);
        QTest::keyClick(Window(), Qt::Key_Return);
        ASSERT_TRUE(Renamed(c.newName));

        const std::string selected = c.renamed == c.picked ? c.newName : c.picked;
        EXPECT_EQ(SelectedSet(), selected);
        EXPECT_EQ(explorer_->GetState().setName, selected);
        EXPECT_EQ(Listed(), shown) << "the list does not show what the set holds";
        EXPECT_TRUE(Tree().FindSetItem(c.newName).isValid());
        EXPECT_FALSE(Tree().FindSetItem(c.renamed).isValid());
        EXPECT_EQ(QApplication::focusWidget(), &Tree());
    }
}

// A click in the tree, then a click on a row of the list: the list takes the click at once.
TEST_F(ExplorerSetRename, AClickOnTheListAfterAClickInTheTreeGivesTheListTheKeys) {
    constexpr int kRow = 3;
    const int pause = 2 * QApplication::doubleClickInterval();
    struct Case {
        const char* how;
        std::string selected;  // the set selected before the click in the tree
        std::string clicked;   // in the tree
        bool slowEditOpens;    // the click on the selected set opens its name before the list's
        std::string typed;     // into that editor; empty: nothing
    };
    const std::vector<Case> cases = {
        {"a click on another set", "MAIN", kAssembly, false, ""},
        {"the edit a slow second click opened, ended by the click", kAssembly, kAssembly, true, ""},
        {"the edit ended by the click with a new name typed", kAssembly, kAssembly, true,
         "Patients"},
        {"the list clicked before the slow second click's edit opens", "Patients", "Patients",
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SelectSet(c.selected);
        ClickSet(c.clicked);
        ASSERT_EQ(SelectedSet(), c.clicked);
        if (c.slowEditOpens) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return TreeEditor() != nullptr; }))
                << "the slow second click opened no editor";
            if (!c.typed.empty()) {
                TypeName(c.typed);
            }
        }
        const std::set<std::int32_t> shown = Listed();
        const std::string row = NameOfRow(kRow);
        ClickRow(kRow);
        if (!c.typed.empty()) {
            ASSERT_TRUE(Renamed(c.typed));
            EXPECT_EQ(SelectedSet(), c.typed);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(Listed(), shown) << "the list does not show what the set holds";
        ExpectTheListTookTheClick(row);
        // Past the time a slow second click waits for a double click: the tree opened no editor
        // behind the list's back.
        QTest::qWait(pause);
        EXPECT_FALSE(TreeEdits()) << "the tree is editing a set's name";
        ExpectTheListTookTheClick(row);
    }
}

}  // namespace explorer_set_rename_test

namespace explorer_set_rename_test {

// A name the program refuses opens the list's editor again for the user to correct it; the user
// leaves it open and ends the program from the explorer's menu, No to the project's question.
// The explorer goes with an editor open over the closed project's read: it reads nothing of it
// (under the sanitizers, the view's last look at the editor's row read the freed entry).
TEST(ExplorerEditOnTheWayOut, ARefusedNameLeftInItsEditorGoesWithTheProgram) {
    app_test::AppFolders folders;
    app::SequenceApp application(folders.Options(program_test::MutationReads()));
    explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
    ASSERT_NE(explorer, nullptr);
    ASSERT_TRUE(program_test::ActivateExplorer(*explorer));
    program_test::ShowList(*explorer);
    explorer::CXObjListBox& list = explorer->List();
    list.UnselectAll();
    ASSERT_GE(list.SelectAndFocus(2), 0);
    list.CurrentView()->setFocus();
    explorer->SetActivePane(explorer::CExplorerFrame::Pane::list);
    const std::string taken = program_test::ReadNames(application).at(3);
    {
        const test_support::MessageBoxAnswer ok(QMessageBox::Ok);
        QTest::keyClick(explorer->windowHandle(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromStdString(taken));
        QTest::keyClick(explorer->windowHandle(), Qt::Key_Return);
        ASSERT_TRUE(program_test::RunMainLoopUntil([&] { return !ok.shown.empty(); }));
        ASSERT_TRUE(QTest::qWaitFor([explorer] { return explorer->EditsName(); }));
    }
    const test_support::MessageBoxAnswer no(QMessageBox::No);
    ASSERT_TRUE(explorer->RunCommand(cmd::kAppExit));
    EXPECT_TRUE(application.IsEnding());
    EXPECT_TRUE(application.ExitInstance());
}

}  // namespace explorer_set_rename_test
