#include "platform/NumberText.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace platform {

namespace {

constexpr int kDefaultPrecision = 6;
constexpr std::size_t kFirstBufferSize = 64;

std::chars_format CharsFormat(NumberStyle style) {
    switch (style) {
        case NumberStyle::fixed:
            return std::chars_format::fixed;
        case NumberStyle::scientific:
            return std::chars_format::scientific;
        case NumberStyle::general:
        case NumberStyle::shortest:
            break;
    }
    return std::chars_format::general;
}

// The value in the style, without sign flag or width.
std::string PlainNumber(double value, NumberFormat format) {
    const int precision = format.precision < 0 ? kDefaultPrecision : format.precision;
    // "%f" of a large value or a large precision needs hundreds of characters.
    std::string text(kFirstBufferSize, '\0');
    for (;;) {
        char* const first = text.data();
        char* const last = text.data() + text.size();
        const auto [end, ec] =
            format.style == NumberStyle::shortest
                ? std::to_chars(first, last, value, std::chars_format::general)
                : std::to_chars(first, last, value, CharsFormat(format.style), precision);
        if (ec == std::errc()) {
            text.resize(static_cast<std::size_t>(end - first));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// The C library's "C" locale, made once and kept for the life of the program.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

std::string FormatNumber(double value, NumberFormat format) {
    std::string text = PlainNumber(value, format);
    if (format.sign && !text.starts_with('-')) {
        text.insert(0, 1, '+');
    }
    if (format.width > 0 && text.size() < static_cast<std::size_t>(format.width)) {
        text.insert(0, static_cast<std::size_t>(format.width) - text.size(), ' ');
    }
    return text;
}

NumberPrefix ReadNumber(std::string_view text) {
    // strtod reads up to a NUL byte; a copy ends the text where the view ends.
    const std::string copy(text.substr(0, text.find('\0')));
    char* end = nullptr;
    const int savedErrno = errno;
    errno = 0;
    NumberPrefix number;
    number.value = strtod_l(copy.c_str(), &end, CLocale());
    number.inRange = errno != ERANGE;
    errno = savedErrno;
    number.length = static_cast<std::size_t>(end - copy.c_str());
    return number;
}

}  // namespace platform
