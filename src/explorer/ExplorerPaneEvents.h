#pragma once

// The events of the explorer's two panes that the frame acts on: the pane that takes the keyboard
// focus becomes the active one, the set tree's width is handed on (the info bar's first pane is
// as wide), and Enter on the list opens the selected objects as a double click does, except the
// Enter that ends a label's edit, which only ends the edit. The frame watches its tree and each
// view of its list with one of these.

#include <QObject>
#include <functional>

#include "explorer/ExplorerView.h"

class QWidget;

namespace explorer {

class ExplorerPaneEvents final : public QObject {
public:
    struct Handlers {
        std::function<void(ExplorerView::Pane)> focused;
        std::function<void(int width)> treeResized;
        std::function<void()> open;
    };

    // Watches `tree`, and every item view of `list` (their focus and keys); lives as long as
    // `parent`.
    ExplorerPaneEvents(QWidget& tree, const QWidget& list, Handlers handlers, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget& tree_;
    Handlers handlers_;
};

}  // namespace explorer
