#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "moldata/archive/RhArchiveException.h"
#include "moldata/archive/RhClassRegistry.h"
#include "moldata/archive/RhObject.h"
#include "moldata/archive/RhTokenizer.h"
#include "moldata/archive/RhUntokenizer.h"
#include "platform/ByteStream.h"

class CRhXDataWrapper;

// The object layer of the archive text format. One exchange function per class serves both
// directions: on a loading archive each call reads a member, on a storing one it writes it.
// An archive makes one pass over one root object; it writes, flushes and closes nothing, so the
// data are complete when the root's exchange returns. Errors throw CRhArchiveException (format)
// or CRhTokenizerException (lexical); an archive that threw is not used again.
class CRhArchive {
public:
    static constexpr int notShared = 0;
    static constexpr int shared = 1;

    using ObjectList = std::vector<std::unique_ptr<CObject>>;
    using SharedObjectList = std::vector<std::shared_ptr<CObject>>;
    using ObjectMap = std::map<std::string, std::unique_ptr<CObject>>;
    using StringMap = std::map<std::string, std::string>;

    struct LoadTag {};
    struct StoreTag {};
    static constexpr LoadTag load{};
    static constexpr StoreTag store{};

    // A loading archive on `file` at its current position.
    CRhArchive(platform::ByteSource& file, LoadTag);
    // A storing archive.
    CRhArchive(platform::ByteSink& file, StoreTag);
    ~CRhArchive();
    CRhArchive(const CRhArchive&) = delete;
    CRhArchive& operator=(const CRhArchive&) = delete;

    bool IsLoading() const { return tokenizer_ != nullptr; }
    bool IsStoring() const { return tokenizer_ == nullptr; }
    // Loading: the next token is the Tag "end" of the current object (it stays to be read).
    // Storing: always false. Members added to a class later are read only when this is false.
    bool IsEndOfObject();

    // --- Context ---------------------------------------------------------------------------

    // The object on whose behalf the archive reads or writes (a project reading its tree), so
    // that the objects inside can reach their owner's other objects and services without any
    // global. Null by default; not owned.
    void SetContext(CObject* context) { context_ = context; }
    CObject* GetContext() const { return context_; }
    // The context as the interface `T` it implements; null without a context or when it does
    // not implement `T`.
    template <class T>
    T* GetContextAs() const {
        return dynamic_cast<T*>(context_);
    }

    // --- Objects ---------------------------------------------------------------------------

    // An embedded object, under an explicit archive class name.
    template <class T>
    CRhArchive& XObject(T& obj, void (*exchange)(T&, CRhArchive&), std::string_view name) {
        BeginObject(name);
        exchange(obj, *this);
        EndObject();
        return *this;
    }
    // An embedded object whose class has a member T::Exchange(CRhArchive&).
    template <class T>
    CRhArchive& XObject(T& obj, std::string_view name) {
        BeginObject(name);
        obj.Exchange(*this);
        EndObject();
        return *this;
    }
    // An embedded object under the registered name of `cls` (the object's own class when null):
    // how a class exchanges the part of its persistent base class.
    CRhArchive& XObjectByClass(const CRuntimeClass* cls, CObject& obj);

    // An owned pointer member, never shared. Loading replaces what it holds by a new object of
    // any registered class derived from `expected` (any class when null), or by null. Storing
    // writes the object under the registration of `expected`, or of its own class when null.
    CRhArchive& XObjectPtr(std::unique_ptr<CObject>& ptr, const CRuntimeClass* expected = nullptr);
    template <class T>
    requires(!std::is_same_v<T, CObject>) CRhArchive& XObjectPtr(std::unique_ptr<T>& ptr) {
        if (IsLoading()) {
            ptr = Downcast<T>(ReadPointer(&T::Runtime(), notShared).owned);
        } else {
            WritePointerChecked(ptr.get(), &T::Runtime(), notShared);
        }
        return *this;
    }
    // A pointer member whose object may be shared with other members (sharing mode `shared`).
    CRhArchive& XObjectPtr(std::shared_ptr<CObject>& ptr, const CRuntimeClass* expected,
                           int sharing);

    // --- Values ----------------------------------------------------------------------------

    CRhArchive& XMember(std::int32_t& value);
    CRhArchive& XMember(std::uint32_t& value);
    CRhArchive& XMember(std::int16_t& value);   // -32768 to 32767 on load
    CRhArchive& XMember(std::uint16_t& value);  // 0 to 65535
    CRhArchive& XMember(char& value);           // -128 to 127
    CRhArchive& XMember(std::uint8_t& value);   // 0 to 255
    CRhArchive& XMember(bool& value);           // an Integer, 0 or 1
    CRhArchive& XMember(double& value);
    // 0 or a normal float magnitude (as written, to six digits): loading refuses any other
    // value, and storing refuses to write one, so that no file is written that cannot be read.
    CRhArchive& XMember(float& value);
    // A text without NUL bytes: storing refuses one that holds any, which reading would cut.
    CRhArchive& XMember(std::string& value);

    // --- Collections -----------------------------------------------------------------------

    // An allocated array: "Integer*", "Number*" or "String*" by element type.
    template <class T>
    CRhArchive& XArray(std::vector<T>& array);

    CRhArchive& XStringList(std::vector<std::string>& list);     // appends on load
    CRhArchive& XStringArray(std::vector<std::string>& array);   // replaces on load
    CRhArchive& XWordArray(std::vector<std::uint16_t>& array);   // replaces on load
    CRhArchive& XDWordArray(std::vector<std::uint32_t>& array);  // appends on load
    // The DWord array of signed values, each written as the bits of its unsigned form; loading
    // replaces.
    CRhArchive& XSignedDWordArray(std::vector<std::int32_t>& array);
    CRhArchive& XByteArray(platform::ByteArray& bytes);
    // XWordArray, XSignedDWordArray and XByteArray of a store, for arrays the caller may not
    // change.
    CRhArchive& StoreWordArray(const std::vector<std::uint16_t>& array);
    CRhArchive& StoreSignedDWordArray(const std::vector<std::int32_t>& array);
    CRhArchive& StoreByteArray(const platform::ByteArray& bytes);
    CRhArchive& XMapStringToString(StringMap& map);
    CRhArchive& XMapStringToOb(ObjectMap& map);

    // An object list; loading appends. Elements are written under their own classes.
    template <class T>
    CRhArchive& XObList(std::vector<std::unique_ptr<T>>& list,
                        const CRuntimeClass* expected = DefaultExpected<T>());
    CRhArchive& XObList(SharedObjectList& list, int sharing, const CRuntimeClass* expected);
    // An object array; loading replaces it, with elements of any registered class.
    CRhArchive& XObArray(ObjectList& array);
    CRhArchive& XObArray(SharedObjectList& array, int sharing);

    // The header of an "Object*" list whose elements the caller exchanges itself; end it with
    // XListEnd. Loading returns the count read.
    CRhArchive& XObjectListHeader(int& count);
    CRhArchive& XListEnd();

    // Members that a newer program appended to the current object; the exchange function's
    // very last exchange.
    CRhArchive& XData(CRhXDataWrapper& keeper);

    // --- Chaining forms --------------------------------------------------------------------

    // `Archive` is this class, named by a parameter so that the check waits for the class to be
    // complete.
    template <class T, class Archive = CRhArchive>
    requires requires(Archive& ar, T& v) { ar.XMember(v); }
    CRhArchive& Exchange(T& value) { return XMember(value); }
    CRhArchive& Exchange(platform::ByteArray& v) { return XByteArray(v); }
    CRhArchive& Exchange(std::vector<std::uint16_t>& v) { return XWordArray(v); }
    CRhArchive& Exchange(std::vector<std::uint32_t>& v) { return XDWordArray(v); }
    CRhArchive& Exchange(std::vector<std::string>& v) { return XStringList(v); }
    CRhArchive& Exchange(ObjectMap& v) { return XMapStringToOb(v); }

    // --- Copying tokens between streams (preserved data) -------------------------------------

    // Copies the rest of an object whose "obj" Tag has been read, up to and including its "end".
    void CopyObjectBody(CRhUntokenizer& out, CRhTokenizer& in);
    // Copies one member.
    void CopyMember(CRhUntokenizer& out, CRhTokenizer& in);
    // Reads on to the end of the current object, passing over what is not exchanged.
    void SkipToEndOfObject();

    CRhTokenizer* tokenizer() { return tokenizer_.get(); }
    CRhUntokenizer* untokenizer() { return untokenizer_.get(); }

    // Throws CRhArchiveException with the current class path, which is emptied.
    [[noreturn]] void Fail(int cause, std::string detail = {});

    // Class path entries for errors, outermost first.
    void PushClassPath(std::string_view name) { classPath_.emplace_back(name); }
    void PopClassPath();

private:
    struct ReadResult {
        std::unique_ptr<CObject> owned;   // a new object
        std::shared_ptr<CObject> shared;  // in a shared member: the object, new or met before
    };

    template <class T>
    static constexpr const CRuntimeClass* DefaultExpected() {
        if constexpr (std::is_same_v<T, CObject>) {
            return nullptr;
        } else {
            return &T::Runtime();
        }
    }
    template <class T>
    std::unique_ptr<T> Downcast(std::unique_ptr<CObject> obj) {
        if constexpr (std::is_same_v<T, CObject>) {
            return obj;
        } else {
            if (obj != nullptr && dynamic_cast<T*>(obj.get()) == nullptr) {
                Fail(CRhArchiveException::noCurrentClass);
            }
            return std::unique_ptr<T>(static_cast<T*>(obj.release()));
        }
    }

    void BeginObject(std::string_view name);
    void EndObject();

    ReadResult ReadPointer(const CRuntimeClass* expected, int sharing);
    void WritePointer(const CObject* obj, const CRuntimeClass* writeAs, int sharing);
    void WritePointerChecked(const CObject* obj, const CRuntimeClass* expected, int sharing);

    void WriteListHeader(std::string_view type, std::size_t count);
    // Reads "obj", the type Word (or `alternative`) and the count.
    std::int32_t ReadListHeader(std::string_view type, std::string_view alternative = {});
    // A count that asks for an array of its size: negative counts are bad.
    std::size_t ReadArrayCount(std::int32_t count);
    void ExpectNoMoreElements();
    // Writes an array of integers as ArrayImpl stores it.
    template <class T>
    CRhArchive& StoreIntegers(const std::vector<T>& array);
    template <class T>
    CRhArchive& XArrayReplacing(std::vector<T>& array) {
        return ArrayImpl(array, CRhArchiveException::moreArrayElements);
    }

    std::int32_t ReadIntegerInRange(std::int32_t low, std::int32_t high);
    void CheckIntegerRange(std::int32_t value, std::int32_t low, std::int32_t high);
    // Appends `n` integers to `values`, each read and checked as XMember reads it, in runs.
    template <class T>
    void ReadIntegerElements(std::vector<T>& values, std::size_t n);
    // Writes a Word of text; a text that would read back otherwise (one holding a NUL byte)
    // fails the write with the class path, before anything of it is written.
    void WriteText(std::string_view text);

    template <class T>
    void ReadInto(std::unique_ptr<T>& holder, const CRuntimeClass* expected, int) {
        holder = Downcast<T>(ReadPointer(expected, notShared).owned);
    }
    void ReadInto(std::shared_ptr<CObject>& holder, const CRuntimeClass* expected, int sharing) {
        ReadResult r = ReadPointer(expected, sharing);
        holder = r.shared ? std::move(r.shared) : std::shared_ptr<CObject>(std::move(r.owned));
    }
    template <class List>
    CRhArchive& ObListImpl(List& list, int sharing, const CRuntimeClass* expected);
    template <class List>
    CRhArchive& ObArrayImpl(List& array, int sharing);
    // Arrays read "that many": an element after the count fails with `extraElementCause`.
    template <class T>
    CRhArchive& ArrayImpl(std::vector<T>& array, int extraElementCause);

    std::unique_ptr<CRhTokenizer> tokenizer_;
    std::unique_ptr<CRhUntokenizer> untokenizer_;
    std::vector<std::shared_ptr<CObject>> sharedRead_;  // loading: objects by shared number
    std::vector<const CObject*> sharedWritten_;         // storing
    std::vector<std::string> classPath_;
    CObject* context_ = nullptr;
};

// --- Template members ------------------------------------------------------------------------

namespace rh_detail {
template <class T>
constexpr std::string_view ArrayType() {
    if constexpr (std::is_same_v<T, std::string>) {
        return "String*";
    } else if constexpr (std::is_floating_point_v<T>) {
        return "Number*";
    } else {
        static_assert(std::is_integral_v<T>, "unsupported array element");
        return "Integer*";
    }
}
}  // namespace rh_detail

template <class T>
void CRhArchive::ReadIntegerElements(std::vector<T>& values, std::size_t n) {
    // The range XMember accepts: a char as a signed one, 32-bit types whole.
    using Ranged = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
    constexpr bool whole = sizeof(T) >= sizeof(std::int32_t);
    constexpr std::int32_t low =
        whole ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<Ranged>::min();
    constexpr std::int32_t high =
        whole ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<Ranged>::max();
    constexpr std::size_t runLength = 1024;
    T run[runLength];
    while (values.size() < n) {
        const std::size_t got =
            tokenizer_->ReadPlainIntegers(run, std::min(runLength, n - values.size()), low, high);
        if (got == 0) {
            // A Word of another form, or a value out of range, which this read names.
            XMember(values.emplace_back());
            continue;
        }
        values.insert(values.end(), run, run + got);
    }
}

template <class T>
CRhArchive& CRhArchive::XArray(std::vector<T>& array) {
    return ArrayImpl(array, CRhArchiveException::badArchive);
}

template <class T>
CRhArchive& CRhArchive::StoreIntegers(const std::vector<T>& array) {
    WriteListHeader(rh_detail::ArrayType<T>(), array.size());
    untokenizer_->WriteIntegers(array.data(), array.size());
    return XListEnd();
}

template <class T>
CRhArchive& CRhArchive::ArrayImpl(std::vector<T>& array, int extraElementCause) {
    constexpr std::string_view type = rh_detail::ArrayType<T>();
    if (IsStoring()) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            return StoreIntegers(array);
        } else {
            WriteListHeader(type, array.size());
            for (T& value : array) {
                XMember(value);
            }
            return XListEnd();
        }
    }
    // Allocated arrays of numbers also take integers.
    const bool numbers =
        std::is_floating_point_v<T> && extraElementCause == CRhArchiveException::badArchive;
    const std::size_t n = ReadArrayCount(ReadListHeader(type, numbers ? "Integer*" : ""));
    std::vector<T> values;
    values.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(n, tokenizer_->BytesLeft())));
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        ReadIntegerElements(values, n);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            XMember(values.emplace_back());
        }
    }
    if (extraElementCause != CRhArchiveException::badArchive && !IsEndOfObject()) {
        Fail(extraElementCause);
    }
    array = std::move(values);
    return XListEnd();
}

template <class T>
CRhArchive& CRhArchive::XObList(std::vector<std::unique_ptr<T>>& list,
                                const CRuntimeClass* expected) {
    return ObListImpl(list, notShared, expected);
}

template <class List>
CRhArchive& CRhArchive::ObListImpl(List& list, int sharing, const CRuntimeClass* expected) {
    constexpr std::string_view type = "Object*";
    if (IsStoring()) {
        WriteListHeader(type, list.size());
        for (const auto& element : list) {
            WritePointer(element.get(), nullptr, sharing);
        }
    } else {
        const std::int32_t count = ReadListHeader(type);
        std::int64_t read = 0;
        while (!IsEndOfObject()) {
            ReadInto(list.emplace_back(), expected, sharing);
            ++read;
        }
        if (read != count) {
            Fail(CRhArchiveException::badListCount);
        }
    }
    return XListEnd();
}

template <class List>
CRhArchive& CRhArchive::ObArrayImpl(List& array, int sharing) {
    constexpr std::string_view type = "Object*";
    if (IsStoring()) {
        WriteListHeader(type, array.size());
        for (const auto& element : array) {
            WritePointer(element.get(), nullptr, sharing);
        }
    } else {
        const std::size_t n = ReadArrayCount(ReadListHeader(type));
        List values;
        values.reserve(
            static_cast<std::size_t>(std::min<std::uint64_t>(n, tokenizer_->BytesLeft())));
        for (std::size_t i = 0; i < n; ++i) {
            ReadInto(values.emplace_back(), nullptr, sharing);
        }
        ExpectNoMoreElements();
        array = std::move(values);
    }
    return XListEnd();
}
