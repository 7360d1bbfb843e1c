#pragma once

// Moves a block of elements within a sequence: the elements the block passes over move, in
// their order, into the places it left, so the sequence keeps its length and its contents.

#include <algorithm>
#include <cstdint>
#include <utility>

// Moves elements a to b (ordered so that a <= b) by n places. Nothing happens, and the result
// is false, when n is 0, when a or b lies outside the sequence, or when the block would leave
// it (a + n < 0 or b + n past the last element).
template <class Sequence>
bool MoveBlock(Sequence& items, std::int32_t a, std::int32_t b, std::int32_t n) {
    if (a > b) {
        std::swap(a, b);
    }
    const auto size = static_cast<std::int64_t>(items.size());
    if (n == 0 || a < 0 || b >= size) {
        return false;
    }
    const std::int64_t first = std::int64_t{a} + n;
    const std::int64_t last = std::int64_t{b} + n;
    if (first < 0 || last >= size) {
        return false;
    }
    const auto begin = items.begin();
    if (n > 0) {
        std::rotate(begin + a, begin + b + 1, begin + (last + 1));
    } else {
        std::rotate(begin + first, begin + a, begin + (std::int64_t{b} + 1));
    }
    return true;
}
