#pragma once

// Hyperlink anchors in the lines of the outline: a line's HTML-like <a href="..."
// title="...">text</a> tags become underlined, coloured markup for the renderer, and the
// collection remembers where each anchor's text lies in that markup and, once the line is
// drawn, the rectangles of its runs, so that the line can answer the mouse. Text outside the
// anchors is data, never markup: backslashes and braces in it are escaped. The builders below
// make anchor tags for database cross-references and addresses.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "textview/model/RtfRenderer.h"

namespace textview {

struct CAnchor {
    std::vector<CRect> rectangles;  // of the anchor's runs, from the last drawing
    int start = -1;                 // offsets of the anchor text in the markup
    int end = -1;
    std::string href;
    std::string title;
    std::string text;
    void Reset() { *this = CAnchor(); }
};

// The text with a backslash before each backslash and brace, so that the renderer shows it as
// written.
std::string EscapeMarkup(std::string_view text);

class CAnchorsCollection {
public:
    // Rebuilds the anchors from a line and returns the line's markup. With `isMarkup` the text
    // outside the anchors is already markup (written by program code) and is kept as it is.
    std::string Parse(std::string_view text, bool isMarkup = false);
    int GetCount() const { return static_cast<int>(anchors_.size()); }
    const CAnchor& At(int i) const { return anchors_[static_cast<std::size_t>(i)]; }
    // The rectangles of the anchors' runs in a measured and placed layout (y down).
    void AssignRectangles(const RtfLayout& layout, const std::vector<int>& runStarts);
    // The first anchor with a rectangle holding the point, or null.
    const CAnchor* FindAnchorAt(int x, int y) const;
    void RemoveAll() { anchors_.clear(); }

private:
    std::vector<CAnchor> anchors_;
};

// Reads the attributes of one opening tag (the text after "<a ").
class CAnchorParser {
public:
    enum Token {
        word = 0,
        quoted = 1,
        equals = 2,
        hrefWord = 3,
        titleWord = 4,
        close = 5,
        endOfText = 6
    };
    explicit CAnchorParser(std::string_view text) : text_(text) {}
    Token ClassifyWord(const std::string& w, std::string& out) const;
    Token ReadQuoted(std::string& out);
    Token NextToken(std::string& out);
    void ReadValue(std::string& out);
    // True when the tag gives a link; `consumed` is how far it read.
    bool ParseTag(CAnchor& anchor, int& consumed);

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Cuts a line into text, anchor openings, closing tags and other tags.
struct AnchorLineScanner {
    enum Piece { otherTag = 0, text = 1, anchorOpen = 2, anchorClose = 3, endOfLine = 4 };
    std::string_view line;
    std::size_t pos = 0;
    Piece NextPiece(std::string& out);
};

// --- Anchor builders -------------------------------------------------------------------------
// Each returns markup: the text it shows (a link's text, or a line it leaves unlinked) is escaped,
// so that data from a file is never read as markup.
std::string FormatAnchorTag(std::string_view scheme, std::string_view kind, const char* title,
                            std::string_view id);
std::string MakeNcbiSequenceLink(std::string_view id, std::string_view text, int kindCode,
                                 bool strip);
std::string MakeNcbiLink(std::string_view id, bool protein, bool strip);
std::string LinkDbXref(std::string_view line);
std::string LinkMedline(std::string_view line);
std::string LinkTaxonomy(std::string_view name, std::string_view text);
std::string LinkMailAddress(std::string_view address);
std::string LinkWebAddress(std::string_view address);
std::string LinkFtpAddress(std::string_view address);
std::string LinkSuiteMolecule(std::string_view name, int first, int last);

}  // namespace textview
