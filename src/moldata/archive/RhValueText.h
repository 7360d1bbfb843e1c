#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text forms of numbers inside archive Words, independent of the C locale.
namespace rh_text {

// "%g" with six significant digits and an exponent of at least three digits ("1e-005").
std::string FormatNumber(double value);

// The whole text as a base-10 integer: leading white space and a sign allowed, nothing left
// over, clamped to the 32-bit range; the empty text is 0. Nothing when the text is not one.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// The whole text as a floating-point number, nothing left over; the empty text is 0.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace rh_text
