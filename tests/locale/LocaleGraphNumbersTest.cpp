// Numbers a graph draws and tips on the screen keep the point under a decimal-comma locale, as
// every number the program writes does.

#include <gtest/gtest.h>

#include <string>

#include "graphs/chrom/model/ChromMath.h"
#include "graphs/model/Areas.h"
#include "graphs/model/Datagram.h"
#include "tests/graphs_model/GraphTestSupport.h"

namespace {

TEST(LocaleGraphNumbers, LimitLabelsAndTipsKeepThePoint) {
    graphs::testing::ManagerFixture f(3);
    graphs::CDatagram* g = f.Add("g", {-2.5, 0.125, 1234.5});
    const auto* axis = dynamic_cast<const graphs::CVertArea*>(g->GetArea(graphs::kVertArea));
    ASSERT_NE(axis, nullptr);
    // printf's "%+3.3g ".
    EXPECT_EQ(axis->FormatLimit(true), "+1.23e+03 ");
    EXPECT_EQ(axis->FormatLimit(false), "-2.5 ");

    std::string text;
    ASSERT_TRUE(g->GetValueText(text, f.manager.PosToPixel(1), 0));
    EXPECT_EQ(text, "  (1): 0.125");

    EXPECT_EQ(graphs::chrom::TraceTipText('A', 7, {12.5, 0.0, 3.25, 65535.0}),
              "A(7)\r\nA-trace: 12.5\r\nC-trace: 0\r\nG-trace: 3.25\r\nT-trace: 65535");
}

}  // namespace
