#pragma once

// Exchange helpers shared by the molecule model's persistent classes.

#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"

namespace model_archive {

// An owned pointer member of type T (or null): read as an object of any registered class derived
// from T, written under the object's own class.
template <class T>
void XOwnedObject(CRhArchive& ar, std::unique_ptr<T>& ptr) {
    if (ar.IsLoading()) {
        std::unique_ptr<CObject> read;
        ar.XObjectPtr(read, &T::Runtime());
        if (read != nullptr && dynamic_cast<T*>(read.get()) == nullptr) {
            ar.Fail(CRhArchiveException::noCurrentClass);
        }
        ptr.reset(static_cast<T*>(read.release()));
        return;
    }
    // Lend the object to an untyped holder for the write and take it back in any case.
    struct GiveBack {
        std::unique_ptr<T>& owner;
        std::unique_ptr<CObject> held;
        ~GiveBack() { owner.reset(static_cast<T*>(held.release())); }
    } lent{ptr, std::unique_ptr<CObject>(ptr.release())};
    ar.XObjectPtr(lent.held);
}

// A list of owned objects of type T: reading replaces the list with the objects read (any
// registered class derived from T; "null" entries hold nothing and are dropped), writing puts
// every element under its own class.
template <class T>
void XOwnedList(CRhArchive& ar, std::vector<std::unique_ptr<T>>& list) {
    if (ar.IsLoading()) {
        list.clear();
        ar.XObList(list);
        std::erase(list, nullptr);
        return;
    }
    ar.XObList(list);
}

// A string list that reading replaces.
inline void XStrings(CRhArchive& ar, std::vector<std::string>& list) {
    if (ar.IsLoading()) {
        list.clear();
    }
    ar.XStringList(list);
}

}  // namespace model_archive
