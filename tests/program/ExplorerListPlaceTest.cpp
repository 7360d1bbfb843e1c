// The explorer's list keeps the user's place as the user changes the project through it: the 20
// mutation reads in a short window, sorted by name and scrolled. A rename (F2, Enter), a paste,
// a copy dropped on the tree, a trim, the Options dialog and a reopen leave the list sorted as
// it was, and so does a visit to an assembly; a contig saved from its window leaves the explorer
// in the main set, sorted as it was; the renamed, pasted or dropped objects stand
// selected and in view, the selection of a trim or of Options stays, and the keys go on to the
// list; the tree keeps its open items. Keys go through the window's shortcut handling, as the
// keyboard delivers them.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectListModel.h"
#include "explorer/SetListBox.h"
#include "explorer/model/ExplorerState.h"
#include "explorer/model/ObjectList.h"
#include "explorer/trim/FragTrimFrame.h"
#include "lanes/SorlCtrl.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace explorer_list_place_test {

namespace cmd = app::cmd;
using explorer::CExplorerFrame;

// A window short enough that the list of 20 reads scrolls.
constexpr QSize kShortWindow(720, 330);

class ExplorerListPlace : public ::testing::Test {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
        explorer_->resize(kShortWindow);
        explorer_->show();
        ASSERT_TRUE(Activate());
        ASSERT_EQ(explorer_->GetViewMode(), 2);
        ASSERT_EQ(Rows(), 20);
        // Sorted by name, as the user's "by Name" does.
        ASSERT_TRUE(explorer_->RunCommand(cmd::kSortByFirst));
        ASSERT_TRUE(SortedByName());
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    bool Activate() {
        explorer_->activateWindow();
        QApplication::setActiveWindow(explorer_);
        return QTest::qWaitForWindowActive(explorer_);
    }
    QAbstractItemView& View() { return *explorer_->List().CurrentView(); }
    const explorer::CObjectList& List() { return explorer_->List().Model().List(); }
    int Rows() { return List().GetCount(); }
    std::string NameOfRow(int row) {
        const CObjInfo* entry = List().GetObjectAt(row);
        return entry != nullptr ? entry->m_name : std::string();
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int row = 0; row < Rows(); ++row) {
            names.push_back(NameOfRow(row));
        }
        return names;
    }
    std::set<std::string> SelectedNames() {
        std::set<std::string> names;
        for (const CObjInfo* entry : explorer_->List().GetSelectedObjects()) {
            names.insert(entry->m_name);
        }
        return names;
    }
    int CurrentRow() { return View().currentIndex().row(); }
    std::string Current() { return NameOfRow(CurrentRow()); }

    // The rows stand sorted by name, ascending, and the header's arrow says so: sorting them
    // again moves none.
    bool SortedByName() {
        const auto header = qobject_cast<QTableView*>(&View())->horizontalHeader();
        const std::optional<std::pair<int, int>> shown = List().GetShownSort();
        if (!shown || *shown != std::pair(0, 1) || header->sortIndicatorSection() != 0) {
            return false;
        }
        const std::vector<std::string> before = Names();
        explorer_->List().SortByColumn(0, 1);
        return Names() == before;
    }
    // The current row is selected and shown whole in the view.
    bool CurrentInView() {
        const QModelIndex current = View().currentIndex();
        return current.isValid() && View().selectionModel()->isRowSelected(current.row()) &&
               View().viewport()->rect().contains(View().visualRect(current));
    }
    // The keys go to the list's view once the explorer is active again (after a dialog, as
    // the window system gives it back).
    bool ListHasTheKeys() { return Activate() && QApplication::focusWidget() == &View(); }

    // Selects the rows alone, the first the current one, scrolled to the bottom, with the focus
    // in the list, as clicks do.
    void SelectRows(std::initializer_list<int> rows) {
        explorer_->SetActivePane(CExplorerFrame::Pane::list);
        explorer_->List().UnselectAll();
        for (auto it = std::rbegin(rows); it != std::rend(rows); ++it) {
            explorer_->List().SelectAndFocus(*it);
        }
        View().verticalScrollBar()->setValue(View().verticalScrollBar()->maximum());
        View().setFocus();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    // The new name typed into the list's editor after F2, and Enter.
    void Rename(const std::string& name) {
        Press(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromStdString(name));
        Press(Qt::Key_Return);
        // The rename runs once the editor has closed.
        const auto shown = [&] {
            const std::vector<std::string> names = Names();
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        ASSERT_TRUE(QTest::qWaitFor(shown));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The names the list shows now that it did not show before.
    std::set<std::string> NewNames(const std::vector<std::string>& before) {
        std::set<std::string> added;
        for (const std::string& name : Names()) {
            if (std::find(before.begin(), before.end(), name) == before.end()) {
                added.insert(name);
            }
        }
        return added;
    }

    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(program_test::MutationReads())};
    CExplorerFrame* explorer_ = nullptr;
};

// F2, a new name and Enter: the list stays sorted by name with the renamed read selected, in
// view and focused, where it stays put the list stays scrolled as it was, and the arrows go on
// from it.
TEST_F(ExplorerListPlace, ARenameKeepsTheSortTheSelectionAndThePlace) {
    struct Case {
        const char* how;
        int row;
        std::function<std::string(const std::string&)> newName;
        bool staysPut;
    };
    const std::vector<Case> cases = {
        {"a letter added", 15, [](const std::string& name) { return name + "b"; }, true},
        {"a name that sorts last", 3, [](const std::string&) { return std::string("zz last"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SelectRows({c.row});
        const int scrolled = View().verticalScrollBar()->value();
        ASSERT_GT(scrolled, 0);
        const std::string name = c.newName(NameOfRow(c.row));
        Rename(name);
        EXPECT_TRUE(SortedByName());
        EXPECT_EQ(SelectedNames(), std::set<std::string>{name});
        EXPECT_EQ(Current(), name);
        EXPECT_TRUE(CurrentInView());
        if (c.staysPut) {
            EXPECT_EQ(CurrentRow(), c.row);
            EXPECT_EQ(View().verticalScrollBar()->value(), scrolled);
        }
        EXPECT_TRUE(ListHasTheKeys());
        const int row = CurrentRow();
        Press(Qt::Key_Up);
        EXPECT_EQ(CurrentRow(), row - 1) << "Up went nowhere";
    }
}

// Ctrl+C and Ctrl+V, or the copied read dropped on the list from outside it: the copy stands
// selected alone, in view, in the list's order, and the keys go on to the list (End goes to the
// last row).
TEST_F(ExplorerListPlace, APastedOrDroppedCopyIsSelectedInViewAndTheKeysGoOn) {
    const auto dropOnList = [this] {
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        QWidget* viewport = explorer_->List().CurrentView()->viewport();
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, copied, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, copied, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        ASSERT_TRUE(drop.isAccepted());
    };
    struct Case {
        const char* how;
        std::function<void()> copy;
    };
    const std::vector<Case> cases = {
        {"Ctrl+V", [this] { Press(Qt::Key_V, Qt::ControlModifier); }},
        {"dropped on the list", dropOnList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SelectRows({2});
        const std::string original = Current();
        Press(Qt::Key_C, Qt::ControlModifier);
        const std::vector<std::string> before = Names();
        c.copy();
        const std::set<std::string> added = NewNames(before);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_NE(added.begin()->find(original), std::string::npos) << *added.begin();
        EXPECT_TRUE(SortedByName());
        EXPECT_EQ(SelectedNames(), added);
        EXPECT_EQ(Current(), *added.begin());
        EXPECT_TRUE(CurrentInView());
        EXPECT_TRUE(ListHasTheKeys());
        EXPECT_EQ(explorer_->ActivePane(), CExplorerFrame::Pane::list);
        Press(Qt::Key_End);
        EXPECT_EQ(CurrentRow(), Rows() - 1) << "End went nowhere";
    }
}

// A trim written back from the trimming window, OK in the Options dialog and the project opened
// again: the list stays sorted by name; after the trim and Options the same reads stay selected
// with the keys in the list.
TEST_F(ExplorerListPlace, ATrimTheOptionsAndAReopenKeepTheSort) {
    // The ends of two reads trimmed.
    SelectRows({5, 6});
    const std::set<std::string> trimmed = SelectedNames();
    ASSERT_TRUE(explorer_->RunCommand(cmd::kTrimEnds));
    explorer::FragTrimFrame* trim = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        trim = trim != nullptr ? trim : dynamic_cast<explorer::FragTrimFrame*>(top);
    }
    ASSERT_NE(trim, nullptr);
    {
        test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
        ASSERT_TRUE(trim->Actions().Run(cmd::kTrimCalculate));
        ASSERT_TRUE(trim->Actions().Run(cmd::kToolOk));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Activate());
    EXPECT_TRUE(SortedByName());
    EXPECT_EQ(SelectedNames(), trimmed);
    EXPECT_TRUE(CurrentInView());
    EXPECT_TRUE(ListHasTheKeys());

    // OK in the Options dialog.
    {
        test_support::ModalAnswer ok([](QWidget& modal) {
            auto* dialog = qobject_cast<QDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            dialog->accept();
        });
        ASSERT_TRUE(explorer_->RunCommand(cmd::kOptions));
    }
    EXPECT_TRUE(SortedByName());
    EXPECT_EQ(SelectedNames(), trimmed);
    EXPECT_TRUE(ListHasTheKeys());

    // Saved under a name and opened again, as from the recent files.
    const test_support::TempFolder output;
    const std::string project = output.path() + "/place.twp";
    ASSERT_TRUE(program_test::SaveProjectAs(*explorer_, project));
    const std::vector<std::string> names = Names();
    ASSERT_TRUE(application_.OpenRecentFile(project));
    explorer_->ShowMainSet();
    EXPECT_TRUE(SortedByName());
    EXPECT_EQ(Names(), names);
}

// Sorted by a click on a column's header, the list keeps its order and the header's arrow when
// the user assembles (the explorer goes to the new assembly) and clicks the main set in the tree
// again: by Name, turned by a second click as well.
TEST_F(ExplorerListPlace, AnAssemblyAndBackKeepTheSort) {
    auto* table = qobject_cast<QTableView*>(&View());
    ASSERT_NE(table, nullptr);
    const auto clickName = [table] {
        QHeaderView* header = table->horizontalHeader();
        const QPoint middle(header->sectionViewportPosition(0) + header->sectionSize(0) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    };
    const auto arrow = [this] {
        const QHeaderView* header = qobject_cast<QTableView*>(&View())->horizontalHeader();
        return std::pair(header->sortIndicatorSection(), header->sortIndicatorOrder());
    };
    explorer::CXSetListBox& tree = explorer_->Tree();
    for (const int turn : {1, 2}) {
        SCOPED_TRACE(turn);
        clickName();
        const std::optional<std::pair<int, int>> sort = List().GetShownSort();
        ASSERT_TRUE(sort.has_value());
        ASSERT_EQ(sort->first, 0);
        const std::vector<std::string> names = Names();
        const auto shownArrow = arrow();
        ASSERT_TRUE(program_test::RunOnRows(*explorer_, {0, 1}, cmd::kAssemble));
        ASSERT_TRUE(Activate());
        ASSERT_EQ(explorer_->GetState().setType, objAssembly);

        const QModelIndex main = tree.FindSetItem(explorer::ExplorerState::kMainSetName);
        ASSERT_TRUE(main.isValid());
        tree.scrollTo(main);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(main).center());
        ASSERT_EQ(explorer_->GetState().setType, objMainSet);
        EXPECT_EQ(List().GetShownSort(), sort);
        EXPECT_EQ(Names(), names);
        EXPECT_EQ(arrow(), shownArrow);
    }
}

// Two reads assembled, the explorer shows the assembly; its contig, opened from the list, takes a
// letter in its first read and is saved from its window. The save dismissed no assembly, and the
// explorer shows the main set, its reads sorted as the user left them.
TEST_F(ExplorerListPlace, AContigSavedFromItsWindowShowsTheMainSet) {
    const test_support::EditQuestionAnswer editQuestion;
    contigwin::CContigFrame* window =
        program_test::AssembleAndOpenContig(application_, *explorer_, {0, 1});
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(explorer_->GetState().setType, objAssembly);

    // A letter typed into the first read's row, as a user adds a base the read missed.
    contigwin::CContigAlignmentView& pane = window->Alignment();
    contigwin::ContigRowLane& read = *pane.FragmentLanes()[0];
    const std::size_t length = read.GetText().size();
    const int column = read.GetStart() + 10;
    window->ActivatePane(contigwin::ContigView::Pane::alignment);
    pane.GetCtrl()->SelectPane(&read, 0, true);
    pane.SetSelection(column, column, false);
    QTest::keyClick(&pane, Qt::Key_A);
    ASSERT_EQ(read.GetText().size(), length + 1);
    ASSERT_TRUE(window->Actions().Run(cmd::kFileSave));
    QCoreApplication::processEvents();

    ASSERT_TRUE(Activate());
    EXPECT_EQ(explorer_->GetState().setType, objMainSet);
    EXPECT_EQ(Rows(), 20);
    EXPECT_TRUE(SortedByName());
    EXPECT_NE(application_.GetProject()->FindAssemblyByName("Assembly 1"), nullptr);
}

// An assembly's item opened in the tree's content view stays open when a paste changes the
// project's sets and the tree is made anew.
TEST_F(ExplorerListPlace, TheTreeKeepsTheItemsTheUserOpened) {
    ASSERT_TRUE(program_test::RunOnRows(*explorer_, {0, 1}, cmd::kAssemble));
    ASSERT_TRUE(Activate());
    ASSERT_TRUE(explorer_->RunCommand(cmd::kContentView));
    explorer_->ShowMainSet();
    explorer::CXSetListBox& tree = explorer_->Tree();
    const auto assembly = [&tree] { return tree.FindSetItem("Assembly 1"); };
    ASSERT_TRUE(assembly().isValid());
    ASSERT_GT(tree.model()->rowCount(assembly()), 0);  // its contig
    tree.collapse(assembly());
    tree.expand(assembly());
    ASSERT_TRUE(tree.isExpanded(assembly()));

    SelectRows({4});
    Press(Qt::Key_C, Qt::ControlModifier);
    const int rows = Rows();
    Press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Rows(), rows + 1);
    ASSERT_TRUE(assembly().isValid());
    EXPECT_TRUE(tree.isExpanded(assembly()));
    // Closed by the user, it stays closed.
    tree.collapse(assembly());
    explorer_->RefreshAll();
    EXPECT_FALSE(tree.isExpanded(assembly()));
}

// An assembly renamed from the tree's menu while the list shows the main set (a new name typed
// into the tree's editor, Enter): the keys stay with the tree, the active pane.
TEST_F(ExplorerListPlace, ASetRenamedInTheTreeLeavesTheKeysWithTheTree) {
    ASSERT_TRUE(program_test::RunOnRows(*explorer_, {0, 1}, cmd::kAssemble));
    explorer_->ShowMainSet();
    ASSERT_TRUE(Activate());
    explorer::CXSetListBox& tree = explorer_->Tree();
    tree.setFocus();
    const CObjInfo* assembly = tree.Model().DescriptorAt(tree.FindSetItem("Assembly 1"));
    ASSERT_NE(assembly, nullptr);
    ASSERT_TRUE(explorer_->RunTreeContextCommand(assembly, cmd::kRename));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Both strands"));
    Press(Qt::Key_Return);
    // The rename runs once the editor has closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.FindSetItem("Both strands").isValid(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Activate());
    EXPECT_EQ(QApplication::focusWidget(), &tree)
        << (QApplication::focusWidget() != nullptr
                ? QApplication::focusWidget()->metaObject()->className()
                : "nothing");
    EXPECT_EQ(explorer_->ActivePane(), CExplorerFrame::Pane::tree);
}

// Ctrl+A selects every read and leaves the keys with the list: Home then goes to the first row
// and selects it alone.
TEST_F(ExplorerListPlace, CtrlALeavesTheKeysWithTheList) {
    SelectRows({7});
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(explorer_->List().GetSelectedCount(), Rows());
    EXPECT_TRUE(ListHasTheKeys()) << (QApplication::focusWidget() != nullptr
                                          ? QApplication::focusWidget()->metaObject()->className()
                                          : "nothing");
    Press(Qt::Key_Home);
    EXPECT_EQ(CurrentRow(), 0);
    EXPECT_EQ(explorer_->List().GetSelectedCount(), 1);
}

}  // namespace explorer_list_place_test
