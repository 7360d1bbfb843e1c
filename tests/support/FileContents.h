#pragma once

// The bytes of a file, for tests that compare what was written.

#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

// Every byte of the file; empty when it cannot be read.
inline std::string FileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace test_support
