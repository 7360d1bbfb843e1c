/*
 * Checks how positions typed by the user, counted from 1 with or without gaps, turn into symbol
 * indices counted from 0, and how indices turn back into proposals and status texts. One gapped
 * read serves throughout, so the two ways of counting give different numbers. Values outside the
 * sequence are pulled to its nearest end, while an empty sequence yields no position at all.
 */
#include <gtest/gtest.h>

#include "fragwin/model/FragmentPositions.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace {

using fragwin::SymbolRange;

// Eight symbols, five bases: A C - G T - - A (1-based bases 1..5 at symbols 1, 2, 4, 5, 8).
CKySeqFrag GappedRead() {
    return CKySeqFrag(0, "AC-GT--A", "1", "read");
}

TEST(FragmentPositions, SetSelectionTakesValuesInsideTheSequence) {
    const CKySeqFrag read = GappedRead();
    struct Case {
        std::int32_t from, to;
        bool ungapped;
        SymbolRange expected;
    };
    // Ungapped 3 and 4 are G and T at indices 3 and 4, because the gap at index 2 is not counted.
    // Base 5 is the last, at index 7, so 6 and 9 both land there.
    const Case cases[] = {
        {2, 5, false, {1, 4}},  {5, 2, false, {1, 4}},  // either order
        {1, 99, false, {0, 7}},                         // past the end: the last symbol
        {3, 4, true, {3, 4}},                           // third and fourth base
        {4, 99, true, {4, 7}},  // a base number past the last base stays on the last symbol
        {6, 9, true, {7, 7}},   // both past the last base
        {99, 1, true, {0, 7}},
    };
    for (const Case& c : cases) {
        const auto taken = fragwin::TakeSelection(read, c.from, c.to, c.ungapped);
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(*taken, c.expected) << c.from << ".." << c.to << " ungapped " << c.ungapped;
    }
    EXPECT_FALSE(fragwin::TakeSelection(CKySeqFrag(0, "", "2", "empty"), 1, 3, true));
}

TEST(FragmentPositions, SetCaretTakesValuesInsideTheSequence) {
    const CKySeqFrag read = GappedRead();
    struct Case {
        std::int32_t value;
        bool ungapped;
        std::int32_t expected;
    };
    // The value 3 shows the difference: as a symbol it is the gap at index 2, as a base it is the
    // G at index 3.
    const Case cases[] = {
        {1, false, 0}, {3, false, 2}, {8, false, 7}, {99, false, 7},
        {3, true, 3},  {5, true, 7},  {6, true, 7},  {99, true, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fragwin::TakeCaret(read, c.value, c.ungapped), c.expected)
            << c.value << " ungapped " << c.ungapped;
    }
    EXPECT_FALSE(fragwin::TakeCaret(CKySeqFrag(0, "", "2", "empty"), 1, false));
    EXPECT_EQ(fragwin::ProposeCaret(-1), 1);
    EXPECT_EQ(fragwin::ProposeCaret(0), 1);
    EXPECT_EQ(fragwin::ProposeCaret(4), 5);
}

TEST(FragmentPositions, ProposalsCountWithOrWithoutGaps) {
    const CKySeqFrag read = GappedRead();
    EXPECT_EQ(fragwin::ProposeSelection(read, std::nullopt, false), (SymbolRange{1, 8}));
    EXPECT_EQ(fragwin::ProposeSelection(read, std::nullopt, true), (SymbolRange{1, 5}));
    // The reversed range is put in order first. Index 3 is base 3; index 6 is a gap and takes the
    // number of the base after it, 5.
    EXPECT_EQ(fragwin::ProposeSelection(read, SymbolRange{6, 3}, true), (SymbolRange{3, 5}));
}

TEST(FragmentPositions, StatusTexts) {
    const CKySeqFrag read = GappedRead();
    EXPECT_EQ(fragwin::SelectionStatusText(read, SymbolRange{4, 1}), "Sel: 2/2 : 5/4");
    EXPECT_EQ(fragwin::SelectionStatusText(read, std::nullopt), "");
    // Symbol number, then base number: index 5 is the sixth symbol, a gap before base 5.
    EXPECT_EQ(fragwin::PositionStatusText(read, 5), "Pos: 6/5");
    EXPECT_EQ(fragwin::PositionStatusText(read, 8), "Pos: 8/5");  // behind the last symbol
    EXPECT_EQ(fragwin::PositionStatusText(read, -1), "Pos: 1/1");
    EXPECT_EQ(fragwin::PositionStatusText(CKySeqFrag(0, "", "2", "empty"), 0), "");
    // Gaps count here: indices 2 and 4 become 3 and 5. Without a selection the caret is shown
    // instead, held to the last symbol.
    EXPECT_EQ(fragwin::RangeStatusText(read, SymbolRange{2, 4}, 3), "3 bp to 5 bp");
    EXPECT_EQ(fragwin::RangeStatusText(read, std::nullopt, 9), "8 bp");
    EXPECT_EQ(fragwin::RangeStatusText(read, std::nullopt, -1), "");
}

}  // namespace
