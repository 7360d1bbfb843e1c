#include "seqviewer/model/RibbonCache.h"

#include <gtest/gtest.h>

#include <memory>

namespace SequenceViewer {
namespace {

struct FakeRibbon {
    int start;
};

std::shared_ptr<FakeRibbon> Fill(RibbonCache<FakeRibbon>& cache, int first, int count) {
    std::shared_ptr<FakeRibbon> last;
    for (int i = first; i < first + count; ++i) {
        last = cache.Insert(i, std::make_shared<FakeRibbon>(FakeRibbon{i}));
    }
    return last;
}

TEST(RibbonCache, EvictsTheLeastRecentlyUsed) {
    RibbonCache<FakeRibbon> cache;
    Fill(cache, 0, 60);
    ASSERT_NE(cache.Find(0), nullptr);  // 0 is now the most recent
    Fill(cache, 60, 1);
    EXPECT_EQ(cache.Size(), 60u);
    EXPECT_NE(cache.Find(0), nullptr);
    EXPECT_EQ(cache.Find(1), nullptr);

    // With 61 ribbons asked for in turn, the first has to be built again.
    RibbonCache<FakeRibbon> turn;
    Fill(turn, 0, 61);
    EXPECT_EQ(turn.Find(0), nullptr);
    EXPECT_NE(turn.Find(60), nullptr);
}

TEST(RibbonCache, NeverFreesARibbonStillHeld) {
    RibbonCache<FakeRibbon> cache;
    const std::shared_ptr<FakeRibbon> held = Fill(cache, 0, 1);
    // Many look-ups in the same instant must not free it either.
    Fill(cache, 1, 200);
    EXPECT_EQ(cache.Find(0), held);
    EXPECT_EQ(held->start, 0);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(held->start, 0);  // still alive with its holder

    // When every ribbon is held, the cache grows rather than freeing one.
    RibbonCache<FakeRibbon> full;
    std::vector<std::shared_ptr<FakeRibbon>> holders;
    for (int i = 0; i < 61; ++i) {
        holders.push_back(Fill(full, i, 1));
    }
    EXPECT_EQ(full.Size(), 61u);
}

TEST(RibbonCache, KeepsTwiceTheVisibleRibbons) {
    RibbonCache<FakeRibbon> cache;
    cache.SetVisibleCount(10);
    EXPECT_EQ(cache.Capacity(), 60u);
    cache.SetVisibleCount(45);
    EXPECT_EQ(cache.Capacity(), 90u);
    Fill(cache, 0, 90);
    EXPECT_NE(cache.Find(0), nullptr);
}

}  // namespace
}  // namespace SequenceViewer
