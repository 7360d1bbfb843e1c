/*
 * Converts small values between forms: byte orders, length-prefixed and zero-terminated text, RGB
 * and HSV colours, and times as report text. The string conversions work inside the caller's
 * buffer and are written once as templates for both byte types. Both kinds of time stamp are first
 * turned into local calendar fields, which a single formatter then prints.
 */
#include "sequencing/util/Utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "sequencing/util/BlockMove.h"

std::uint16_t SwapBytes16(std::uint16_t value) {
    // The shifts are done in int, so 0x1234 gives 0x123412 and the cast cuts it to 0x3412.
    return static_cast<std::uint16_t>((value >> 8) | (value << 8));
}

std::uint32_t SwapBytes32(std::uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) |
           (value << 24);
}

void SwapBytes32InPlace(std::uint32_t& value) {
    value = SwapBytes32(value);
}

void SwapBytes32Array(std::span<std::uint32_t> values) {
    for (std::uint32_t& value : values) {
        value = SwapBytes32(value);
    }
}

void SwapBytes64InPlace(std::uint64_t& value) {
    const auto high = static_cast<std::uint32_t>(value >> 32);
    const auto low = static_cast<std::uint32_t>(value);
    // The halves trade places as well as being swapped themselves: 0x0102030405060708 becomes
    // 0x0807060504030201.
    value = (std::uint64_t{SwapBytes32(low)} << 32) | SwapBytes32(high);
}

namespace {

template <class Byte>
void PascalToC(std::span<Byte> buffer) {
    if (buffer.empty()) {
        return;
    }
    // Read as unsigned, since a length above 127 would be negative in a signed char and turn into
    // a huge size.
    std::size_t length = static_cast<std::uint8_t>(buffer[0]);
    if (length == 0) {
        return;
    }
    // Leaving out the length byte's own place guarantees that the terminator written below falls
    // within the buffer.
    length = std::min(length, buffer.size() - 1);
    std::memmove(buffer.data(), buffer.data() + 1, length);
    buffer[length] = Byte{0};
}

template <class Byte>
void CToPascal(std::span<Byte> buffer) {
    const auto end = std::find(buffer.begin(), buffer.end(), Byte{0});
    const auto length = static_cast<std::size_t>(end - buffer.begin());
    // Both forms take length + 1 bytes, the length byte using the room of the terminator. Without
    // a terminator in the buffer, the move would write one byte past its end.
    if (length == 0 || length > 255 || end == buffer.end()) {
        return;
    }
    std::memmove(buffer.data() + 1, buffer.data(), length);
    buffer[0] = static_cast<Byte>(length);
}

}  // namespace

void PascalToCString(std::span<char> buffer) {
    PascalToC(buffer);
}

void PascalToCString(std::span<std::uint8_t> buffer) {
    PascalToC(buffer);
}

void CToPascalString(std::span<char> buffer) {
    CToPascal(buffer);
}

void CToPascalString(std::span<std::uint8_t> buffer) {
    CToPascal(buffer);
}

void AbbreviateString(std::string& text, std::int32_t n) {
    // The dots come on top of n, so 5 characters cut to 4 become 7; a negative n counts as 0 and
    // leaves only the dots.
    const auto keep = static_cast<std::size_t>(std::max(n, 0));
    if (text.size() > keep) {
        text.resize(keep);
        text += "...";
    }
}

void RotateSubstring(std::string& text, std::int32_t first, std::int32_t last, std::int32_t shift) {
    // The result is dropped: a refused move leaves the text as it was.
    MoveBlock(text, first, last, shift);
}

namespace {

std::uint16_t Scaled(double fraction, double scale) {
    // Adding a half makes the cast round to nearest, and the clamp keeps the value in the range of
    // the target type.
    return static_cast<std::uint16_t>(std::clamp(fraction * scale + 0.5, 0.0, scale));
}

}  // namespace

Color3 RgbToHsv(const Color3& rgb) {
    const double r = std::min<int>(rgb[0], 255);
    const double g = std::min<int>(rgb[1], 255);
    const double b = std::min<int>(rgb[2], 255);
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double value = high / 255.0;
    const double saturation = high == 0 ? 0.0 : (high - low) / high;
    double hue = 0.0;
    // Greys have no hue and keep 0; their delta of 0 must not reach the divisions below.
    if (saturation != 0.0) {
        const double delta = high - low;
        if (r == high) {
            hue = 60.0 * (g - b) / delta;
        } else if (g == high) {
            hue = 60.0 * (2.0 + (b - r) / delta);
        } else {
            hue = 60.0 * (4.0 + (r - g) / delta);
        }
        // Hues between magenta and red come out negative: 255, 0, 255 gives -60, which becomes
        // 300.
        if (hue < 0) {
            hue += 360.0;
        }
    }
    return {Scaled(hue / 360.0, 65535.0), Scaled(saturation, 65535.0), Scaled(value, 65535.0)};
}

Color3 HsvToRgb(const Color3& hsv) {
    // A full turn is red again. Left at 1.0 it would give h 6, be clamped to sector 5 with f 0,
    // and come out as magenta.
    const double hue = hsv[0] == 65535 ? 0.0 : hsv[0] / 65535.0;
    const double s = hsv[1] / 65535.0;
    const double v = hsv[2] / 65535.0;
    const double h = hue * 6.0;
    // The whole part picks the sixth of the circle and f is the way through it. Hue 21845 gives h
    // 2 and f 0, so at full saturation t equals p, which is 0, and the colour is pure green.
    const int sector = static_cast<int>(h);
    const double f = h - sector;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    // (R, G, B) of each sixth of the hue circle.
    const std::array<std::array<double, 3>, 6> sectors = {
        {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}}};
    const std::array<double, 3>& rgb = sectors[static_cast<std::size_t>(std::clamp(sector, 0, 5))];
    return {Scaled(rgb[0], 255.0), Scaled(rgb[1], 255.0), Scaled(rgb[2], 255.0)};
}

std::string FormatDateTime(const std::tm& time) {
    static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
    // A 12-hour clock has no hour 0: midnight's hour is 12 AM, noon's 12 PM.
    static constexpr int kHalfDay = 12;
    const char* half = time.tm_hour < kHalfDay ? "AM" : "PM";
    int hour = time.tm_hour % kHalfDay;
    if (hour == 0) {
        hour = kHalfDay;
    }
    // Keeps the index inside the table of names, so a month out of range prints as January or
    // December.
    const int month = std::clamp(time.tm_mon, 0, 11);
    char text[96];
    // Hour 13, minute 5, month 0, day 5 and year 100 print as "01:05 PM January 05, 2000".
    std::snprintf(text, sizeof(text), "%02d:%02d %s %s %02d, %d", hour, time.tm_min, half,
                  kMonths[month], time.tm_mday, time.tm_year + 1900);
    return text;
}

std::string DBTimeText(DBTime stamp) {
    std::tm local{};
    if (stamp == dbTimeNever || !FromDBTime(stamp).GetLocalTm(local)) {
        return {};
    }
    return FormatDateTime(local);
}

std::string FormatDateTime(std::time_t time) {
    std::tm local{};
    // Fills the caller's own structure, not one shared between threads; null means the time has no
    // calendar form, and the text is then empty.
    if (localtime_r(&time, &local) == nullptr) {
        return {};
    }
    return FormatDateTime(local);
}
