// Base edits carried through a contig: an edit of the consensus row into the fragment rows that
// cover it, an edit of a fragment row into the placements of the others and the consensus.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ContigModelTestSupport.h"
#include "baserow/model/RowKeys.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "platform/Message.h"

namespace {

using contig_test::ExpectConsistent;
using contig_test::HandContig;
using contig_test::kUserEdit;
using contig_test::Layout;
using contigwin::ContigWorkingCopy;

struct EditCase {
    const char* name;
    std::vector<std::string> rows;
    std::int32_t key;  // the edited row: a fragment's key, or the contig's id
    std::function<void(baserow::RowEditor&)> edit;
    std::vector<std::string> expected;  // Layout after the edit
};

std::function<void(baserow::RowEditor&)> Delete(std::int32_t a, std::int32_t b) {
    return [a, b](baserow::RowEditor& e) { e.DeleteRange(a, b, kUserEdit); };
}

std::function<void(baserow::RowEditor&)> Replace(std::int32_t at, char letter) {
    return [at, letter](baserow::RowEditor& e) { e.ReplaceRange(at, at, letter, kUserEdit); };
}

std::function<void(baserow::RowEditor&)> Paste(std::int32_t at, std::string text) {
    return [at, text](baserow::RowEditor& e) {
        ASSERT_TRUE(e.PasteText({0, text, at}, true).ok());
    };
}

void RunCases(const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        contig_test::FakeEditHost host;
        ContigWorkingCopy copy(host);
        copy.Load(*HandContig(c.rows));
        EXPECT_TRUE(copy.EditRow(c.key, c.edit));
        EXPECT_EQ(Layout(copy), c.expected);
        ExpectConsistent(copy);
        EXPECT_TRUE(copy.IsChanged());
        EXPECT_TRUE(copy.Contig().IsChanged());
    }
}

constexpr std::int32_t kConsensus = contig_test::kContigId;

TEST(ConsensusEditTest, CarriedIntoTheRowsThatCoverIt) {
    // Two reads: A over columns 0-5, B over 4-9.
    const std::vector<std::string> rows = {"ACGTAC", "    ACCGTT"};
    RunCases({
        {"a column inside one fragment and before another: the later one moves left",
         rows,
         kConsensus,
         Delete(2, 2),
         {"ACTAC", "   ACCGTT", "=ACTACCGTT"}},
        {"a column inside the later fragment only: the earlier one keeps its place",
         rows,
         kConsensus,
         Delete(8, 8),
         {"ACGTAC", "    ACCGT", "=ACGTACCGT"}},
        {"a range from before a fragment into it cuts its first bases",
         rows,
         kConsensus,
         Delete(3, 5),
         {"ACG", "   CGTT", "=ACGCGTT"}},
        {"a range from inside a fragment that is not the last past its end",
         rows,
         kConsensus,
         Delete(5, 6),
         {"ACGTA", "    AGTT", "=ACGTAGTT"}},
        {"a replacement changes the first base of the range in each covering row",
         rows,
         kConsensus,
         Replace(4, 'T'),
         {"ACGTTC", "    TCCGTT", "=ACGTTCCGTT"}},
        {"a letter after the last column goes to the end of the last placement",
         rows,
         kConsensus,
         Paste(10, "G"),
         {"ACGTAC", "    ACCGTTG", "=ACGTACCGTTG"}},
        {"a letter inside two fragments goes into both",
         rows,
         kConsensus,
         Paste(5, "T"),
         {"ACGTATC", "    ATCCGTT", "=ACGTATCCGTT"}},
        {"letters before a fragment push it right, in their order",
         rows,
         kConsensus,
         Paste(2, "GC"),
         {"ACGCGTAC", "      ACCGTT", "=ACGCGTACCGTT"}},
    });
}

TEST(FragmentEditTest, MovesTheOthersOnlyWhereAColumnComesOrGoes) {
    // A over 0-9, N nested inside A over 2-4, B over 8-13 (the last placement).
    const std::vector<std::string> rows = {"ACGTACGTAC", "  GTA", "        ACCCAT"};
    RunCases({
        {"a base A alone covers: its column goes, B moves left, N nested before it stays",
         rows,
         1,
         Delete(6, 6),
         {"ACGTACTAC", "  GTA", "       ACCCAT", "=ACGTACTACCCAT"}},
        {"a base of the last placement where A covers too: the last column goes",
         rows,
         3,
         Delete(0, 0),
         {"ACGTACGTAC", "  GTA", "        CCCAT", "=ACGTACGTMCCAT"}},
        {"a base where B covers too, of a fragment that does not end last: no column goes",
         rows,
         1,
         Delete(8, 8),
         {"ACGTACGTC", "  GTA", "        ACCCAT", "=ACGTACGTMCCCAT"}},
        {"a base inserted where B covers too: no column comes",
         rows,
         1,
         Paste(9, "T"),
         {"ACGTACGTATC", "  GTA", "        ACCCAT", "=ACGTACGTAYCCAT"}},
        {"a base inserted where A alone covers: B moves right, N stays",
         rows,
         1,
         Paste(6, "T"),
         {"ACGTACTGTAC", "  GTA", "         ACCCAT", "=ACGTACTGTACCCAT"}},
        {"a replacement recomputes its column from every copy there",
         rows,
         1,
         Replace(3, 'C'),
         {"ACGCACGTAC", "  GTA", "        ACCCAT", "=ACGYACGTACCCAT"}},
        {"a column left with gaps only is a gap column",
         rows,
         1,
         Replace(6, '-'),
         {"ACGTAC-TAC", "  GTA", "        ACCCAT", "=ACGTAC-TACCCAT"}},
    });
}

TEST(FragmentEditTest, AnInsertedColumnOpensAGapInTheFragmentsAcrossIt) {
    RunCases({
        // A ends a column before B, the later in the list: the letter makes A end with B, B
        // stays the last placement, and the column the letter adds opens a gap in B.
        {"gap in the fragment across the new column",
         {"ACGTA", "  GTAC"},
         1,
         Paste(3, "A"),
         {"ACGATA", "  G-TAC", "=ACGATAC"}},
        // A ends with B: the letter makes A the one that ends last, which takes it alone, as
        // the last placement does; B keeps its letters and the consensus follows the copies.
        {"no gap once the edited fragment ends last",
         {"ACGTAC", "  GTAC"},
         1,
         Paste(3, "A"),
         {"ACGATAC", "  GTAC", "=ACGWWMC"}},
    });
}

TEST(ConsensusEditTest, RefusedWhileEditingIsNotAllowed) {
    contig_test::FakeEditHost host;
    ContigWorkingCopy copy(host);
    copy.Load(*HandContig({"ACGTAC", "    ACCGTT"}));
    const std::vector<std::string> before = Layout(copy);
    copy.SetEditingAllowed(false, true);
    EXPECT_FALSE(copy.EditRow(kConsensus, Delete(2, 2)));
    EXPECT_FALSE(copy.EditRow(1, Replace(0, 'T')));
    EXPECT_EQ(Layout(copy), before);
    EXPECT_EQ(host.beeps, 2);
    EXPECT_FALSE(copy.IsChanged());
}

// Keeps the codes of the notices a row sends to the working copy that holds it.
class NoticeRecorder final : public platform::ImmediateMessageSink {
public:
    platform::MessageResult Send(platform::Message message) override {
        codes.push_back(static_cast<std::int32_t>(message.wParam));
        return 1;
    }
    std::vector<std::int32_t> codes;
};

TEST(RowNoticeTest, AnEditKeyTellsTheWorkingCopyOnlyThePiecesItCarries) {
    const struct {
        baserow::EditContextKind kind;
        int key;
    } cases[] = {
        {baserow::EditContextKind::kContigConsensus, 'G'},
        {baserow::EditContextKind::kContigConsensus, baserow::kVkBack},
        {baserow::EditContextKind::kContigFragment, 'T'},
        {baserow::EditContextKind::kContigFragment, baserow::kVkDelete},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto contig = HandContig({"ACGTAC"});
        contig_test::FakeEditHost host;
        NoticeRecorder workingCopy;
        contigwin::ContigRow row(*contig->m_placed.front(), "row", c.kind, workingCopy, host);
        row.Editor().SetEditPermission(1, true);
        row.SetCaretPos(2, baserow::CaretSide::kBefore);
        EXPECT_EQ(row.Editor().HandleKey(c.key, {}), 1);
        EXPECT_EQ(workingCopy.codes, std::vector<std::int32_t>{notices::kEditPiece});
    }
}

}  // namespace
