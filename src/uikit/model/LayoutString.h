#pragma once

// The layout string of a document frame's panes: views numbered from 0, nested in groups side
// by side "(...)", stacked "{...}" or as tabs "[...]", each item with an optional size
// suffix "<n>". "{(0,1),2}" is views 0 and 1 side by side above view 2.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace uikit {

// Token codes; view numbers are 0 and above.
enum LayoutToken : int {
    layoutOpenRow = -1,      // (
    layoutCloseRow = -2,     // )
    layoutOpenStack = -3,    // {
    layoutCloseStack = -4,   // }
    layoutOpenTabs = -5,     // [
    layoutCloseTabs = -6,    // ]
    layoutUnknown = -7,      // an unrecognised character
    layoutEnd = -8,          // the end of the string
    layoutSeparator = -9,    // ,
    layoutNoToken = -10000,  // matches no token
};

// The closing code of an opening code; layoutNoToken for anything else.
int LayoutCloseToken(int openToken);
// "(", ")", "{", "}", "[", "]", the decimal view number, or a blank for the other codes.
std::string LayoutTokenToText(int token);

// One node of a layout tree: a view, or a group of members. Copies copy the whole subtree.
struct CLayoutItem {
    static constexpr int kMaxMembers = 64;

    std::vector<CLayoutItem> members;  // empty for a view
    int kind = layoutOpenRow;          // the opening code of a group, or the view number
    int size = -1;                     // the size suffix given in the string, -1 when none
    // The view manager's pane sizes, one per member of a row or stack group.
    std::array<int, kMaxMembers> paneSizes{};
    int paneSizeCount = 0;
    int selectedTab = 0;  // for a tab set

    bool IsView() const { return kind >= 0; }
};

// The text of a tree: brackets, members separated by single commas, no blanks and no sizes.
// A tree that is a single view is written as a group holding it, so it parses back.
std::string LayoutToText(const CLayoutItem& root);

// Parses one layout string for a frame of `viewCount` views: the tree, or the parser's message
// (CLayoutParser::GetErrorText).
platform::Result<std::unique_ptr<CLayoutItem>> ParseLayoutString(std::string text, int viewCount);

// Parses one layout string for a frame of `viewCount` views. ParseLayoutString wraps it for
// callers that want the tree or the reason.
class CLayoutParser {
public:
    enum Error {
        errNone = 0,
        errUnknownSymbol = 2048,
        errSyntax = 2049,
        errUnexpectedEnd = 2050,
        errWrongView = 2051,
        errDuplicateView = 2052,
    };

    CLayoutParser(std::string text, int viewCount);

    // True with the tree left in the parser; false with the error code set.
    bool Parse();
    std::string GetErrorText() const;
    // Hands the tree to the caller (null when the parse failed or the tree was taken).
    std::unique_ptr<CLayoutItem> TakeResult() { return std::move(m_result); }

private:
    struct Token {
        int code = layoutEnd;
        int size = -1;
    };

    Token NextToken();
    int ReadSizeSuffix();
    void SkipBlanks();
    bool ReadGroup(CLayoutItem& group, int depth);
    void Fail(int error);

    std::string m_text;
    int m_viewCount;
    std::size_t m_pos = 0;
    int m_error = errNone;
    char m_badChar = 0;
    std::vector<bool> m_used;
    std::unique_ptr<CLayoutItem> m_result;
};

}  // namespace uikit
