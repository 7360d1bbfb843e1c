/*
 * Runs the search for a base pattern and the step to the next ambiguity letter over one short
 * sequence. A hit carries its first and last symbol and the new caret, which sits on the first
 * symbol after a downward search and on the last after an upward one. A selection takes precedence
 * over the caret as the starting point, and neither search wraps round at the ends.
 */
#include <gtest/gtest.h>

#include "fragwin/model/SequenceFind.h"

namespace {

using fragwin::FindHit;
using fragwin::FindRequest;
using fragwin::SymbolRange;

// A C G T T G C A - A C G R T N: "ACG" at 0..2 and 9..11, a gap at 8, ambiguity letters at 12
// (R = A or G) and 14.
constexpr std::string_view kSequence = "ACGTTGCA-ACGRTN";

TEST(SequenceFind, FindsFromTheSelectionOrCaretWithoutWrappingRound) {
    struct Case {
        const char* what;
        FindRequest request;
        std::optional<SymbolRange> selection;
        std::int32_t caret;
        std::optional<FindHit> hit;  // nothing: not found
    };
    // From the selection 0 to 2 a downward search begins at 1, so it passes the hit it stands on
    // and finds 9 to 11; the caret 7 plays no part. CAA matches C and A at 6 and 7, skips the gap
    // at 8 and ends on the A at 9.
    const Case cases[] = {
        {"letter case does not matter", {"acg"}, {}, 0, FindHit{{0, 2}, 0}},
        {"a caret below 0 starts at 0", {"ACG"}, {}, -1, FindHit{{0, 2}, 0}},
        {"down: behind the selection's first symbol",
         {"ACG"},
         SymbolRange{0, 2},
         7,
         FindHit{{9, 11}, 9}},
        {"up: before the selection's last symbol, caret on the hit's last",
         {"ACG", false},
         SymbolRange{9, 11},
         0,
         FindHit{{0, 2}, 2}},
        {"down past the last hit: no wrap", {"ACG"}, SymbolRange{9, 11}, 0, {}},
        {"up from the first symbol finds nothing", {"ACG", false}, {}, 0, {}},
        {"a gap inside a hit lengthens it", {"CAA"}, {}, 0, FindHit{{6, 9}, 6}},
        {"the reverse complement", {"CGT", true, true}, {}, 3, FindHit{{9, 11}, 9}},
        {"the direct strand only", {"CGT"}, {}, 3, {}},
        {"ambiguity letters stand for their bases",
         {"CGA", true, false, true},
         {},
         3,
         FindHit{{10, 12}, 10}},
        {"or only for themselves", {"CGA"}, {}, 3, {}},
        {"up with ambiguity", {"TN", false, false, true}, {}, 15, FindHit{{13, 14}, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto found = fragwin::FindInSequence(kSequence, c.request, c.selection, c.caret);
        if (c.hit) {
            ASSERT_TRUE(found) << found.reason();
            EXPECT_EQ(found.value(), *c.hit);
        } else {
            ASSERT_FALSE(found);
            EXPECT_EQ(found.reason(), "Searched sequence not found");
        }
    }
    // A digit, a space and a letter that is no base code are refused with a reason of their own,
    // so the user can tell a bad pattern from a missing one.
    for (const char* pattern : {"AC1", "A G", "AXG"}) {
        const auto refused = fragwin::FindInSequence(kSequence, {pattern}, std::nullopt, 0);
        ASSERT_FALSE(refused) << pattern;
        EXPECT_EQ(refused.reason(), "Invalid symbols in search sequence!");
    }
}

TEST(SequenceFind, StepsToTheNextOrPreviousAmbiguityLetter) {
    struct Case {
        std::int32_t caret;
        bool next;
        std::optional<std::int32_t> found;
    };
    // The caret's own letter is passed over: from 12 the next is 14, and from 14 the previous is
    // 12. A caret outside the sequence, such as -1 or 40, starts from the nearer end.
    const Case cases[] = {
        {0, true, 12},   {12, true, 14},  {14, true, {}},  {-1, true, 12},
        {14, false, 12}, {12, false, {}}, {15, false, 14}, {40, false, 14},
    };
    for (const Case& c : cases) {
        const auto found = fragwin::FindAmbiguityFrom(kSequence, c.caret, c.next);
        SCOPED_TRACE(testing::Message() << c.caret << (c.next ? " next" : " previous"));
        if (c.found) {
            ASSERT_TRUE(found);
            EXPECT_EQ(found.value(), *c.found);
        } else {
            ASSERT_FALSE(found);
            EXPECT_EQ(found.reason(), "No more ambigous symbols in this direction");
        }
    }
    EXPECT_FALSE(fragwin::FindAmbiguityFrom("", 0, false));
}

}  // namespace
