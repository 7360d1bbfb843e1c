#include "seqviewer/model/SignalLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace SequenceViewer {
namespace {

TEST(SignalLayout, FeaturesAreClippedToTheRibbon) {
    // The ribbon holds 50..59.
    const struct {
        SignalSpan signal;
        std::optional<SignalSpan> clipped;
    } cases[] = {
        {{52, 3}, SignalSpan{52, 3}},  {{45, 10}, SignalSpan{50, 5}},
        {{55, 10}, SignalSpan{55, 5}}, {{40, 30}, SignalSpan{50, 10}},
        {{45, 5}, SignalSpan{50, 1}},  // ends just before the ribbon: one position
        {{60, 4}, SignalSpan{60, 1}},  // starts at its end: one position
        {{40, 5}, std::nullopt},       // further before it: refused
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClipSignalToRibbon(c.signal, 50, 10), c.clipped)
            << c.signal.start << "+" << c.signal.length;
    }
}

TEST(SignalLayout, CellsCountGroupGaps) {
    EXPECT_EQ(CellsFor(0, 10, 25), 0);
    EXPECT_EQ(CellsFor(10, 10, 25), 11);
    EXPECT_EQ(CellsFor(25, 10, 25), 27);
    EXPECT_EQ(CellsFor(20, 10, 20), 21);  // the ribbon's last symbol ends no group
    EXPECT_EQ(CellsFor(7, 0, 25), 7);
    EXPECT_EQ(RowCells(25, 10), 28);
    EXPECT_EQ(RowCells(25, 0), 25);
}

TEST(SignalLayout, LabelsWidenBoxesWithinTheRibbon) {
    const struct {
        SignalBox box;
        int label;
        SignalBox widened;
    } cases[] = {
        {{10, 40, 9}, 20, {10, 40, 9}},   // the label fits
        {{10, 20, 9}, 30, {10, 40, 9}},   // widened to the right
        {{80, 90, 9}, 30, {70, 100, 9}},  // would pass the content: ends at the last symbol
        {{5, 10, 9}, 200, {0, 100, 9}},   // never left of 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WidenForLabel(c.box, c.label, 100, 100), c.widened) << c.box.left;
    }
}

TEST(SignalLayout, TouchingBoxesMeet) {
    EXPECT_TRUE(BoxesMeet({0, 10, 0}, {10, 20, 0}));
    EXPECT_TRUE(BoxesMeet({5, 15, 0}, {0, 30, 0}));
    EXPECT_FALSE(BoxesMeet({0, 10, 0}, {11, 20, 0}));
    EXPECT_FALSE(BoxesMeet({21, 30, 0}, {11, 20, 0}));
}

TEST(SignalLayout, CodonsCutByTheRibbonGetDots) {
    const std::string dot(1, kCutCodonDot);
    const struct {
        int position;
        SignalSpan span;
        std::string label;
    } cases[] = {
        {12, {12, 3}, "Lys"},
        {9, {10, 2}, dot + "Lys"},
        {18, {18, 2}, "Lys" + dot},
        {8, {10, 1}, dot + "Lys"},
    };
    for (const auto& c : cases) {
        const CodonCut cut = ClipCodon(c.position, 10, 10);
        EXPECT_EQ(cut.span, c.span) << c.position;
        EXPECT_EQ(CodonLabel("Lys", cut), c.label) << c.position;
    }
    EXPECT_EQ(CodonLabel("", ClipCodon(9, 10, 10)), "");  // a codon with a blank
    // A label wider than the visible part of a codon cut by the ribbon's start ends at the
    // codon's right edge; elsewhere it grows to the right.
    EXPECT_EQ(WidenCodon({0, 8, 9}, 20, true), (SignalBox{-12, 8, 9}));
    EXPECT_EQ(WidenCodon({30, 38, 9}, 20, false), (SignalBox{30, 50, 9}));
    EXPECT_EQ(ClipCodon(21, 10, 10).span.length, -1);  // past the ribbon: the lane drops it
}

TEST(SignalLayout, TranslationRangesShowWhichEndsAreInside) {
    // The ribbon holds 10..19; a lower range has its origin at the right end.
    const struct {
        SignalSpan range;
        bool lower;
        SignalSpan span;
        int kind;
    } cases[] = {
        {{12, 6}, false, {12, 6}, 3},  {{5, 10}, false, {10, 5}, 2}, {{5, 10}, true, {10, 5}, 7},
        {{15, 10}, false, {15, 5}, 7}, {{15, 10}, true, {15, 5}, 2}, {{0, 30}, false, {10, 10}, 1},
    };
    for (const auto& c : cases) {
        const RangeCut cut = ClipTranslationRange(c.range, c.lower, 10, 10);
        EXPECT_EQ(cut.span, c.span) << c.range.start << (c.lower ? " lower" : "");
        EXPECT_EQ(cut.kind, c.kind) << c.range.start << (c.lower ? " lower" : "");
    }
}

// The lanes top to bottom as "kind:member,member".
std::vector<std::string> Describe(const SignalLanePacker& packer) {
    std::vector<std::string> lanes;
    for (const auto& lane : packer.Lanes()) {
        std::string text = std::to_string(lane.kind) + ":";
        for (const int m : lane.members) {
            text += std::to_string(m) + ",";
        }
        lanes.push_back(text);
    }
    return lanes;
}

TEST(SignalLayout, PackingOrderOnBothSides) {
    SignalLanePacker packer(1);
    SignalLanePacker::Group features;
    std::vector<SignalLanePacker::Item> items = {
        {1, SignalBox{0, 10, 9}, false, false},  {2, SignalBox{10, 20, 9}, false, false},
        {3, SignalBox{21, 30, 9}, false, false}, {4, SignalBox{5, 8, 9}, false, false},
        {5, SignalBox{0, 10, 9}, true, false},   {6, SignalBox{5, 15, 9}, true, false},
        {7, std::nullopt, false, false},
    };
    packer.Place(items, 2, 3, features);
    // Touching boxes go to different lanes; an upper signal tries the lanes from the sequence
    // outward, and a new lane goes between the group's first lane and the older ones.
    EXPECT_EQ(Describe(packer),
              (std::vector<std::string>{"2:2,4,", "2:1,3,", "1:", "3:5,", "3:6,"}));

    // Sites: an upper one that fits joins a feature lane of its side.
    SignalLanePacker::Group sites;
    std::vector<SignalLanePacker::Item> more = {{8, SignalBox{40, 50, 9}, false, false}};
    packer.Place(more, 2, 3, sites);
    EXPECT_EQ(Describe(packer).at(1), "2:1,3,8,");
}

TEST(SignalLayout, FixedSideSignalsFollowTheLaneKinds) {
    // Sites written as text: upper sites into lanes of kind 6; a lower site with a fixed side
    // goes above too, one without goes below into kind 3.
    SignalLanePacker packer(1);
    SignalLanePacker::Group sites;
    std::vector<SignalLanePacker::Item> items = {
        {1, SignalBox{0, 5, 0}, true, true},
        {2, SignalBox{0, 5, 0}, true, false},
        {3, SignalBox{10, 15, 0}, true, true},
    };
    packer.Place(items, 6, 0, sites);
    EXPECT_FALSE(items[0].lower);
    EXPECT_TRUE(items[1].lower);
    EXPECT_TRUE(items[2].lower);  // after a free signal, lower sites go below
    EXPECT_EQ(Describe(packer), (std::vector<std::string>{"6:1,", "1:", "3:2,3,"}));
}

TEST(SignalLayout, TextRowsOfASignalLane) {
    // 20 positions in groups of 10: cells 0..9, gap 10, 11..20, and the row's spare cells.
    const int cells = RowCells(20, 10);
    const std::vector<bool> all(20, true);
    std::vector<bool> some(20, false);
    for (int p = 5; p <= 14; ++p) {
        some[static_cast<std::size_t>(p)] = true;
    }
    const std::vector<RowSignal> signals = {
        {0, 4, false, 5, "lac", 4},     // bracket: label only
        {11, 16, false, 2, "amp", 5},   // arrow: label, then its bar
        {5, 9, true, 4, "reverse", 4},  // lower zigzag: bar first, label cut to its length
    };
    const auto [upper, lower] = SignalTextRows(signals, SelectedCells(20, 10, cells, all));
    EXPECT_EQ(upper, "lac  ~~~~   amp        ");
    EXPECT_EQ(lower, "     reve  ~~~~~       ");

    // Positions 5..14 selected (the gap cell after position 9 goes with it): the bracket
    // outside the selection loses its label.
    const auto [upperSome, lowerSome] = SignalTextRows(signals, SelectedCells(20, 10, cells, some));
    EXPECT_EQ(upperSome, "     ~~~~   amp        ");
    EXPECT_EQ(lowerSome, "     reve  ~~~~~       ");
}

}  // namespace
}  // namespace SequenceViewer
