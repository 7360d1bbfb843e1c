/*
 * Exercises nucleotide-letter helpers: classifying letters, reversing and complementing strands,
 * finding patterns and ambiguity letters, and merging bases into one code. Most checks call a
 * helper directly and compare its result. Pattern search is table-driven instead: each SearchCase
 * row becomes a separately named test that runs through one shared body. Position arguments are
 * in/out, so the tests check what is left in them after a failure as well as after a hit.
 */
#include "sequencing/util/Iupac.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

TEST(Iupac, LetterTests) {
    for (const char c : std::string("ATGCRYMKSWHBVDNatgcn")) {
        EXPECT_TRUE(IsValidBase(c)) << c;
    }
    for (const char c : std::string("UX-*0 E")) {
        EXPECT_FALSE(IsValidBase(c)) << c;
    }
    // Ambiguous does not imply valid: U and X count as ambiguous here, yet IsValidBase rejects
    // both. Gaps and '?' are neither.
    for (const char c : std::string("nuxBDHKMNRSUVWXY")) {
        EXPECT_TRUE(IsAmbiguousBase(c)) << c;
    }
    for (const char c : std::string("-ACGTacgt?")) {
        EXPECT_FALSE(IsAmbiguousBase(c)) << c;
    }
    EXPECT_TRUE(IsValidNucleotideString(""));
    EXPECT_TRUE(IsValidNucleotideString("acgtNRY"));
    EXPECT_FALSE(IsValidNucleotideString("ACG-T"));
    EXPECT_FALSE(IsValidNucleotideString("ACGU"));
}

TEST(Iupac, ReverseComplement) {
    EXPECT_EQ(ReverseComplementIupac("ACGTRYKMBVDHSWN-"), "-NWSDHBVKMRYACGT");
    // Lower-case letters and U have no complement in this function, so each becomes N rather than
    // being kept or upper-cased.
    EXPECT_EQ(ReverseComplementIupac("acgu"), "NNNN");
    EXPECT_EQ(ReverseComplementIupac(""), "");
    std::string text = "AAC-G";
    ReverseComplementInPlace(text);
    EXPECT_EQ(text, "C-GTT");
}

struct SearchCase {
    const char* what;
    const char* text;
    const char* pattern;
    // On input, end is exclusive and 0 means the end of the text; foundEnd is inclusive. Searching
    // AATTAATT backward with end 5 skips the AA at 4-5 and reports 0-1.
    std::int32_t start, end;
    // Rows are filled by position, so swapping two of these flags still compiles and silently
    // tests something else.
    bool forward, complement, iupac, exact;
    bool found;
    std::int32_t foundStart, foundEnd;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// SearchCase.
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.what;
}

class PatternSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(PatternSearch, FindsWhatItShould) {
    const SearchCase& c = GetParam();
    std::int32_t start = c.start;
    std::int32_t end = c.end;
    const bool found = FindSequencePattern(c.text, c.pattern, start, end, c.forward, c.complement,
                                           c.iupac, c.exact);
    // Stops here on a wrong outcome, since the position checks below depend on which outcome was
    // expected.
    ASSERT_EQ(found, c.found);
    if (found) {
        EXPECT_EQ(start, c.foundStart);
        EXPECT_EQ(end, c.foundEnd);
    } else {
        EXPECT_EQ(start, c.start);
        // A failed search keeps start, but an end of 0 comes back resolved to the text length: the
        // empty pattern on AAAA leaves 4.
        EXPECT_EQ(end, c.end == 0 ? static_cast<std::int32_t>(std::string(c.text).size()) : c.end);
    }
}

// With complement set, only the reverse complement is sought: AAC in GTTAAC hits GTT at 0-2, not
// the plain AAC at 3-5. Gaps inside a hit are skipped but counted in its span, so ACG in TAC--GT
// covers 1-5.
INSTANTIATE_TEST_SUITE_P(
    Iupac, PatternSearch,
    ::testing::Values(
        SearchCase{"N in the pattern", "AAGGACCAA", "GGNCC", 0, 0, true, false, true, false, true,
                   2, 6},
        SearchCase{"N only with IUPAC", "AAGGACCAA", "GGNCC", 0, 0, true, false, false, false,
                   false, 0, 0},
        SearchCase{"N in the text", "CCNGG", "A", 0, 0, true, false, true, false, true, 2, 2},
        SearchCase{"N in the text, exact", "CCNGG", "A", 0, 0, true, false, true, true, false, 0,
                   0},
        SearchCase{"exact ambiguity", "CCRGG", "R", 0, 0, true, false, true, true, true, 2, 2},
        SearchCase{"backward in a part", "AATTAATT", "AA", 0, 5, false, false, false, false, true,
                   0, 1},
        SearchCase{"backward over all", "AATTAATT", "AA", 0, 0, false, false, false, false, true, 4,
                   5},
        SearchCase{"forward from a start", "AATTAATT", "AA", 1, 0, true, false, false, false, true,
                   4, 5},
        SearchCase{"gaps lengthen a hit", "TAC--GT", "ACG", 0, 0, true, false, false, false, true,
                   1, 5},
        SearchCase{"a hit does not begin with a gap", "-ACG", "ACG", 0, 0, true, false, false,
                   false, true, 1, 3},
        SearchCase{"a hit does not run past the end", "TTAC-", "ACG", 0, 0, true, false, false,
                   false, false, 0, 0},
        SearchCase{"lower-case text", "ttgacc", "GAC", 0, 0, true, false, false, false, true, 2, 4},
        SearchCase{"other strand", "TTGTT", "AAC", 0, 0, true, true, false, false, true, 2, 4},
        SearchCase{"other strand with ambiguity", "CCGTCC", "RAC", 0, 0, true, true, true, false,
                   true, 2, 4},
        SearchCase{"other strand backward", "GTTAAC", "AAC", 0, 0, false, true, false, false, true,
                   0, 2},
        SearchCase{"end before start", "AAAA", "A", 3, 2, true, false, false, false, false, 0, 0},
        SearchCase{"empty pattern", "AAAA", "", 0, 0, true, false, false, false, false, 0, 0},
        SearchCase{"start before the text", "GAAA", "G", -4, 0, true, false, false, false, true, 0,
                   0},
        SearchCase{"end after the text", "AAGA", "G", 0, 40, false, false, false, false, true, 2,
                   2}),
    [](const ::testing::TestParamInfo<SearchCase>& tested) {
        std::string name;
        for (const char* p = tested.param.what; *p != '\0'; ++p) {
            // GoogleTest names allow only letters, digits and underscores, and must be unique, so
            // descriptions must still differ after this replacement. The cast is needed because
            // isalnum is undefined for negative char values.
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(Iupac, NextAmbiguity) {
    const std::string text = "ACNGTrAC";
    // Forward search includes the starting position, so the N at 2 is found from 2.
    std::int32_t position = 2;
    EXPECT_TRUE(FindNextAmbiguity(text, position, true));
    EXPECT_EQ(position, 2);
    position = 3;
    EXPECT_TRUE(FindNextAmbiguity(text, position, true));
    EXPECT_EQ(position, 5);
    position = 6;
    EXPECT_FALSE(FindNextAmbiguity(text, position, true));
    EXPECT_EQ(position, 6);

    // Backward search excludes the starting position: from 5 it passes over the r there and finds
    // the N at 2.
    position = 5;
    EXPECT_TRUE(FindNextAmbiguity(text, position, false));
    EXPECT_EQ(position, 2);
    position = 2;
    EXPECT_FALSE(FindNextAmbiguity(text, position, false));
    position = 0;
    EXPECT_FALSE(FindNextAmbiguity(text, position, false));
    // Position 8 equals the text length and is rejected, even though ambiguity letters lie before
    // it.
    position = 8;
    EXPECT_FALSE(FindNextAmbiguity(text, position, false));
    EXPECT_EQ(position, 8);
    position = -1;
    EXPECT_FALSE(FindNextAmbiguity(text, position, true));
}

TEST(Iupac, AmbiguityCodeForBases) {
    struct Case {
        const char* bases;
        char code;
    };
    // Codes are expanded and merged: K is G or T, so KA gives D. Gaps and N add nothing when a
    // real base is present, so A-N gives A, whereas lower case or U yields N.
    for (const Case c : {Case{"AG", 'R'}, Case{"GA", 'R'}, Case{"ARG", 'R'}, Case{"ACGT", 'N'},
                         Case{"ACT", 'H'}, Case{"TGC", 'B'}, Case{"YR", 'N'}, Case{"CT", 'Y'},
                         Case{"N", 'N'}, Case{"--", 'N'}, Case{"A-N", 'A'}, Case{"ag", 'N'},
                         Case{"", 'N'}, Case{"T", 'T'}, Case{"KA", 'D'}, Case{"AU", 'N'}}) {
        EXPECT_EQ(AmbiguityCodeForBases(c.bases), c.code) << c.bases;
    }
}

}  // namespace
