// The paragraph tree builder: where lines and folders go, folders found again by their item data
// and refilled in place, and the errors of unmatched closes.

#include "textview/model/TVOutputStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/textview_model/ParagraphTestSupport.h"
#include "textview/model/OutlineController.h"

namespace {

using namespace textview;
using textview_test::WritePlain;
using Texts = std::vector<std::string>;

class TreeBuilder : public ::testing::Test {
protected:
    textview_test::Resources r;
    textview_test::FakeOutlineList list;
    OutlineController view{r.resources, list};
};

TEST_F(TreeBuilder, LinesGoToTheInnermostOpenFolderAndCloseReturnsToTheOuterOne) {
    view.Reset();
    CBaseTVOutputStream out(view);
    out.AddFormattedLine("first");
    CFolderPar* folder = out.OpenFolder("Folder");
    EXPECT_EQ(out.CurrentGroup(), folder);
    out.AddLine("inside");
    out.Close();
    EXPECT_EQ(out.LastParagraph(), folder);
    EXPECT_EQ(out.CurrentGroup(), view.Root());
    out.AddLine("after");
    // Without a comparison, a folder of the same caption is another folder.
    out.OpenFolder("Folder");
    out.Close();
    EXPECT_EQ(WritePlain(*view.Root()), "first\r\nFolder\r\n  inside\r\nafter\r\nFolder\r\n");
    EXPECT_THROW(out.Close(), CResourceException);
}

TEST_F(TreeBuilder, AFolderWithTheSameItemDataIsReusedRenamedAndEmptied) {
    view.Reset();
    {
        CBaseTVOutputStream out(view);
        out.AddLine("top");
        out.OpenFolder("Analysis", 11, CompareItemData, ItemDataKey);
        out.AddLine("old row");
        out.Close();
    }
    view.CollapseAll();
    view.ToggleItem(1);  // opened, so the list shows the old row
    ASSERT_EQ(list.items.Texts(), (Texts{"top", "Analysis", "old row"}));
    view.ToggleItem(1);  // and closed again

    struct Case {
        const char* caption;
        int stateBefore;
    };
    const Case cases[] = {{"Analysis", stateClosed}, {"Protein Analysis", stateOpen}};
    for (const Case& c : cases) {
        CFolderPar* existing = static_cast<CFolderPar*>(view.Root()->GetChildAt(1));
        existing->SetState(c.stateBefore);
        CBaseTVOutputStream out(view);
        CFolderPar* folder = out.OpenFolder(c.caption, 11, CompareItemData, ItemDataKey);
        EXPECT_EQ(folder, existing);
        EXPECT_EQ(folder->GetCaption(), c.caption);
        EXPECT_EQ(out.EmptyCurrentFolder(), c.stateBefore);
        EXPECT_EQ(folder->GetChildCount(), 0);
        out.AddLine("new row");
        out.Close();
        EXPECT_EQ(view.Root()->GetChildCount(), 2);
        // The list shows no deleted paragraph.
        for (int i = 0; i < list.GetCount(); ++i)
            EXPECT_NE(list.GetItemParagraph(i)->GetText(), "old row");
    }
}

TEST_F(TreeBuilder, ItemsAreRemovedByTheirDataAndLinesOfAnyDataAreAppended) {
    CGroupPar root(r.resources);
    root.Open();
    CBaseTVOutputStream out(root);
    out.AddLine("keep", 1);
    out.AddLine("drop", 2);
    out.RemoveItem(2);
    out.RemoveItem(3);
    EXPECT_EQ(WritePlain(root), "keep\r\n");
    // Item data that is no text (-1, a small number) is never read as text.
    out.AddLineEx("b", fontBold, 3, 12, -1);
    out.AddLineEx("a", fontText, -1, -1, 7);
    out.RemoveItem(-1);
    out.RemoveItem(7);
    out.OpenGroup(5);
    out.AddLine("grouped");
    out.Close();
    EXPECT_EQ(WritePlain(root), "keep\r\ngrouped\r\n");
}

}  // namespace
