#pragma once

// The kit's small text functions: trimming white space in place, and printf into a string
// sized from the real length of the result.

#include <cstdarg>
#include <string>

namespace uikit {

// Removes white space (blank, tab, line feed, vertical tab, form feed, carriage return) from
// the start, or from the end, of the text.
void WyvTrimLeft(std::string& text);
void WyvTrimRight(std::string& text);

// The printf result of the format and arguments, however long. A format the C library refuses
// gives an empty text.
[[gnu::format(printf, 1, 2)]] std::string WyvFormatString(const char* format, ...);
// The same, replacing the content of `out`.
[[gnu::format(printf, 2, 3)]] void WyvFormat(std::string& out, const char* format, ...);
[[gnu::format(printf, 2, 0)]] void WyvFormatV(std::string& out, const char* format, va_list args);

}  // namespace uikit
