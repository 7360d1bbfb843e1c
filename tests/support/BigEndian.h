#pragma once

// Numbers stored most significant byte first, read from and written into the bytes of a file,
// for tests that take files apart or damage them at chosen places.

#include <cstddef>
#include <cstdint>
#include <string>

namespace test_support {

// The four bytes at `at`; 0 when they run past the end.
inline std::uint32_t Get32(const std::string& bytes, std::size_t at) {
    if (at + 4 > bytes.size()) {
        return 0;
    }
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
           (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) |
           std::uint32_t(std::uint8_t(bytes[at + 3]));
}

// Writes the four bytes at `at`; nothing when they would run past the end.
inline void Put32(std::string& bytes, std::size_t at, std::uint32_t v) {
    if (at + 4 <= bytes.size()) {
        bytes[at] = char(v >> 24);
        bytes[at + 1] = char(v >> 16);
        bytes[at + 2] = char(v >> 8);
        bytes[at + 3] = char(v);
    }
}

// Writes the two bytes at `at`; nothing when they would run past the end.
inline void Put16(std::string& bytes, std::size_t at, std::uint16_t v) {
    if (at + 2 <= bytes.size()) {
        bytes[at] = char(v >> 8);
        bytes[at + 1] = char(v);
    }
}

}  // namespace test_support
