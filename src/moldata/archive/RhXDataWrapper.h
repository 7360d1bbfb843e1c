#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "moldata/archive/RhClassRegistry.h"
#include "moldata/archive/RhObject.h"
#include "platform/ByteStream.h"

class CRhArchive;

// Keeps, as raw archive tokens, data that a newer program wrote and this one does not read:
// the trailing members of an object (mode 1), one unknown object (mode 0), or the outer layers
// around a known class inside a wrapper object. Saving writes them back unchanged.
class CRhXDataWrapper : public CObject {
    RH_OBJECT(CRhXDataWrapper, CObject)

public:
    static constexpr int keepOne = 0;
    static constexpr int keepTrailing = 1;

    explicit CRhXDataWrapper(int mode);
    CRhXDataWrapper(const CRhXDataWrapper& other);
    CRhXDataWrapper& operator=(const CRhXDataWrapper& other);

    // Nothing kept (count -1): the owner was cleared.
    void Invalidate();
    // Nothing kept (count 0): the owner was filled from elsewhere.
    void Reset();
    // Takes over the other keeper's data and count.
    void Copy(const CRhXDataWrapper& other);

    // Reading side of CRhArchive::XData.
    void Load(CRhArchive& ar);
    // Reading side of an unknown object: its "obj" Tag and class name are already read.
    void LoadUnknownObject(const std::string& name, CRhArchive& ar);
    // Writing side of both.
    void Store(CRhArchive& ar) const;

    int mode() const { return mode_; }
    int count() const { return count_; }
    const platform::ByteArray& data() const { return data_.Data(); }

    // For wrapper objects: the outer layers' tokens, which ReadWithWrapper collects and
    // WriteWithWrapper writes back.
    platform::MemFile& buffer() { return data_; }
    void SetCount(int count) { count_ = count; }

private:
    platform::MemFile data_;
    int mode_;
    int count_ = -1;
};

// The handler of objects of unknown classes where no class is expected: each becomes a keeper.
const CRhExtraDataHandler& UnknownObjectHandler();

// The handler of a wrapped class: objects of unknown classes derived from `Wrapped` are read
// into a `Wrapper` (a Wrapped with a keeper member `Wrapper::m_xdata`) and written back with
// their outer layers.
std::unique_ptr<CObject> ReadWithWrapper(const std::string& name, CRhArchive& ar,
                                         const CRuntimeClass& wrapperClass,
                                         std::string_view wrappedName, RhExchangeFn exchange,
                                         CRhXDataWrapper& (*keeperOf)(CObject&));
void WriteWithWrapper(const CObject& obj, CRhArchive& ar, std::string_view wrappedName,
                      RhExchangeFn exchange, const CRhXDataWrapper& keeper);

// Registers `Wrapped` under `name` with the wrapper handler and `Wrapper` as its wrapper class.
template <class Wrapped, class Wrapper>
void RegisterWrappedArchiveClass(std::string name) {
    static_assert(std::is_base_of_v<Wrapped, Wrapper>);
    constexpr RhExchangeFn exchange = [](CObject& obj, CRhArchive& ar) {
        static_cast<Wrapped&>(obj).Wrapped::Exchange(ar);
    };
    auto handler = std::make_shared<CRhExtraDataHandler>();
    handler->read = [name](const std::string& read, CRhArchive& ar) {
        return ReadWithWrapper(
            read, ar, Wrapper::Runtime(), name, exchange,
            [](CObject& obj) -> CRhXDataWrapper& { return static_cast<Wrapper&>(obj).m_xdata; });
    };
    handler->write = [name](const CObject& obj, CRhArchive& ar) {
        WriteWithWrapper(obj, ar, name, exchange, static_cast<const Wrapper&>(obj).m_xdata);
    };
    RegisterArchiveClass(CRhClassEntry{std::move(name), &Wrapped::Runtime(), exchange,
                                       std::move(handler), &Wrapper::Runtime()});
}
