#pragma once

// A value that copies of its holder share until one of them changes it: copying the holder
// costs a reference, and the first change made through a holder that shares its value gives
// that holder a copy of its own. Reading never copies. The large arrays of the model (the
// samples and peaks of a chromatogram) are held this way, so that the contig window's working
// copies and the contig's own copies of a read share the arrays none of them changes.
//
// A holder is used from one thread at a time, as the model's objects are; holders on different
// threads may share a value, since a shared value is never changed.

#include <memory>
#include <utility>

template <class T>
class CopyOnWrite {
public:
    CopyOnWrite() = default;
    explicit CopyOnWrite(T value) : m_value(std::make_shared<T>(std::move(value))) {}

    const T& operator*() const { return m_value != nullptr ? *m_value : Empty(); }
    const T* operator->() const { return &**this; }

    // The value for changing it, copied first when another holder shares it.
    T& Mutable() {
        if (m_value == nullptr) {
            m_value = std::make_shared<T>();
        } else if (m_value.use_count() != 1) {
            m_value = std::make_shared<T>(*m_value);
        }
        return *m_value;
    }
    // Replaces the value without copying the old one.
    void Assign(T value) { m_value = std::make_shared<T>(std::move(value)); }

private:
    static const T& Empty() {
        static const T empty{};
        return empty;
    }

    std::shared_ptr<T> m_value;  // null: an empty value
};
