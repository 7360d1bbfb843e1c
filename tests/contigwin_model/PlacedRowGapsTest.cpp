// A contig row's placement gaps taken out before its edits go into its read, on the twenty
// mutation reads after a long paste into one read's row (every read across it then holds a run
// of gaps): the sweep over the row's operations leaves every row, its bases, base map and
// recorded edits, as deleting the gaps one after another leaves it; and the table of positions
// converts every position of a row with recorded deletions as the row itself converts it.
// On small rows made by hand, the sweep refuses every row whose operations or gaps are not as it
// needs them, at the edge of each of its conditions, and the gaps then go one after another.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "ContigModelTestSupport.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/EditPositions.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/fragment/KySeqFragPos.h"
#include "sequencing/fragment/PlacedRowGaps.h"
#include "tests/support/AssembledProject.h"

namespace placed_row_gaps {

using contigwin::ContigWorkingCopy;

constexpr std::size_t kReads = 20;
constexpr int kPastedBases = 600;
// Every so many bases of a row, a base deleted in its copy (applied-state editing).
constexpr std::int32_t kDeletionEvery = 37;

constexpr std::uint32_t kSeed = 20261217u;

std::string RandomBases(int n) {
    std::mt19937 rng(kSeed);
    std::uniform_int_distribution<int> pick(0, 3);
    std::string bases;
    for (int i = 0; i < n; ++i) {
        bases += "ACGT"[pick(rng)];
    }
    return bases;
}

// What taking out the gaps may change in a row.
struct RowState {
    std::string sequence;
    std::string complement;
    std::vector<std::int32_t> map;
    std::vector<std::tuple<int, std::int32_t, std::int32_t, std::string, std::vector<std::int32_t>>>
        operations;
    std::int32_t opsApplied = 0;
    std::int32_t length = 0;

    explicit RowState(const CKySeqFrag& row)
        : sequence(row.m_sequence),
          complement(row.m_complement),
          map(row.m_base_map),
          opsApplied(row.m_ops_applied),
          length(row.m_length) {
        for (const auto& op : row.m_operations) {
            operations.emplace_back(op->m_kind, op->m_first, op->m_last, op->m_bases,
                                    op->m_map_part);
        }
    }
    bool operator==(const RowState&) const = default;
};

// A row's copy as the contig's save reads it: edited in the applied state, operations sorted.
std::unique_ptr<CKySeqFrag> RowCopy(const CKySeqFrag& fragment) {
    auto row = std::make_unique<CKySeqFrag>(fragment, nullptr);
    row->SetEditFlags(kEditSamplesForInserts | kEditApplied);
    row->SortOperations();
    return row;
}

class PlacedRowGapsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { assembled = test_support::AssembleFirstMutationReads(kReads); }
    static void TearDownTestSuite() { assembled.reset(); }

    void SetUp() override {
        ASSERT_NE(assembled, nullptr);
        const CKyContig* contig = test_support::FirstAssembledContig(*assembled);
        ASSERT_NE(contig, nullptr);
        copy.Load(*contig);
        ASSERT_FALSE(copy.FragmentRows().empty());
        // A paste into the middle of the first row.
        const CKySeqFrag& target = copy.FragmentRows().front()->Fragment();
        const auto middle = static_cast<std::int32_t>(target.m_sequence.size() / 2);
        const std::string bases = RandomBases(kPastedBases);
        ASSERT_TRUE(copy.EditRow(target.m_key, [&](baserow::RowEditor& e) {
            ASSERT_TRUE(e.PasteText({0, bases, middle}, true).ok());
        }));
    }

    const CKySeqFragPos& PlacementOf(const CKySeqFrag& fragment) const {
        return *copy.Contig().FindPlacementByKey(fragment.m_key);
    }

    static std::unique_ptr<test_support::AssembledProject> assembled;
    contig_test::FakeEditHost host;
    ContigWorkingCopy copy{host};
};

std::unique_ptr<test_support::AssembledProject> PlacedRowGapsTest::assembled;

TEST_F(PlacedRowGapsTest, TheSweepLeavesEveryRowAsTheGapsDeletedOneAfterAnotherLeaveIt) {
    int rowsWithRunsOfGaps = 0;
    for (const auto& shown : copy.FragmentRows()) {
        const CKySeqFrag& fragment = shown->Fragment();
        SCOPED_TRACE(fragment.m_id);
        auto swept = RowCopy(fragment);
        auto oneByOne = RowCopy(fragment);
        const std::size_t operations = swept->m_operations.size();
        ASSERT_TRUE(PlacedRowGaps(*swept, PlacementOf(fragment)).TakeOutInOneSweep());
        PlacedRowGaps(*oneByOne, PlacementOf(fragment)).TakeOutOneByOne();
        EXPECT_EQ(RowState(*swept), RowState(*oneByOne));
        rowsWithRunsOfGaps += 2 * operations >= static_cast<std::size_t>(kPastedBases) ? 1 : 0;
    }
    EXPECT_GE(rowsWithRunsOfGaps, 10) << "the paste reaches across other reads";
}

TEST_F(PlacedRowGapsTest, TheTableConvertsPositionsAsTheRowDoes) {
    for (const auto& shown : copy.FragmentRows()) {
        const CKySeqFrag& fragment = shown->Fragment();
        SCOPED_TRACE(fragment.m_id);
        auto row = RowCopy(fragment);
        for (auto p = static_cast<std::int32_t>(row->m_sequence.size()) - 1; p >= 0;
             p -= kDeletionEvery) {
            if (row->m_sequence[static_cast<std::size_t>(p)] != '-') {
                row->DeleteRange(p, p, 1, 1);
            }
        }
        row->SortOperations();
        const EditPositions table(row->m_operations);
        const auto reach =
            static_cast<std::int32_t>(row->m_sequence.size()) + row->CountRecordedDeletions() + 1;
        for (std::int32_t p = -1; p <= reach; ++p) {
            ASSERT_EQ(table.ToEdit(p), row->ToEditPosition(p)) << p;
            ASSERT_EQ(table.FromEdit(p), row->FromEditPosition(p)) << p;
        }
    }
}

// A read of twelve bases placed with gaps at columns 3, 4 and 9: the row ACG--TACG-TACGT, its
// gaps recorded as insertions of "-" at 3, 4 and 9; or at columns 0 and 13: -ACGTACGTACGT-.
const std::vector<std::int32_t> kGapsInside{3, 4, 9};
const std::vector<std::int32_t> kGapsAtTheEnds{0, 13};

CKySeqFragPos PlacementWithGaps(const std::vector<std::int32_t>& columns) {
    CKySeqFragPos placement;
    for (const std::int32_t column : columns) {
        placement.AddGap({column, 1});
    }
    return placement;
}

std::unique_ptr<CKySeqFrag> PlacedRow(const CKySeqFragPos& placement) {
    CKySeqFrag read(1, "ACGTACGTACGT", "read", "read");
    read.BuildBaseMap();
    return RowCopy(*read.MakePlacedCopy(placement));
}

// The operation that starts at `first`.
CFragmentOperation& OperationAt(CKySeqFrag& row, std::int32_t first) {
    for (const auto& op : row.m_operations) {
        if (op->m_first == first) {
            return *op;
        }
    }
    ADD_FAILURE() << "no operation at " << first;
    return *row.m_operations.front();
}

TEST(PlacedRowGapsSweep, RunsOnlyWhereItGivesWhatTheGapsOneAfterAnotherGive) {
    struct Case {
        const char* name;
        const std::vector<std::int32_t>& gaps;
        std::function<void(CKySeqFrag&)> change;
        bool sweeps;
    };
    const Case cases[] = {
        {"gaps side by side, operations one position long", kGapsInside, [](CKySeqFrag&) {}, true},
        {"gaps at the row's first and last position", kGapsAtTheEnds, [](CKySeqFrag&) {}, true},
        {"a letter typed over a gap, a base deleted before the gaps", kGapsInside,
         [](CKySeqFrag& row) {
             ASSERT_TRUE(row.ReplaceBase(3, 'T'));
             ASSERT_TRUE(row.DeleteRange(1, 1, 1, 1));
             row.SortOperations();
         },
         true},
        {"a row that keeps no record of its edits", kGapsInside,
         [](CKySeqFrag& row) { row.SetKeepsEditLog(false); }, false},
        {"a row edited in the unapplied state", kGapsInside,
         [](CKySeqFrag& row) { row.SetEditFlags(kEditSamplesForInserts); }, false},
        {"an operation that ends one position before it starts", kGapsInside,
         [](CKySeqFrag& row) {
             row.m_operations.insert(
                 row.m_operations.begin() + 2,
                 std::make_unique<CFragmentOperation>(CFragmentOperation::kindInsert, 6, 5, "",
                                                      std::vector<std::int32_t>{}));
         },
         false},
        {"an operation that ends on the next one's first position", kGapsInside,
         [](CKySeqFrag& row) {
             row.m_operations.insert(
                 row.m_operations.begin(),
                 std::make_unique<CFragmentOperation>(CFragmentOperation::kindReplace, 2, 3, "GT",
                                                      std::vector<std::int32_t>{2, BASE_INSERTED}));
         },
         false},
        {"a gap one position before the row", kGapsAtTheEnds,
         [](CKySeqFrag& row) {
             CFragmentOperation& gap = OperationAt(row, 0);
             gap.m_first = gap.m_last = -1;
         },
         false},
        {"a gap one position past the row, its map reaching there", kGapsAtTheEnds,
         [](CKySeqFrag& row) {
             CFragmentOperation& gap = OperationAt(row, 13);
             gap.m_first = gap.m_last = 14;
             row.m_base_map.push_back(BASE_INSERTED);
         },
         false},
        {"a gap at the row's last position, one past its map", kGapsAtTheEnds,
         [](CKySeqFrag& row) { row.m_base_map.pop_back(); }, false},
        {"a gap over a base of the read", kGapsInside,
         [](CKySeqFrag& row) { row.m_base_map[4] = 3; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CKySeqFragPos placement = PlacementWithGaps(c.gaps);
        const auto row = PlacedRow(placement);
        c.change(*row);
        const RowState before(*row);

        const auto copy = [&row] {
            auto same = std::make_unique<CKySeqFrag>(*row, nullptr);
            same->SetKeepsEditLog(row->KeepsEditLog());
            return same;
        };
        auto swept = copy();
        auto oneByOne = copy();
        auto taken = copy();
        ASSERT_EQ(RowState(*swept), before);
        ASSERT_EQ(swept->GetEditFlags(), row->GetEditFlags());

        const bool sweeps = PlacedRowGaps(*swept, placement).TakeOutInOneSweep();
        EXPECT_EQ(sweeps, c.sweeps);
        PlacedRowGaps(*oneByOne, placement).TakeOutOneByOne();
        PlacedRowGaps(*taken, placement).TakeOut();
        EXPECT_EQ(RowState(*taken), RowState(*oneByOne));
        EXPECT_EQ(RowState(*swept), sweeps ? RowState(*oneByOne) : before);
    }
}

}  // namespace placed_row_gaps
