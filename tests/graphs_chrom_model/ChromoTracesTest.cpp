// The chromatogram's manager and trace graphs drawn into the recording context: curves with
// their gaps and dotted inserted samples, the original calls under their peaks, blank
// positions, the tip of a sample, the alignment markers and the neutral answers without data.

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <optional>

#include "SyntheticReadTestSupport.h"
#include "graphs/chrom/model/ChromoGraph.h"
#include "records/contigwin/DocumentNotices.h"

namespace graphs {
namespace {

using chrom_testing::SyntheticRead;
using chrom_testing::TracesFixture;
using platform::RecordingDc;

// The line segments drawn in a colour, each from its first point to its last.
std::vector<RecordingDc::Op> LinesOf(const RecordingDc& dc, COLORREF color) {
    std::vector<RecordingDc::Op> lines;
    for (const RecordingDc::Op& op : dc.ops()) {
        if (op.kind == RecordingDc::Op::Kind::polyline &&
            (op.pen.color & 0xFFFFFF) == (color & 0xFFFFFF)) {
            lines.push_back(op);
        }
    }
    return lines;
}

COLORREF TraceA() {
    return chrom::TraceColor('A');
}

TEST(ChromoTraces, TheCurveStartsAtTheFirstMeasuredSampleAndBreaksAtNoSignal) {
    SyntheticRead read;
    read.blankSamples = {0, 1, 2, 40, 41};
    TracesFixture f(read);
    f.Paint();
    const std::vector<RecordingDc::Op> lines = LinesOf(f.dc, TraceA());
    ASSERT_FALSE(lines.empty());
    const auto x = [&](int pos) { return f.manager.PosToPixel(pos); };
    EXPECT_EQ(lines.front().points.front().x, x(3));
    bool restarted = false;
    for (const RecordingDc::Op& line : lines) {
        const int from = line.points.front().x;
        const int to = line.points.back().x;
        // Nothing is drawn to or across the samples without signal.
        EXPECT_FALSE(from < x(42) && to > x(39)) << from << " " << to;
        restarted = restarted || from == x(42);
    }
    EXPECT_TRUE(restarted);
}

TEST(ChromoTraces, InsertedSamplesAreDottedAndThinnedOut) {
    SyntheticRead read;
    read.insertedAt = 50;
    read.insertedCount = 27;
    TracesFixture f(read, 1.0);
    f.Paint();
    int dotted = 0;
    for (const RecordingDc::Op& line : LinesOf(f.dc, TraceA())) {
        if (line.pen.style != platform::PS_DOT) {
            continue;
        }
        ++dotted;
        EXPECT_GE(std::abs(line.points.back().x - line.points.front().x), 6);
    }
    // 27 samples a pixel apart: one dotted stroke every 6 pixels.
    EXPECT_GE(dotted, 3);
    EXPECT_LE(dotted, 27 / 6 + 1);
}

TEST(ChromoTraces, OriginalCallsStandUnderTheirPeaksInTheirColours) {
    TracesFixture f;
    f.Paint();
    std::vector<const RecordingDc::Op*> letters;
    for (const RecordingDc::Op& op : f.dc.ops()) {
        if (op.kind == RecordingDc::Op::Kind::text && op.text.text.size() == 1) {
            letters.push_back(&op);
        }
    }
    const std::string& bases = f.fragment->m_original;
    ASSERT_EQ(letters.size(), bases.size());
    const auto& peaks = f.fragment->GetChromData()->GetOrigPeaks();
    const CRect scale = f.manager.GetBaseDatagram()->GetAreaRect(kScaleArea);
    for (std::size_t k = 0; k < bases.size(); ++k) {
        const RecordingDc::Op& op = *letters[k];
        EXPECT_EQ(op.text.text, std::string(1, bases[k]));
        EXPECT_EQ(op.text.color & 0xFFFFFF, chrom::TraceColor(bases[k]) & 0xFFFFFF) << k;
        const int centre = op.rect.left + op.rect.Width() / 2;
        EXPECT_NEAR(centre, f.manager.PosToPixel(peaks[k]), 1) << k;
        // Under the traces, in the scale area's strip at the graph's bottom.
        const int graphBottom = f.manager.GetBaseDatagram()->GetRect().bottom;
        EXPECT_GT(op.rect.top, graphBottom - scale.top - 1) << k;
    }
}

TEST(ChromoTraces, BlankPositionsReadNoSignalAndKeepThePixelsPerPosition) {
    TracesFixture f;
    CChromoGraph& a = *f.manager.GetBaseDatagram();
    const int samples = f.fragment->GetChromData()->GetPointCount();
    EXPECT_EQ(a.GetValue(-1), chrom::kNoSignal);
    EXPECT_EQ(a.GetValue(samples), chrom::kNoSignal);
    const double max = a.GetMax();

    f.manager.SetBlanks(30, 20);
    EXPECT_EQ(f.manager.GetPointCount(), 30 + samples + 20);
    EXPECT_EQ(f.manager.GetScale(), 2 * f.manager.GetPointCount());
    for (const CDatagram* g = &a; g != nullptr; g = g->GetNextDepended()) {
        EXPECT_EQ(g->GetLeadingBlanks(), 30);
        EXPECT_EQ(g->GetTrailingBlanks(), 20);
    }
    // Recalculating over the longer range reads no sample past the trace.
    ASSERT_TRUE(a.Recalc());
    EXPECT_EQ(a.GetMax(), max);
    f.Paint();
    const std::vector<RecordingDc::Op> lines = LinesOf(f.dc, TraceA());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().points.front().x, f.manager.PosToPixel(30));

    // Changes that change nothing, and a shift without blanks on its side.
    const int count = f.manager.GetPointCount();
    f.manager.SetPointCount(0);
    f.manager.SetPointCount(-5);
    f.manager.ShiftLeadingBlanks(0);
    EXPECT_EQ(f.manager.GetPointCount(), count);
    TracesFixture plain;
    const int before = plain.manager.GetPointCount();
    plain.manager.ShiftLeadingBlanks(12);
    EXPECT_EQ(plain.manager.GetPointCount(), before - 12);
    EXPECT_EQ(plain.manager.GetLeadingBlanks(), 0);
    // A shift with blanks moves them.
    f.manager.ShiftTrailingBlanks(-5);
    EXPECT_EQ(a.GetTrailingBlanks(), 15);
    EXPECT_EQ(f.manager.GetPointCount(), count);
}

TEST(ChromoTraces, TheTipNamesTheWorkingBaseAtOrAfterTheSample) {
    TracesFixture f;
    const int y = f.manager.GetGraphArea().Height() / 2;
    // Sample 20 lies between the peaks of bases 1 (15) and 2 (25).
    const std::optional<std::string> tip = f.manager.Mouse().ToolTipAt(f.manager.PosToPixel(20), y);
    ASSERT_TRUE(tip);
    EXPECT_EQ(*tip, "G(20)\r\nA-trace: 50\r\nC-trace: 50\r\nG-trace: 50\r\nT-trace: 50");
    const std::optional<std::string> onPeak =
        f.manager.Mouse().ToolTipAt(f.manager.PosToPixel(25), y);
    ASSERT_TRUE(onPeak);
    EXPECT_NE(onPeak->find("G-trace: 1000"), std::string::npos);

    SyntheticRead read;
    read.blankSamples = {20};
    TracesFixture gap(read);
    EXPECT_FALSE(gap.manager.Mouse().ToolTipAt(gap.manager.PosToPixel(20), y));
}

TEST(ChromoTraces, RepaintsColumnsOfSamplesOrTheWholeClient) {
    TracesFixture f;
    f.window.clientInvalidations.clear();
    f.manager.InvalidateRange(-1, 5);
    f.manager.InvalidateRange(10, 20);
    ASSERT_EQ(f.window.clientInvalidations.size(), 2u);
    EXPECT_EQ(f.window.clientInvalidations[0], (CRect{0, 0, 600, 300}));
    const CRect columns = f.window.clientInvalidations[1];
    EXPECT_EQ(columns.left, f.manager.PosToPixel(10));
    EXPECT_EQ(columns.right, f.manager.PosToPixel(20) + 1);
}

// The row window answering the traces' queries.
class FakeRow final : public platform::MessageSink {
public:
    platform::MessageResult Send(platform::Message message) override {
        messages.push_back(message.wParam);
        if (message.wParam == notices::kAlignmentOffset && range) {
            auto* query = *message.Param<notices::AlignmentOffsetQuery*>();
            *query = {range->firstVisibleColumn, range->selectionStart, range->selectionEnd, true};
        }
        if (message.wParam == notices::kAlignmentCaret && caret) {
            auto* query = *message.Param<notices::AlignmentCaretQuery*>();
            *query = {caret->firstVisibleColumn, caret->caretColumn, caret->caretColumn != -1};
        }
        if (message.wParam == notices::kTraceScrolled) {
            scrolledTo = *message.Param<int>();
        }
        return 0;
    }
    void Post(platform::Message message) override { Send(std::move(message)); }

    std::optional<notices::AlignmentOffsetQuery> range;
    std::optional<notices::AlignmentCaretQuery> caret;
    std::vector<std::intptr_t> messages;
    int scrolledTo = -1;
};

class FakeBaseRow final : public ChromBaseRowLink {
public:
    void Draw() override {
        ++draws;
        if (onDraw) {
            onDraw();
        }
    }
    int GetBaseWidth() const override { return 7; }
    void DrawRangeOnTraces(platform::CAnisotropicDC*, int, int, int) override { ++rangeDraws; }
    void DrawCaretOnTraces(platform::CAnisotropicDC*, int, int) override { ++caretDraws; }
    void SelectAtPoint(int x, int) override { clickedAt = x; }
    void GetSelection(int* from, int* to) const override {
        *from = selection[0];
        *to = selection[1];
    }

    // Runs as the row draws itself (a repaint paints what waits to be painted at once).
    std::function<void()> onDraw;
    int draws = 0;
    int rangeDraws = 0;
    int caretDraws = 0;
    int clickedAt = -1;
    std::array<int, 2> selection{-1, -1};
};

TEST(ChromoTraces, AlignmentMarkersStandOnceOverTheTracesAndGoWhenDrawnAgain) {
    struct Case {
        bool gapMode;
        bool answered;
        int caretColumn;
        std::vector<MarkerLine> shown;
    };
    const COLORREF range = RGB(50, 50, 50);
    const COLORREF caret = kButtonFaceColor;
    const Case cases[] = {
        // Columns 3 to 6 from column 2, the caret at column 4, 7 pixels a base.
        {true, true, 4, {{7, range}, {28, range}, {14, caret}}},
        // No caret: no caret line.
        {true, true, -1, {{7, range}, {28, range}}},
        // Nobody answers, or the read is not on the alignment's grid: no markers.
        {true, false, 4, {}},
        {false, true, 4, {}},
    };
    for (const Case& c : cases) {
        SyntheticRead read;
        read.gapMode = c.gapMode;
        TracesFixture f(read);
        FakeRow row;
        FakeBaseRow baseRow;
        f.manager.SetParentWindow(&row);
        f.manager.SetBaseRow(&baseRow);
        if (c.answered) {
            row.range = notices::AlignmentOffsetQuery{2, 3, 6, false};
            row.caret = notices::AlignmentCaretQuery{2, c.caretColumn, false};
        }
        f.Paint();
        EXPECT_EQ(f.manager.ShownMarkers(), c.shown) << c.gapMode << c.answered;
        int xorLines = 0;
        for (const RecordingDc::Op& op : f.dc.ops()) {
            xorLines += op.kind == RecordingDc::Op::Kind::polyline && op.rop == platform::R2_XORPEN;
        }
        EXPECT_EQ(xorLines, static_cast<int>(c.shown.size()));
        // Drawn outside painting, the markers stay as painted until the traces paint again,
        // which shows the alignment's marks as they are then: none once its selection and caret
        // went, never the old ones.
        f.manager.DrawAlignmentRange(nullptr, 2, 3, 6);
        EXPECT_EQ(f.manager.ShownMarkers(), c.shown);
        row.range = notices::AlignmentOffsetQuery{2, -1, -1, c.answered};
        row.caret = notices::AlignmentCaretQuery{2, -1, false};
        f.Paint();
        EXPECT_TRUE(f.manager.ShownMarkers().empty());
    }
}

// A paint that the traces' scroll brings about at once draws the marks where the alignment has
// them after the scroll, not where they stood before it.
TEST(ChromoTraces, APaintWhileTheTracesScrollDrawsTheMarksWhereTheyStandThen) {
    SyntheticRead read;
    read.bases = std::string(100, 'A');
    read.gapMode = true;
    TracesFixture f(read);
    FakeRow row;
    FakeBaseRow baseRow;
    row.range = notices::AlignmentOffsetQuery{0, 3, 6, false};
    f.manager.SetParentWindow(&row);
    f.manager.SetBaseRow(&baseRow);
    f.manager.HorzScroll().SetScrollStep(chrom::kPaneScrollStep);
    f.Paint();
    const COLORREF range = RGB(50, 50, 50);
    EXPECT_EQ(f.manager.ShownMarkers(), (std::vector<MarkerLine>{{21, range}, {42, range}}));
    // The alignment scrolled to column 2; the traces follow and paint on the way.
    row.range = notices::AlignmentOffsetQuery{2, 3, 6, false};
    baseRow.onDraw = [&f] { f.Paint(); };
    f.manager.ScrollTo(ScrollCode::ThumbPosition, 2 * chrom::kPaneScrollStep, false, true, true);
    EXPECT_EQ(f.manager.ShownMarkers(), (std::vector<MarkerLine>{{7, range}, {28, range}}));
}

TEST(ChromoTraces, ScrollingTellsTheViewAndLetsTheRowFollow) {
    SyntheticRead read;
    read.bases = std::string(100, 'A');
    read.gapMode = true;
    TracesFixture f(read);
    FakeRow view;
    FakeRow parent;
    FakeBaseRow baseRow;
    parent.range = notices::AlignmentOffsetQuery{0, 1, 2, false};
    f.manager.SetSecondNotifyWindow(&view);
    f.manager.SetParentWindow(&parent);
    f.manager.SetBaseRow(&baseRow);
    f.manager.HorzScroll().SetScrollStep(chrom::kPaneScrollStep);
    ASSERT_TRUE(f.manager.HorzScroll().HasHorzScrollBar());
    f.manager.ScrollTo(ScrollCode::ThumbPosition, 95, true, true, true);
    // Thumb positions snap to the step of 9.
    EXPECT_EQ(f.manager.GetScrollPos(), 90);
    EXPECT_EQ(f.manager.GetFirstVisible(), 90);
    EXPECT_EQ(view.scrolledTo, 90);
    EXPECT_FALSE(f.manager.IsScrolling());
    EXPECT_GE(baseRow.draws, 1);
    EXPECT_EQ(baseRow.rangeDraws, 1);
    EXPECT_EQ(baseRow.caretDraws, 0);  // the caret query was not answered
    // Not moved: nothing happens.
    const int draws = baseRow.draws;
    f.manager.ScrollToIfMoved(ScrollCode::ThumbPosition, 90);
    EXPECT_EQ(baseRow.draws, draws);
    // A click on the traces goes to the row.
    const int y = f.manager.GetGraphArea().Height() / 2;
    f.manager.Mouse().ClientButtonDown(kMouseLeft, {40, y});
    EXPECT_GE(baseRow.clickedAt, 0);
    baseRow.selection = {2, 4};
    EXPECT_EQ(f.manager.GetSelectedSampleSpan(), 21);
}

TEST(ChromoTraces, WithoutDataTheTracesAnswerNeutralValues) {
    graphs::testing::FakeManagerWindow window;
    CChromoGraphDataManager empty;
    empty.Create(&window, 0, 16);
    EXPECT_FALSE(empty.AddTraces());
    EXPECT_EQ(empty.GetFitZoom(), chrom::kSmallestFitZoom);
    EXPECT_EQ(empty.GetLeadingBlanks(), 0);
    EXPECT_EQ(empty.GetTrailingBlanks(), 0);
    EXPECT_EQ(empty.GetSelectedSampleSpan(), 0);
    int column = 0;
    int caret = 0;
    EXPECT_FALSE(empty.QueryAlignmentCaret(&column, &caret));

    // A fragment without its chromatogram: one notice instead of four curves.
    TracesFixture f;
    f.fragment->m_has_chrom = 0;
    f.Paint();
    const std::vector<std::string> texts = f.dc.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "No chromatogram data"), 1);
    EXPECT_TRUE(LinesOf(f.dc, TraceA()).empty());
    EXPECT_FALSE(f.manager.Mouse().ToolTipAt(20, 100));
    EXPECT_EQ(f.manager.GetBaseColor(1, 0), 0u);
    EXPECT_FALSE(f.manager.GetBaseDatagram()->OnLButtonDown(nullptr, kMouseLeft, 5, 5));

    // Nor a ruler of sample positions under the notice: without traces they count nothing.
    const auto numbers = [&f] {
        f.dc.Clear();
        platform::CAnisotropicDC frame(&f.dc);
        f.manager.PaintFrame(&frame);
        const std::vector<std::string> painted = f.dc.Texts();
        return std::count_if(painted.begin(), painted.end(), [](const std::string& text) {
            return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        });
    };
    f.manager.Settings().SetShowBand(true);
    EXPECT_EQ(numbers(), 0);
    f.fragment->m_has_chrom = 1;
    EXPECT_GT(numbers(), 0);
}

}  // namespace
}  // namespace graphs
