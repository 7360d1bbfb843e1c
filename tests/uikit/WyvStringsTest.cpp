/*
 * Holds the kit's text and colour helpers to fixed answers. Formatting is compared with what the C
 * library prints for the same arguments, so the table lists no expected texts; one huge value is
 * also checked by hand. Trimming runs against a table of whole results, and the web palette
 * against its index formula.
 */
#include "uikit/WyvStrings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "uikit/WyvPalette.h"

using uikit::WyvCreateWebPalette;
using uikit::WyvFormat;
using uikit::WyvFormatString;
using uikit::WyvTrimLeft;
using uikit::WyvTrimRight;

namespace {

// What snprintf makes of the same format and arguments, however long.
template <class... Args>
std::string Snprintf(const char* format, Args... args) {
    // With a null buffer and size 0, snprintf writes nothing and returns the length it would need,
    // without the terminator.
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<std::size_t>(length), '\0');
    // The extra 1 makes room for the terminator, which lands on the null that std::string keeps
    // behind its last character.
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

// One row of the table: the kit's text against snprintf's, and its length against the buffer
// estimate the kit once made (which "%f" of a huge value overran).
template <class... Args>
void ExpectSameAsSnprintf(const char* format, Args... args) {
    SCOPED_TRACE(format);
    const std::string expected = Snprintf(format, args...);
    EXPECT_EQ(WyvFormatString(format, args...), expected);
    // The string starts filled, so a WyvFormat that appended, or left a tail behind a shorter
    // result such as "Contig 12", would fail.
    std::string into = "old content that is longer than any result of the table";
    WyvFormat(into, format, args...);
    EXPECT_EQ(into, expected);
}

TEST(WyvFormat, MatchesSnprintfOverATableOfFormats) {
    const std::string long300(300, 'x');
    const std::string long100k(100000, 'y');
    ExpectSameAsSnprintf("%s", long300.c_str());
    ExpectSameAsSnprintf("[%s]", long100k.c_str());
    ExpectSameAsSnprintf("%12.4f|%-10.3e|%g", 3.14159265, -2.5e-7, 1e21);
    ExpectSameAsSnprintf("%x %X %#x %#o %08lx", 255u, 48879u, 4096u, 8u, 0xDEADBEEFul);
    ExpectSameAsSnprintf("%d %i %u %+d % d %05d", -17, 42, 4000000000u, 5, 6, -7);
    // A star takes its width or precision from the arguments: 8 pads 12 on the left, 6 pads 34 on
    // the right, and 3 cuts the text to "abc".
    ExpectSameAsSnprintf("%*d|%-*d|%.*s", 8, 12, 6, 34, 3, "abcdef");
    ExpectSameAsSnprintf("%c%c %% %5c", 'a', 'b', 'z');
    // The smallest long long is written as a subtraction because 9223372036854775808 does not fit
    // the signed type as a literal.
    ExpectSameAsSnprintf("%lld %llu", -9223372036854775807LL - 1, 18446744073709551615ULL);
    ExpectSameAsSnprintf("%.2s|%10s|%-10s|", "abcdef", "right", "left");
    // The text for a null pointer differs between C libraries, which is why no fixed text could
    // stand here.
    ExpectSameAsSnprintf("%p", static_cast<void*>(nullptr));
    // Huge values: hundreds of digits where the old estimate allowed 128 characters.
    ExpectSameAsSnprintf("%f", 1e200);
    ExpectSameAsSnprintf("%f|%f", -1.7976931348623157e308, 1e300);
    ExpectSameAsSnprintf("%.300f", 1.0 / 3.0);
    ExpectSameAsSnprintf("%400d|%-400.350f", 1, 2.5);
    ExpectSameAsSnprintf("%s", "");
    ExpectSameAsSnprintf("Contig %d", 12);
}

TEST(WyvFormat, HugeValuesGiveTheirWholeText) {
    const std::string text = WyvFormatString("%f", 1e200);
    EXPECT_EQ(text.size(),
              207u);  // 200 digits (the double is just below 1e200), point, six decimals
    EXPECT_EQ(text.substr(0, 2), "99");
    EXPECT_EQ(text.substr(text.size() - 7), ".000000");
}

TEST(WyvTrim, RemovesWhiteSpaceOnOneSide) {
    struct Case {
        const char* text;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {"", "", ""},
        {" \t\r\n\v\f", "", ""},
        {"  a b  ", "a b  ", "  a b"},
        {"\tname\n", "name\n", "\tname"},
        {"x", "x", "x"},
        // A no-break space (0xA0) is no white space.
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string left = c.text;
        WyvTrimLeft(left);
        EXPECT_EQ(left, c.left);
        std::string right = c.text;
        WyvTrimRight(right);
        EXPECT_EQ(right, c.right);
    }
}

TEST(WyvWebPalette, SixLevelsOfEachColour) {
    const QList<QRgb> palette = WyvCreateWebPalette();
    ASSERT_EQ(palette.size(), 216);
    EXPECT_EQ(palette[0], qRgb(0, 0, 0));
    EXPECT_EQ(palette[215], qRgb(255, 255, 255));
    EXPECT_EQ(palette[5], qRgb(255, 0, 0));
    EXPECT_EQ(palette[30], qRgb(0, 255, 0));
    EXPECT_EQ(palette[180], qRgb(0, 0, 255));
    for (int b = 0; b < 6; ++b) {
        for (int g = 0; g < 6; ++g) {
            for (int r = 0; r < 6; ++r) {
                // Red runs fastest, then green, then blue, in steps of 51: index 30 is 6 * 5, so
                // green is 51 * 5 = 255 and the others are 0.
                EXPECT_EQ(palette[36 * b + 6 * g + r], qRgb(51 * r, 51 * g, 51 * b));
            }
        }
    }
}

}  // namespace
