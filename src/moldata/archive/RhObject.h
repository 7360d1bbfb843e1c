#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

class CObject;

// What the archive needs to know of a persistent class: its name, its base class, and how to
// make an empty object of it.
struct CRuntimeClass {
    std::string_view className;
    const CRuntimeClass* baseClass;
    std::unique_ptr<CObject> (*createObject)();  // null when the class cannot be made empty

    bool IsDerivedFrom(const CRuntimeClass* base) const {
        for (const CRuntimeClass* c = this; c != nullptr; c = c->baseClass) {
            if (c == base) {
                return true;
            }
        }
        return false;
    }
    std::unique_ptr<CObject> CreateObject() const {
        return createObject != nullptr ? createObject() : nullptr;
    }
};

// Root of every object that the archive writes and reads through pointers and collections.
class CObject {
public:
    virtual ~CObject() = default;

    static const CRuntimeClass& Runtime() {
        static const CRuntimeClass cls{"CObject", nullptr, nullptr};
        return cls;
    }
    virtual const CRuntimeClass& GetRuntimeClass() const { return Runtime(); }
    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass().IsDerivedFrom(cls); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

namespace rh_detail {
template <class T>
constexpr std::unique_ptr<CObject> (*FactoryFor())() {
    if constexpr (std::is_default_constructible_v<T>) {
        return []() -> std::unique_ptr<CObject> { return std::make_unique<T>(); };
    } else {
        return nullptr;
    }
}
}  // namespace rh_detail

// Gives a class its run-time class record; put it in the class body, under no access specifier.
#define RH_OBJECT(Class, Base)                                                                    \
public:                                                                                           \
    static const CRuntimeClass& Runtime() {                                                       \
        static const CRuntimeClass cls{#Class, &Base::Runtime(), rh_detail::FactoryFor<Class>()}; \
        return cls;                                                                               \
    }                                                                                             \
    const CRuntimeClass& GetRuntimeClass() const override {                                       \
        return Runtime();                                                                         \
    }                                                                                             \
                                                                                                  \
private:
