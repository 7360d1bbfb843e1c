/*
 * Checks the codon functions from single letters up to whole lines of text. Letters become sets of
 * bases, three sets become an amino acid index on either strand, and that index becomes the one-
 * or three-letter text written under a sequence. Reading frames and the way back from an amino
 * acid to its codons are covered separately. Unknown letters and ambiguous codons give 0.
 */
#include "seqviewer/model/CodonTranslation.h"

#include <gtest/gtest.h>

namespace {

TEST(CodonTranslation, FramesOfForwardAndReverseTranslations) {
    // Forward frames are the position modulo 3, plus 1: 5 gives 2 + 1 = 3. Reverse frames count
    // from the end: 100 - 98 = 2 gives -3. The remainder is kept from going negative, so -1 counts
    // as 2 and gives frame 3.
    const struct {
        int length;
        int position;
        bool reverse;
        int frame;
    } cases[] = {
        {100, 0, false, 1},
        {100, 1, false, 2},
        {100, 5, false, 3},
        {100, 99, false, 1},
        {100, 100, true, -1},
        {100, 99, true, -2},
        {100, 98, true, -3},
        {100, 97, true, -1},
        // Positions outside the sequence still give a frame rather than an index off the table.
        {100, -1, false, 3},
        {100, 101, true, -3},
        {0, 5, true, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FrameOffsetFromPosition(c.length, c.position, c.reverse), c.frame)
            << c.length << " " << c.position << " " << c.reverse;
    }
    EXPECT_EQ(FrameIndex(2), 4);
    EXPECT_EQ(FrameIndex(-3), 0);
    // Frame 0 shares index 0 with frame -3, so the index alone cannot tell them apart.
    EXPECT_EQ(FrameIndex(0), 0);
    EXPECT_EQ(FrameIndex(3), 5);
    EXPECT_TRUE(IsReverseFrame(-1));
    EXPECT_FALSE(IsReverseFrame(1));
}

TEST(CodonTranslation, BaseSetsOfTheLettersAndTheirComplements) {
    EXPECT_EQ(iupac_to_bit_set('a', false), 1);
    EXPECT_EQ(iupac_to_bit_set('u', false), 8);
    // Each base has its own bit, and an ambiguous letter is their sum: r is a or g, 1 + 4. Its
    // complement is t or c, 8 + 2.
    EXPECT_EQ(iupac_to_bit_set('r', false), 5);
    EXPECT_EQ(iupac_to_bit_set('r', true), 10);  // y
    EXPECT_EQ(iupac_to_bit_set('n', true), 15);
    EXPECT_EQ(iupac_to_bit_set('?', false), 0);
    EXPECT_EQ(iupac_to_bit_set('-', false), 0);
}

TEST(CodonTranslation, CodonsOnBothStrandsAndTheirTexts) {
    EXPECT_EQ(codon_to_aa_index('a', 't', 'g', true), amino_iupac1_to_aa('M'));
    // The letters are given as they stand on the forward strand; the reverse strand reads cat
    // backward and complemented, as atg.
    EXPECT_EQ(codon_to_aa_index('c', 'a', 't', false), amino_iupac1_to_aa('M'));
    EXPECT_EQ(codon_to_aa_index('t', 'a', 'y', true), amino_iupac1_to_aa('Y'));
    EXPECT_EQ(codon_to_aa_index('g', 'g', 'n', true), amino_iupac1_to_aa('G'));
    EXPECT_EQ(codon_to_aa_index('a', 'a', 'r', true), amino_iupac1_to_aa('K'));
    // y stands for c or t, and acg and atg code for different amino acids, so there is no single
    // answer.
    EXPECT_EQ(codon_to_aa_index('a', 'y', 'g', true), 0);
    EXPECT_EQ(TranslateCodonText('t', 'a', 'a', true, 1), " * ");
    EXPECT_EQ(TranslateCodonText('t', 'a', 'a', true, 3), "***");
    EXPECT_EQ(TranslateCodonText('u', 'u', 'u', true, 1), " F ");
    EXPECT_EQ(codon_to_aa1("aug"), 'm');
    EXPECT_EQ(amino_iupac1_to_aa('x'), 0);
    EXPECT_EQ(amino_iupac1_to_aa('#'), 0);
}

TEST(CodonTranslation, TranslatedCodonsAreWrittenFromTheLimitOn) {
    std::string text = "            ";
    // The first codon begins one column before the limit: only its last two characters show.
    translate_codons(text, 1, 0, "aaatggtaa", 3, true, 3);
    EXPECT_EQ(text, " ysTrp***   ");
    text = "      ";
    // The text holds two codons; the third would start at column 6 and is left out rather than
    // making the text longer.
    translate_codons(text, 0, 0, "aaatggtaa", 3, true, 1);
    EXPECT_EQ(text, " K  W ");
}

TEST(CodonTranslation, BackTranslation) {
    std::string codons;
    EXPECT_EQ(aa_to_codons('w', codons), 1);
    EXPECT_EQ(codons, "tgg");
    // The codons of w are replaced, not added to: index 0 below is cta, no longer tgg.
    EXPECT_EQ(aa_to_codons('L', codons), 6);
    EXPECT_EQ(back_translation_codon(0, codons), "cta");
    EXPECT_EQ(back_translation_codon(5, codons), "ttg");
    // Six codons have indices 0 to 5; one past them gives an empty string.
    EXPECT_EQ(back_translation_codon(6, codons), "");
    EXPECT_EQ(aa_to_codons('*', codons), 3);
    EXPECT_EQ(codons, "taatagtga");
    EXPECT_EQ(aa_to_codons('B', codons), 0);
}

}  // namespace
