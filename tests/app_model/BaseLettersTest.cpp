/*
 * Checks the helpers for base letters: colours, the ambiguity code for a set of bases, and the
 * testing and clean-up of text. The tables lean on inputs outside the plain case, such as small
 * letters, gaps, zero characters and line breaks.
 */
#include "app/model/BaseLetters.h"

#include <gtest/gtest.h>

using app::GetBaseColor;
using app::GetMarkColor;
using app::GetTrimColor;
using app::IsAmbiguityLetter;
using app::IsNucleotideText;
using app::PaletteRgb;
using app::RemoveLineBreaks;

namespace {

TEST(BaseLetters, Colours) {
    struct Case {
        char letter;
        COLORREF colour;
    };
    const Case cases[] = {
        {'A', 0x02108200}, {'C', 0x02D60000},  {'N', 0x02EFAA00}, {'T', 0x020008DE},
        {'G', 0x02000000}, {'a', 0x02000000},  {'t', 0x02000000}, {'-', 0x02000000},
        {'R', 0x02000000}, {'\0', 0x02000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetBaseColor(c.letter), c.colour) << c.letter;
    }
    // Ties the raw numbers above to their parts: in 0x02EFAA00 the low byte is red 0, then come
    // green 0xAA = 170 and blue 0xEF = 239, below the 0x02 of a palette colour.
    EXPECT_EQ(GetBaseColor('N'), PaletteRgb(0, 170, 239));
    EXPECT_EQ(GetTrimColor(), PaletteRgb(0, 128, 128));
    const COLORREF marks[] = {PaletteRgb(255, 0, 0), PaletteRgb(0, 130, 16), PaletteRgb(0, 0, 255),
                              PaletteRgb(0, 0, 0), PaletteRgb(0, 0, 0)};
    for (int type = 0; type < 5; ++type) {
        EXPECT_EQ(GetMarkColor(type), marks[type]) << type;
    }
    EXPECT_EQ(GetMarkColor(-1), PaletteRgb(0, 0, 0));
}

TEST(BaseLetters, AmbiguityCodeOfBases) {
    struct Case {
        const char* bases;
        char code;
    };
    // Ambiguity letters count as the bases they stand for: B is C, G or T, so "BA" covers all four
    // and gives N. Gaps and N add nothing ("A-N" stays A), while small letters or a U turn the
    // result into N.
    const Case cases[] = {
        {"AG", 'R'},  {"GA", 'R'}, {"ARG", 'R'},  {"ACGT", 'N'}, {"ACT", 'H'}, {"TCA", 'H'},
        {"YR", 'N'},  {"N", 'N'},  {"--", 'N'},   {"A-N", 'A'},  {"ag", 'N'},  {"", 'N'},
        {"CG", 'S'},  {"AT", 'W'}, {"TG", 'K'},   {"CA", 'M'},   {"CGT", 'B'}, {"ACG", 'V'},
        {"AGT", 'D'}, {"TC", 'Y'}, {"AAAA", 'A'}, {"AU", 'N'},   {"RY", 'N'},  {"KM", 'N'},
        {"SW", 'N'},  {"BA", 'N'}, {"HG", 'N'},   {"DC", 'N'},   {"VT", 'N'},  {"B", 'B'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AmbiguityCodeForBases(c.bases), c.code) << c.bases;
    }
}

TEST(BaseLetters, LetterAndTextTests) {
    for (const char c : std::string_view("RYMKSWHBVD")) {
        EXPECT_TRUE(IsAmbiguityLetter(c)) << c;
    }
    // The length 11 is given so that the zero character at the end is tested too; without it the
    // view would stop there.
    for (const char c : std::string_view("NACGTUXrn-\0", 11)) {
        EXPECT_FALSE(IsAmbiguityLetter(c)) << c;
    }
    struct Case {
        const char* text;
        bool nucleotides;
    };
    const Case cases[] = {{"", true},       {"ACGTN", true}, {"acgtn\r\n", true}, {"ACGU", false},
                          {"AC GT", false}, {"ACR", false},  {"ACGT-", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsNucleotideText(c.text), c.nucleotides) << c.text;
    }
    EXPECT_FALSE(IsNucleotideText(std::string_view("A\0C", 3)));

    std::string text = "\r\nAC\rGT\n\n";
    RemoveLineBreaks(text);
    EXPECT_EQ(text, "ACGT");
}

}  // namespace
