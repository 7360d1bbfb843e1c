/*
 * Lays out each text twice on a recording context, first measuring and then drawing, so that the
 * measured height and width can be checked against the lines recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/RecordingDc.h"

using namespace platform;

// The default font is 16 high and 8 wide a character in the recording context.
TEST(MappedDcText, WordBreakWrapsBetweenWordsToTheRectangle) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
        int widest;
    };
    const Case cases[] = {
        {"aa bb cc", 40, {"aa bb", "cc"}, 40},
        {"aa bb cc", 39, {"aa", "bb", "cc"}, 16},
        {"abcdefgh x", 16, {"abcdefgh", "x"}, 64},
        {"one\ntwo three", 80, {"one", "two three"}, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingDc dc;
        CRect measure{0, 0, c.width, 0};
        const int height = dc.DrawText(c.text, measure, DT_CALCRECT | DT_WORDBREAK);
        EXPECT_EQ(height, 16 * static_cast<int>(c.lines.size()));
        // The right edge becomes that of the widest line, even past the width given: an unbroken
        // word of eight characters takes 64 in a rectangle of 16.
        EXPECT_EQ(measure.right, c.widest);
        CRect box{0, 0, c.width, 100};
        dc.DrawText(c.text, box, DT_WORDBREAK);
        EXPECT_EQ(dc.Texts(), c.lines);
    }
    RecordingDc dc;
    CRect single{0, 0, 16, 0};
    // DT_SINGLELINE wins over the word break: 5 × 8 = 40.
    dc.DrawText("aa bb", single, DT_CALCRECT | DT_WORDBREAK | DT_SINGLELINE);
    EXPECT_EQ(single.right, 40);
}
