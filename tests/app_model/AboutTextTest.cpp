/*
 * Checks the text of the About line: the version is tidied, joined with the date in parentheses
 * and put in place of the format's first "%s".
 */
#include "app/model/AboutText.h"

#include <gtest/gtest.h>

using app::AboutVersionText;
using app::FormatAboutLine;

namespace {

TEST(AboutText, VersionLosesBlanksAndCommasBecomePoints) {
    // Blanks go wherever they stand: " 2 ,1 " loses three and its comma becomes a point, which
    // gives "2.1".
    struct Case {
        const char* version;
        const char* expected;
    } const cases[] = {
        {"3, 0, 0, 0", "3.0.0.0"},
        {"3.0.1", "3.0.1"},
        {" 2 ,1 ", "2.1"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AboutVersionText(c.version), c.expected) << c.version;
    }
}

TEST(AboutText, FormatTakesVersionAndDateOrTheirDefaults) {
    EXPECT_EQ(FormatAboutLine("Tarnwickglade %s", "3, 0, 0, 0", "June 20, 2000"),
              "Tarnwickglade 3.0.0.0 (June 20, 2000)");
    // Empty arguments take built-in defaults, not blanks.
    EXPECT_EQ(FormatAboutLine("Tarnwickglade %s", "", ""), "Tarnwickglade 1.0 (January 1 1999)");
    EXPECT_EQ(FormatAboutLine("%s!", "1.2", "today"), "1.2 (today)!");
    // A format without a place for the version stands as it is; a second "%s" is not filled.
    EXPECT_EQ(FormatAboutLine("Tarnwickglade", "1.2", "today"), "Tarnwickglade");
    EXPECT_EQ(FormatAboutLine("%s %s", "1", "d"), "1 (d) %s");
}

}  // namespace
