/*
 * Tests, complements and searches nucleotide text, comparing letters by the sets of bases they
 * stand for where ambiguity counts. A pattern search cuts out and upper-cases the part of the text
 * it may look at, turns the pattern to suit direction and strand, lets one window scan do the
 * matching, and maps the hit back to positions in the text. The tables of base sets run in the
 * order of kNucleotideAlphabet, so an index into one is good for the others, and a change to the
 * alphabet must be made in all of them.
 */
#include "sequencing/util/Iupac.h"

#include <algorithm>
#include <array>

namespace {

// Works by plain range arithmetic, so the user's locale has no say in which letters change.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether each byte, upper-cased, is an ambiguity letter: the vector trimmer asks this of
// nearly every pair of bases it compares.
constexpr std::array<bool, 256> kAmbiguous = [] {
    std::array<bool, 256> table{};
    for (const char c : kAmbiguityLetters) {
        table[static_cast<unsigned char>(c)] = true;
        table[static_cast<unsigned char>(c - 'A' + 'a')] = true;
    }
    return table;
}();

// Base sets: bit 0 A, 1 C, 2 G, 3 T.
constexpr unsigned kA = 1;
constexpr unsigned kC = 2;
constexpr unsigned kG = 4;
constexpr unsigned kT = 8;

// The base set of each letter of the nucleotide alphabet, in its order.
constexpr std::array<unsigned, 15> kAlphabetSets = {
    kA,           kT,           kG,           kC,           kA | kG,
    kC | kT,      kA | kC,      kG | kT,      kC | kG,      kA | kT,
    kA | kC | kT, kC | kG | kT, kA | kC | kG, kA | kG | kT, kA | kC | kG | kT};

// Position of a letter in the nucleotide alphabet; a letter outside it counts as A.
std::size_t AlphabetIndex(char letter) {
    const std::size_t at = kNucleotideAlphabet.find(letter);
    return at == std::string_view::npos ? 0 : at;
}

// 1 when the base sets of two alphabet letters share a base.
int PatternScore(char a, char b) {
    // R is A or G (5) and K is G or T (12): they share G (4) and score 1. A (1) and Y (10) share
    // nothing and score 0.
    return (kAlphabetSets[AlphabetIndex(a)] & kAlphabetSets[AlphabetIndex(b)]) != 0 ? 1 : 0;
}

char ComplementIupac(char c) {
    const char complement = IupacComplement(c);
    return complement != '\0' ? complement : 'N';
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = Upper(c);
    }
    return out;
}

// The window search: the first window of `part` (positions counted from 1) where every pattern
// letter scores, passing over gaps in the part. Returns the window and the matched length.
bool SearchWindows(const std::string& part, const std::string& pattern, bool iupac,
                   bool ambiguitiesExact, std::size_t& window, std::size_t& matched) {
    const std::size_t n = pattern.size();
    // Adding n to w, rather than taking it from the size, keeps the unsigned arithmetic from
    // wrapping when the pattern is longer than the part; the loop then does not run.
    for (std::size_t w = 0; w + n <= part.size(); ++w) {
        // A hit starts on a letter, so gaps in front of it do not count towards its length.
        if (part[w] == '-') {
            continue;
        }
        std::size_t q = w;
        std::size_t scored = 0;
        bool ranOut = false;
        for (std::size_t i = 0; i < n; ++i, ++q) {
            // Gaps are skipped before a letter is compared, not after it, so a hit ends on a
            // letter too. For CG in AC-GT the window starts at index 1, q passes the gap at 2 and
            // stands at 4 after the G, which gives window 2 and length 3.
            while (q < part.size() && part[q] == '-') {
                ++q;
            }
            // Gaps can use up the part before the pattern ends, even though the window itself
            // fitted.
            if (q >= part.size()) {
                ranOut = true;
                break;
            }
            const char t = part[q];
            const char p = pattern[i];
            if (!iupac) {
                scored += t == p ? 1 : 0;
            } else if (ambiguitiesExact && IsAmbiguousBase(t)) {
                // Only the text's ambiguity letters are held to themselves: pattern R still
                // matches a text A, but pattern A no longer matches a text R.
                scored += t == p ? 1 : 0;
            } else {
                scored += static_cast<std::size_t>(PatternScore(p, t));
            }
        }
        if (!ranOut && scored == n) {
            window = w + 1;
            matched = q - w;
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsValidBase(char letter) {
    return kNucleotideAlphabet.find(Upper(letter)) != std::string_view::npos;
}

bool IsAmbiguousBase(char letter) {
    // The table holds both cases, so no upper-casing is needed. The cast matters where char is
    // signed: a byte above 127 would give a negative index.
    return kAmbiguous[static_cast<unsigned char>(letter)];
}

bool IsValidNucleotideString(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return IsValidBase(c); });
}

void ReplaceUnknownBases(std::string& bases) {
    for (char& c : bases) {
        // U and X are ambiguity letters but not in the alphabet, so they become N; lower-case
        // letters of the alphabet stay as they are.
        if (!IsValidBase(c)) {
            c = 'N';
        }
    }
}

std::string ReverseComplementIupac(std::string_view text) {
    std::string out(text.size(), 'N');
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[text.size() - 1 - i] = ComplementIupac(text[i]);
    }
    return out;
}

void ReverseComplementInPlace(std::string& text) {
    text = ReverseComplementIupac(text);
}

bool FindSequencePattern(std::string_view text, std::string_view pattern, std::int32_t& start,
                         std::int32_t& end, bool forward, bool complement, bool iupac,
                         bool ambiguitiesExact) {
    const auto length = static_cast<std::int32_t>(text.size());
    if (end == 0) {
        end = length;
    }
    // An empty pattern would score 0 out of 0 and match at the first letter, so it is turned away
    // here.
    if (end < start || pattern.empty()) {
        return false;
    }
    // The part searched lies within the text whatever the caller passed.
    const std::int32_t from = std::clamp(start, 0, length);
    const std::int32_t to = std::clamp(end, from, length);

    std::string part =
        UpperCase(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    // Upper-casing has to come before the complement, which knows upper-case letters only and
    // turns others into N.
    std::string wanted = UpperCase(pattern);
    if (!forward) {
        // With both reversed, the first window found is the last hit in the text.
        std::reverse(part.begin(), part.end());
        std::reverse(wanted.begin(), wanted.end());
    }
    if (complement) {
        // On a reversed pattern this leaves the plain complement, which is the reverse complement
        // read backwards: AAC becomes CAA and then TTG, which finds GTT in the reversed part.
        ReverseComplementInPlace(wanted);
    }
    std::size_t window = 0;
    std::size_t matched = 0;
    if (!SearchWindows(part, wanted, iupac, ambiguitiesExact, window, matched)) {
        return false;
    }
    const auto w = static_cast<std::int32_t>(window);
    const auto d = static_cast<std::int32_t>(matched);
    // A backward window counts from the end of the part. AC in ACGTAC, searched over 0 to 6, is
    // found as CA in CATGCA with w 1 and d 2, so start is 6 - 1 - 2 + 1 = 4 and end is 5.
    start = forward ? from + w - 1 : to - w - d + 1;
    end = start + d - 1;
    return true;
}

bool FindNextAmbiguity(std::string_view text, std::int32_t& position, bool forward) {
    if (position < 0 || static_cast<std::size_t>(position) >= text.size()) {
        return false;
    }
    const auto at = static_cast<std::size_t>(position);
    if (forward) {
        for (std::size_t i = at; i < text.size(); ++i) {
            if (IsAmbiguousBase(text[i])) {
                position = static_cast<std::int32_t>(i);
                return true;
            }
        }
    } else {
        // The test comes before the decrement, so the scan begins one below the position and the
        // unsigned index stops at 0.
        for (std::size_t i = at; i-- > 0;) {
            if (IsAmbiguousBase(text[i])) {
                position = static_cast<std::int32_t>(i);
                return true;
            }
        }
    }
    return false;
}

char AmbiguityCodeForBases(std::string_view bases) {
    // The bases of each letter of the alphabet, as the table stores them.
    static constexpr std::array<std::string_view, 15> kBases = {
        "A", "T", "G", "C", "AG", "TC", "AC", "TG", "CG", "AT", "ACT", "CGT", "ACG", "AGT", "ATGC"};
    constexpr std::string_view kExpanded = "RYMKSWHBVD";

    std::string collected;
    auto collect = [&collected](char c) {
        if (c != 'N' && c != '-' && collected.find(c) == std::string::npos) {
            collected += c;
        }
    };
    for (const char c : bases) {
        const std::size_t code = kExpanded.find(c);
        if (code == std::string_view::npos) {
            collect(c);
        } else {
            // The expanded letters begin at the alphabet's fifth letter, R, hence the 4: K is at 3
            // here and its bases TG are at 7 in the table.
            for (const char base : kBases[code + 4]) {
                collect(base);
            }
        }
    }
    if (collected.empty()) {
        return 'N';
    }
    // The collected letters are distinct, so equal size with each one found means equal sets. R
    // and C collect A, G and C, which fit ACG at index 12, the letter V.
    for (std::size_t i = 0; i < kBases.size(); ++i) {
        const std::string_view set = kBases[i];
        if (set.size() == collected.size() &&
            std::all_of(collected.begin(), collected.end(),
                        [set](char c) { return set.find(c) != std::string_view::npos; })) {
            return kNucleotideAlphabet[i];
        }
    }
    return 'N';
}

char IupacComplement(char c) {
    switch (c) {
        case 'A':
            return 'T';
        case 'T':
            return 'A';
        case 'C':
            return 'G';
        case 'G':
            return 'C';
        case 'R':
            return 'Y';
        case 'Y':
            return 'R';
        case 'K':
            return 'M';
        case 'M':
            return 'K';
        case 'B':
            return 'V';
        case 'V':
            return 'B';
        case 'D':
            return 'H';
        case 'H':
            return 'D';
        case 'S':
        case 'W':
        case 'N':
        case '-':
            return c;
        // U and X end here too, so the reverse complement writes N for them.
        default:
            return '\0';
    }
}
