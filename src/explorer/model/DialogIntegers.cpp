/*
 * Reads a dialog's integer by trimming the text, dropping a leading plus and giving the rest to
 * std::from_chars. The range is checked afterwards, so text that is no integer and a number out of
 * range get different messages.
 */
#include "explorer/model/DialogIntegers.h"

#include <charconv>
#include <limits>
#include <string>

namespace explorer {

std::string_view WithoutDialogBlanks(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::int32_t> ParseDialogInteger(std::string_view text) {
    text = WithoutDialogBlanks(text);
    // std::from_chars takes a minus but no plus. Without the inner check, "+-5" would be read as
    // -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    const char* const first = text.data();
    const char* const last = first + text.size();
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The number must reach the end of the text: "12a" stops early and is refused, and 2147483648
    // gives a range error instead of wrapping.
    if (text.empty() || ec != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

platform::Result<std::int32_t> TakeDialogInteger(std::string_view text, std::int32_t minimum,
                                                 std::int32_t maximum) {
    const std::optional<std::int32_t> value = ParseDialogInteger(text);
    if (!value) {
        return platform::Failure{"Please enter an integer."};
    }
    if (*value < minimum || *value > maximum) {
        return platform::Failure{"Please enter an integer between " + std::to_string(minimum) +
                                 " and " + std::to_string(maximum) + "."};
    }
    return *value;
}

platform::Result<std::int32_t> TakeDialogInteger(std::string_view text) {
    // With the type's own limits the range check cannot fail.
    return TakeDialogInteger(text, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max());
}

}  // namespace explorer
