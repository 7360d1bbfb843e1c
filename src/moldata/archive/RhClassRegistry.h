#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "moldata/archive/RhObject.h"

class CRhArchive;

// Exchanges the members of one object of a class, in both directions.
using RhExchangeFn = void (*)(CObject&, CRhArchive&);

// Reads objects whose class name the registry lacks where a class that has this handler is
// expected (the Tag "obj" and the name are already read; the handler reads up to and including
// the object's "end"), and writes objects of the handler's wrapper class (the whole object).
struct CRhExtraDataHandler {
    std::function<std::unique_ptr<CObject>(const std::string& name, CRhArchive&)> read;
    std::function<void(const CObject&, CRhArchive&)> write;
};

// One archivable class: its name in files, its class, its exchange function, and for classes
// that stand in for unknown derived classes the handler and the wrapper class.
struct CRhClassEntry {
    std::string name;
    const CRuntimeClass* runtimeClass = nullptr;
    RhExchangeFn exchange = nullptr;
    std::shared_ptr<const CRhExtraDataHandler> handler;
    const CRuntimeClass* wrapperClass = nullptr;
};

// Adds a record; later records are found first. Registration happens once, before any thread
// starts; afterwards the registry is only read.
void RegisterArchiveClass(CRhClassEntry entry);

// Registers T under `name` with its member function T::Exchange(CRhArchive&).
template <class T>
void RegisterArchiveClass(std::string name) {
    RegisterArchiveClass(
        CRhClassEntry{std::move(name), &T::Runtime(),
                      [](CObject& obj, CRhArchive& ar) { static_cast<T&>(obj).T::Exchange(ar); },
                      nullptr, nullptr});
}

// The record whose name equals `name` without regard to case.
bool FindArchiveClassByName(std::string_view name, const CRuntimeClass** cls, RhExchangeFn* fn);
// The record whose class is exactly `cls`.
bool FindArchiveClassByClass(const CRuntimeClass* cls, RhExchangeFn* fn, std::string* name);
// The handler for objects of unknown classes where `expected` is expected; with no expected
// class, the keeper of unknown objects.
bool FindExtraDataHandler(const CRuntimeClass* expected, const CRhExtraDataHandler** handler);
// The handler that writes objects of the wrapper class `cls`.
bool FindExtraDataHandlerByWrapper(const CRuntimeClass* cls, const CRhExtraDataHandler** handler);
