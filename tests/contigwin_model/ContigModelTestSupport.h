#pragma once

// Contigs for the working copy's tests: small ones laid out by hand as text over columns, a
// host that answers the edit guards and counts beeps, the alignment read back as text, and the
// comparison of the project's reads with the rows a saved window shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contigwin/model/ContigWorkingCopy.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/KySeqProject.h"

namespace contig_test {

// The id of every hand-made contig; its fragments have the keys 1, 2, ... in row order.
inline constexpr std::int32_t kContigId = 500;
// The effects of an edit the user makes in a row.
inline constexpr baserow::EditEffects kUserEdit{};

// Answers the edit question as the test sets (Yes unless told otherwise), and keeps the
// questions asked, the answers the contig took for all its rows and the beeps.
class FakeEditHost : public contigwin::ContigEditHost {
public:
    baserow::AssemblyAnswer AskAssemblyEdit(const std::string& question,
                                            const std::string& objectWord) override {
        questions.push_back(question + "|" + objectWord);
        return answer;
    }
    bool AskFeatureMapEdit(const std::string&) override { return true; }
    void Beep() override { ++beeps; }
    void EditPermissionAnswered(bool editable) override { answered.push_back(editable); }

    baserow::AssemblyAnswer answer{true, false};
    std::vector<std::string> questions;
    std::vector<bool> answered;
    std::int32_t beeps = 0;
};

// A contig of one placed read per row, each row its text over the columns with blanks before
// it ({"ACGTAC", "   TACGGA"}); the reads have synthetic traces as a sequence-file import
// gives them, and the consensus is built from them.
std::unique_ptr<CKyContig> HandContig(const std::vector<std::string>& rows);

// Three overlapping reads laid out by hand over 190 columns, long enough to zoom into in the
// contig graph, each placement with an item id of its own (100 + its key) as a project gives.
std::unique_ptr<CKyContig> ThreeReadGraphContig();

// The fragment rows as text over the columns, then the consensus after "=".
std::vector<std::string> Layout(const contigwin::ContigWorkingCopy& copy);

// What a user sees of the contig: the rows over their columns, their names and the consensus.
std::vector<std::string> Seen(const contigwin::ContigWorkingCopy& copy);

// Every row stands where its placement says, covers its text, carries the blanks of its
// columns, and the consensus row holds the contig's consensus as long as the placements reach.
void ExpectConsistent(const contigwin::ContigWorkingCopy& copy);

// The text without its gaps ('-').
std::string WithoutGaps(const std::string& text);

// A read's bases, without gaps, in the read's own direction, each with the peak of the read's
// trace it stands on (its index among the read's called bases, or BASE_INSERTED for a base the
// user inserted): what a row or a read window shows of the read.
struct ReadAsShown {
    std::string bases;
    std::vector<std::int32_t> peaks;
    bool operator==(const ReadAsShown&) const = default;
};

// The read of the row as the row shows it.
ReadAsShown ShownRead(const contigwin::ContigWorkingCopy& copy, const contigwin::ContigRow& row);

// Every row's read in the project (what read windows, exports and new assemblies use) holds
// the bases the row shows, on the same peaks: what a save of the window must leave.
::testing::AssertionResult ReadsEqualRows(const CKySeqProject& project,
                                          const contigwin::ContigWorkingCopy& copy);

// Of the reads before the one that ends last in the contig's list, the one that shares the most
// columns with it and ends before it: a read whose letters open columns in the reads across
// them. Null when no such read stands in the contig.
const CKySeqFragPos* ReadBesideTheLast(const CKyContig& contig);

}  // namespace contig_test
