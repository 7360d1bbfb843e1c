/*
 * Converts between numbers and the text of archive Words. Formatting adjusts the platform's text
 * to a wider exponent, and parsing yields either a value for the whole text or nothing.
 */
#include "moldata/archive/RhValueText.h"

#include <limits>

#include "platform/NumberText.h"

namespace rh_text {

namespace {

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string FormatNumber(double value) {
    std::string out = platform::FormatNumber(value);
    // For "1e-05", e is 1 and two digits follow the sign, so one zero goes in at index 3, giving
    // "1e-005".
    const auto e = out.find('e');
    if (e != std::string::npos) {
        // The exponent has a sign and at least two digits; widen it to three.
        const std::size_t digits = out.size() - (e + 2);
        if (digits < 3) {
            out.insert(e + 2, 3 - digits, '0');
        }
    }
    return out;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t firstDigit = i;
    std::int64_t magnitude = 0;
    // One above the largest int32, 2147483648, so that the magnitude of the smallest int32 can be
    // held too.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Clamping at every digit keeps the 64-bit product from overflowing however long the text
        // is.
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), limit);
        ++i;
    }
    // White space alone, a lone sign and "12 " all end here.
    if (i == firstDigit || i != text.size()) {
        return std::nullopt;
    }
    if (negative) {
        return static_cast<std::int32_t>(-magnitude);
    }
    // Without a minus sign, 2147483648 comes down to 2147483647.
    return static_cast<std::int32_t>(std::min(magnitude, limit - 1));
}

std::optional<double> ParseNumber(std::string_view text) {
    if (text.empty()) {
        return 0.0;
    }
    const platform::NumberPrefix number = platform::ReadNumber(text);
    if (!number.Covers(text)) {
        return std::nullopt;
    }
    return number.value;
}

}  // namespace rh_text
