/*
 * Counts the holds on each object's window by key, turning the outside lock on in Take and off
 * when the last hold is released. Both question functions fill one shared text with their noun.
 */
#include "app/WindowLock.h"

namespace app {

namespace {

std::string LockQuestion(const char* noun, const std::string& name) {
    return std::string("The ") + noun + " \"" + name +
           "\" was changed and is going to switch to read-only mode in order to allow the "
           "action you have requested to proceed.\n\nSelect \"Yes\" to save the changes now,  "
           "\"No\" to lose the changes or \"Cancel\" to skip this " +
           noun + " in the requested action.";
}

}  // namespace

void WindowLockBook::Take(std::int32_t key, ObjectWindowDocument& document) {
    // A new key starts at 0. After two Takes the count is 2: the first Release leaves 1 and the
    // window locked, the second reaches 0 and unlocks it.
    ++held_[key];
    document.SetOutsideLock(true);
}

void WindowLockBook::Release(std::int32_t key, ObjectWindowDocument* document) {
    const auto it = held_.find(key);
    if (it == held_.end()) {
        return;  // never locked (or its window opened after the lock): nothing to give back
    }
    if (--it->second > 0) {
        return;
    }
    // The entry goes even when no window is open, so the next Take counts from 0 again.
    held_.erase(it);
    if (document != nullptr) {
        document->SetOutsideLock(false);
    }
}

std::string FragmentLockQuestion(const std::string& name) {
    return LockQuestion("fragment", name);
}

std::string ContigLockQuestion(const std::string& name) {
    return LockQuestion("contig", name);
}

}  // namespace app
