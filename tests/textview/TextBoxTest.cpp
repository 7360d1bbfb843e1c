/*
 * Tests the text box that shows an outline of paragraphs as list items, from painting to mouse and
 * key input. The fixture builds a small paragraph tree, fills the box from it and wires in two
 * recording fakes, one for the desktop that opens links and one for the owner that reacts to
 * toggles, popups and characters. Drawing is checked by reading pixels from a grabbed image. Link
 * tests must paint first, because anchors have no rectangles to click until they are drawn. After
 * the tree changes, the box has to be cleared and filled again before its indexes match.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "textview/LinkOpener.h"
#include "textview/MeasuringDc.h"
#include "textview/TextBox.h"
#include "textview/model/TableParagraphs.h"

using uikit::WyvTipRequest;

namespace {

using namespace textview;

// Records the calls a followed link makes and opens nothing. The three lists show how far a link
// got: refused, asked about or opened.
class FakeDesktop : public LinkDesktop {
public:
    bool ConfirmOpen(const std::string& address) override {
        confirmed.push_back(address);
        // The answer to the question is whatever the test has set in agree, which starts as no.
        return agree;
    }
    bool OpenAddress(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    void ShowRefusal(const std::string& message) override { refusals.push_back(message); }
    bool agree = false;
    std::vector<std::string> confirmed;
    std::vector<std::string> opened;
    std::vector<std::string> refusals;
};

// Plays the window that owns the box. SetUp must set box and root before any input arrives, since
// ToggleItem uses both without a check.
class FakeOwner : public TextBoxOwner {
public:
    void ToggleItem(int index) override {
        toggled.push_back(index);
        // The index belongs to the list as it is now, so the paragraph must be looked up before
        // the items are cleared.
        box->GetItemParagraph(index)->DoCommand(cmdToggle);
        box->ClearItems();
        // Refills from the root, because toggling a folder changes which paragraphs are visible
        // and shifts the indexes after it.
        box->DisplayAllItems(*root);
    }
    void TrackPopupForItem(int index, CPoint) override { popups.push_back(index); }
    bool OnKeyCommand(int character, unsigned) override {
        keys.push_back(character);
        return true;
    }
    CTextBox* box = nullptr;
    CParagraph* root = nullptr;
    std::vector<int> toggled;
    std::vector<int> popups;
    std::vector<int> keys;
};

// An outline of a folder holding a plain line, a line with two links and a two-row table,
// then a closed folder, shown in a text box 320 by 240.
class TextBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources.links = &opener;
        root.Open();
        // The parent takes ownership and hands back a plain pointer, which the fixture keeps. It
        // is valid for as long as the tree is.
        folder = static_cast<CFolderPar*>(root.AddChild(MakeFolder("Sequence"), nullptr, nullptr));
        plain = AddLine(*folder, "Length: 1200 bases");
        links = AddLine(*folder,
                        "See <a href=\"https://example.org/x\">site</a> or "
                        "<a href=\"file:///etc/passwd\">file</a>");
        // One formatter is shared by both rows of the table.
        auto formatter = std::make_shared<CTabLineParFormatter>("<>", 0);
        for (const char* text : {"Name\tValue", "Weight\t12"}) {
            auto row = std::make_unique<CTabLinePar>(resources);
            // Only the row that starts with N, "Name", becomes the header; "Weight" gets no flags.
            row->SetRow(text, formatter, text[0] == 'N' ? CTabLineParFormatter::kHeaderRow : 0);
            rows.push_back(
                static_cast<CTabLinePar*>(folder->AddChild(std::move(row), nullptr, nullptr)));
        }
        auto* closed =
            static_cast<CFolderPar*>(root.AddChild(MakeFolder("Closed"), nullptr, nullptr));
        AddLine(*closed, "hidden");
        // Closing the folder keeps its "hidden" line out of the list, which leaves six items and
        // not seven.
        closed->DoCommand(cmdClose);

        owner.box = &box;
        owner.root = &root;
        box.resize(320, 240);
        box.show();
        box.DisplayAllItems(root);
    }
    std::unique_ptr<CFolderPar> MakeFolder(const char* caption) {
        auto f = std::make_unique<CFolderPar>(resources);
        f->SetCaption(caption);
        return f;
    }
    CLinePar* AddLine(CFolderPar& parent, const char* text) {
        auto line = std::make_unique<CLinePar>(resources);
        line->SetText(text, fontText, -1, -1);
        return static_cast<CLinePar*>(parent.AddChild(std::move(line), nullptr, nullptr));
    }
    // Grabbing the viewport runs the real paint code, which also gives the anchors their
    // rectangles.
    QImage Paint() { return box.viewport()->grab().toImage(); }
    // Looked up on each call, since refilling the box can change a paragraph's index.
    int Index(const CParagraph* p) const { return box.FindItemByData(0, p); }
    // The client point in the middle of an anchor's first drawn run.
    QPoint AnchorPoint(int anchor) {
        // Throws if the line has not been painted yet, as there is no rectangle then. The
        // rectangles are relative to the item's top, so only y needs shifting.
        const CRect r = links->Anchors().At(anchor).rectangles.at(0);
        const int top = box.List().GetItemTop(Index(links));
        return {(r.left + r.right) / 2, top + (r.top + r.bottom) / 2};
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The resources need the measuring context, the opener needs the desktop, and the box
    // goes away before the owner and the paragraphs it points to.
    MeasuringDc measure;
    ParagraphResources resources{measure.Dc()};
    FakeDesktop desktop;
    LinkOpener opener{desktop};
    FakeOwner owner;
    CGroupPar root{resources};
    CFolderPar* folder = nullptr;
    CLinePar* plain = nullptr;
    CLinePar* links = nullptr;
    std::vector<CTabLinePar*> rows;
    CTextBox box{resources, &owner};
};

// Tells black lines from the grey header shade: 192 is well above the limit of 64.
bool IsDark(QRgb c) {
    return qGray(c) < 64;
}

}  // namespace

TEST_F(TextBoxTest, ListsTheVisibleParagraphsWithTheirSizes) {
    ASSERT_EQ(box.GetCount(), 6);  // two folders, two lines, two rows
    EXPECT_EQ(box.GetItemParagraph(0), folder);
    EXPECT_EQ(box.GetItemParagraph(4), rows[1]);
    // An item is 4 pixels higher than its paragraph, and the horizontal extent is 4 wider than the
    // widest one.
    EXPECT_EQ(box.List().Item(1).height, plain->MeasureItem().cy + 4);
    int widest = 0;
    for (int i = 0; i < box.GetCount(); ++i)
        widest = std::max(widest, box.GetItemParagraph(i)->MeasureItem().cx);
    EXPECT_EQ(box.WidestParagraph(), widest);
    EXPECT_EQ(box.List().GetHorizontalExtent(), widest + 4);
}

TEST_F(TextBoxTest, TableRowsDrawTheirGridAndShadedHeader) {
    const QImage image = Paint();
    const int header = Index(rows[0]);
    const int top = box.List().GetItemTop(header);
    const int bottom = top + box.List().Item(header).height;
    const int x0 = 1 + 8 + 2;  // the item's inner left, the level's indent, the margin
    const int mid = (top + bottom) / 2;
    EXPECT_TRUE(IsDark(image.pixel(x0, mid)));       // the first column's line
    EXPECT_TRUE(IsDark(image.pixel(x0 + 10, top)));  // the header's top rule
    // Just inside the column line and the top rule, where only the shading can give this colour.
    EXPECT_EQ(QColor(image.pixel(x0 + 2, top + 1)), QColor(192, 192, 192));
    EXPECT_FALSE(IsDark(image.pixel(x0 + 2, mid + 20)));
    // The ordinary row after the header draws no second rule under the header's.
    const int rowTop = box.List().GetItemTop(Index(rows[1]));
    // The header's last row of pixels is its bottom rule, directly above the next item.
    EXPECT_TRUE(IsDark(image.pixel(x0 + 3, rowTop - 1)));
    EXPECT_FALSE(IsDark(image.pixel(x0 + 3, rowTop)));
    // Folders draw their open/close box in the first column of pixels after the indent.
    EXPECT_TRUE(IsDark(image.pixel(1 + 2 + 2 + 4, 1 + 1 + 3 + 4)));
}

TEST_F(TextBoxTest, TheFocusedItemHasADottedMarkWithoutARightEdge) {
    box.activateWindow();
    box.setFocus();
    // Focus is only given to an active window, and activation arrives asynchronously, so the test
    // has to wait before it checks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    ASSERT_TRUE(box.hasFocus());
    box.List().SetCurSel(1, false);
    const QImage image = Paint();
    const int top = box.List().GetItemTop(1);
    const int height = box.List().Item(1).height;
    std::vector<bool> left;
    // Leaves out the item's last row of pixels, so only the left edge is compared.
    for (int y = top; y < top + height - 1; ++y)
        left.push_back(IsDark(image.pixel(0, y)));
    for (std::size_t i = 1; i < left.size(); ++i)
        EXPECT_NE(left[i], left[i - 1]) << i;  // alternating dots down the left edge
    // The top edge alternates too, so two neighbouring pixels must differ.
    EXPECT_NE(IsDark(image.pixel(4, top)), IsDark(image.pixel(5, top)));
    // Another item's edges are plain background.
    const int other = box.List().GetItemTop(3);
    EXPECT_FALSE(IsDark(image.pixel(0, other + 1)));
    EXPECT_FALSE(IsDark(image.pixel(0, other + 2)));
}

TEST_F(TextBoxTest, TitleTipsOnlyForClippedItems) {
    WyvTipRequest request;
    request.point = {20, box.List().GetItemTop(1) + 3};
    // A line that fits gets no tip, yet the request is still told which item and which paragraph
    // lie under the point.
    EXPECT_FALSE(box.AnswerTipRequest(request));
    EXPECT_EQ(request.item, 1);
    EXPECT_EQ(request.itemData, reinterpret_cast<std::uintptr_t>(plain));

    // 120 characters are far wider than the box of 320, so this line is clipped.
    CLinePar* wide = AddLine(*folder, std::string(120, 'x').c_str());
    box.ClearItems();
    box.DisplayAllItems(root);
    request.point = {20, box.List().GetItemTop(Index(wide)) + 3};
    EXPECT_TRUE(box.AnswerTipRequest(request));  // cut off at the right
    // The request now carries a function that creates the tip window; before this call nothing is
    // on screen.
    request.show({0, 0});
    ASSERT_NE(box.TipWindow(), nullptr);
    // The tip has to be wider than the box itself to show the whole line.
    EXPECT_GT(box.TipWindow()->width(), 500);

    WyvTipRequest below;
    // Five pixels below the last item there is nothing to describe.
    below.point = {20, box.List().TotalHeight() + 5};
    EXPECT_FALSE(box.AnswerTipRequest(below));
}

TEST_F(TextBoxTest, LinksOpenOnlyAfterConfirmationAndFilesAreRefused) {
    Paint();  // the anchors learn their places
    // Anchor 1 is the file link. It is refused before the user is asked, and the message names the
    // address.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, AnchorPoint(1));
    ASSERT_EQ(desktop.refusals.size(), 1u);
    EXPECT_NE(desktop.refusals[0].find("file:///etc/passwd"), std::string::npos);
    EXPECT_TRUE(desktop.confirmed.empty());

    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, AnchorPoint(0));
    EXPECT_EQ(desktop.confirmed, (std::vector<std::string>{"https://example.org/x"}));
    EXPECT_TRUE(desktop.opened.empty());  // the user said no

    desktop.agree = true;
    // A press alone is enough: the link opens before the button is released.
    QTest::mousePress(box.viewport(), Qt::LeftButton, Qt::NoModifier, AnchorPoint(0));
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{"https://example.org/x"}));
    EXPECT_FALSE(box.List().IsDragging());  // a followed link starts no drag
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, Qt::NoModifier, AnchorPoint(0));

    // Over a link the cursor is a hand; elsewhere the arrow.
    QTest::mouseMove(box.viewport(), AnchorPoint(0));
    EXPECT_EQ(box.viewport()->cursor().shape(), Qt::PointingHandCursor);
    // Near the left edge of the plain line, away from any anchor.
    QTest::mouseMove(box.viewport(), QPoint(2, box.List().GetItemTop(1) + 3));
    EXPECT_EQ(box.viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TextBoxTest, FolderBoxesToggleWithoutSelectingAndTheOwnerGetsPopupsAndCharacters) {
    // Selects an item first, so that the empty selection checked below proves something.
    box.List().SetCurSel(2, true);
    // This point lies in the open/close box of the first folder, item 0.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(owner.toggled, (std::vector<int>{0}));
    EXPECT_TRUE(folder->IsClosed());
    // Only the two folders are left, both closed.
    EXPECT_EQ(box.GetCount(), 2);
    EXPECT_TRUE(box.List().GetSelItems().empty());  // the list was refilled, not clicked

    // The two remaining items end well above y 200, so the popup is asked for with index -1, no
    // item.
    QTest::mouseClick(box.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 200));
    EXPECT_EQ(owner.popups, (std::vector<int>{-1}));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, 'a');
    // Return reaches the owner as a carriage return, in the same stream as ordinary characters.
    EXPECT_EQ(owner.keys, (std::vector<int>{'\r', 'a'}));
}
