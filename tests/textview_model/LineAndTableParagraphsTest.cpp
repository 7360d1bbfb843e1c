/*
 * Checks line, table row, reference line and folder paragraphs by calling them directly and
 * comparing what they draw, print, measure and write with worked values. A recording device
 * context keeps the texts with their rectangles and colours, and a string sink or WritePlain
 * catches written output. Characters measure 6 pixels wide on the screen side, which is where the
 * expected widths and hit positions come from. A paragraph gets its text before it is measured,
 * and table rows also share a formatter that must know them all before column positions count.
 * Printing carries its position in the context's running value and draws just the target page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/StringSink.h"
#include "tests/textview_model/ParagraphTestSupport.h"
#include "textview/model/TableParagraphs.h"

namespace {

using namespace textview;
using textview_test::WritePlain;

// One object plays both roles, so a test can follow a link's click and its status text together.
// The status starts as "unset" so that an empty optional shows a real call that cleared the text,
// not a call that never came.
class RecordingLinks : public LinkFollower, public StatusText {
public:
    bool FollowLink(const CAnchor& anchor) override {
        followed.push_back(anchor.href);
        return true;
    }
    void SetStatusText(const std::optional<std::string>& text) override { status = text; }
    std::vector<std::string> followed;
    std::optional<std::string> status = "unset";
};

}  // namespace

TEST(LineParagraph, LinksAnswerTheMouseOnceDrawn) {
    textview_test::Resources r;
    RecordingLinks links;
    r.resources.links = &links;
    r.resources.status = &links;
    CLinePar line(r.resources);
    line.SetText("see <a href=\"https://x.org\" title=\"X\">site</a> {C:\\v1}", fontText, -1, -1);
    line.SetLevel(0);
    // Not drawn yet: the anchor has no place.
    EXPECT_FALSE(line.OnClick(0, 30, 5));

    platform::RecordingDc dc;
    line.Draw(dc, CRect{0, 0, 400, 17});
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"see ", "site", " {C:\\v1}"}));
    // The text starts 5 pixels in (indent 2, room 3); "see " takes 24 pixels.
    EXPECT_FALSE(line.OnSetCursor(28, 5));
    // "site" is four characters of 6 pixels, so the link covers 29 up to but not including 53: 29
    // and 52 hit, 28 and 53 miss.
    EXPECT_TRUE(line.OnSetCursor(29, 5));
    EXPECT_TRUE(line.OnMouseOver(0, 52, 14));
    EXPECT_EQ(links.status, std::optional<std::string>("X"));
    line.OnMouseOver(0, 53, 5);
    EXPECT_EQ(links.status, std::nullopt);
    EXPECT_FALSE(line.OnClick(0, 20, 5));
    EXPECT_TRUE(line.OnClick(0, 30, 5));
    // Three clicks were made, but the one before drawing and the one at 20 reach no anchor, so a
    // single link is recorded.
    EXPECT_EQ(links.followed, (std::vector<std::string>{"https://x.org"}));
    // A selected line draws its link in the text colour; others in the link colour.
    EXPECT_EQ(dc.ops()[1].color, r.resources.linkColor);
}

TEST(LineParagraph, PrintedLinesWrapInsideThePrintableRectangle) {
    textview_test::Resources r;
    CLinePar line(r.resources);
    line.SetText("one two three four five six seven eight nine ten", fontText, -1, -1);
    line.SetLevel(1);
    platform::RecordingDc printer;
    printer.SetPrinting(true);
    CTVPrintContext context(printer, 40, 20, 5, 55, 40);
    // The page runs down into negative y, while pageHeight gives the same depth as a positive
    // number.
    context.printable = {0, 0, 200, -1000};
    context.pageHeight = 1000;
    context.targetPage = 0;
    line.Print(context);
    const auto texts = printer.Texts();
    // Without this check an unwrapped line would pass the comparison of the joined text below.
    ASSERT_GT(texts.size(), 1u);
    for (const auto& op : printer.ops()) {
        EXPECT_GE(op.rect.left, 60);
        EXPECT_LE(op.rect.right, 200) << op.text.text;
    }
    std::string joined;
    // A space is put back after each piece, so the result matches only if wrapping drops the space
    // at a break and loses or repeats no word.
    for (const auto& t : texts)
        joined += t + " ";
    EXPECT_EQ(joined, "one two three four five six seven eight nine ten ");
}

namespace {

// Row() adds a row to root under the formatter set at that moment, so a test sets formatter first.
// Root owns the row; the returned pointer lasts as long as the row stays in the tree. The
// resources are declared before root because root is built on them and must be destroyed first.
class Table : public ::testing::Test {
protected:
    CTabLinePar* Row(const char* text, int flags) {
        auto row = std::make_unique<CTabLinePar>(r.resources);
        row->SetRow(text, formatter, flags);
        return static_cast<CTabLinePar*>(root.AddChild(std::move(row), nullptr, nullptr));
    }
    textview_test::Resources r;
    CGroupPar root{r.resources};
    std::shared_ptr<CTabLineParFormatter> formatter;
};

}  // namespace

// Each angle bracket makes one column, and the text before it, back to the previous bracket, is
// that column's template. Nothing stands before the first bracket, hence the empty first template,
// and "tail" has no bracket after it and is dropped.
TEST_F(Table, FormatStringGivesColumns) {
    const CTabLineParFormatter f("<Number>% by>% by>tail", 0);
    EXPECT_EQ(f.Alignments(), "<>>>");
    EXPECT_EQ(f.Templates(), (std::vector<std::string>{"", "Number", "% by", "% by"}));
    const CTabLineParFormatter two("Molecular Weight<Entire Protein+++>", 1);
    EXPECT_EQ(two.Alignments(), "<>");
    EXPECT_EQ(two.Templates()[1], "Entire Protein+++");
}

TEST_F(Table, RowFlagsRuleTheTable) {
    struct Case {
        int style;
        std::vector<int> rowFlags;
        std::vector<int> drawFlags;
    };
    // Bit 1 is set on the first row and bit 2 on the last. Style 0 also sets bit 1 on later plain
    // rows (1, 1, 3), where style 1 leaves them without it (1, 0, 2). A row with flag 1 gets 0x17
    // and the row after it just 2; flag 2 brings bit 1 back for a middle row of style 1.
    const Case cases[] = {
        {0, {0, 0, 0}, {1, 1, 3}},
        {1, {0, 0, 0}, {1, 0, 2}},
        {0, {1, 0}, {0x17, 2}},
        {1, {0, 2, 0}, {1, 1, 2}},
    };
    for (const Case& c : cases) {
        CGroupPar table(r.resources);
        table.Open();
        auto f = std::make_shared<CTabLineParFormatter>("<>", c.style);
        std::vector<CTabLinePar*> rows;
        for (const int flags : c.rowFlags) {
            auto row = std::make_unique<CTabLinePar>(r.resources);
            row->SetRow("a\tb", f, flags);
            rows.push_back(
                static_cast<CTabLinePar*>(table.AddChild(std::move(row), nullptr, nullptr)));
        }
        // The flags depend on which row is first and last, so they are read after all rows are in
        // and the columns are worked out.
        f->GetColumnPositions(r.measureDc);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i]->GetDrawFlags(), c.drawFlags[i]) << c.style << " row " << i;
    }
}

TEST_F(Table, ColumnsFitTheWidestCellsAndTemplatesWrapCells) {
    root.Open();
    formatter = std::make_shared<CTabLineParFormatter>("<>", 1);
    CTabLinePar* first = Row("ab\tc", 0);
    Row("abcd\tef\textra", 0);
    // The widest cells rule: "abcd" is 24 and "ef" 12, each with 16 added, so the columns end at
    // 40 and 40 + 28 = 68. The third cell, "extra", has no column and adds nothing.
    EXPECT_EQ(formatter->GetColumnPositions(r.measureDc), (std::vector<int>{0, 40, 68}));
    EXPECT_EQ(first->MeasureItem(), (CSize{70, 17}));
    EXPECT_EQ(first->GetTextLeft(), 3);

    auto wrapping = std::make_shared<CTabLineParFormatter>("<Number>% by>", 1);
    CTabLinePar header(r.resources);
    header.SetRow("Amino Acid(s)\tNumber count\t% by weight", wrapping, 1);
    wrapping->GetColumnPositions(r.measureDc);
    int height = 0;
    // The template "% by" is 24 wide, but "weight" cannot be broken and needs 36, so the word
    // widens its column. Two lines of 13 make the height of 26.
    const std::vector<int> widths = header.GetCellWidths(r.measureDc, height);
    EXPECT_EQ(widths, (std::vector<int>{78, 36, 36}));  // "Number", "weight" on lines of their own
    EXPECT_EQ(height, 26);
    EXPECT_EQ(header.GetDrawFlags() & CTabLineParFormatter::kDrawCentred,
              CTabLineParFormatter::kDrawCentred);
}

// The rows hold the formatter by shared pointer. Once the fixture's own pointer is reset they are
// its last owners, and the weak pointer shows when the last of them goes.
TEST_F(Table, TheFirstRowWritesTheWholeTableAndTheLastRowFreesTheFormatter) {
    root.Open();
    formatter = std::make_shared<CTabLineParFormatter>("<>", 1);
    std::weak_ptr<CTabLineParFormatter> watch = formatter;
    auto folder = std::make_unique<CFolderPar>(r.resources);
    folder->SetCaption("Protein");
    auto* f = static_cast<CFolderPar*>(root.AddChild(std::move(folder), nullptr, nullptr));
    for (const char* text : {"Name\tValue", "Weight\t12"}) {
        auto row = std::make_unique<CTabLinePar>(r.resources);
        row->SetRow(text, formatter, text[0] == 'N' ? 1 : 0);
        f->AddChild(std::move(row), nullptr, nullptr);
    }
    formatter.reset();
    EXPECT_EQ(WritePlain(root), "Protein\r\n\tName\tValue\r\n\tWeight\t12\r\n");
    // The first row has already written both lines, so the second must write nothing or its line
    // would appear twice.
    EXPECT_EQ(WritePlain(*f->GetChildAt(1)), "");
    f->DoCommand(cmdClose);
    EXPECT_EQ(WritePlain(root), "Protein\r\n");
    // Closing the folder hides its rows but keeps them, and with them the formatter. Removing the
    // folder, whose item data was left unset, destroys them.
    EXPECT_FALSE(watch.expired());
    root.RemoveChildByData(0);
    EXPECT_TRUE(watch.expired());
}

TEST_F(Table, PrintingPlacesEachRowAsOneBlock) {
    root.Open();
    formatter = std::make_shared<CTabLineParFormatter>("<>", 0);
    Row("a\tb", 0);
    Row("c\td", 0);
    platform::RecordingDc printer;
    CTVPrintContext context(printer, 40, 20, 5, 55, 40);
    context.printable = {0, 0, 500, -1000};
    context.pageHeight = 30;  // a row block is 14 + 2 * 3 = 20 high: one row a page
    context.targetPage = 1;
    root.Print(context);
    EXPECT_EQ(printer.Texts(), (std::vector<std::string>{"c", "d"}));
    // The first row ends at 20; the second would end at 40, past 30, so it starts at the next
    // page's top and ends at 50. The row on page 0 moves the running position although it is not
    // drawn.
    EXPECT_EQ(context.running, 30 + 20);
}

TEST(RefLineParagraph, TypesDecideIconsFontsAndWriting) {
    textview_test::Resources r;
    struct Case {
        int type;
        int icon1;
        int icon2;
        int fontKind;
        const char* written;
    };
    const Case cases[] = {
        {0, -1, -1, fontText, "  plain\r\n"},
        {1, iconLinkBox, iconTextPage, fontBold, "\\tab caption"},
        {2, iconLinkBox, -1, fontText, "  link\r\n"},
        {5, iconLinkBox, -1, fontBold, "\\tab caption"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CRefLinePar line(r.resources);
        line.SetRefText(c.type == 0 ? "plain" : c.type == 2 ? "link" : "caption", c.type);
        line.SetLevel(1);
        EXPECT_EQ(line.GetIcon1(), c.icon1);
        EXPECT_EQ(line.GetIcon2(), c.icon2);
        EXPECT_EQ(line.GetFontKind(), c.fontKind);
        // DrawIcons accepts nulls here and still returns where the text begins, so drawing and
        // measuring must agree on that x.
        EXPECT_EQ(line.GetTextLeft(), line.DrawIcons(nullptr, nullptr));
        EXPECT_TRUE(line.PtInZoomBox(10, 0));
        if (c.fontKind == fontText) {
            EXPECT_EQ(WritePlain(line), c.written);
            continue;
        }
        // Captions are written as paragraph lines (the RTF form shows the difference).
        platform::StringSink sink;
        CTVWriter writer;
        writer.m_file = &sink;
        writer.m_format = CTVWriter::rtf;
        line.Write(writer);
        EXPECT_EQ(sink.text.rfind("\\sl360\\f3\\fs20", 0), 0u) << sink.text;
    }
}

TEST(FolderParagraph, ACaptionEndingExactlyAtThePageEndMovesToTheNextPage) {
    textview_test::Resources r;
    CFolderPar folder(r.resources);
    folder.SetCaption("Caption");
    folder.SetLevel(0);
    platform::RecordingDc printer;
    CTVPrintContext context(printer, 40, 20, 5, 55, 40);
    context.printable = {0, 0, 500, -1000};
    // Level 0: three gaps above, one below, 16 for the caption: a block of 36.
    context.pageHeight = 100;
    context.running = 64;
    context.targetPage = 1;
    folder.Print(context);
    // 64 + 36 is exactly 100 and already counts as too far, so the block starts at 100 and ends at
    // 136. From 63 it ends at 99 and fits.
    EXPECT_EQ(context.running, 136);
    EXPECT_EQ(printer.Texts(), (std::vector<std::string>{"Caption"}));
    context.running = 63;
    printer.Clear();
    folder.Print(context);
    EXPECT_TRUE(printer.Texts().empty());  // it stays on page 0
}

TEST(MoleculeFolder, DrawsItsOwnPictureAndPlainCaption) {
    textview_test::Resources r;
    CMolFolderPar folder(r.resources, 0);
    folder.SetCaptions("pUC19 {x}", "second", stateOpen);
    folder.SetLevel(1);
    EXPECT_EQ(folder.PictureIndex(), 3);
    folder.DoCommand(cmdClose);
    EXPECT_EQ(folder.PictureIndex(), 2);
    // 9 characters of 6 pixels after the indent and the room for the pictures.
    EXPECT_EQ(folder.MeasureItem(), (CSize{8 + 35 + 54, 16}));
    EXPECT_TRUE(folder.PtInZoomBox(10, 0));
    platform::RecordingDc dc;
    folder.Draw(dc, CRect{0, 0, 300, 18});
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"pUC19 {x}"}));
    // The caption starts at 43, the 8 of indent plus the 35 of room counted in the measured width.
    EXPECT_EQ(dc.ops().back().rect.left, 43);
}

TEST(LineParagraph, PaperAndFilesGetTheShownTextWithoutLinkTagsOrEscapes) {
    textview_test::Resources r;
    struct Case {
        const char* text;
        bool markup;
        const char* written;
    };
    // Both setters take anchors out of the written text. Plain text keeps its braces, backslash
    // and unknown tag as they are, while in markup text an escaped brace loses its backslash.
    const Case cases[] = {
        {"see <a href=\"https://x.org\" title=\"X\">site</a> now", false, "see site now"},
        {"{C:\\v1} <b>", false, "{C:\\v1} <b>"},
        {"\\{id\\} <a href=\"ncbilink:taxonomy/Homo\">Homo \\{x\\}</a>", true, "{id} Homo {x}"},
        {"<a href=\"a\">one</a>; <a href=\"b\">two</a>", true, "one; two"},
    };
    for (const Case& c : cases) {
        CLinePar line(r.resources);
        if (c.markup)
            line.SetMarkupText(c.text, fontText, -1, -1);
        else
            line.SetText(c.text, fontText, -1, -1);
        line.SetLevel(0);
        EXPECT_EQ(WritePlain(line), std::string(c.written) + "\r\n") << c.text;

        platform::RecordingDc dc;
        CTVPrintContext context(dc, 40, 20, 5, 55, 40);
        context.pageHeight = 1000;
        context.targetPage = 0;
        // The width of 2000 keeps the lines from wrapping, so paper must receive the text as one
        // piece, where drawing on the screen splits it at its links.
        context.printable = {0, 0, 2000, -1000};
        line.Print(context);
        EXPECT_EQ(dc.Texts(), std::vector<std::string>{c.written}) << c.text;
    }
}
