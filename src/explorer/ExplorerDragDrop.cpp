/*
 * Turns the mouse and drag events of the watched viewports into drags of the list's selection and
 * into drops that paste or assemble objects. Events arrive through one event filter, which looks
 * up the viewport's pane and passes them on. Entering judges the dragged data once and keeps the
 * answer in accepted_; each move narrows it to the current point in takenHere_, and the drop needs
 * both. listDragging_ is set only while the drag runner works, and is how the drop side recognises
 * a drag that began in this list.
 */
#include "explorer/ExplorerDragDrop.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/api/CommandIds.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectCommandGroup.h"
#include "explorer/ObjectCommands.h"
#include "explorer/ObjectMimeData.h"
#include "explorer/SetListBox.h"
#include "explorer/assembly/AssemblyCommandGroup.h"

namespace explorer {

using Pane = ExplorerView::Pane;

ExplorerDragDrop::ExplorerDragDrop(QWidget& window, ExplorerView& view,
                                   app::Application& application, DragRunner runDrag,
                                   MenuRunner runMenu)
    : QObject(&window),
      window_(window),
      view_(view),
      app_(application),
      runDrag_(std::move(runDrag)),
      runMenu_(std::move(runMenu)) {
    // The members are tested, not the parameters, which have been moved from. The default runner
    // reads dragImage_ when a drag runs, so it gets the picture StartListDrag has just set.
    if (!runDrag_) {
        runDrag_ = [this](QWidget* source, const ObjectExchangeBlock& block) {
            return StartObjectDrag(source, block, app_, dragImage_);
        };
    }
    if (!runMenu_) {
        runMenu_ = [](QMenu& menu, QPoint globalPos) {
            const QAction* chosen = menu.exec(globalPos);
            return chosen != nullptr ? chosen->data().toInt() : 0;
        };
    }
}

void ExplorerDragDrop::Watch(QWidget* viewport, Pane pane) {
    viewport->setAcceptDrops(true);
    viewport->installEventFilter(this);
    watched_[viewport] = pane;
}

void ExplorerDragDrop::WatchPanes(CXSetListBox& tree, CXObjListBox& list) {
    Watch(tree.viewport(), Pane::tree);
    for (QAbstractItemView* view : list.findChildren<QAbstractItemView*>()) {
        // A QHeaderView is itself a QAbstractItemView, so the search finds headers too. Unskipped,
        // a press on a column title could begin a drag of objects.
        if (qobject_cast<QHeaderView*>(view) == nullptr) {
            Watch(view->viewport(), Pane::list);
        }
    }
}

bool ExplorerDragDrop::StartListDrag() {
    const ExplorerState& state = view_.GetState();
    ObjectExchangeBlock block;
    block.token = RunExchangeToken().Text();
    block.dataKind = state.dataKind;
    block.setType = state.setType;
    block.setName = state.setName;
    // The objects are copied into the block, so it does not depend on the list's pointers while
    // the drag runs.
    for (const CObjInfo* object : view_.List().GetSelectedObjects()) {
        block.objects.push_back(*object);
    }
    if (block.objects.empty()) {
        return false;
    }
    // The picture and the flag must be set before the runner starts: enter, move and drop events
    // reach this filter while it is still running, and they read the flag.
    dragImage_ = view_.List().DragImage(pressPos_);
    listDragging_ = true;
    runDrag_(view_.List().CurrentView(), block);
    listDragging_ = false;
    dragImage_ = QPixmap();
    // EndFeedback does this only for a leave or drop on the list; a drag may end elsewhere.
    view_.List().DragFinish();
    return true;
}

// Returning true keeps drag events from the viewport, so the view's own drop handling never sees
// them. Mouse events pass through, except the move that started a drag.
bool ExplorerDragDrop::eventFilter(QObject* watched, QEvent* event) {
    const auto found = watched_.find(watched);
    if (found == watched_.end()) {
        return QObject::eventFilter(watched, event);
    }
    const Pane pane = found->second;
    auto& viewport = static_cast<QWidget&>(*watched);
    switch (event->type()) {
        case QEvent::DragEnter:
            OnEnter(pane, static_cast<QDragEnterEvent&>(*event));
            return true;
        case QEvent::DragMove:
            OnMove(pane, static_cast<QDragMoveEvent&>(*event));
            return true;
        case QEvent::DragLeave:
            // Must come before accepted_ is cleared, since the tree's feedback is ended only while
            // it is set.
            EndFeedback(pane);
            accepted_ = false;
            return true;
        case QEvent::Drop:
            OnDrop(pane, viewport, static_cast<QDropEvent&>(*event));
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return pane == Pane::list && MouseStartsDrag(viewport, *event);
        default:
            return QObject::eventFilter(watched, event);
    }
}

bool ExplorerDragDrop::MouseStartsDrag(QWidget& viewport, QEvent& event) {
    const auto& mouse = static_cast<QMouseEvent&>(event);
    const QPoint point = mouse.position().toPoint();
    if (event.type() == QEvent::MouseButtonPress) {
        const auto* view = qobject_cast<QAbstractItemView*>(viewport.parentWidget());
        // A press beside the items, or with another button, arms nothing, and its moves are left
        // to the view.
        pressed_ = view != nullptr && view->indexAt(point).isValid() &&
                   (mouse.button() == Qt::LeftButton || mouse.button() == Qt::RightButton);
        pressPos_ = point;
        return false;
    }
    if (event.type() == QEvent::MouseButtonRelease) {
        pressed_ = false;
        return false;
    }
    // The distance is the sum of both axes. With a start distance of 10, a move from (20, 20) to
    // (26, 23) gives 9 and waits; (26, 24) gives 10 and starts the drag.
    if (!pressed_ || (mouse.buttons() & (Qt::LeftButton | Qt::RightButton)) == 0 ||
        (point - pressPos_).manhattanLength() < QApplication::startDragDistance()) {
        return false;
    }
    // Disarmed first, because the release that ends a drag may not come through this filter. If
    // nothing is selected, the next attempt needs a new press.
    pressed_ = false;
    return StartListDrag();
}

const CObjInfo* ExplorerDragDrop::UnselectedListItemAt(QWidget& viewport, QPoint point) const {
    const auto* view = qobject_cast<QAbstractItemView*>(viewport.parentWidget());
    if (view == nullptr) {
        return nullptr;
    }
    const QModelIndex index = view->indexAt(point);
    // Selected rows are the dragged ones, so refusing them keeps an object from being assembled
    // with itself.
    if (!index.isValid() || view_.List().IsSelected(index.row()) != 0) {
        return nullptr;
    }
    return view_.List().Model().List().GetObjectAt(index.row());
}

void ExplorerDragDrop::OnEnter(Pane pane, QDragEnterEvent& event) {
    accepted_ = event.mimeData() != nullptr && (event.possibleActions() & Qt::CopyAction) &&
                DropActionFor(*event.mimeData()) == Qt::CopyAction;
    if (!accepted_) {
        event.ignore();
        return;
    }
    // Remembered now because the button may already be up when the drop arrives; OnDrop checks
    // both.
    rightButton_ = (event.buttons() & Qt::RightButton) != 0;
    // The tree highlights its root for what comes from outside any set, and takes objects of
    // this run only where its feedback finds a target for them.
    const QPoint point = event.position().toPoint();
    takenHere_ = pane != Pane::tree ||
                 view_.Tree().DragEnter(point, SourceSetOf(*event.mimeData(), RunExchangeToken()));
    // Later moves come whatever this point takes.
    event.accept();
    event.setDropAction(takenHere_ ? Qt::CopyAction : Qt::IgnoreAction);
}

void ExplorerDragDrop::OnMove(Pane pane, QDragMoveEvent& event) {
    const QPoint point = event.position().toPoint();
    // Starts again from accepted_ on each move, so a point that refuses the drop does not spoil
    // the next one.
    takenHere_ = accepted_;
    if (takenHere_ && pane == Pane::tree) {
        takenHere_ = view_.Tree().DragOver(point);
    } else if (takenHere_ && pane == Pane::list && listDragging_) {
        // Objects dragged inside the list go only onto an object that is not dragged itself,
        // which shows as the target.
        takenHere_ = view_.List().DragOver(point);
    }
    if (!takenHere_) {
        event.ignore();
        return;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
}

void ExplorerDragDrop::EndFeedback(Pane pane) {
    if (accepted_ && pane == Pane::tree) {
        view_.Tree().DragFinish();
    }
    if (pane == Pane::list) {
        view_.List().DragFinish();
    }
}

void ExplorerDragDrop::OnDrop(Pane pane, QWidget& viewport, QDropEvent& event) {
    EndFeedback(pane);
    // accepted_ is exchanged first so that it is reset even when takenHere_ is false.
    const bool accepted = std::exchange(accepted_, false) && takenHere_;
    const QMimeData* data = event.mimeData();
    if (!accepted || data == nullptr) {
        event.ignore();
        return;
    }
    if (rightButton_ || (event.buttons() & Qt::RightButton) != 0) {
        const std::unique_ptr<QMenu> menu = MakeDropMenu(&window_);
        // Any result but the copy command refuses the drop.
        if (runMenu_(*menu, QCursor::pos()) != static_cast<int>(app::cmd::kDropCopyHere)) {
            event.ignore();
            return;
        }
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();

    if (pane == Pane::list && listDragging_) {
        // Dropped on another object of the list: the dragged objects and that one are
        // assembled, once the drag's loop has ended.
        const CObjInfo* item = UnselectedListItemAt(viewport, event.position().toPoint());
        if (item == nullptr) {
            return;
        }
        // Copies, since the work runs after this event, when the list may have been refilled. The
        // target goes last: A and B dropped on C give A, B, C.
        std::vector<CObjInfo> objects;
        for (const CObjInfo* object : view_.List().GetSelectedObjects()) {
            objects.push_back(*object);
        }
        objects.push_back(*item);
        // The frame's AfterThisEvent drops the work if the session's generation has changed by
        // then.
        view_.AfterThisEvent([this, objects = std::move(objects)] {
            AssembleAndShow(view_, app_, &window_, objects);
        });
        return;
    }
    // Reached by every accepted tree drop and by list drops from elsewhere. The data belongs to
    // the event, so the callback is valid only while the event is being handled.
    ShowAddedToMainSet(view_, app_,
                       [this, data] { return PasteObjects(*data, RunExchangeToken(), -1, app_); });
}

}  // namespace explorer
