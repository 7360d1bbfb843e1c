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
    Held& held = held_[key];
    if (held.count++ == 0) {
        held.editableBefore = document.IsEditable();
    }
    document.SetEditable(false, true);
}

void WindowLockBook::Release(std::int32_t key, ObjectWindowDocument* document) {
    const auto it = held_.find(key);
    if (it == held_.end()) {
        return;  // never locked (or its window opened after the lock): nothing to give back
    }
    if (--it->second.count > 0) {
        return;
    }
    const bool editable = it->second.editableBefore;
    held_.erase(it);
    if (document != nullptr) {
        document->SetEditable(editable, false);
    }
}

std::string FragmentLockQuestion(const std::string& name) {
    return LockQuestion("fragment", name);
}

std::string ContigLockQuestion(const std::string& name) {
    return LockQuestion("contig", name);
}

}  // namespace app
