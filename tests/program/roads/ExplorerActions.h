#pragma once

// A user's roads through the explorer, one action each, for tests that walk the whole program:
// the Edit dialog of a read or a contig, a rename in the list or the set tree (F2, a name typed
// into the editor in place, Return or Escape), the project saved and saved under another name,
// another project opened from its file or from the recent files, reads added from trace files,
// files dropped from outside onto the list, the list's reads dragged onto another read, and a
// read's reverse complement. Each goes through the program's real windows: the explorer's
// commands, keys through the window's shortcut handling, the dialogs the program shows. Each
// answers the dialogs of its own road (the Edit dialog, the file dialog), through an answer that
// takes no other window, and leaves the message boxes and the edit question to the caller, who
// answers them with an answer of its own that lives beside it (tests/support/ModalAnswer.h) and
// leaves the file dialogs and the Edit dialog alone. Each tells whether the road could be
// taken; what the program did on it is the caller's to look at.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/AppShell.h"
#include "app/api/CommandIds.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ExplorerMenus.h"
#include "explorer/ExplorerRouting.h"
#include "explorer/ExplorerWindows.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectCommands.h"
#include "explorer/ObjectListModel.h"
#include "explorer/ObjectMimeData.h"
#include "explorer/SetListBox.h"
#include "explorer/model/ObjectExchange.h"
#include "records/explorer/ObjInfo.h"
#include "seqdialogs/FragmentDialogs.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"

namespace road_actions {

namespace cmd = app::cmd;

// --- Where the object is -----------------------------------------------------------------------

// An object the explorer's list shows: a read, by its key, in the main set, or a contig, by its
// id, in the set of its assembly.
struct Object {
    enum class Kind { read, contig };
    Kind kind = Kind::read;
    std::int32_t id = 0;
};
inline Object Read(std::int32_t key) {
    return {Object::Kind::read, key};
}
inline Object Contig(std::int32_t id) {
    return {Object::Kind::contig, id};
}

// The row of the explorer's list that shows the object (of its kind: a set also shows the
// assemblies under it); -1 when none does.
inline int RowOf(explorer::CExplorerFrame& explorer, Object object) {
    const auto& model = explorer.List().Model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const CObjInfo* entry = model.ObjectAt(model.index(row, 0));
        if (entry != nullptr && entry->m_id == object.id &&
            (object.kind == Object::Kind::read ? IsFragmentType(entry->m_type)
                                               : IsContigType(entry->m_type))) {
            return row;
        }
    }
    return -1;
}

// Shows the set of the assembly in the list, as a click on its item in the set tree does; false
// when the tree has no such item.
inline bool ShowAssemblySet(explorer::CExplorerFrame& explorer, const std::string& name) {
    explorer::CXSetListBox& tree = explorer.Tree();
    const QModelIndex item = tree.FindSetItem(name);
    if (!item.isValid()) {
        return false;
    }
    tree.setFocus();
    tree.selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    explorer.SetActivePane(explorer::CExplorerFrame::Pane::list);
    return true;
}

// Shows the set the object stands in (the main set for a read, its assembly's for a contig) in
// the list, the active pane; the object's row, -1 when the project or the set lacks it.
inline int ShowRowOf(const app::SequenceApp& application, explorer::CExplorerFrame& explorer,
                     Object object) {
    const CKySeqProject* project = application.GetProject();
    if (project == nullptr) {
        return -1;
    }
    if (object.kind == Object::Kind::read) {
        explorer.ShowMainSet();
    } else {
        const CKyContig* contig = project->FindContigById(std::to_string(object.id));
        const CAssemblyTree* node = contig != nullptr ? contig->GetAssembly() : nullptr;
        const CAssembly* assembly = node != nullptr ? node->GetAssembly() : nullptr;
        if (assembly == nullptr || !ShowAssemblySet(explorer, assembly->m_name)) {
            return -1;
        }
    }
    program_test::ShowList(explorer);
    return RowOf(explorer, object);
}

namespace detail {

// Makes the explorer the active window, as the user's click on it does, once the window system
// has delivered what it still holds (an activation of another window the program asked for);
// whether it became active.
inline bool Activate(explorer::CExplorerFrame& explorer) {
    QCoreApplication::processEvents();
    return program_test::ActivateExplorer(explorer);
}

// Answers, while it lives, the modal windows of type Dialog that open (once each) with the
// function, and no other window; `shown` counts them. A dialog the function left open is
// rejected, as the user gives up.
template <class Dialog>
class DialogAnswer {
public:
    explicit DialogAnswer(std::function<void(Dialog&)> answer)
        : answer_([this, answer = std::move(answer)](QWidget& modal) {
              auto* dialog = dynamic_cast<Dialog*>(&modal);
              if (dialog == nullptr) {
                  return;
              }
              ++shown;
              const QPointer<Dialog> open(dialog);
              answer(*dialog);
              if (!open.isNull() && open->isVisible()) {
                  open->reject();
              }
          }) {}

    int shown = 0;

private:
    test_support::ModalAnswer answer_;
};

// Chooses the path in a file dialog and accepts it, as a name typed into its name box and OK do.
inline void ChoosePath(QFileDialog& files, const std::string& path) {
    files.selectFile(QString::fromStdString(path));
    QMetaObject::invokeMethod(&files, "accept");
}

// Chooses the paths in a file dialog that takes several files: its folder is the first path's,
// and the names go into its name box, each quoted (a file of another folder with its whole path).
inline void ChoosePaths(QFileDialog& files, const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return;
    }
    const QDir folder = QFileInfo(QString::fromStdString(paths.front())).absoluteDir();
    files.setDirectory(folder);
    QString typed;
    for (const std::string& path : paths) {
        const QFileInfo file(QString::fromStdString(path));
        const QString name =
            file.absoluteDir() == folder ? file.fileName() : file.absoluteFilePath();
        typed += "\"" + name + "\" ";
    }
    auto* box = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (box == nullptr) {
        return;
    }
    // Typed into the box while it has the keys, as the user types: the dialog leaves the text
    // as it is (it writes the names of the files it selects over a box without the keys).
    QApplication::setActiveWindow(&files);
    box->setFocus();
    box->setText(typed);
    QMetaObject::invokeMethod(&files, "accept");
}

// Types the text into a line edit over what it held, as a user selects it all and types.
inline void TypeOver(QLineEdit& edit, const std::string& text) {
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, QString::fromStdString(text));
}

// Runs the main loop until what the explorer queued for after the user's last event (a rename
// once its editor has closed, the assembly of a drop once the drag has ended) has run, and `done`
// holds; whether it did.
inline bool RunQueuedWork(
    explorer::CExplorerFrame& explorer, const std::function<bool()>& done = [] { return true; }) {
    const QPointer<explorer::CExplorerFrame> open(&explorer);
    return program_test::RunMainLoopUntil(
        [&] { return (open.isNull() || !open->HasQueuedWork()) && done(); });
}

}  // namespace detail

// --- Edit... -----------------------------------------------------------------------------------

// How the user answers the Edit dialog: OK after typing the description (and the name, when one
// is given) over what the dialog showed, or Cancel.
struct EditAnswer {
    bool ok = true;
    std::string description;
    std::optional<std::string> name;
};

// Runs the explorer's Edit... on the object's row and answers its dialog as `answer` says. A
// name the program refuses (a box the caller answers) keeps the dialog open: the user then gives
// up with Cancel. Whether the dialog came up. Boxes the edit brings (an open window of the object
// told it is reloaded) are the caller's.
inline bool EditObject(app::SequenceApp& application, explorer::CExplorerFrame& explorer,
                       Object object, const EditAnswer& answer) {
    const int row = ShowRowOf(application, explorer, object);
    if (row < 0) {
        return false;
    }
    detail::DialogAnswer<seqdialogs::CEditFragDialog> edit(
        [&answer](seqdialogs::CEditFragDialog& dialog) {
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            if (buttons == nullptr) {
                return;
            }
            if (!answer.ok) {
                if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) {
                    cancel->click();
                }
                return;
            }
            if (answer.name) {
                detail::TypeOver(*dialog.NameEdit(), *answer.name);
            }
            detail::TypeOver(*dialog.DescriptionEdit(), answer.description);
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) {
                ok->click();
            }
            if (dialog.isVisible()) {
                if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) {
                    cancel->click();
                }
            }
        });
    program_test::RunOnRows(explorer, {row}, cmd::kEdit);
    return edit.shown > 0;
}

// --- Rename ----------------------------------------------------------------------------------

// How the user ends a rename in place: Return gives the name typed, Escape gives up.
enum class RenameEnd { giveName, giveUp };

namespace detail {

// Presses F2 in the active explorer, as the user does, types the name into the editor that
// opened in place and ends it; then runs the main loop until the rename has run. Whether the
// editor opened.
inline bool RenameWithF2(explorer::CExplorerFrame& explorer, const std::string& name,
                         RenameEnd end) {
    QTest::keyClick(explorer.windowHandle(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (editor == nullptr || editor->window() != &explorer) {
        return false;
    }
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromStdString(name));
    QTest::keyClick(explorer.windowHandle(),
                    end == RenameEnd::giveName ? Qt::Key_Return : Qt::Key_Escape);
    RunQueuedWork(explorer);
    // A refused name opens the editor again, for the user to correct it: the user comes back to
    // the explorer (the box that refused it had the keys) and gives up.
    const QPointer<explorer::CExplorerFrame> open(&explorer);
    if (!open.isNull() && open->EditsName() && detail::Activate(*open)) {
        QTest::keyClick(open->windowHandle(), Qt::Key_Escape);
        RunQueuedWork(*open);
    }
    return true;
}

}  // namespace detail

// Renames the object in the explorer's list: its row selected and current in the list, which
// has the keys, F2, the name typed into the editor in place, Return (or Escape). A name the
// program refuses comes in a box the caller answers. Whether the editor opened; the main loop
// has run until the rename was done.
inline bool RenameInList(app::SequenceApp& application, explorer::CExplorerFrame& explorer,
                         Object object, const std::string& name, RenameEnd end) {
    const int row = ShowRowOf(application, explorer, object);
    if (row < 0 || !detail::Activate(explorer)) {
        return false;
    }
    explorer::CXObjListBox& list = explorer.List();
    list.UnselectAll();
    if (list.SelectAndFocus(row) < 0) {
        return false;
    }
    list.CurrentView()->setFocus();
    explorer.SetActivePane(explorer::CExplorerFrame::Pane::list);
    return detail::RenameWithF2(explorer, name, end);
}

// Renames the assembly in the set tree: its item selected in the tree, which has the keys, F2,
// the name typed into the editor in place, Return (or Escape). As RenameInList otherwise.
inline bool RenameAssemblyInTree(explorer::CExplorerFrame& explorer, const std::string& assembly,
                                 const std::string& name, RenameEnd end) {
    if (!detail::Activate(explorer)) {
        return false;
    }
    explorer::CXSetListBox& tree = explorer.Tree();
    const QModelIndex item = tree.FindSetItem(assembly);
    if (!item.isValid()) {
        return false;
    }
    tree.setFocus();
    if (tree.SelectSetItem(item) < 0) {
        return false;
    }
    explorer.SetActivePane(explorer::CExplorerFrame::Pane::tree);
    return detail::RenameWithF2(explorer, name, end);
}

// --- The project's file ------------------------------------------------------------------------

// Saves the project through the explorer's Save. A project without a file asks for one in the
// file dialog, which is answered with `path` (given up when it is empty). Whether Save ran.
inline bool SaveProject(explorer::CExplorerFrame& explorer, const std::string& path = {}) {
    detail::DialogAnswer<QFileDialog> files([&path](QFileDialog& dialog) {
        if (!path.empty()) {
            detail::ChoosePath(dialog, path);
        }
    });
    return explorer.RunCommand(cmd::kSave);
}

// Saves the project under the path through the explorer's Save As, its file dialog answered with
// the path (an existing file is the caller's to answer, in the dialog's box). Whether the dialog
// came up.
inline bool SaveProjectAs(explorer::CExplorerFrame& explorer, const std::string& path) {
    detail::DialogAnswer<QFileDialog> files(
        [&path](QFileDialog& dialog) { detail::ChoosePath(dialog, path); });
    explorer.RunCommand(cmd::kSaveAs);
    return files.shown > 0;
}

// Opens the project file through the explorer's Open, its file dialog answered with the path;
// the open project's windows and the project ask their questions (the caller's) after it.
// Whether the dialog came up.
inline bool OpenProject(explorer::CExplorerFrame& explorer, const std::string& path) {
    detail::DialogAnswer<QFileDialog> files(
        [&path](QFileDialog& dialog) { detail::ChoosePath(dialog, path); });
    explorer.RunCommand(cmd::kOpenProject);
    return files.shown > 0;
}

// Opens the recent file of the path from the explorer's File menu: its Recent Files menu shown,
// as the pointer that rests on it shows it, and a click on the path's entry. Whether the menu
// listed the path.
inline bool OpenRecentFile(explorer::CExplorerFrame& explorer, const std::string& path) {
    if (!detail::Activate(explorer)) {
        return false;
    }
    auto* recent = explorer.menuBar()->findChild<QMenu*>(explorer::kRecentFilesMenuName);
    if (recent == nullptr) {
        return false;
    }
    recent->popup(explorer.mapToGlobal(QPoint(0, 0)));
    if (!QTest::qWaitForWindowExposed(recent)) {
        recent->hide();
        return false;
    }
    const QString shown = QFile::decodeName(path.c_str());
    QAction* entry = nullptr;
    for (QAction* action : recent->actions()) {
        // "&1 /the/path"
        const QString text = action->text();
        const qsizetype space = text.indexOf(' ');
        if (space >= 0 && text.mid(space + 1) == shown) {
            entry = action;
        }
    }
    if (entry == nullptr) {
        recent->hide();
        return false;
    }
    QTest::mouseClick(recent, Qt::LeftButton, {}, recent->actionGeometry(entry).center());
    if (recent->isVisible()) {
        recent->hide();
        return false;
    }
    return true;
}

// --- Reads in ------------------------------------------------------------------------------------

// Adds the files' reads through one of the explorer's Add Fragments commands ("From SCF
// file..." unless another is given), the files chosen in its file dialog (named in its name box;
// a file of another folder than the first's with its whole path). Boxes the import brings are
// the caller's. Whether the dialog came up.
inline bool AddReadFiles(explorer::CExplorerFrame& explorer, const std::vector<std::string>& paths,
                         cmd::Id command = cmd::kAddScf) {
    detail::DialogAnswer<QFileDialog> files(
        [&paths](QFileDialog& dialog) { detail::ChoosePaths(dialog, paths); });
    explorer.RunCommand(command);
    return files.shown > 0;
}

// Drops the files onto the explorer's list from outside the program, as the window system
// delivers a drop of another program's files (a list of their addresses): the drag enters the
// list's viewport with the left button down, moves to its middle and drops there. Reads are
// added to the main set; a project file is opened, replacing the open project (the questions of
// its windows and of the project are the caller's). Whether the list took the drop.
inline bool DropFilesOnList(explorer::CExplorerFrame& explorer,
                            const std::vector<std::string>& paths) {
    program_test::ShowList(explorer);
    const QPointer<QWidget> viewport = explorer.List().CurrentView()->viewport();
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths) {
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
    data.setUrls(urls);
    const QPoint at = viewport->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    if (!enter.isAccepted() || viewport.isNull()) {
        return false;
    }
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    if (!move.isAccepted() || viewport.isNull()) {
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

// --- Drags inside the explorer -----------------------------------------------------------------

// The property of the explorer window that holds where the user's pointer goes while a drag of
// ExplorerWithDrags runs (a global point); the drag drops nowhere without it.
inline constexpr const char* kDragGoesTo = "qvRoadDragGoesTo";

// What the last drag of the explorer's list did, as ExplorerWithDrags runs it.
struct DragSeen {
    bool ran = false;
    bool dropped = false;
    bool released = false;
};
inline DragSeen& LastDrag() {
    static DragSeen seen;
    return seen;
}

namespace detail {

// The pane's viewport of the explorer under the global point (the list's, the set tree's), or
// null.
inline QWidget* ViewportAt(explorer::CExplorerFrame& explorer, QPoint global) {
    for (QWidget* viewport :
         {explorer.List().CurrentView()->viewport(), explorer.Tree().viewport()}) {
        if (viewport->isVisible() && viewport->rect().contains(viewport->mapFromGlobal(global))) {
            return viewport;
        }
    }
    return nullptr;
}

// Runs the drag of the block from the list's view as the window system runs one: the data enters
// the explorer's pane where the pointer goes (kDragGoesTo), moves there and drops; the mouse's
// release reaches the view that took the press once the drag has ended, as the window system
// posts it.
inline Qt::DropAction RunDrag(app::Application& application, QWidget* source,
                              const explorer::ObjectExchangeBlock& block) {
    DragSeen& seen = LastDrag();
    seen = DragSeen{true, false, false};
    auto* view = qobject_cast<QAbstractItemView*>(source);
    auto* explorer =
        source != nullptr ? dynamic_cast<explorer::CExplorerFrame*>(source->window()) : nullptr;
    if (view == nullptr || explorer == nullptr) {
        return Qt::IgnoreAction;
    }
    const QVariant goesTo = explorer->property(kDragGoesTo);
    const QPoint global = goesTo.isValid() ? goesTo.toPoint() : QPoint(-3000, -3000);
    const QPointer<QWidget> pressed = view->viewport();
    const QPointer<QWidget> window = explorer;
    QTimer::singleShot(0, qApp, [pressed, window, global] {
        // The release goes to the widget that took the press, or to its window if it is gone.
        if (QWidget* receiver = !pressed.isNull() ? pressed.data() : window.data()) {
            QTest::mouseRelease(receiver, Qt::LeftButton, Qt::NoModifier,
                                receiver->mapFromGlobal(global));
        }
        LastDrag().released = true;
    });
    QWidget* target = ViewportAt(*explorer, global);
    if (target == nullptr) {
        return Qt::IgnoreAction;
    }
    const QPoint at = target->mapFromGlobal(global);
    const std::unique_ptr<explorer::ObjectsMimeData> data =
        explorer::MakeObjectsMimeData(block, application);
    const QPointer<QWidget> over = target;
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(over, &enter);
    if (!enter.isAccepted() || over.isNull()) {
        return Qt::IgnoreAction;
    }
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(over, &move);
    if (over.isNull()) {
        return Qt::IgnoreAction;
    }
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(over, &drop);
    seen.dropped = drop.isAccepted();
    return drop.isAccepted() ? Qt::CopyAction : Qt::IgnoreAction;
}

}  // namespace detail

// The program's explorer, with drags of its list's objects that run as the window system runs
// them (the offscreen platform runs none): the drag's data goes into the explorer's pane where
// the pointer goes (kDragGoesTo) and drops there. A program started with it
// (program_test::StartWithExplorerList's `makeExplorer`) takes DropReadsOnRead's road.
inline app::ExplorerFactory ExplorerWithDrags() {
    return [](app::Application& application, app::MainFrameHub& hub) {
        auto services = std::make_unique<explorer::ExplorerServices>();
        services->runDrag = [&application](QWidget* source,
                                           const explorer::ObjectExchangeBlock& block) {
            return detail::RunDrag(application, source, block);
        };
        return explorer::MakeExplorerWindow(application, hub, std::move(services));
    };
}

// Drags the reads (by their keys) in the main set's list onto the read `onto`, as the user
// selects them, presses the button on the first and pulls it onto the other read's row: the
// explorer assembles them once the drag has ended. Needs the explorer of ExplorerWithDrags.
// Whether the drop landed on the read; the main loop has run until the drag's release came and
// the assembly was done (its progress and boxes are the caller's).
inline bool DropReadsOnRead(app::SequenceApp& application, explorer::CExplorerFrame& explorer,
                            const std::vector<std::int32_t>& keys, std::int32_t onto) {
    if (keys.empty() || ShowRowOf(application, explorer, Read(onto)) < 0 ||
        !detail::Activate(explorer)) {
        return false;
    }
    std::vector<int> rows;
    for (const std::int32_t key : keys) {
        const int row = program_test::RowOf(explorer, key);
        if (row < 0 || key == onto) {
            return false;
        }
        rows.push_back(row);
    }
    explorer::CXObjListBox& list = explorer.List();
    list.UnselectAll();
    if (list.SelectAndFocus(rows.front()) < 0) {
        return false;
    }
    std::vector<const CObjInfo*> others;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        others.push_back(list.Model().ObjectAt(list.Model().index(rows[i], 0)));
    }
    list.SelectObjects(others, true);
    explorer.SetActivePane(explorer::CExplorerFrame::Pane::list);

    // Both rows in sight, as the user pulls from one to the other.
    QAbstractItemView* view = list.CurrentView();
    QWidget* viewport = view->viewport();
    const QModelIndex from = view->model()->index(rows.front(), 0);
    const QModelIndex to = view->model()->index(program_test::RowOf(explorer, onto), 0);
    const auto inSight = [&] {
        return viewport->rect().contains(view->visualRect(from)) &&
               viewport->rect().contains(view->visualRect(to));
    };
    view->scrollTo(to);
    if (!inSight()) {
        view->scrollTo(from);
    }
    if (!inSight()) {
        return false;
    }
    const QPoint start = view->visualRect(from).center();
    const QPoint end = view->visualRect(to).center();
    LastDrag() = DragSeen{};
    explorer.setProperty(kDragGoesTo, viewport->mapToGlobal(end));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(viewport, end);
    explorer.setProperty(kDragGoesTo, QVariant());
    if (!LastDrag().ran) {
        // No drag started: the button goes up where it went down.
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
        return false;
    }
    detail::RunQueuedWork(explorer, [] { return LastDrag().released; });
    return LastDrag().dropped;
}

// --- The read's reverse complement
// -----------------------------------------------------------------

// Runs the explorer's Make Reverse Complement on the read's row in the main set. Whether it ran.
inline bool ReverseComplement(app::SequenceApp& application, explorer::CExplorerFrame& explorer,
                              std::int32_t key) {
    const int row = ShowRowOf(application, explorer, Read(key));
    return row >= 0 && program_test::RunOnRows(explorer, {row}, cmd::kReverseComplement);
}

}  // namespace road_actions
