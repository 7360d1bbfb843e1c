/*
 * Checks how a molecule's features become signals in the lanes of a ribbon, and how the molecule's
 * kind decides between one strand and two. The first case follows a real GenBank entry from layout
 * to painted text and pixels. The other two build small molecules in memory, one with a feature
 * that wraps past the last base, and look at the viewer's answers without painting.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <set>
#include <string>

#include "moldata/model/KyFeature.h"
#include "seqviewer/MolSeqManager.h"
#include "seqviewer/SignalLane.h"
#include "seqviewer/TranslationLane.h"
#include "tests/seqviewer_widgets/SeqViewerTestSupport.h"

namespace SequenceViewer {
namespace {

// The feature lanes of a ribbon, top to bottom.
std::vector<const CFLane*> FeatureLanes(const CRibbon& ribbon) {
    std::vector<const CFLane*> lanes;
    for (const auto& lane : ribbon.Lanes()) {
        // Lanes of other types fail the cast and are skipped. The pointers kept still belong to
        // the ribbon, so a caller that uses them must hold the ribbon meanwhile.
        if (const auto* features = dynamic_cast<const CFLane*>(lane.get())) {
            lanes.push_back(features);
        }
    }
    return lanes;
}

TEST(SignalLanes, FeaturesOfARealGenBankEntryAreDrawnAsSignals) {
    const auto molecule = ReadGenBankEntry("NC_005816.gb");
    ASSERT_NE(molecule, nullptr);
    CMolSeqManager viewer(molecule.get());
    viewer.ShowMolecule(60);
    viewer.resize(900, 600);
    viewer.show();
    viewer.Relayout(false);
    EXPECT_TRUE(viewer.IsTwoLinesMode());
    EXPECT_TRUE(viewer.IsCircular());

    // The ribbon at 120..179 lies inside the first gene, its CDS and several of their regions.
    const auto ribbon = viewer.GetRibbon(120);
    const std::vector<const CFLane*> lanes = FeatureLanes(*ribbon);
    // The gene, its CDS and a region share bases here, and signals may not meet within a lane, so
    // fewer than three lanes could not hold them.
    ASSERT_GE(lanes.size(), 3U);
    std::set<std::string> labels;
    for (const CFLane* lane : lanes) {
        EXPECT_EQ(lane->kind, CLane::kindAbove);
        const auto& laneSignals = lane->Signals();
        for (std::size_t i = 0; i < laneSignals.size(); ++i) {
            const CSignal& signal = *laneSignals[i];
            labels.insert(signal.m_label);
            EXPECT_EQ(signal.m_kind, CSignal::kindZigzag);
            // Clipped to the ribbon, laid out, and alone in its lane's space.
            EXPECT_GE(signal.m_start, 120);
            // Start plus length is one past the last base: a signal that runs to base 179 gives
            // 180, the largest value allowed.
            EXPECT_LE(signal.m_start + signal.m_length, 180);
            EXPECT_FALSE(signal.m_rect.IsRectEmpty());
            EXPECT_LE(signal.m_rect.Height(), lane->height);
            // Starting at i + 1 compares each pair once. Only left and right edges matter, since
            // signals of one lane share its height.
            for (std::size_t j = i + 1; j < laneSignals.size(); ++j) {
                const CRect& other = laneSignals[j]->m_rect;
                EXPECT_FALSE(BoxesMeet({signal.m_rect.left, signal.m_rect.right, 0},
                                       {other.left, other.right, 0}))
                    << signal.m_label << " meets " << laneSignals[j]->m_label;
            }
        }
    }
    // The lanes sit above the sequence lane.
    EXPECT_GT(ribbon->MainLaneTop(), 0);

    // Painted: every non-empty label as text, and dark blue shapes above the sequence.
    const std::vector<std::string> texts = PaintedTexts(viewer);
    for (const std::string& label : labels) {
        if (!label.empty()) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
        }
    }
    const QImage image = PaintImage(viewer);
    const int top = ribbon->Rect().top;
    bool blue = false;
    // MainLaneTop counts from the ribbon's top, so these rows end just above the sequence lane.
    // Columns start after the number margin, and both loops stop at the first match.
    for (int y = top; y < top + ribbon->MainLaneTop() && !blue; ++y) {
        for (int x = viewer.NumberMargin(); x < image.width() && !blue; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Blue must stand out from red and green, which rules out white, black and grey
            // pixels: black text has too little blue, a white background too much red.
            blue = c.blue() > 90 && c.red() < 60 && c.green() < 60;
        }
    }
    EXPECT_TRUE(blue);
}

TEST(SignalLanes, FeaturesAcrossTheOriginOfACircularMolecule) {
    CKyMol molecule;
    molecule.m_sequence = std::string(100, 'a');
    molecule.m_length = 100;
    molecule.m_linear = 0;
    auto feature = std::make_unique<CKyFeature>();
    // A start after the end means the feature crosses the origin. Positions count from 1 with both
    // ends included, so 95 to 5 covers 95..100 and 1..5, eleven bases in all.
    feature->m_start = 95;
    feature->m_end = 5;
    feature->m_name = "ori";
    molecule.m_features.push_back(std::move(feature));
    CMolSeqManager viewer(&molecule);
    viewer.ShowMolecule(50);

    CSignalList head;
    ASSERT_TRUE(viewer.GetFeatures(0, 50, head));
    ASSERT_EQ(head.size(), 1U);
    EXPECT_EQ(head[0].m_start, 0);
    EXPECT_EQ(head[0].m_length, 5);
    CSignalList tail;
    ASSERT_TRUE(viewer.GetFeatures(50, 100, tail));
    ASSERT_EQ(tail.size(), 1U);
    // Signals count from 0, so base 95 becomes 94, and 95..100 gives six bases. With the five at
    // the head, no base is lost or counted twice.
    EXPECT_EQ(tail[0].m_start, 94);
    EXPECT_EQ(tail[0].m_length, 6);
    EXPECT_EQ(FeatureLanes(*viewer.GetRibbon(0)).size(), 1U);
    EXPECT_EQ(FeatureLanes(*viewer.GetRibbon(50)).size(), 1U);
}

TEST(SignalLanes, MoleculeKindsChooseTheStrands) {
    // Two strands are expected only for nucleotides with m_rna at 0; either RNA or amino acids
    // gives a single line.
    const struct {
        int seqKind;
        int rna;
        bool two;
    } cases[] = {{CKyBioObj::nucleotides, 0, true},
                 {CKyBioObj::nucleotides, 1, false},
                 {CKyBioObj::aminoAcids, 0, false}};
    for (const auto& c : cases) {
        // Declared before the viewer, which is given its address, so it is destroyed after the
        // viewer in each round.
        CKyMol molecule;
        molecule.m_sequence = "acgtacgt";
        molecule.m_length = 8;
        molecule.m_seq_kind = c.seqKind;
        molecule.m_rna = c.rna;
        molecule.m_linear = 1;
        CMolSeqManager viewer(&molecule);
        viewer.ShowMolecule(50);
        EXPECT_EQ(viewer.IsTwoLinesMode(), c.two) << c.seqKind << " " << c.rna;
        EXPECT_FALSE(viewer.IsCircular());
    }
}

}  // namespace
}  // namespace SequenceViewer
