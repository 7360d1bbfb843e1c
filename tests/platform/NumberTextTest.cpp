// Numbers as text in the C convention, whatever the locale: what printf and strtod do in the
// "C" locale.

#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

using platform::FormatNumber;
using platform::NumberFormat;
using platform::NumberStyle;
using platform::ReadNumber;

// With the general style, precision decides the notation: at 6 digits 100000 (exponent 5) stays
// plain and 1000000 (exponent 6) turns to 1e+06. A precision of 0 counts as 1. The float 0.85f is
// slightly off 0.85 as a double, but rounding hides that. -0.004 rounds to zero and keeps its
// sign.
TEST(NumberText, FormatsAsPrintfInTheCLocale) {
    constexpr NumberStyle g = NumberStyle::general;
    constexpr NumberStyle f = NumberStyle::fixed;
    constexpr NumberStyle e = NumberStyle::scientific;
    struct Case {
        double value;
        NumberFormat format;
        const char* text;
    };
    const Case cases[] = {
        {8.5, {g, 6}, "8.5"},
        {0.85f, {g, 6}, "0.85"},
        {100000, {g, 6}, "100000"},
        {1000000, {g, 6}, "1e+06"},
        {1.5e-7, {g, 6}, "1.5e-07"},
        {-2.5e12, {g, 6}, "-2.5e+12"},
        {1.0 / 3, {g, 15}, "0.333333333333333"},
        {0, {g, 0}, "0"},
        {2.5, {f, 6}, "2.500000"},
        {2.5, {f, -1}, "2.500000"},  // a negative precision is printf's default
        {0.85f, {f, 2}, "0.85"},
        {-0.004, {f, 2}, "-0.00"},
        {1e20, {f, 0}, "100000000000000000000"},
        {1234.5, {e, 16}, "1.2345000000000000e+03"},
        {std::numeric_limits<double>::infinity(), {g, 6}, "inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.text;
    }
    // The 316 characters expected below are 309 digits, the point and six decimals.
    EXPECT_EQ(FormatNumber(2.5), "2.5");  // "%g" by default
    // "%f" of the largest double needs more than three hundred characters.
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::max(), {f, 6}).size(), 316u);
}

TEST(NumberText, ReadsAsStrtodInTheCLocale) {
    struct Case {
        const char* text;
        double value;
        std::size_t length;
        bool inRange;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The length counts skipped blanks too: two blanks and the six characters of -2.5e3 make 8.
    // Text without a number gives value 0 and length 0 but stays in range, so the length tells it
    // from a real zero. The word inf is in range, while 1e999 overflows to the same value and is
    // not.
    const Case cases[] = {
        {"8.5", 8.5, 3, true},    {"  -2.5e3 rest", -2500, 8, true},
        {"+.5", 0.5, 3, true},    {"8,5", 8, 1, true},  // a comma ends the number
        {"1e", 1, 1, true},                             // an exponent without digits is not taken
        {"0x1p4", 16, 5, true},   {"inf", inf, 3, true},
        {"1e999", inf, 5, false}, {"1e-999", 0, 6, false},
        {"", 0, 0, true},         {"+-1", 0, 0, true},
        {"abc", 0, 0, true},
    };
    for (const Case& c : cases) {
        const platform::NumberPrefix read = ReadNumber(c.text);
        EXPECT_EQ(read.value, c.value) << c.text;
        EXPECT_EQ(read.length, c.length) << c.text;
        EXPECT_EQ(read.inRange, c.inRange) << c.text;
    }
    // NaN equals nothing, itself included, so it cannot stand in the table.
    EXPECT_TRUE(std::isnan(ReadNumber("nan").value));
    // A text that is not NUL-terminated ends where its view ends.
    const std::string digits = "12345";
    EXPECT_EQ(ReadNumber(std::string_view(digits).substr(0, 2)).value, 12);
    // The literal is split because \05 would be one octal escape. The length 3 keeps the NUL and
    // the 5 in the string, and reading stops at the NUL.
    EXPECT_EQ(ReadNumber(std::string("4\0"
                                     "5",
                                     3))
                  .length,
              1u);
    // Covers asks for a number that takes up the whole text, so trailing characters and empty text
    // fail.
    EXPECT_TRUE(ReadNumber("2.5").Covers("2.5"));
    EXPECT_FALSE(ReadNumber("2.5x").Covers("2.5x"));
    EXPECT_FALSE(ReadNumber("").Covers(""));
}

TEST(NumberText, SeventeenDigitsReadBackExactly) {
    // A fixed seed keeps the values the same from run to run. The shift by 11 leaves 53 bits, as
    // many as a double holds, so the cast is exact; ldexp then scales by a power of two from -100
    // to 99.
    std::mt19937_64 random(20261214);
    for (int i = 0; i < 10000; ++i) {
        const double value =
            std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 100);
        const std::string text = FormatNumber(value, {NumberStyle::general, 17});
        const platform::NumberPrefix read = ReadNumber(text);
        ASSERT_TRUE(read.Covers(text)) << text;
        ASSERT_EQ(read.value, value) << text;
    }
}

}  // namespace
