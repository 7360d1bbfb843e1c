// A block of a read's bases moved in the contig window with the keys, as its base row moves one:
// two gaps typed into the first read's row, the three bases after them selected, and Ctrl+Left
// twice through the window's keys moves them over the gaps, which then stand after them; Ctrl+Right
// takes them back one column, and Undo as far as the gaps. Without a gap beside them the keys move
// nothing.

#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/program/roads/WindowActions.h"
#include "tests/support/EditQuestionAnswer.h"

namespace {

TEST(ContigBlockMove, CtrlArrowsMoveTheSelectedBasesOverTheGapsBesideThem) {
    app_test::AppFolders folders;
    const std::string reads = std::string(QV_TESTDATA_DIR) + "/mutations/000256_11c";
    app::SequenceApp application(folders.Options({reads + "F.scf", reads + "R.scf"}));
    explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
    ASSERT_NE(explorer, nullptr);
    contigwin::CContigFrame* window = program_test::AssembleAndOpenContig(application, *explorer);
    ASSERT_NE(window, nullptr);
    const std::int32_t key = window->Alignment().FragmentLanes().front()->Row().Key();
    constexpr int kAt = 20;
    const test_support::EditQuestionAnswer yes;
    ASSERT_TRUE(road_actions::TypeGapsIntoRow(*window, key, kAt, 2));
    const auto text = [&] { return std::string(road_actions::RowLaneOf(*window, key)->GetText()); };
    const std::string gapped = text();
    ASSERT_EQ(gapped.substr(kAt, 2), "--");
    const std::string block = gapped.substr(kAt + 2, 3);

    // Over the gaps: the block stands where they stood, and they after it.
    EXPECT_FALSE(road_actions::MoveBlockInRow(*window, key, kAt + 2, 3, 1))
        << "moved right without a gap there";
    ASSERT_TRUE(road_actions::MoveBlockInRow(*window, key, kAt + 2, 3, -2));
    EXPECT_EQ(text().substr(kAt, 5), block + "--");
    EXPECT_EQ(text().size(), gapped.size());
    EXPECT_TRUE(window->windowTitle().endsWith(" *"));
    ASSERT_TRUE(road_actions::MoveBlockInRow(*window, key, kAt, 3, 1));
    EXPECT_EQ(text().substr(kAt, 5), "-" + block + "-");
    ASSERT_TRUE(road_actions::StepInContig(*window, road_actions::EditStep::undo));
    EXPECT_EQ(text().substr(kAt, 5), block + "--");
    program_test::EndWithoutSaving(application);
}

}  // namespace
