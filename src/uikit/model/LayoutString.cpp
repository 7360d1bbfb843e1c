/*
 * Turns a layout string into a tree of views and groups, and a tree back into text. Parse reads
 * the outermost bracket and hands over to ReadGroup, which pulls tokens from NextToken and calls
 * itself for nested groups. All of them share one read position, one table of used views and one
 * error code, where the first error normally stays. Redundant groups are dissolved while reading,
 * so the written text can be simpler than the one parsed.
 */
#include "uikit/model/LayoutString.h"

#include <algorithm>
#include <cstdio>

namespace uikit {

namespace {

// Groups nest no deeper than this; a deeper string is refused as a syntax error rather than
// exhausting the stack.
constexpr int kMaxDepth = 200;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes 1 to 32 and 128 to 255 are blanks; the byte 0 ends the string.
bool IsBlank(char c) {
    // The cast matters where char is signed: bytes from 128 up would otherwise be negative and
    // fail both tests.
    const auto b = static_cast<unsigned char>(c);
    return (b >= 1 && b <= 32) || b >= 128;
}

bool IsOpen(int code) {
    return code == layoutOpenRow || code == layoutOpenStack || code == layoutOpenTabs;
}

void AppendText(const CLayoutItem& item, std::string& text) {
    if (item.IsView()) {
        text += std::to_string(item.kind);
        return;
    }
    text += LayoutTokenToText(item.kind);
    for (std::size_t i = 0; i < item.members.size(); ++i) {
        if (i > 0)
            text += ',';
        AppendText(item.members[i], text);
    }
    text += LayoutTokenToText(LayoutCloseToken(item.kind));
}

}  // namespace

int LayoutCloseToken(int openToken) {
    // Each closing code is one below its opening code, for example -3 for "{" and -4 for "}". New
    // bracket kinds must keep this pairing.
    return IsOpen(openToken) ? openToken - 1 : layoutNoToken;
}

std::string LayoutTokenToText(int token) {
    switch (token) {
        case layoutOpenRow:
            return "(";
        case layoutCloseRow:
            return ")";
        case layoutOpenStack:
            return "{";
        case layoutCloseStack:
            return "}";
        case layoutOpenTabs:
            return "[";
        case layoutCloseTabs:
            return "]";
        default:
            return token >= 0 ? std::to_string(token) : " ";
    }
}

// Parse demands an opening bracket first, so view 3 alone is written "(3)" and not "3".
std::string LayoutToText(const CLayoutItem& root) {
    std::string text;
    if (root.IsView()) {
        text = "(" + std::to_string(root.kind) + ")";
        return text;
    }
    AppendText(root, text);
    return text;
}

CLayoutParser::CLayoutParser(std::string text, int viewCount)
    : m_text(std::move(text)),
      m_viewCount(viewCount),
      m_used(static_cast<std::size_t>(viewCount > 0 ? viewCount : 0), false) {
    // The byte 0 ends the string.
    m_text = m_text.substr(0, m_text.find('\0'));
}

// Keeps the first error, since later ones tend to follow from it.
void CLayoutParser::Fail(int error) {
    if (m_error == errNone)
        m_error = error;
}

void CLayoutParser::SkipBlanks() {
    while (m_pos < m_text.size() && IsBlank(m_text[m_pos]))
        ++m_pos;
}

// Reads an optional "<n>" after a view or a closing bracket, with blanks allowed around each part.
// If it is not complete, the position goes back to where it started and -1 is returned, so a stray
// "<" is then met by NextToken as an unknown symbol.
int CLayoutParser::ReadSizeSuffix() {
    const std::size_t start = m_pos;
    SkipBlanks();
    if (m_pos < m_text.size() && m_text[m_pos] == '<') {
        ++m_pos;
        SkipBlanks();
        long long value = 0;
        bool digits = false;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) {
            // Capping at every step keeps a long run of digits from overflowing and lets the
            // result fit an int.
            value = std::min(value * 10 + (m_text[m_pos] - '0'), 1000000000LL);
            digits = true;
            ++m_pos;
        }
        SkipBlanks();
        if (digits && m_pos < m_text.size() && m_text[m_pos] == '>') {
            ++m_pos;
            return static_cast<int>(value);
        }
    }
    m_pos = start;
    return -1;
}

CLayoutParser::Token CLayoutParser::NextToken() {
    SkipBlanks();
    if (m_pos >= m_text.size())
        return {layoutEnd, -1};
    // The character is consumed before it is classified, so the number branch below starts with
    // its first digit already in hand: for "12", view is 1 and then 1 * 10 + 2.
    const char c = m_text[m_pos++];
    switch (c) {
        case '(':
            return {layoutOpenRow, -1};
        case '[':
            return {layoutOpenTabs, -1};
        case '{':
            return {layoutOpenStack, -1};
        case ',':
            return {layoutSeparator, -1};
        case ')':
            return {layoutCloseRow, ReadSizeSuffix()};
        case ']':
            return {layoutCloseTabs, ReadSizeSuffix()};
        case '}':
            return {layoutCloseStack, ReadSizeSuffix()};
        default:
            break;
    }
    if (IsDigit(c)) {
        long long view = c - '0';
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos]))
            view = std::min(view * 10 + (m_text[m_pos++] - '0'), 1000000000LL);
        const int number = static_cast<int>(view);
        return {number, ReadSizeSuffix()};
    }
    // The character is stored only together with the first error, so the message names the one
    // that caused it.
    if (m_error == errNone)
        m_badChar = c;
    Fail(errUnknownSymbol);
    return {layoutUnknown, -1};
}

// Reads members up to the bracket that closes this group; the opening bracket has already been
// consumed. On false the error is set and the group may be partly filled, so callers drop it.
bool CLayoutParser::ReadGroup(CLayoutItem& group, int depth) {
    if (depth > kMaxDepth) {
        Fail(errSyntax);
        return false;
    }
    const int close = LayoutCloseToken(group.kind);
    for (;;) {
        const Token token = NextToken();
        if (token.code == close) {
            group.size = token.size;
            return true;
        }
        if (token.code >= 0) {
            // This test must come before the table lookup, because m_used has one entry per view.
            // With three views, 0 to 2 are accepted.
            if (token.code >= m_viewCount) {
                Fail(errWrongView);
                return false;
            }
            // The table is shared by all nesting levels, so a view may appear once in the whole
            // string, not once per group.
            if (m_used[static_cast<std::size_t>(token.code)]) {
                Fail(errDuplicateView);
                return false;
            }
            m_used[static_cast<std::size_t>(token.code)] = true;
            CLayoutItem view;
            view.kind = token.code;
            view.size = token.size;
            group.members.push_back(std::move(view));
            continue;
        }
        // Separators are skipped without checking their place, so "(0,,1)" and "(0 1)" give the
        // same tree as "(0,1)".
        if (token.code == layoutSeparator)
            continue;
        if (IsOpen(token.code)) {
            CLayoutItem nested;
            nested.kind = token.code;
            if (!ReadGroup(nested, depth + 1))
                return false;
            // Merge rules: an empty group goes, a group of one member or of its parent's kind
            // gives way to its members.
            if (nested.members.size() == 1 || nested.kind == group.kind) {
                for (CLayoutItem& member : nested.members)
                    group.members.push_back(std::move(member));
            } else if (!nested.members.empty()) {
                group.members.push_back(std::move(nested));
            }
            continue;
        }
        if (token.code == layoutEnd) {
            Fail(errUnexpectedEnd);
            return false;
        }
        if (token.code == layoutUnknown)
            return false;  // its error is already recorded
        Fail(errSyntax);   // a closing bracket of another kind
        return false;
    }
}

// Only the result is reset here. The position, used views and error carry over from an earlier
// call, so each string needs its own parser, as in ParseLayoutString.
bool CLayoutParser::Parse() {
    m_result.reset();
    const Token first = NextToken();
    // An empty string arrives as layoutEnd and is a syntax error. An unknown first character keeps
    // its own error, because Fail does not replace it.
    if (!IsOpen(first.code)) {
        Fail(errSyntax);
        return false;
    }
    auto root = std::make_unique<CLayoutItem>();
    root->kind = first.code;
    if (!ReadGroup(*root, 0))
        return false;
    // Reading this token may itself record errUnknownSymbol. Fail would keep that, so the code
    // below assigns the error directly.
    const Token after = NextToken();
    if (after.code != layoutEnd) {
        // Anything after the outermost group, an unrecognised character included, is a syntax
        // error of the whole string.
        m_error = errSyntax;
        return false;
    }
    // "(3)" yields the bare view 3, and "({0,1})" yields the stack. An empty "()" passes through
    // as a group without members.
    if (root->members.size() == 1) {
        // The member is moved out first because it lives inside root's own vector, which the
        // assignment to root replaces.
        CLayoutItem only = std::move(root->members.front());
        *root = std::move(only);
    }
    m_result = std::move(root);
    return true;
}

std::string CLayoutParser::GetErrorText() const {
    char text[64];
    switch (m_error) {
        case errUnknownSymbol:
            std::snprintf(text, sizeof text, "Unknow symbol `%c`", m_badChar);
            return text;
        case errSyntax:
            return "Syntax error";
        case errUnexpectedEnd:
            return "Enexpected end of Layout string";
        case errWrongView:
            return "Using wrong view number";
        case errDuplicateView:
            return "Dublicate using view number";
        default:
            std::snprintf(text, sizeof text, "Unknow error 0x%X", static_cast<unsigned>(m_error));
            return text;
    }
}

platform::Result<std::unique_ptr<CLayoutItem>> ParseLayoutString(std::string text, int viewCount) {
    CLayoutParser parser(std::move(text), viewCount);
    if (!parser.Parse())
        return platform::Failure{parser.GetErrorText()};
    return parser.TakeResult();
}

}  // namespace uikit
