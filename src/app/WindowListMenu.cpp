/*
 * Makes the window items afresh each time the menu is about to show, so titles, order and check
 * mark are current without following every window. The items it added are remembered in items_,
 * and only those are removed, which leaves the menu's other entries alone.
 */
#include "app/WindowListMenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace app {

WindowListMenu::WindowListMenu(QMenu& menu, QMdiArea& area)
    : QObject(&menu), menu_(menu), area_(area) {
    connect(&menu_, &QMenu::aboutToShow, this, [this] { Rebuild(); });
}

QString WindowListMenu::ItemText(int number, const QString& title) {
    QString shown = title;
    shown.replace(u'&', QStringLiteral("&&"));
    // A lone "&" would mark a shortcut letter, hence the doubling: "A&B" at 2 gives "&2 A&&B". The
    // title goes in last, so a "%1" inside it stays plain text.
    return QStringLiteral("&%1 %2").arg(number).arg(shown);
}

void WindowListMenu::Rebuild() {
    for (QAction* item : items_) {
        menu_.removeAction(item);
        delete item;
    }
    items_.clear();
    const QList<QMdiSubWindow*> windows = area_.subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) {
        return;
    }
    // The separator is remembered too, so it goes with the items at the next rebuild.
    items_.push_back(menu_.addSeparator());
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        const QWidget* shown = window->widget() != nullptr ? window->widget() : window;
        QAction* item = menu_.addAction(ItemText(++number, shown->windowTitle()));
        item->setCheckable(true);
        item->setChecked(window == area_.activeSubWindow());
        // The window may be gone by the time the item is chosen; the QPointer is then null.
        connect(item, &QAction::triggered, this, [this, target = QPointer<QMdiSubWindow>(window)] {
            if (target == nullptr) {
                return;
            }
            if (target->isMinimized()) {
                target->showNormal();
            }
            area_.setActiveSubWindow(target);
        });
        items_.push_back(item);
    }
}

}  // namespace app
