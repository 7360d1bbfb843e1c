/*
 * Checks the parser and writer of layout strings: which texts are accepted, how nested groups are
 * merged and which message a refused text gives. A table drives both the ParseLayoutString wrapper
 * and the parser class over the same inputs. Describe prints a parsed tree with its sizes, which
 * LayoutToText leaves out, so the two outputs are compared separately.
 */
#include <gtest/gtest.h>

#include "uikit/model/LayoutString.h"

using uikit::CLayoutItem;
using uikit::CLayoutParser;
using uikit::layoutCloseRow;
using uikit::layoutCloseStack;
using uikit::layoutCloseTabs;
using uikit::LayoutCloseToken;
using uikit::layoutOpenRow;
using uikit::layoutOpenStack;
using uikit::layoutOpenTabs;
using uikit::layoutSeparator;
using uikit::LayoutTokenToText;
using uikit::LayoutToText;
using uikit::ParseLayoutString;

namespace {

// A tree as text with its sizes, "{(0<120>,1)<-1>,2}": enough to compare whole trees.
std::string Describe(const CLayoutItem& item) {
    // A negative size means that none was given, so 0 would still be printed.
    if (item.IsView())
        return std::to_string(item.kind) +
               (item.size >= 0 ? "<" + std::to_string(item.size) + ">" : "");
    std::string text = LayoutTokenToText(item.kind);
    // Groups recurse through their members, and the closing token is derived from the opening one
    // held in kind.
    for (std::size_t i = 0; i < item.members.size(); ++i)
        text += (i > 0 ? "," : "") + Describe(item.members[i]);
    text += LayoutTokenToText(LayoutCloseToken(item.kind));
    if (item.size >= 0)
        text += "<" + std::to_string(item.size) + ">";
    return text;
}

}  // namespace

TEST(LayoutString, ParsesAndMerges) {
    struct Case {
        const char* text;
        int views;
        const char* tree;  // the tree parsed, or the error text
        const char* written;
    };
    // A group inside one of the same kind is spliced into it, an empty group vanishes and a group
    // of one gives way to its member. So ((0)) becomes the bare view 0, which the writer puts back
    // into a row as (0). View numbers must be below the view count and may occur once. For refused
    // texts the tree column holds the message and the written column is null.
    const Case cases[] = {
        {"{(0,1),2}", 3, "{(0,1),2}", "{(0,1),2}"},
        {"{[0,1],2}", 3, "{[0,1],2}", "{[0,1],2}"},
        {"((0,1),2)", 3, "(0,1,2)", "(0,1,2)"},
        {"[[0,1],2]", 3, "[0,1,2]", "[0,1,2]"},
        {"(0,(1))", 2, "(0,1)", "(0,1)"},
        {"(0,[],1)", 2, "(0,1)", "(0,1)"},
        {"((0))", 1, "0", "(0)"},
        {"({0,1})", 2, "{0,1}", "{0,1}"},
        {"(0 1)", 2, "(0,1)", "(0,1)"},
        {"(0,,1)", 2, "(0,1)", "(0,1)"},
        {"{ ( 0 , 1 ) <200> , 2 }", 3, "{(0,1)<200>,2}", "{(0,1),2}"},
        {"( 0 <120> , 1 )", 2, "(0<120>,1)", "(0,1)"},
        {"[0 , (1,2)]", 3, "[0,(1,2)]", "[0,(1,2)]"},
        {"\t{(0,\n1)\x80,2}", 3, "{(0,1),2}", "{(0,1),2}"},
        {"{(0,1),2}", 2, "Using wrong view number", nullptr},
        {"{(0,1),1}", 3, "Dublicate using view number", nullptr},
        {"", 3, "Syntax error", nullptr},
        {"0", 3, "Syntax error", nullptr},
        {"{0,1}x", 3, "Syntax error", nullptr},
        {"{0,1},2", 3, "Syntax error", nullptr},
        {"{0,1)", 3, "Syntax error", nullptr},
        {"{0,1", 3, "Enexpected end of Layout string", nullptr},
        {"{(0,1),2", 3, "Enexpected end of Layout string", nullptr},
        {"{0,x}", 3, "Unknow symbol `x`", nullptr},
        {"(0<x>,1)", 2, "Unknow symbol `<`", nullptr},
        {"(99999999999999999999)", 3, "Using wrong view number", nullptr},
    };
    for (const Case& c : cases) {
        // The wrapper answers the parser's tree or its message.
        const auto result = ParseLayoutString(c.text, c.views);
        EXPECT_EQ(result.ok(), c.written != nullptr) << c.text;
        // On failure the wrapper's reason must be the same message as the parser's own.
        EXPECT_EQ(result ? LayoutToText(*result.value()) : result.reason(),
                  c.written != nullptr ? c.written : c.tree)
            << c.text;
        CLayoutParser parser(c.text, c.views);
        if (c.written == nullptr) {
            EXPECT_FALSE(parser.Parse()) << c.text;
            EXPECT_EQ(parser.GetErrorText(), c.tree) << c.text;
            // A refused text leaves no partial tree to take.
            EXPECT_EQ(parser.TakeResult(), nullptr);
            continue;
        }
        ASSERT_TRUE(parser.Parse()) << c.text << ": " << parser.GetErrorText();
        const std::unique_ptr<CLayoutItem> tree = parser.TakeResult();
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(Describe(*tree), c.tree) << c.text;
        EXPECT_EQ(LayoutToText(*tree), c.written) << c.text;
        // What is written parses back into the same tree, without the sizes.
        CLayoutParser again(LayoutToText(*tree), c.views);
        ASSERT_TRUE(again.Parse()) << c.text;
        EXPECT_EQ(LayoutToText(*again.TakeResult()), c.written);
    }
}

TEST(LayoutString, TokensAndErrorTexts) {
    EXPECT_EQ(LayoutCloseToken(layoutOpenRow), layoutCloseRow);
    EXPECT_EQ(LayoutCloseToken(layoutOpenStack), layoutCloseStack);
    EXPECT_EQ(LayoutCloseToken(layoutOpenTabs), layoutCloseTabs);
    EXPECT_NE(LayoutCloseToken(layoutCloseRow), layoutCloseRow - 1);
    // A token that is a view number is written as its digits.
    EXPECT_EQ(LayoutTokenToText(12), "12");
    EXPECT_EQ(LayoutTokenToText(layoutSeparator), " ");
}

TEST(LayoutString, DeepOrHostileStringsFailCleanly) {
    // Nesting is limited, so a text this deep is refused with an ordinary error before recursion
    // can exhaust the stack. The 150 levels below are still within the limit and shrink to a
    // single view.
    CLayoutParser deep(std::string(100000, '(') + "0" + std::string(100000, ')'), 1);
    EXPECT_FALSE(deep.Parse());
    EXPECT_EQ(deep.GetErrorText(), "Syntax error");
    CLayoutParser nested(std::string(150, '{') + "0" + std::string(150, '}'), 1);
    ASSERT_TRUE(nested.Parse());
    EXPECT_EQ(LayoutToText(*nested.TakeResult()), "(0)");
    // The string's length reaches past the NUL, but the parser takes the NUL as the end of the
    // text. Without it the trailing letters would be a syntax error, as in {0,1}x above.
    std::string withNul("{0,1}", 5);
    withNul += '\0';
    withNul += "garbage";
    CLayoutParser endsAtNul(withNul, 2);
    EXPECT_TRUE(endsAtNul.Parse());
}
