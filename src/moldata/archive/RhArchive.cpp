/*
 * Loads and stores object graphs as a stream of tags and words. An archive works in one direction,
 * with either a tokenizer or an untokenizer, and the X methods read into or write from their
 * argument accordingly. An object is `obj`, its registered name, its members and `end`;
 * ReadPointer and WritePointer find the class in the registry and call its exchange function,
 * which comes back to the X methods for the members. Shared objects are numbered in the order they
 * first appear, so loading must meet them in the order storing did. Errors leave through Fail as
 * an exception that carries the path of open classes.
 */
#include "moldata/archive/RhArchive.h"

#include <cmath>
#include <limits>

#include "moldata/archive/RhValueText.h"
#include "moldata/archive/RhXDataWrapper.h"

namespace {

constexpr std::string_view tagObject = "obj";
constexpr std::string_view tagEnd = "end";
constexpr std::string_view tagNull = "null";
constexpr std::string_view tagRef = "ref";
constexpr std::string_view tagDef = "def";
// Known only to the token copying at the end; SkipToEndOfObject refuses it.
constexpr std::string_view tagVersion = "ver";

// Whether a number read for a float member is one: 0, or a normal float magnitude.
bool IsFloatValue(double value) {
    const double magnitude = std::fabs(value);
    // 1e-40 (too small for a normal float) and 1e39 (too large) are refused; NaN fails every
    // comparison and is refused too.
    return value == 0.0 || (magnitude >= 1.175494351e-38 && magnitude <= 3.402823466e+38);
}

// The start of a text, up to its first NUL byte and at most 40 bytes, for messages.
std::string TextStart(std::string_view text) {
    constexpr std::size_t kShown = 40;
    // Without a NUL, find returns npos and the minimum is 40; "ab", NUL, "cd" gives "ab".
    const std::string_view shown = text.substr(0, std::min(text.find('\0'), kShown));
    return std::string(shown) + (shown.size() == kShown ? "..." : "");
}

// Outermost class first: "Molecule" and "Feature" give "Molecule>Feature"; an empty path gives an
// empty text.
std::string JoinPath(const std::vector<std::string>& path) {
    std::string joined;
    for (const std::string& entry : path) {
        if (!joined.empty()) {
            joined += '>';
        }
        joined += entry;
    }
    return joined;
}

}  // namespace

// Leaves untokenizer_ null, so a method must check the direction before it writes.
CRhArchive::CRhArchive(platform::ByteSource& file, LoadTag)
    : tokenizer_(std::make_unique<CRhTokenizer>(file)) {}

CRhArchive::CRhArchive(platform::ByteSink& file, StoreTag)
    : untokenizer_(std::make_unique<CRhUntokenizer>(file)) {}

CRhArchive::~CRhArchive() = default;

// Does not return. The path is joined before it is cleared, and cleared because the exception
// skips the pops of the objects still open; otherwise a later failure would report their names as
// well.
void CRhArchive::Fail(int cause, std::string detail) {
    std::string path = JoinPath(classPath_);
    classPath_.clear();
    throw CRhArchiveException(cause, std::move(path), std::move(detail));
}

void CRhArchive::PopClassPath() {
    // The path can be empty here when a caller caught an exception from Fail, which clears it, and
    // then carried on.
    if (!classPath_.empty()) {
        classPath_.pop_back();
    }
}

// Looks at the next tag without consuming it: the list loops stop on `end`, and XListEnd then
// reads it. False while storing.
bool CRhArchive::IsEndOfObject() {
    return IsLoading() && tokenizer_->NextIsTag(tagEnd);
}

// --- Objects -------------------------------------------------------------------------------

void CRhArchive::BeginObject(std::string_view name) {
    if (IsLoading()) {
        const std::string tag = tokenizer_->ReadTag();
        if (tag != tagObject) {
            Fail(CRhArchiveException::badObjectTag, tag);
        }
        const std::string word = tokenizer_->ReadWord();
        if (word != name) {
            // The detail gives the name found, then the name expected.
            Fail(CRhArchiveException::badLabel, word + "/" + std::string(name));
        }
    } else {
        untokenizer_->WriteTag(tagObject);
        untokenizer_->WriteWord(name);
    }
    // Pushed after the checks, so a wrong tag or name is reported under the enclosing object.
    PushClassPath(name);
}

void CRhArchive::EndObject() {
    PopClassPath();
    if (IsLoading()) {
        // Members the caller did not read are passed over, so an object stored with additional
        // members at its end still loads.
        SkipToEndOfObject();
    } else {
        untokenizer_->WriteTag(tagEnd);
    }
}

CRhArchive& CRhArchive::XObjectByClass(const CRuntimeClass* cls, CObject& obj) {
    // `cls` may be a base of the object's class; the object is then exchanged under that base's
    // name and by its function. With null, the object's own class is used.
    if (cls != nullptr && !obj.IsKindOf(cls)) {
        Fail(CRhArchiveException::badClass, std::string(cls->className));
    }
    const CRuntimeClass* target = cls != nullptr ? cls : &obj.GetRuntimeClass();
    RhExchangeFn exchange = nullptr;
    std::string name;
    if (!FindArchiveClassByClass(target, &exchange, &name)) {
        Fail(CRhArchiveException::classNotFound, std::string(target->className));
    }
    // The object already exists and is exchanged in place, so no `null`, `ref` or `def` can stand
    // here, unlike for pointers.
    BeginObject(name);
    exchange(obj, *this);
    EndObject();
    return *this;
}

void CRhArchive::SkipToEndOfObject() {
    // Starts at 1 because the `obj` of the object being left has been read. With "x obj Site y end
    // end" remaining, the depth goes 1, 2, 1, 0 and the second `end` finishes the skip.
    int depth = 1;
    std::string_view bytes;
    for (;;) {
        const int kind = tokenizer_->ReadTokenView(bytes);
        if (kind == CRhTokenizer::kindWord) {
            continue;
        }
        if (kind != CRhTokenizer::kindTag) {
            Fail(CRhArchiveException::badArchive);
        }
        if (bytes == tagObject) {
            ++depth;
        } else if (bytes == tagEnd) {
            if (--depth == 0) {
                return;
            }
        } else if (bytes != tagNull) {
            // `def` and `ref` cannot be passed over: a skipped definition would not enter
            // sharedRead_, and the numbers of all later shared objects would be off.
            Fail(CRhArchiveException::cannotSkip, std::string(bytes));
        }
    }
}

// --- Pointers ------------------------------------------------------------------------------

CRhArchive::ReadResult CRhArchive::ReadPointer(const CRuntimeClass* expected, int sharing) {
    if (!IsLoading()) {
        Fail(CRhArchiveException::writeOnly);
    }
    const bool isShared = sharing == shared;
    // A pointer takes one of four forms: `null`; `ref n` for a shared object met before; `def n`
    // followed by an object for a shared one met first here; or a plain object for a unique one.
    // The result comes back in `shared` or `owned` to match `sharing`, and both are empty for
    // `null`.
    std::string tag = tokenizer_->ReadTag();
    if (tag == tagNull) {
        return {};
    }
    if (tag == tagRef) {
        if (!isShared) {
            Fail(CRhArchiveException::unexpectedSharing, "shared object");
        }
        const std::int32_t n = tokenizer_->ReadInteger();
        // With three shared objects read so far, `ref 0` to `ref 2` are valid.
        if (n < 0 || static_cast<std::size_t>(n) >= sharedRead_.size()) {
            Fail(CRhArchiveException::badSharedReference);
        }
        return {nullptr, sharedRead_[static_cast<std::size_t>(n)]};
    }
    bool defined = false;
    if (tag == tagDef) {
        const std::int32_t n = tokenizer_->ReadInteger();
        // A definition must carry the next free number: after two shared objects only `def 2` is
        // accepted. This keeps the index in sharedRead_ equal to the number in the file.
        if (n < 0 || static_cast<std::size_t>(n) != sharedRead_.size()) {
            Fail(CRhArchiveException::badSharedDefinition);
        }
        defined = true;
        tag = tokenizer_->ReadTag();
    }
    // Catches both mismatches: a plain object where a shared one is expected, and a `def` where a
    // unique one is. The detail names the kind the caller expected.
    if (isShared != defined) {
        Fail(CRhArchiveException::unexpectedSharing, isShared ? "shared" : "unique");
    }
    if (tag != tagObject) {
        Fail(CRhArchiveException::badObjectTag, tag);
    }
    const std::string name = tokenizer_->ReadWord();

    const CRuntimeClass* cls = nullptr;
    RhExchangeFn exchange = nullptr;
    if (FindArchiveClassByName(name, &cls, &exchange)) {
        // Checked before the object is created, so a class that does not fit is neither built nor
        // read.
        if (expected != nullptr && !cls->IsDerivedFrom(expected)) {
            Fail(CRhArchiveException::noCurrentClass);
        }
        std::unique_ptr<CObject> obj = cls->CreateObject();
        if (obj == nullptr || !obj->IsKindOf(cls)) {
            Fail(CRhArchiveException::cannotCreateClass, name);
        }
        ReadResult result;
        // Taken before `obj` is moved into the result; the exchange below still needs the address.
        CObject* target = obj.get();
        if (isShared) {
            result.shared = std::move(obj);
            // Must come before the exchange. A member may point back at this object, and nested
            // definitions take the following numbers: if A is `def 0` and its member B is `def 1`,
            // B can hold `ref 0` to A only when A is already listed.
            sharedRead_.push_back(result.shared);
        } else {
            result.owned = std::move(obj);
        }
        PushClassPath(name);
        exchange(*target, *this);
        PopClassPath();
        // Reads the closing `end` along with any members the exchange function left unread.
        SkipToEndOfObject();
        return result;
    }

    // The name is not registered, so a handler found through the expected class may take the
    // object.
    const CRhExtraDataHandler* handler = nullptr;
    if (!FindExtraDataHandler(expected, &handler)) {
        Fail(CRhArchiveException::classNotFound, name);
    }
    // The handler starts behind the name and has to consume the rest of the object with its `end`;
    // no skip follows here.
    std::unique_ptr<CObject> obj = handler->read(name, *this);
    // A null from the handler is accepted as an empty pointer.
    if (obj != nullptr && expected != nullptr && !obj->IsKindOf(expected)) {
        Fail(CRhArchiveException::noCurrentClass);
    }
    if (isShared) {
        std::shared_ptr<CObject> sharedObj = std::move(obj);
        // A null takes a number too, which keeps later definitions in step.
        sharedRead_.push_back(sharedObj);
        return {nullptr, std::move(sharedObj)};
    }
    return {std::move(obj), nullptr};
}

void CRhArchive::WritePointer(const CObject* obj, const CRuntimeClass* writeAs, int sharing) {
    if (IsLoading()) {
        Fail(CRhArchiveException::readOnly);
    }
    if (obj == nullptr) {
        untokenizer_->WriteTag(tagNull);
        return;
    }
    if (sharing == shared) {
        // Objects are recognised by address, and the index is the number written. A stored shared
        // object must therefore outlive the storing: another object created at a freed address
        // would be written as a reference to the first.
        for (std::size_t i = 0; i < sharedWritten_.size(); ++i) {
            if (sharedWritten_[i] == obj) {
                untokenizer_->WriteTag(tagRef);
                untokenizer_->WriteInteger(static_cast<std::int32_t>(i));
                return;
            }
        }
        untokenizer_->WriteTag(tagDef);
        untokenizer_->WriteInteger(static_cast<std::int32_t>(sharedWritten_.size()));
        // Listed before its members are written, so that a member pointing back at it becomes a
        // `ref` instead of an endless recursion.
        sharedWritten_.push_back(obj);
    }
    // `writeAs` decides both the name and the exchange function, so an object of a derived class
    // stored as its base loads again as the base.
    const CRuntimeClass* cls = writeAs != nullptr ? writeAs : &obj->GetRuntimeClass();
    RhExchangeFn exchange = nullptr;
    std::string name;
    if (FindArchiveClassByClass(cls, &exchange, &name)) {
        untokenizer_->WriteTag(tagObject);
        untokenizer_->WriteWord(name);
        PushClassPath(name);
        // Exchange functions serve both directions; storing does not change the object.
        exchange(const_cast<CObject&>(*obj), *this);
        PopClassPath();
        untokenizer_->WriteTag(tagEnd);
        return;
    }
    const CRhExtraDataHandler* handler = nullptr;
    if (!FindExtraDataHandlerByWrapper(cls, &handler)) {
        Fail(CRhArchiveException::classNotFound, std::string(cls->className));
    }
    // Nothing but a possible `def` has been written, so the handler must write the whole object,
    // from `obj` to `end`.
    handler->write(*obj, *this);
}

void CRhArchive::WritePointerChecked(const CObject* obj, const CRuntimeClass* expected,
                                     int sharing) {
    // Null passes and becomes `null`. The expected class is handed on as the class to write as, so
    // an object of a derived class is stored as the expected one; without an expected class its
    // own class is used.
    if (obj != nullptr && expected != nullptr && !obj->IsKindOf(expected)) {
        Fail(CRhArchiveException::badClass);
    }
    WritePointer(obj, expected, sharing);
}

CRhArchive& CRhArchive::XObjectPtr(std::unique_ptr<CObject>& ptr, const CRuntimeClass* expected) {
    if (IsLoading()) {
        // The old object is replaced once the new one has been read in full; if reading throws,
        // the pointer keeps it.
        ptr = ReadPointer(expected, notShared).owned;
    } else {
        WritePointerChecked(ptr.get(), expected, notShared);
    }
    return *this;
}

CRhArchive& CRhArchive::XObjectPtr(std::shared_ptr<CObject>& ptr, const CRuntimeClass* expected,
                                   int sharing) {
    if (IsLoading()) {
        ReadInto(ptr, expected, sharing);
    } else {
        WritePointerChecked(ptr.get(), expected, sharing);
    }
    return *this;
}

// --- Values --------------------------------------------------------------------------------

std::int32_t CRhArchive::ReadIntegerInRange(std::int32_t low, std::int32_t high) {
    // Read at full width before the check: 70000 for a 16-bit member fails here, where a plain
    // cast would turn it into 4464.
    const std::int32_t value = tokenizer_->ReadInteger();
    CheckIntegerRange(value, low, high);
    return value;
}

void CRhArchive::CheckIntegerRange(std::int32_t value, std::int32_t low, std::int32_t high) {
    if (value < low || value > high) {
        Fail(CRhArchiveException::parameterOutOfLimits, "Input value was " + std::to_string(value));
    }
}

CRhArchive& CRhArchive::XMember(std::int32_t& value) {
    if (IsLoading()) {
        value = tokenizer_->ReadInteger();
    } else {
        untokenizer_->WriteInteger(value);
    }
    return *this;
}

CRhArchive& CRhArchive::XMember(std::uint32_t& value) {
    if (IsLoading()) {
        // The file holds the signed value of the same bits: 4294967295 is written as -1, and the
        // cast brings it back.
        value = static_cast<std::uint32_t>(tokenizer_->ReadInteger());
    } else {
        untokenizer_->WriteInteger(static_cast<std::int32_t>(value));
    }
    return *this;
}

CRhArchive& CRhArchive::XMember(std::int16_t& value) {
    if (IsLoading()) {
        value = static_cast<std::int16_t>(ReadIntegerInRange(-32768, 32767));
    } else {
        untokenizer_->WriteInteger(value);
    }
    return *this;
}

CRhArchive& CRhArchive::XMember(std::uint16_t& value) {
    if (IsLoading()) {
        value = static_cast<std::uint16_t>(ReadIntegerInRange(0, 65535));
    } else {
        untokenizer_->WriteInteger(value);
    }
    return *this;
}

CRhArchive& CRhArchive::XMember(char& value) {
    if (IsLoading()) {
        value = static_cast<char>(ReadIntegerInRange(-128, 127));
    } else {
        // Goes through signed char so that the file is the same where plain char is unsigned: the
        // byte 233 is written as -23, inside the range the loading side accepts.
        untokenizer_->WriteInteger(static_cast<signed char>(value));
    }
    return *this;
}

CRhArchive& CRhArchive::XMember(std::uint8_t& value) {
    if (IsLoading()) {
        value = static_cast<std::uint8_t>(ReadIntegerInRange(0, 255));
    } else {
        untokenizer_->WriteInteger(value);
    }
    return *this;
}

CRhArchive& CRhArchive::XMember(bool& value) {
    if (IsLoading()) {
        // Any nonzero number loads as true, but true is stored as 1.
        value = tokenizer_->ReadInteger() != 0;
    } else {
        untokenizer_->WriteInteger(value ? 1 : 0);
    }
    return *this;
}

CRhArchive& CRhArchive::XMember(double& value) {
    if (IsLoading()) {
        value = tokenizer_->ReadNumber();
    } else {
        untokenizer_->WriteNumber(value);
    }
    return *this;
}

CRhArchive& CRhArchive::XMember(float& value) {
    if (IsLoading()) {
        const double read = tokenizer_->ReadNumber();
        if (!IsFloatValue(read)) {
            Fail(CRhArchiveException::parameterOutOfLimits,
                 "Input value was " + rh_text::FormatNumber(read));
        }
        value = static_cast<float>(read);
    } else {
        // What is written is what a later load reads: the text, not the value.
        const std::string text = rh_text::FormatNumber(value);
        const auto written = rh_text::ParseNumber(text);
        // Tested before anything is written, so a refused value leaves no token behind.
        if (!written || !IsFloatValue(*written)) {
            Fail(CRhArchiveException::parameterOutOfLimits, "Output value was " + text);
        }
        untokenizer_->WriteNumber(value);
    }
    return *this;
}

CRhArchive& CRhArchive::XMember(std::string& value) {
    if (IsLoading()) {
        value = tokenizer_->ReadWord();
    } else {
        WriteText(value);
    }
    return *this;
}

void CRhArchive::WriteText(std::string_view text) {
    // The reader ends a text at its first NUL byte (byte arrays keep theirs).
    if (text.find('\0') != std::string_view::npos) {
        Fail(CRhArchiveException::parameterOutOfLimits,
             "The text \"" + TextStart(text) +
                 "\" is followed by a NUL character, which an archive cannot keep");
    }
    untokenizer_->WriteWord(text);
}

// --- Collections ---------------------------------------------------------------------------

void CRhArchive::WriteListHeader(std::string_view type, std::size_t count) {
    // A list looks like an object whose name is its type and whose first word is the element
    // count: two strings become `obj` String* 2 a b `end`. The caller writes the elements and
    // closes with XListEnd.
    untokenizer_->WriteTag(tagObject);
    untokenizer_->WriteWord(type);
    untokenizer_->WriteInteger(static_cast<std::int32_t>(count));
    PushClassPath(type);
}

std::int32_t CRhArchive::ReadListHeader(std::string_view type, std::string_view alternative) {
    const std::string tag = tokenizer_->ReadTag();
    const std::string word = tokenizer_->ReadWord();
    // An empty `alternative` means that only `type` is accepted. The class path shows `type` even
    // when the file had the alternative.
    if (tag != tagObject || (word != type && (alternative.empty() || word != alternative))) {
        Fail(CRhArchiveException::badArchive);
    }
    PushClassPath(type);
    // The count is returned unchecked and may be negative; callers compare it with what they read
    // or pass it through ReadArrayCount.
    return tokenizer_->ReadInteger();
}

std::size_t CRhArchive::ReadArrayCount(std::int32_t count) {
    // The cast below would turn -1 into an enormous size.
    if (count < 0) {
        Fail(CRhArchiveException::badArchive);
    }
    return static_cast<std::size_t>(count);
}

void CRhArchive::ExpectNoMoreElements() {
    // For loading only: IsEndOfObject is false while storing, which would fail here.
    if (!IsEndOfObject()) {
        Fail(CRhArchiveException::moreArrayElements);
    }
}

CRhArchive& CRhArchive::XListEnd() {
    PopClassPath();
    if (IsStoring()) {
        untokenizer_->WriteTag(tagEnd);
        return *this;
    }
    std::string_view bytes;
    // Stricter than EndObject: nothing is skipped, and the next token has to be `end`. The read
    // comes first in the condition because it fills `bytes`.
    if (tokenizer_->ReadTokenView(bytes) != CRhTokenizer::kindTag || bytes != tagEnd) {
        Fail(CRhArchiveException::badArchive);
    }
    return *this;
}

CRhArchive& CRhArchive::XObjectListHeader(int& count) {
    // `count` is input when storing and output when loading. The list stays open: the caller
    // exchanges the elements and then calls XListEnd.
    if (IsStoring()) {
        WriteListHeader("Object*", static_cast<std::size_t>(count));
    } else {
        count = ReadListHeader("Object*");
    }
    return *this;
}

CRhArchive& CRhArchive::XStringList(std::vector<std::string>& list) {
    if (IsStoring()) {
        WriteListHeader("String*", list.size());
        for (const std::string& s : list) {
            WriteText(s);
        }
        return XListEnd();
    }
    const std::int32_t count = ReadListHeader("String*");
    std::int64_t read = 0;
    std::string last;
    // The `end` tag stops the loop, not the count, so a wrong count cannot cause a large
    // allocation or a read past the list.
    while (!IsEndOfObject()) {
        last = tokenizer_->ReadWord();
        // Appends to what the list already holds.
        list.push_back(last);
        ++read;
    }
    // A count of 3 with two strings fails and names the second string as the place; both are in
    // the list by then.
    if (read != count) {
        Fail(CRhArchiveException::badStringListCount, last);
    }
    return XListEnd();
}

CRhArchive& CRhArchive::XStringArray(std::vector<std::string>& array) {
    return XArrayReplacing(array);
}

CRhArchive& CRhArchive::XWordArray(std::vector<std::uint16_t>& array) {
    return XArrayReplacing(array);
}

CRhArchive& CRhArchive::XDWordArray(std::vector<std::uint32_t>& array) {
    if (IsStoring()) {
        return XArrayReplacing(array);
    }
    // Loading adds to the array: with 1, 2 in it and 3 in the file it ends as 1, 2, 3. The
    // separate vector also leaves the array untouched when reading throws.
    std::vector<std::uint32_t> added;
    XArrayReplacing(added);
    array.insert(array.end(), added.begin(), added.end());
    return *this;
}

CRhArchive& CRhArchive::XSignedDWordArray(std::vector<std::int32_t>& array) {
    // A signed value reads and writes as the unsigned value of its bits does.
    return XArrayReplacing(array);
}

CRhArchive& CRhArchive::XByteArray(platform::ByteArray& bytes) {
    if (IsLoading()) {
        // A byte array is a single token, with no list header, count or `end`.
        tokenizer_->ReadWordBytes(bytes);
    } else {
        untokenizer_->WriteBytes(bytes);
    }
    return *this;
}

CRhArchive& CRhArchive::StoreWordArray(const std::vector<std::uint16_t>& array) {
    return StoreIntegers(array);
}

CRhArchive& CRhArchive::StoreSignedDWordArray(const std::vector<std::int32_t>& array) {
    // A signed value writes as the unsigned value of its bits does.
    return StoreIntegers(array);
}

CRhArchive& CRhArchive::StoreByteArray(const platform::ByteArray& bytes) {
    // There is no loading branch: the archive must be storing, or untokenizer_ is null.
    untokenizer_->WriteBytes(bytes);
    return *this;
}

CRhArchive& CRhArchive::XMapStringToString(StringMap& map) {
    constexpr std::string_view type = "String->String";
    if (IsStoring()) {
        WriteListHeader(type, map.size());
        for (const auto& [key, value] : map) {
            WriteText(key);
            WriteText(value);
        }
        return XListEnd();
    }
    const std::int32_t count = ReadListHeader(type);
    std::int64_t read = 0;
    std::string key;
    std::string value;
    while (!IsEndOfObject()) {
        key = tokenizer_->ReadWord();
        value = tokenizer_->ReadWord();
        // Entries are merged into the map, and a repeated key keeps its last value. `read` counts
        // pairs rather than map entries, so a repeated key does not upset the comparison with the
        // count.
        map[key] = value;
        ++read;
    }
    if (read != count) {
        Fail(CRhArchiveException::badStringMapCount, key + "/" + value);
    }
    return XListEnd();
}

CRhArchive& CRhArchive::XMapStringToOb(ObjectMap& map) {
    constexpr std::string_view type = "String->Object";
    if (IsStoring()) {
        WriteListHeader(type, map.size());
        for (const auto& [key, value] : map) {
            WriteText(key);
            // Each value is written under its own class, and a null value as `null`.
            WritePointer(value.get(), nullptr, notShared);
        }
        return XListEnd();
    }
    const std::int32_t count = ReadListHeader(type);
    std::int64_t read = 0;
    std::string key;
    while (!IsEndOfObject()) {
        key = tokenizer_->ReadWord();
        // The right side is evaluated first, so a failed read leaves no empty entry for the key.
        // No class is expected: whatever class the file names is taken if it is registered.
        map[key] = ReadPointer(nullptr, notShared).owned;
        ++read;
    }
    if (read != count) {
        Fail(CRhArchiveException::badObjectMapCount, key);
    }
    return XListEnd();
}

CRhArchive& CRhArchive::XObList(SharedObjectList& list, int sharing,
                                const CRuntimeClass* expected) {
    return ObListImpl(list, sharing, expected);
}

CRhArchive& CRhArchive::XObArray(ObjectList& array) {
    // The array's elements have a single owner, so `def` and `ref` are refused when it loads.
    return ObArrayImpl(array, notShared);
}

CRhArchive& CRhArchive::XObArray(SharedObjectList& array, int sharing) {
    return ObArrayImpl(array, sharing);
}

CRhArchive& CRhArchive::XData(CRhXDataWrapper& keeper) {
    if (IsLoading()) {
        keeper.Load(*this);
    } else {
        keeper.Store(*this);
    }
    return *this;
}

// --- Copying tokens ------------------------------------------------------------------------

void CRhArchive::CopyObjectBody(CRhUntokenizer& out, CRhTokenizer& in) {
    // The caller has already copied the opening `obj`; copying ends with the `end` that matches
    // it. Tokens go from `in` to `out` without creating objects, so the classes need not be
    // registered.
    int depth = 1;
    std::string_view bytes;
    for (;;) {
        const int kind = in.ReadTokenView(bytes);
        if (kind == CRhTokenizer::kindWord) {
            out.nextToken(kind, bytes);
            continue;
        }
        if (kind != CRhTokenizer::kindTag) {
            Fail(CRhArchiveException::badArchive);
        }
        out.nextToken(kind, bytes);
        if (bytes == tagEnd) {
            if (--depth == 0) {
                return;
            }
        } else if (bytes == tagObject) {
            // A `ver` tag needs no step of its own: the version behind it is a word and is copied
            // as one.
            ++depth;
        } else if (bytes != tagNull && bytes != tagVersion) {
            // `def` and `ref` numbers count from the start of the source archive and would not fit
            // the one being written.
            Fail(CRhArchiveException::cannotClone, std::string(bytes));
        }
    }
}

void CRhArchive::CopyMember(CRhUntokenizer& out, CRhTokenizer& in) {
    // Copies exactly one member: a word, a `null`, a whole object with everything nested in it, or
    // a `ver` tag together with its version.
    std::string_view bytes;
    const int kind = in.ReadTokenView(bytes);
    if (kind == CRhTokenizer::kindWord) {
        out.nextToken(kind, bytes);
        return;
    }
    if (kind != CRhTokenizer::kindTag) {
        Fail(CRhArchiveException::badArchive);
    }
    out.nextToken(kind, bytes);
    if (bytes == tagObject) {
        CopyObjectBody(out, in);
    } else if (bytes == tagVersion) {
        // The version belongs to the tag, so a `ver` followed by another tag is refused.
        if (in.ReadTokenView(bytes) != CRhTokenizer::kindWord) {
            Fail(CRhArchiveException::cannotClone, "VER tag without version");
        }
        out.nextToken(CRhTokenizer::kindWord, bytes);
    } else if (bytes != tagNull) {
        Fail(CRhArchiveException::cannotClone, std::string(bytes));
    }
}
