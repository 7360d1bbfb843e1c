#pragma once

// The object archive over S-expression documents: one exchange function per class serves
// both directions, shared objects stay shared through numbered references, and registered
// class names let object pointers be written and made again. Loading parses the whole file when
// the archive is made; storing builds the tree and writes it when the archive is closed.
// Errors are thrown as platform::CArchiveException.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/model/SyntaxTree.h"
#include "app/model/TextLines.h"
#include "moldata/archive/RhObject.h"
#include "platform/Geometry.h"

namespace app {

class CWyvArchive;

// Exchanges the members of one object of a registered class.
using WyvExchangeFn = void (*)(CObject&, CWyvArchive&);

// The registration of one class: its name in files, its class and its exchange function.
struct WyvClassEntry {
    std::string name;
    const CRuntimeClass* runtimeClass = nullptr;
    WyvExchangeFn exchange = nullptr;
};

// Adds a record; registration happens before any archive is made, and later records are found
// after earlier ones. The six collections of WyvCollections.h are always registered.
void RegisterWyvClass(WyvClassEntry entry);
// Registers T under `name` with its member function T::WyvExchange(CWyvArchive&).
template <class T>
void RegisterWyvClass(std::string name) {
    RegisterWyvClass(WyvClassEntry{
        std::move(name), &T::Runtime(),
        [](CObject& object, CWyvArchive& ar) { static_cast<T&>(object).WyvExchange(ar); }});
}
// The first record whose name equals `name` without regard to case; null when none.
const WyvClassEntry* WyvFindClassByName(std::string_view name);
// The first record of exactly this class; null when none.
const WyvClassEntry* WyvFindClassByRuntimeClass(const CRuntimeClass* cls);

class CWyvArchive {
public:
    // What NextIs asks for.
    enum NodeKind { kindEnd = 0, kindNumber = 1, kindTag = 2, kindString = 3, kindList = 4 };

    // Loading: parses the whole text (every line beginning with `prefix`) and opens its root.
    CWyvArchive(TextLineSource& file, std::string prefix = {}, int width = 75);
    // Storing: an empty document, written to `file` by Close.
    CWyvArchive(TextLineSink& file, std::string prefix = {}, int width = 75);
    // Closes the archive as Close does, unless an exception is passing: then nothing is written.
    ~CWyvArchive();
    CWyvArchive(const CWyvArchive&) = delete;
    CWyvArchive& operator=(const CWyvArchive&) = delete;

    // Checks that every list begun was ended; when storing writes the document.
    void Close();

    bool IsLoading() const { return m_loading; }
    // Loading: whether the current list has no further item. Storing: false.
    bool IsEndOfList() const;
    // Loading: whether the next item is of the kind (a reference counts as a list; kindEnd
    // at the end of the list). Storing: true for every kind but kindEnd.
    bool NextIs(NodeKind kind) const;

    CWyvArchive& Exchange(char& value);
    CWyvArchive& Exchange(short& value);
    CWyvArchive& Exchange(int& value);
    CWyvArchive& Exchange(long& value);
    CWyvArchive& Exchange(unsigned char& value);
    CWyvArchive& Exchange(unsigned short& value);
    CWyvArchive& Exchange(unsigned int& value);
    CWyvArchive& Exchange(unsigned long& value);
    CWyvArchive& Exchange(float& value);
    CWyvArchive& Exchange(double& value);
    CWyvArchive& Exchange(std::string& value);
    // (RECT left top right bottom), (POINT x y), (SIZE cx cy).
    CWyvArchive& Exchange(CRect& value);
    CWyvArchive& Exchange(CPoint& value);
    CWyvArchive& Exchange(CSize& value);
    // An object pointer with sharing.
    CWyvArchive& Exchange(std::shared_ptr<CObject>& object);

    // Loading: LoadObject. Storing: the object, when set and a base is given, must be of that
    // base; then StoreObject.
    void ExchangeObjectPtr(std::shared_ptr<CObject>& object, const CRuntimeClass* base, bool share);
    // A typed pointer: the object loaded must be a T.
    template <class T>
    void ExchangeObjectPtr(std::shared_ptr<T>& object, bool share) {
        std::shared_ptr<CObject> base = object;
        ExchangeObjectPtr(base, &T::Runtime(), share);
        if (m_loading)
            object = std::static_pointer_cast<T>(base);
    }
    // Reads the next item as an object: a new one, a shared one, or null for Nil.
    std::shared_ptr<CObject> LoadObject(const CRuntimeClass* base);
    void StoreObject(const std::shared_ptr<CObject>& object, bool share);
    // Exchanges the members of an existing object as a list headed by its registered name;
    // `cls`, when given, is the class the object must be and whose registration is used.
    void ExchangeObjectBody(CObject& object, const CRuntimeClass* cls = nullptr);
    // Storing: appends a list, makes it current and appends the tag when one is given. Loading:
    // the next item must be a list; it becomes current and the tag, when given, must follow.
    void BeginList(const char* tagName = nullptr);
    // Back to the list current before the matching BeginList; unread items are skipped.
    void EndList();
    // Storing: a comment line before the document. Loading: ignored.
    void Comment(const std::string& text);

private:
    const CSynNum& TakeNumber();
    void AppendNumber(CSynNodePtr node);
    std::shared_ptr<CObject> LoadFromList(const CSynList& list, int number,
                                          const CRuntimeClass* base);

    CSyntaxTree m_tree;
    TextLineSink* m_sink = nullptr;
    std::string m_prefix;
    int m_width;
    bool m_loading;
    bool m_open = true;
    int m_uncaughtAtStart;
};

}  // namespace app
