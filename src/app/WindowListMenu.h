#pragma once

// The open windows at the end of the main frame's Window menu, as frames of several document
// windows list them: one numbered item per child window of the frame's area, in the order they
// opened, the active one checked. Choosing an item brings that window to the front as the active
// one (a window shown as an icon comes back to its normal state), so that a maximised window
// never hides the others for good.

#include <QObject>
#include <QString>
#include <vector>

class QAction;
class QMdiArea;
class QMenu;

namespace app {

class WindowListMenu final : public QObject {
public:
    // The list is made again every time `menu` is about to show; both must outlive this object,
    // which `menu` owns.
    WindowListMenu(QMenu& menu, QMdiArea& area);

    // The item's text for the window titled `title` at `number` (from 1): "&1 Contig 1".
    static QString ItemText(int number, const QString& title);

private:
    void Rebuild();

    QMenu& menu_;
    QMdiArea& area_;
    std::vector<QAction*> items_;
};

}  // namespace app
