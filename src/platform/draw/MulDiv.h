#pragma once

#include <cstdint>

namespace platform {

// a × b / c with a 64-bit intermediate product, rounded to the nearest integer with halves away
// from zero, as the Windows routine every coordinate conversion relies on: -1 when c is 0 or the
// result does not fit 32 bits.
constexpr std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t divisor = c;
    std::int64_t quotient = product / divisor;
    const std::int64_t remainder = product % divisor;
    const std::int64_t twice = remainder < 0 ? -2 * remainder : 2 * remainder;
    const std::int64_t magnitude = divisor < 0 ? -divisor : divisor;
    if (twice >= magnitude) {
        quotient += (product < 0) == (divisor < 0) ? 1 : -1;
    }
    if (quotient > INT32_MAX || quotient < INT32_MIN) {
        return -1;
    }
    return static_cast<std::int32_t>(quotient);
}

}  // namespace platform
