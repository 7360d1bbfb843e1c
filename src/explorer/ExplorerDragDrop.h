#pragma once

// Drag and drop in the explorer window: drags of the list's selected objects (they leave only as
// copies, with the picture of the object pulled under the cursor), and drops on the object list
// and the set tree. A drop takes this run's objects, files and text, nothing else; after a
// right-button drag the drop menu asks first. Objects dragged from the list and dropped on
// another object of the same list (highlighted while the drag is over it) are assembled together
// with it once the drag has ended, in the project they were dropped in; the tree takes what comes from outside any set on its root, and this run's objects on
// the sets its feedback offers (an assembly other than the one they come from); anything dropped
// but on the list's own objects is pasted into the main set, which the window then shows.

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <functional>
#include <map>

#include "explorer/ExplorerView.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
namespace explorer {

struct ObjectExchangeBlock;

}  // namespace explorer

namespace app {
class Application;
}

namespace explorer {

class ExplorerDragDrop final : public QObject {
public:
    // Runs a drag of the block from the widget; the action the receiver took.
    using DragRunner = std::function<Qt::DropAction(QWidget* source, const ObjectExchangeBlock&)>;
    // Shows the drop menu at the global point; the command id chosen, 0 for none.
    using MenuRunner = std::function<int(QMenu& menu, QPoint globalPos)>;

    // Over the window (which owns this object and the drop menu) as its view; empty runners:
    // Qt's drag loop and the menu's own loop.
    ExplorerDragDrop(QWidget& window, ExplorerView& view, app::Application& application,
                     DragRunner runDrag, MenuRunner runMenu);

    // Takes drops on the viewport of a pane's view; drags start from the list's views.
    void Watch(QWidget* viewport, ExplorerView::Pane pane);
    // Watches the set tree's viewport and those of the list's views (not their headers).
    void WatchPanes(CXSetListBox& tree, CXObjListBox& list);
    // Drags the list's selected objects; false when nothing is selected.
    bool StartListDrag();
    // The picture under the cursor while the list's drag runs.
    const QPixmap& DragImage() const { return dragImage_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnEnter(ExplorerView::Pane pane, QDragEnterEvent& event);
    void OnMove(ExplorerView::Pane pane, QDragMoveEvent& event);
    void OnDrop(ExplorerView::Pane pane, QWidget& viewport, QDropEvent& event);
    void EndFeedback(ExplorerView::Pane pane);
    bool MouseStartsDrag(QWidget& viewport, QEvent& event);
    // The list's object under a point of a list view's viewport that is not selected; null when
    // there is none.
    const CObjInfo* UnselectedListItemAt(QWidget& viewport, QPoint point) const;

    QWidget& window_;
    ExplorerView& view_;
    app::Application& app_;
    DragRunner runDrag_;
    MenuRunner runMenu_;
    std::map<const QObject*, ExplorerView::Pane> watched_;
    bool listDragging_ = false;
    // The picture of the list's drag under the cursor, while it runs.
    QPixmap dragImage_;
    bool accepted_ = false;
    // Whether the pane takes the drop where the drag was last seen.
    bool takenHere_ = false;
    bool rightButton_ = false;
    bool pressed_ = false;
    QPoint pressPos_;
};

}  // namespace explorer
