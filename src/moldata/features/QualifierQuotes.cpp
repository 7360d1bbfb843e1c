/*
 * Converts qualifier values between plain text and the quoted form of a flat file, in which a
 * quote inside the value is doubled. Writing a"b in quotes gives "a""b", and the reading functions
 * undo this, also for a value spread over several lines.
 */
#include "moldata/features/QualifierQuotes.h"

#include <cstddef>

#include "moldata/stream/LineText.h"

using namespace line_text;

namespace {

constexpr char kQuote = '"';

// One line of a quoted value, its enclosing quotes already dropped: a doubled quote becomes one,
// a lone quote a blank.
std::string UndoubledQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != kQuote) {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == kQuote) {
            out += kQuote;
            ++i;
        } else {
            out += ' ';
        }
    }
    return out;
}

}  // namespace

std::string QuotedQualifierValue(std::string_view value) {
    std::string out(1, kQuote);
    for (const char c : value) {
        out += c;
        if (c == kQuote) {
            out += kQuote;
        }
    }
    out += kQuote;
    return out;
}

// A value that begins with a quote must be quoted, or reading it back would take that quote for
// the opening one.
std::string BareQualifierValue(std::string_view value) {
    return value.starts_with(kQuote) ? QuotedQualifierValue(value) : std::string(value);
}

std::string UnquotedQualifierValue(const std::vector<std::string>& lines) {
    // The value opens where its first line with text begins.
    std::size_t opening = 0;
    while (opening < lines.size() && Trim(lines[opening]).empty()) {
        ++opening;
    }
    const bool quoted = opening < lines.size() && Trim(lines[opening]).starts_with(kQuote);
    std::vector<std::string> pieces;
    pieces.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = Trim(lines[i]);
        if (!quoted) {
            pieces.emplace_back(line);
            continue;
        }
        // A line holding just one quote is empty after this, so the closing test below finds
        // nothing more to remove.
        if (i == opening) {
            line.remove_prefix(1);
        }
        if (i + 1 == lines.size() && line.ends_with(kQuote)) {
            line.remove_suffix(1);
        }
        // Undoubling must follow the removal of the enclosing quotes: """" loses its outer pair,
        // and the remaining "" becomes one quote.
        pieces.emplace_back(Trim(UndoubledQuotes(line)));
    }
    return std::string(Trim(JoinWith(pieces, " ")));
}

std::string UnquotedQualifierValue(std::string_view value) {
    return UnquotedQualifierValue(std::vector<std::string>{std::string(value)});
}
