// Sequence helpers and molecules derived from regions of others.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "moldata/genetics/DerivedMolecule.h"
#include "moldata/genetics/SequenceHelpers.h"
#include "moldata/model/KyMol.h"

namespace {

// Positions count from 1 and include both ends. A start behind the end runs through the origin: in
// ten letters, 8..3 gives "hij" followed by "abc". A position outside 1 to 10 gives an empty text
// instead of being wrapped round.
TEST(SequenceHelpers, CircularSubsequences) {
    const std::string text = "abcdefghij";
    const struct {
        std::int64_t from;
        std::int64_t to;
        const char* expected;
    } cases[] = {
        {8, 3, "hijabc"}, {1, 10, "abcdefghij"}, {5, 5, "e"}, {10, 1, "ja"},
        {0, 3, ""},       {3, 11, ""},           {-1, 2, ""}, {11, 11, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CircularSubsequence(text, c.from, c.to), c.expected) << c.from << ".." << c.to;
    }
    EXPECT_EQ(CircularSubsequence("", 1, 1), "");
}

TEST(SequenceHelpers, TranslationAndComplements) {
    // Eleven bases make three codons; the two left over are dropped, and the stop codon appears as
    // a star. Input case does not matter and the output is in lower case.
    EXPECT_EQ(TranslateSequence("atgaaataagc"), "mk*");
    EXPECT_EQ(TranslateSequence("at"), "");
    EXPECT_EQ(TranslateSequence("ATGNNN"), "mx");
    // The copy is in lower case, while the in-place form below keeps the case of each letter. Both
    // turn u into a, swap r with y and leave n alone.
    EXPECT_EQ(ComplementedCopy("ACGTurYn-"), "tgcaayrn-");
    std::string text = "ACGTurYn";
    ComplementInPlace(text);
    EXPECT_EQ(text, "TGCAayRn");
    ToRnaText(text);
    EXPECT_EQ(text, "UGCAayRn");
    ToDnaText(text);
    EXPECT_EQ(text, "TGCAayRn");
    // The replacement is case-sensitive: the small a changes and the capital A before it stays.
    ReplaceCharacter(text, 'a', '-');
    EXPECT_EQ(text, "TGCA-yRn");
}

TEST(SequenceHelpers, IupacPatterns) {
    // Results are offsets from 0, and the last argument is where the search begins. From offset 3
    // the site at 2 is already passed, so the result is -1. Text behind a bar in the pattern is
    // not part of the site.
    EXPECT_EQ(FindIupacPattern("ttgaattcaa", "gaattc", 0), 2);
    EXPECT_EQ(FindIupacPattern("ttgaattcaa", "GAATTC|comment", 0), 2);
    EXPECT_EQ(FindIupacPattern("ttgaattcaa", "gaattc", 3), -1);
    // r, two of anything, a pyrimidine, then c.
    EXPECT_EQ(FindIupacPattern("ttttagctcttt", "rnnyc", 0), 4);
    EXPECT_EQ(FindIupacPattern("ccccc", "rnnyc", 0), -1);
    // An empty pattern, a start at the end or below 0, and a pattern longer than the text all
    // report no match.
    EXPECT_EQ(FindIupacPattern("acgt", "", 0), -1);
    EXPECT_EQ(FindIupacPattern("acgt", "acgt", 4), -1);
    EXPECT_EQ(FindIupacPattern("acgt", "acgt", -1), -1);
    EXPECT_EQ(FindIupacPattern("acg", "acgt", 0), -1);
    EXPECT_EQ(FindIupacPattern("acguacgt", "tacg", 0), 3);  // t matches u
    // Lists the sequence letters that a pattern letter accepts. An ambiguity letter accepts its
    // bases and itself, but not a wider code: r takes a, g and r, not n. The letters x and - match
    // nothing, not even themselves.
    const struct {
        char pattern;
        const char* matches;
    } letters[] = {
        {'a', "aA"},    {'t', "tuTU"}, {'r', "agr"},  {'y', "ctuy"},  {'m', "acm"},
        {'k', "gktu"},  {'s', "cgs"},  {'w', "atuw"}, {'b', "bcgtu"}, {'d', "adgtu"},
        {'h', "achtu"}, {'v', "acgv"}, {'x', ""},     {'-', ""},
    };
    const std::string all = "acgtuyrmkswbdhvnACGTU-x";
    for (const auto& l : letters) {
        for (const char s : all) {
            // The table mostly holds small letters, so a capital in the sequence is also expected
            // to match when its small form is listed.
            const bool expected = std::string(l.matches).find(s) != std::string::npos ||
                                  (std::string(l.matches).find(
                                       static_cast<char>(std::tolower(s))) != std::string::npos &&
                                   std::isupper(static_cast<unsigned char>(s)));
            EXPECT_EQ(IsIupacMatch(l.pattern, s), expected) << l.pattern << " " << s;
        }
    }
    EXPECT_TRUE(IsIupacMatch('N', '#'));
}

TEST(SequenceHelpers, ListsAndTexts) {
    // This comparison ignores order and repeats, so the second "a" makes no difference. The list
    // comparison after it demands the same order.
    EXPECT_TRUE(HaveSameStrings({"a", "b", "a"}, {"b", "a"}));
    EXPECT_FALSE(HaveSameStrings({"a", "b"}, {"a"}));
    EXPECT_TRUE(AreEqualStringLists({"a", "b"}, {"a", "b"}));
    EXPECT_FALSE(AreEqualStringLists({"a", "b"}, {"b", "a"}));
    EXPECT_TRUE(ContainsOnly("acgt", "tgca"));
    EXPECT_FALSE(ContainsOnly("acgn", "tgca"));
    // The same ORIGIN line starts the sequence or not depending on the flag; with the flag set,
    // the line with Length, Check and Type does so instead. The first argument selects the format,
    // and for 3 the SQ line does not count.
    EXPECT_TRUE(IsSequenceStartLine(1, "ORIGIN", false, "ORIGIN"));
    EXPECT_FALSE(IsSequenceStartLine(1, "ORIGIN", true, "ORIGIN"));
    EXPECT_TRUE(IsSequenceStartLine(1, "x", true, "x  Length: 3  Check: 1  Type: N"));
    EXPECT_TRUE(IsSequenceStartLine(2, "SQ", false, "SQ   Sequence"));
    EXPECT_FALSE(IsSequenceStartLine(3, "SQ", false, "SQ   Sequence"));

    CKyMol mol;
    std::string atcc;
    // Tokens are split at commas and trimmed, and those without ATCC are left out. The second call
    // appends to the text of the first, while the keyword is still added once.
    CollectAtccTokens(" ATCC 1234 , other, ATCC 99\r\n", atcc, mol);
    CollectAtccTokens("ATCC 5", atcc, mol);
    EXPECT_EQ(atcc, "ATCC 1234, ATCC 99, ATCC 5");
    EXPECT_EQ(mol.m_keywords, std::vector<std::string>{"ATCC"});

    CCreatorData a;
    CCreatorData b;
    a.m_address4 = "x";
    EXPECT_FALSE(IsSameCreator(a, b));
    b.m_address4 = "x";
    EXPECT_TRUE(IsSameCreator(a, b));
}

// A circular molecule of 100 bases whose features cover the cases a cut must tell apart: one
// across the origin, one on the complement, one of a single base, one that the cut at 10 splits,
// and one beyond the last base.
std::unique_ptr<CKyMol> Circular100() {
    std::string sequence;
    for (int i = 0; i < 100; ++i) {
        sequence += "acgt"[i % 4];
    }
    auto mol = std::make_unique<CKyMol>(1, sequence, "", "plasmid");
    mol->m_linear = 0;
    const struct {
        std::int32_t start;
        std::int32_t end;
        std::int32_t complement;
    } features[] = {{95, 5, 0}, {20, 30, 1}, {3, 3, 0}, {8, 12, 0}, {101, 102, 0}};
    for (const auto& f : features) {
        auto feature = std::make_unique<CKyFeature>();
        feature->m_start = f.start;
        feature->m_end = f.end;
        feature->m_complement = f.complement;
        feature->m_name = std::to_string(f.start);
        mol->m_features.push_back(std::move(feature));
    }
    return mol;
}

TEST(DerivedMolecules, FragmentAcrossTheOrigin) {
    const auto source = Circular100();
    // Bases 90 to 100 are 11 and bases 1 to 10 are 10, hence the length of 21. The piece is linear
    // although its source is a circle.
    const auto fragment = DeriveMolecule(*source, 90, 10, false, 0);
    ASSERT_TRUE(fragment);
    EXPECT_EQ(fragment->m_length, 21);
    EXPECT_EQ(fragment->m_sequence,
              source->m_sequence.substr(89) + source->m_sequence.substr(0, 10));
    EXPECT_EQ(fragment->m_linear, 1);
    EXPECT_EQ(fragment->m_name, "Fragment of plasmid");
    EXPECT_EQ(fragment->m_description, "Created by cutting 90-10 region of plasmid");
    EXPECT_EQ(fragment->m_keywords, std::vector<std::string>{"FRAGMENT"});
    // 95..5 and the one-position feature at 3 lie inside; 20..30 and 8..12 do not; 101..102 is
    // off the molecule.
    ASSERT_EQ(fragment->m_features.size(), 2u);
    // Positions are recounted from the cut: 95 becomes 95 - 90 + 1 = 6, and 5, lying behind the 11
    // bases before the origin, becomes 11 + 5 = 16.
    EXPECT_EQ(fragment->m_features[0]->m_start, 6);
    EXPECT_EQ(fragment->m_features[0]->m_end, 16);
    EXPECT_EQ(fragment->m_features[1]->m_start, 14);
    EXPECT_EQ(fragment->m_features[1]->m_end, 14);

    const auto reverse = DeriveMolecule(*source, 90, 10, true, 0);
    ASSERT_TRUE(reverse);
    std::string expected = fragment->m_sequence;
    std::reverse(expected.begin(), expected.end());
    ComplementInPlace(expected);
    EXPECT_EQ(reverse->m_sequence, expected);
    ASSERT_EQ(reverse->m_features.size(), 2u);
    EXPECT_EQ(reverse->m_features[0]->m_start, 6);  // 21 - 16 + 1
    EXPECT_EQ(reverse->m_features[0]->m_end, 16);   // 21 - 6 + 1
    EXPECT_EQ(reverse->m_features[0]->m_complement, 1);
    // 21 - 14 + 1 = 8. The other feature, 6..16, lies symmetrically and maps onto itself, so it is
    // this one that shows the mirroring.
    EXPECT_EQ(reverse->m_features[1]->m_start, 8);
    EXPECT_EQ(reverse->m_features[1]->m_end, 8);
    // The source keeps its own features.
    EXPECT_EQ(source->m_features[0]->m_start, 95);
    EXPECT_EQ(source->m_features[0]->m_complement, 0);
}

TEST(DerivedMolecules, TranslationInverseAndCopy) {
    auto source = std::make_unique<CKyMol>(1, "atgaaatttggg", "", "gene");
    source->m_linear = 1;
    auto feature = std::make_unique<CKyFeature>();
    feature->m_start = 1;
    feature->m_end = 3;
    source->m_features.push_back(std::move(feature));

    // The range 0 to 0 stands for the whole molecule, yet the description quotes it as given.
    // Features are not carried over, since their base positions do not fit a protein.
    const auto translation = DeriveMolecule(*source, 0, 0, false, 1);
    ASSERT_TRUE(translation);
    EXPECT_EQ(translation->m_type, CKyBioObj::proteinMolecule);
    EXPECT_EQ(translation->m_sequence, "mkfg");
    EXPECT_EQ(translation->m_length, 4);
    EXPECT_EQ(translation->m_name, "Translation of gene");
    EXPECT_EQ(translation->m_description, "Translation of 0-0 region of gene");
    EXPECT_EQ(translation->m_keywords, std::vector<std::string>{"TRANSLATED"});
    EXPECT_TRUE(translation->m_features.empty());
    const auto opposite = DeriveMolecule(*source, 1, 12, true, 1);
    ASSERT_TRUE(opposite);
    EXPECT_EQ(opposite->m_sequence, "pkfh");  // cccaaatttcat

    const auto inverted = DeriveMolecule(*source, 0, 0, false, 3);
    ASSERT_TRUE(inverted);
    EXPECT_EQ(inverted->m_sequence, "cccaaatttcat");
    EXPECT_EQ(inverted->m_name, "Inverted gene");
    EXPECT_EQ(inverted->m_description, "Created by inverting gene");
    EXPECT_EQ(inverted->m_linear, 0);
    ASSERT_EQ(inverted->m_features.size(), 1u);
    // In 12 bases, 1..3 is mirrored to 12 - 3 + 1 = 10 and 12 - 1 + 1 = 12; start and end swap
    // roles so that the start stays the smaller, and the strand flag is turned.
    EXPECT_EQ(inverted->m_features[0]->m_start, 10);
    EXPECT_EQ(inverted->m_features[0]->m_end, 12);
    EXPECT_EQ(inverted->m_features[0]->m_complement, 1);

    const auto copy = DeriveMolecule(*source, 0, 0, false, 2);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_name, "Copy of gene");
    EXPECT_EQ(copy->m_sequence, source->m_sequence);
    EXPECT_EQ(copy->m_features.size(), 1u);
}

TEST(DerivedMolecules, RefusedDerivations) {
    auto linear = std::make_unique<CKyMol>(1, "acgtacgtac", "", "l");
    linear->m_linear = 1;
    auto protein = std::make_unique<CKyMol>(2, "mkv", "", "p");
    auto empty = std::make_unique<CKyMol>(1, "", "", "e");
    auto lying = std::make_unique<CKyMol>(1, "acgt", "", "x");
    lying->m_length = 400;  // a length that does not describe the sequence
    // The cases cover a range across the origin of a linear molecule, ends outside 1 to 10, a zero
    // start with a nonzero end, an unknown kind, translating a protein and copying an empty
    // molecule. In the last case 300 fits the stated length of 400 but not the four bases present.
    // The pointers are borrowed from the owners above.
    const struct {
        const CKyMol* source;
        std::int32_t from;
        std::int32_t to;
        int kind;
    } cases[] = {
        {linear.get(), 8, 3, 0},  {linear.get(), 8, 3, 1},  {linear.get(), 1, 11, 0},
        {linear.get(), 0, 5, 0},  {linear.get(), -2, 5, 1}, {linear.get(), 1, 5, 7},
        {protein.get(), 1, 3, 1}, {empty.get(), 0, 0, 2},   {lying.get(), 1, 300, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeriveMolecule(*c.source, c.from, c.to, false, c.kind), nullptr)
            << c.source->m_name << " " << c.from << " " << c.to << " " << c.kind;
    }
    // A plain fragment of the same protein range is allowed, so the refusal above comes from the
    // kind of derivation.
    EXPECT_NE(DeriveMolecule(*protein, 1, 3, false, 0), nullptr);
}

}  // namespace
