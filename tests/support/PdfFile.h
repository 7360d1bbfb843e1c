#pragma once

// What the tests read of a PDF file without a PDF library: its number of pages.

#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

// The number of page objects of the file ("/Type /Page", not "/Type /Pages").
inline int PdfPageCount(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string pdf = bytes.str();
    int count = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1)) {
        if (pdf.compare(at, 12, "/Type /Pages") != 0) {
            ++count;
        }
    }
    return count;
}

}  // namespace test_support
