#include "seqviewer/model/RibbonText.h"

#include <gtest/gtest.h>

#include <vector>

namespace SequenceViewer {
namespace {

TEST(RibbonText, GroupGapsFollowEveryGroupButTheLast) {
    const struct {
        int index;
        int group;
        int length;
        bool end;
    } cases[] = {
        {9, 10, 25, true},  {19, 10, 25, true}, {24, 10, 25, false}, {19, 10, 20, false},
        {8, 10, 25, false}, {0, 1, 5, true},    {4, 1, 5, false},    {9, 0, 25, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsGroupEnd(c.index, c.group, c.length), c.end)
            << c.index << " of " << c.length << " in groups of " << c.group;
    }

    std::vector<int> widths(7, 8);
    std::vector<int> xs;
    LayOutSymbols(widths, 3, 4, xs);
    EXPECT_EQ(xs, (std::vector<int>{0, 8, 16, 28, 36, 44, 56}));
    EXPECT_EQ(widths, (std::vector<int>{8, 8, 12, 8, 8, 12, 8}));
}

TEST(RibbonText, PositionUnderAnX) {
    const std::vector<int> xs{0, 10, 20};
    const std::vector<int> widths{10, 10, 10};
    const struct {
        int x;
        int position;
    } cases[] = {
        {19, kLeftOfSymbols},
        {20, 0},
        {25, 0},  // the middle of a symbol is that symbol
        {26, 1},
        {30, 1},  // on the border between two symbols, the next one
        {46, 2},  // right half of the last symbol: still the last
        {50, 2},
        {51, kRightOfSymbols},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PositionFromX(c.x, 20, xs, widths), c.position) << c.x;
    }
    EXPECT_EQ(PositionFromX(30, 20, {}, {}), kRightOfSymbols);
}

TEST(RibbonText, ShownAndComplementaryStrands) {
    EXPECT_EQ(ShownSymbols("atTg", false), "ATTG");
    EXPECT_EQ(ShownSymbols("atTg", true), "AUUG");
    std::string complement;
    for (const char c : ShownSymbols("atTg", true)) {
        complement += ComplementSymbol(c, true);
    }
    EXPECT_EQ(complement, "UAAC");
    const struct {
        char symbol;
        bool rna;
        char complement;
    } cases[] = {{'a', false, 'T'}, {'a', true, 'U'},  {'c', false, 'G'}, {'G', false, 'C'},
                 {'u', false, 'A'}, {'N', false, 'N'}, {'-', false, '-'}, {'R', true, 'R'}};
    for (const auto& c : cases) {
        EXPECT_EQ(ComplementSymbol(c.symbol, c.rna), c.complement) << c.symbol << c.rna;
    }
}

TEST(RibbonText, RibbonsMeetingTheSelection) {
    const struct {
        int start;
        int from;
        int to;
        bool circular;
        bool meets;
    } cases[] = {
        // The ribbon holds positions 10..19 (or 90..99 and so on) of 100.
        {10, 5, 10, false, true},  // the selection ends at the ribbon's first symbol
        {10, 19, 25, false, true},  {10, 20, 25, false, false},
        {10, 0, 9, false, false},   {10, 12, 14, false, true},
        {10, 0, 50, false, true},   {10, 25, 12, false, true},  // ends given in either order
        {10, -1, -1, false, false}, {10, 90, 10, true, true},   // across the origin
        {20, 90, 10, true, false},  {80, 90, 10, true, false},
        {90, 90, 10, true, true},   {0, 90, 10, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntersectsSelection(c.start, 10, c.from, c.to, c.circular), c.meets)
            << c.start << " with " << c.from << ".." << c.to;
    }
}

TEST(RibbonText, CodonsOfATranslationInARibbon) {
    const struct {
        TranslationRange range;
        int start;
        std::vector<int> codons;
    } cases[] = {
        // A codon that began in the previous ribbon is shown again; one that starts at the
        // ribbon's end is not.
        {{2, 30, false}, 10, {8, 11, 14, 17}},
        {{0, 14, false}, 0, {0, 3, 6, 9}},
        {{0, 14, false}, 10, {9}},  // the two symbols after the last codon are not read
        {{40, 9, false}, 10, {}},
        // A reverse range starts at its last position; its codons run downward.
        {{29, 30, true}, 10, {18, 15, 12, 9}},
        {{29, 30, true}, 0, {9, 6, 3, 0}},
        {{5, 4, true}, 0, {3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodonStartsInRibbon(c.range, c.start, 10), c.codons)
            << c.range.start << "+" << c.range.length << (c.range.reverse ? " reverse" : "")
            << " in " << c.start;
    }
}

TEST(RibbonText, TranslationLanesOfTheSixFrames) {
    const std::array<bool, 6> all{true, true, true, true, true, true};
    EXPECT_EQ(TranslationLaneFrames(all, true), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(TranslationLaneFrames(all, false), (std::vector<int>{-3, -2, -1}));
    // Frames by index: -3, -2, -1, 1, 2, 3.
    const std::array<bool, 6> some{false, true, false, true, false, true};
    EXPECT_EQ(TranslationLaneFrames(some, true), (std::vector<int>{3, 1}));
    EXPECT_EQ(TranslationLaneFrames(some, false), (std::vector<int>{-2}));
}

}  // namespace
}  // namespace SequenceViewer
