/*
 * Adds, subtracts and compares positions on a sequence of length L, wrapping past L back to 1.
 * IsPosition guards the arithmetic, while the range test has its own stricter check that also
 * refuses 0. FartherPosition and IsRangeInCircularRange are built on the simpler functions.
 */
#include "moldata/features/CircularPositions.h"

namespace {

// A position the functions accept: 0 to L.
bool IsPosition(std::int32_t length, std::int32_t p) {
    return p >= 0 && p <= length;
}

}  // namespace

std::int32_t CircularAdd(std::int32_t length, std::int32_t p, std::int32_t n) {
    if (!IsPosition(length, p) || !IsPosition(length, n)) {
        return 0;
    }
    // Both at most L, so the sum fits in 64 bits and the result in 32.
    const std::int64_t sum = std::int64_t{p} + n;
    // A sum equal to L stays L: with L = 10, 7 + 3 gives 10 and 7 + 4 gives 1.
    return static_cast<std::int32_t>(sum > length ? sum - length : sum);
}

std::int32_t CircularSubtract(std::int32_t length, std::int32_t p, std::int32_t n) {
    if (!IsPosition(length, p) || !IsPosition(length, n)) {
        return 0;
    }
    // Equal arguments give L, not 0: with L = 10, 3 - 3 gives 10 and 3 - 5 gives 8.
    return n < p ? p - n : static_cast<std::int32_t>(std::int64_t{length} + p - n);
}

std::int32_t CircularSpan(std::int32_t length, std::int32_t from, std::int32_t to) {
    if (!IsPosition(length, from) || !IsPosition(length, to)) {
        return 0;
    }
    return from <= to ? to - from : static_cast<std::int32_t>(std::int64_t{length} + to - from);
}

bool IsInCircularRange(std::int32_t length, std::int32_t from, std::int32_t to, std::int32_t p) {
    if (from <= 0 || to <= 0 || p <= 0 || from > length || to > length || p > length) {
        return false;
    }
    if (from <= to) {
        return from <= p && p <= to;
    }
    return p >= from || p <= to;
}

bool IsRangeInCircularRange(std::int32_t length, std::int32_t a, std::int32_t b, std::int32_t c,
                            std::int32_t d) {
    if (a == c && IsInCircularRange(length, a, b, d)) {
        return true;
    }
    if (b == d && IsInCircularRange(length, a, b, c)) {
        return true;
    }
    // With L = 100, 40..20 has both ends inside 10..50 yet runs through the origin and covers 10,
    // so it is refused.
    return IsInCircularRange(length, a, b, c) && IsInCircularRange(length, a, b, d) &&
           !IsInCircularRange(length, c, d, a) && !IsInCircularRange(length, c, d, b);
}

std::int32_t FartherPosition(std::int32_t length, std::int32_t a, std::int32_t b, std::int32_t c) {
    if (!IsPosition(length, a) || !IsPosition(length, b) || !IsPosition(length, c)) {
        return 0;
    }
    return CircularSpan(length, a, b) < CircularSpan(length, a, c) ? c : b;
}
