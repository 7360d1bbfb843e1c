// Word wrap of graph titles: breaks after separators, at newlines and, for a run longer than
// the line buffer, at the buffer's end; blank lines and leading blanks are dropped.

#include "graphs/model/WordWrap.h"

#include <gtest/gtest.h>

namespace graphs {
namespace {

int TenPerChar(std::string_view text) {
    return 10 * static_cast<int>(text.size());
}

TEST(WordWrap, BreaksTitlesIntoLinesThatFit) {
    struct Case {
        std::string title;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"short", 100, {"short"}},
        {"Trace of sample", 100, {"Trace of", "sample"}},
        {"Quality, A-rich", 80, {"Quality,", "A-rich"}},
        {"first\nsecond", 500, {"first", "second"}},
        {"line\r\n\r\n   \nnext", 500, {"line", "next"}},
        {"nobreaksatallhere", 50, {"nobreaksatallhere"}},  // one clipped line
        {"", 100, {}},
        {"   ", 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(WrapTitle(c.title, c.width, TenPerChar), c.lines);
    }
}

TEST(WordWrap, ALongRunIsCutAtTheBuffer) {
    const std::string run(700, 'x');
    const auto lines = WrapTitle(run, 1 << 30, TenPerChar);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].size(), kWrapBufferSize);
    EXPECT_EQ(lines[1].size(), kWrapBufferSize);
    EXPECT_EQ(lines[2].size(), 100U);

    // Words that always fit still start a new line at the buffer's end, at a break.
    std::string words;
    for (int i = 0; i < 100; ++i) {
        words += "word ";
    }
    for (const std::string& line : WrapTitle(words, 1 << 30, TenPerChar)) {
        EXPECT_LE(line.size(), kWrapBufferSize);
        EXPECT_EQ(line.substr(0, 4), "word");
    }
}

}  // namespace
}  // namespace graphs
