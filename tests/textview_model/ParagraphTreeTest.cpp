/*
 * Checks the paragraph tree through a small sample of nested folders and lines: levels, sorted
 * insertion, flattening into a list, commands, selection, removal, widths and plain text output.
 * The fixture's BuildSample fills the root and keeps pointers to the two folders, which the tests
 * then open, close, select or rename before reading the result back through a fake list or a
 * string. Steps within a test build on the state left by earlier ones, so their order matters. The
 * page placement and array sort tests at the end use no tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/textview_model/ParagraphTestSupport.h"
#include "textview/model/LineParagraphs.h"

namespace {

using namespace textview;
using textview_test::FakeList;
using textview_test::WritePlain;

class ParagraphTree : public ::testing::Test {
protected:
    // The data value serves as the sort key when a test inserts with ItemDataKey.
    std::unique_ptr<CLinePar> Line(const char* text, std::intptr_t data = 0) {
        auto line = std::make_unique<CLinePar>(r.resources, data);
        line->SetText(text, fontText, -1, -1);
        return line;
    }
    std::unique_ptr<CFolderPar> Folder(const char* caption) {
        auto folder = std::make_unique<CFolderPar>(r.resources);
        folder->SetCaption(caption);
        return folder;
    }
    // root: A (folder: a1, B (folder: b1)), line c
    void BuildSample() {
        // The root must be open for its children to show up when the tree is flattened or written.
        root.Open();
        // With no compare and key functions, children stay in the order they were added. The tree
        // takes ownership, so a and b are plain pointers that last as long as their folders do.
        a = static_cast<CFolderPar*>(root.AddChild(Folder("A"), nullptr, nullptr));
        a->AddChild(Line("a1"), nullptr, nullptr);
        b = static_cast<CFolderPar*>(a->AddChild(Folder("B"), nullptr, nullptr));
        b->AddChild(Line("b1"), nullptr, nullptr);
        root.AddChild(Line("c"), nullptr, nullptr);
    }
    std::vector<std::string> Flattened() {
        // A new list for each call, so the result reflects the tree's present state and not items
        // added earlier.
        FakeList list;
        root.AppendToList(list);
        return list.Texts();
    }

    // Declared before root, which is built on these resources and must be destroyed before them.
    textview_test::Resources r;
    CGroupPar root{r.resources};
    CFolderPar* a = nullptr;
    CFolderPar* b = nullptr;
};

}  // namespace

TEST_F(ParagraphTree, LevelsFollowFoldersButNotPlainGroups) {
    EXPECT_EQ(root.GetLevel(), -1);
    BuildSample();
    EXPECT_EQ(root.GetLevel(), 0);
    EXPECT_EQ(a->GetLevel(), 0);
    EXPECT_EQ(a->GetChildAt(0)->GetLevel(), 1);
    EXPECT_EQ(b->GetChildAt(0)->GetLevel(), 2);
    auto* group = static_cast<CGroupPar*>(
        a->AddChild(std::make_unique<CGroupPar>(r.resources), nullptr, nullptr));
    // A plain group adds no level: "g" inside the group under A is at level 1, the same as a1,
    // whereas B's children are at level 2.
    EXPECT_EQ(group->AddChild(Line("g"), nullptr, nullptr)->GetLevel(), 1);
    EXPECT_TRUE(b->GetChildAt(0)->IsDescendantOf(a));
    // Null as the ancestor counts as a match for any paragraph asked here, while a real ancestor
    // must lie above it.
    EXPECT_TRUE(a->IsDescendantOf(nullptr));
    EXPECT_FALSE(a->IsDescendantOf(b));
    EXPECT_TRUE(root.ContainsDescendant(b->GetChildAt(0)));
    // An index past the last child gives null; A has three children at this point.
    EXPECT_EQ(a->GetChildAt(5), nullptr);
}

TEST_F(ParagraphTree, SortedInsertionMergesEqualKeys) {
    const char* keys[] = {"m", "c", "x", "c", "a"};
    root.Open();
    std::vector<CParagraph*> returned;
    for (const char* key : keys) {
        // The key is the address of the C string, carried in the data value and compared as text.
        // When the key is already present, AddChild returns the existing child, so callers must
        // use the returned pointer and not the one they passed in.
        returned.push_back(root.AddChild(Line(key, reinterpret_cast<std::intptr_t>(key)),
                                         CompareKeysAsText, ItemDataKey));
    }
    EXPECT_EQ(Flattened(), (std::vector<std::string>{"a", "c", "m", "x"}));
    EXPECT_EQ(returned[3], returned[1]);  // the second "c" merged into the first
}

TEST_F(ParagraphTree, FlatteningListsVisibleParagraphsInPreOrder) {
    BuildSample();
    EXPECT_EQ(Flattened(), (std::vector<std::string>{"A", "a1", "B", "b1", "c"}));
    // Closing B hides b1 but keeps B itself in the list.
    b->DoCommand(cmdClose);
    EXPECT_EQ(Flattened(), (std::vector<std::string>{"A", "a1", "B", "c"}));

    // A folder with no caption shows its box but never its children.
    b->DoCommand(cmdOpen);
    b->SetCaption("");
    EXPECT_EQ(Flattened(), (std::vector<std::string>{"A", "a1", "", "c"}));

    // A closed group adds nothing and still answers that it is done.
    CGroupPar closed(r.resources);
    closed.AddChild(Line("hidden"), nullptr, nullptr);
    closed.SetState(stateClosed);
    FakeList list;
    int index = 0;
    // True means the walk may go on, even though nothing was added; false is kept for a list that
    // refuses an item.
    EXPECT_TRUE(closed.InsertIntoList(list, index));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ParagraphTree, InsertingASubtreeLandsInOrderAndARefusalStopsTheWalk) {
    BuildSample();
    FakeList list;
    list.AddItemAtEnd(&root);  // stands for the items before the folder
    list.AddItemAtEnd(&root);
    int index = 1;
    EXPECT_TRUE(a->InsertIntoList(list, index));
    // The index is moved past what was inserted: starting at 1, the four items A, a1, B and b1
    // leave it at 5, where the second placeholder now stands.
    EXPECT_EQ(index, 5);
    EXPECT_EQ(list.items[1], a);
    EXPECT_EQ(list.items[4], b->GetChildAt(0));

    FakeList refusing;
    // The list accepts two items and refuses the third. The walk stops there, and the two already
    // added stay in place.
    refusing.refuseAt = 2;
    EXPECT_FALSE(root.AppendToList(refusing));
    EXPECT_EQ(refusing.GetCount(), 2);
}

TEST_F(ParagraphTree, FolderCommandsAndQueries) {
    BuildSample();
    struct Case {
        int command;
        int aState;
        int bState;
    };
    // The rows run in sequence on one tree, each starting from the state the row before left.
    // Toggling, closing and opening A leave B alone, the branch commands carry B along, and
    // expanding one level opens A but closes B.
    const Case cases[] = {
        {cmdToggle, stateClosed, stateOpen},
        {cmdToggle, stateOpen, stateOpen},
        {cmdCollapseBranch, stateClosed, stateClosed},
        {cmdExpandBranch, stateOpen, stateOpen},
        {cmdExpandOneLevel, stateOpen, stateClosed},
        {cmdClose, stateClosed, stateClosed},
        {cmdOpen, stateOpen, stateClosed},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(a->DoCommand(c.command));
        EXPECT_EQ(a->GetState(), c.aState) << c.command;
        EXPECT_EQ(b->GetState(), c.bState) << c.command;
    }
    EXPECT_TRUE(a->CanDoCommand(queryHasChildren));
    EXPECT_TRUE(a->CanDoCommand(queryIsOpen));
    EXPECT_FALSE(a->CanDoCommand(queryIsClosed));
    // B is still closed from the table's cmdExpandOneLevel and later rows, which did not reopen
    // it.
    EXPECT_TRUE(b->CanDoCommand(queryIsClosed));

    // A folder without children cannot be asked to toggle, but toggling still flips it.
    CFolderPar empty(r.resources);
    empty.SetCaption("E");
    EXPECT_FALSE(empty.CanDoCommand(queryHasChildren));
    empty.DoCommand(cmdToggle);
    EXPECT_TRUE(empty.IsClosed());
}

TEST_F(ParagraphTree, RecursiveCodesAndSelection) {
    BuildSample();
    root.ApplyCode(recSelectVisible);
    EXPECT_TRUE(b->GetChildAt(0)->IsSelected());
    // The marks are cleared while B is still open, so that b1 starts unselected for the check on
    // hidden paragraphs below.
    root.ApplyCode(recDeselectVisible);
    b->DoCommand(cmdClose);
    root.ApplyCode(recSelectVisible);
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(b->GetChildAt(0)->IsSelected());  // hidden in a closed folder
    root.ApplyCode(recDeselectVisible);

    // Collapse around: a folder closes when no descendant is selected, even when it is.
    b->DoCommand(cmdOpen);
    a->SetSelected(true);
    root.ApplyCode(recCloseUnselected);
    EXPECT_TRUE(a->IsClosed());
    a->DoCommand(cmdOpen);
    b->DoCommand(cmdOpen);
    // b1 lies below both folders, so this single selection keeps A and B open.
    b->GetChildAt(0)->SetSelected(true);
    root.ApplyCode(recCloseUnselected);
    EXPECT_TRUE(a->IsOpen());
    EXPECT_TRUE(b->IsOpen());

    // A group's own flag does not count; a closed group has no selection.
    root.SetSelected(true);
    b->GetChildAt(0)->SetSelected(false);
    a->SetSelected(false);
    // The root's own flag is set here, yet with a and b1 cleared the answer is no.
    EXPECT_FALSE(root.HasSelection());
    a->SetSelected(true);
    EXPECT_TRUE(root.HasSelection());
    // A is still marked as selected, but closing the root hides it from the query.
    root.SetState(stateClosed);
    EXPECT_FALSE(root.HasSelection());
}

TEST_F(ParagraphTree, SelectionMovesBetweenListAndTree) {
    BuildSample();
    FakeList list;
    root.AppendToList(list);
    // Set directly in the fake list, so the tree learns of it through UpdateItemSel. The items are
    // A, a1, B, b1, c, which makes positions 1 and 3 the lines a1 and b1.
    list.selected = {0, 1, 0, 1, 0};
    root.UpdateItemSel(list);
    EXPECT_TRUE(a->GetChildAt(0)->IsSelected());
    EXPECT_TRUE(b->GetChildAt(0)->IsSelected());
    EXPECT_FALSE(a->IsSelected());

    a->SetSelected(true);
    b->GetChildAt(0)->SetSelected(false);
    root.UpdateBoxSel(list);
    EXPECT_EQ(list.selected, (std::vector<int>{1, 1, 0, 0, 0}));
    // The fake list moves its caret on each SetCurSel, so a caret of 4 shows that the update ended
    // on the last item.
    EXPECT_EQ(list.caret, 4);
}

TEST_F(ParagraphTree, RemovingAParagraphTakesItsItemsOutOfTheList) {
    BuildSample();
    FakeList list;
    root.AppendToList(list);
    // B is a child of A, not of the root, so the search goes down the tree. Ownership passes to
    // the caller, and B comes back without its children.
    std::unique_ptr<CParagraph> removed = root.RemoveChild(b, list);
    ASSERT_EQ(removed.get(), b);
    EXPECT_EQ(removed->GetChildCount(), 0);
    removed->RemoveFromList(list);
    EXPECT_EQ(list.Texts(), (std::vector<std::string>{"A", "a1", "c"}));
    // B is still alive in removed, so the pointer is valid, but it is no longer in the tree and
    // the result is null.
    EXPECT_EQ(root.RemoveChild(b, list), nullptr);
}

TEST_F(ParagraphTree, IconsWidthsAndHitBoxes) {
    BuildSample();
    EXPECT_EQ(a->GetIcon1(), iconMinusBox);
    EXPECT_EQ(a->GetIcon2(), iconOpenFolder);
    a->DoCommand(cmdClose);
    EXPECT_EQ(a->GetIcon1(), iconPlusBox);
    EXPECT_EQ(a->GetIcon2(), iconClosedFolder);
    CFolderPar fresh(r.resources);
    // The box depends on having children: plus when closed, minus when open, and an empty box when
    // there are none.
    EXPECT_EQ(fresh.GetIcon1(), iconEmptyBox);
    EXPECT_EQ(fresh.GetIcon2(), iconClosedEmptyFolder);  // never opened
    // An icon given with the caption replaces the folder icon.
    fresh.SetCaption("F", iconTextPage);
    EXPECT_EQ(fresh.GetIcon2(), iconTextPage);

    // The box of a level-1 folder spans x 10 to 19.
    EXPECT_FALSE(b->PtInZoomBox(9, 0));
    EXPECT_TRUE(b->PtInZoomBox(10, 0));
    EXPECT_TRUE(b->PtInZoomBox(19, 0));
    EXPECT_FALSE(b->PtInZoomBox(20, 0));

    // Widths: the indentation is counted once, then the icons, then the text (6 pixels a
    // character in the test fonts).
    CLinePar line(r.resources);
    line.SetText("abcd", fontText, 20, 21);
    line.SetLevel(2);
    // Two levels of indentation at 8 each give 16, and four characters at 6 give 24; with 2 and 31
    // for the icon part the width is 73, the same as the measured width below.
    EXPECT_EQ(line.CalcWidth(), 16 + 2 + 31 + 24);
    EXPECT_EQ(line.MeasureItem(), (CSize{73, 13}));
    // One character is 6, one level is 8, and 35 covers the box and icon. Folder A at level 0
    // lacks the 8, hence 6 + 35 for the root below.
    EXPECT_EQ(b->CalcWidth(), 6 + 8 + 35);
    EXPECT_EQ(b->MeasureItem(), (CSize{49, 16}));
    CLinePar empty(r.resources);
    empty.SetLevel(1);
    EXPECT_EQ(empty.CalcWidth(), 11);
    EXPECT_EQ(root.CalcWidth(), 6 + 35);  // its widest child, folder A
}

// A width is kept once measured: every change of text, markup or level before or after that
// must show in the width and the measured size, as a fresh measurement gives it.
TEST_F(ParagraphTree, KeptWidthsFollowTextAndLevelChanges) {
    CLinePar line(r.resources);
    line.SetText("ab", fontText, 20, -1);
    line.SetLevel(1);
    // GetWidth gives the kept value, while CalcWidth measures afresh. Comparing the two after each
    // change reveals a kept width that was not renewed.
    const int first = line.GetWidth();
    EXPECT_EQ(first, line.CalcWidth());
    line.ReplaceText("abcdef");
    // Four more characters at 6 pixels each.
    EXPECT_EQ(line.GetWidth(), first + 4 * 6);
    line.SetLevel(3);
    EXPECT_EQ(line.GetWidth(), line.CalcWidth());
    EXPECT_GT(line.GetWidth(), first + 4 * 6);
    line.SetMarkupText("{\\b xy}", fontText, -1, -1);
    EXPECT_EQ(line.GetWidth(), line.CalcWidth());
    EXPECT_EQ(line.MeasureItem().cx, line.GetWidth());

    CFolderPar folder(r.resources);
    folder.SetCaption("A");
    folder.SetLevel(0);
    const int caption = folder.GetWidth();
    EXPECT_EQ(caption, folder.CalcWidth());
    folder.SetCaption("ABC");
    EXPECT_EQ(folder.GetWidth(), caption + 2 * 6);
    folder.SetLevel(2);
    EXPECT_EQ(folder.GetWidth(), folder.CalcWidth());
}

TEST_F(ParagraphTree, WritingSkipsClosedAndUnselectedParagraphs) {
    BuildSample();
    // Each level indents by two spaces, and lines end with CR LF.
    EXPECT_EQ(WritePlain(root), "A\r\n  a1\r\n  B\r\n    b1\r\nc\r\n");
    b->DoCommand(cmdClose);
    EXPECT_EQ(WritePlain(root), "A\r\n  a1\r\n  B\r\nc\r\n");
    b->DoCommand(cmdOpen);
    b->GetChildAt(0)->SetSelected(true);
    // Unselected ancestors are left out, but the line keeps the indentation of its level.
    EXPECT_EQ(WritePlain(root, true), "    b1\r\n");
    b->SetCaption("");
    // Without a caption the folder is skipped along with its children, though it is open and b1 is
    // selected. Flattening differs in that it keeps an empty entry for the folder.
    EXPECT_EQ(WritePlain(root), "A\r\n  a1\r\nc\r\n");
}

TEST(PlaceBlock, BlocksNeverStraddleAPage) {
    platform::RecordingDc dc;
    struct Case {
        int running;
        int height;
        int target;
        int offset;
        int runningAfter;
    };
    // Traced: 50 + 20 stays below 100, so the offset is 55 + 50 = 105. 90 + 10 reaches 100 exactly
    // and moves to page 1, leaving the running position at 110. A block of 150 at the top is cut
    // to 100. Target -1 matches no page, yet 120 still advances to 130.
    const Case cases[] = {
        {0, 30, 0, 55, 30},  {50, 20, 0, 105, 70}, {50, 20, 1, -1, 70},    {90, 10, 1, 55, 110},
        {90, 9, 0, 145, 99}, {0, 150, 0, 55, 100}, {120, 10, -1, -1, 130},
    };
    for (const Case& c : cases) {
        CTVPrintContext context(dc, 40, 20, 5, 55, 40);
        context.pageHeight = 100;
        context.running = c.running;
        context.targetPage = c.target;
        EXPECT_EQ(context.PlaceBlock(c.height), c.offset) << c.running << " " << c.height;
        EXPECT_EQ(context.running, c.runningAfter);
    }
}

TEST(ArraySorts, SortAscendingAndMergeSortPutsEqualRightElementsFirst) {
    struct Item {
        int key;
        char tag;
    };
    // Only the sign and zero matter to the sorts. The third argument is the extra value handed to
    // the sort call, which this comparison ignores.
    const auto byKey = [](const Item* x, const Item* y, int) { return x->key - y->key; };
    // The tags tell elements with equal keys apart: b and d share 1, c and f share 3.
    std::vector<Item> items = {{5, 'a'}, {1, 'b'}, {3, 'c'}, {1, 'd'}, {4, 'e'}, {3, 'f'}};
    std::vector<const Item*> quick;
    for (const Item& item : items)
        quick.push_back(&item);
    // Copied before sorting, so both sorts start from the same order.
    std::vector<const Item*> merge = quick;
    QuickSortArray(quick, byKey, 0);
    MergeSortArray(merge, byKey, 0);
    std::string quickKeys;
    std::string mergeTags;
    for (std::size_t i = 0; i < quick.size(); ++i) {
        quickKeys += static_cast<char>('0' + quick[i]->key);
        mergeTags += merge[i]->tag;
    }
    // Just the keys are compared here, so nothing is asked about the order quick sort gives equal
    // elements.
    EXPECT_EQ(quickKeys, "113345");
    // Among six elements the later of two equals comes first: d before b, and f before c.
    EXPECT_EQ(mergeTags, "dbfcea");

    std::vector<const Item*> two = {&items[1], &items[3]};
    MergeSortArray(two, byKey, 0);
    // The same two equal elements sorted on their own keep their order, with b ahead of d.
    EXPECT_EQ(two[0]->tag, 'b');
}
