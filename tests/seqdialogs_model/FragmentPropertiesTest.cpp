// The shared dialogs' window-free side: the comment lines of the Edit dialog's text, split at
// every line break and joined again with CR LF.

#include "seqdialogs/model/FragmentProperties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(CommentText, SplitsAtEveryLineBreakAndJoinsWithCrLf) {
    struct Case {
        const char* text;
        Lines lines;
        const char* joined;  // the lines joined again
    };
    const Case cases[] = {
        {"a\r\n\r\nb", {"a", "", "b"}, "a\r\n\r\nb"},
        {"", {}, ""},
        {"a\r\n", {"a", ""}, "a\r\n"},
        {"\r\n", {"", ""}, "\r\n"},
        // The platform's text boxes end lines in LF alone; no line keeps a line end.
        {"x\ny\rz", {"x", "y", "z"}, "x\r\ny\r\nz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seqdialogs::SplitCommentText(c.text), c.lines) << c.text;
        EXPECT_EQ(seqdialogs::JoinCommentLines(c.lines), c.joined) << c.text;
    }
}

}  // namespace
