// The base row's edit guards: the assembly question by context kind, the guard states
// (1, x), (0, 0) and (0, 1), the answer notices and the feature-map warning.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RowModelTestSupport.h"
#include "baserow/model/EditGuards.h"
#include "moldata/model/KyFeature.h"

namespace {

using baserow::EditEffects;
using row_test::Row;
using namespace row_test;

// Kinds 2 and 3 share the word "contig" and most of their opening, so their expected openings run
// on to "this" and "fragments", where the texts part.
TEST(RowGuards, QuestionAndObjectWordFollowTheContextKind) {
    const struct {
        std::int32_t kind;
        const char* opening;
        const char* word;
    } cases[] = {
        {0, "This fragment is included", "fragment"},
        {2, "After you save your changes in a contig, all assemblies containing this", "contig"},
        {3, "After you save your changes in a contig, all assemblies containing fragments",
         "contig"},
        {7, "This fragment is included", "fragment"},
    };
    for (const auto& c : cases) {
        const baserow::AssemblyQuestion q = baserow::AssemblyQuestionFor(c.kind);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the text begins with the opening.
        EXPECT_EQ(q.text.rfind(c.opening, 0), 0u) << c.kind;
        EXPECT_EQ(q.objectWord, c.word) << c.kind;
    }
}

TEST(RowGuards, GuardStatesDecideWhetherToAsk) {
    // With permission 1 the lock makes no difference. With permission 0 it decides between asking
    // (lock false) and only beeping (lock true).
    const struct {
        const char* what;
        std::int32_t permission;
        bool lock;
        baserow::AssemblyAnswer answer;
        bool edited;
        std::size_t questions;
        std::int32_t beeps;
        std::vector<std::int32_t> permissionNotices;  // code 8 values heard by the view
    } cases[] = {
        {"(1, 0) edits without a question", 1, false, {}, true, 0, 0, {}},
        {"(1, 1) edits without a question", 1, true, {}, true, 0, 0, {}},
        {"(0, 0) asks; yes", 0, false, {true, false}, true, 1, 0, {1}},
        {"(0, 0) asks; no", 0, false, {false, false}, false, 1, 0, {}},
        {"(0, 0) asks; no and read-only", 0, false, {false, true}, false, 1, 0, {0}},
        {"(0, 1) beeps", 0, true, {true, false}, false, 0, 1, {}},
    };
    for (const auto& c : cases) {
        Row row(kGuardRead, baserow::kDefaultRowEditFlags | baserow::kEditGapMode);
        // This edit must come before the permission is set, while the row still takes edits. It
        // leaves an undo element, so CanUndo() turning false later shows that the refusal emptied
        // the list.
        ASSERT_TRUE(row.editor.DeleteRange(3, 3, EditEffects{}));  // something to lose
        row.editor.SetEditPermission(c.permission, c.lock);
        // The (0, 1) case holds a yes here, so its refused edit shows that a locked row never uses
        // the answer.
        row.host.assemblyAnswer = c.answer;
        const std::string before = row.Bases();
        const bool edited = row.editor.DeleteRange(10, 12, EditEffects{});
        EXPECT_EQ(edited, c.edited) << c.what;
        EXPECT_EQ(row.Bases() != before, c.edited) << c.what;
        EXPECT_EQ(row.host.questions.size(), c.questions) << c.what;
        EXPECT_EQ(row.host.beeps, c.beeps) << c.what;
        std::vector<std::int32_t> permissions;
        // The view also hears the notices of the edits themselves, so only the permission codes
        // are picked out. The any_cast throws unless the record holds exactly a std::int32_t.
        for (const row_test::Heard& h : row.host.view.heard) {
            if (h.code == notices::kEditPermission) {
                permissions.push_back(std::any_cast<std::int32_t>(h.record));
            }
        }
        // A yes sends 1 and a no with read-only sends 0. A plain no sends nothing, as the state
        // stays open to another question.
        EXPECT_EQ(permissions, c.permissionNotices) << c.what;
        // A refusal empties both lists.
        EXPECT_EQ(row.editor.CanUndo(), c.edited) << c.what;
        // Mouse modes are left whenever permission was 0 at the start, even if the answer was yes
        // or the row just beeped.
        EXPECT_EQ(row.view.mouseModesLeft > 0, c.permission == 0) << c.what;
    }
}

// A and C are each refused by a plain no, which makes two questions. G gets the third, and its
// read-only answer locks the row, so T adds one beep and no question.
TEST(RowGuards, AnUnlockedNoAsksAgainAndALockedOneOnlyBeeps) {
    Row row(kGuardRead);
    row.editor.SetEditPermission(0, false);
    row.view.caret = 10;
    row.Type("A");
    row.Type("C");
    EXPECT_EQ(row.host.questions.size(), 2u);
    row.host.assemblyAnswer = {false, true};
    row.Type("G");
    row.Type("T");
    EXPECT_EQ(row.host.questions.size(), 3u);
    EXPECT_EQ(row.host.beeps, 1);
    EXPECT_FALSE(row.editor.IsEditAllowed());
    EXPECT_EQ(row.UndoCount(), 0u);
}

// One feature on the fragment is enough to raise the warning. The first letter asks and its answer
// holds for the rest: yes leaves three undo elements for "ACG", no leaves none and ends editing
// for the row.
TEST(RowGuards, TheFeatureMapWarningIsShownOnce) {
    const struct {
        bool answer;
        std::int32_t edits;  // of three attempts
    } cases[] = {{true, 3}, {false, 0}};
    for (const auto& c : cases) {
        Row row(kGuardRead);
        row.Fragment().m_features.push_back(std::make_unique<CKyFeature>());
        row.host.featureAnswer = c.answer;
        row.view.caret = 10;
        row.Type("ACG");
        // Comparing the whole list shows both that the warning came once for three letters and
        // that no assembly question was asked beside it.
        EXPECT_EQ(row.host.questions, std::vector<std::string>{baserow::kFeatureMapWarning});
        EXPECT_EQ(static_cast<std::int32_t>(row.UndoCount()), c.edits);
        EXPECT_EQ(row.editor.IsEditAllowed(), c.answer);
    }
}

}  // namespace

namespace {

TEST(RowGuards, ARefusedBlockDragEndsBlockMovesForTheRow) {
    Row row(kGuardRead, kContigRowFlags);
    // Made while edits are still allowed, so that there is an undo element for the refusal to
    // clear.
    ASSERT_TRUE(row.editor.DeleteRange(3, 3, EditEffects{}));
    row.editor.SetEditPermission(0, false);
    row.host.assemblyAnswer = {false, false};
    EXPECT_FALSE(row.editor.ConfirmBlockMove());
    // A plain no clears the block-move flag in the row's own edit flags, not just for this drag.
    EXPECT_EQ(row.editor.GetEditFlags() & baserow::kEditBlockMoves, 0);
    EXPECT_FALSE(row.editor.CanUndo());
    // A later yes lets edits go on, but block moves stay off.
    row.host.assemblyAnswer = {true, false};
    // The plain no did not lock the row, so this call can ask again and succeed. Its true result
    // covers the edit permission only, and the cleared flag is not restored.
    EXPECT_TRUE(row.editor.ConfirmBlockMove());
    EXPECT_EQ(row.editor.GetEditFlags() & baserow::kEditBlockMoves, 0);
}

}  // namespace
