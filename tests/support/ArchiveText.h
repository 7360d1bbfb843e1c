#pragma once

// Writes and reads archive text in memory for tests of stored records.

#include <string>

#include "moldata/archive/RhArchive.h"
#include "platform/ByteStream.h"

namespace test_support {

// The text with every "\n" written as the archive's "\r\n".
inline std::string Crlf(const std::string& lines) {
    std::string out;
    for (const char c : lines) {
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return out;
}

// What `exchange` writes on a storing archive.
template <class Fn>
std::string StoreText(Fn&& exchange) {
    platform::MemFile file;
    CRhArchive ar(file, CRhArchive::store);
    exchange(ar);
    return std::string(file.Data().begin(), file.Data().end());
}

// Has `exchange` read the bytes through a loading archive.
template <class Fn>
void LoadText(const std::string& bytes, Fn&& exchange) {
    platform::MemFile file(bytes.data(), bytes.size());
    CRhArchive ar(file, CRhArchive::load);
    exchange(ar);
}

}  // namespace test_support
