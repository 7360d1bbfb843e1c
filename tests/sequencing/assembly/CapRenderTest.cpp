// The rendering of one chain from hand-made layouts: blocks, gap offsets, the consensus rules,
// a root that finishes with several rows hanging on it, and a row that waits across a block
// boundary before its first base.

#include "sequencing/assembly/CapRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Reads and their layouts, made by hand.
struct Layouts {
    std::vector<CapFragment> fragments;
    std::vector<CapLayout> layouts;
    std::vector<std::int32_t> scripts;

    std::int32_t Add(const std::string& bases) {
        CapFragment& f = fragments.emplace_back();
        f.name = "read" + std::to_string(fragments.size());
        f.length = static_cast<std::int32_t>(bases.size());
        f.forward.assign(bases.size() + 20, 0);
        f.forward[0] = '>';
        std::copy(bases.begin(), bases.end(), f.forward.begin() + 1);
        f.reverse = f.forward;  // these tests place every read forward
        CapLayout& layout = layouts.emplace_back();
        layout.orientation = 1;
        return static_cast<std::int32_t>(fragments.size() - 1);
    }
    void Script(std::int32_t read, std::int32_t offset, const std::vector<std::int32_t>& ops) {
        CapLayout& layout = layouts[static_cast<std::size_t>(read)];
        layout.offset = offset;
        layout.scriptStart = static_cast<std::int32_t>(scripts.size());
        layout.scriptLength = static_cast<std::int32_t>(ops.size());
        scripts.insert(scripts.end(), ops.begin(), ops.end());
    }
    void Chain(std::int32_t from, std::int32_t to, std::int32_t offset,
               const std::vector<std::int32_t>& ops) {
        layouts[static_cast<std::size_t>(from)].chainNext = to;
        Script(to, offset, ops);
    }
    void Contain(std::int32_t host, std::int32_t read, std::int32_t offset,
                 const std::vector<std::int32_t>& ops) {
        Script(read, offset, ops);
        std::int32_t* link = &layouts[static_cast<std::size_t>(host)].containedHead;
        while (*link >= 0 && layouts[static_cast<std::size_t>(*link)].offset < offset) {
            link = &layouts[static_cast<std::size_t>(*link)].containedNext;
        }
        layouts[static_cast<std::size_t>(read)].containedNext = *link;
        *link = read;
    }
    CapContigLayout Render(std::int32_t first) {
        CapRenderer renderer(fragments, layouts, scripts);
        CapContigLayout contig;
        EXPECT_TRUE(renderer.CapRenderChain(first, contig));
        return contig;
    }
};

std::vector<std::int32_t> Repeat(std::int32_t op, std::size_t n) {
    return std::vector<std::int32_t>(n, op);
}

std::vector<std::int32_t> Concat(std::initializer_list<std::vector<std::int32_t>> parts) {
    std::vector<std::int32_t> out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

const CapPlacement& PlacementOf(const CapContigLayout& c, std::int32_t read) {
    return *std::find_if(c.placements.begin(), c.placements.end(),
                         [read](const CapPlacement& p) { return p.fragment == read; });
}

TEST(CapRender, BlocksGapsAndConsensus) {
    // R is the root; C hangs on it from its first base with one base inserted after 50 columns
    // and two of R's bases missing later; D hangs on R across C's insertion. The contig is 101
    // columns wide: two blocks.
    std::mt19937 rng(41);
    std::string r;
    for (int k = 0; k < 100; ++k) {
        r.push_back("ACGT"[rng() % 4]);
    }
    r[9] = 'A';   // against C's "C": one A and one C give "A"
    r[19] = 'N';  // against C's "N": no base gives "N"
    std::string c = r.substr(0, 50) + "G" + r.substr(50, 20) + r.substr(72);
    c[9] = 'C';
    Layouts l;
    const std::int32_t root = l.Add(r);
    const std::int32_t child = l.Add(c);
    const std::int32_t inner = l.Add(r.substr(45, 10));
    l.Chain(root, child, 1, Concat({Repeat(0, 50), {1}, Repeat(0, 20), {-2}, Repeat(0, 28)}));
    l.Contain(root, inner, 46, Repeat(0, 10));
    const CapContigLayout contig = l.Render(root);
    // Column 50 holds C's inserted base against gaps of R and D: gaps outnumber letters.
    EXPECT_EQ(contig.consensus, r.substr(0, 50) + "-" + r.substr(50));
    ASSERT_EQ(contig.placements.size(), 3u);
    const CapPlacement& pr = PlacementOf(contig, root);
    EXPECT_EQ(pr.start, 0);
    EXPECT_EQ(pr.end, 100);
    EXPECT_EQ(pr.gaps, (std::vector<std::int32_t>{50}));
    const CapPlacement& pc = PlacementOf(contig, child);
    EXPECT_EQ(pc.start, 0);
    EXPECT_EQ(pc.end, 100);
    // C's gaps lie in the second block and count on from the 60 columns written before.
    EXPECT_EQ(pc.gaps, (std::vector<std::int32_t>{71, 72}));
    const CapPlacement& pd = PlacementOf(contig, inner);
    EXPECT_EQ(pd.start, 45);
    EXPECT_EQ(pd.end, 55);
    EXPECT_EQ(pd.gaps, (std::vector<std::int32_t>{5}));
}

TEST(CapRender, EveryRowHangingOnAFinishedRootIsShownToItsEnd) {
    // D hangs on the root R from R's 5th base and ends with two bases after R's last one; B,
    // the chain's next read, starts at R's 8th base and carries on. When R has shown its last
    // base both still have bases to show: D's two come first, as an insertion, then B's.
    Layouts l;
    const std::int32_t root = l.Add("ACGTACGTAC");
    const std::int32_t next = l.Add("TACGGGGG");
    const std::int32_t inner = l.Add("ACGTACTT");
    l.Chain(root, next, 8, Repeat(0, 3));
    l.Contain(root, inner, 5, Concat({Repeat(0, 6), {2}}));
    const CapContigLayout contig = l.Render(root);
    EXPECT_EQ(contig.consensus, "ACGTACGTACTTGGGGG");
    ASSERT_EQ(contig.placements.size(), 3u);
    EXPECT_EQ(PlacementOf(contig, root).end, 9);
    const CapPlacement& pd = PlacementOf(contig, inner);
    EXPECT_EQ(pd.start, 4);
    EXPECT_EQ(pd.end, 11);  // all eight bases
    EXPECT_TRUE(pd.gaps.empty());
    const CapPlacement& pb = PlacementOf(contig, next);
    EXPECT_EQ(pb.start, 7);
    EXPECT_EQ(pb.end, 16);
    EXPECT_EQ(pb.gaps, (std::vector<std::int32_t>{3, 4}));
}

TEST(CapRender, ARowThatWaitsAcrossABlockBoundaryStartsAtItsFirstBase) {
    // W hangs on R at R's 59th base (column 58) and begins with three of R's bases against
    // gaps: it shows nothing in the first block and its first base in column 61.
    std::mt19937 rng(42);
    std::string r;
    for (int k = 0; k < 80; ++k) {
        r.push_back("ACGT"[rng() % 4]);
    }
    Layouts l;
    const std::int32_t root = l.Add(r);
    const std::int32_t waiting = l.Add(r.substr(61, 10));
    l.Contain(root, waiting, 59, Concat({{-3}, Repeat(0, 10)}));
    const CapContigLayout contig = l.Render(root);
    EXPECT_EQ(contig.consensus, r);
    const CapPlacement& pw = PlacementOf(contig, waiting);
    EXPECT_EQ(pw.start, 61);
    EXPECT_EQ(pw.end, 70);
    EXPECT_TRUE(pw.gaps.empty());
    // It is placed after the root, in the block where it first showed a base.
    EXPECT_EQ(contig.placements.back().fragment, waiting);
}

TEST(CapRender, AReadOfNoBasesMakesAnEmptyContig) {
    Layouts l;
    const std::int32_t empty = l.Add("");
    const CapContigLayout contig = l.Render(empty);
    EXPECT_TRUE(contig.consensus.empty());
    EXPECT_TRUE(contig.placements.empty());
}

TEST(CapRender, LeadingSpaces) {
    EXPECT_EQ(CapRenderer::CapCountLeadingSpaces("   L-", 5), 3);
    EXPECT_EQ(CapRenderer::CapCountLeadingSpaces("     ", 5), 5);
    EXPECT_EQ(CapRenderer::CapCountLeadingSpaces("", 0), 0);
}

}  // namespace
