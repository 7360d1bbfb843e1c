/*
 * Reads one enzyme per call from a list of lines that each begin with a two-letter code. The
 * members are filled as the lines arrive, up to the closing "//"; if the stream ends before that,
 * the result is false and the object keeps what was read so far.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "moldata/flatfile/SuiteComments.h"
#include "moldata/model/KyEnz.h"
#include "moldata/model/SiteLetters.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/LineTokenizer.h"
#include "moldata/stream/SeqTextTokens.h"

namespace {

using seq_text::Tokens;
using seq_text::ToLowerAscii;

std::string_view Trimmed(std::string_view text) {
    return seq_text::TrimmedBlanks(text);
}

std::int32_t ToInt32(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::min(std::max(value, low), high));
}

// A cut after c bases of the site, as the position of the first base after it (no position 0).
std::int32_t TopStrandCut(std::int64_t c) {
    // There is no position 0: a cut after 0 bases gives 1, after 1 base 2, and -1 stays -1.
    return ToInt32(c >= 0 ? c + 1 : c);
}

// A cut after n bases of the complementary strand, counted from its 5' end, which faces the
// last base of a site of `length` bases.
std::int32_t ComplementaryStrandCut(std::int64_t n, std::int64_t length) {
    // For a site of 6 bases, 5 gives 2 and 6 gives 1; 7 would give 0 and is moved on to -1.
    return ToInt32(length + 1 - n - (n > length ? 1 : 0));
}

}  // namespace

bool CKyEnz::ReadEnzymeEntry(CKyStream& stream) {
    bool open = false;
    bool keySeen = false;
    std::string atcc;  // collected and not kept
    std::string line;
    while (stream.ReadLine(line)) {
        // The substr(2) below would throw on an empty or one-character line.
        if (line.size() < 2) {
            continue;
        }
        const std::string code = line.substr(0, 2);
        const std::string_view value = std::string_view(line).substr(2);
        if (code == "//") {
            if (m_owner.m_name.empty()) {
                m_owner = m_author;
            }
            return true;
        }
        if (code == "ID") {
            m_name = std::string(Trimmed(value));
            open = true;
            continue;
        }
        if (!open) {
            continue;
        }
        if (code == "RS") {
            // One unknown cut passes over the whole line, the site included.
            if (value.find('?') != std::string_view::npos) {
                continue;
            }
            // The site ends at a blank or comma; the cuts and complementary site follow.
            const std::vector<std::string_view> first = Tokens(value, " ,\f\r\n");
            if (first.empty()) {
                continue;
            }
            // Tokens are views into `value`, so the pointer difference is the site's offset in the
            // line.
            const std::size_t afterSite =
                static_cast<std::size_t>(first.front().data() - value.data()) +
                first.front().size();
            const std::vector<std::string_view> rest = Tokens(value.substr(afterSite), " ;,\f\r\n");
            m_site = std::string(first.front());
            for (char& c : m_site) {
                c = ToLowerAscii(c);
            }
            if (rest.empty()) {
                continue;
            }
            m_cut = TopStrandCut(seq_text::LeadingNumber(rest[0]));
            // " GACGC, 10; GCGTC, -10;" leaves 10, GCGTC and -10 after the site: m_cut becomes 11
            // and m_cut2 5 + 1 + 10 = 16.
            if (!IsPalindromicSite(m_site) && rest.size() >= 3) {
                m_cut2 = ComplementaryStrandCut(seq_text::LeadingNumber(rest[2]),
                                                static_cast<std::int64_t>(m_site.size()));
            }
        } else if (code == "OS") {
            m_description = std::string(Trimmed(value));
        } else if (code == "CC") {
            CLineTokenizer pieces(value);
            const std::optional<std::string_view> first = pieces.Next("|\f\r\n");
            if (!first) {
                continue;
            }
            std::string_view key = *first;
            // For a piece of blanks only, the search gives npos; the minimum turns that into the
            // piece's length and leaves an empty key.
            key.remove_prefix(std::min(key.find_first_not_of(' '), key.size()));
            if (!key.empty() && ParseEnzymeSuiteKey(*this, key, pieces, atcc)) {
                keySeen = true;
            } else if (!keySeen) {
                m_comments.emplace_back(Trimmed(*first));
            }
        }
    }
    return false;
}
