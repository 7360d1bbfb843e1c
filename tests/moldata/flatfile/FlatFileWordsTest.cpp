#include <gtest/gtest.h>

#include "moldata/flatfile/FlatFileWords.h"

TEST(FlatFileWords, MoleculeKindWords) {
    struct Case {
        int kind;
        const char* word;
        bool expected;
    };
    const Case cases[] = {
        {1, "mRNA", true},     {1, "DNA", true},     {1, "rna", false}, {1, "BP", true},
        {1, "Circular", true}, {1, "linear", false}, {1, "aa", false},  {2, "AA", true},
        {2, "prt", true},      {2, "PRT;", false},   {2, "DNA", false}, {0, "DNA", false},
        {3, "aa", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMoleculeKindWord(c.kind, c.word), c.expected) << c.kind << " " << c.word;
}
