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

std::intptr_t WindowLockBook::Lock(std::int32_t key, ObjectWindowDocument* document, bool lock,
                                   const std::function<LockAnswer()>& ask) {
    if (!lock) {
        Release(key, document);
        return 1;
    }
    if (document == nullptr) {
        return 1;
    }
    return Take(key, document, ask);
}

std::intptr_t WindowLockBook::Take(std::int32_t key, ObjectWindowDocument* document,
                                   const std::function<LockAnswer()>& ask) {
    if (document->IsModified()) {
        switch (ask()) {
            case LockAnswer::save:
                if (!document->SaveModified()) {
                    return 0;
                }
                break;
            case LockAnswer::drop:
                document->ReloadFromProject();
                break;
            case LockAnswer::skip:
                return 0;
        }
    }
    Held& held = held_[key];
    if (held.count++ == 0) {
        held.editableBefore = document->IsEditable();
    }
    document->SetEditable(false, true);
    return 1;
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
