/*
 * Pins down, through tables of inputs and expected answers, how single words and short texts from
 * entry lines are judged: kind words, division codes, data classes, dates, lineages, lists,
 * keywords and reference lines. The tests call free functions and share no state, so they can run
 * in any order. Most loops print the failing word, so a new row needs no message of its own.
 */
#include <gtest/gtest.h>

#include "moldata/flatfile/FlatFileWords.h"

TEST(FlatFileWords, MoleculeKindWords) {
    struct Case {
        int kind;
        const char* word;
        bool expected;
    };
    // A word is matched whole and in either letter case, against a list chosen by the kind: "DNA"
    // holds for kind 1 but not for 2 or 0, and "prt" passes for 2 while "PRT;" fails.
    const Case cases[] = {
        {1, "mRNA", true},     {1, "DNA", true},     {1, "rna", false}, {1, "BP", true},
        {1, "Circular", true}, {1, "linear", false}, {1, "aa", false},  {2, "AA", true},
        {2, "prt", true},      {2, "PRT;", false},   {2, "DNA", false}, {0, "DNA", false},
        {3, "aa", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMoleculeKindWord(c.kind, c.word), c.expected) << c.kind << " " << c.word;
}

TEST(FlatFileWords, DivisionCodesAndDataClasses) {
    for (const char* word : {"PRI", "BCT", "HTG", "UN", "I|ROD"}) {
        EXPECT_TRUE(IsDivisionCode(word)) << word;
    }
    // Division codes are matched in upper case only, unlike the data classes below, where
    // "Unreviewed" and "PRELIMINARY" both pass.
    for (const char* word : {"pri", "XYZ", "", "PRI;"}) {
        EXPECT_FALSE(IsDivisionCode(word)) << word;
    }
    for (const char* word : {"standard", "PRELIMINARY", "Unreviewed", "unannotated", "backbone"}) {
        EXPECT_TRUE(IsEmblDataClass(word)) << word;
    }
    for (const char* word : {"STD", "Reviewed", "", "standard;"}) {
        EXPECT_FALSE(IsEmblDataClass(word)) << word;
    }
}

TEST(FlatFileWords, Dates) {
    const struct {
        const char* word;
        bool date;
    } words[] = {
        {"12-MAR-1999", true},  {"1-JAN-2", true},
        {"12-mar-1999", false}, {"-MAR-1999", false},
        {"12-MAR-", false},     {"12-MAR-199x", false},
        {"12-XYZ-1999", false}, {"12--1999", false},
        {"12-MAR", false},      {"", false},
        {"1a-MAR-1999", false}, {"12-MAR-1999,", false},
    };
    // Day and year must be digits but may be short ("1-JAN-2"), the month must be a known one in
    // capitals, and one trailing comma is enough to refuse the word.
    for (const auto& w : words) {
        EXPECT_EQ(IsFlatFileDate(w.word), w.date) << w.word;
    }
    EXPECT_EQ(MonthIndex("JAN"), 0);
    EXPECT_EQ(MonthIndex("dec"), 11);
    EXPECT_EQ(MonthIndex("Jun"), 5);
    // An unknown month gives 0, the same as January, so the result alone does not prove that the
    // month was valid.
    EXPECT_EQ(MonthIndex("XYZ"), 0);
    EXPECT_EQ(MonthIndex(""), 0);
    const struct {
        const char* a;
        const char* b;
        bool later;
    } pairs[] = {
        {"01-FEB-1999", "31-JAN-1999", true},  {"31-JAN-1999", "01-FEB-1999", false},
        {"01-JAN-2000", "31-DEC-1999", true},  {"02-JAN-2000", "01-JAN-2000", true},
        {"01-JAN-2000", "01-JAN-2000", false}, {"JAN-2000", "01-JAN-1999", false},
        {"01-JAN-2000", "JAN-1999", false},    {"24-JUL-2007,", "21-JUL-1986,", true},
    };
    // Year outranks month and month outranks day: 01-FEB-1999 is later than 31-JAN-1999. Equal
    // dates are not later, and a date lacking its day makes the answer false on either side. A
    // trailing comma is tolerated here, though IsFlatFileDate refuses it.
    for (const auto& p : pairs) {
        EXPECT_EQ(IsLaterFlatFileDate(p.a, p.b), p.later) << p.a << " " << p.b;
    }
}

TEST(FlatFileWords, LineagesListsAndReferenceStyles) {
    EXPECT_EQ(ClassifyLineage("Bacteria; Proteobacteria"), 2);
    EXPECT_EQ(ClassifyLineage("Eukaryota; Viruses; phage"), 1);
    EXPECT_EQ(ClassifyLineage("Viruses; dsDNA; Caudovirales; PHAGE"), 2);
    EXPECT_EQ(ClassifyLineage("E.coli"), 2);
    EXPECT_EQ(ClassifyLineage("Viruses"), 0);
    EXPECT_EQ(ClassifyLineage(""), 0);

    std::vector<std::string> list = {"kept"};
    // Items are appended after what the list already holds. A blank item between semicolons stays
    // as an empty string, while the doubled full stop in "c..d" adds none.
    SplitListText(" a b ; c..d;   ;e.", list);
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "a b", "c", "d", "", "e"}));
    list.clear();
    SplitListText(".", list);
    EXPECT_TRUE(list.empty());

    // Keywords part only at "; " and lose only the final full stop.
    const struct {
        const char* text;
        std::vector<std::string> keywords;
    } keywordCases[] = {
        {"antifreeze protein homology; cold-regulated gene; cor6.6 gene; KIN1 homology.",
         {"antifreeze protein homology", "cold-regulated gene", "cor6.6 gene", "KIN1 homology"}},
        {"3D-structure; Alternative splicing;", {"3D-structure", "Alternative splicing"}},
        {" E.C. 3.2.1.21 ;  beta-glucosidase. ", {"E.C. 3.2.1.21", "beta-glucosidase"}},
        {"a;b; ; c..", {"a;b", "c."}},
        {".", {}},
        {"", {}},
    };
    for (const auto& c : keywordCases) {
        std::vector<std::string> keywords;
        // In "a;b; ; c.." the first semicolon has no blank after it and does not split, the blank
        // item is dropped, and one of the two full stops stays: "a;b" and "c.".
        SplitKeywordText(c.text, keywords);
        EXPECT_EQ(keywords, c.keywords) << c.text;
    }

    EXPECT_EQ(ReferenceLineStyle({"REFERENCE   1  (bases 1 to 10)"}), 1);
    EXPECT_EQ(ReferenceLineStyle({"  AUTHORS   X"}), 1);
    // The first line with a known keyword decides, so RN ahead of REFERENCE gives 2; continuation
    // and XX lines are passed over.
    EXPECT_EQ(ReferenceLineStyle({"RN   [1]", "REFERENCE   1"}), 2);
    EXPECT_EQ(ReferenceLineStyle({"            continued", "XX", "RA   Someone;"}), 2);
    EXPECT_EQ(ReferenceLineStyle({"  PUBMED   123"}), 0);
    EXPECT_EQ(ReferenceLineStyle({}), 0);
}
