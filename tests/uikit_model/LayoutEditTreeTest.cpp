/*
 * Checks the editable tree behind a layout string, and the list of named presets, by comparing
 * strings. Most tests parse a layout with Load, look items up with Find, apply edits and compare
 * ToString with the expected text. Normalised sends that text through the parser and the writer
 * once more, which tells the raw result of an edit from its merged form. Item ids stay valid while
 * items move, so a test can hold one id through several edits.
 */
#include <gtest/gtest.h>

#include "uikit/model/LayoutEditTree.h"

using uikit::CLayoutEditTree;
using uikit::CLayoutParser;
using uikit::CLayoutPresets;
using uikit::layoutOpenRow;
using uikit::layoutOpenStack;
using uikit::layoutOpenTabs;
using uikit::LayoutToText;

namespace {

using NodeId = CLayoutEditTree::NodeId;

// The layout may name views 0 to views - 1. The parsed item dies at the end of the Load statement,
// so the tree may keep no pointer into it. After a failed parse the result is null, which leaves
// the tree empty.
CLayoutEditTree Load(const std::string& text, int views = 3) {
    CLayoutParser parser(text, views);
    EXPECT_TRUE(parser.Parse()) << text;
    CLayoutEditTree tree;
    tree.Load(parser.TakeResult().get());
    return tree;
}

// The item of view `view`, or of the group written `group` when view is -1.
NodeId Find(const CLayoutEditTree& tree, int kind, int nth = 0) {
    // A view's kind is its number and a group's kind is its opening token, so one comparison
    // serves both. The && counts nth down on a match alone: with nth 1 the first match makes it 0
    // and the second is returned.
    for (const NodeId id : tree.Items()) {
        if (tree.Get(id).kind == kind && nth-- == 0)
            return id;
    }
    return CLayoutEditTree::kNone;
}

// The layout string as the dialog's refresh reads it: parsed, merged and written again.
std::string Normalised(const CLayoutEditTree& tree, int views = 3) {
    CLayoutParser parser(tree.ToString(), views);
    // A failed parse comes back as text, so the comparison in the test shows the parser's message.
    if (!parser.Parse())
        return "error: " + parser.GetErrorText();
    return LayoutToText(*parser.TakeResult());
}

}  // namespace

TEST(LayoutEditTree, EditsGiveTheirStrings) {
    struct Case {
        const char* start;
        const char* edit;
        const char* expected;  // the tree's string after the edit
    };
    // The expected strings are not merged. Dropping 0 into the root leaves the row as (1), and
    // dropping 2 into the row leaves a stack with one member. New and dropped items go to the end
    // of their group, and a new group asked for on a view lands in that view's parent.
    const Case cases[] = {
        {"{(0,1),2}", "inner to tabs", "{[0,1],2}"},
        {"{(0,1),2}", "inner to stack", "{{0,1},2}"},
        {"{(0,1),2}", "dismiss inner", "{2,0,1}"},
        {"{(0,1),2}", "up on 2", "{2,(0,1)}"},
        {"{(0,1),2}", "down on 0", "{(1,0),2}"},
        {"{(0,1),2}", "new tabs on 0", "{(0,1,[]),2}"},
        {"{(0,1),2}", "new tabs on root", "{(0,1),2,[]}"},
        {"{(0,1),2}", "drop 2 into inner", "{(0,1,2)}"},
        {"{(0,1),2}", "drop 0 into root", "{(1),2,0}"},
        {"{(0,1),[2,3]}", "drop inner into tabs", "{[2,3,(0,1)]}"},
    };
    for (const Case& c : cases) {
        // Four views are allowed because the last case uses view 3.
        CLayoutEditTree tree = Load(c.start, 4);
        const NodeId root = tree.Root();
        // The root is a stack in these layouts, so the first row found is the inner group (0,1).
        const NodeId inner = Find(tree, layoutOpenRow);
        const std::string edit = c.edit;
        // Stays false when no branch knows the edit's text, so a misspelt table entry fails the
        // test.
        bool done = false;
        if (edit == "inner to tabs")
            done = tree.ChangeKind(inner, layoutOpenTabs);
        else if (edit == "inner to stack")
            done = tree.ChangeKind(inner, layoutOpenStack);
        else if (edit == "dismiss inner")
            done = tree.Dismiss(inner);
        else if (edit == "up on 2")
            done = tree.MoveUp(Find(tree, 2));
        else if (edit == "down on 0")
            done = tree.MoveDown(Find(tree, 0));
        else if (edit == "new tabs on 0")
            done = tree.AddGroup(Find(tree, 0), layoutOpenTabs) != CLayoutEditTree::kNone;
        else if (edit == "new tabs on root")
            done = tree.AddGroup(root, layoutOpenTabs) != CLayoutEditTree::kNone;
        else if (edit == "drop 2 into inner")
            done = tree.Drop(Find(tree, 2), inner);
        else if (edit == "drop 0 into root")
            done = tree.Drop(Find(tree, 0), root);
        else if (edit == "drop inner into tabs")
            done = tree.Drop(inner, Find(tree, layoutOpenTabs));
        EXPECT_TRUE(done) << c.start << " " << c.edit;
        EXPECT_EQ(tree.ToString(), c.expected) << c.start << " " << c.edit;
    }
}

TEST(LayoutEditTree, NormalisedStringsOfEdits) {
    CLayoutEditTree tree = Load("{(0,1),2}");
    ASSERT_NE(tree.AddGroup(tree.Root(), layoutOpenRow), CLayoutEditTree::kNone);
    // The tree keeps the empty row, so that a user can still drop items into it.
    EXPECT_EQ(tree.ToString(), "{(0,1),2,()}");
    EXPECT_EQ(Normalised(tree), "{(0,1),2}");  // an empty group disappears when parsed
    CLayoutEditTree stacked = Load("{(0,1),2}");
    stacked.ChangeKind(Find(stacked, layoutOpenRow), layoutOpenStack);
    // The raw string is {{0,1},2}; a stack directly inside a stack is merged into it by the
    // parser.
    EXPECT_EQ(Normalised(stacked), "{0,1,2}");
    // Changing to the kind already held is no change.
    EXPECT_FALSE(stacked.ChangeKind(stacked.Root(), layoutOpenStack));
    // A view has a number for its kind and cannot be turned into a group.
    EXPECT_FALSE(stacked.ChangeKind(Find(stacked, 0), layoutOpenRow));
}

TEST(LayoutEditTree, WhatIsAllowedWhere) {
    // The root stack holds the row and view 3, the row holds view 0 and the tabs, and the tabs
    // hold views 1 and 2.
    CLayoutEditTree tree = Load("{(0,[1,2]),3}", 4);
    const NodeId root = tree.Root();
    const NodeId row = Find(tree, layoutOpenRow);
    const NodeId tabs = Find(tree, layoutOpenTabs);
    const NodeId v0 = Find(tree, 0);
    const NodeId v1 = Find(tree, 1);
    const NodeId v3 = Find(tree, 3);

    // Dismissing hands a group's members to its parent: the root has no parent and a view has no
    // members.
    EXPECT_FALSE(tree.CanDismiss(root));
    EXPECT_FALSE(tree.CanDismiss(v0));
    EXPECT_TRUE(tree.CanDismiss(tabs));
    // Moves go past siblings in the same group, and the root has none.
    EXPECT_FALSE(tree.CanMoveUp(root));
    EXPECT_FALSE(tree.CanMoveDown(root));
    EXPECT_FALSE(tree.CanMoveUp(row));  // the first child
    EXPECT_TRUE(tree.CanMoveDown(row));
    EXPECT_TRUE(tree.CanMoveUp(v3));
    EXPECT_FALSE(tree.CanMoveDown(v3));  // the last child

    struct Drop {
        NodeId dragged;
        NodeId target;
        bool allowed;
        const char* why;
    };
    // A drop needs a target that is a group, is not already the parent and lies outside the
    // dragged subtree. Putting the row into its own tabs would make it its own ancestor and cut
    // both off from the root.
    const Drop drops[] = {
        {v1, v1, false, "on itself"},
        {v1, v0, false, "on a view"},
        {v1, tabs, false, "on its own parent"},
        {row, tabs, false, "into its own subtree"},
        {root, row, false, "the root into its subtree"},
        {v1, row, true, "into the group above"},
        {v1, root, true, "into the root"},
        {tabs, root, true, "a group into the root"},
        {v3, tabs, true, "into a nested group"},
    };
    for (const Drop& d : drops)
        EXPECT_EQ(tree.CanDrop(d.dragged, d.target), d.allowed) << d.why;
    // A refused drop must leave the tree as it was.
    EXPECT_FALSE(tree.Drop(row, tabs));
    EXPECT_EQ(tree.ToString(), "{(0,[1,2]),3}");
}

TEST(LayoutEditTree, OrderNumbersKeepMovedItemsInPlace) {
    CLayoutEditTree tree = Load("(0,1,2)");
    const NodeId v2 = Find(tree, 2);
    ASSERT_TRUE(tree.MoveUp(v2));
    ASSERT_TRUE(tree.MoveUp(v2));
    EXPECT_EQ(tree.ToString(), "(2,0,1)");
    EXPECT_FALSE(tree.MoveUp(v2));
    // From (2,0,1) the new group gives (2,0,1,[]), dropping 0 gives (2,1,[0]) and dropping 2 gives
    // (1,[0,2]).
    const NodeId inner = tree.AddGroup(tree.Root(), layoutOpenTabs);
    ASSERT_TRUE(tree.Drop(Find(tree, 0), inner));
    ASSERT_TRUE(tree.Drop(v2, inner));
    EXPECT_EQ(tree.ToString(), "(1,[0,2])");
    // The same id now moves among the members of its new parent.
    ASSERT_TRUE(tree.MoveUp(v2));
    EXPECT_EQ(tree.ToString(), "(1,[2,0])");
    // A dismissed group's members go to the end of its parent, in their order.
    ASSERT_TRUE(tree.Dismiss(inner));
    EXPECT_EQ(tree.ToString(), "(1,2,0)");
    EXPECT_FALSE(tree.Contains(inner));
    EXPECT_FALSE(tree.Dismiss(inner));
}

TEST(LayoutEditTree, SingleViewOrNoTreeIsEmpty) {
    // The nested single-member rows shrink to the bare view 0, which leaves no group to be the
    // root.
    CLayoutEditTree tree = Load("((0))", 1);
    EXPECT_EQ(tree.Root(), CLayoutEditTree::kNone);
    EXPECT_EQ(tree.ToString(), "");
    EXPECT_TRUE(tree.Items().empty());
    EXPECT_EQ(tree.AddGroup(CLayoutEditTree::kNone, layoutOpenRow), CLayoutEditTree::kNone);
    tree.Load(nullptr);
    EXPECT_EQ(tree.Root(), CLayoutEditTree::kNone);
}

TEST(LayoutPresets, ReadsNamesAndLayouts) {
    // Names and layouts alternate between the bars. A last name without a layout is dropped, and
    // entry 0 is the added Custom one with an empty layout.
    CLayoutPresets presets("Standard|{(0,1),2}|Classic|{[0,1],2}|Dangling");
    EXPECT_TRUE(presets.Enabled());
    EXPECT_EQ(presets.Names(), (std::vector<std::string>{"Custom", "Standard", "Classic"}));
    EXPECT_EQ(presets.Layouts(), (std::vector<std::string>{"", "{(0,1),2}", "{[0,1],2}"}));
    EXPECT_EQ(presets.Select("{[0,1],2}"), 2);
    // A layout that matches no preset is stored as the Custom entry, whose index 0 is returned.
    EXPECT_EQ(presets.Select("{{0,1},2}"), 0);
    EXPECT_EQ(presets.Layouts()[0], "{{0,1},2}");

    // An absent setting turns the presets off, while an empty one leaves them on; both lists hold
    // just Custom.
    CLayoutPresets none(std::nullopt);
    EXPECT_FALSE(none.Enabled());
    EXPECT_EQ(none.Names(), (std::vector<std::string>{"Custom"}));
    CLayoutPresets empty("");
    EXPECT_TRUE(empty.Enabled());
    EXPECT_EQ(empty.Names().size(), 1u);
}
