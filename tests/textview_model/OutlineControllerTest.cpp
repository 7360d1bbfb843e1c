// The outline view's logic without a window: command states and effects, folders opened and
// closed in place, Collapse Around and Select Folder, popup selection, the Enter key, wheel
// steps, and the outline written as text and RTF from the whole tree or the selection.

#include "textview/model/OutlineController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/textview_model/ParagraphTestSupport.h"
#include "textview/model/TVOutputStream.h"

namespace {

using namespace textview;
using Texts = std::vector<std::string>;

class OutlineViewLogic : public ::testing::Test {
protected:
    // root: A (a1, B (b1)), C (c1), d, E (empty); shown with every folder open.
    void Build() {
        view.Reset();
        CBaseTVOutputStream out(view);
        out.OpenFolder("A");
        out.AddLine("a1");
        out.OpenFolder("B");
        out.AddLine("b1");
        out.Close();
        out.Close();
        out.OpenFolder("C");
        out.AddLine("c1");
        out.Close();
        out.AddLine("d");
        out.OpenFolder("E");
        out.Close();
        view.ExpandAll();
    }
    int IndexOf(const std::string& text) const {
        const Texts shown = list.items.Texts();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == text)
                return static_cast<int>(i);
        }
        return -1;
    }
    void CaretOn(const std::string& text) {
        list.ClearSelection();
        list.SetCurSel(IndexOf(text), true);
    }
    std::string Plain(bool selectionOnly) {
        const auto text = view.WriteToMemory(CTVWriter::plainText, selectionOnly);
        EXPECT_TRUE(text.ok()) << text.reason();
        return text.ok() ? text.value() : std::string();
    }

    textview_test::Resources r;
    textview_test::FakeOutlineList list;
    OutlineController view{r.resources, list};
};

TEST_F(OutlineViewLogic, CommandStatesFollowTheCaretParagraph) {
    using C = OutlineCommand;
    const C commands[] = {C::toggleFolder,   C::expandOneLevel, C::expandBranch,
                          C::collapseBranch, C::selectFolder,   C::collapseAround,
                          C::selectAll,      C::copyItemData,   C::cut};
    struct Case {
        const char* caret;  // null: no tree at all
        bool closeC;
        const char* expected;  // one 0/1 per command above
    };
    const Case cases[] = {
        {nullptr, false, "000001100"}, {"A", false, "111111100"}, {"C", true, "111001100"},
        {"a1", false, "000001100"},    {"E", false, "000001100"},
    };
    for (const Case& c : cases) {
        if (c.caret != nullptr) {
            Build();
            if (c.closeC)
                view.ToggleItem(IndexOf("C"));
            CaretOn(c.caret);
        }
        std::string states;
        for (const C command : commands)
            states += view.StateOf(command).enabled ? '1' : '0';
        EXPECT_EQ(states, c.expected) << (c.caret != nullptr ? c.caret : "no tree");
        EXPECT_STREQ(view.StateOf(C::copyItemData).text, "&Copy\tCtrl+C");
        EXPECT_STREQ(view.StateOf(C::cut).text, "&Cut\tCtrl+X");
        EXPECT_FALSE(view.Run(C::cut));
    }
}

TEST_F(OutlineViewLogic, FoldersOpenAndCloseInPlaceAndTheirItemBecomesTheCaret) {
    Build();
    EXPECT_EQ(list.items.Texts(), (Texts{"A", "a1", "B", "b1", "C", "c1", "d", "E"}));
    struct Case {
        const char* folder;
        Texts shown;
    };
    const Case cases[] = {
        {"A", {"A*", "C", "c1", "d", "E"}},
        {"C", {"A", "C*", "d", "E"}},
        {"A", {"A*", "a1", "B", "b1", "C", "d", "E"}},
        {"B", {"A", "a1", "B*", "C", "d", "E"}},
        // A folder with nothing below it removes nothing and is still selected.
        {"E", {"A", "a1", "B", "C", "d", "E*"}},
    };
    for (const Case& c : cases) {
        const int index = IndexOf(c.folder);
        list.SetCurSel(IndexOf("d"), true);
        view.ToggleItem(index);
        EXPECT_EQ(list.Shown(), c.shown) << c.folder;
        EXPECT_EQ(list.GetCaretIndex(), index);
    }
    // A line refuses the toggle and the list stays as it was.
    const Texts before = list.Shown();
    view.ToggleItem(IndexOf("d"));
    view.ToggleItem(-1);
    EXPECT_EQ(list.Shown(), before);
}

TEST_F(OutlineViewLogic, FolderCommandsRebuildAndKeepTheCaretIndex) {
    Build();
    struct Case {
        OutlineCommand command;
        const char* caret;
        Texts shown;
    };
    const Case cases[] = {
        {OutlineCommand::collapseBranch, "A", {"A*", "C", "c1", "d", "E"}},
        {OutlineCommand::expandOneLevel, "A", {"A*", "a1", "B", "C", "c1", "d", "E"}},
        {OutlineCommand::expandBranch, "A", {"A*", "a1", "B", "b1", "C", "c1", "d", "E"}},
        {OutlineCommand::toggleFolder, "C", {"A", "a1", "B", "b1", "C*", "d", "E"}},
    };
    for (const Case& c : cases) {
        CaretOn(c.caret);
        list.top = 1;
        const int repaints = list.repaints;
        EXPECT_TRUE(view.Run(c.command));
        EXPECT_EQ(list.Shown(), c.shown);
        EXPECT_EQ(list.top, 1);
        EXPECT_EQ(list.repaints, repaints + 1);
        EXPECT_TRUE(list.redrawOn);
    }
    // A refresh keeps the caret's and the top item's indexes only when asked to.
    CaretOn("C");
    list.top = 2;
    view.Refresh(true);
    EXPECT_EQ(list.GetCaretIndex(), IndexOf("C"));
    EXPECT_EQ(list.top, 2);
    view.Refresh(false);
    EXPECT_EQ(list.GetCaretIndex(), -1);
    EXPECT_EQ(list.top, 0);
}

TEST_F(OutlineViewLogic, CollapseAroundClosesEveryFolderWithoutASelection) {
    Build();
    list.ClearSelection();
    list.SetCurSel(IndexOf("c1"), true);
    list.SetCurSel(IndexOf("a1"), true);
    EXPECT_TRUE(view.Run(OutlineCommand::collapseAround));
    // B holds nothing selected and closes; A and C stay open around their selected lines.
    EXPECT_EQ(list.Shown(), (Texts{"A", "a1*", "B", "C", "c1*", "d", "E"}));
    // The selection is given back item by item, so the caret ends on the last item.
    EXPECT_EQ(list.GetCaretIndex(), list.GetCount() - 1);

    // Without a caret nothing changes.
    list.ClearItems();
    view.Rebuild();
    const Texts before = list.Shown();
    list.items.caret = -1;
    view.Run(OutlineCommand::collapseAround);
    EXPECT_EQ(list.Shown(), before);
}

TEST_F(OutlineViewLogic, SelectFolderSelectsTheFolderAndItsShownContentOnly) {
    Build();
    list.SetCurSel(IndexOf("d"), true);
    CaretOn("A");
    list.SetCurSel(IndexOf("d"), true);
    list.SetCurSel(IndexOf("A"), true);
    const int count = list.GetCount();
    EXPECT_TRUE(view.Run(OutlineCommand::selectFolder));
    EXPECT_EQ(list.Shown(), (Texts{"A*", "a1*", "B*", "b1*", "C", "c1", "d", "E"}));
    EXPECT_EQ(list.GetCount(), count);

    EXPECT_TRUE(view.Run(OutlineCommand::selectAll));
    EXPECT_EQ(list.GetSelCount(), count);
}

TEST_F(OutlineViewLogic, APopupSelectsItsItemAloneAndNamesItsMenu) {
    Build();
    list.SelItemRange(0, list.GetCount() - 1);
    struct Case {
        int index;
        std::optional<int> fixed;
        std::optional<int> menu;
    };
    const Case cases[] = {
        {0, std::nullopt, kFolderMenu},
        {1, std::nullopt, kParagraphMenu},
        {1, 30418, 30418},
        {-1, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.PreparePopup(c.index, c.fixed), c.menu) << c.index;
        if (c.index >= 0) {
            EXPECT_EQ(list.GetSelCount(), 1);
            EXPECT_EQ(list.GetCaretIndex(), c.index);
        }
    }
}

TEST_F(OutlineViewLogic, EnterTogglesTheCaretFolderAndTellsTheOwnerOfChanges) {
    Build();
    int changes = 0;
    view.SetContentsChangedHook([&changes] { ++changes; });
    CaretOn("A");
    EXPECT_TRUE(view.OnKeyCommand(kEnterCharacter));
    EXPECT_EQ(list.items.Texts(), (Texts{"A", "C", "c1", "d", "E"}));
    EXPECT_FALSE(view.OnKeyCommand('a'));
    EXPECT_EQ(changes, 0);  // the flag is off

    view.SetNotifyContentsChanged(true);
    EXPECT_TRUE(view.OnKeyCommand(kEnterCharacter));
    EXPECT_EQ(changes, 1);
    view.Run(OutlineCommand::selectFolder);
    view.Run(OutlineCommand::selectAll);
    EXPECT_EQ(changes, 1);
    view.Run(OutlineCommand::collapseAround);
    EXPECT_EQ(changes, 2);
}

TEST(OutlineWheel, NotchesBecomeLinesOrPages) {
    struct Case {
        int delta;
        int lines;
        ScrollAction action;
        int count;
    };
    const Case cases[] = {
        {120, 3, ScrollAction::LineUp, 3},  {-240, 3, ScrollAction::LineDown, 6},
        {60, 3, ScrollAction::LineUp, 1},   {40, 1, ScrollAction::LineUp, 0},
        {120, -1, ScrollAction::PageUp, 1}, {-360, -1, ScrollAction::PageDown, 1},
    };
    for (const Case& c : cases) {
        const WheelScroll scroll = WheelScrollFor(c.delta, c.lines);
        EXPECT_EQ(scroll.action, c.action) << c.delta << " " << c.lines;
        EXPECT_EQ(scroll.count, c.count) << c.delta << " " << c.lines;
    }
    EXPECT_EQ(WheelScrollFor(0, 3).count, 0);
}

TEST_F(OutlineViewLogic, WritesWhatIsShownOrOnlyTheSelection) {
    // An outline without paragraphs: an empty text, and an RTF document that is its header and
    // the closing brace.
    EXPECT_EQ(Plain(false), "");
    view.Reset();
    EXPECT_EQ(Plain(true), "");
    const auto rtf = view.WriteToMemory(CTVWriter::rtf, false);
    ASSERT_TRUE(rtf.ok());
    EXPECT_EQ(rtf.value().rfind("{\\rtf", 0), 0u);
    EXPECT_EQ(rtf.value().substr(rtf.value().size() - 3), "}\r\n");

    Build();
    view.ToggleItem(IndexOf("C"));  // a closed folder gives its caption only
    EXPECT_EQ(Plain(false), "A\r\n  a1\r\n  B\r\n    b1\r\nC\r\nd\r\nE\r\n");

    // A selected line in a selected folder comes with its caption; an unselected folder's
    // caption is left out while its selected lines are written.
    list.ClearSelection();
    list.SetCurSel(IndexOf("A"), true);
    list.SetCurSel(IndexOf("a1"), true);
    list.SetCurSel(IndexOf("b1"), true);
    list.SetCurSel(IndexOf("d"), true);
    EXPECT_EQ(Plain(true), "A\r\n  a1\r\n    b1\r\nd\r\n");
}

TEST_F(OutlineViewLogic, AWriteThatFailsIsReportedAndNotTakenForSuccess) {
    Build();
    struct FailingSink final : platform::ByteSink {
        void Write(const void*, std::size_t) override { throw std::runtime_error("disk full"); }
    } sink;
    const platform::Status written = view.WriteOutline(sink, CTVWriter::plainText, false);
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.reason(), "Error writing file");
}

}  // namespace
