/*
 * Trims white space in place and formats text in printf style into a string, with both variadic
 * functions passing their arguments on to WyvFormatV.
 */
#include "uikit/WyvStrings.h"

#include <cstdio>

namespace uikit {

namespace {

bool IsWhiteSpace(char c) {
    // Plain comparisons do not depend on the locale and also work for negative char values, which
    // std::isspace does not accept.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

void WyvTrimLeft(std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && IsWhiteSpace(text[first])) {
        ++first;
    }
    text.erase(0, first);
}

void WyvTrimRight(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && IsWhiteSpace(text[end - 1])) {
        --end;
    }
    text.erase(end);
}

void WyvFormatV(std::string& out, const char* format, va_list args) {
    // The length is measured with the arguments first, then the text is written into exactly
    // that much room.
    va_list measure;
    // vsnprintf uses up its argument list, so measuring works on a copy.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) {
        out.clear();
        return;
    }
    // No argument may point into out, because its text is overwritten here before the arguments
    // are read again.
    out.assign(static_cast<std::size_t>(length), '\0');
    // The extra one is for the terminating null: a length of 5 needs 6.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
}

void WyvFormat(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    WyvFormatV(out, format, args);
    va_end(args);
}

std::string WyvFormatString(const char* format, ...) {
    std::string out;
    va_list args;
    va_start(args, format);
    WyvFormatV(out, format, args);
    va_end(args);
    return out;
}

}  // namespace uikit
