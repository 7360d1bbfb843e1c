/*
 * Moves values and object graphs between memory and a syntax tree, with m_loading choosing the
 * direction in each exchange. An object pointer goes through the class registry, whose record
 * supplies the exchange function; that function calls back into the same archive for the members,
 * so lists nest as the calls do. Items carry no member names, so an exchange function has to visit
 * its members in the same order in both directions. A shared object is written out at its first
 * pointer and as a bare number after that, and loading undoes this through the objects the tree
 * keeps by number.
 */
#include "app/model/WyvArchive.h"

#include <exception>
#include <mutex>
#include <vector>

#include "app/model/WyvCollections.h"
#include "platform/ArchiveException.h"
#include "platform/TextCase.h"

using platform::CArchiveException;

namespace app {

namespace {

// A local static is built on the first call, so a registration made while other static objects are
// being initialized still finds the vector ready.
std::vector<WyvClassEntry>& Registry() {
    static std::vector<WyvClassEntry> entries;
    return entries;
}

// Runs at the first lookup, not at the first registration, so classes registered before then
// precede the collections and win when names are equal. RegisterWyvCollections must not do a
// lookup itself, as that would enter the same call_once again.
void EnsureCollections() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterWyvCollections(); });
}

}  // namespace

// The vector may move its records when it grows, which invalidates pointers the find functions
// returned; this is why registration belongs before the first archive. A record needs an exchange
// function, since the archive calls it directly.
void RegisterWyvClass(WyvClassEntry entry) {
    Registry().push_back(std::move(entry));
}

const WyvClassEntry* WyvFindClassByName(std::string_view name) {
    EnsureCollections();
    for (const WyvClassEntry& entry : Registry()) {
        if (platform::EqualsIgnoringCase(entry.name, name))
            return &entry;
    }
    return nullptr;
}

// Compares the class by address, so a derived class without a record of its own is not found
// through its base, and storing such an object throws badClass.
const WyvClassEntry* WyvFindClassByRuntimeClass(const CRuntimeClass* cls) {
    EnsureCollections();
    for (const WyvClassEntry& entry : Registry()) {
        if (entry.runtimeClass == cls)
            return &entry;
    }
    return nullptr;
}

CWyvArchive::CWyvArchive(TextLineSource& file, std::string prefix, int width)
    : m_prefix(std::move(prefix)),
      m_width(width),
      m_loading(true),
      m_uncaughtAtStart(std::uncaught_exceptions()) {
    // Read fills the tree that Begin(true) then opens, so the two cannot change places.
    m_tree.Read(file, m_prefix, m_width);
    m_tree.Begin(true);
}

// Keeps a pointer to the sink, which must therefore live until Close has run.
CWyvArchive::CWyvArchive(TextLineSink& file, std::string prefix, int width)
    : m_sink(&file),
      m_prefix(std::move(prefix)),
      m_width(width),
      m_loading(false),
      m_uncaughtAtStart(std::uncaught_exceptions()) {
    m_tree.Begin(false);
}

CWyvArchive::~CWyvArchive() {
    // Counting lets an archive made while another exception is already unwinding still close
    // normally: it starts at 1, and 1 > 1 is false. A further exception raises the count to 2 and
    // the document is dropped.
    if (!m_open || std::uncaught_exceptions() > m_uncaughtAtStart)
        return;  // a failure is passing: nothing is written
    // An exception leaving a destructor would end the program.
    try {
        Close();
    } catch (const std::exception&) {
        // Errors of an archive that was not closed cannot be reported here.
    }
}

void CWyvArchive::Close() {
    if (!m_open)
        return;
    // Cleared first, so that if End or Write throws, the destructor does not try to close a second
    // time. End comes before Write so that a failed check leaves the sink untouched.
    m_open = false;
    m_tree.End();
    if (!m_loading && m_sink != nullptr)
        m_tree.Write(*m_sink, m_prefix, m_width);
    m_sink = nullptr;
}

bool CWyvArchive::IsEndOfList() const {
    return m_loading && m_tree.PeekNode() == nullptr;
}

namespace {

bool IsOfKind(const CSynNode& node, CWyvArchive::NodeKind kind) {
    switch (kind) {
        case CWyvArchive::kindNumber:
            return dynamic_cast<const CSynNum*>(&node) != nullptr;
        case CWyvArchive::kindTag:
            return dynamic_cast<const CSynTag*>(&node) != nullptr;
        case CWyvArchive::kindString:
            return dynamic_cast<const CSynStr*>(&node) != nullptr;
        case CWyvArchive::kindList:
            return dynamic_cast<const CSynList*>(&node) != nullptr ||
                   dynamic_cast<const CSynRef*>(&node) != nullptr;
        // NextIs answers kindEnd itself, because at the end of a list there is no node to pass
        // here.
        case CWyvArchive::kindEnd:
            break;
    }
    return false;
}

}  // namespace

bool CWyvArchive::NextIs(NodeKind kind) const {
    if (!m_loading)
        return kind != kindEnd;
    const CSynNode* next = m_tree.PeekNode();
    if (kind == kindEnd)
        return next == nullptr;
    return next != nullptr && IsOfKind(*next, kind);
}

const CSynNum& CWyvArchive::TakeNumber() {
    return m_tree.NextNumber();
}

void CWyvArchive::AppendNumber(CSynNodePtr node) {
    m_tree.Append(std::move(node));
}

// Stored as a signed number whether or not the platform's char is signed. The byte 0xC4 is stored
// as -60; loading masks that to 196 and the cast gives the same byte back.
CWyvArchive& CWyvArchive::Exchange(char& value) {
    if (m_loading)
        value = static_cast<char>(TakeNumber().SignedValue() & 0xFF);
    else
        AppendNumber(CSynNum::FromSigned(static_cast<signed char>(value)));
    return *this;
}

// Keeps the low 16 bits, so 65535 loads as -1 just as -1 does.
CWyvArchive& CWyvArchive::Exchange(short& value) {
    if (m_loading)
        value = static_cast<short>(static_cast<std::uint16_t>(TakeNumber().SignedValue()));
    else
        AppendNumber(CSynNum::FromSigned(value));
    return *this;
}

// Values from 0 to 19 use the node that CSynNum::Shared gives; 20 or -1 gets its node from
// FromSigned.
CWyvArchive& CWyvArchive::Exchange(int& value) {
    if (m_loading)
        value = TakeNumber().SignedValue();
    else if (value >= 0 && value < 20)
        AppendNumber(CSynNodePtr(CSynNum::Shared(value)));
    else
        AppendNumber(CSynNum::FromSigned(value));
    return *this;
}

// Where long has 64 bits the upper half is dropped on storing: 4294967301 is stored as 5.
CWyvArchive& CWyvArchive::Exchange(long& value) {
    // Stored as 32 bits, as the files hold them.
    if (m_loading)
        value = TakeNumber().SignedValue();
    else
        AppendNumber(CSynNum::FromSigned(static_cast<std::int32_t>(value)));
    return *this;
}

// A larger number is cut to its low byte on loading, so 300 becomes 44.
CWyvArchive& CWyvArchive::Exchange(unsigned char& value) {
    if (m_loading)
        value = static_cast<unsigned char>(TakeNumber().UnsignedValue() & 0xFF);
    else
        AppendNumber(CSynNum::FromUnsigned(value));
    return *this;
}

CWyvArchive& CWyvArchive::Exchange(unsigned short& value) {
    if (m_loading)
        value = static_cast<unsigned short>(TakeNumber().UnsignedValue() & 0xFFFF);
    else
        AppendNumber(CSynNum::FromUnsigned(value));
    return *this;
}

CWyvArchive& CWyvArchive::Exchange(unsigned int& value) {
    if (m_loading)
        value = TakeNumber().UnsignedValue();
    else
        AppendNumber(CSynNum::FromUnsigned(value));
    return *this;
}

CWyvArchive& CWyvArchive::Exchange(unsigned long& value) {
    if (m_loading)
        value = TakeNumber().UnsignedValue();
    else
        AppendNumber(CSynNum::FromUnsigned(static_cast<std::uint32_t>(value)));
    return *this;
}

CWyvArchive& CWyvArchive::Exchange(float& value) {
    if (m_loading)
        value = static_cast<float>(TakeNumber().DoubleValue());
    else
        AppendNumber(CSynNum::FromDouble(value));
    return *this;
}

CWyvArchive& CWyvArchive::Exchange(double& value) {
    if (m_loading)
        value = TakeNumber().DoubleValue();
    else
        AppendNumber(CSynNum::FromDouble(value));
    return *this;
}

CWyvArchive& CWyvArchive::Exchange(std::string& value) {
    if (m_loading)
        value = m_tree.NextString().Text();
    else
        m_tree.Append(CSynNodePtr(new CSynStr(value)));
    return *this;
}

// The same calls serve both directions through local copies. The rectangle is assigned after
// EndList, so a load that throws midway leaves it unchanged.
CWyvArchive& CWyvArchive::Exchange(CRect& value) {
    BeginList("RECT");
    long left = value.left, top = value.top, right = value.right, bottom = value.bottom;
    Exchange(left).Exchange(top).Exchange(right).Exchange(bottom);
    EndList();
    value = CRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                  static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    return *this;
}

CWyvArchive& CWyvArchive::Exchange(CPoint& value) {
    BeginList("POINT");
    long x = value.x, y = value.y;
    Exchange(x).Exchange(y);
    EndList();
    value = CPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    return *this;
}

CWyvArchive& CWyvArchive::Exchange(CSize& value) {
    BeginList("SIZE");
    long cx = value.cx, cy = value.cy;
    Exchange(cx).Exchange(cy);
    EndList();
    value = CSize{static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy)};
    return *this;
}

CWyvArchive& CWyvArchive::Exchange(std::shared_ptr<CObject>& object) {
    ExchangeObjectPtr(object, nullptr, true);
    return *this;
}

// On loading, `share` has no effect: the file decides by holding either a reference or a plain
// list. On storing, the class check precedes the first append, and a null pointer passes it and
// becomes Nil.
void CWyvArchive::ExchangeObjectPtr(std::shared_ptr<CObject>& object, const CRuntimeClass* base,
                                    bool share) {
    if (m_loading) {
        object = LoadObject(base);
        return;
    }
    if (object != nullptr && base != nullptr && !object->IsKindOf(base))
        throw CArchiveException(CArchiveException::badClass);
    StoreObject(object, share);
}

// Peeks first and picks one of three forms: the tag Nil, a numbered reference, or a list written
// in place.
std::shared_ptr<CObject> CWyvArchive::LoadObject(const CRuntimeClass* base) {
    if (!m_loading)
        throw CArchiveException(CArchiveException::writeOnly);
    const CSynNode* next = m_tree.PeekNode();
    if (next == nullptr)
        throw CArchiveException(CArchiveException::generic);
    if (const auto* tagNode = dynamic_cast<const CSynTag*>(next)) {
        if (!platform::EqualsIgnoringCase(tagNode->Name(), "Nil"))
            throw CArchiveException(CArchiveException::badClass);
        m_tree.NextNode();
        return nullptr;
    }
    if (const auto* ref = dynamic_cast<const CSynRef*>(next)) {
        m_tree.NextNode();
        // The first reference to a number builds the object from its defined list; later ones get
        // that same object, which restores the sharing.
        if (std::shared_ptr<CObject> shared = m_tree.ObjectOf(ref->Number()))
            return shared;
        const CSynList* defined = m_tree.DefinedList(ref->Number());
        if (defined == nullptr)
            throw CArchiveException(CArchiveException::badIndex);
        return LoadFromList(*defined, ref->Number(), base);
    }
    // The number -1 marks an object written in place, which is not recorded for later references.
    return LoadFromList(m_tree.NextList(), -1, base);
}

std::shared_ptr<CObject> CWyvArchive::LoadFromList(const CSynList& list, int number,
                                                   const CRuntimeClass* base) {
    m_tree.EnterList(list);
    const WyvClassEntry* entry = WyvFindClassByName(m_tree.NextTag().Name());
    if (entry == nullptr || entry->runtimeClass == nullptr)
        throw CArchiveException(CArchiveException::badClass);
    if (base != nullptr && !entry->runtimeClass->IsDerivedFrom(base))
        throw CArchiveException(CArchiveException::badClass);
    std::shared_ptr<CObject> object = entry->runtimeClass->CreateObject();
    if (object == nullptr || !object->IsKindOf(entry->runtimeClass))
        throw CArchiveException(CArchiveException::badClass);
    // Known under its number before its members are read, so references inside resolve to it.
    if (number >= 0)
        m_tree.SetObject(number, object);
    entry->exchange(*object, *this);
    m_tree.LeaveList();
    return object;
}

void CWyvArchive::StoreObject(const std::shared_ptr<CObject>& object, bool share) {
    if (m_loading)
        throw CArchiveException(CArchiveException::readOnly);
    if (object == nullptr) {
        m_tree.ExchangeTag("Nil");
        return;
    }
    if (share) {
        // A negative result means that the object has not been stored yet. Otherwise a reference
        // without a list is enough, as the first one carries the definition.
        const int number = m_tree.NumberOfStored(object.get());
        if (number >= 0) {
            m_tree.Append(CSynNodePtr(new CSynRef(number, nullptr)));
            return;
        }
    }
    const WyvClassEntry* entry = WyvFindClassByRuntimeClass(&object->GetRuntimeClass());
    if (entry == nullptr)
        throw CArchiveException(CArchiveException::badClass);
    // Without sharing the members go straight into the current list and no number is kept. Two
    // such pointers to one object load as two objects, and objects that point to each other in a
    // circle need sharing for the recursion to end.
    if (!share) {
        m_tree.BeginList();
        m_tree.ExchangeTag(entry->name);
        entry->exchange(*object, *this);
        m_tree.EndList();
        return;
    }
    // Registered before its members are exchanged, so a member pointing back to this object finds
    // the number and stores a reference instead of recursing.
    const int number = m_tree.RegisterStored(object);
    // The definition is built apart from the current list. EndDetachedList runs as an argument,
    // before Append, so the finished list travels inside the reference that is appended.
    m_tree.BeginDetachedList();
    m_tree.ExchangeTag(entry->name);
    entry->exchange(*object, *this);
    m_tree.Append(CSynNodePtr(new CSynRef(number, m_tree.EndDetachedList())));
}

// Both checks come before BeginList, so a refused object adds nothing to the tree. When `cls` is a
// base of the object's class, the base's exchange function runs, not that of the derived class.
void CWyvArchive::ExchangeObjectBody(CObject& object, const CRuntimeClass* cls) {
    if (cls != nullptr && !object.IsKindOf(cls))
        throw CArchiveException(CArchiveException::badClass);
    const WyvClassEntry* entry =
        WyvFindClassByRuntimeClass(cls != nullptr ? cls : &object.GetRuntimeClass());
    if (entry == nullptr)
        throw CArchiveException(CArchiveException::badClass);
    BeginList(entry->name.c_str());
    entry->exchange(object, *this);
    EndList();
}

void CWyvArchive::BeginList(const char* tagName) {
    m_tree.BeginList();
    if (tagName != nullptr)
        m_tree.ExchangeTag(tagName);
}

void CWyvArchive::EndList() {
    m_tree.EndList();
}

void CWyvArchive::Comment(const std::string& text) {
    if (!m_loading)
        m_tree.Comment(text);
}

}  // namespace app
