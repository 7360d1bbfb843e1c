#pragma once

// Numbers as text in one convention, whatever locale the user runs the program in: that of the
// C library's "C" locale, a point before the decimals and no grouping. Every number the program
// writes to a file or reads from one, and every number a dialog shows and takes back, goes
// through this pair.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// printf's "%g", "%f" and "%e"; `shortest` is the shortest text that reads back as the same
// double (no precision; as "%g" would write it, with as many digits as that takes).
enum class NumberStyle { general, fixed, scientific, shortest };

struct NumberFormat {
    NumberStyle style = NumberStyle::general;
    // printf's precision; a negative one counts as 6, as printf takes it.
    int precision = 6;
    // printf's "+" flag: a plus sign before a value that has no minus sign.
    bool sign = false;
    // printf's field width: blanks in front up to this many characters.
    int width = 0;
};

// The value as printf writes it with the format in the C locale ("inf", "-nan" included).
std::string FormatNumber(double value, NumberFormat format = {});

// The number a text starts with, as strtod reads it in the C locale.
struct NumberPrefix {
    // 0 when no number starts the text; beyond the range of a double, what strtod gives
    // (infinity, or 0 or a value near it).
    double value = 0.0;
    // The characters the number took, leading white space included; 0 when there is none.
    std::size_t length = 0;
    // False when the number lies beyond the range of a double.
    bool inRange = true;

    // Whether the number is the whole of the text it was read from.
    bool Covers(std::string_view text) const { return length != 0 && length == text.size(); }
};

// Reads the number at the start of the text: leading white space, a sign, decimal digits with a
// point and an exponent, hexadecimal digits, "inf" or "nan". The rest of the text is left.
NumberPrefix ReadNumber(std::string_view text);

}  // namespace platform
