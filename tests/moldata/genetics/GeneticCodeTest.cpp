#include "moldata/genetics/GeneticCode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The standard code as the public tables print it: bases in the order t, c, a, g, first base
// slowest. An independent spelling of the table the code uses.
const std::string kBases = "tcag";
const std::string kStandardCode =
    "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG";

std::string ReverseComplement(const std::string& codon) {
    const std::map<char, char> pairs = {{'a', 't'}, {'t', 'a'}, {'c', 'g'}, {'g', 'c'}};
    std::string out;
    for (auto it = codon.rbegin(); it != codon.rend(); ++it) {
        out += pairs.at(*it);
    }
    return out;
}

TEST(GeneticCode, EveryCodonOfTheStandardCodeOnBothStrands) {
    int codons = 0;
    for (int i = 0; i < 64; ++i) {
        const std::string codon{kBases[i / 16], kBases[(i / 4) % 4], kBases[i % 4]};
        const char expected = static_cast<char>(std::tolower(kStandardCode[i]));
        EXPECT_EQ(TranslateCodon(codon), expected) << codon;
        std::string upper = codon;
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(c));
        }
        EXPECT_EQ(TranslateCodon(upper), expected) << upper;
        // The same amino acid read from the opposite strand's letters.
        const std::string opposite = ReverseComplement(codon);
        EXPECT_EQ(genetic_code::kAminoAcidsLower[static_cast<std::size_t>(
                      TranslateCodonIndex(opposite[0], opposite[1], opposite[2], false))],
                  expected)
            << opposite;
        ++codons;
    }
    EXPECT_EQ(codons, 64);
}

TEST(GeneticCode, AmbiguityLettersTranslateWhenEveryReadingAgrees) {
    const std::map<std::string, char> cases = {
        {"ATG", 'm'},
        {"aug", 'm'},
        {"taa", '*'},
        {"tar", '*'},
        {"tra", '*'},
        {"gcn", 'a'},
        {"mgr", 'r'},
        {"ytg", 'l'},
        {"nnn", 'x'},
        {"ran", 'x'},
        {"aar", 'k'},
        {"tay", 'y'},
        {"ggn", 'g'},
        {"ayg", 'x'},
        {"uuu", 'f'},
        {"ttR", 'l'},
        {"tgr", 'x'},
        // Letters that stand for no base give X.
        {"a?g", 'x'},
        {"a-g", 'x'},
        {"axg", 'x'},
        {"at", 'x'},
    };
    for (const auto& [codon, amino] : cases) {
        EXPECT_EQ(TranslateCodon(codon), amino) << codon;
    }
    EXPECT_EQ(TranslateCodonIndex('c', 'a', 't', false), 12);  // M, from the reverse complement
    EXPECT_EQ(TranslateCodonIndex('c', 'a', 't', true), 8);    // H
}

TEST(GeneticCode, OneAndThreeLetterNames) {
    EXPECT_EQ(FormatCodon('t', 't', 't', true, 1), " F ");
    EXPECT_EQ(FormatCodon('t', 't', 't', true, 3), "Phe");
    EXPECT_EQ(FormatCodon('t', 'a', 'a', true, 1), " * ");
    EXPECT_EQ(FormatCodon('t', 'a', 'a', true, 3), "***");
    EXPECT_EQ(FormatCodon('r', 'a', 'n', true, 3), "Xxx");
    EXPECT_EQ(FormatCodon('c', 'a', 't', false, 2), "Met");
    // Every amino acid of the table has its own three-letter name.
    EXPECT_EQ(FormatCodon('t', 'g', 'g', true, 3), "Trp");
    EXPECT_EQ(FormatCodon('a', 'a', 'r', true, 3), "Lys");
    EXPECT_EQ(FormatCodon('g', 'a', 'y', true, 3), "Asp");
}

TEST(GeneticCode, BackTranslationListsEveryCodonInTableOrder) {
    EXPECT_EQ(BackTranslateAminoAcid('M'), "atg");
    EXPECT_EQ(BackTranslateAminoAcid('l'), "ctactcctgcttttattg");
    EXPECT_EQ(BackTranslateAminoAcid('*'), "taatagtga");
    EXPECT_EQ(BackTranslateAminoAcid('w'), "tgg");
    for (const char none : std::string("XBZ?1")) {
        EXPECT_EQ(BackTranslateAminoAcid(none), "") << none;
    }
    EXPECT_EQ(BackTranslateAminoAcid('\0'), "");
    // Back and forth: every codon comes back as its amino acid, and all 64 are listed once.
    std::size_t total = 0;
    for (const char amino : std::string("ACDEFGHIKLMNPQRSTVWY*")) {
        const std::string codons = BackTranslateAminoAcid(amino);
        ASSERT_EQ(codons.size() % 3, 0u);
        total += codons.size() / 3;
        for (std::size_t at = 0; at < codons.size(); at += 3) {
            EXPECT_EQ(TranslateCodon(codons.substr(at, 3)), std::tolower(amino)) << amino;
        }
        const std::size_t expected = (amino == 'L' || amino == 'R' || amino == 'S') ? 18 : 0;
        if (expected != 0) {
            EXPECT_EQ(codons.size(), expected) << amino;
        }
    }
    EXPECT_EQ(total, 64u);
}

TEST(GeneticCode, ComplementSequenceChangesLowerCaseBaseLettersOnly) {
    std::string text = "acgtun";
    EXPECT_EQ(ComplementSequence(text), 6);
    EXPECT_EQ(text, "tgcaan");
    text = "ACGT";
    ComplementSequence(text);
    EXPECT_EQ(text, "ACGT");
    text = "rykmbvdhswn-x?.";
    ComplementSequence(text);
    EXPECT_EQ(text, "yrmkvbhdswn-x?.");
}

TEST(GeneticCode, TranslateIntoTextWritesInsideTheWindowAndTheText) {
    const struct {
        std::int64_t firstColumn;
        std::int64_t windowStart;
        int count;
        std::string codons;
        std::string expected;
    } cases[] = {
        {0, 0, 3, "atgtttaaa", "MetPheLys.."},
        {0, 0, 2, "atgtttaaa", "MetPhe....."},   // the count ends it
        {0, 4, 3, "atgtttaaa", "....heLys.."},   // columns before the window are passed over
        {-2, 0, 3, "atgtttaaa", "tPheLys...."},  // the start of the first codon lies before the
                                                 // text
        {5, 0, 3, "atgtttaaa", ".....MetPhe"},   // the text's end stops it
        {0, 0, 3, "atgtt", "Met........"},       // a partial codon writes nothing
    };
    for (const auto& c : cases) {
        std::string text(11, '.');
        TranslateIntoText(text, c.firstColumn, c.windowStart, c.codons, c.count, true, 3);
        EXPECT_EQ(text, c.expected) << c.firstColumn << " " << c.windowStart;
    }
    std::string text(9, '.');
    TranslateIntoText(text, 0, 0, "catttt", 2, false, 1);
    EXPECT_EQ(text, " M  K ...");
}

}  // namespace
