#pragma once

// The lock of an open fragment or contig window for an action outside it (a trimming or
// secondary-peak run, a change of properties in the explorer): the window becomes read-only
// while the action runs and as editable as it was again when it ends. Unsaved edits in a window
// that is to be locked are first saved, dropped or the object skipped, as the user answers.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "app/api/ObjectWindows.h"

namespace app {

enum class LockAnswer { save, drop, skip };

// The locks the main frame granted on the open windows of one kind, by object key: how many
// outside actions hold each window, and whether it was editable before the first of them. A
// release ends only a lock that was granted, and the last release gives the window back the
// editability it had.
class WindowLockBook {
public:
    // Locks (`lock`) or releases the window of `document` (null: no open window) of the object
    // `key`. The question is asked only when a modified window is locked. 1 when the outside
    // action may go on with the object, 0 when the user skipped it (or the save failed): the
    // window's editability then stays as it was.
    std::intptr_t Lock(std::int32_t key, ObjectWindowDocument* document, bool lock,
                       const std::function<LockAnswer()>& ask);

private:
    struct Held {
        int count = 0;
        bool editableBefore = true;
    };

    std::intptr_t Take(std::int32_t key, ObjectWindowDocument* document,
                       const std::function<LockAnswer()>& ask);
    void Release(std::int32_t key, ObjectWindowDocument* document);

    std::map<std::int32_t, Held> held_;
};

// The questions of the lock, with the object's name.
std::string FragmentLockQuestion(const std::string& name);
std::string ContigLockQuestion(const std::string& name);

}  // namespace app
