// The vector entries' edits of the vector settings dialog and the integer fields of the trimmers'
// dialogs, without the dialogs.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "explorer/model/DialogIntegers.h"
#include "explorer/model/PolylinkerSites.h"
#include "explorer/model/TrimSettingsForms.h"
#include "sequencing/trim/ContaminationDesc.h"
#include "tests/explorer_model/PolylinkerTestSupport.h"

using explorer::EndTrimLine;
using explorer::EndTrimLines;
using explorer::EndTrimPiece;
using explorer::TakeDialogInteger;
using explorer::TakeEndTrimValue;
using explorer::VectorTrimFields;

using polylinker_test::MarksOf;

TEST(PolylinkerSites, MarksFollowEditsOfTheVector) {
    using Edit = std::function<void(CContaminationDesc&)>;
    // Each case edits a fresh entry built the same way. The marks text gives name@position in list
    // order, with a star for a checked mark, so the entry starts as "S2@2* E@5 S8@8*".
    struct Case {
        const char* name;
        Edit edit;
        std::string sequence;
        std::string marks;
    };
    // Both ends of a deletion count from 0 and are included: 4 to 5 takes the two Cs, and the mark
    // at 8 moves to 6. For 12 to 7 the ends are put in order and 12 is cut to 9, so the last three
    // bases go and the caret returned is 7.
    const Case cases[] = {
        {"an insertion point added twice exists once",
         [](CContaminationDesc& e) {
             // The new mark goes to the end of the list, already checked, although 6 lies before
             // 8: the list is not sorted by position. The second call leaves it as it is.
             explorer::AddInsertionPoint(e, 6);
             explorer::AddInsertionPoint(e, 6);
         },
         "AAGGCCTTAA", "S2@2* E@5 S8@8* S6@6*"},
        {"removing takes the first mark at the position, whatever its kind",
         [](CContaminationDesc& e) { EXPECT_TRUE(explorer::RemoveInsertionPoint(e, 5)); },
         "AAGGCCTTAA", "S2@2* S8@8*"},
        {"typed bases move the marks after the caret, an insertion point's name with it; "
         "invalid letters are skipped",
         [](CContaminationDesc& e) { EXPECT_EQ(explorer::InsertBases(e, 5, "a1c"), 7); },
         "AAGGCACCTTAA", "S2@2* E@5 S10@10*"},
        {"a text without a base changes nothing",
         [](CContaminationDesc& e) { EXPECT_EQ(explorer::InsertBases(e, 5, "1-*"), 5); },
         "AAGGCCTTAA", "S2@2* E@5 S8@8*"},
        {"deleting a range takes its marks; marks after it keep their bases",
         [](CContaminationDesc& e) { EXPECT_EQ(explorer::DeleteBases(e, 4, 5), 4); }, "AAGGTTAA",
         "S2@2* S6@6*"},
        {"a range past the end is clamped",
         [](CContaminationDesc& e) { EXPECT_EQ(explorer::DeleteBases(e, 12, 7), 7); }, "AAGGCCT",
         "S2@2* E@5"},
        {"checked marks are removed",
         [](CContaminationDesc& e) { EXPECT_EQ(explorer::RemoveCheckedSites(e), 2u); },
         "AAGGCCTTAA", "E@5"},
        {"select all checks every mark",
         [](CContaminationDesc& e) { EXPECT_TRUE(explorer::CheckAllSites(e, true)); }, "AAGGCCTTAA",
         "S2@2* E@5* S8@8*"},
        {"a click toggles one mark; a mark past the list is none",
         [](CContaminationDesc& e) {
             // Indexes count from 0 in list order: 1 checks E, 0 clears S2, and 3 is one past the
             // last of the three marks.
             EXPECT_TRUE(explorer::ToggleSite(e, 1));
             EXPECT_TRUE(explorer::ToggleSite(e, 0));
             EXPECT_FALSE(explorer::ToggleSite(e, 3));
         },
         "AAGGCCTTAA", "S2@2 E@5* S8@8*"},
        {"every mark is removed",
         [](CContaminationDesc& e) { EXPECT_EQ(explorer::RemoveAllSites(e), 3u); }, "AAGGCCTTAA",
         ""},
    };
    for (const Case& c : cases) {
        CContaminationDesc entry;
        // Setting the members directly leaves the entry unedited; the cases that keep the bases
        // rely on this when they expect IsSequenceEdited() to be false.
        entry.m_sequence = "AAGGCCTTAA";
        entry.m_length = 10;
        explorer::AddInsertionPoint(entry, 2);
        // Unlike the two insertion points this mark starts unchecked, so removing the checked
        // marks takes two and has one to leave behind.
        entry.AddMark(4, 4, 5, "E", false);
        explorer::AddInsertionPoint(entry, 8);
        c.edit(entry);
        EXPECT_EQ(entry.m_sequence, c.sequence) << c.name;
        // The length is stored beside the string, so an edit has to keep both in step: 12 after
        // two typed bases, 7 after the clamped deletion.
        EXPECT_EQ(entry.m_length, static_cast<std::int32_t>(c.sequence.size())) << c.name;
        EXPECT_EQ(MarksOf(entry), c.marks) << c.name;
        // Only a change of the bases counts as an edit of the vector's sequence.
        EXPECT_EQ(entry.IsSequenceEdited(), entry.m_sequence != "AAGGCCTTAA") << c.name;
    }
}

TEST(TrimSettingsForms, FieldsAndRanges) {
    struct Case {
        int controlId;
        const char* text;
        std::string reason;  // empty: taken
    };
    // Bounds are included: 1103 takes 25 and refuses 26. A number too large for 32 bits gets the
    // plain integer message, not a range, and spaces around 400 are ignored.
    const Case cases[] = {
        {1103, "25", ""},
        {1103, "26", "Please enter an integer between 0 and 25."},
        {1108, "0", "Please enter an integer between 1 and 2147483647."},
        {1115, " 400 ", ""},
        {1121, "101", "Please enter an integer between 1 and 100."},
        {1101, "-3", ""},  // checked only as an integer
        {1101, "3x", "Please enter an integer."},
        {1110, "99999999999", "Please enter an integer."},
    };
    int pieces = 0;
    for (const Case& c : cases) {
        const EndTrimPiece* found = nullptr;
        for (const EndTrimLine& line : EndTrimLines()) {
            for (const EndTrimPiece& piece : line.pieces) {
                // A piece with another id keeps what was found before, so the pointer stays null
                // only if no piece has the id.
                found = piece.controlId == c.controlId ? &piece : found;
            }
        }
        ASSERT_NE(found, nullptr) << c.controlId;
        const platform::Result<std::int32_t> value = TakeEndTrimValue(*found, c.text);
        EXPECT_EQ(value.reason(), c.reason) << c.controlId << " " << c.text;
    }
    // Every value of the settings has one control.
    for (const EndTrimLine& line : EndTrimLines()) {
        for (const EndTrimPiece& piece : line.pieces) {
            pieces += piece.member != nullptr ? 1 : 0;
        }
    }
    EXPECT_EQ(pieces, 22);
    EXPECT_EQ(VectorTrimFields().size(), 5u);
    EXPECT_FALSE(TakeDialogInteger("1.5"));
    EXPECT_EQ(TakeDialogInteger("+7").value(), 7);
}
