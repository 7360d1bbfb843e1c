// The repaint bands: strips that touch or overlap are merged into one, so each pixel row is
// highlighted once, and a full list drops the strip.

#include "graphs/model/BandList.h"

#include <gtest/gtest.h>

namespace graphs {
namespace {

std::vector<std::pair<int, int>> Used(const CBandList& list) {
    std::vector<std::pair<int, int>> used;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetAt(i).used) {
            used.emplace_back(list.GetAt(i).high, list.GetAt(i).low);
        }
    }
    return used;
}

TEST(BandList, MergesStripsThatMeet) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> added;  // (top, bottom)
        std::vector<std::pair<int, int>> bands;  // (high, low)
    };
    const Case cases[] = {
        {"apart", {{100, 50}, {300, 200}}, {{100, 50}, {300, 200}}},
        {"overlapping top", {{100, 50}, {150, 80}}, {{150, 50}}},
        {"overlapping bottom", {{100, 50}, {60, 10}}, {{100, 10}}},
        {"inside", {{100, 50}, {90, 60}}, {{100, 50}}},
        {"covering two", {{100, 50}, {300, 200}, {400, 0}}, {{400, 0}}},
        {"bridging two", {{100, 50}, {300, 200}, {250, 80}}, {{300, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBandList list(4);
        for (const auto& [top, bottom] : c.added) {
            list.AddMerged(top, bottom);
        }
        EXPECT_EQ(Used(list), c.bands);
    }
}

TEST(BandList, AFullListDropsTheStrip) {
    CBandList list(1);
    EXPECT_EQ(list.Add(10, 0), 0);
    EXPECT_EQ(list.Add(30, 20), -1);
    list.AddMerged(50, 40);
    EXPECT_EQ(Used(list), (std::vector<std::pair<int, int>>{{10, 0}}));
    EXPECT_EQ(list.FindContaining(5), 0);
    EXPECT_EQ(list.FindContaining(45), -1);
}

}  // namespace
}  // namespace graphs
