/*
 * Turns the text typed for a fragment's shift into a whole number within given limits, and words
 * the note that tells those limits. The form of the text is tested before its range, so the range
 * message is given only for something that is a whole number.
 */
#include "contigwin/model/MoveShift.h"

#include "moldata/stream/LineText.h"
#include "platform/NumberText.h"

namespace contigwin {

namespace {

std::string WholeNumber(std::int32_t value) {
    return platform::FormatNumber(static_cast<double>(value), {platform::NumberStyle::general, 10});
}

}  // namespace

std::string MoveRangeNote(std::int32_t least, std::int32_t greatest) {
    return "Enter a negative value to move the fragment to the left\nThe valid move range is "
           "from " +
           WholeNumber(least) + " to " + WholeNumber(greatest) + " bp";
}

platform::Result<std::int32_t> ReadMoveShift(std::string_view text, std::int32_t least,
                                             std::int32_t greatest) {
    const std::string_view trimmed = line_text::Trim(text, " \t");
    const std::string_view digits =
        !trimmed.empty() && (trimmed[0] == '-' || trimmed[0] == '+') ? trimmed.substr(1) : trimmed;
    const platform::NumberPrefix number = platform::ReadNumber(trimmed);
    // The digit test turns away number forms such as "1.5" or "1e3". One leading sign was dropped
    // first, so "-12" leaves "12" and passes, while "--12" and a lone "-" fail.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos ||
        !number.Covers(trimmed)) {
        return platform::Failure{"Please enter an integer."};
    }
    // Comparing before the cast means a value too large for 32 bits is refused here and never
    // converted. Both limits themselves are accepted.
    if (number.value < least || number.value > greatest) {
        return platform::Failure{"Please enter an integer between " + WholeNumber(least) + " and " +
                                 WholeNumber(greatest) + "."};
    }
    return static_cast<std::int32_t>(number.value);
}

}  // namespace contigwin
