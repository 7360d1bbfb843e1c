#pragma once

// The lock of an open fragment or contig window for an action outside it (a trimming or
// secondary-peak run, a change of properties in the explorer): the window becomes read-only
// while the action runs and as editable as it was again when it ends: the lock is a hold of its
// own over the window, which leaves the window's own editability and the answers of its edit
// questions as they are (a read that belongs to an assembly asks again before its first edit).
// Unsaved edits in a window
// that is to be locked are first saved, dropped or the object skipped, as the user answers the
// lock's question (the main frame's hub asks it before it takes the lock).

#include <cstdint>
#include <map>
#include <string>

#include "app/api/ObjectWindows.h"

namespace app {

// The locks the main frame granted on the open windows of one kind, by object key: how many
// outside actions hold each window. A release ends only a lock that was granted, and the last
// release lets the window go.
class WindowLockBook {
public:
    // Locks the open window of the object `key`, which holds no unsaved edits: it becomes
    // read-only.
    void Take(std::int32_t key, ObjectWindowDocument& document);
    // Ends a lock of the object `key` that Take granted; the window (null: none open) is let go
    // with the last release.
    void Release(std::int32_t key, ObjectWindowDocument* document);

private:
    // How many actions hold each object's window.
    std::map<std::int32_t, int> held_;
};

// The questions of the lock, with the object's name.
std::string FragmentLockQuestion(const std::string& name);
std::string ContigLockQuestion(const std::string& name);

}  // namespace app
