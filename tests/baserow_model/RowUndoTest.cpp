// The base row's undo and redo on real reads: element pairs and names, the "Undo level" bound,
// the clean marker, markers and the redo list after a new edit.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RowModelTestSupport.h"
#include "sequencing/fragment/EditLog.h"
#include "sequencing/fragment/FragmentOperation.h"

namespace {

using baserow::EditEffects;
using baserow::UndoKind;
using row_test::Row;
using namespace row_test;

constexpr std::int32_t kGapModeFlags = baserow::kDefaultRowEditFlags | baserow::kEditGapMode;

// Everything of the fragment an undo must give back.
struct FragmentState {
    std::string bases;
    std::vector<std::int32_t> map;
    std::vector<std::int32_t> peaks;
    std::size_t samples = 0;

    explicit FragmentState(const CKySeqFrag& f)
        : bases(f.m_sequence),
          map(f.GetBaseMap()),
          peaks(f.GetChromData()->GetPeaks()),
          samples(f.GetChromData()->GetTraceA().size()) {}
    bool operator==(const FragmentState&) const = default;
};

void ExpectSameState(const FragmentState& actual, const FragmentState& expected, const char* what) {
    EXPECT_EQ(actual.bases, expected.bases) << what;
    EXPECT_EQ(actual.map, expected.map) << what;
    EXPECT_EQ(actual.peaks, expected.peaks) << what;
    EXPECT_EQ(actual.samples, expected.samples) << what;
}

TEST(RowUndo, EachEditUndoesAndRedoesWithItsNames) {
    const struct {
        const char* what;
        std::int32_t flags;
        void (*edit)(Row&);
        const char* undoName;
        const char* redoName;  // after one undo
    } cases[] = {
        {"delete", kGapModeFlags,
         [](Row& r) { ASSERT_TRUE(r.editor.DeleteRange(100, 104, EditEffects{})); }, "Delete",
         "Delete"},
        {"delete read bases", baserow::kDefaultRowEditFlags,
         [](Row& r) { ASSERT_TRUE(r.editor.DeleteRange(100, 104, EditEffects{})); }, "Delete",
         "Delete"},
        {"typed insertion", baserow::kDefaultRowEditFlags,
         [](Row& r) {
             r.view.caret = 77;
             r.Type("T");
         },
         "Add", "Add"},
        {"typed over five bases", kGapModeFlags,
         [](Row& r) {
             r.Select(200, 204);
             r.Type("W");
         },
         "Replace", "Replace"},
        {"one-base replace", baserow::kDefaultRowEditFlags,
         [](Row& r) {
             r.Select(5, 5);
             r.Type(r.Bases()[5] == 'N' ? "A" : "N");
         },
         "Replace", "Replace"},
    };
    for (const auto& c : cases) {
        Row row(kForwardRead, c.flags);
        const FragmentState before(row.Fragment());
        c.edit(row);
        const FragmentState edited(row.Fragment());
        ASSERT_NE(edited, before) << c.what;
        EXPECT_EQ(row.editor.GetUndoName(), c.undoName) << c.what;
        EXPECT_TRUE(row.editor.CanUndo()) << c.what;

        row.editor.Undo(true);
        ExpectSameState(FragmentState(row.Fragment()), before, c.what);
        EXPECT_EQ(row.editor.GetRedoName(), c.redoName) << c.what;
        EXPECT_FALSE(row.editor.CanUndo()) << c.what;
        EXPECT_FALSE(row.host.editsModified) << c.what;

        row.editor.Redo(true);
        EXPECT_EQ(row.Bases(), edited.bases) << c.what;
        EXPECT_FALSE(row.editor.CanRedo()) << c.what;
        EXPECT_TRUE(row.host.editsModified) << c.what;

        row.editor.Undo(true);
        EXPECT_EQ(row.Bases(), before.bases) << c.what;
    }
}

// The fragment's record of edits, field by field.
void ExpectSameRecord(const EditLog& actual, const EditLog& expected, const std::string& what) {
    EXPECT_EQ(actual.applied, expected.applied) << what;
    ASSERT_EQ(actual.operations.size(), expected.operations.size()) << what;
    for (std::size_t i = 0; i < actual.operations.size(); ++i) {
        const CFragmentOperation& a = actual.operations[i];
        const CFragmentOperation& e = expected.operations[i];
        EXPECT_TRUE(a.IsEqual(e)) << what << ", operation " << i;
        EXPECT_EQ(a.m_orig_bases, e.m_orig_bases) << what << ", operation " << i;
        EXPECT_EQ(a.m_map_part, e.m_map_part) << what << ", operation " << i;
        EXPECT_EQ(a.m_peaks, e.m_peaks) << what << ", operation " << i;
        EXPECT_EQ(a.m_orig_peaks, e.m_orig_peaks) << what << ", operation " << i;
    }
}

// Undoing a paste letter by letter passes through the states its letters went through, the
// record of edits included: the state after its first k letters is that of a paste of only
// those letters. Pastes into an untouched stretch, into a run typed before, over a selection,
// at the first base, with the letters squeezed between the peaks, and into a contig's row, which
// the contig takes back whole: there the paste is one undo element, whose undo gives back the
// state before it.
TEST(RowUndo, APasteUndoesLetterByLetterThroughTheStatesItPassed) {
    constexpr std::int32_t kSqueezeFlags = baserow::kEditSqueezeOnInsert;
    const struct {
        const char* what;
        std::int32_t flags;
        std::int32_t at;
        bool typedBefore;  // letters typed at the place first
        bool selected;     // the base at the place selected
    } cases[] = {
        {"untouched", baserow::kDefaultRowEditFlags, 120, false, false},
        {"after typed letters", baserow::kDefaultRowEditFlags, 121, true, false},
        {"over a selection", baserow::kDefaultRowEditFlags, 150, false, true},
        {"first base", baserow::kDefaultRowEditFlags, 0, false, false},
        {"squeezed", kSqueezeFlags, 200, true, false},
        {"contig row", kContigRowFlags, 90, true, false},
    };
    for (const auto& c : cases) {
        // A row with the case's earlier edits.
        const auto prepared = [&c] {
            auto row = std::make_unique<Row>(kForwardRead, c.flags);
            if (c.typedBefore) {
                row->view.caret = c.at - 1;
                row->Type("GG");
            }
            if (c.selected) {
                row->Select(c.at, c.at);
            }
            return row;
        };
        // A first letter equal to the selected base would change nothing.
        std::string letters = "ACGTTA";
        if (c.selected && prepared()->Bases()[static_cast<std::size_t>(c.at)] == letters[0]) {
            letters[0] = 'C';
        }
        std::vector<FragmentState> states;
        std::vector<EditLog> records;
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const std::unique_ptr<Row> row = prepared();
            if (k > 0) {
                ASSERT_TRUE(row->editor.PasteText({0, letters.substr(0, k), c.at}, true).ok());
            }
            states.emplace_back(row->Fragment());
            records.push_back(EditLog::Of(row->Fragment()));
        }
        const std::unique_ptr<Row> row = prepared();
        const std::size_t before = row->UndoCount();
        ASSERT_TRUE(row->editor.PasteText({0, letters, c.at}, true).ok());
        if (c.flags == kContigRowFlags) {
            EXPECT_EQ(row->UndoCount(), before + 1) << c.what;
            row->editor.Undo(true);
            ExpectSameState(FragmentState(row->Fragment()), states[0], c.what);
            ExpectSameRecord(EditLog::Of(row->Fragment()), records[0], c.what);
            continue;
        }
        // Each letter is an undo element of its own.
        EXPECT_EQ(row->UndoCount(), before + letters.size()) << c.what;
        for (std::size_t k = letters.size(); k-- > 0;) {
            const std::string what = std::string(c.what) + ", " + std::to_string(k) + " letters";
            row->editor.Undo(true);
            ExpectSameState(FragmentState(row->Fragment()), states[k], what.c_str());
            ExpectSameRecord(EditLog::Of(row->Fragment()), records[k], what);
        }
    }
}

// A run of letters a contig carries into a read leaves the read as a paste of them does, the
// trace's blanks and the record of edits included, and is one undo element: its undo gives back the
// read and its record of edits as they were, its redo the run.
TEST(RowUndo, ACarriedRunUndoesAndRedoesAsOneEdit) {
    const struct {
        const char* what;
        std::int32_t at;
        const char* letters;
    } cases[] = {{"letters", 90, "ACGTTA"},
                 {"gaps", 140, "---"},
                 {"letters and gaps", 100, "A-C-"},
                 {"first base", 0, "AC"},
                 {"after the last base", -1, "GATC"}};
    for (const auto& c : cases) {
        Row pasted(kForwardRead, kContigRowFlags);
        pasted.view.caret = 60;
        pasted.Type("GG");
        const std::int32_t at = c.at < 0 ? pasted.editor.BaseCount() : c.at;
        ASSERT_TRUE(pasted.editor.PasteText({0, c.letters, at}, false).ok()) << c.what;

        Row row(kForwardRead, kContigRowFlags);
        row.view.caret = 60;
        row.Type("GG");
        const FragmentState before(row.Fragment());
        const EditLog record = EditLog::Of(row.Fragment());
        const std::size_t elements = row.UndoCount();
        row.host.frame.heard.clear();
        ASSERT_TRUE(row.editor.InsertRun(at, c.letters).ok()) << c.what;
        EXPECT_EQ(row.Bases().substr(static_cast<std::size_t>(at), std::strlen(c.letters)),
                  c.letters)
            << c.what;
        EXPECT_EQ(row.UndoCount(), elements + 1) << c.what;
        EXPECT_TRUE(row.host.frame.heard.empty()) << c.what;
        const FragmentState inserted(row.Fragment());
        ExpectSameState(inserted, FragmentState(pasted.Fragment()), c.what);
        ExpectSameRecord(EditLog::Of(row.Fragment()), EditLog::Of(pasted.Fragment()), c.what);
        EXPECT_EQ(row.host.trailingBlanks, pasted.host.trailingBlanks) << c.what;

        row.editor.Undo(false);
        ExpectSameState(FragmentState(row.Fragment()), before, c.what);
        ExpectSameRecord(EditLog::Of(row.Fragment()), record, c.what);
        row.editor.Redo(false);
        ExpectSameState(FragmentState(row.Fragment()), inserted, c.what);
    }
}

TEST(RowUndo, ABlockMoveUndoesBackWithItsSelection) {
    Row row(kReverseRead, kContigRowFlags);
    row.view.caret = 50;
    row.Type("---");
    const std::string gapped = row.Bases();
    ASSERT_TRUE(row.editor.MoveBlock(53, 56, -3, true, true));
    row.editor.Undo(true);
    EXPECT_EQ(row.Bases(), gapped);
    EXPECT_EQ(row.view.selection.Low(), 53);
    EXPECT_EQ(row.view.selection.High(), 56);
    EXPECT_EQ(row.editor.GetRedoName(), "Move Block");
    row.editor.Redo(true);
    EXPECT_EQ(row.Bases().substr(50, 4), gapped.substr(53, 4));
}

TEST(RowUndo, TheUndoLevelBoundsTheListAndTheCleanMarkerSurvivesIt) {
    Row row(kForwardRead, kGapModeFlags);
    row.host.undoLevel = 3;
    const std::string loaded = row.Bases();
    for (std::int32_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(row.editor.DeleteRange(10 + 10 * i, 10 + 10 * i, EditEffects{}));
    }
    EXPECT_EQ(row.UndoCount(), 3u);
    for (std::int32_t i = 0; i < 3; ++i) {
        row.editor.Undo(true);
    }
    EXPECT_FALSE(row.editor.CanUndo());
    // The first deletion was dropped, not undone: the row is not back at its loaded state.
    EXPECT_NE(row.Bases(), loaded);
    EXPECT_TRUE(row.host.editsModified);
    EXPECT_TRUE(row.Fragment().IsModified());
    row.editor.Undo(true);  // an empty list changes nothing
    EXPECT_TRUE(row.host.editsModified);

    // Lowering the bound below the list's length stops the dropping; 0 sets no bound.
    Row grown(kForwardRead, kGapModeFlags);
    for (std::int32_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(grown.editor.DeleteRange(10 + 10 * i, 10 + 10 * i, EditEffects{}));
    }
    grown.host.undoLevel = 2;
    ASSERT_TRUE(grown.editor.DeleteRange(100, 100, EditEffects{}));
    EXPECT_EQ(grown.UndoCount(), 6u);
    grown.host.undoLevel = 0;
    for (std::int32_t i = 0; i < 150; ++i) {
        grown.view.caret = 20;
        grown.Type("A");
    }
    EXPECT_EQ(grown.UndoCount(), 156u);
}

TEST(RowUndo, CleanIsTheMarkedStateNotAnEmptyList) {
    Row row(kForwardRead, kGapModeFlags);
    ASSERT_TRUE(row.editor.DeleteRange(10, 10, EditEffects{}));
    row.editor.MarkClean();  // saved with the deletion made
    row.host.editsModified = false;
    ASSERT_TRUE(row.editor.DeleteRange(20, 20, EditEffects{}));
    EXPECT_TRUE(row.host.editsModified);
    row.editor.Undo(true);
    EXPECT_FALSE(row.host.editsModified);  // back at the saved state
    row.editor.Undo(true);
    EXPECT_TRUE(row.host.editsModified);  // the saved deletion undone: unsaved again
    row.editor.Redo(true);
    EXPECT_FALSE(row.host.editsModified);

    // A change made elsewhere (a rename) keeps the fragment modified: the row reports only
    // its own edits and never clears the fragment's flag.
    Row renamed(kForwardRead, kGapModeFlags);
    renamed.Fragment().SetModified(true);
    ASSERT_TRUE(renamed.editor.DeleteRange(10, 10, EditEffects{}));
    renamed.editor.Undo(true);
    EXPECT_FALSE(renamed.host.editsModified);
    EXPECT_TRUE(renamed.Fragment().IsModified());
}

TEST(RowUndo, ANewEditClearsTheRedoList) {
    Row row(kForwardRead, kGapModeFlags);
    ASSERT_TRUE(row.editor.DeleteRange(10, 12, EditEffects{}));
    row.editor.Undo(true);
    ASSERT_TRUE(row.editor.CanRedo());
    row.view.caret = 5;
    row.Type("G");
    EXPECT_FALSE(row.editor.CanRedo());
    const std::string now = row.Bases();
    row.editor.Redo(true);  // nothing stale is replayed
    EXPECT_EQ(row.Bases(), now);
}

TEST(RowUndo, MarkersKeepListsInStepAndChangeNothing) {
    Row row(kForwardRead, kGapModeFlags);
    ASSERT_TRUE(row.editor.DeleteRange(10, 10, EditEffects{}));
    row.editor.AddGenericUndo();
    EXPECT_EQ(row.editor.GetUndoType(), UndoKind::kGeneric);
    EXPECT_EQ(row.editor.GetUndoName(), "");
    EXPECT_TRUE(row.editor.CanUndo());  // answered by the deletion below the marker
    ASSERT_NE(row.editor.GetUndoTarget(), nullptr);
    const std::string edited = row.Bases();
    row.editor.Undo(true);
    EXPECT_EQ(row.Bases(), edited);
    EXPECT_EQ(row.editor.GetRedoType(), UndoKind::kGeneric);
    EXPECT_FALSE(row.editor.CanRedo());
    EXPECT_EQ(row.editor.GetRedoTarget(), nullptr);
    row.editor.Undo(true);
    EXPECT_NE(row.Bases(), edited);
    EXPECT_FALSE(row.host.editsModified);
}

TEST(RowUndo, AnEmptyListHasNoTypeNameOrTarget) {
    Row row(kForwardRead);
    EXPECT_EQ(row.editor.GetUndoType(), UndoKind::kNone);
    EXPECT_EQ(row.editor.GetRedoName(), "");
    EXPECT_EQ(row.editor.GetUndoTarget(), nullptr);
    EXPECT_FALSE(row.editor.CanRedo());
}

}  // namespace
