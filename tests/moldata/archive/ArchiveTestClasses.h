#pragma once

// Small persistent classes that exercise the archive, and helpers to write and read them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhXDataWrapper.h"
#include "platform/ByteStream.h"

namespace archive_test {

class Mark : public CObject {
    RH_OBJECT(Mark, CObject)

public:
    std::int32_t number = 0;
    std::string label;

    void Exchange(CRhArchive& ar) { ar.XMember(number).XMember(label); }
};

class Spot : public Mark {
    RH_OBJECT(Spot, Mark)

public:
    std::int32_t count = 0;
    std::string letters;
    double weight = 0;

    void Exchange(CRhArchive& ar) {
        ar.XObjectByClass(&Mark::Runtime(), *this);
        ar.XMember(count).XMember(letters).XMember(weight);
    }
};

// A class that cannot be made empty: reading one through a pointer fails.
class Fixed : public CObject {
    RH_OBJECT(Fixed, CObject)

public:
    explicit Fixed(int v) : value(v) {}
    std::int32_t value;
    void Exchange(CRhArchive& ar) { ar.XMember(value); }
};

// A class with a long archive name (stored as a raw block).
class LongNamed : public CObject {
    RH_OBJECT(LongNamed, CObject)

public:
    std::int32_t value = 0;
    void Exchange(CRhArchive& ar) { ar.XMember(value); }
};

// One member of every kind; `later` was added in a later version of the class.
class Holder : public CObject {
    RH_OBJECT(Holder, CObject)

public:
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    char c = 0;
    std::uint8_t byte = 0;
    bool flag = false;
    double number = 0;
    float single = 0;
    std::string text;
    platform::ByteArray bytes;
    std::vector<std::int32_t> ints;
    std::vector<double> doubles;
    std::vector<std::string> strings;
    std::vector<std::string> stringArray;
    std::vector<std::uint16_t> words;
    std::vector<std::uint32_t> dwords;
    CRhArchive::StringMap stringMap;
    CRhArchive::ObjectMap objectMap;
    std::unique_ptr<Spot> spot;
    std::unique_ptr<CObject> any;
    std::vector<std::unique_ptr<CObject>> objects;
    std::vector<std::unique_ptr<Mark>> marks;
    CRhArchive::ObjectList array;
    std::int32_t later = -5;

    void Exchange(CRhArchive& ar) {
        ar.XMember(i32).XMember(u32).XMember(i16).XMember(u16).XMember(c).XMember(byte);
        ar.XMember(flag).XMember(number).XMember(single).XMember(text).XByteArray(bytes);
        ar.XArray(ints).XArray(doubles).XStringList(strings).XStringArray(stringArray);
        ar.XWordArray(words).XDWordArray(dwords).XMapStringToString(stringMap);
        ar.XMapStringToOb(objectMap).XObjectPtr(spot).XObjectPtr(any);
        ar.XObList(objects).XObList(marks).XObArray(array);
        if (!ar.IsEndOfObject()) {
            ar.XMember(later);
        }
    }
};

// The same class as the older program knew it: without `later`.
class OldHolder : public Holder {
    RH_OBJECT(OldHolder, Holder)

public:
    void Exchange(CRhArchive& ar) {
        ar.XMember(i32).XMember(u32).XMember(i16).XMember(u16).XMember(c).XMember(byte);
        ar.XMember(flag).XMember(number).XMember(single).XMember(text).XByteArray(bytes);
        ar.XArray(ints).XArray(doubles).XStringList(strings).XStringArray(stringArray);
        ar.XWordArray(words).XDWordArray(dwords).XMapStringToString(stringMap);
        ar.XMapStringToOb(objectMap).XObjectPtr(spot).XObjectPtr(any);
        ar.XObList(objects).XObList(marks).XObArray(array);
    }
};

// A class known to this program that newer programs derive from; unknown derived classes are
// kept in a Group_wrapper.
class Group : public CObject {
    RH_OBJECT(Group, CObject)

public:
    std::int32_t kind = 0;
    std::vector<std::string> lines;
    void Exchange(CRhArchive& ar) { ar.XMember(kind).XStringList(lines); }
};

class Group_wrapper : public Group {
    RH_OBJECT(Group_wrapper, Group)

public:
    CRhXDataWrapper m_xdata{CRhXDataWrapper::keepOne};
};

// A class that keeps the members a newer program appends.
class Keeping : public CObject {
    RH_OBJECT(Keeping, CObject)

public:
    std::int32_t value = 0;
    std::string name;
    CRhXDataWrapper m_xdata{CRhXDataWrapper::keepTrailing};
    void Exchange(CRhArchive& ar) { ar.XMember(value).XMember(name).XData(m_xdata); }
};

// Holds lists and pointers with sharing and with unknown classes.
class Container : public CObject {
    RH_OBJECT(Container, CObject)

public:
    std::vector<std::unique_ptr<Group>> groups;
    std::unique_ptr<CObject> anything;
    std::unique_ptr<Group> oneGroup;
    void Exchange(CRhArchive& ar) { ar.XObList(groups).XObjectPtr(anything).XObjectPtr(oneGroup); }
};

// Registers every class above once.
void RegisterTestClasses();

// The archive bytes of `obj` written as the root object under its registered class.
template <class T>
std::string Write(T& obj) {
    platform::MemFile file;
    CRhArchive ar(file, CRhArchive::store);
    ar.XObjectByClass(nullptr, obj);
    const auto& data = file.Data();
    return std::string(data.begin(), data.end());
}

// Reads a root object of type T from the bytes.
template <class T>
void Read(const std::string& bytes, T& obj) {
    platform::MemFile file(bytes.data(), bytes.size());
    CRhArchive ar(file, CRhArchive::load);
    ar.XObjectByClass(nullptr, obj);
}

// Reads one object pointer (no expected class) from the bytes.
std::unique_ptr<CObject> ReadPointer(const std::string& bytes);

// Turns the readable form used in tests into archive bytes: every "\n" becomes CR LF.
std::string Crlf(const std::string& lines);

}  // namespace archive_test
