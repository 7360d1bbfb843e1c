/*
 * Exercises the explorer's models, its list and tree widgets, and its table and combo boxes,
 * checking what they show, select, copy and report. The fixture gives the model, list and tree
 * tests a project with known counts: twenty reads, a first assembly, and a second one made from
 * it. The two model tests run under Qt's model tester, which checks each signalled change by
 * itself, so some calls there stand without an expectation. The widget tests act through selection
 * models, header signals and sent key events, and use signal spies to tell the user's changes from
 * the program's. The table and combo tests need no project.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTableView>
#include <fstream>
#include <set>
#include <sstream>

#include "app/api/CommandIds.h"
#include "explorer/IconTextComboBoxDB.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectCommands.h"
#include "explorer/ObjectIcons.h"
#include "explorer/SetListBox.h"
#include "explorer/TableBox.h"
#include "explorer/model/ExplorerAdapter.h"
#include "sequencing/project/ObjectNames.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"
#include "uikit/model/FileDialog.h"
#include "uikit/model/KitMessages.h"

using explorer::CDBFieldDef;
using explorer::CIconTextComboBoxDB;
using explorer::CObjectList;
using explorer::colLength;
using explorer::colStatus;
using explorer::colType;
using explorer::CSetTree;
using explorer::CXObjListBox;
using explorer::CXSetListBox;
using explorer::CXTableBox;
using explorer::CXTableComboBox;
using explorer::ExplorerColumnId;
using explorer::MakeDropMenu;
using explorer::ObjectListModel;
using explorer::ObjectTypeIcon;
using explorer::SetTreeModel;
using explorer::showAll;
using explorer::showContigs;
using explorer::XObjListColumn;

using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;
using uikit::WyvMessageSink;

namespace {

using test_support::FileContents;

XObjListColumn Definition(const char* title, ExplorerColumnId id, const char* spec) {
    CDBFieldDef definition;
    definition.m_id = id;
    definition.m_title = title;
    return XObjListColumn(title, &definition, spec);
}

// In a spec, r aligns right and the number after $ is the width in pixels, so "+r$60" is a
// right-aligned column 60 wide. Type and Status have no spec, and their widths follow their
// contents.
std::vector<XObjListColumn> FragmentColumns() {
    return {XObjListColumn("Name", nullptr, "+l$150"), Definition("Type", colType, nullptr),
            Definition("Length", colLength, "+r$60"), Definition("Status", colStatus, nullptr)};
}

// The twenty reads of the mutations folder assembled, and a second run from that assembly over
// four of them.
class ExplorerControls : public project_test::ProjectFixture {
protected:
    void SetUp() override {
        ImportMutationReads();
        first = Assemble(ProjectReads());
        ASSERT_NE(first, nullptr);
        // Kept in a variable because both iterators of the next call must come from the same
        // vector.
        const std::vector<CKySeqFrag*> reads = ProjectReads();
        second = Assemble({reads.begin(), reads.begin() + 4}, first->GetAssembly()->m_name);
        ASSERT_NE(second, nullptr);
    }

    // Looks the entry up by the assembly's name on each call. The reference is to the entry found,
    // not to a copy, so it must not be used once that entry is gone.
    const CObjInfo& Assembly(const CAssemblyTree* node) const {
        const CObjInfo* entry =
            FindExplorerObject(project.get(), objAssembly, node->GetAssembly()->m_name);
        EXPECT_NE(entry, nullptr);
        return *entry;
    }

    // Reads the names in the order of the model's rows, so two results compare equal only if the
    // sort order is the same too.
    std::vector<std::string> Names(const CXObjListBox& list) const {
        std::vector<std::string> names;
        for (const CObjInfo* entry : list.Model().List().Items())
            names.push_back(entry->m_name);
        return names;
    }

    CAssemblyTree* first = nullptr;
    CAssemblyTree* second = nullptr;
    const CObjInfo mainSet{"MAIN", 0, objMainSet, -1};
};

class RecordingMessages : public WyvMessageSink {
public:
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

// Gives the same answer to each request until the test changes it; an empty choice stands for
// Cancel. The title is that of the latest request.
class ChosenFile : public FileDialogService {
public:
    std::optional<FileDialogChoice> Run(const FileDialogRequest& request) override {
        title = request.title;
        return choice;
    }
    std::optional<FileDialogChoice> choice;
    std::string title;
};

// What an icon shows at a size, as pixels a test compares.
QImage Shown(const QIcon& icon, int size) {
    // QImage treats pictures of different formats as unequal, so all are brought to one format
    // before they are compared.
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

TEST_F(ExplorerControls, ObjectListModelPassesTheTesterThroughEveryChange) {
    std::vector<XObjListColumn> columns = FragmentColumns();
    ObjectListModel model;
    // Attached before the model has a project, so the first fill is watched too. Fatal mode aborts
    // the run at the first broken rule.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetProject(project.get());
    model.Init(1, objMainSet, "MAIN", CObjectList::modeDetails, &columns);
    // The count returned is not the number of rows: 21 entries are counted, and 20 rows are shown.
    EXPECT_EQ(model.Fill(mainSet), 21);  // the reads and the first assembly
    EXPECT_EQ(model.rowCount(), 20);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Length");
    const QModelIndex length = model.index(0, 2);
    // Before any sort, row 0 is the first read of the project's fragment list, and its Length cell
    // is the number of bases as text.
    EXPECT_EQ(model.data(length).toString().toStdString(),
              std::to_string(project->GetFragmentList()->front()->m_sequence.size()));
    EXPECT_EQ(model.data(length, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Fragment");
    EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));

    // Sorting moves persistent indexes with their objects.
    const QPersistentModelIndex kept(model.index(3, 0));
    const CObjInfo* keptObject = model.ObjectAt(kept);
    model.sort(2, Qt::DescendingOrder);
    // Orders the rows a second time by another route, so the persistent index has to survive two
    // changes of order.
    model.ClickColumn(0);
    EXPECT_EQ(model.ObjectAt(kept), keptObject);

    model.Init(1, objAssembly, first->GetAssembly()->m_name, CObjectList::modeList, &columns);
    model.Fill(Assembly(first));
    // List mode shows a single column, although four were handed to Init.
    EXPECT_EQ(model.columnCount(), 1);
    // No expectation is needed here: the attached tester checks the model as the modes change.
    for (const int mode : {0, 1, 2, 3, 4})
        model.SetViewMode(mode);
    // Clears the contig bit, so this fill leaves the contigs out and one can be inserted below as
    // a new row.
    model.SetShowFlags(showAll & ~showContigs);
    model.Fill(Assembly(first));
    const CObjInfo* contig =
        FindExplorerObject(project.get(), objContig, first->GetAssembly()->m_contigs[0]->m_name);
    ASSERT_NE(contig, nullptr);
    model.SetShowFlags(showAll);
    const int rows = model.rowCount();
    // The new row goes after the last one, so its index equals the row count taken just before.
    EXPECT_EQ(model.InsertObject(contig), rows);
    EXPECT_EQ(model.rowCount(), rows + 1);
    // Contig members stand indented under their contig in the advanced look only.
    model.SetShowFlags(showAll);
    model.Fill(Assembly(first));
    // Gives the indentation of the first row of a type, or -1 if there is no such row. An expected
    // 0 therefore also proves that the list holds a row of that type.
    const auto indentOf = [&](std::int32_t type) {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.ObjectAt(model.index(row, 0))->m_type == type)
                return model.data(model.index(row, 0), ObjectListModel::IndentRole).toInt();
        }
        return -1;
    };
    EXPECT_EQ(indentOf(objFragmentInContig), 0);
    model.SetAdvancedLook(true);
    EXPECT_EQ(indentOf(objFragmentInContig), 1);
    EXPECT_EQ(indentOf(objContig), 0);
    model.Init(1, objContig, contig->m_name, CObjectList::modeDetails, &columns);
    model.Fill(*contig);
    EXPECT_EQ(model.rowCount(), 20);
    // The return value is not looked at; the call is here for the tester to watch.
    model.RenameItem(0);
    // Taking the project away must empty the model, with the rows removed in a way the tester
    // accepts.
    model.SetProject(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ExplorerControls, SetTreeModelPassesTheTesterInBothViews) {
    SetTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetProject(project.get());
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex root = model.index(0, 0);
    EXPECT_EQ(model.data(root).toString(), "Fragments (MAIN)");
    EXPECT_FALSE(model.flags(root).testFlag(Qt::ItemIsEditable));
    ASSERT_EQ(model.rowCount(root), 1);  // the first assembly, with the second below it
    const QModelIndex assembly1 = model.index(0, 0, root);
    EXPECT_EQ(model.rowCount(assembly1), 1);
    EXPECT_TRUE(model.flags(assembly1).testFlag(Qt::ItemIsEditable));

    // SetView answers whether the view changed: true for the first call, false for the second,
    // which asks for the view already shown.
    EXPECT_TRUE(model.SetView(CSetTree::contentView));
    EXPECT_FALSE(model.SetView(CSetTree::contentView));
    // The content view puts both assemblies side by side under the root, where the view before it
    // had the second below the first.
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 2);
    QSignalSpy renames(&model, &SetTreeModel::renameRequested);
    const QModelIndex a2 = model.index(1, 0, model.index(0, 0));
    // An edit in place only asks for a rename: setData refuses the value and emits
    // renameRequested. The name shown changes when RenameItem is called, which is left to the
    // owner of the tree.
    EXPECT_FALSE(model.setData(a2, "New name"));
    EXPECT_EQ(renames.count(), 1);
    EXPECT_TRUE(model.RenameItem(a2, "New name"));
    EXPECT_EQ(model.data(a2).toString(), "New name");
    // Inserting a set the tree already shows gives back the index it has.
    EXPECT_EQ(model.InsertSet(&Assembly(second)), a2);
    // Takes the root away as well, so no row is left.
    model.DeleteAll();
    EXPECT_EQ(model.rowCount(), 0);
}

// The selection the list knows follows every change of the selection and of the rows, and
// counts only whole rows, in list order.
TEST_F(ExplorerControls, ObjectListSelectionFollowsEveryChange) {
    std::vector<XObjListColumn> columns = FragmentColumns();
    CXObjListBox list;
    list.SetProject(project.get());
    list.Init(1, objMainSet, "MAIN", CObjectList::modeDetails, &columns);
    list.Refresh(mainSet, false);
    ASSERT_EQ(list.Model().rowCount(), 20);
    // With a single column, one cell would be a whole row, and the check of a lone cell further
    // down would prove nothing.
    ASSERT_GT(list.Model().columnCount(), 1);
    // Looks the rows up when called, so after a sort the same row numbers give other objects.
    const auto objectsAt = [&list](const std::vector<int>& rows) {
        std::vector<const CObjInfo*> objects;
        for (const int row : rows) {
            objects.push_back(list.Model().List().GetObjectAt(row));
        }
        return objects;
    };
    // This selection model belongs to the current view, so the reference holds only while the view
    // is not switched, and this test stays in details mode.
    QItemSelectionModel& selection = *list.CurrentView()->selectionModel();
    // The range names column 0 alone; the Rows flag widens it to whole rows, which is what the
    // list counts as selected.
    const auto selectRows = [&](int top, int bottom, QItemSelectionModel::SelectionFlags how) {
        selection.select(QItemSelection(list.Model().index(top, 0), list.Model().index(bottom, 0)),
                         how | QItemSelectionModel::Rows);
    };

    EXPECT_TRUE(list.GetSelectedObjects().empty());
    // Ranges given in any order come back in list order, each row once.
    selectRows(10, 12, QItemSelectionModel::Select);
    selectRows(2, 3, QItemSelectionModel::Select);
    EXPECT_EQ(list.GetSelectedObjects(), objectsAt({2, 3, 10, 11, 12}));
    // Rows 3 and 10 were selected and drop out, while 4 to 9 were not and come in. With 2, 11 and
    // 12 untouched, nine rows remain.
    selectRows(3, 10, QItemSelectionModel::Toggle);
    EXPECT_EQ(list.GetSelectedObjects(), objectsAt({2, 4, 5, 6, 7, 8, 9, 11, 12}));
    // Takes six of the nine rows away, leaving 2, 11 and 12.
    selectRows(4, 9, QItemSelectionModel::Deselect);
    EXPECT_EQ(list.GetSelectedCount(), 3);
    // A cell alone is no selected row.
    selection.select(list.Model().index(15, 1), QItemSelectionModel::Select);
    EXPECT_EQ(list.GetSelectedObjects(), objectsAt({2, 11, 12}));
    list.SelectAll();
    EXPECT_EQ(list.GetSelectedCount(), 20);
    list.InvertSelection();
    EXPECT_TRUE(list.GetSelectedObjects().empty());

    // Sorting moves the selected objects to other rows, and into another order; a reload
    // drops them.
    list.SelectAndFocus(0);
    list.SelectAndFocus(1);
    const std::vector<const CObjInfo*> before = objectsAt({0, 1});
    EXPECT_EQ(list.GetSelectedObjects(), before);
    ASSERT_TRUE(list.SortByColumn(0, -1));
    // The objects are found again by pointer, since the sort moves the rows but keeps the entries.
    const int row0 = list.Model().IndexOf(before[0]).row();
    const int row1 = list.Model().IndexOf(before[1]).row();
    // Without this turn, the next check could not tell list order from the order in which the rows
    // were selected.
    ASSERT_GT(row0, row1) << "the sort turns the two round";
    EXPECT_EQ(list.GetSelectedObjects(), objectsAt({row1, row0}));
    // With false as the second argument, the refill does not carry the selection over.
    list.Refresh(mainSet, false);
    EXPECT_TRUE(list.GetSelectedObjects().empty());
}

// The place of the list (its selection and focus, by key) is taken before the list is filled
// anew after a change of the project, which may have taken the selected objects away (a
// delete): the place reads no object of a row.
TEST_F(ExplorerControls, ObjectListPlaceReadsNoObjectOfTheRowsItKeeps) {
    CKySeqFrag& loose = AddRead("loose", "ACGTTGCAACGT");
    // Copied now, because the reference to the read must not be used after the read is removed.
    const std::int32_t key = loose.m_key;
    std::vector<XObjListColumn> columns = FragmentColumns();
    CXObjListBox list;
    list.SetProject(project.get());
    list.Init(1, objMainSet, "MAIN", CObjectList::modeDetails, &columns);
    list.Refresh(mainSet, false);
    const CObjInfo* entry = FindExplorerObject(project.get(), objFragment, "loose");
    ASSERT_NE(entry, nullptr);
    const int row = list.Model().IndexOf(entry).row();
    // The key the list itself holds for the row, taken while the entry still exists, to compare
    // with the place afterwards.
    const auto selectedKey = list.Model().List().GetKeyAt(row);
    list.SelectAndFocus(row);

    // Under the address sanitizer, this read the deleted read's entry.
    project->RemoveFragmentByKey(key);
    const explorer::ListPlace place = list.Place();
    EXPECT_EQ(place.selected, std::vector{selectedKey});
    list.Refresh(mainSet, false);
    // The saved key matches no row after the refill, and Restore must then select nothing rather
    // than another row.
    list.Restore(place);
    EXPECT_TRUE(list.GetSelectedObjects().empty());
}

TEST_F(ExplorerControls, ObjectListWidgetReportsTheUserAndKeepsSelections) {
    std::vector<XObjListColumn> columns = FragmentColumns();
    CXObjListBox list;
    list.resize(600, 400);
    list.SetProject(project.get());
    list.Init(1, objMainSet, "MAIN", CObjectList::modeDetails, &columns);
    // The spies are attached before the first fill, so a signal sent by the fill itself would be
    // counted as well.
    QSignalSpy userSelections(&list, &CXObjListBox::selectionChangedByUser);
    QSignalSpy commands(&list, &CXObjListBox::command);
    QSignalSpy columnChanges(&list, &CXObjListBox::columnsChanged);
    list.Refresh(mainSet, false);
    ASSERT_EQ(list.Model().rowCount(), 20);

    // The list's own selection changes are not the user's.
    list.SelectAndFocus(2);
    list.SelectAndFocus(5);
    EXPECT_EQ(userSelections.count(), 0);
    EXPECT_EQ(list.GetSelectedCount(), 2);
    EXPECT_EQ(list.IsSelected(5), 1);
    EXPECT_EQ(list.IsSelected(4), 0);
    // Rows run from 0 to 19, so 20 is beyond the end and gives -1, as distinct from 0 for a row
    // that is not selected.
    EXPECT_EQ(list.IsSelected(20), -1);
    // Rows 2 and 5 and the focused object are remembered here, to be compared after the sorting
    // and the changes of view mode.
    const std::vector<const CObjInfo*> selected = list.GetSelectedObjects();
    const CObjInfo* focused = list.GetFocusedObject();
    // A change made directly on the view's selection model counts as the user's. It is the one
    // such change in this test, so the count stays 1 to the end.
    list.CurrentView()->selectionModel()->select(list.Model().index(7, 0),
                                                 QItemSelectionModel::Select);
    EXPECT_EQ(userSelections.count(), 1);
    // Passing false takes row 7 out again, and since the list does this itself, it is not reported
    // as the user's change.
    list.SelectObjects({list.Model().List().GetObjectAt(7)}, false);

    // Header clicks sort; a second click on the sort column turns it round; the selection
    // stays on its objects.
    QHeaderView* header = static_cast<QTableView*>(list.CurrentView())->horizontalHeader();
    // Emitting the header's signal stands in for a mouse click. The cast holds because the details
    // view is a table.
    emit header->sectionClicked(2);
    const std::vector<std::string> ascending = Names(list);
    emit header->sectionClicked(2);
    // The third click turns the order round again, back to that of the first, so the names must
    // match those saved after it.
    emit header->sectionClicked(2);
    EXPECT_EQ(Names(list), ascending);
    EXPECT_EQ(list.GetSelectedObjects().size(), 2u);

    // Details to list and back keeps the selection and the last sort.
    list.SetViewMode(CObjectList::modeList, true);
    EXPECT_EQ(list.Model().columnCount(), 1);
    list.SetViewMode(CObjectList::modeDetails, true);
    EXPECT_EQ(Names(list), ascending);
    std::vector<const CObjInfo*> now = list.GetSelectedObjects();
    std::vector<const CObjInfo*> before = selected;
    // The remembered selection dates from before the sort, and the list reports in row order.
    // Sorting both by address compares which objects are selected and leaves their order out.
    std::sort(now.begin(), now.end());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(now, before);
    EXPECT_EQ(list.GetFocusedObject(), focused);
    EXPECT_EQ(userSelections.count(), 1);

    // Columns no width was chosen for fit their contents; a chosen one keeps its width.
    auto* table = static_cast<QTableView*>(list.CurrentView());
    // Fetched again because the list has changed its view mode twice since the header was first
    // taken.
    header = table->horizontalHeader();
    // The Length column was given 60 in its spec and so is not fitted to its contents.
    EXPECT_EQ(header->sectionSize(2), 60);
    const std::pair<int, const char*> widest[] = {{1, "Fragment"}, {3, "In main fragments list"}};
    for (const auto& [fitted, text] : widest) {
        EXPECT_GE(header->sectionSize(fitted), table->fontMetrics().horizontalAdvance(text))
            << text;
        // A fitted width is written back to the caller's columns, which the list works on through
        // the pointer given to Init.
        EXPECT_EQ(columns[static_cast<std::size_t>(fitted)].m_width, header->sectionSize(fitted));
    }

    // Widths: kept only between 11 and 1,999 pixels; the owner hears of every change.
    const int fittedType = columns[1].m_width;
    // Both widths lie outside the limits, so the column keeps its fitted width and stays marked as
    // fitted. The signal is sent all the same, which makes three with the valid change below.
    header->resizeSection(1, 5);
    header->resizeSection(1, 2500);
    EXPECT_EQ(columns[1].m_width, fittedType);
    EXPECT_TRUE(columns[1].m_fitContents);
    header->resizeSection(1, 250);
    EXPECT_EQ(columns[1].m_width, 250);
    EXPECT_FALSE(columns[1].m_fitContents);
    // The width the user chose becomes part of the spec text.
    EXPECT_EQ(columns[1].GetSpec(), "+l$250");
    EXPECT_EQ(columnChanges.count(), 3);
    // Reloading the set keeps the widths the user chose.
    list.Refresh(mainSet, true);
    EXPECT_EQ(columns[1].m_width, 250);
    EXPECT_EQ(header->sectionSize(1), 250);
    EXPECT_EQ(columnChanges.count(), 3);

    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the command can be counted at once.
    QApplication::sendEvent(list.CurrentView(), &del);
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.front().front().toInt(), static_cast<int>(app::cmd::kDelete));

    list.InvertSelection();
    // Two of the twenty rows were selected, so the other 18 are now.
    EXPECT_EQ(list.GetSelectedCount(), 18);
    list.SelectAll();
    EXPECT_EQ(list.GetSelectedCount(), 20);
    list.UnselectAll();
    EXPECT_EQ(list.GetSelectedCount(), 0);
    // FocusData answers with the row of the object, or -1 for null.
    EXPECT_EQ(list.FocusData(selected[0]), list.Model().IndexOf(selected[0]).row());
    EXPECT_EQ(list.FocusData(nullptr), -1);
    EXPECT_EQ(userSelections.count(), 1);
}

TEST_F(ExplorerControls, ObjectListCopiesToTheClipboardAndToFiles) {
    std::vector<XObjListColumn> columns = {XObjListColumn("Name", nullptr, nullptr),
                                           Definition("Length", colLength, "+r")};
    CXObjListBox list;
    list.SetProject(project.get());
    list.Init(1, objMainSet, "MAIN", CObjectList::modeDetails, &columns);
    list.Refresh(mainSet, false);
    list.SelectAndFocus(0);
    const CKySeqFrag& read = *project->GetFragmentList()->front();
    // A row is its cells parted by tabs and ended with CR LF. One row is selected, so this is all
    // that may follow the header line.
    const std::string row = read.m_name + "\t" + std::to_string(read.m_sequence.size()) + "\r\n";

    // The argument true asks for the line of column titles before the rows.
    ASSERT_TRUE(list.CopyToClipboard(true));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text().toStdString(), "Name\tLength\r\n" + row);
    // The same clipboard data carries the rows as rich text too, so the receiving program can take
    // either form.
    EXPECT_TRUE(data->data("text/rtf").startsWith("{\\rtf1\\ansi"));

    test_support::TempFolder folder;
    ChosenFile dialogs;
    RecordingMessages messages;
    // The filter index goes with the format expected: 1 with a text file here, 2 with a rich text
    // file below.
    dialogs.choice = FileDialogChoice{folder / "rows.txt", 1};
    ASSERT_TRUE(list.CopyToFile(true, dialogs, messages));
    EXPECT_EQ(dialogs.title, "Copy To");
    EXPECT_EQ(FileContents(folder / "rows.txt"), "Name\tLength\r\n" + row);
    dialogs.choice = FileDialogChoice{folder / "rows.rtf", 2};
    ASSERT_TRUE(list.CopyToFile(false, dialogs, messages));
    const std::string rtf = FileContents(folder / "rows.rtf");
    // A search backwards that may start only at 0 finds the text only at the very beginning of the
    // file.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
    // In RTF, \qr sets a paragraph to the right, so this shows that the r of the Length column's
    // spec reaches the file, directly before the cell's digits.
    EXPECT_NE(rtf.find("\\qr\\plain\\f3\\fs20\r\n" + std::to_string(read.m_sequence.size())),
              std::string::npos);
    EXPECT_TRUE(messages.warnings.empty());

    // A file that cannot be made is reported and nothing is written; Cancel does nothing.
    dialogs.choice = FileDialogChoice{folder / "missing/rows.txt", 1};
    EXPECT_FALSE(list.CopyToFile(true, dialogs, messages));
    EXPECT_EQ(messages.warnings.size(), 1u);
    dialogs.choice.reset();
    EXPECT_FALSE(list.CopyToFile(true, dialogs, messages));
    // Still the one warning from the failed file: Cancel adds none.
    EXPECT_EQ(messages.warnings.size(), 1u);
}

TEST_F(ExplorerControls, EveryObjectKindShowsAnImageOfItsOwnInTheListAndTheTree) {
    const std::vector<std::int32_t> kinds{objMainSet,
                                          objAssembly,
                                          objFragment,
                                          objFragmentInContig,
                                          objFragmentUnassembled,
                                          objFragmentNotParticipated,
                                          objContig};
    // Both sizes are checked, since two icons that differ at 32 pixels could still look alike at
    // 16.
    for (const int size : {16, 32}) {
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const QImage image = Shown(ObjectTypeIcon(kinds[i]), size);
            ASSERT_EQ(image.size(), QSize(size, size)) << kinds[i];
            // Compares each kind with those before it, so each pair is met once: 21 pairs for the
            // seven kinds at each size.
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_NE(image, Shown(ObjectTypeIcon(kinds[j]), size))
                    << kinds[i] << " looks like " << kinds[j] << " at " << size;
            }
        }
    }
    // A contig's entry in a contig's own list is a contig.
    EXPECT_EQ(Shown(ObjectTypeIcon(objContigItem), 16), Shown(ObjectTypeIcon(objContig), 16));

    // The list shows each entry with its kind's image, in every view mode.
    std::vector<XObjListColumn> columns = FragmentColumns();
    CXObjListBox list;
    list.SetProject(project.get());
    std::set<std::int32_t> seen;
    // The braces copy both entries, and the copies last for the whole loop.
    for (const CObjInfo& set : {mainSet, Assembly(first)}) {
        for (const int mode : {CObjectList::modeDetails, CObjectList::modeLargeIcons}) {
            list.Init(1, set.m_type, set.m_name, mode, &columns);
            list.Refresh(set, false);
            const ObjectListModel& model = list.Model();
            // An empty list would pass the loop below without comparing anything.
            ASSERT_GT(model.rowCount(), 0);
            for (int row = 0; row < model.rowCount(); ++row) {
                const std::int32_t type = model.List().GetObjectAt(row)->m_type;
                seen.insert(type);
                const auto icon =
                    model.data(model.index(row, 0), Qt::DecorationRole).value<QIcon>();
                EXPECT_EQ(Shown(icon, 16), Shown(ObjectTypeIcon(type), 16)) << type;
            }
        }
    }
    // Proves that the rows compared included both fragments and contigs.
    EXPECT_TRUE(seen.contains(objFragment) && seen.contains(objContig));
    // The set tree's root is the project.
    CXSetListBox tree;
    tree.SetProject(project.get());
    const QModelIndex root = tree.FindSetItem("MAIN");
    EXPECT_EQ(Shown(root.data(Qt::DecorationRole).value<QIcon>(), 16),
              Shown(ObjectTypeIcon(objMainSet), 16));
    // The menu of a drop shows the images of its choices.
    const std::unique_ptr<QMenu> drop = MakeDropMenu(nullptr);
    for (const QAction* action : drop->actions()) {
        // Separators have no image and are let through; each other entry of the menu must have
        // one.
        EXPECT_TRUE(action->isSeparator() || !action->icon().isNull())
            << action->text().toStdString();
    }
}

TEST_F(ExplorerControls, SetTreeWidgetSelectsTheRootAndKeepsItsView) {
    CXSetListBox tree;
    QSignalSpy userSelections(&tree, &CXSetListBox::selectionChangedByUser);
    tree.SetProject(project.get());
    // Setting the project selects the root by itself, and the spy must not count that as the
    // user's choice.
    EXPECT_EQ(tree.GetSelectedDescriptor()->m_name, "MAIN");
    const QModelIndex a2 = tree.FindSetItem(second->GetAssembly()->m_name);
    ASSERT_TRUE(a2.isValid());
    // SelectSetItem answers 1 when it selects the item, and -1 further down for an invalid index.
    EXPECT_EQ(tree.SelectSetItem(a2), 1);
    tree.SetView(CSetTree::historyView);  // the current view: not even the selection changes
    EXPECT_EQ(tree.GetSelectedDescriptor()->m_name, second->GetAssembly()->m_name);
    tree.SetView(CSetTree::contentView);
    // A real change of view puts the selection back on the root, so the second assembly is no
    // longer selected.
    EXPECT_EQ(tree.GetSelectedDescriptor()->m_name, "MAIN");
    EXPECT_EQ(tree.SelectSetItem(QModelIndex()), -1);
    EXPECT_EQ(userSelections.count(), 0);
    EXPECT_TRUE(tree.RenameItem(tree.FindSetItem(first->GetAssembly()->m_name), "Renamed"));
    // The name is found although the case differs: "Renamed" was set, "renamed" is looked for.
    EXPECT_TRUE(tree.FindSetItem("renamed").isValid());
    // The root stands for the project's main set and refuses a rename.
    EXPECT_FALSE(tree.RenameItem(tree.FindSetItem("MAIN"), "x"));
}

TEST_F(ExplorerControls, SetTreeDropTargetFeedback) {
    CXSetListBox tree;
    tree.resize(300, 300);
    tree.SetProject(project.get());
    // Items under a collapsed parent have an empty rectangle, so without this the points taken
    // below would not lie on the assemblies. The size set above gives them room.
    tree.expandAll();
    const std::string a1 = first->GetAssembly()->m_name;
    const std::string a2 = second->GetAssembly()->m_name;
    const QModelIndex root = tree.FindSetItem("MAIN");
    const QModelIndex item1 = tree.FindSetItem(a1);
    const QModelIndex item2 = tree.FindSetItem(a2);
    const QPoint over1 = tree.visualRect(item1).center();
    const QPoint over2 = tree.visualRect(item2).center();

    // From outside any set: the root is the target unless an assembly is under the point.
    EXPECT_TRUE(tree.DragEnter(tree.visualRect(root).center(), ""));
    EXPECT_TRUE(tree.Model().IsDropHighlighted(root));
    // While a drag is over the tree, the highlight takes the place of the selection; DragFinish
    // brings the selection back, as the check of "MAIN" shows.
    EXPECT_FALSE(tree.selectionModel()->hasSelection());
    // With the root as the target, DragFinish returns null although the drag was accepted; an
    // assembly is returned as its entry, as at the end of this test.
    EXPECT_EQ(tree.DragFinish(), nullptr);
    EXPECT_FALSE(tree.Model().IsDropHighlighted(root));
    EXPECT_EQ(tree.GetSelectedDescriptor()->m_name, "MAIN");

    // From Assembly 2: Assembly 1 takes the drop, Assembly 2 itself and the root do not.
    EXPECT_FALSE(tree.DragEnter(over2, a2));
    EXPECT_FALSE(tree.Model().IsDropHighlighted(item2));
    EXPECT_TRUE(tree.DragOver(over1));
    EXPECT_TRUE(tree.Model().IsDropHighlighted(item1));
    // Moving on to an item that refuses the drop must also take the highlight off the item left
    // behind.
    EXPECT_FALSE(tree.DragOver(over2));
    EXPECT_FALSE(tree.Model().IsDropHighlighted(item1));
    // Back over the first assembly, so that the drag ends on an item that accepts it.
    EXPECT_TRUE(tree.DragOver(over1));
    const CObjInfo* target = tree.DragFinish();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->m_name, a1);
    EXPECT_FALSE(tree.Model().IsDropHighlighted(item1));
    EXPECT_EQ(tree.GetSelectedDescriptor()->m_name, "MAIN");
}

TEST(ExplorerTableBox, ColumnWidthsLiveInTheProfile) {
    platform::MemoryProfile profile;
    // A width is stored under the table's name as the section and the column's title as the key.
    profile.WriteInt("ObjectPropsPage Table", "Value", 240);
    CXTableBox table;
    // Attach refuses a table without a name and a table without columns.
    EXPECT_FALSE(table.Attach(profile, "", {"Property"}));
    EXPECT_FALSE(table.Attach(profile, "ObjectPropsPage Table", {}));
    ASSERT_TRUE(table.Attach(profile, "ObjectPropsPage Table", {"Property", "Value"}));
    // Property has no stored width and gets 100. That default is not written to the profile, as
    // the check two lines down shows.
    EXPECT_EQ(table.columnWidth(0), 100);
    EXPECT_EQ(table.columnWidth(1), 240);
    EXPECT_FALSE(profile.GetInt("ObjectPropsPage Table", "Property").has_value());
    // Rows are numbered from 0, and the number of the new row is returned.
    EXPECT_EQ(table.AddRow2("Length", "1234"), 0);
    EXPECT_EQ(table.AddRow3("a", "b", "c"), 1);  // a third cell beyond the columns is dropped
    EXPECT_EQ(table.topLevelItem(0)->text(1), "1234");
    // Widths of 5 and 2000 are too small and too large to be stored, so the profile keeps 240
    // until a usable width such as 180 comes.
    table.header()->resizeSection(1, 5);
    table.header()->resizeSection(1, 2000);
    EXPECT_EQ(profile.GetInt("ObjectPropsPage Table", "Value"), 240);
    table.header()->resizeSection(1, 180);
    EXPECT_EQ(profile.GetInt("ObjectPropsPage Table", "Value"), 180);
}

TEST(ExplorerIconCombos, EntriesAndDrawing) {
    // Four images of solid colours, red transparent.
    QImage strip(64, 16, QImage::Format_RGB32);
    strip.fill(Qt::blue);
    CXTableComboBox combo(strip, QColor(255, 0, 0));
    EXPECT_EQ(combo.AddString("Enzyme table"), 0);
    EXPECT_EQ(combo.AddItem("Molecules", 1), 1);
    EXPECT_EQ(combo.AddSubItem("Sub", 2), 2);
    EXPECT_EQ(combo.AddSubItemAt("Deeper", 3, -9), 3);
    // Goes in at the top and moves the other entries down by one, so the indexes used below are
    // one higher than those returned above.
    EXPECT_EQ(combo.InsertString(0, "plain"), 0);
    // An entry's text holds its level as leading blanks and its image in brackets. Sub items add
    // nine to the image number given: 2 becomes 11 for "Sub", and -9 becomes 0 for "Deeper", which
    // stands at level 3. "plain" was inserted as it is, without an image.
    const std::vector<std::string> texts = {"plain", "[2] Enzyme table", "[1] Molecules",
                                            " [11] Sub", "   [0] Deeper"};
    for (int i = 0; i < combo.count(); ++i) {
        EXPECT_EQ(combo.itemText(i).toStdString(), texts[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(combo.GetEntryText(3), "Sub");
    EXPECT_EQ(combo.GetEntryText(1), "Enzyme table");
    EXPECT_EQ(combo.GetEntryImage(2), 1);
    // The text still says 11, but a number that high is reported as image 0. The same goes for 21
    // and -1 set as item data below.
    EXPECT_EQ(combo.GetEntryImage(3), 0);
    combo.setItemData(2, 21);
    EXPECT_EQ(combo.GetEntryImage(2), 0);
    combo.setItemData(2, -1);
    EXPECT_EQ(combo.GetEntryImage(2), 0);

    // An image beyond the list is not drawn; the text still starts after the indentation.
    const auto firstInk = [&](const QString& entry) {
        QImage image(200, 16, QImage::Format_RGB32);
        image.fill(combo.palette().color(QPalette::Base));
        {
            // The inner block ends the painter before the pixels are read, so that the drawing is
            // finished by then.
            QPainter painter(&image);
            combo.PaintEntry(painter, image.rect(), entry, false, true);
        }
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixel(x, y) != combo.palette().color(QPalette::Base).rgb())
                    return x;
            }
        }
        return -1;
    };
    const int plain = firstInk("  Text");
    // Two leading blanks shift the text by two indentation steps. Both entries use the same word,
    // so any space before its first letter cancels out.
    EXPECT_EQ(plain, firstInk("Text") + 2 * CIconTextComboBoxDB::kIndentStep);
    // Image 7 does not exist among the four, and the text must stand exactly where it does without
    // an image.
    EXPECT_EQ(firstInk("  [7] Text"), plain);
    // Image 1 exists, so the first ink is now the blue image, two pixels after the indentation.
    EXPECT_EQ(firstInk("  [1] Text"), 2 * CIconTextComboBoxDB::kIndentStep + 2);  // the image
}
