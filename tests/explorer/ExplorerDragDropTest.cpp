// Drag and drop in the explorer frame over a real project session of the 20 mutation reads: drop
// events as the window system delivers them to the panes' viewports, drags of the list's objects
// run through the frame's drag seam (which delivers the drop while the drag "runs").

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <variant>

#include "app/api/CommandIds.h"
#include "explorer/ExplorerDragDrop.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectCommands.h"
#include "explorer/ObjectMimeData.h"
#include "explorer/SetListBox.h"
#include "sequencing/assembly/AssemblyJob.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/explorer/ExplorerTestSupport.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

using explorer::MakeObjectsMimeData;
using explorer::ObjectExchangeBlock;
using explorer::ObjectsMimeData;

namespace {

using explorer::CExplorerFrame;
using test_support::MessageBoxAnswer;

// The application whose main frame starts the real assembly worker and attaches its result.
class AssemblingApplication final : public explorer_test::FakeApplication {
public:
    // A notification's argument may hold many types, and only an assembly job matters here.
    // Everything else gets 1 after the base class has seen it, while the two job notifications are
    // answered by the real worker start and the real attach.
    std::intptr_t OnAppNotify(app::AppNotify code,
                              const app::AppNotifyArgument& argument) override {
        // The base class still handles each notification first; its own result is dropped in
        // favour of the one chosen below.
        FakeApplication::OnAppNotify(code, argument);
        CAssemblyJob* const* job = std::get_if<CAssemblyJob*>(&argument);
        // Two different misses are caught here: the argument holds another type, so get_if gives
        // null, or it holds a job pointer that is itself null. Past this point **job may be
        // dereferenced.
        if (job == nullptr || *job == nullptr) {
            return 1;
        }
        if (code == app::AppNotify::startAssembly) {
            // The keys are copied out before the job goes to the worker, so the tests can compare
            // them without touching the job later.
            for (const auto& read : (*job)->m_fragments) {
                startedKeys.push_back(read->m_key);
            }
            return StartAssemblyWorker(**job);
        }
        if (code == app::AppNotify::attachAssembly) {
            // Without a project the test short-circuits to 0, so the attach never dereferences a
            // null project; otherwise the result is that of the attach, as 1 or 0.
            return GetProject() != nullptr && ::AttachAssemblyResult(*GetProject(), **job);
        }
        return 1;
    }

    // Keys of the fragments in each started assembly, appended and never cleared. An empty list
    // therefore means that no assembly was started through the notification, which both object
    // drag tests rely on.
    std::vector<std::int32_t> startedKeys;
};

class ExplorerDragDropTest : public ::testing::Test {
protected:
    // The callbacks must be in place before the services are moved into the frame, and the project
    // gets its 20 reads before the frame is built on the application.
    void SetUp() override {
        auto services = std::make_unique<explorer::ExplorerServices>();
        services->fileDialogs = std::make_unique<explorer_test::ScriptedFileDialogs>();
        services->confirmRawText = [](const std::string&) { return false; };
        // This replaces the drag loop that would wait for the mouse. The block is recorded, then
        // duringDrag runs synchronously and plays the drop target; its result becomes the result
        // of the drag. With no duringDrag set, the drag ends as if nothing had taken it.
        services->runDrag = [this](QWidget* source, const ObjectExchangeBlock& block) {
            dragged.push_back(block);
            EXPECT_NE(source, nullptr);
            return duringDrag ? duringDrag(block) : Qt::IgnoreAction;
        };
        // The menu is never opened. The texts of its actions are recorded in order, and menuAnswer
        // is returned as the chosen command.
        services->runDropMenu = [this](QMenu& menu, QPoint) {
            for (const QAction* action : menu.actions()) {
                menuTexts.push_back(action->text().toStdString());
            }
            return menuAnswer;
        };
        app.NewProjectWithReads(20);
        frame = std::make_unique<CExplorerFrame>(app, app, explorer::ExplorerCommandGroups{},
                                                 std::move(services));
        // The window has to be shown and its pending events handled so that the views are laid
        // out; the tests take drop points from the rectangles of rows and tree items.
        frame->show();
        QApplication::processEvents();
    }

    QWidget* ListViewport() { return frame->List().CurrentView()->viewport(); }
    QWidget* TreeViewport() { return frame->Tree().viewport(); }
    std::size_t Fragments() { return app.GetProject()->GetFragmentList()->size(); }
    std::vector<const CObjInfo*> ListItems() { return frame->List().Model().List().Items(); }
    // The centre of a list row in its viewport.
    QPoint RowPoint(int row) {
        // visualRect gives viewport coordinates, the same ones the drag events carry, so the point
        // can go into an event unchanged. The row should be scrolled into view, or the point falls
        // outside the viewport.
        QAbstractItemView* view = frame->List().CurrentView();
        return view->visualRect(view->model()->index(row, 0)).center();
    }

    // Enter, move and drop as the window system sends them; whether the drop was taken.
    struct Delivered {
        bool entered = false;
        bool dropped = false;
    };
    // All three events are sent even when the first is refused, so a pane must also refuse the
    // drop itself and not count on the enter event having stopped it. Qt creates these events as
    // ignored, so an accepted one was accepted by a handler. The data must outlive the call, since
    // the events only point to it.
    static Delivered Deliver(QWidget* viewport, const QMimeData& data, QPoint at,
                             Qt::MouseButtons buttons = Qt::LeftButton) {
        Delivered result;
        QDragEnterEvent enter(at, Qt::CopyAction, &data, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        result.entered = enter.isAccepted();
        QDragMoveEvent move(at, Qt::CopyAction, &data, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        result.dropped = drop.isAccepted();
        return result;
    }

    // Paths become file URLs, the form in which a file manager offers files. Nothing checks that a
    // file exists, so a missing one can be dropped too.
    static std::unique_ptr<QMimeData> FileUrls(const std::vector<std::string>& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const std::string& path : paths) {
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        }
        data->setUrls(urls);
        return data;
    }

    // Declared before the frame and so destroyed after it, because the frame is built on this
    // object.
    AssemblingApplication app;
    std::unique_ptr<CExplorerFrame> frame;
    std::vector<ObjectExchangeBlock> dragged;
    // What happens while a drag runs. The tests set it to lambdas that capture their locals by
    // reference, so it may only be called before those locals go out of scope.
    std::function<Qt::DropAction(const ObjectExchangeBlock&)> duringDrag;
    std::vector<std::string> menuTexts;
    int menuAnswer = 0;
    test_support::TempFolder temp;
};

TEST_F(ExplorerDragDropTest, DroppedTraceFilesAddFragmentsOnEitherPane) {
    const std::string abi = std::string(QV_TESTDATA_DIR) + "/abi/";
    struct Case {
        const char* pane;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"list", {abi + "310.ab1", abi + "3730.ab1"}},
        {"tree", {explorer_test::MutationReadPath(4)}},
    };
    // Both cases work on the same project, so the count is read anew each time: 20 reads become 22
    // after the two files on the list, then 23 after the one on the tree.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        const std::size_t before = Fragments();
        MessageBoxAnswer boxes(QMessageBox::Ok);
        const std::unique_ptr<QMimeData> data = FileUrls(c.files);
        QWidget* viewport = std::string(c.pane) == "list" ? ListViewport() : TreeViewport();
        const Delivered done = Deliver(viewport, *data, QPoint(5, 5));
        EXPECT_TRUE(done.entered);
        EXPECT_TRUE(done.dropped);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(Fragments(), before + c.files.size());
        EXPECT_EQ(ListItems().size(), Fragments()) << "the list shows the main set anew";
        EXPECT_EQ(frame->GetState().setName, "MAIN");
        EXPECT_TRUE(app.GetProjectDoc()->IsModified());
    }
}

TEST_F(ExplorerDragDropTest, BrokenAndUnreadableFilesAreNamedAndChangeNothing) {
    const std::string fake = std::string(QV_TESTDATA_DIR) + "/abi/fake.ab1";
    // Only the path is built; no file is written there, so reading it has to fail.
    const std::string missing = temp / "gone.scf";
    const std::size_t before = Fragments();
    // Cleared first, so that a modified flag at the end could only come from the drop.
    app.GetProjectDoc()->SetModifiedFlag(false);
    MessageBoxAnswer boxes(QMessageBox::Ok);
    // The temporary mime data lives until the end of this full expression, which covers all three
    // events.
    Deliver(ListViewport(), *FileUrls({fake, missing}), QPoint(5, 5));
    ASSERT_EQ(boxes.shown.size(), 1u) << "the failures come in one message";
    EXPECT_NE(boxes.shown[0].text.find("fake.ab1"), std::string::npos) << boxes.shown[0].text;
    EXPECT_NE(boxes.shown[0].text.find("gone.scf"), std::string::npos) << boxes.shown[0].text;
    EXPECT_EQ(Fragments(), before);
    EXPECT_FALSE(app.GetProjectDoc()->IsModified());
}

TEST_F(ExplorerDragDropTest, TextOnTheTreeIsImportedAsASequence) {
    const std::size_t before = Fragments();
    QMimeData text;
    // A FASTA record: the name ends at the first blank, so the rest of the header line must not
    // show up in m_name, and the line break must not show up in the sequence.
    text.setText(">dropped-read a read from a mail\nACGTACGTTTGACAGGT\n");
    MessageBoxAnswer boxes(QMessageBox::Ok);
    const Delivered done = Deliver(TreeViewport(), text, QPoint(5, 5));
    EXPECT_TRUE(done.dropped);
    EXPECT_TRUE(boxes.shown.empty());
    // The count has to hold before back() is read, as only then is the last fragment the imported
    // one.
    ASSERT_EQ(Fragments(), before + 1);
    EXPECT_EQ(app.GetProject()->GetFragmentList()->back()->m_name, "dropped-read");
    EXPECT_EQ(app.GetProject()->GetFragmentList()->back()->m_sequence, "ACGTACGTTTGACAGGT");
    EXPECT_EQ(ListItems().size(), Fragments());
}

TEST_F(ExplorerDragDropTest, OtherDataIsRefused) {
    const std::size_t before = Fragments();
    QMimeData other;
    // A private format with neither URLs, text nor this program's objects, so neither pane has
    // anything to take.
    other.setData(QStringLiteral("application/x-other-program"), QByteArray("ACGT"));
    for (QWidget* viewport : {ListViewport(), TreeViewport()}) {
        const Delivered done = Deliver(viewport, other, QPoint(5, 5));
        EXPECT_FALSE(done.entered);
        EXPECT_FALSE(done.dropped);
    }
    EXPECT_EQ(Fragments(), before);
}

TEST_F(ExplorerDragDropTest, ARightButtonDropAsksCopyOrCancel) {
    const std::string read = explorer_test::MutationReadPath(6);
    const std::size_t before = Fragments();
    struct Case {
        int answer;
        std::size_t added;
    };
    // The same read is offered three times. The first two answers add nothing and the last adds
    // one, which is why the total after the loop is before + 1.
    for (const Case c : {Case{0, 0}, Case{static_cast<int>(app::cmd::kDropCancel), 0},
                         Case{static_cast<int>(app::cmd::kDropCopyHere), 1}}) {
        SCOPED_TRACE(c.answer);
        // The recorder only appends, so without this the second round would compare six entries
        // with the expected three.
        menuTexts.clear();
        menuAnswer = c.answer;
        const std::size_t start = Fragments();
        Deliver(TreeViewport(), *FileUrls({read}), QPoint(5, 5), Qt::RightButton);
        EXPECT_EQ(menuTexts, (std::vector<std::string>{"&Copy Here", "", "Cancel"}));
        EXPECT_EQ(Fragments(), start + c.added);
    }
    EXPECT_EQ(Fragments(), before + 1);
}

TEST_F(ExplorerDragDropTest, ObjectsDroppedOnAnotherObjectOfTheListAreAssembled) {
    const std::vector<const CObjInfo*> items = ListItems();
    ASSERT_EQ(items.size(), 20u);
    frame->SetActivePane(CExplorerFrame::Pane::list);
    frame->SelectListItems({items[0], items[1]});
    // The id is copied now because the frame goes on to show the new assembly, and the pointers
    // taken from the main set's list should not be relied on after that.
    const std::int32_t target = items[2]->m_id;
    std::vector<bool> accepted;
    std::vector<int> highlighted;
    // Runs inside StartListDrag, so accepted and highlighted are filled by the time that call
    // returns.
    duringDrag = [&](const ObjectExchangeBlock& block) {
        const std::unique_ptr<ObjectsMimeData> data = MakeObjectsMimeData(block, app);
        // Over a dragged object the drop is refused; over another object it is taken, and that
        // object shows as the target.
        for (int row : {1, 2}) {
            QDragMoveEvent move(RowPoint(row), Qt::CopyAction, data.get(), Qt::LeftButton,
                                Qt::NoModifier);
            QDragEnterEvent enter(RowPoint(row), Qt::CopyAction, data.get(), Qt::LeftButton,
                                  Qt::NoModifier);
            // The enter event goes first, although it is built second, because a view expects it
            // before any move. Row 1 is among the dragged objects and gives false and -1; row 2 is
            // not and gives true and 2.
            QApplication::sendEvent(ListViewport(), &enter);
            QApplication::sendEvent(ListViewport(), &move);
            accepted.push_back(move.isAccepted());
            highlighted.push_back(frame->List().Model().DropHighlight());
        }
        // What the list shows of the target: the highlight's colour along the top of its row.
        const QRect targetRow = frame->List().CurrentView()->visualRect(
            frame->List().CurrentView()->model()->index(2, 0));
        // grab paints the viewport at once, so the highlight can be checked in the middle of the
        // drag without returning to the event loop.
        const QImage shown = ListViewport()->grab().toImage();
        EXPECT_EQ(shown.pixelColor(targetRow.center().x(), targetRow.top() + 1),
                  ListViewport()->palette().color(QPalette::Highlight));
        // The pulled object's picture goes with the drag.
        EXPECT_FALSE(frame->DragDrop().DragImage().isNull());
        QDropEvent drop(RowPoint(2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ListViewport(), &drop);
        // The drop's outcome is turned into the action that a real drag would report to its
        // source.
        return drop.isAccepted() ? Qt::CopyAction : Qt::IgnoreAction;
    };
    MessageBoxAnswer boxes(QMessageBox::Ok);
    ASSERT_TRUE(frame->DragDrop().StartListDrag());
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0].objects.size(), 2u) << "the selected objects leave as copies";
    EXPECT_EQ(accepted, (std::vector<bool>{false, true}));
    EXPECT_EQ(highlighted, (std::vector<int>{-1, 2}));
    EXPECT_EQ(frame->List().Model().DropHighlight(), -1) << "the highlight stays after the drag";
    // The assembly starts once the drag has ended.
    for (int i = 0; i < 200 && app.startedKeys.empty(); ++i) {
        QApplication::processEvents();
    }
    // Two dragged objects plus the one under the drop point.
    ASSERT_EQ(app.startedKeys.size(), 3u);
    EXPECT_NE(std::find(app.startedKeys.begin(), app.startedKeys.end(), target),
              app.startedKeys.end())
        << "the object under the drop point joins the dragged ones";
    EXPECT_EQ(app.GetProject()->GetFragmentList()->size(), 20u) << "nothing was copied";
    EXPECT_EQ(frame->GetState().setType, objAssembly);
    EXPECT_EQ(frame->GetState().setName, "Assembly 1");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ExplorerDragDropTest, PullingAnObjectWithTheMouseDragsTheSelection) {
    frame->resize(760, 1400);  // room under the 20 objects
    QApplication::processEvents();
    QWidget* viewport = ListViewport();
    const QPoint start = RowPoint(4);
    // Three times the start distance is clearly past the threshold at which a press and move
    // counts as a drag; with a distance of 10 the mouse moves 30 pixels.
    const QPoint away = start + QPoint(0, 3 * QApplication::startDragDistance());
    // A press on empty space under the objects pulls nothing.
    const QPoint empty(start.x(), viewport->height() - 2);
    // A precondition of this half of the test: if the rows reached down to this point, the press
    // would hit an object and prove nothing.
    ASSERT_FALSE(frame->List().CurrentView()->indexAt(empty).isValid());
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, empty);
    QTest::mouseMove(viewport, empty - QPoint(0, 3 * QApplication::startDragDistance()));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_TRUE(dragged.empty());

    // Nothing was selected beforehand, so the press itself has to select row 4 for exactly that
    // one object to be dragged.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(viewport, away);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, away);
    ASSERT_EQ(dragged.size(), 1u);
    ASSERT_EQ(dragged[0].objects.size(), 1u);
    EXPECT_EQ(dragged[0].objects[0].m_name, ListItems()[4]->m_name);
    EXPECT_EQ(dragged[0].setName, "MAIN");
    EXPECT_EQ(Fragments(), 20u) << "a drag leaves the project as it is";
}

// This run's objects dragged from the main set's list: the tree's root, which takes only what
// comes from outside any set, refuses them; an assembly of the tree shows as their target and
// the drop copies them into the main set.
TEST_F(ExplorerDragDropTest, ObjectsOfThisRunGoOnTheTreeOnlyWhereItsFeedbackTakesThem) {
    // The assembly has to exist before the loop, since the second case looks for its item in the
    // tree.
    ASSERT_NE(app.AssembleAll(), nullptr);
    struct Case {
        const char* over;  // the label of the set, empty for the root
        bool taken;
    };
    for (const Case& c : {Case{"", false}, Case{"Assembly 1", true}}) {
        SCOPED_TRACE(c.over);
        const std::size_t before = Fragments();
        // Each round sets up the main set, the active pane and the selection again, so it does not
        // depend on what the previous drop left on show.
        frame->ShowMainSet();
        frame->SetActivePane(CExplorerFrame::Pane::list);
        frame->SelectListItems({ListItems()[3]});
        const QModelIndex item =
            *c.over == '\0' ? frame->Tree().Model().index(0, 0) : frame->Tree().FindSetItem(c.over);
        ASSERT_TRUE(item.isValid());
        // Scrolling comes before visualRect, because an item out of view would give a point
        // outside the viewport.
        frame->Tree().scrollTo(item);
        const QPoint point = frame->Tree().visualRect(item).center();
        bool highlighted = false;
        duringDrag = [&](const ObjectExchangeBlock& block) {
            const std::unique_ptr<ObjectsMimeData> data = MakeObjectsMimeData(block, app);
            QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(TreeViewport(), &enter);
            QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(TreeViewport(), &move);
            // Read between the move and the drop, while the target is still marked; after the drag
            // the mark must be gone, as checked below.
            highlighted = frame->Tree().Model().IsDropHighlighted(item);
            QDropEvent drop(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(TreeViewport(), &drop);
            return drop.isAccepted() ? Qt::CopyAction : Qt::IgnoreAction;
        };
        MessageBoxAnswer boxes(QMessageBox::Ok);
        ASSERT_TRUE(frame->DragDrop().StartListDrag());
        EXPECT_EQ(highlighted, c.taken);
        EXPECT_EQ(Fragments(), before + (c.taken ? 1 : 0));
        EXPECT_FALSE(frame->Tree().Model().IsDropHighlighted(item));
        EXPECT_TRUE(boxes.shown.empty());
    }
    // The drop on an assembly in the tree copies the object and starts no new assembly, unlike a
    // drop on another object in the list.
    EXPECT_TRUE(app.startedKeys.empty());
}

}  // namespace
