#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "seqviewer/model/PropRanges.h"
#include "seqviewer/model/ViewerOutput.h"

namespace SequenceViewer {
namespace {

// The colour table lists black and the numbers' dark red, then each colour attribute in list
// order, a colour given twice twice; the head carries it between the font table and the
// information block.
TEST(RtfHead, TheColourTableFollowsTheAttributeList) {
    CPropList list;
    list.Append(MakeColourItem(0, 9, RGB(200, 0, 0)));
    list.Append(MakeFaceItem(0, 9, "Arial"));
    list.Append(MakeColourItem(20, 29, RGB(0, 0, 255)));
    list.Append(MakeColourItem(40, 49, RGB(200, 0, 0)));
    const std::vector<COLORREF> table = RtfColourTable(list);
    EXPECT_EQ(table, (std::vector<COLORREF>{kRtfBlack, kRtfDarkRed, RGB(200, 0, 0), RGB(0, 0, 255),
                                            RGB(200, 0, 0)}));

    const std::string head = RtfHead(table);
    EXPECT_EQ(head.rfind("{\\rtf1\\ansi\n", 0), 0u);
    const std::string colours =
        "{\\colortbl\n\\red0\\green0\\blue0;\n\\red128\\green0\\blue0;\n"
        "\\red200\\green0\\blue0;\n\\red0\\green0\\blue255;\n\\red200\\green0\\blue0;\n}\n";
    const std::size_t at = head.find(colours);
    ASSERT_NE(at, std::string::npos) << head;
    EXPECT_LT(head.find("{\\fonttbl"), at);
    EXPECT_GT(head.find("{\\info"), at);
    EXPECT_EQ(head.back(), '\n');
}

}  // namespace
}  // namespace SequenceViewer
