/*
 * Turns a field's text into a number in two stages with different messages. ParseWholeNumber first
 * decides whether the text is a 32-bit number of the field's kind; TakeWholeNumber then compares
 * it with the field's own range.
 */
#include "seqdialogs/model/DialogFields.h"

#include <charconv>
#include <limits>
#include <optional>

namespace seqdialogs {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // The second search cannot fail, since a non-blank was found. For " 12 " the ends are 1 and 2,
    // which gives length 2.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The whole text as a number of the field's kind, nothing when it is not one.
std::optional<std::int64_t> ParseWholeNumber(const WholeNumberField& field, std::string_view text) {
    std::string_view digits = TrimBlanks(text);
    // from_chars accepts no leading "+", so it is removed here. A second sign is refused, or "+-5"
    // would pass as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
            return std::nullopt;
        }
    }
    if (digits.empty() || (field.isUnsigned && digits.front() == '-')) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing stops at the first character that does not fit: "12a" yields 12 with `end` at "a",
    // so the whole text must be used up.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    const std::int64_t low = field.isUnsigned ? 0 : std::numeric_limits<std::int32_t>::min();
    const std::int64_t high = field.isUnsigned ? std::numeric_limits<std::uint32_t>::max()
                                               : std::numeric_limits<std::int32_t>::max();
    // For a signed field 3000000000 fails here and gets "Please enter an integer.", not the range
    // message.
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

platform::Result<std::int64_t> TakeWholeNumber(const WholeNumberField& field,
                                               std::string_view text) {
    const std::optional<std::int64_t> value = ParseWholeNumber(field, text);
    if (!value) {
        return platform::Failure{field.isUnsigned ? "Please enter a positive integer."
                                                  : "Please enter an integer."};
    }
    if (*value < field.minimum || *value > field.maximum) {
        return platform::Failure{"Please enter an integer between " +
                                 std::to_string(field.minimum) + " and " +
                                 std::to_string(field.maximum) + "."};
    }
    return *value;
}

}  // namespace seqdialogs
