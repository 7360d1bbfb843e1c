/*
 * Cuts, trims and converts text for line parsing. The functions that return views give slices of
 * the text passed in, so that text must outlive them, while lower-casing a whole text makes a
 * copy. No state is kept between calls, and letter case does not depend on the C locale.
 */
#include "moldata/stream/SeqTextTokens.h"

#include <algorithm>
#include <limits>

namespace seq_text {

std::vector<std::string_view> Tokens(std::string_view text, std::string_view delimiters) {
    std::vector<std::string_view> tokens;
    std::size_t at = text.find_first_not_of(delimiters);
    // With a blank as delimiter, "ab  cd" gives "ab" from 0 to 2; the search from 2 then lands on
    // 4, and "cd" runs to the end.
    while (at != std::string_view::npos) {
        const std::size_t end = text.find_first_of(delimiters, at);
        if (end == std::string_view::npos) {
            tokens.push_back(text.substr(at));
            break;
        }
        tokens.push_back(text.substr(at, end - at));
        at = text.find_first_not_of(delimiters, end);
    }
    return tokens;
}

std::int32_t LeadingNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // The cap after each digit keeps the product far inside 64 bits however many digits
        // follow: 99999999999 ends as 2147483647.
        value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), limit);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

char ToLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char ToUpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Lowered(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), ToLowerAscii);
    return lower;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view TrimmedBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-blank exists here, so the search from the end cannot fail.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace seq_text
