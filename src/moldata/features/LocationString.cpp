/*
 * Reads a feature location by recursive descent: Parse copies the text and resets the state,
 * ParseLevel draws tokens from ReadToken, and the ranges land in m_ranges, which the query methods
 * then use. Parse therefore comes first; until it has stored a range, the position getters give -1
 * and IsConsistent gives false. Ranges hold absolute positions, while segments hold a start
 * relative to the feature and a length; ToSegments and MatchesSegments bridge the two.
 * FormatLocation works from a feature instead and needs no parsed ranges, just the molecule
 * length.
 */
#include "moldata/features/LocationString.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "moldata/features/CircularPositions.h"
#include "moldata/model/KyFeature.h"

struct COrigLocStr::Token {
    enum Kind { end, error, comma, open, close, dots, mark, keyword, number };
    Kind kind = end;
    int value = 0;  // the operator bit of a keyword, the value of a number
};

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsSingleToken(char c) {
    return c == '(' || c == ')' || c == ',' || c == '<' || c == '>' || c == '?';
}

// The whole word must match, in any letter case. 0 stands for "no keyword", so an operator's bit
// must not be 0.
int KeywordBit(std::string_view word) {
    std::string lower(word);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr struct {
        std::string_view name;
        int bit;
    } keywords[] = {
        {"join", COrigLocStr::opJoin},       {":", COrigLocStr::opColon},
        {"order", COrigLocStr::opOrder},     {"group", COrigLocStr::opGroup},
        {"replace", COrigLocStr::opReplace}, {"complement", COrigLocStr::opComplement},
        {"bond", COrigLocStr::opBond},
    };
    for (const auto& k : keywords) {
        if (lower == k.name) {
            return k.bit;
        }
    }
    return 0;
}

// The difference of two 32-bit positions may not fit in 32 bits: 2147483647 - (-1) is 2147483648
// and is clamped to 2147483647.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// At the end of the text the position stays put, so further calls keep returning the end token;
// the loops in ParseLevel rely on this to stop.
COrigLocStr::Token COrigLocStr::ReadToken() {
    const std::size_t size = m_text.size();
    while (m_position < size && IsBlank(m_text[m_position])) {
        ++m_position;
    }
    if (m_position >= size) {
        return {Token::end};
    }
    const char c = m_text[m_position];
    if (IsSingleToken(c)) {
        ++m_position;
        switch (c) {
            case '(':
                return {Token::open};
            case ')':
                return {Token::close};
            case ',':
                return {Token::comma};
            default:
                return {Token::mark};
        }
    }
    // A single dot does not match here and becomes part of a word, so "5.10" is read as one word
    // and, not being all digits, is an error.
    if (c == '.' && m_position + 1 < size && m_text[m_position + 1] == '.') {
        m_position += 2;
        return {Token::dots};
    }
    // The character here is no blank, single token or "..", so the word gets at least one
    // character and the position moves on.
    const std::size_t start = m_position;
    while (m_position < size) {
        const char d = m_text[m_position];
        if (IsBlank(d) || IsSingleToken(d) ||
            (d == '.' && m_position + 1 < size && m_text[m_position + 1] == '.')) {
            break;
        }
        ++m_position;
    }
    const std::string_view word = std::string_view(m_text).substr(start, m_position - start);
    if (const int bit = KeywordBit(word); bit != 0) {
        return {Token::keyword, bit};
    }
    std::int64_t value = 0;
    for (const char d : word) {
        if (d < '0' || d > '9') {
            return {Token::error};
        }
        // Before this step the value is at most 2147483647, so the 64-bit product cannot overflow;
        // 2147483648 is the first number refused.
        value = value * 10 + (d - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            return {Token::error};
        }
    }
    return {Token::number, static_cast<int>(value)};
}

// Parses what belongs to one operator, or the whole text at depth 0, and returns the token that
// ended it. The operator's bit joins those of the enclosing levels and is taken off again on
// return: in join(complement(1..5),8..9) the first range gets 1 | 32 = 33, the second 1.
COrigLocStr::Token COrigLocStr::ParseLevel(int op, int depth) {
    const int saved = m_operators;
    m_operators |= op;
    bool seenOpen = false;
    Token ending{Token::end};
    for (;;) {
        Token token = ReadToken();
        bool marked = false;
        if (token.kind == Token::mark) {
            marked = true;
            token = ReadToken();
        }
        if (token.kind == Token::end || token.kind == Token::error) {
            ending = token;
            break;
        }
        if (token.kind == Token::comma) {
            continue;
        }
        if (token.kind == Token::keyword) {
            // One complement at any depth marks the whole location, and the flag stays set until
            // the next Parse; the bits of a range tell whether it stood inside.
            if (token.value == opComplement) {
                m_complement = true;
            }
            // Bounds the recursion, so that deeply nested text cannot exhaust the stack.
            if (depth + 1 >= maxDepth) {
                ending = {Token::error};
                break;
            }
            const Token inner = ParseLevel(token.value, depth + 1);
            // Anything but ")" means that the inner level never closed, so this level cannot go on
            // either.
            if (inner.kind != Token::close) {
                ending = inner;
                break;
            }
            continue;
        }
        if (token.kind == Token::open) {
            // The keyword was read by the caller, so the first "(" opens this level. A second one
            // without a keyword before it is an error.
            if (!seenOpen) {
                seenOpen = true;
                continue;
            }
            ending = {Token::error};
            break;
        }
        if (token.kind == Token::close) {
            ending = seenOpen ? token : Token{Token::error};
            if (seenOpen) {
                m_operators = saved;
                return ending;
            }
            break;
        }
        if (token.kind == Token::number) {
            COrigLocPair range;
            range.operators = m_operators;
            range.start = token.value;
            range.start_exact = !marked;
            Token next = ReadToken();
            if (next.kind != Token::dots) {
                ending = {Token::error};
                break;
            }
            next = ReadToken();
            if (next.kind == Token::mark) {
                range.end_exact = false;
                next = ReadToken();
            }
            if (next.kind != Token::number) {
                ending = {Token::error};
                break;
            }
            range.end = next.value;
            // Ranges under order, group, replace or ":" alone are parsed but not stored.
            // order(1..5) has the bits 4 and stores nothing; complement(order(1..5)) has 36 and is
            // stored.
            if (m_operators == 0 || (m_operators & (opJoin | opComplement | opBond)) != 0) {
                m_ranges.push_back(range);
            }
            continue;
        }
        // ".." or a mark where a position belongs.
        ending = {Token::error};
        break;
    }
    // In join(1..5,x,7..9),11..12 the word x ends the level: 7..9 is skipped up to the ")", which
    // is returned as a normal close, and the result is 1..5 and 11..12.
    if (seenOpen) {
        // Drop the rest of this level, so that after its ")" the enclosing level goes on.
        do {
            ending = ReadToken();
        } while (ending.kind != Token::close && ending.kind != Token::end);
    }
    m_operators = saved;
    return ending;
}

// How the top level ended is ignored: ranges stored before an error are kept and count as success.
bool COrigLocStr::Parse(std::string_view text) {
    m_text.assign(text);
    m_position = 0;
    m_operators = 0;
    m_complement = false;
    m_ranges.clear();
    ParseLevel(0, 0);
    return !m_ranges.empty();
}

bool COrigLocStr::IsConsistent() const {
    if (m_ranges.empty()) {
        return false;
    }
    const COrigLocPair& first = m_ranges.front();
    // Adds up the spans of the ranges and of the gaps between them, in 64 bits so that the sum
    // cannot overflow. With two ranges or more it must stay below the molecule length.
    std::int64_t total = CircularSpan(m_length, first.start, first.end);
    for (std::size_t i = 1; i < m_ranges.size(); ++i) {
        const COrigLocPair& previous = m_ranges[i - 1];
        const COrigLocPair& range = m_ranges[i];
        // Seen from the first start, the starts must move forward around the molecule.
        if (FartherPosition(m_length, first.start, previous.start, range.start) != range.start) {
            return false;
        }
        // A range may not begin inside the one before it, as in join(1..100,50..200).
        if (IsInCircularRange(m_length, previous.start, previous.end, range.start)) {
            return false;
        }
        if (m_circular && range.start < previous.start) {
            return false;
        }
        total += CircularSpan(m_length, previous.end, range.start);
        total += CircularSpan(m_length, range.start, range.end);
        if (total >= m_length) {
            return false;
        }
    }
    const COrigLocPair& last = m_ranges.back();
    // The parser accepts position 0; here it fails as the first or last start.
    return first.start >= 1 && last.start >= 1 && first.end <= m_length && last.end <= m_length;
}

// The flag may be null, and is left untouched when there are no ranges.
std::int32_t COrigLocStr::GetFirstStart(bool* startExact) const {
    if (m_ranges.empty()) {
        return -1;
    }
    if (startExact != nullptr) {
        *startExact = m_ranges.front().start_exact;
    }
    return m_ranges.front().start;
}

std::int32_t COrigLocStr::GetLastEnd(bool* endExact) const {
    if (m_ranges.empty()) {
        return -1;
    }
    if (endExact != nullptr) {
        *endExact = m_ranges.back().end_exact;
    }
    return m_ranges.back().end;
}

bool COrigLocStr::SpansExactly(std::int32_t start, std::int32_t end) const {
    return !m_ranges.empty() && m_ranges.front().start == start && m_ranges.back().end == end;
}

void COrigLocStr::ToSegments(std::vector<std::unique_ptr<CLocSeg>>& segments,
                             std::int32_t featureStart) const {
    segments.clear();
    if (m_ranges.size() < 2) {
        return;
    }
    for (const COrigLocPair& range : m_ranges) {
        // With the feature at 1, a range that starts at 200 gets the relative start 199.
        segments.push_back(
            std::make_unique<CLocSeg>(Saturate(std::int64_t{range.start} - featureStart),
                                      CircularSpan(m_length, range.start, range.end)));
    }
}

// The start is 64-bit so that a caller's sum is checked before it is narrowed; past the check it
// fits, being at most m_length.
std::int32_t COrigLocStr::SegmentEnd(std::int64_t start, std::int32_t length) const {
    if (start < 0 || start > m_length) {
        return 0;
    }
    return CircularAdd(m_length, static_cast<std::int32_t>(start), length);
}

// A location of one range does not match the empty list that ToSegments makes for it; SpansExactly
// can compare that case.
bool COrigLocStr::MatchesSegments(const std::vector<std::unique_ptr<CLocSeg>>& segments,
                                  std::int32_t featureStart) const {
    if (segments.size() != m_ranges.size()) {
        return false;
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::int64_t start = std::int64_t{featureStart} + segments[i]->m_start;
        if (start != m_ranges[i].start ||
            SegmentEnd(start, segments[i]->m_length) != m_ranges[i].end) {
            return false;
        }
    }
    return true;
}

// An inexact start is written as "<" and an inexact end as ">", even if the text that was read had
// "?". Without two segments the feature's own start and end are used.
std::string COrigLocStr::FormatLocation(const CKyFeature& feature) const {
    const std::string startMark = feature.m_start_exact == 0 ? "<" : "";
    const std::string endMark = feature.m_end_exact == 0 ? ">" : "";
    const bool complement = feature.m_complement == 1;
    std::string text;
    if (feature.m_segments.size() <= 1) {
        const std::string range = startMark + std::to_string(feature.m_start) + ".." + endMark +
                                  std::to_string(feature.m_end);
        return complement ? "complement(join(" + range + "))" : range;
    }
    text = complement ? "complement(join(" : "join(";
    const std::size_t count = feature.m_segments.size();
    for (std::size_t i = 0; i < count; ++i) {
        const CLocSeg& segment = *feature.m_segments[i];
        const std::int64_t start = std::int64_t{feature.m_start} + segment.m_start;
        const std::string end = std::to_string(SegmentEnd(start, segment.m_length));
        if (i == 0) {
            text += startMark + std::to_string(start) + ".." + end;
        } else {
            // The end mark belongs to the last segment alone, as the start mark does to the first:
            // join(<1..100,200..>300).
            text += "," + std::to_string(start) + ".." + (i + 1 == count ? endMark : "") + end;
        }
    }
    text += complement ? "))" : ")";
    return text;
}
