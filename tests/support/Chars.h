#pragma once

// A run of one character, for tests that build lines and records of given lengths.

#include <cstddef>
#include <string>

namespace test_support {

// `n` times the character `c`.
inline std::string Chars(std::size_t n, char c = 'x') {
    return std::string(n, c);
}

}  // namespace test_support
