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

std::intptr_t LockObjectWindow(ObjectWindowDocument* document, bool lock,
                               const std::function<LockAnswer()>& ask) {
    if (document == nullptr) {
        return 1;
    }
    if (lock && document->IsModified()) {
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
    document->SetEditable(!lock, lock);
    return 1;
}

std::string FragmentLockQuestion(const std::string& name) {
    return LockQuestion("fragment", name);
}

std::string ContigLockQuestion(const std::string& name) {
    return LockQuestion("contig", name);
}

}  // namespace app
