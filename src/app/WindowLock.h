#pragma once

// The lock of an open fragment or contig window for an action outside it (a trimming or
// secondary-peak run, a change of properties in the explorer): the window becomes read-only
// while the action runs and editable again when it ends. Unsaved edits in a window that is to be
// locked are first saved, dropped or the object skipped, as the user answers.

#include <cstdint>
#include <functional>
#include <string>

#include "app/api/ObjectWindows.h"

namespace app {

enum class LockAnswer { save, drop, skip };

// Locks (`lock`) or releases the window of `document` (null: no open window). The question is
// asked only when a modified window is locked. 1 when the outside action may go on with the
// object, 0 when the user skipped it (or the save failed): the window's editability then stays
// as it was.
std::intptr_t LockObjectWindow(ObjectWindowDocument* document, bool lock,
                               const std::function<LockAnswer()>& ask);

// The questions of the lock, with the object's name.
std::string FragmentLockQuestion(const std::string& name);
std::string ContigLockQuestion(const std::string& name);

}  // namespace app
