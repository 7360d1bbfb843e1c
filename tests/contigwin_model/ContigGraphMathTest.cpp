// The contig graph's arithmetic: ruler steps and labels, the scale and zoom limits, the move
// limits of a placed read against the others, and the values of the consensus weight strip.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ContigModelTestSupport.h"
#include "contigwin/model/ContigGraphMath.h"
#include "contigwin/model/ContigWeights.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "records/contigwin/WeightTable.h"
#include "sequencing/contig/KyContig.h"

namespace {

using namespace contigwin;

TEST(ContigGraphMathTest, RulerStepsAndLabels) {
    struct Case {
        std::int32_t first, last;
        double zoom;
        std::int32_t step;
    };
    for (const Case& c : std::vector<Case>{{0, 10, 1.0, 1},
                                           {0, 99, 1.0, 5},
                                           {0, 500, 1.0, 50},
                                           {0, 5000, 1.0, 500},
                                           {100, 600, 1.0, 50},
                                           {0, 500, 0.5, 100},
                                           {0, 500, 0.3, 150}}) {
        EXPECT_EQ(RulerTickStep(c.first, c.last, c.zoom), c.step) << c.first << ".." << c.last;
    }

    // 5 000 columns on 801 pixels at zoom 1: "1" at column 0, then every 500th column.
    const double width = GraphColumnWidth(801, 1.0, 5000);
    const VisibleColumns all = ComputeVisibleColumns(0, 5000, 801, width, 1.0);
    EXPECT_EQ(all, (VisibleColumns{0, 5000, 800}));
    const std::vector<RulerLabel> labels = RulerLabels(all, 500, width);
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels.front(), (RulerLabel{"1", 0}));
    EXPECT_EQ(labels[1], (RulerLabel{"500", 80}));
    EXPECT_EQ(labels.back(), (RulerLabel{"5000", 800}));

    // On 120 pixels the labels closer than 20 pixels are left out.
    const double narrow = GraphColumnWidth(120, 1.0, 5000);
    std::vector<std::string> texts;
    for (const RulerLabel& l :
         RulerLabels(ComputeVisibleColumns(0, 5000, 120, narrow, 1.0), 500, narrow)) {
        texts.push_back(l.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "1000", "2000", "3000", "4000", "5000"}));
}

TEST(ContigGraphMathTest, ScaleAndZoomLimits) {
    EXPECT_DOUBLE_EQ(GraphColumnWidth(800, 2.0, 400), 4.0);
    EXPECT_DOUBLE_EQ(GraphRowHeight(300, 1.0, 2), 100.0);
    // Zoomed, the visible columns end where the width does, and never past the consensus.
    EXPECT_EQ(ComputeVisibleColumns(100, 400, 800, 4.0, 2.0), (VisibleColumns{100, 300, 799}));
    EXPECT_EQ(ComputeVisibleColumns(350, 400, 800, 4.0, 2.0), (VisibleColumns{350, 400, 200}));
    EXPECT_EQ(ColumnAtPixel(10, 4.0, 100), 103);

    struct Case {
        double rowHeight;
        std::int32_t thickness;
        bool yIn, yOut;
    };
    for (const Case& c : std::vector<Case>{{1.0, 2, true, false},
                                           {17.4, 7, true, false},
                                           {18.75, 8, true, true},
                                           {75.0, 30, false, true}}) {
        EXPECT_EQ(ArrowThickness(c.rowHeight), c.thickness) << c.rowHeight;
        EXPECT_EQ(CanZoomYIn(c.thickness), c.yIn) << c.rowHeight;
        EXPECT_EQ(CanZoomYOut(c.thickness), c.yOut) << c.rowHeight;
    }
    EXPECT_TRUE(CanZoomXIn(19.9));
    EXPECT_FALSE(CanZoomXIn(20.0));
}

TEST(ContigGraphMathTest, TrackingTipAndAutoScrollEdges) {
    // Strictly inside the window, less than 10 pixels from an edge.
    struct Edge {
        std::int32_t x;
        int direction;
    };
    for (const Edge& e : std::vector<Edge>{
             {0, 0}, {1, -1}, {9, -1}, {10, 0}, {300, 0}, {590, 0}, {591, 1}, {599, 1}, {600, 0}}) {
        EXPECT_EQ(AutoScrollDirection(e.x, 600), e.direction) << e.x;
    }
    struct Tip {
        std::optional<DragPosition> drag;
        std::optional<std::pair<std::int32_t, std::int32_t>> selection;
        std::string text;
    };
    for (const Tip& t : std::vector<Tip>{
             {DragPosition{9, 109, -3}, std::pair{1, 5},
              "New position: left: 10, right: 110, shift: -3"},
             {std::nullopt, std::pair{10, 21}, "Sel: 11 : 21"},
             {std::nullopt, std::nullopt, "No selection"},
         }) {
        EXPECT_EQ(TrackingTipText(t.drag, t.selection), t.text);
    }
}

TEST(ContigGraphMathTest, MoveLimitsKeepEveryColumnCovered) {
    struct Case {
        std::vector<std::string> rows;
        std::size_t moved;
        MoveLimits limits;
    };
    const std::vector<Case> cases{
        // Covered everywhere by the others: anywhere from the leftmost start to the rightmost end.
        {{"ACGTACGTACGTACGT", "   TACGTA", "        ACGTAC"}, 1, {-1, 16}},
        // The middle read alone covers columns 8..9: it must keep them.
        {{"ACGTACGT", "     ACGTACGT", "          CGTACG"}, 1, {9, 9}},
        // The first read alone covers its left end, which it may give up moving right.
        {{"ACGTACGTAC", "      GTACGTAC"}, 0, {5, 14}},
        // The last read's right end likewise.
        {{"ACGTACGTAC", "      GTACGTAC"}, 1, {-1, 10}},
    };
    for (const Case& c : cases) {
        contig_test::FakeEditHost host;
        const auto contig = contig_test::HandContig(c.rows);
        const CKySeqFragPos& p = *contig->m_placements[c.moved];
        const MoveLimits limits = ComputeMoveLimits(*contig, p);
        EXPECT_EQ(limits, c.limits) << c.rows[c.moved];
        const ShiftRange range = MoveDialogRange(limits, p);
        EXPECT_EQ(CanMoveBy(limits, p, -1), range.least <= -1) << c.rows[c.moved];
        EXPECT_EQ(CanMoveBy(limits, p, 1), range.greatest >= 1) << c.rows[c.moved];
        // Every shift, clamped, is one the contig takes.
        for (std::int32_t shift = -20; shift <= 20; ++shift) {
            const std::int32_t clamped = ClampMoveShift(limits, p, shift);
            EXPECT_GE(clamped, range.least);
            EXPECT_LE(clamped, range.greatest);
            ContigWorkingCopy copy{host};
            copy.Load(*contig);
            EXPECT_TRUE(copy.MoveFragment(p.m_key, clamped).ok())
                << c.rows[c.moved] << " by " << shift << " clamped " << clamped;
        }
    }
}

TEST(ContigGraphMathTest, WeightsAreTheMeanPairWeightOfEachColumn) {
    const CWeightTable table;
    auto contig = contig_test::HandContig({"AAC-T", "TAG-", "    TTT"});
    // The consensus as the user may have edited it.
    contig->m_consensus = "AAC-TTT";
    ContigWeights weights;
    weights.Recalc(*contig, table);
    // A against A (+10) and T against A (-9) give 0.5; a gap against a gap 0; T alone +10.
    EXPECT_EQ(weights.Values(), (std::vector<double>{0.5, 10, 0.5, 0, 10, 10, 10}));
    EXPECT_EQ(weights.Minimum(), 0.0);
    EXPECT_EQ(weights.Maximum(), 10.0);

    // The consensus grows by an insertion: the strip grows and its last column is computed.
    contig->m_placements[2]->m_end += 1;
    contig->m_placed[2]->m_sequence += "G";
    contig->m_consensus += "C";
    weights.Recalc(*contig, table, 5);
    EXPECT_EQ(weights.Values().size(), 8u);
    EXPECT_EQ(weights.Value(7), -9.0);
    EXPECT_EQ(weights.Minimum(), -9.0);
    // A column range alone: the others keep their values, and the range only widens.
    contig->m_consensus[0] = 'T';
    weights.Recalc(*contig, table, 0, 1);
    EXPECT_EQ(weights.Value(0), 0.5);
    EXPECT_EQ(weights.Value(1), 10.0);
    EXPECT_EQ(weights.Maximum(), 10.0);
}

// Each column's value is the mean of the table's weights of the covering reads' symbols against
// the consensus symbol there, whatever the symbols (IUPAC codes, lower case, bytes the table does
// not hold) and whatever weights the table was given; a placement whose id another placement
// bears too reads the first copy of that id.
TEST(ContigGraphMathTest, WeightsFollowTheTableForEverySymbol) {
    CWeightTable table;
    table.SetWeight('A', 'T', 3);
    table.SetWeight('R', '-', 7);
    table.SetWeight('N', 'N', -4);
    table.SetWeight('Y', 'C', 1);
    auto contig = contig_test::HandContig({"AAAAAAAA", "  CCCCCCCC", "    GGGGGG"});
    contig->m_placed[0]->m_sequence = "ATRN-aC*";
    contig->m_placed[1]->m_sequence = "TYNn-RAx";
    contig->m_placed[2]->m_sequence = "\xB0-NRTc";
    auto twin = std::make_unique<CKySeqFragPos>(*contig->m_placements[0]);
    twin->m_start = 3;
    twin->m_end = 10;
    contig->m_placements.push_back(std::move(twin));
    contig->m_consensus = "ATNCR-YnT*a";
    ContigWeights weights;
    weights.Recalc(*contig, table);

    std::vector<double> expected;
    for (std::int32_t c = 0; c < static_cast<std::int32_t>(contig->m_consensus.size()); ++c) {
        std::int64_t sum = 0;
        std::int32_t count = 0;
        for (const auto& p : contig->m_placements) {
            const std::string& text = contig->FindPlacedFragment(*p)->m_sequence;
            if (p->m_start <= c && c <= p->m_end &&
                c - p->m_start < static_cast<std::int32_t>(text.size())) {
                sum += table.GetWeight(text[static_cast<std::size_t>(c - p->m_start)],
                                       contig->m_consensus[static_cast<std::size_t>(c)]);
                ++count;
            }
        }
        expected.push_back(count > 0 ? static_cast<double>(sum) / count : 0.0);
    }
    EXPECT_EQ(weights.Values(), expected);
}

}  // namespace
