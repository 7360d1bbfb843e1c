/*
 * Turns a line with HTML-like link tags into renderer markup plus a list of anchors that can
 * answer the mouse, and builds such tags for database references and addresses. Parse drives the
 * work: the scanner cuts the line into pieces, and at an opening tag the parser reads the
 * attributes and reports how far the scanner must move on. A tag that gives no link goes back into
 * the line as plain text. The offsets noted by Parse are matched with the renderer's run starts in
 * AssignRectangles, which must run before FindAnchorAt can find a link.
 */
#include "textview/model/Anchors.h"

#include <algorithm>
#include <cctype>

#include "platform/TextCase.h"

namespace textview {

namespace {

// Opens a group with underline and colour word 9; the closing brace ends both, so they do not
// reach the text after the link. LinkedText::Draw recolours the same word, so the two numbers must
// agree.
constexpr std::string_view kAnchorMarkupOpen = "{\\ul\\cf9 ";
constexpr std::string_view kAnchorMarkupClose = "}";
constexpr std::string_view kAnchorPiece = "<a ";
constexpr std::string_view kClosingTag = "</a>";
constexpr int kSequenceKindCode = 3;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

using platform::EqualsIgnoringCase;

// The href goes in unescaped because Parse lifts it out of the line, while the text ends up in the
// markup.
std::string AnchorLink(std::string_view href, std::string_view text) {
    return "<a href=\"" + std::string(href) + "\">" + EscapeMarkup(text) + "</a>";
}

}  // namespace

std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The three characters a{b become the four a\{b, so offsets taken in the markup count the
        // added backslashes.
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    return out;
}

// --- The line scanner --------------------------------------------------------------------------

AnchorLineScanner::Piece AnchorLineScanner::NextPiece(std::string& out) {
    out.clear();
    if (pos >= line.size())
        return endOfLine;
    if (line[pos] != '<') {
        const std::size_t next = line.find('<', pos);
        out = line.substr(pos, next == std::string_view::npos ? line.size() - pos : next - pos);
        // The last stretch of text comes back as endOfLine instead of text, so a caller must use
        // the piece even when told that the line is over.
        if (next == std::string_view::npos) {
            pos = line.size();
            return endOfLine;
        }
        pos = next;
        return text;
    }
    // A blank must follow the letter, so that a longer tag name is not taken for a link, and one
    // more character must come after it. The scan stops right there, where CAnchorParser takes
    // over.
    if (pos + 3 < line.size() && EqualsIgnoringCase(line.substr(pos, 2), "<a") &&
        IsBlank(line[pos + 2])) {
        out = kAnchorPiece;
        pos += 3;
        return anchorOpen;
    }
    if (EqualsIgnoringCase(line.substr(pos, 3), "</a")) {
        const std::size_t gt = line.find('>', pos + 3);
        if (gt != std::string_view::npos) {
            pos = gt + 1;
            out = kClosingTag;
            return anchorClose;
        }
    }
    // Without a closing bracket the tag takes the rest of the line: "a < b" gives the text "a "
    // and then the piece "< b".
    const std::size_t gt = line.find('>', pos);
    const std::size_t end = gt == std::string_view::npos ? line.size() : gt + 1;
    out = line.substr(pos, end - pos);
    pos = end;
    return otherTag;
}

// --- The tag parser ----------------------------------------------------------------------------

CAnchorParser::Token CAnchorParser::ClassifyWord(const std::string& w, std::string& out) const {
    if (EqualsIgnoringCase(w, "href"))
        return hrefWord;
    if (EqualsIgnoringCase(w, "title"))
        return titleWord;
    out = w;
    return word;
}

// pos_ stands just past the opening quote. An unclosed quote uses up the text, which makes
// ParseTag fail.
CAnchorParser::Token CAnchorParser::ReadQuoted(std::string& out) {
    const std::size_t quote = text_.find('"', pos_);
    if (quote == std::string_view::npos) {
        pos_ = text_.size();
        return endOfText;
    }
    out = text_.substr(pos_, quote - pos_);
    pos_ = quote + 1;
    return quoted;
}

// A word ends at a blank, which is consumed, or at a quote, an equals sign or a closing bracket,
// which stay for the next call. A word cut off by the end of the text is dropped and reported as
// endOfText.
CAnchorParser::Token CAnchorParser::NextToken(std::string& out) {
    while (pos_ < text_.size() && IsBlank(text_[pos_]))
        ++pos_;
    std::string w;
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '"') {
            if (!w.empty())
                return ClassifyWord(w, out);
            ++pos_;
            return ReadQuoted(out);
        }
        if (c == '=' || c == '>') {
            if (!w.empty())
                return ClassifyWord(w, out);
            ++pos_;
            return c == '=' ? equals : close;
        }
        ++pos_;
        if (IsBlank(c))
            return ClassifyWord(w, out);
        w += c;
    }
    return endOfText;
}

// Leaves the output untouched unless an equals sign and a value follow. The step back matters for
// a bare href before the closing bracket: ParseTag must see that bracket again to end the tag.
void CAnchorParser::ReadValue(std::string& out) {
    const std::size_t saved = pos_;
    std::string ignored;
    if (NextToken(ignored) == equals) {
        std::string value;
        const Token t = NextToken(value);
        if (t == quoted || t == word) {
            out = value;
            return;
        }
    }
    pos_ = saved;
}

bool CAnchorParser::ParseTag(CAnchor& anchor, int& consumed) {
    anchor.Reset();
    for (;;) {
        std::string ignored;
        switch (NextToken(ignored)) {
            case hrefWord:
                ReadValue(anchor.href);
                break;
            case titleWord:
                ReadValue(anchor.title);
                break;
            case close:
                // Counted from the start of the parser's own text, so Parse adds it to the
                // scanner's position.
                consumed = static_cast<int>(pos_);
                // The title is what the status line shows, so a link without one shows its
                // address.
                if (anchor.title.empty())
                    anchor.title = anchor.href;
                return !anchor.href.empty();
            case endOfText:
                consumed = static_cast<int>(pos_);
                return false;
            default:
                break;
        }
    }
}

// --- The collection ----------------------------------------------------------------------------

std::string CAnchorsCollection::Parse(std::string_view text, bool isMarkup) {
    anchors_.clear();
    // Text that is already markup must not be escaped again, or its backslashes would be shown.
    const auto plain = [isMarkup](std::string_view piece) {
        return isMarkup ? std::string(piece) : EscapeMarkup(piece);
    };
    std::string markup;
    AnchorLineScanner scanner{text, 0};
    std::string piece;
    for (;;) {
        const AnchorLineScanner::Piece kind = scanner.NextPiece(piece);
        if (kind == AnchorLineScanner::endOfLine) {
            markup += plain(piece);
            return markup;
        }
        if (kind != AnchorLineScanner::anchorOpen) {
            markup +=
                kind == AnchorLineScanner::anchorClose ? std::string(kClosingTag) : plain(piece);
            continue;
        }
        const std::size_t kept = scanner.pos;
        CAnchor anchor;
        CAnchorParser parser(text.substr(scanner.pos));
        int consumed = 0;
        std::string anchorText;
        std::string closing;
        // The order matters, as each step reads on from where the last one stopped: a tag with an
        // href, then text that is not empty, then the closing tag. A link with no text, or one
        // whose text runs to the end of the line, is refused.
        const bool ok = parser.ParseTag(anchor, consumed) &&
                        (scanner.pos += static_cast<std::size_t>(consumed),
                         scanner.NextPiece(anchorText) == AnchorLineScanner::text) &&
                        [&] {
                            const auto next = scanner.NextPiece(closing);
                            return next == AnchorLineScanner::anchorClose ||
                                   next == AnchorLineScanner::endOfLine;
                        }();
        if (!ok) {
            // Not an anchor: the tag is shown as it was written.
            markup += kAnchorPiece;
            // The opening characters are in the markup already, so the scan resumes right behind
            // them and the attributes come out as ordinary text.
            scanner.pos = kept;
            continue;
        }
        anchor.text = anchorText;
        markup += kAnchorMarkupOpen;
        // For "See x" with x as the link, four characters of text and nine of the opening markup
        // put start at 13 and end at 14.
        anchor.start = static_cast<int>(markup.size());
        markup += plain(anchorText);
        anchor.end = static_cast<int>(markup.size());
        markup += kAnchorMarkupClose;
        anchors_.push_back(std::move(anchor));
    }
}

void CAnchorsCollection::AssignRectangles(const RtfLayout& layout,
                                          const std::vector<int>& runStarts) {
    for (CAnchor& anchor : anchors_) {
        anchor.rectangles.clear();
        // The two lists are read in step, so the shorter one sets the limit.
        const int runs = std::min(layout.RunCount(), static_cast<int>(runStarts.size()));
        for (int i = 0; i < runs; ++i) {
            const int start = runStarts[static_cast<std::size_t>(i)];
            // The range is half open: a run that begins at end lies after the link text and stays
            // out.
            if (start < anchor.start || start >= anchor.end)
                continue;
            const CPoint s = layout.starts[static_cast<std::size_t>(i)];
            const CPoint e = layout.ends[static_cast<std::size_t>(i)];
            // Run points count upward from the layout's lower left corner, the mouse downward, so
            // y is flipped: with a bottom of 20, a run from y 2 to 15 gives top 5 and bottom 18.
            anchor.rectangles.push_back({layout.rect.left + s.x, layout.rect.bottom - e.y,
                                         layout.rect.left + e.x, layout.rect.bottom - s.y});
        }
    }
}

// Right and bottom edges lie outside, so touching rectangles share no point. The pointer refers
// into the collection and does not outlive the next Parse or RemoveAll.
const CAnchor* CAnchorsCollection::FindAnchorAt(int x, int y) const {
    for (const CAnchor& anchor : anchors_) {
        for (const CRect& r : anchor.rectangles) {
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                return &anchor;
        }
    }
    return nullptr;
}

// --- Builders ----------------------------------------------------------------------------------

std::string FormatAnchorTag(std::string_view scheme, std::string_view kind, const char* title,
                            std::string_view id) {
    const std::string href = std::string(scheme) + ":" + std::string(kind) + "/" + std::string(id);
    if (title != nullptr)
        return "<a title=\"" + std::string(title) + "\" href=\"" + href + "\">";
    return "<a href=\"" + href + "\">";
}

std::string MakeNcbiSequenceLink(std::string_view id, std::string_view text, int kindCode,
                                 bool strip) {
    // Drops at most one leading character: g123 links to 123, and 123 stays as it is. The cast is
    // needed because isdigit is undefined for negative char values.
    if (strip && !id.empty() && !std::isdigit(static_cast<unsigned char>(id.front())))
        id.remove_prefix(1);
    const std::string_view kind = kindCode == kSequenceKindCode ? "sequence"
                                  : kindCode != 0               ? "protein"
                                                                : "dnarna";
    return FormatAnchorTag("ncbi", kind, nullptr, id) + EscapeMarkup(text) + "</a>";
}

// The shown text keeps the character that strip takes off the link.
std::string MakeNcbiLink(std::string_view id, bool protein, bool strip) {
    std::string_view linked = id;
    if (strip && !linked.empty() && !std::isdigit(static_cast<unsigned char>(linked.front())))
        linked.remove_prefix(1);
    return FormatAnchorTag("ncbilink", protein ? "protein" : "dnarna", nullptr, linked) +
           EscapeMarkup(id) + "</a>";
}

// A line without a key, an equals sign or a value comes back escaped and unlinked. Otherwise the
// result is built anew from key and value, without the quotes.
std::string LinkDbXref(std::string_view line) {
    std::string_view key = "/db_xref";
    std::size_t at = line.find(key);
    if (at == std::string_view::npos) {
        key = "/protein_id";
        at = line.find(key);
        if (at == std::string_view::npos)
            return EscapeMarkup(line);
    }
    std::size_t q = at + key.size();
    while (q < line.size() && IsBlank(line[q]))
        ++q;
    if (q >= line.size() || line[q] != '=')
        return EscapeMarkup(line);
    ++q;
    while (q < line.size() && IsBlank(line[q]))
        ++q;
    std::string_view value;
    if (q < line.size() && line[q] == '"') {
        const std::size_t close = line.find('"', q + 1);
        value = line.substr(
            q + 1, close == std::string_view::npos ? std::string_view::npos : close - q - 1);
    } else {
        std::size_t e = q;
        while (e < line.size() && !IsBlank(line[e]))
            ++e;
        value = line.substr(q, e - q);
    }
    if (value.empty())
        return EscapeMarkup(line);
    // The prefix picks the target: PID:g1234 links to ncbi:protein/1234, GI:1234 to
    // ncbi:sequence/1234 and taxon:9606 to ncbilink:taxonomyid/9606, and the whole value is shown.
    const std::size_t colon = value.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view prefix = value.substr(0, colon);
        const std::string_view rest = value.substr(colon + 1);
        if (EqualsIgnoringCase(prefix, "pid"))
            return "/db_xref=" + MakeNcbiSequenceLink(rest, value, 1, true);
        if (EqualsIgnoringCase(prefix, "gi"))
            return "/db_xref=" + MakeNcbiSequenceLink(rest, value, kSequenceKindCode, false);
        if (EqualsIgnoringCase(prefix, "taxon"))
            return "/db_xref=" + AnchorLink("ncbilink:taxonomyid/" + std::string(rest), value);
    } else if (key == "/protein_id") {
        return "/protein_id=" + MakeNcbiSequenceLink(value, value, 1, false);
    }
    return "/db_xref=<a HREF=\"genbank:" + std::string(value) + "\">" + EscapeMarkup(value) +
           "</a>";
}

// The id is the first word after the keyword; a linked line is written anew with fixed spacing.
std::string LinkMedline(std::string_view line) {
    constexpr std::string_view kMedline = "MEDLINE";
    const std::size_t at = line.find(kMedline);
    if (at == std::string_view::npos)
        return EscapeMarkup(line);
    std::size_t q = at + kMedline.size();
    while (q < line.size() && IsBlank(line[q]))
        ++q;
    std::size_t e = q;
    while (e < line.size() && !IsBlank(line[e]))
        ++e;
    const std::string_view id = line.substr(q, e - q);
    if (id.empty())
        return EscapeMarkup(line);
    return "  MEDLINE   " + FormatAnchorTag("ncbi", "citation", nullptr, id) + EscapeMarkup(id) +
           "</a>";
}

std::string LinkTaxonomy(std::string_view name, std::string_view text) {
    std::string linked(name);
    // Homo sapiens links to ncbilink:taxonomy/Homo+sapiens.
    std::replace(linked.begin(), linked.end(), ' ', '+');
    return AnchorLink("ncbilink:taxonomy/" + linked, text);
}

std::string LinkMailAddress(std::string_view address) {
    // A colon is taken as a sign that the address brings its own scheme.
    const std::string link = address.find(':') == std::string_view::npos
                                 ? "mailto:" + std::string(address)
                                 : std::string(address);
    return AnchorLink(link, address);
}

std::string LinkWebAddress(std::string_view address) {
    return AnchorLink("http://" + std::string(address), address);
}

std::string LinkFtpAddress(std::string_view address) {
    return AnchorLink("ftp://" + std::string(address), address);
}

std::string LinkSuiteMolecule(std::string_view name, int first, int last) {
    std::string out = "<a href=\"orvl:dnarna/" + std::string(name);
    // A range needs both ends: 10 and 20 add ?sel=10-20, and -1 in either place leaves it out.
    if (first != -1 && last != -1)
        out += "?sel=" + std::to_string(first) + "-" + std::to_string(last);
    return out + "\">" + std::string(name) + "</a>";
}

}  // namespace textview
