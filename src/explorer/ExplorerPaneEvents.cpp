/*
 * Filters the events of the set tree and the list's item views and turns three of them into
 * handler calls: focus gained, tree resized and Enter pressed on the list. One filter serves both
 * panes and tells them apart by comparing the watched object with the tree.
 */
#include "explorer/ExplorerPaneEvents.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace explorer {

ExplorerPaneEvents::ExplorerPaneEvents(QWidget& tree, const QWidget& list, Handlers handlers,
                                       QObject* parent)
    : QObject(parent), tree_(tree), handlers_(std::move(handlers)) {
    tree.installEventFilter(this);
    // The search runs once, so a view added to the list after construction is not watched.
    for (QAbstractItemView* view : list.findChildren<QAbstractItemView*>()) {
        view->installEventFilter(this);
    }
}

bool ExplorerPaneEvents::eventFilter(QObject* watched, QEvent* event) {
    const bool onTree = watched == &tree_;
    if (event->type() == QEvent::FocusIn) {
        handlers_.focused(onTree ? ExplorerView::Pane::tree : ExplorerView::Pane::list);
    }
    if (event->type() == QEvent::Resize && onTree) {
        handlers_.treeResized(tree_.width());
    }
    if (event->type() == QEvent::KeyPress && !onTree) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view != nullptr) {
            // An editor of the view's has the focus while a label is edited.
            const QWidget* focus = QApplication::focusWidget();
            const bool editing = focus != nullptr && focus != view && view->isAncestorOf(focus);
            if (!editing) {
                handlers_.open();
            }
            // Enter is consumed even during an edit, so the view's own key handling never sees it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace explorer
