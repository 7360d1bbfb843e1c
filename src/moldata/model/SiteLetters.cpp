/*
 * Complements base letters through two parallel strings, and tests with that whether a site equals
 * its own reverse complement.
 */
#include "moldata/model/SiteLetters.h"

#include <string>

#include "moldata/stream/SeqTextTokens.h"

char ComplementBaseLetter(char letter) {
    static constexpr std::string_view kFrom = "atgcrymkbvdhnswuATGCRYMKBVDHNSWU";
    static constexpr std::string_view kTo = "tacgyrkmvbhdnswaTACGYRKMVBHDNSWA";
    const std::size_t at = kFrom.find(letter);
    return at == std::string_view::npos || letter == '\0' ? letter : kTo[at];
}

bool IsPalindromicSite(std::string_view site) {
    std::string lower(site);
    for (char& c : lower) {
        c = seq_text::ToLowerAscii(c);
        if (c == 'u') {
            c = 't';
        }
    }
    // The two indexes close in from both ends and meet on the middle letter of an odd length:
    // gantc passes, gaatc fails.
    for (std::size_t i = 0, j = lower.size(); i < j; ++i) {
        --j;
        if (ComplementBaseLetter(lower[i]) != lower[j]) {
            return false;
        }
        if (i == j) {
            break;
        }
    }
    return true;
}
