#pragma once

// Arithmetic on 1-based residue positions of a sequence of length L, treating the sequence as
// circular: a range from p to q with q < p runs across the origin (p to L, then 1 to q). Used for
// linear and circular molecules alike.
//
// Every function answers 0 (or false) when a position argument exceeds L or is negative, or when
// L itself is negative; no result overflows.

#include <cstdint>

// p + n, or p + n - L when that exceeds L. 0 when n exceeds L or is negative.
std::int32_t CircularAdd(std::int32_t length, std::int32_t p, std::int32_t n);
// p - n when n < p, else L + p - n. 0 when n exceeds L or is negative.
std::int32_t CircularSubtract(std::int32_t length, std::int32_t p, std::int32_t n);
// The number of steps forward from `from` to `to`: to - from when from <= to, else L + to - from.
std::int32_t CircularSpan(std::int32_t length, std::int32_t from, std::int32_t to);
// Whether p lies in the range from..to (across the origin when to < from). False when any of the
// three is 0.
bool IsInCircularRange(std::int32_t length, std::int32_t from, std::int32_t to, std::int32_t p);
// Whether the range c..d lies inside the range a..b: a = c and d in a..b, or b = d and c in a..b,
// or both c and d in a..b while neither a nor b is in c..d.
bool IsRangeInCircularRange(std::int32_t length, std::int32_t a, std::int32_t b, std::int32_t c,
                            std::int32_t d);
// Of b and c, the one farther forward from a: c when CircularSpan(a, b) < CircularSpan(a, c),
// else b.
std::int32_t FartherPosition(std::int32_t length, std::int32_t a, std::int32_t b, std::int32_t c);
