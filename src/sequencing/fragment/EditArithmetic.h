#pragma once

// Small index and position helpers shared by the fragment's editing code. Stored fragments may
// hold any values, so every index is tested and every shift saturates.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "sequencing/chrom/KyChromData.h"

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

// The number of entries of a map or map part that name bases of the original read.
inline std::int32_t CountReadEntries(const std::vector<std::int32_t>& entries) {
    return static_cast<std::int32_t>(std::count_if(entries.begin(), entries.end(), IsReadEntry));
}

// Inserts the values of `from` at index `at`, clamped into the container; the index they went
// in at.
template <class Container, class Values>
std::int64_t InsertClamped(Container& values, std::int64_t at, const Values& from) {
    at = std::clamp<std::int64_t>(at, 0, static_cast<std::int64_t>(values.size()));
    values.insert(values.begin() + at, from.begin(), from.end());
    return at;
}

// The letter at position p of a text; "-" outside it.
inline char LetterAt(const std::string& text, std::int64_t p) {
    return Holds(text, p) ? text[static_cast<std::size_t>(p)] : '-';
}

// The base-map entry at position p; BASE_INSERTED outside the map.
inline std::int32_t MapEntryAt(const std::vector<std::int32_t>& map, std::int64_t p) {
    return Holds(map, p) ? map[static_cast<std::size_t>(p)] : BASE_INSERTED;
}

}  // namespace edit_arithmetic
