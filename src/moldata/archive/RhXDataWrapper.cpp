/*
 * Keeps parts of an archive as token text in memory so that they can be written back later.
 * Loading copies tokens from the archive's tokenizer into the buffer, and storing runs a new
 * tokenizer over that buffer into the archive's untokenizer. The count tells how many members, or
 * how many enclosing object layers, the buffer holds, so buffer and count must change together.
 */
#include "moldata/archive/RhXDataWrapper.h"

#include <cstring>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "moldata/archive/RhTokenizer.h"
#include "moldata/archive/RhUntokenizer.h"
#include "platform/TextCase.h"

CRhXDataWrapper::CRhXDataWrapper(int mode) : mode_(mode) {}

CRhXDataWrapper::CRhXDataWrapper(const CRhXDataWrapper& other)
    : CObject(other), data_(other.data_.Data()), mode_(other.mode_), count_(other.count_) {}

CRhXDataWrapper& CRhXDataWrapper::operator=(const CRhXDataWrapper& other) {
    if (this != &other) {
        data_ = platform::MemFile(other.data_.Data());
        mode_ = other.mode_;
        count_ = other.count_;
    }
    return *this;
}

// With a count of -1 Store writes nothing, and WriteWithWrapper takes it as no layers.
void CRhXDataWrapper::Invalidate() {
    count_ = -1;
    data_.Clear();
}

void CRhXDataWrapper::Reset() {
    count_ = 0;
    data_.Clear();
}

// Unlike assignment, this leaves the mode of the target as it was.
void CRhXDataWrapper::Copy(const CRhXDataWrapper& other) {
    data_ = platform::MemFile(other.data_.Data());
    count_ = other.count_;
}

void CRhXDataWrapper::Load(CRhArchive& ar) {
    data_.Clear();
    CRhUntokenizer out(data_);
    count_ = 0;
    if (mode_ == keepTrailing) {
        while (!ar.IsEndOfObject()) {
            ar.CopyMember(out, *ar.tokenizer());
            // Counted only after the copy, so a member that throws halfway is not included.
            ++count_;
        }
    } else {
        ar.CopyMember(out, *ar.tokenizer());
        count_ = 1;
    }
}

// The archive must stand just after the class name. The "obj" tag and name are written anew ahead
// of the body, so Store can replay the whole as one member.
void CRhXDataWrapper::LoadUnknownObject(const std::string& name, CRhArchive& ar) {
    data_.Clear();
    CRhUntokenizer out(data_);
    out.WriteTag("obj");
    out.WriteWord(name);
    ar.CopyObjectBody(out, *ar.tokenizer());
    count_ = 1;
}

void CRhXDataWrapper::Store(CRhArchive& ar) const {
    // Reading from a separate MemFile leaves the kept data unchanged, so the same content can be
    // stored again.
    platform::MemFile source(data_.Data());
    CRhTokenizer in(source);
    const int members = mode_ == keepTrailing ? count_ : (count_ > 0 ? 1 : 0);
    for (int i = 0; i < members; ++i) {
        ar.CopyMember(*ar.untokenizer(), in);
    }
}

const CRhExtraDataHandler& UnknownObjectHandler() {
    static const CRhExtraDataHandler handler{
        [](const std::string& name, CRhArchive& ar) -> std::unique_ptr<CObject> {
            auto keeper = std::make_unique<CRhXDataWrapper>(CRhXDataWrapper::keepOne);
            keeper->LoadUnknownObject(name, ar);
            return keeper;
        },
        [](const CObject& obj, CRhArchive& ar) {
            // The cast is unchecked: this function must be given only objects that are a
            // CRhXDataWrapper, as the loader above makes.
            static_cast<const CRhXDataWrapper&>(obj).Store(ar);
        }};
    return handler;
}

// Reads an object that may be nested in others. If A holds B and B holds the wrapped class, the
// buffer receives the headers of A and B, then the rest of B, then the rest of A, with a count of
// 2. The wrapped object itself goes to exchange and not into the buffer.
std::unique_ptr<CObject> ReadWithWrapper(const std::string& name, CRhArchive& ar,
                                         const CRuntimeClass& wrapperClass,
                                         std::string_view wrappedName, RhExchangeFn exchange,
                                         CRhXDataWrapper& (*keeperOf)(CObject&)) {
    std::unique_ptr<CObject> obj = wrapperClass.CreateObject();
    if (obj == nullptr || !obj->IsKindOf(&wrapperClass)) {
        ar.Fail(CRhArchiveException::cannotCreateClass, std::string(wrapperClass.className));
    }
    CRhXDataWrapper& keeper = keeperOf(*obj);
    keeper.buffer().Clear();
    CRhUntokenizer out(keeper.buffer());
    int layers = 0;
    std::string current = name;
    // When the first name already matches, the count is 0 and the buffer stays empty.
    while (!platform::EqualsIgnoringCase(current, wrappedName)) {
        out.WriteTag("obj");
        out.WriteWord(current);
        ++layers;
        const std::string tag = ar.tokenizer()->ReadTag();
        if (tag != "obj") {
            ar.Fail(CRhArchiveException::badObjectTag, tag);
        }
        current = ar.tokenizer()->ReadWord();
    }
    keeper.SetCount(layers);
    ar.PushClassPath(wrappedName);
    exchange(*obj, ar);
    ar.PopClassPath();
    // Moves past whatever exchange left unread, so that the copying below starts in the rest of
    // the innermost layer.
    ar.SkipToEndOfObject();
    for (int i = 0; i < layers; ++i) {
        ar.CopyObjectBody(out, *ar.tokenizer());
    }
    return obj;
}

// Mirrors ReadWithWrapper: headers from outermost to innermost, the wrapped object, then the
// remaining bodies from innermost to outermost.
void WriteWithWrapper(const CObject& obj, CRhArchive& ar, std::string_view wrappedName,
                      RhExchangeFn exchange, const CRhXDataWrapper& keeper) {
    platform::MemFile source(keeper.data());
    // One tokenizer serves both loops, since the bodies follow directly after the last header in
    // the buffer.
    CRhTokenizer in(source);
    CRhUntokenizer& out = *ar.untokenizer();
    const int layers = std::max(keeper.count(), 0);
    for (int i = 0; i < layers; ++i) {
        const std::string tag = in.ReadTag();
        const std::string word = in.ReadWord();
        out.WriteTag(tag);
        out.WriteWord(word);
    }
    out.WriteTag("obj");
    out.WriteWord(wrappedName);
    ar.PushClassPath(wrappedName);
    // The exchange function type also serves reading and so takes a mutable object; while writing
    // it must not modify one that was defined const.
    exchange(const_cast<CObject&>(obj), ar);
    ar.PopClassPath();
    // Closes the wrapped object only; the enclosing layers are finished by the CopyObjectBody
    // calls.
    out.WriteTag("end");
    for (int i = 0; i < layers; ++i) {
        ar.CopyObjectBody(out, in);
    }
}
