// The base row's edits on real reads: the key table, the typing run, deletions and their
// notices, block moves, pastes, the clipboard text and the picture limits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RowModelTestSupport.h"
#include "baserow/model/RowKeys.h"
#include "baserow/model/RowText.h"
#include "sequencing/chrom/ChromSamples.h"

namespace {

using baserow::EditEffects;
using baserow::RowKeyAction;
using row_test::Row;
using namespace row_test;

TEST(RowKeyTable, ClassifiesEveryKeyTheRowReads) {
    const struct {
        int key;
        RowKeyAction action;
    } cases[] = {
        {0x08, RowKeyAction::kBackspace}, {0x2E, RowKeyAction::kDelete},
        {0x20, RowKeyAction::kSpace},     {0x25, RowKeyAction::kLeft},
        {0x27, RowKeyAction::kRight},     {219, RowKeyAction::kZoomOut},
        {221, RowKeyAction::kZoomIn},     {'A', RowKeyAction::kLetter},
        {'Y', RowKeyAction::kLetter},     {'N', RowKeyAction::kLetter},
        {'E', RowKeyAction::kNone},       {'U', RowKeyAction::kNone},
        {'a', RowKeyAction::kNone},       {0x26, RowKeyAction::kNone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(baserow::ClassifyRowKey(c.key), c.action) << c.key;
    }
}

TEST(RowKeys, ZoomKeysNotifyBothWindowsAndEditNothing) {
    Row row(kForwardRead);
    row.editor.SetEditPermission(0, true);
    EXPECT_EQ(row.editor.HandleKey(221, {}), 0);
    EXPECT_EQ(row.editor.HandleKey(219, {}), 0);
    EXPECT_EQ(row.host.frame.Codes(), (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(row.host.view.Codes(), (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(row.host.beeps, 0);
}

TEST(RowKeys, ArrowsMoveCaretAndSelection) {
    Row row(kForwardRead);
    const std::int32_t n = row.editor.BaseCount();
    row.view.caret = n;
    row.editor.HandleKey(baserow::kVkRight, {});
    EXPECT_EQ(row.view.caret, n);  // after the last base nothing moves
    row.view.caret = 0;
    row.editor.HandleKey(baserow::kVkLeft, {});
    EXPECT_EQ(row.view.caret, 0);
    // A selection made right to left: Left selects the base before the anchor.
    row.Select(20, 15);
    row.editor.HandleKey(baserow::kVkLeft, {});
    EXPECT_EQ(row.view.selection.anchor, 19);
    EXPECT_EQ(row.view.selection.end, 19);
    // Shift+Left past a one-base selection's anchor puts the caret before the new end.
    row.Select(10, 10);
    row.editor.HandleKey(baserow::kVkLeft, {true, false});
    EXPECT_EQ(row.view.selection.end, 9);
    EXPECT_EQ(row.view.caret, 9);
    EXPECT_EQ(row.view.side, baserow::CaretSide::kBefore);
    EXPECT_EQ(row.UndoCount(), 0u);
}

TEST(RowTyping, LettersInsertAtTheCaretAsOneRun) {
    Row row(kAbiRead);
    const std::string before = row.Bases();
    row.view.caret = 5;
    row.Type("ACG");
    EXPECT_EQ(row.Bases(), before.substr(0, 5) + "ACG" + before.substr(5));
    EXPECT_EQ(row.view.caret, 8);
    EXPECT_EQ(row.UndoCount(), 3u);
    EXPECT_EQ(row.editor.GetUndoType(), baserow::UndoKind::kInsert);
    EXPECT_TRUE(row.Fragment().IsModified());
    EXPECT_TRUE(row.host.editsModified);
    // Each insertion is one code-9 insert piece and one code-1 range, to both windows.
    EXPECT_EQ(row.host.frame.Codes(), (std::vector<std::int32_t>{9, 1, 9, 1, 9, 1}));
    EXPECT_EQ(row.host.view.Records<notices::CEditSnapshot>()[2].letters, "G");
    EXPECT_EQ(row.host.view.Records<notices::CEditSnapshot>()[2].first, 7);
}

TEST(RowTyping, RetypingASelectionWithTheOverwriteFlag) {
    const struct {
        std::int32_t flags;
        std::string expected;  // the five selected bases after typing "ACGTAC"
    } cases[] = {
        // One replace, four overwrites of the remaining read bases, one insertion.
        {baserow::kDefaultRowEditFlags, "ACGTAC"},
        // Without the flag the replaced read bases stay as gaps, and the rest is inserted
        // after the first letter, in front of them.
        {0x1, "ACGTAC----"},
    };
    for (const auto& c : cases) {
        Row row(kForwardRead, c.flags);
        const std::string before = row.Bases();
        row.Select(30, 34);
        row.view.caret = 35;
        row.Type("A");
        row.view.selection = {};
        row.Type("CGTAC");
        EXPECT_EQ(row.UndoCount(), 6u) << c.flags;
        EXPECT_EQ(row.Bases().substr(30, c.expected.size()), c.expected) << c.flags;
        EXPECT_EQ(row.Bases().size(), before.size() + (c.flags == 0x1 ? 5u : 1u)) << c.flags;
    }
}

// Letters typed over a selection of several bases go in in the order typed, wherever the caret
// stood: the first replaces the selection and the caret then stands after it, as after an
// insertion.
TEST(RowTyping, LettersTypedOverASelectionGoInInTheOrderTyped) {
    const struct {
        const char* name;
        std::int32_t flags;
        std::int32_t caret;  // before the selection of bases 30..31, inside it or after it
    } cases[] = {
        {"a contig's row, caret in front", kContigRowFlags, 30},
        {"a contig's row, caret inside", kContigRowFlags, 31},
        {"a contig's row, caret after", kContigRowFlags, 32},
        {"a read window's row without the overwrite flag", 0x1, 30},
        {"a read window's row", baserow::kDefaultRowEditFlags, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Row row(kForwardRead, c.flags);
        row.Select(30, 31);
        row.view.caret = c.caret;
        row.Type("TAC");
        EXPECT_EQ(row.Bases().substr(30, 3), "TAC");
        EXPECT_EQ(row.view.caret, 33);
        EXPECT_FALSE(row.view.selection.active);
    }
}

// One selected base stays selected while letters are typed over it: each letter replaces it,
// with one undo element, and a letter it already holds changes and records nothing. The caret
// stays where it stood, before the base or after it.
TEST(RowTyping, EachLetterTypedOverOneSelectedBaseReplacesIt) {
    const struct {
        const char* name;
        std::int32_t flags;
        std::int32_t caret;  // before base 30 or after it
        const char* typed;
        std::size_t elements;  // the undo elements the letters leave
    } cases[] = {
        {"a contig's row", kContigRowFlags, 31, "GAC", 3},
        {"a contig's row, caret in front", kContigRowFlags, 30, "GAC", 3},
        {"a read window's row", baserow::kDefaultRowEditFlags, 31, "GAC", 3},
        {"a read window's row without the overwrite flag", 0x1, 31, "GAC", 3},
        {"the same letter twice", baserow::kDefaultRowEditFlags, 31, "GG", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Row row(kForwardRead, c.flags);
        const std::string before = row.Bases();
        ASSERT_NE(before[30], 'G');
        row.Select(30, 30);
        row.view.caret = c.caret;
        const std::string typed = c.typed;
        row.Type(typed);
        EXPECT_EQ(row.Bases(), before.substr(0, 30) + typed.back() + before.substr(31));
        EXPECT_EQ(row.UndoCount(), c.elements);
        EXPECT_EQ(row.view.caret, c.caret);
        EXPECT_TRUE(row.view.selection.active);
        EXPECT_EQ(row.view.selection.anchor, 30);
        EXPECT_EQ(row.view.selection.end, 30);
    }
    // The letter the base holds: nothing changes and nothing is recorded.
    Row row(kForwardRead, kContigRowFlags);
    const std::string before = row.Bases();
    row.Select(30, 30);
    row.view.caret = 31;
    row.Type(before.substr(30, 1));
    EXPECT_EQ(row.Bases(), before);
    EXPECT_EQ(row.UndoCount(), 0u);
    EXPECT_TRUE(row.view.selection.active);
    EXPECT_FALSE(row.Fragment().IsModified());
}

TEST(RowTyping, InsertionsAtTheEndsTakeTrailingBlanks) {
    const struct {
        std::int32_t flags;
        bool atEnd;  // else in the middle
        std::int32_t caret;
        std::int32_t blanks;
    } cases[] = {
        {0x4, false, 0, -9},   // in front
        {0x4, true, 0, -9},    // after the last base
        {0x4, false, 50, 0},   // inside: the trace grows in place
        {0x5, false, 50, -9},  // flag 0x1: wherever it goes
    };
    for (const auto& c : cases) {
        Row row(kForwardRead, c.flags);
        row.view.caret = c.atEnd ? row.editor.BaseCount() : c.caret;
        row.Type("C");
        EXPECT_EQ(row.host.trailingBlanks, c.blanks) << c.flags << " " << row.view.caret;
    }
}

TEST(RowTyping, ALetterEqualToItsSelectedBaseChangesNothing) {
    Row row(kForwardRead);
    const char base = row.Bases()[12];
    row.Select(12, 12);
    row.editor.HandleKey(base, {});
    EXPECT_EQ(row.UndoCount(), 0u);
    EXPECT_TRUE(row.host.frame.heard.empty());
    EXPECT_FALSE(row.Fragment().IsModified());
}

TEST(RowTyping, SpaceTypesAGapOnlyWithItsFlag) {
    Row plain(kForwardRead);
    plain.view.caret = 10;
    EXPECT_EQ(plain.editor.HandleKey(baserow::kVkSpace, {}), 0);
    Row gaps(kForwardRead, baserow::kDefaultRowEditFlags | baserow::kEditSpaceTypesGap);
    gaps.view.caret = 10;
    EXPECT_EQ(gaps.editor.HandleKey(baserow::kVkSpace, {}), 1);
    EXPECT_EQ(gaps.Bases()[10], '-');
    EXPECT_TRUE(gaps.Fragment().IsRemovableInsertedGap(10));
    // With a selection, only a one-base selection of an inserted blank takes it.
    gaps.Select(11, 11);
    EXPECT_EQ(gaps.editor.HandleKey(baserow::kVkSpace, {}), 0);
}

TEST(RowDelete, NoticesPerInsertedRunOrOneRangeInGapMode) {
    Row row(kForwardRead);
    row.view.caret = 40;
    row.Type("AA");
    row.view.caret = 45;
    row.Type("C");
    row.host.frame.heard.clear();
    // Outside gap mode the read's bases stay as gaps; each inserted run is one record, last
    // run first.
    ASSERT_TRUE(row.editor.DeleteRange(40, 46, EditEffects{}));
    const std::vector<notices::CEditSnapshot> pieces =
        row.host.frame.Records<notices::CEditSnapshot>();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].first, 45);
    EXPECT_EQ(pieces[0].last, 45);
    EXPECT_EQ(pieces[1].first, 40);
    EXPECT_EQ(pieces[1].last, 41);
    EXPECT_EQ(row.host.frame.Codes().back(), 1);

    // Read bases only: code 1 and no code 9.
    row.host.frame.heard.clear();
    ASSERT_TRUE(row.editor.DeleteRange(60, 62, EditEffects{}));
    EXPECT_EQ(row.host.frame.Codes(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(row.Bases().substr(60, 3), "---");

    Row gapMode(kForwardRead, baserow::kDefaultRowEditFlags | baserow::kEditGapMode);
    const std::size_t length = gapMode.Bases().size();
    ASSERT_TRUE(gapMode.editor.DeleteRange(60, 62, EditEffects{}));
    EXPECT_EQ(gapMode.host.frame.Codes(), (std::vector<std::int32_t>{9, 1}));
    EXPECT_EQ(gapMode.Bases().size(), length - 3);
}

TEST(RowDelete, CaretFollowsForwardDeleteAndBackspace) {
    Row row(kAbiRead, baserow::kDefaultRowEditFlags | baserow::kEditGapMode);
    row.view.caret = 20;
    row.editor.HandleKey(baserow::kVkDelete, {});
    EXPECT_EQ(row.view.caret, 20);
    row.editor.HandleKey(baserow::kVkBack, {});
    EXPECT_EQ(row.view.caret, 19);
    EXPECT_EQ(row.UndoCount(), 2u);
}

TEST(RowDelete, RefusedDeletesChangeNothing) {
    Row row(kForwardRead);
    ASSERT_TRUE(row.editor.DeleteRange(60, 62, EditEffects{}));
    row.host.frame.heard.clear();
    row.host.trailingBlanks = 0;
    row.Fragment().SetModified(false);
    row.host.editsModified = false;
    const std::string before = row.Bases();
    const std::size_t undo = row.UndoCount();
    const std::int32_t n = row.editor.BaseCount();
    const struct {
        std::int32_t a, b;
    } cases[] = {
        {60, 62},    // every base is already a gap of the read
        {-1, 3},     // before the row
        {n - 2, n},  // past its end
        {n, n + 5},
    };
    for (const auto& c : cases) {
        row.view.caret = 70;
        EXPECT_FALSE(row.editor.DeleteRange(c.a, c.b, EditEffects{})) << c.a;
        EXPECT_EQ(row.Bases(), before) << c.a;
        EXPECT_EQ(row.UndoCount(), undo) << c.a;
        EXPECT_TRUE(row.host.frame.heard.empty()) << c.a;
        EXPECT_EQ(row.host.trailingBlanks, 0) << c.a;
        EXPECT_FALSE(row.Fragment().IsModified()) << c.a;
        EXPECT_FALSE(row.host.editsModified) << c.a;
        EXPECT_EQ(row.view.caret, 70) << c.a;
    }
}

TEST(RowBlockMove, MovesOnlyAcrossRemovableInsertedGaps) {
    Row row(kForwardRead, kContigRowFlags);
    row.view.caret = 50;
    row.Type("--");  // gaps at 50 and 51, before the read's base now at 52
    const std::string block = row.Bases().substr(52, 3);
    row.host.frame.heard.clear();
    row.host.view.heard.clear();
    // Left across the two gaps.
    ASSERT_TRUE(row.editor.MoveBlock(52, 54, -2, true, true));
    EXPECT_EQ(row.Bases().substr(50, 5), block + "--");
    EXPECT_EQ(row.view.selection.Low(), 50);
    EXPECT_EQ(row.view.selection.High(), 52);
    EXPECT_EQ(row.editor.GetUndoName(), "Move Block");
    // Code 15 goes to the view only.
    EXPECT_EQ(row.host.frame.Codes(), (std::vector<std::int32_t>{9, 1}));
    EXPECT_EQ(row.host.view.Codes(), (std::vector<std::int32_t>{9, 1, 15}));
    // Never across a base of the read, nor off either end.
    const std::string after = row.Bases();
    const std::int32_t n = row.editor.BaseCount();
    EXPECT_FALSE(row.editor.MoveBlock(50, 52, -1, true, true));
    EXPECT_FALSE(row.editor.MoveBlock(0, 3, -1, true, true));
    EXPECT_FALSE(row.editor.MoveBlock(n - 3, n - 1, 1, true, true));
    EXPECT_EQ(row.Bases(), after);
    // Keys move the selected block in block-move mode.
    row.editor.HandleKey(baserow::kVkRight, {false, true});
    EXPECT_EQ(row.Bases().substr(50, 5), "-" + block + "-");
}

TEST(RowPaste, LettersIntoTheSelectionReplaceThenInsert) {
    Row row(kForwardRead);
    const std::string before = row.Bases();
    row.Select(30, 30);
    row.view.caret = 31;
    const notices::CPasteBuffer buffer{0, "acg", 30};
    ASSERT_TRUE(row.editor.PasteText(buffer, true).ok());
    EXPECT_EQ(row.Bases().substr(30, 3), "ACG");
    EXPECT_EQ(row.Bases().size(), before.size() + 2);
    EXPECT_EQ(row.UndoCount(), 3u);
    EXPECT_EQ(row.view.caret, 33);
}

// A paste is one edit for the windows that hear of the row's edits, whatever its length: one
// piece for the letters it inserted and one range for all it changed, and the trace is laid
// out once for the samples its letters take.
TEST(RowPaste, TheWindowsHearOfAPasteOnce) {
    const std::string letters = "ACGTTGCAAC";
    const auto n = static_cast<std::int32_t>(letters.size());
    const struct {
        const char* what;
        std::int32_t at;  // -1: after the last base
        bool selected;    // the base at the place selected, and replaced by the first letter
    } cases[] = {{"at the caret", 40, false},
                 {"after the last base", -1, false},
                 {"over a selection", 30, true}};
    for (const auto& c : cases) {
        Row row(kForwardRead);
        const std::int32_t at = c.at < 0 ? row.editor.BaseCount() : c.at;
        std::string pasted = letters;
        if (c.selected) {
            row.Select(at, at);
            // A letter equal to the base would change nothing.
            pasted[0] = row.Bases()[static_cast<std::size_t>(at)] == 'A' ? 'C' : 'A';
        }
        ASSERT_TRUE(row.editor.PasteText({0, pasted, at}, true).ok()) << c.what;
        ASSERT_EQ(row.Bases().substr(static_cast<std::size_t>(at), letters.size()), pasted)
            << c.what;

        // Both windows hear the same: a replaced base first, then the inserted letters, then
        // the range.
        EXPECT_EQ(row.host.view.Codes(), row.host.frame.Codes()) << c.what;
        const std::vector<std::int32_t> expected =
            c.selected ? std::vector<std::int32_t>{notices::kEditPiece, notices::kEditPiece,
                                                   notices::kBasesEdited}
                       : std::vector<std::int32_t>{notices::kEditPiece, notices::kBasesEdited};
        EXPECT_EQ(row.host.frame.Codes(), expected) << c.what;
        const auto pieces = row.host.frame.Records<notices::CEditSnapshot>();
        ASSERT_FALSE(pieces.empty()) << c.what;
        const notices::CEditSnapshot& inserted = pieces.back();
        const std::int32_t firstInserted = c.selected ? at + 1 : at;
        EXPECT_EQ(inserted.kind, notices::kEditInsert) << c.what;
        EXPECT_EQ(inserted.first, firstInserted) << c.what;
        EXPECT_EQ(inserted.last, at + n - 1) << c.what;
        EXPECT_EQ(inserted.letters, pasted.substr(c.selected ? 1 : 0)) << c.what;
        const auto ranges = row.host.frame.Records<notices::BaseRangeNotice>();
        ASSERT_EQ(ranges.size(), 1u) << c.what;
        EXPECT_EQ(ranges[0].first, at) << c.what;
        EXPECT_EQ(ranges[0].last, at + n - 1) << c.what;

        EXPECT_EQ(row.host.blankShifts, 1) << c.what;
        EXPECT_EQ(row.host.trailingBlanks, -(n - (c.selected ? 1 : 0)) * kSamplesPerBase) << c.what;
    }
}

TEST(RowPaste, LettersOfAnotherKindAreRefused) {
    Row row(kForwardRead);
    const std::string before = row.Bases();
    const platform::Status pasted = row.editor.PasteText({0, "MKVLEFIQ", 10}, true);
    EXPECT_FALSE(pasted.ok());
    EXPECT_NE(pasted.reason().find("nucleotide"), std::string::npos);
    EXPECT_EQ(row.Bases(), before);
    EXPECT_EQ(row.UndoCount(), 0u);
    EXPECT_FALSE(row.editor.PasteText({0, "ACG", row.editor.BaseCount() + 1}, true).ok());

    CKySeqFrag protein(2, "MKV", "p", "p");
    EXPECT_TRUE(baserow::CheckPastedLetters(protein, "lefiq").ok());
    EXPECT_FALSE(baserow::CheckPastedLetters(protein, "MK1").ok());
}

class FailingClipboard : public baserow::TextClipboard {
public:
    bool PutText(const std::string&) override { return false; }
};

class KeptClipboard : public baserow::TextClipboard {
public:
    bool PutText(const std::string& letters) override {
        text = letters;
        return true;
    }
    std::string text;
};

TEST(RowClipboard, CopyTakesTheSelectedLettersAndCutNeedsTheCopy) {
    Row row(kForwardRead);
    KeptClipboard kept;
    EXPECT_FALSE(row.editor.CopyToClipboard(kept));  // no selection
    row.Select(14, 12);
    ASSERT_TRUE(row.editor.CopyToClipboard(kept));
    EXPECT_EQ(kept.text, row.Bases().substr(12, 3));
    row.Select(7, 7);
    ASSERT_TRUE(row.editor.CopyToClipboard(kept));
    EXPECT_EQ(kept.text, std::string(1, row.Bases()[7]));

    const std::string before = row.Bases();
    FailingClipboard failing;
    EXPECT_FALSE(row.editor.Cut(failing));
    EXPECT_EQ(row.Bases(), before);
    EXPECT_EQ(row.UndoCount(), 0u);
    EXPECT_TRUE(row.editor.Cut(kept));
    EXPECT_EQ(row.editor.GetUndoName(), "Delete");
}

TEST(RowPicture, ASelectionLimitsThePictureToItsPeaks) {
    const std::vector<std::int32_t> peaks{0, 9, 18, 27};
    const struct {
        std::int32_t first, last, points;
        std::int32_t from, to;
    } cases[] = {
        {0, 1, 40, 0, 10},   // from stays 0 at the first base
        {1, 2, 40, 8, 19},   // one position wider on each side
        {3, 2, 28, 17, 27},  // to stays at the last position
        {2, 9, 40, -1, -1},  // outside the peaks: no limit
    };
    for (const auto& c : cases) {
        const baserow::TraceRange range = baserow::PictureRange(peaks, c.first, c.last, c.points);
        EXPECT_EQ(range.from, c.from) << c.first;
        EXPECT_EQ(range.to, c.to) << c.first;
    }
}

}  // namespace
