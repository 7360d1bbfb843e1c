#pragma once

// The number of pages of a PDF file, for tests that print.

#include <string>

#include "tests/support/FileContents.h"

namespace test_support {

// Counts the page objects of the file (0 when it cannot be read).
inline int PdfPageCount(const std::string& path) {
    const std::string pdf = FileContents(path);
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
