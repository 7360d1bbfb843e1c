#pragma once

// The wait cursor for a long step of the explorer on the GUI thread, for the life of the
// object: filling the panes, reading files.

#include <QCursor>
#include <QGuiApplication>

namespace explorer {

class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace explorer
