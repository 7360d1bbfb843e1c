/*
 * Checks that the two passes of the RTF renderer agree: measuring markup into a layout, then
 * drawing the same markup from that layout. Most tests go through MeasureAndDraw, which runs both
 * passes on one recording device context and hands back the errors, the layout and the recorded
 * texts. Measuring has to come first, because drawing takes its run positions from the layout. The
 * remaining tests drive the renderer directly where they need run offsets, a moved layout, changed
 * colours or the state left in the device context.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/RecordingDc.h"
#include "textview/model/RtfRenderer.h"

namespace {

using textview::RtfError;
using textview::RtfLayout;
using textview::RtfRenderer;

// A paragraph's text font: 11 pixels high, so every fixed-pitch character is 6 wide.
platform::LogFont TextFont() {
    platform::LogFont font;
    font.height = -11;
    font.faceName = "MS Sans Serif";
    return font;
}

// The errors of the two passes are kept apart so that a test can compare each one on its own.
struct Drawn {
    RtfError measured;
    RtfError drawn;
    RtfLayout layout;
    std::vector<std::string> texts;
};

// Measures the markup as a layout and draws it from that layout, as the paragraphs do.
Drawn MeasureAndDraw(std::string_view markup) {
    RtfRenderer renderer;
    // One renderer with one set of flags serves both passes, so the runs are cut under the same
    // rules in each.
    renderer.SetFlags(RtfRenderer::kParagraphFlags);
    platform::RecordingDc dc;
    dc.SelectFont(TextFont());
    Drawn out;
    out.measured = renderer.MeasureLayout(dc, markup, TextFont(), out.layout);
    out.drawn = renderer.DrawLayout(dc, markup, TextFont(), out.layout);
    // Read after both passes, yet the tests expect each run's text once. Measuring therefore must
    // not add text to the record.
    out.texts = dc.Texts();
    return out;
}

}  // namespace

TEST(RtfRenderer, EmptyTextMeasuresAsOnePixelLayoutAndEmptyFlow) {
    RtfRenderer renderer;
    platform::RecordingDc dc;
    RtfLayout layout;
    EXPECT_EQ(renderer.MeasureLayout(dc, "", TextFont(), layout), RtfError::none);
    EXPECT_EQ(layout.rect, (CRect{0, 0, 1, 1}));
    EXPECT_EQ(layout.RunCount(), 0);
    // Starts as a non-empty rectangle, so a Measure that left its output untouched would fail the
    // check below.
    CRect flow{5, 5, 9, 9};
    EXPECT_EQ(renderer.Measure(dc, "", TextFont(), flow), RtfError::none);
    EXPECT_TRUE(flow.IsRectNull());
}

TEST(RtfRenderer, RunsAreCutAtFontAndColourChangesAlikeWhenMeasuringAndDrawing) {
    struct Case {
        const char* markup;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"see {\\ul\\cf9 link}", {"see ", "link"}},
        {"see {\\ul\\cf9 link} now", {"see ", "link", " now"}},
        // A colour alone used to split runs only when drawing, so the layout lost the B.
        {"A\\cf2 B", {"A", "B"}},
        {"{\\cf2 x}{\\cb3 y}z", {"x", "y", "z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const Drawn d = MeasureAndDraw(c.markup);
        EXPECT_EQ(d.measured, RtfError::none);
        EXPECT_EQ(d.drawn, RtfError::none);
        // The run count comes from measuring and the texts come from drawing, so together they
        // show that both passes cut at the same places.
        EXPECT_EQ(d.layout.RunCount(), static_cast<int>(c.texts.size()));
        EXPECT_EQ(d.texts, c.texts);
    }
}

TEST(RtfRenderer, ManyRunsAreAllMeasuredAndDrawn) {
    std::string markup;
    std::vector<std::string> expected;
    for (int i = 0; i < 45; ++i) {
        // Bold and plain characters alternate, so neighbouring runs differ in font and cannot
        // merge. Indices 0 to 44 give 23 runs of "x" and 22 of "y".
        markup += i % 2 == 0 ? "{\\b x}" : "y";
        expected.push_back(i % 2 == 0 ? "x" : "y");
    }
    const Drawn d = MeasureAndDraw(markup);
    EXPECT_EQ(d.measured, RtfError::none);
    EXPECT_EQ(d.drawn, RtfError::none);
    EXPECT_EQ(d.layout.RunCount(), 45);
    EXPECT_EQ(d.texts, expected);
}

TEST(RtfRenderer, ErrorCodesAndWhatStillShows) {
    struct Case {
        const char* markup;
        RtfError error;
        std::vector<std::string> texts;
    };
    // An error does not stop the rest of the markup from showing. Unknown words are skipped
    // together with their blank, and they are case-sensitive, so \B is unknown although \b is
    // bold. In "\b  x" the first blank ends the word and the second is text, which gives " x".
    // Hidden text leaves no run at all, and escaped braces and backslashes come out as plain
    // characters.
    const Case cases[] = {
        {"\\unknown text", RtfError::unknownWord, {"text"}},
        {"\\B x", RtfError::unknownWord, {"x"}},
        {"ab\\", RtfError::trailingBackslash, {"ab"}},
        {"a}b", RtfError::unmatchedClose, {"ab"}},
        {"{{a", RtfError::unclosedGroups, {"a"}},
        {"{{{{{{{{{{{\\b a}b}}}}}}}}}", RtfError::groupOverflowOrExtraRun, {"a", "b"}},
        {"\\*1 hidden\\*0 shown", RtfError::none, {"shown"}},
        {"\\v x\\v0 y", RtfError::none, {"y"}},
        {"\\b  x", RtfError::none, {" x"}},
        {"\\caps abc", RtfError::none, {"ABC"}},
        {"a\\{b\\}c\\\\d", RtfError::none, {"a{b}c\\d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const Drawn d = MeasureAndDraw(c.markup);
        // Only the error of the measuring pass is compared here; the drawing pass is checked
        // through its texts.
        EXPECT_EQ(d.measured, c.error);
        EXPECT_EQ(d.texts, c.texts);
    }
}

TEST(RtfRenderer, LayoutPlacesRunsSideBySideAboveTheBottomEdge) {
    // 13-pixel cells, 6 pixels a character; the bold run is measured in the same font here.
    RtfRenderer renderer;
    renderer.SetFlags(RtfRenderer::kParagraphFlags);
    platform::RecordingDc dc;
    dc.SelectFont(TextFont());
    RtfLayout layout;
    std::vector<int> runStarts;
    ASSERT_EQ(renderer.MeasureLayoutIndexed(dc, "ab{\\ul cd}e", TextFont(), layout, runStarts),
              RtfError::none);
    ASSERT_EQ(layout.RunCount(), 3);
    EXPECT_EQ(runStarts, (std::vector<int>{0, 7, 10}));
    // Two characters of 6 pixels put the second run at 12, and its own two end it at 24. The last
    // character brings the whole width to 30.
    EXPECT_EQ(layout.starts[1], (CPoint{12, 0}));
    EXPECT_EQ(layout.ends[1], (CPoint{24, 13}));
    EXPECT_EQ(layout.rect, (CRect{0, 0, 30, 13}));

    // Moving the layout after measuring is enough to draw elsewhere: the second run goes from left
    // 12 to 112, and its bottom from 13 to 63.
    layout.Offset(100, 50);
    dc.Clear();
    ASSERT_EQ(renderer.DrawLayout(dc, "ab{\\ul cd}e", TextFont(), layout), RtfError::none);
    const auto& ops = dc.ops();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[1].rect.left, 112);
    EXPECT_EQ(ops[1].rect.bottom, 63);
    EXPECT_EQ(ops[1].text.font.underline, 1);
    // The underline ends with its group, so the run after the brace is drawn without it.
    EXPECT_EQ(ops[2].text.font.underline, 0);
}

TEST(RtfRenderer, MacrosAndColourWords) {
    RtfRenderer renderer;
    renderer.SetFlags(RtfRenderer::kParagraphFlags);
    platform::RecordingDc dc;
    RtfLayout layout;
    const std::string markup = "a\\chbul b";
    ASSERT_EQ(renderer.MeasureLayout(dc, markup, TextFont(), layout), RtfError::none);
    // A successful change returns the colour that was replaced, while a number outside the table,
    // such as 17, gives nullopt.
    ASSERT_EQ(renderer.SetColorWord(9, RGB(1, 2, 3)), std::optional<COLORREF>(0x800000));
    EXPECT_EQ(renderer.SetColorWord(17, 0), std::nullopt);
    ASSERT_EQ(renderer.DrawLayout(dc, markup, TextFont(), layout), RtfError::none);
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"a", "\xB7", "b"}));
    // The macro brings its own font for the bullet alone; the text after it is back in the
    // paragraph's font.
    EXPECT_EQ(dc.ops()[1].text.font.faceName, "Symbol");
    EXPECT_EQ(dc.ops()[2].text.font.faceName, "MS Sans Serif");

    dc.Clear();
    RtfLayout colored;
    ASSERT_EQ(renderer.MeasureLayout(dc, "{\\cf9 x}", TextFont(), colored), RtfError::none);
    ASSERT_EQ(renderer.DrawLayout(dc, "{\\cf9 x}", TextFont(), colored), RtfError::none);
    // The replaced colour stays with the renderer for later passes, so \cf9 now draws in the new
    // one.
    EXPECT_EQ(dc.ops().at(0).color, RGB(1, 2, 3));
}

TEST(RtfRenderer, ADrawingPassLeavesTheColoursOfItsLastRunAndGivesTheFontBack) {
    RtfRenderer renderer;
    renderer.SetFlags(RtfRenderer::kParagraphFlags);
    renderer.SetColorWord(9, RGB(1, 2, 3));
    platform::RecordingDc dc;
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SelectFont(TextFont());
    RtfLayout layout;
    ASSERT_EQ(renderer.MeasureLayout(dc, "a\\cf9 b", TextFont(), layout), RtfError::none);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));  // measuring sets no colour
    ASSERT_EQ(renderer.DrawLayout(dc, "a\\cf9 b", TextFont(), layout), RtfError::none);
    // The text colour is not restored after drawing, unlike the font. Code that draws next on the
    // same device context has to set its own colour.
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetCurrentFont(), TextFont());
}
