#include <gtest/gtest.h>

#include <vector>

#include "moldata/model/KyAnalysisGroup.h"
#include "moldata/model/KyEnz.h"
#include "moldata/model/KyMol.h"
#include "seqviewer/model/MoleculeSignals.h"
#include "seqviewer/model/ViewerOutput.h"

namespace SequenceViewer {
namespace {

TEST(MoleculeSignals, FeaturesAcrossTheOrigin) {
    // A circular molecule of 100 symbols with a feature from 95 to 5 (1-based).
    const struct {
        int first;
        int last;
        bool circular;
        int from;
        int to;
        std::vector<SignalSpan> spans;
    } cases[] = {
        {95, 5, true, 0, 50, {{0, 5}}},
        {95, 5, true, 50, 100, {{94, 6}}},
        {95, 5, true, 0, 100, {{0, 5}, {94, 6}}},
        {10, 20, true, 0, 50, {{9, 11}}},
        {10, 20, false, 20, 50, {}},  // ends at position 19, before the range
        {51, 60, false, 0, 50, {}},   // starts at 50, the range's excluded end
        {50, 60, false, 0, 50, {{49, 11}}},
        {95, 5, false, 0, 100, {}},  // backward on a linear molecule: nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FeatureSpans(c.first, c.last, 100, c.circular, c.from, c.to), c.spans)
            << c.first << ".." << c.last << " over " << c.from << ".." << c.to;
    }
}

TEST(MoleculeSignals, RestrictionSites) {
    CKyMol molecule;
    molecule.m_sequence = std::string(100, 'a');
    molecule.m_length = 100;
    auto group = std::make_unique<CKyAnGroup>();
    group->m_an_kind = CKyAnGroup::restrictionAnalysis;
    auto site = std::make_unique<CKySite>();
    site->m_kind = CKySite::kindEnzyme;
    auto enzyme = std::make_unique<CKyEnz>();
    enzyme->m_name = "EcoRI";
    enzyme->m_site = "GAATTC";
    site->m_object = std::move(enzyme);
    // The table's header (three hits, step 1), then the hits.
    site->m_positions.clear();
    for (const int position : {3, 10, 49, 50}) {
        site->m_positions.emplace_back(position, 1, 0);
    }
    group->m_sites.push_back(std::move(site));
    // A group of another kind shows nothing.
    auto other = std::make_unique<CKyAnGroup>();
    other->m_an_kind = 1;
    other->m_sites.push_back(std::make_unique<CKySite>());
    molecule.m_analysis_groups.push_back(std::move(group));
    molecule.m_analysis_groups.push_back(std::move(other));

    CSignalList list;
    AppendSiteSignals(molecule, 0, 50, list);
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0].m_start, 10);
    EXPECT_EQ(list[0].m_length, 6);
    EXPECT_EQ(list[0].m_label, "EcoRI");
    EXPECT_EQ(list[1].m_start, 49);
    CSignalList next;
    AppendSiteSignals(molecule, 50, 100, next);
    ASSERT_EQ(next.size(), 1U);
    EXPECT_EQ(next[0].m_start, 50);
}

TEST(MoleculeSignals, EditMarks) {
    const struct {
        EditKind kind;
        std::string replaced;
        char current;
        bool marked;
        bool lower;
        COLORREF colour;
    } cases[] = {
        {EditKind::replacement, "A", 'A', false, false, 0},  // replaced by the same base
        {EditKind::replacement, "A", 'G', true, false, kReplacementMarkColour},
        {EditKind::deletion, "", 'G', true, true, kDeletionMarkColour},
        {EditKind::insertion, "", 'G', true, false, kInsertionMarkColour},
    };
    for (const auto& c : cases) {
        const auto mark = MarkForEdit(c.kind, 12, 12, c.replaced, c.current);
        ASSERT_EQ(mark.has_value(), c.marked) << static_cast<int>(c.kind);
        if (mark) {
            EXPECT_EQ(mark->span, (SignalSpan{12, 1}));
            EXPECT_EQ(mark->lower, c.lower);
            EXPECT_EQ(mark->colour, c.colour);
            EXPECT_EQ(mark->label, c.kind == EditKind::replacement ? c.replaced : "");
        }
    }
}

TEST(MoleculeSignals, SelectionNotificationsOnlyForChanges) {
    EXPECT_FALSE(SelectionDiffers(5, 9, 5, 9));
    EXPECT_FALSE(SelectionDiffers(5, 9, 9, 5));
    EXPECT_TRUE(SelectionDiffers(5, 9, 5, 10));
    EXPECT_TRUE(SelectionDiffers(-1, -1, 5, 5));
}

TEST(ViewerOutput, Pages) {
    const RibbonGrid grid(100, 10);
    // Ribbons of 30 on pages of 100: three a page.
    EXPECT_EQ(PageStarts(grid, 100, [](int) { return 30; }), (std::vector<int>{0, 30, 60, 90}));
    EXPECT_EQ(PageStarts(grid, 1000, [](int) { return 30; }), (std::vector<int>{0}));
    // A ribbon taller than a page stands alone on its page.
    EXPECT_EQ(PageStarts(grid, 100, [](int s) { return s == 20 ? 150 : 40; }),
              (std::vector<int>{0, 20, 30, 50, 70, 90}));
    EXPECT_TRUE(DateOnLeft(1));
    EXPECT_FALSE(DateOnLeft(2));
}

TEST(ViewerOutput, ExportPasses) {
    const RibbonGrid grid(100, 10);
    // A linear selection writes the ribbons that hold it.
    auto passes = SelectionExportPasses(5, 15, grid, false, exportText);
    ASSERT_EQ(passes.size(), 1U);
    EXPECT_EQ(passes[0].ribbonStarts, (std::vector<int>{0, 10}));
    EXPECT_TRUE(passes[0].Writes(5));
    EXPECT_FALSE(passes[0].Writes(16));

    // A wrapped selection as RTF: the ribbon at 0, a break, then the ribbon at 90.
    passes = SelectionExportPasses(95, 4, grid, true, exportRtf);
    ASSERT_EQ(passes.size(), 2U);
    EXPECT_EQ(passes[0].ribbonStarts, (std::vector<int>{0}));
    EXPECT_FALSE(passes[0].breakBefore);
    EXPECT_EQ(passes[1].ribbonStarts, (std::vector<int>{90}));
    EXPECT_TRUE(passes[1].breakBefore);
    EXPECT_TRUE(passes[1].Writes(97));
    EXPECT_TRUE(passes[0].Writes(3));
    EXPECT_FALSE(passes[0].Writes(50));

    // Both ends in one ribbon: it is written once.
    passes = SelectionExportPasses(8, 2, grid, true, exportText);
    EXPECT_EQ(passes[0].ribbonStarts, (std::vector<int>{0}));
    EXPECT_EQ(passes[1].ribbonStarts, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));

    // Bare symbols run from the start to the end, then from the origin.
    passes = SelectionExportPasses(95, 4, grid, true, exportSymbols);
    ASSERT_EQ(passes.size(), 2U);
    EXPECT_EQ(passes[0].ribbonStarts, (std::vector<int>{90}));
    EXPECT_EQ(passes[0].first, 95);
    EXPECT_EQ(passes[1].ribbonStarts, (std::vector<int>{0}));
    EXPECT_EQ(passes[1].last, 4);
}

}  // namespace
}  // namespace SequenceViewer
