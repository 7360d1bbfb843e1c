#pragma once

// Small index and position helpers shared by the fragment's editing code. Stored fragments may
// hold any values, so every index is tested and every shift saturates.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace edit_arithmetic {

// Whether i indexes the array or text.
template <class Container>
bool Holds(const Container& values, std::int64_t i) {
    return i >= 0 && i < static_cast<std::int64_t>(values.size());
}

// A peak or sample position moved by `by`, kept within the 32-bit range.
inline std::int32_t Shifted(std::int32_t value, std::int64_t by) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value + by, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

// Whether a base-map entry names a base of the original read.
inline bool IsReadEntry(std::int32_t v) {
    return v >= 0;
}

}  // namespace edit_arithmetic
