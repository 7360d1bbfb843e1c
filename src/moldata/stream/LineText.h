#pragma once

// Small text helpers of the line-oriented readers and writers: trimming, replacing characters,
// counting leading blanks, reading a number as the C runtime's atol does, making a value safe to
// write on one line, collecting continued text, joining lists and padding lines.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace line_text {

inline std::string_view TrimLeft(std::string_view text, std::string_view chars = " ") {
    const std::size_t start = text.find_first_not_of(chars);
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

inline std::string_view TrimRight(std::string_view text, std::string_view chars = " ") {
    const std::size_t end = text.find_last_not_of(chars);
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

inline std::string_view Trim(std::string_view text, std::string_view chars = " ") {
    return TrimRight(TrimLeft(text, chars), chars);
}

inline void TrimRightInPlace(std::string& text, std::string_view chars = " ") {
    text.resize(TrimRight(text, chars).size());
}

inline std::string Replace(std::string_view text, char from, char to) {
    std::string out(text);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

// The number of blanks at the start of the line.
inline std::size_t LeadingBlanks(std::string_view line) {
    const std::size_t start = line.find_first_not_of(' ');
    return start == std::string_view::npos ? line.size() : start;
}

// The line from the (0-based) column on; empty when the line is shorter.
inline std::string_view From(std::string_view line, std::size_t column) {
    return column < line.size() ? line.substr(column) : std::string_view{};
}

// The number at the start of the text as atol reads it (white space skipped, a sign, digits up to
// the first other character; 0 without digits), held to the range of a 32-bit integer.
inline std::int32_t ToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'),
                                       std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
    }
    value = negative ? -value : value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The text with every CR and LF turned into a blank, so that writing it adds no line.
inline std::string OneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return out;
}

// As OneLine, and every "|" turned into a blank too: a value of a keyed comment line.
inline std::string KeyValue(std::string_view text) {
    std::string out = OneLine(text);
    std::replace(out.begin(), out.end(), '|', ' ');
    return out;
}

inline std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

inline std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// Appends the text to a collected text, a blank between, trailing blanks removed.
inline void AppendText(std::string& text, std::string_view more) {
    if (!text.empty()) {
        text += ' ';
    }
    text += more;
    TrimRightInPlace(text);
}

inline std::string JoinWith(const std::vector<std::string>& list, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += list[i];
    }
    return text;
}

// Blanks added up to the width; a longer line is kept as it is.
inline void PadTo(std::string& line, std::size_t width) {
    if (line.size() < width) {
        line.append(width - line.size(), ' ');
    }
}

}  // namespace line_text
