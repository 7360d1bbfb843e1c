/*
 * Pins exact results of the helper functions for rounding, byte order, length-prefixed text,
 * string editing, colours and dates, including edges such as saturation, bad lengths and midnight.
 * The tests share no state, so they can run in any order. Helpers that change their argument in
 * place are checked through the variable passed in, the others through their return value.
 */
#include "sequencing/util/Utilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

TEST(Utilities, RoundToIntRoundsHalvesAwayFromZero) {
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(-0.4), 0);
    EXPECT_EQ(RoundToInt(1.49), 1);
    // Values beyond the 32-bit range saturate at the nearer limit and NaN gives 0; a bare cast
    // would be undefined behaviour for them.
    EXPECT_EQ(RoundToInt(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RoundToInt(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

TEST(Utilities, ByteOrder) {
    EXPECT_EQ(SwapBytes16(0x1234), 0x3412);
    EXPECT_EQ(SwapBytes32(0x12345678u), 0x78563412u);
    std::uint32_t value = 0x01020304u;
    SwapBytes32InPlace(value);
    EXPECT_EQ(value, 0x04030201u);
    std::vector<std::uint32_t> values{0x11223344u, 0xAABBCCDDu};
    SwapBytes32Array(values);
    EXPECT_THAT(values, ElementsAre(0x44332211u, 0xDDCCBBAAu));
    std::uint64_t wide = 0x0102030405060708ull;
    SwapBytes64InPlace(wide);
    EXPECT_EQ(wide, 0x0807060504030201ull);
}

TEST(Utilities, PascalStrings) {
    std::vector<char> buffer{3, 'a', 'b', 'c', 'x'};
    // The text moves one byte forward and the terminator takes the freed place: a, b, c, 0, x. The
    // x must survive for the way back to restore all five bytes.
    PascalToCString(std::span<char>(buffer));
    EXPECT_EQ(std::string(buffer.data()), "abc");
    CToPascalString(std::span<char>(buffer));
    EXPECT_THAT(buffer, ElementsAre(3, 'a', 'b', 'c', 'x'));

    std::vector<std::uint8_t> empty{0, 'z'};
    PascalToCString(std::span<std::uint8_t>(empty));
    EXPECT_THAT(empty, ElementsAre(0, 'z'));
    CToPascalString(std::span<std::uint8_t>(empty));
    EXPECT_THAT(empty, ElementsAre(0, 'z'));

    // A length byte that claims more than the buffer holds, or a text without terminator,
    // stays within the buffer.
    std::vector<std::uint8_t> claims{200, 'a', 'b'};
    // The length 200 is cut to the two bytes that follow it, which leaves room for the terminator.
    PascalToCString(std::span<std::uint8_t>(claims));
    EXPECT_THAT(claims, ElementsAre('a', 'b', 0));
    std::vector<std::uint8_t> unterminated{'a', 'b'};
    CToPascalString(std::span<std::uint8_t>(unterminated));
    EXPECT_THAT(unterminated, ElementsAre('a', 'b'));
}

TEST(Utilities, AbbreviateString) {
    std::string name = "ABCDEFGHIJKLMNOPQRST";
    // The limit counts the letters kept, not the dots: 14 letters plus 3 dots make 17 characters.
    AbbreviateString(name, 14);
    EXPECT_EQ(name, "ABCDEFGHIJKLMN...");
    std::string shortName = "ABC";
    AbbreviateString(shortName, 3);
    EXPECT_EQ(shortName, "ABC");
}

TEST(Utilities, RotateSubstring) {
    struct Case {
        std::int32_t first, last, shift;
        const char* expected;
    };
    // Both ends are inclusive and may come swapped: 1..2 is BC, and a shift of 2 carries it past
    // DE. A block that would leave the text is not moved at all: 4..5 by 2 is not cut down to a
    // shift of 1.
    for (const Case c :
         {Case{1, 2, 2, "ADEBCFG"}, Case{2, 1, 2, "ADEBCFG"}, Case{1, 2, -1, "BCADEFG"},
          Case{5, 6, 1, "ABCDEFG"}, Case{0, 1, -1, "ABCDEFG"}, Case{1, 2, 0, "ABCDEFG"},
          Case{-1, 2, 1, "ABCDEFG"}, Case{4, 7, -1, "ABCDEFG"}, Case{4, 5, 2, "ABCDEFG"}}) {
        std::string text = "ABCDEFG";
        RotateSubstring(text, c.first, c.last, c.shift);
        EXPECT_EQ(text, c.expected) << c.first << ".." << c.last << " by " << c.shift;
    }
}

TEST(Utilities, ColourSpaces) {
    EXPECT_EQ(RgbToHsv({255, 0, 0}), (Color3{0, 65535, 65535}));
    // Hue spreads the full circle over 0 to 65535, so green, a third of the way round, is 65535 /
    // 3 = 21845.
    EXPECT_EQ(RgbToHsv({0, 255, 0})[0], 21845);
    EXPECT_EQ(RgbToHsv({0, 0, 0}), (Color3{0, 0, 0}));
    // 32768 * 255 / 65535 is just above 127.5 and so rounds to 128. In the next check hue 65535
    // closes the circle at red.
    EXPECT_EQ(HsvToRgb({0, 0, 32768}), (Color3{128, 128, 128}));
    EXPECT_EQ(HsvToRgb({65535, 65535, 65535}), (Color3{255, 0, 0}));
    for (const Color3 rgb :
         {Color3{12, 200, 99}, Color3{255, 128, 0}, Color3{40, 40, 250}, Color3{250, 10, 200}}) {
        const Color3 back = HsvToRgb(RgbToHsv(rgb));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(back[i], rgb[i], 1) << i;
        }
    }
}

TEST(Utilities, FormatDateTime) {
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so this is January 2000.
    time.tm_year = 100;
    time.tm_mon = 0;
    time.tm_mday = 5;
    struct Case {
        int hour, minute;
        const char* expected;
    };
    for (const Case c :
         {Case{0, 5, "12:05 AM January 05, 2000"}, Case{12, 0, "12:00 PM January 05, 2000"},
          Case{1, 0, "01:00 AM January 05, 2000"}, Case{23, 59, "11:59 PM January 05, 2000"},
          Case{13, 7, "01:07 PM January 05, 2000"}, Case{11, 59, "11:59 AM January 05, 2000"}}) {
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        EXPECT_EQ(FormatDateTime(time), c.expected);
    }
}

// A stamp never set is no date at all, not the day it would decode to.
TEST(Utilities, DBTimeTextOfAStampNeverSetIsEmpty) {
    EXPECT_EQ(DBTimeText(dbTimeNever), "");
    EXPECT_EQ(DBTimeText(ToDBTime(platform::CTime(2000, 6, 20, 15, 7, 0))),
              "03:07 PM June 20, 2000");
    EXPECT_EQ(DBTimeText(ToDBTime(platform::CTime(2020, 1, 2, 0, 30, 0))),
              "12:30 AM January 02, 2020");
}

}  // namespace
