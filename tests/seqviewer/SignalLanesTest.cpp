/*
 * Hands molecules, one read from a GenBank entry and others built by hand, to the viewer and
 * checks how their features become signals in the lanes above the sequence. The checks follow the
 * data: the clipped signals that GetFeatures returns, the lanes a ribbon holds, then the painted
 * texts, strokes and pixels. The viewer gets a raw pointer, so a molecule is declared before its
 * viewer and outlives it. Layout has to run before rectangles or painted output are examined. A
 * last table sends single signals of different kinds through a test viewer and counts the strokes
 * each one leaves.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <set>
#include <string>

#include "moldata/model/KyFeature.h"
#include "platform/draw/RecordingDc.h"
#include "seqviewer/MolSeqManager.h"
#include "seqviewer/SignalLane.h"
#include "seqviewer/TranslationLane.h"
#include "tests/seqviewer/SeqViewerTestSupport.h"

namespace SequenceViewer {
namespace {

// The feature lanes of a ribbon, top to bottom.
std::vector<const CFLane*> FeatureLanes(const CRibbon& ribbon) {
    // The result borrows its pointers from the ribbon, so it must not be used once the ribbon is
    // gone. Lanes of other types fail the cast and drop out, while the rest keep the order of
    // Lanes().
    std::vector<const CFLane*> lanes;
    for (const auto& lane : ribbon.Lanes()) {
        if (const auto* features = dynamic_cast<const CFLane*>(lane.get())) {
            lanes.push_back(features);
        }
    }
    return lanes;
}

TEST(SignalLanes, FeaturesOfARealGenBankEntryAreDrawnAsSignals) {
    const auto molecule = ReadGenBankEntry("NC_005816.gb");
    // Without an entry there is nothing to show, so the test stops before the viewer is given a
    // null pointer.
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
    // The gene, its CDS and their regions cover the same symbols, and signals that share a lane
    // may not overlap, so they need at least three lanes.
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
            // Start plus length is one past the last symbol, so the bound is 180 although the
            // ribbon ends at 179: a signal starting at 170 may be at most 10 long.
            EXPECT_LE(signal.m_start + signal.m_length, 180);
            EXPECT_FALSE(signal.m_rect.IsRectEmpty());
            EXPECT_LE(signal.m_rect.Height(), lane->height);
            // Starting at i + 1 compares each pair of the lane once and never a signal with
            // itself.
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
    // MainLaneTop() is relative to the ribbon, so the ribbon's own top is added to get image rows.
    // The scan stops above the sequence lane, whose pixels must not count, and ends at the first
    // match.
    for (int y = top; y < top + ribbon->MainLaneTop() && !blue; ++y) {
        for (int x = viewer.NumberMargin(); x < image.width() && !blue; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Black text fails the blue bound and a white or light grey background fails the red
            // and green ones, so neither can pass for a signal.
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
    // Molecule positions count from 1 with both ends included, and a start above the end means the
    // feature runs through the origin: 95..100 and 1..5, 11 symbols in all.
    feature->m_start = 95;
    feature->m_end = 5;
    feature->m_name = "ori";
    molecule.m_features.push_back(std::move(feature));
    CMolSeqManager viewer(&molecule);
    viewer.ShowMolecule(50);

    CSignalList head;
    // The range is half-open and counted from 0, so this asks for symbols 0..49. Only the part
    // after the origin lies there: positions 1..5 become start 0, length 5.
    ASSERT_TRUE(viewer.GetFeatures(0, 50, head));
    ASSERT_EQ(head.size(), 1U);
    EXPECT_EQ(head[0].m_start, 0);
    EXPECT_EQ(head[0].m_length, 5);
    CSignalList tail;
    ASSERT_TRUE(viewer.GetFeatures(50, 100, tail));
    ASSERT_EQ(tail.size(), 1U);
    // Position 95 is index 94, and the piece runs to the end of the molecule: 100 - 94 = 6
    // symbols.
    EXPECT_EQ(tail[0].m_start, 94);
    EXPECT_EQ(tail[0].m_length, 6);
    EXPECT_EQ(FeatureLanes(*viewer.GetRibbon(0)).size(), 1U);
    EXPECT_EQ(FeatureLanes(*viewer.GetRibbon(50)).size(), 1U);
}

TEST(SignalLanes, MoleculeKindsChooseTheStrands) {
    // Only nucleotides that are not RNA get two strands. The sequence letters are the same in each
    // case, so the kind and the RNA flag alone decide.
    const struct {
        int seqKind;
        int rna;
        bool two;
    } cases[] = {{CKyBioObj::nucleotides, 0, true},
                 {CKyBioObj::nucleotides, 1, false},
                 {CKyBioObj::aminoAcids, 0, false}};
    for (const auto& c : cases) {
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

namespace SequenceViewer {
namespace {

TEST(SignalLanes, ShapesOfEveryKind) {
    // One unlabelled feature of 10 positions in its own colour; its lines and teeth counted.
    constexpr COLORREF kColour = 0x2123456;
    // Zigzags and teeth are counted from the shape's width: a zigzag draws two strokes every
    // 4 pixels and a last one, teeth are 4 pixels wide.
    const struct {
        int kind;
        int markPosition;
        int lines;
        bool teeth;
    } cases[] = {
        {CSignal::kindLine, 0, 1, false},
        {CSignal::kindArrow, 0, 2, false},          // the line and its head
        {CSignal::kindArrowWithTick, 0, 3, false},  // tick, line and head
        {CSignal::kindZigzag, 0, 0, false},
        {CSignal::kindBracket, 0, 3, false},  // the line and two end ticks
        {CSignal::kindSite, 0, 1, false},
        {CSignal::kindSite, 14, 2, false},  // with a connector from the mark to the sequence
        {CSignal::kindTickLine, 0, 2, false},
        {CSignal::kindTeethUp, 0, 0, true},
        {CSignal::kindTeethDown, 0, 0, true},
        {0, 0, 0, false},  // an unknown kind draws nothing
    };
    for (const auto& c : cases) {
        // A new viewer for each case keeps the shapes of earlier kinds out of the counts.
        TestViewer viewer(std::string(40, 'a'), 40);
        auto feature = std::make_unique<CSignal>(10, 10, "", c.kind, 0, kColour, false);
        feature->m_mark_position = c.markPosition;
        viewer.features.Add(std::move(feature));
        viewer.resize(600, 200);
        viewer.Relayout(false);
        platform::RecordingDc dc;
        viewer.PaintView(dc);
        int lines = 0;
        int teeth = 0;
        for (const auto& op : dc.ops()) {
            // The colour tells the signal's strokes from other lines in the view. Only the low 24
            // bits are compared, so 0x2123456 matches as 0x123456 whatever the top byte holds
            // after drawing.
            if (op.kind == platform::RecordingDc::Op::Kind::polyline &&
                (op.pen.color & 0xFFFFFF) == (kColour & 0xFFFFFF)) {
                ++lines;
            }
            // Polygons are counted whatever their colour, so this relies on nothing else in the
            // view drawing one.
            if (op.kind == platform::RecordingDc::Op::Kind::polygon) {
                ++teeth;
            }
        }
        // The feature starts at symbol 10 and is 10 long, so its shape spans symbols 10 to 19.
        // Measuring the width here keeps the expected counts independent of the font.
        const int width =
            viewer.GetRibbon(0)->GetSymbolX(19, true) - viewer.GetRibbon(0)->GetSymbolX(10, false);
        // For a width of 80 this gives 1 + 2 * (81 / 4) = 41 strokes; at 78 the division drops to
        // 19 and leaves 39.
        const int expectedLines =
            c.kind == CSignal::kindZigzag ? 1 + 2 * ((width + 1) / 4) : c.lines;
        // Rounded up, so a partial tooth counts: 20 teeth for a width of 80, 21 for 81.
        const int expectedTeeth = c.teeth ? (width + 3) / 4 : 0;
        EXPECT_EQ(lines, expectedLines) << "kind " << c.kind;
        EXPECT_EQ(teeth, expectedTeeth) << "kind " << c.kind;
    }
}

}  // namespace
}  // namespace SequenceViewer
