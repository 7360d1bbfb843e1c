#pragma once

// The words of a PDF file with their boxes, as an independent reader (pdftotext) finds them: a
// reader that joins letters standing close into one word, so that numbers printed too close
// read as one.

#include <optional>
#include <string>
#include <vector>

namespace drawing_test {

struct PdfWord {
    int page = 0;  // from 1
    // The word's box in points from the page's top left corner.
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    std::string text;
};

// The words of every page, in the reader's order; nothing when pdftotext is not installed or
// failed. `folder` takes the reader's output.
std::optional<std::vector<PdfWord>> PdfWords(const std::string& pdf, const std::string& folder);

}  // namespace drawing_test
