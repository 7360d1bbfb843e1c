#pragma once

// Small conversions shared across the program: rounding, byte order, Pascal strings, shortened
// names, white space, colour spaces, text block moves and the date and time text of reports.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <span>
#include <string>

#include "moldata/dbtime/DBTime.h"

// The nearest integer, halves rounded away from zero (2.5 gives 3, -2.5 gives -3). Values
// beyond the 32-bit range give its nearest end; NaN gives 0.
// Inline, as the resampling of every trace calls it for each sample.
inline std::int32_t RoundToInt(double x) {
    if (std::isnan(x)) {
        return 0;
    }
    const double rounded = x < 0 ? std::trunc(x - 0.5) : std::trunc(x + 0.5);
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(rounded, low, high));
}

std::uint16_t SwapBytes16(std::uint16_t value);
std::uint32_t SwapBytes32(std::uint32_t value);
void SwapBytes32InPlace(std::uint32_t& value);
// Reverses the bytes of every value.
void SwapBytes32Array(std::span<std::uint32_t> values);
void SwapBytes64InPlace(std::uint64_t& value);

// A length byte followed by that many characters becomes the characters followed by a zero
// byte, in place. A length of 0 leaves the buffer as it is; a length that claims more
// characters than the buffer holds counts as the characters it does hold.
void PascalToCString(std::span<char> buffer);
void PascalToCString(std::span<std::uint8_t> buffer);
// The reverse: a zero-terminated text of 1 to 255 characters becomes its length byte followed
// by the characters (no terminator). An empty text, one of more than 255 characters, or one
// without a terminator within the buffer is left as it is.
void CToPascalString(std::span<char> buffer);
void CToPascalString(std::span<std::uint8_t> buffer);

// White space as the C library's isspace sees it in the C locale, whatever the user's locale.
constexpr bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// When the text is longer than n characters, its first n characters followed by "...".
void AbbreviateString(std::string& text, std::int32_t n);

// Moves the characters first to last (exchanged when last < first) by shift positions, the
// characters passed over moving to the other side of the block. Nothing happens when shift is
// 0, when first or last lies outside the text, or when the block would leave the text.
void RotateSubstring(std::string& text, std::int32_t first, std::int32_t last, std::int32_t shift);

// Colours as three 16-bit values. RGB channels are 0 to 255; HSV holds hue, saturation and
// value each scaled to 0 to 65535 (a hue of 360 degrees is 65535). Outputs are rounded to the
// nearest integer; RGB channels above 255 count as 255.
using Color3 = std::array<std::uint16_t, 3>;
Color3 RgbToHsv(const Color3& rgb);
Color3 HsvToRgb(const Color3& hsv);

// The hour in 12-hour form and the minute as "hh:mm AM" or "hh:mm PM" (midnight is 12:00 AM,
// noon 12:00 PM), followed by the date as " January 05, 2000"; month names are English whatever the
// user's locale.
std::string FormatDateTime(const std::tm& time);
// The same for a calendar time in local time.
std::string FormatDateTime(std::time_t time);
// The same for a database time stamp; empty for a stamp never set (a date the object was never
// given, such as the run date of a trace file that holds none) or one beyond the calendar.
std::string DBTimeText(DBTime stamp);
