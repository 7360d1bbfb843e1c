#include "seqviewer/model/ViewerCaret.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace SequenceViewer {
namespace {

constexpr int kLength = 100;

// A new selection moves the caret only when its ends changed, both are set, and the caret
// follows the selection; the ends are stored in every case.
TEST(ViewerCaret, ANewSelectionMovesTheCaretOnlyWhenItChangedAndTheCaretFollows) {
    const struct {
        const char* change;
        std::pair<int, int> before;
        std::pair<int, int> after;
        bool follows;
        std::optional<int> caret;
        std::pair<int, int> stored;
    } cases[] = {
        {"new", {-1, -1}, {10, 20}, true, 21, {10, 20}},
        {"its end moved", {10, 20}, {10, 25}, true, 26, {10, 25}},
        {"its start moved", {10, 20}, {5, 20}, true, 5, {5, 20}},
        {"the same", {10, 20}, {10, 20}, true, std::nullopt, {10, 20}},
        {"cleared", {10, 20}, {-1, -1}, true, std::nullopt, {-1, -1}},
        {"one end outside", {-1, -1}, {10, kLength}, true, std::nullopt, {10, -1}},
        {"made by input that places the caret", {-1, -1}, {10, 20}, false, std::nullopt, {10, 20}},
    };
    for (const auto& c : cases) {
        ViewerCaret caret;
        caret.Select(c.before.first, c.before.second, kLength, false);
        caret.SetFollowsSelection(c.follows);
        EXPECT_EQ(caret.Select(c.after.first, c.after.second, kLength, false), c.caret) << c.change;
        EXPECT_EQ(std::pair(caret.Selection().from, caret.Selection().to), c.stored) << c.change;
    }
}

TEST(ViewerCaret, SelectionEndsAreOrderedUnlessTheyRunAcrossTheOrigin) {
    const struct {
        int from;
        int to;
        bool circular;
        std::optional<std::pair<int, int>> ends;
    } cases[] = {
        {10, 20, false, std::pair{10, 20}}, {20, 10, false, std::pair{10, 20}},
        {90, 9, true, std::pair{90, 9}},    {9, 90, true, std::pair{9, 90}},
        {-1, -1, false, std::nullopt},
    };
    for (const auto& c : cases) {
        ViewerCaret caret;
        caret.Select(c.from, c.to, kLength, c.circular);
        EXPECT_EQ(caret.SelectionEnds(c.circular), c.ends) << c.from << ".." << c.to;
    }
}

// Symbols removed before the caret take it back with them; a caret inside the removed run goes
// to where the run was.
TEST(ViewerCaret, RemovedSymbolsTakeTheCaretBack) {
    const struct {
        int caret;
        int expected;
    } cases[] = {{50, 40}, {35, 30}, {30, 30}, {29, 29}};
    for (const auto& c : cases) {
        ViewerCaret caret;
        caret.Place(20, c.caret);
        caret.AfterRemoval(30, 10);
        EXPECT_EQ(caret.Position(), c.expected) << c.caret;
    }
}

}  // namespace
}  // namespace SequenceViewer
