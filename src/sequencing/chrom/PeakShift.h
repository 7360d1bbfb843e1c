#pragma once

// The arithmetic of a chromatogram's peak arrays: a peak moved in 64 bits and brought back into
// the 32-bit range, and every peak from one on moved by the samples inserted or removed before
// it.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace chrom_peaks {

// A peak worked out in 64 bits, brought back into the 32-bit range.
inline std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Adds `delta` to every value from `from` on.
inline void ShiftFrom(std::vector<std::int32_t>& values, std::int64_t from, std::int64_t delta) {
    const auto size = static_cast<std::int64_t>(values.size());
    for (std::int64_t i = std::max<std::int64_t>(from, 0); i < size; ++i) {
        values[static_cast<std::size_t>(i)] = Saturate(values[static_cast<std::size_t>(i)] + delta);
    }
}

}  // namespace chrom_peaks
