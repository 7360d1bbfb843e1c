#include "seqviewer/model/DisplayModes.h"

#include <gtest/gtest.h>

namespace SequenceViewer {
namespace {

// Each setter says whether the mode changed, which tells the viewer to lay its ribbons out
// again; a value the viewer does not take changes nothing.
TEST(DisplayModes, SettersTakeTheValuesTheViewerShowsAndSayWhatChanged) {
    DisplayModes modes;
    EXPECT_FALSE(modes.IsTwoLines());
    EXPECT_EQ(modes.TranslateMode(), DisplayModes::kThreeLetters);
    EXPECT_TRUE(modes.IsCircular());

    EXPECT_TRUE(modes.SetTwoLines(true));
    EXPECT_FALSE(modes.SetTwoLines(true));
    EXPECT_TRUE(modes.IsTwoLines());

    const struct {
        int mode;
        bool changed;
        int kept;
    } codes[] = {{1, true, 1}, {1, false, 1}, {2, false, 1}, {0, false, 1}, {3, true, 3}};
    for (const auto& c : codes) {
        EXPECT_EQ(modes.SetTranslateMode(c.mode), c.changed) << c.mode;
        EXPECT_EQ(modes.TranslateMode(), c.kept) << c.mode;
    }

    const struct {
        int symbols;
        bool changed;
        int kept;
    } groups[] = {{10, true, 10}, {10, false, 10}, {0, true, 0}, {-5, true, 0}};
    for (const auto& c : groups) {
        EXPECT_EQ(modes.SetGroupBy(c.symbols), c.changed) << c.symbols;
        EXPECT_EQ(modes.GroupBy(), c.kept) << c.symbols;
    }

    // Only the circular topology wraps; the linear variants do not.
    for (const int topology :
         {DisplayModes::linear, DisplayModes::linearNoEnd, DisplayModes::linearNoEndLastNumber}) {
        EXPECT_TRUE(modes.SetTopology(topology));
        EXPECT_FALSE(modes.IsCircular()) << topology;
    }
    EXPECT_FALSE(modes.SetTopology(DisplayModes::linearNoEndLastNumber));

    // A new sequence shows one strand without groups, in the code and topology it had.
    modes.SetGroupBy(10);
    modes.ResetStrandsAndGroups();
    EXPECT_FALSE(modes.IsTwoLines());
    EXPECT_EQ(modes.GroupBy(), 0);
    EXPECT_EQ(modes.TranslateMode(), DisplayModes::kThreeLetters);
    EXPECT_EQ(modes.GetTopology(), DisplayModes::linearNoEndLastNumber);
}

}  // namespace
}  // namespace SequenceViewer
