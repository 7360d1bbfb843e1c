/*
 * Keeps the program's one list of archivable classes and answers lookups by name, class or wrapper
 * class. Each lookup scans from the newest record back, so a later registration hides an earlier
 * one with the same key. Out parameters are written only when the lookup succeeds.
 */
#include "moldata/archive/RhClassRegistry.h"

#include <vector>

#include "moldata/archive/RhXDataWrapper.h"
#include "platform/TextCase.h"

namespace {

// Built on the first call, so registering from another file's static initialiser works in whatever
// order those run.
std::vector<CRhClassEntry>& Entries() {
    static std::vector<CRhClassEntry> entries;
    return entries;
}

// Most recently registered first.
template <class Pred>
const CRhClassEntry* FindEntry(Pred pred) {
    const auto& entries = Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (pred(*it)) {
            // Points into the vector, where the next registration may move the records; the
            // callers copy what they need at once.
            return &*it;
        }
    }
    return nullptr;
}

}  // namespace

void RegisterArchiveClass(CRhClassEntry entry) {
    Entries().push_back(std::move(entry));
}

bool FindArchiveClassByName(std::string_view name, const CRuntimeClass** cls, RhExchangeFn* fn) {
    const CRhClassEntry* e = FindEntry(
        [&](const CRhClassEntry& entry) { return platform::EqualsIgnoringCase(entry.name, name); });
    if (e == nullptr) {
        return false;
    }
    *cls = e->runtimeClass;
    *fn = e->exchange;
    return true;
}

bool FindArchiveClassByClass(const CRuntimeClass* cls, RhExchangeFn* fn, std::string* name) {
    const CRhClassEntry* e =
        FindEntry([&](const CRhClassEntry& entry) { return entry.runtimeClass == cls; });
    if (e == nullptr) {
        return false;
    }
    *fn = e->exchange;
    *name = e->name;
    return true;
}

bool FindExtraDataHandler(const CRuntimeClass* expected, const CRhExtraDataHandler** handler) {
    if (expected == nullptr) {
        *handler = &UnknownObjectHandler();
        return true;
    }
    const CRhClassEntry* e =
        FindEntry([&](const CRhClassEntry& entry) { return entry.runtimeClass == expected; });
    // The newest matching record decides alone: if it has no handler, an older one that has is not
    // tried.
    if (e == nullptr || !e->handler) {
        return false;
    }
    *handler = e->handler.get();
    return true;
}

bool FindExtraDataHandlerByWrapper(const CRuntimeClass* cls, const CRhExtraDataHandler** handler) {
    // The wrapper of unknown objects is answered here and needs no record.
    if (cls == &CRhXDataWrapper::Runtime()) {
        *handler = &UnknownObjectHandler();
        return true;
    }
    const CRhClassEntry* e =
        FindEntry([&](const CRhClassEntry& entry) { return entry.wrapperClass == cls; });
    if (e == nullptr || !e->handler) {
        return false;
    }
    *handler = e->handler.get();
    return true;
}
