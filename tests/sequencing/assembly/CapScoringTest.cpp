/*
 * Checks the scoring tables and the range of normally scored rows against rules worked out
 * independently or values written out by hand. The class table is compared with real base sets,
 * the base codes over all 256 byte values, and the two score matrices and the row ranges with
 * listed cases.
 */
#include "sequencing/assembly/CapScoring.h"

#include <gtest/gtest.h>

#include <string>

#include "sequencing/assembly/CapTypes.h"

namespace {

// The bases each IUPAC letter stands for.
std::string BaseSet(char letter) {
    switch (letter) {
        case 'A':
            return "A";
        case 'C':
            return "C";
        case 'G':
            return "G";
        case 'T':
            return "T";
        case 'R':
            return "AG";
        case 'Y':
            return "CT";
        case 'M':
            return "AC";
        case 'K':
            return "GT";
        case 'S':
            return "CG";
        case 'W':
            return "AT";
        case 'H':
            return "ACT";
        case 'B':
            return "CGT";
        case 'V':
            return "ACG";
        case 'D':
            return "AGT";
        default:
            return "";
    }
}

// Recomputes the table from the sets: 1 for the same single base, 2 for letters that share a base,
// 0 for none. A with A gives 1, R with A gives 2 and A with C gives 0. R with R also gives 2,
// because it need not be the same base.
TEST(CapScoring, ClassTableFollowsTheBaseSets) {
    for (int r = 0; r < 14; ++r) {
        for (int c = 0; c < 14; ++c) {
            const char a = kCapClassLetters[r];
            const char b = kCapClassLetters[c];
            const std::string sa = BaseSet(a);
            const std::string sb = BaseSet(b);
            int expected = 0;
            if (a == b && sa.size() == 1) {
                expected = 1;
            } else if (sa.find_first_of(sb) != std::string::npos) {
                expected = 2;
            }
            EXPECT_EQ(kCapClassTable[r][c], expected) << a << b;
        }
    }
}

// The bases get 0 to 3 in either case, and a complement is 3 minus the code, so A (0) turns into T
// (3). Any other byte, the zero byte and N included, gets 4.
TEST(CapScoring, BaseCodes) {
    const std::string letters = "AaCcGgTt";
    const int codes[] = {0, 0, 1, 1, 2, 2, 3, 3};
    const int complements[] = {3, 3, 2, 2, 1, 1, 0, 0};
    for (int c = 0; c < 256; ++c) {
        const auto pos = letters.find(static_cast<char>(c));
        EXPECT_EQ(kCapBaseCode[c], pos == std::string::npos ? 4 : codes[pos]) << c;
        EXPECT_EQ(kCapComplementCode[c], pos == std::string::npos ? 4 : complements[pos]) << c;
    }
}

TEST(CapScoring, MatricesOfTheDefaultScores) {
    CapParams p;  // match 2, ambiguous 0, mismatch -6, light mismatch -3
    // With 1 instead of 0, an ambiguous match has a score that no other pair in the list has.
    p.ambiguousMatchScore = 1;
    CapScoreMatrices m;
    CapBuildScoreMatrices(p, m);
    struct Case {
        char a, b;
        int normal, light;
    };
    // R and A share a base and score 1, R and Y share none and score -6; in the light matrix both
    // drop to -3. Case counts: a against A is a mismatch, while equal bytes such as a and a score
    // 2.
    const Case cases[] = {
        {'A', 'A', 2, 2},    {'A', 'C', -6, -3}, {'T', 'G', -6, -3},     {'N', 'A', -5, -3},
        {'C', 'N', -5, -3},  {'N', 'N', -5, -5}, {'N', 'x', -5, -3},     {'R', 'A', 1, -3},
        {'A', 'R', 1, -3},   {'R', 'R', 1, -3},  {'R', 'Y', -6, -3},     {'H', 'B', 1, -3},
        {'a', 'A', -6, -3},  {'a', 'a', 2, 2},   {'n', 'n', 2, 2},       {'-', '-', 2, 2},
        {'-', 'A', -6, -3},  {'X', 'X', 2, 2},   {'\xE9', '\xE9', 2, 2}, {'\xE9', 'A', -6, -3},
        {'\0', 'N', -5, -3},
    };
    for (const Case& c : cases) {
        // Where char is signed, \xE9 would be a negative index; the cast makes it 233.
        const auto a = static_cast<unsigned char>(c.a);
        const auto b = static_cast<unsigned char>(c.b);
        EXPECT_EQ(m.normal(a, b), c.normal) << c.a << c.b;
        EXPECT_EQ(m.light(a, b), c.light) << c.a << c.b;
    }
}

// The range includes low and excludes high, so equal values mean no normal rows. Reversing mirrors
// it: forward row i becomes length + 1 - i, which takes rows 21 to 449 of 600 to 152 to 580.
TEST(CapScoring, NormalRows) {
    struct Case {
        int length, orientation, pos5, pos3, low, high;
    };
    const Case cases[] = {
        {600, 1, 20, 450, 21, 450},                          // rows 21 ... 449
        {600, 0, 20, 450, 152, 581},                         // reversed: rows 152 ... 580
        {15, 1, 20, 450, 2, 15},                             // short read: rows 2 ... 14
        {15, 0, 20, 450, 2, 15},     {1, 1, 20, 450, 1, 1},  // none
        {30, 1, 0, 450, 1, 30},                              // the last row is always light
        {30, 1, 3, 20, 4, 20},       {30, 0, 3, 20, 12, 28},
    };
    for (const Case& c : cases) {
        const CapNormalRange r = CapGetNormalRange(c.length, c.orientation, c.pos5, c.pos3);
        EXPECT_EQ(r.low, c.low) << c.length << " " << c.orientation;
        EXPECT_EQ(r.high, c.high) << c.length << " " << c.orientation;
    }
}

}  // namespace
