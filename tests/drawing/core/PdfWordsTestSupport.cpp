/*
 * Gets the words of a PDF by running pdftotext with -bbox and scanning the HTML it writes. The
 * program is looked up first, then run into words.html in the given folder, then that file is read
 * whole and walked tag by tag. Page tags raise a counter that the following word tags are stamped
 * with, so their order in the file matters.
 */
#include "tests/drawing/core/PdfWordsTestSupport.h"

#include <fstream>
#include <sstream>

#include "tests/drawing/core/ProgramRunnerTestSupport.h"

namespace drawing_test {

namespace {

// The number of the attribute `name="..."` in the tag, 0 when it has none.
double Attribute(const std::string& tag, const std::string& name) {
    const std::string key = name + "=\"";
    const std::size_t at = tag.find(key);
    // stod stops at the closing quote, so xMin="72.5" yields 72.5.
    return at == std::string::npos ? 0.0 : std::stod(tag.substr(at + key.size()));
}

}  // namespace

std::optional<std::vector<PdfWord>> PdfWords(const std::string& pdf, const std::string& folder) {
    const std::optional<std::string> reader = FindProgram("pdftotext");
    if (!reader) {
        return std::nullopt;
    }
    const std::string boxes = folder + "/words.html";
    // A failed run returns nothing, which a caller can tell from a PDF without words.
    if (RunProgram(*reader, {"-bbox", pdf, boxes}) != 0) {
        return std::nullopt;
    }
    std::ifstream file(boxes);
    std::stringstream text;
    text << file.rdbuf();
    const std::string html = text.str();
    std::vector<PdfWord> words;
    int page = 0;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        if (html.compare(at, 6, "<page ") == 0) {
            ++page;
        } else if (html.compare(at, 6, "<word ") == 0) {
            const std::size_t close = html.find('>', at);
            // If close is npos, this search finds nothing too, so a truncated tag ends the scan.
            const std::size_t end = html.find("</word>", close);
            if (close == std::string::npos || end == std::string::npos) {
                break;
            }
            const std::string tag = html.substr(at, close - at);
            words.push_back({page, Attribute(tag, "xMin"), Attribute(tag, "yMin"),
                             Attribute(tag, "xMax"), Attribute(tag, "yMax"),
                             html.substr(close + 1, end - close - 1)});
        }
    }
    return words;
}

}  // namespace drawing_test
