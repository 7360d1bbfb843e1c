// The traces under a row of a contig alignment without windows: the zoom answers and the wheel,
// the mapping of the alignment's column selection and selected text onto a row, the printed
// strips of a row, the consensus letters' colours and the manager's wheel zoom kept in step.

#include "graphs/chrom/model/AlignmentGraphDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SyntheticReadTestSupport.h"
#include "records/contigwin/DocumentNotices.h"
#include "tests/support/NoticeLog.h"

namespace graphs {
namespace {

using chrom_testing::SyntheticRead;
using chrom_testing::TracesFixture;
using platform::RecordingDc;

TEST(AlignmentRowMath, ZoomNoticesStayBetweenTheFitZoomAndTheLargestZoom) {
    struct Case {
        bool in;
        double zoom;
        double fit;
        std::optional<double> next;
    };
    const Case cases[] = {
        {true, 2.0, 1.5, 3.0},
        {true, chrom::kLargestZoom, 1.0, std::nullopt},
        {false, 3.0, 1.5, 2.0},
        // A step out never goes below the fit zoom, where the letters would overlap.
        {false, 1.2, 1.0, 1.0},
        {false, 1.0, 1.0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chrom::ZoomOnNotice(c.in, c.zoom, c.fit), c.next) << c.in << " " << c.zoom;
    }
}

TEST(AlignmentRowMath, TheWheelZoomsByNoticeOrScrollsALine) {
    using chrom::RowWheel;
    struct Case {
        int delta;
        bool zoomModifier;
        bool autoFit;
        bool bar;
        RowWheel action;
    };
    const Case cases[] = {
        {120, true, false, true, RowWheel::kZoomInNotice},
        {-120, true, false, true, RowWheel::kZoomOutNotice},
        {120, true, true, true, RowWheel::kNothing},
        {120, false, false, true, RowWheel::kLineBack},
        {-120, false, false, true, RowWheel::kLineForward},
        {-120, false, false, false, RowWheel::kNothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chrom::RowWheelAction(c.delta, c.zoomModifier, c.autoFit, c.bar), c.action)
            << c.delta << " " << c.zoomModifier << " " << c.autoFit << " " << c.bar;
    }
}

TEST(AlignmentRowMath, AColumnSelectionSelectsTheBasesItCoversInTheRow) {
    // The row covers columns 11 .. 20 counted from 1: ten bases.
    constexpr int kFirst = 11;
    constexpr int kEnd = 20;
    using chrom::BaseSelection;
    struct Case {
        int start;
        int end;
        std::optional<BaseSelection> bases;
    };
    const Case cases[] = {
        {12, 15, BaseSelection{2, 4}},
        {15, 12, BaseSelection{4, 2}},  // dragged leftwards
        {7, 7, BaseSelection{}},        // empty: cleared
        {0, 10, std::nullopt},          // ends before the row
        {20, 25, std::nullopt},         // starts after it
        {10, 20, BaseSelection{0, 9}},  // the row's columns exactly
        // Across the whole row from before it to after it: every base, not nothing.
        {5, 30, BaseSelection{0, 9}},
        {8, 13, BaseSelection{0, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chrom::RowSelectionOfColumns(kFirst, kEnd, c.start, c.end), c.bases)
            << c.start << ".." << c.end;
    }
}

TEST(AlignmentRowMath, SelectedTextStaysInsideTheRowText) {
    // Ten letters from column 11 counted from 1 (column 10 counted from 0).
    constexpr int kFirst = 11;
    using chrom::TextSpan;
    struct Case {
        int start;
        int end;
        TextSpan span;
    };
    const Case cases[] = {
        {12, 15, {2, 3}},  {15, 12, {2, 3}}, {-1, -1, {0, 10}},  // no selection: the whole text
        {5, 13, {0, 3}},                                         // begins before the row
        {18, 40, {8, 2}},                                        // runs past its end
        {30, 40, {10, 0}},                                       // after the row: nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chrom::SelectedTextSpan(kFirst, c.start, c.end, 10), c.span)
            << c.start << ".." << c.end;
    }
    EXPECT_EQ(chrom::SelectedTextSpan(kFirst, 12, 15, 0), (TextSpan{0, 0}));
}

TEST(AlignmentRowMath, PrintScalesPagesAndColumnCentres) {
    EXPECT_EQ(chrom::RowPrintScale(1000, 20, 10), 2000);
    EXPECT_EQ(chrom::RowPrintScale(1000, 20, 0), std::nullopt);
    EXPECT_EQ(chrom::RowPrintScale(1000, 20, -1), std::nullopt);
    EXPECT_EQ(chrom::LastPageFullPosition(1000, 900, 200), 800);
    EXPECT_EQ(chrom::LastPageFullPosition(1000, 700, 200), std::nullopt);
    EXPECT_EQ(chrom::LastPageFullPosition(1000, 900, 0), std::nullopt);
    EXPECT_EQ(chrom::LastPageFullPosition(100, 50, 200), 0);
    EXPECT_EQ(chrom::ColumnCentrePosition(0), 4);
    EXPECT_EQ(chrom::ColumnCentrePosition(3), 31);
}

// An alignment row's traces over a long read, so that the horizontal bar is shown.
struct RowFixture {
    explicit RowFixture(const std::string& bases = std::string(200, 'A'))
        : traces(Read(bases), 2.0, {600, 300}, std::make_unique<CAlignmentGraphDataManager>()),
          manager(static_cast<CAlignmentGraphDataManager&>(traces.manager)) {
        manager.SetNotifyWindow(&frame);
        manager.SetSecondNotifyWindow(&view);
    }
    static SyntheticRead Read(const std::string& bases) {
        SyntheticRead read;
        read.bases = bases;
        return read;
    }

    TracesFixture traces;
    CAlignmentGraphDataManager& manager;
    test_support::NoticeLog frame;
    test_support::NoticeLog view;
};

TEST(AlignmentRowTraces, TheWheelAsksBothOwnersToZoomAndScrollsWithoutShift) {
    RowFixture f;
    ASSERT_TRUE(f.manager.HorzScroll().HasHorzScrollBar());
    const int scale = f.manager.GetScale();
    f.manager.OnWheel(120, true);
    f.manager.OnWheel(-120, true);
    const std::vector<std::int32_t> zooms{notices::kZoomIn, notices::kZoomOut};
    EXPECT_EQ(f.frame.Codes(), zooms);
    EXPECT_EQ(f.view.Codes(), zooms);
    EXPECT_EQ(f.manager.GetScale(), scale);  // the owners zoom, not the row

    // Without a vertical bar a line sideways.
    f.manager.VertScroll().ShowVertScrollBar(false);
    f.manager.OnWheel(-120, false);
    EXPECT_EQ(f.manager.GetFirstVisible(), f.manager.HorzScroll().GetScrollStep());
    f.manager.OnWheel(120, false);
    EXPECT_EQ(f.manager.GetFirstVisible(), 0);

    // While the scale is fitted automatically there is nothing to zoom.
    f.manager.SetAutoFit(1);
    f.manager.OnWheel(120, true);
    EXPECT_EQ(f.frame.Codes().size(), 2u);
}

TEST(AlignmentRowTraces, ConsensusLettersOtherThanACGTAreRed) {
    RowFixture f("ACGTRNYA-");
    const COLORREF red = CAlignmentGraphDataManager::kAmbiguousConsensusColor;
    const COLORREF expected[] = {0, 0, 0, 0, red, red, red, 0, red};
    f.manager.SetConsensusRow(true);
    for (int kind : {0, 1}) {
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(f.manager.GetBaseColor(kind, i), expected[i]) << kind << " " << i;
        }
        EXPECT_EQ(f.manager.GetBaseColor(kind, 9), 0u);
    }
    // A fragment row colours its letters as any chromatogram does.
    f.manager.SetConsensusRow(false);
    EXPECT_EQ(f.manager.GetBaseColor(0, 4), 0u);
    EXPECT_EQ(f.manager.GetBaseColor(0, 5), chrom::TraceColor('N'));
}

TEST(AlignmentRowTraces, AStripHoldsLettersAndTracesOrTheConsensusLettersAlone) {
    struct Case {
        bool consensus;
        int pixelsPerBase;
        bool letters;
        bool curves;
    };
    const Case cases[] = {
        {false, 20, true, true},
        {true, 20, true, false},
        // No base width on the screen: nothing to scale the strip by.
        {false, 0, false, false},
    };
    for (const Case& c : cases) {
        RowFixture f("ACGTACGTAC");
        f.manager.SetConsensusRow(c.consensus);
        const int scale = f.manager.GetScale();
        const platform::LogFont font = f.manager.GetFont();
        platform::CAnisotropicDC dc(&f.traces.dc, true);
        RowStrip strip;
        strip.left = 10;
        strip.top = 200;
        strip.height = 120;
        strip.columns = 10;
        strip.columnWidth = 20.0;
        strip.pixelsPerBase = c.pixelsPerBase;
        strip.font = font;
        f.manager.DrawRowStrip(dc, strip);
        const auto& ops = f.traces.dc.ops();
        const bool letters = std::any_of(ops.begin(), ops.end(), [](const RecordingDc::Op& op) {
            return op.kind == RecordingDc::Op::Kind::text && op.text.text == "C";
        });
        const bool curves = std::any_of(ops.begin(), ops.end(), [](const RecordingDc::Op& op) {
            return op.kind == RecordingDc::Op::Kind::polyline &&
                   (op.pen.color & 0xFFFFFF) == (chrom::TraceColor('C') & 0xFFFFFF);
        });
        EXPECT_EQ(letters, c.letters) << c.consensus << " " << c.pixelsPerBase;
        EXPECT_EQ(curves, c.curves) << c.consensus << " " << c.pixelsPerBase;
        // The screen is left as it was.
        EXPECT_EQ(f.manager.GetScale(), scale);
        EXPECT_TRUE(f.manager.IsShowTraces());
        EXPECT_FALSE(f.manager.IsLettersAtTop());
        EXPECT_EQ(f.manager.GetFont(), font);
    }
}

// A base row that counts its repaints.
class RepaintCountingRow final : public ChromBaseRowLink {
public:
    void Draw() override { ++draws; }
    int GetBaseWidth() const override { return 0; }
    void DrawRangeOnTraces(platform::CAnisotropicDC*, int, int, int) override {}
    void DrawCaretOnTraces(platform::CAnisotropicDC*, int, int) override {}
    void SelectAtPoint(int, int) override {}
    void GetSelection(int* from, int* to) const override { *from = *to = -1; }
    int draws = 0;
};

TEST(ChromoWheel, AWheelZoomKeepsTheZoomInStepAndTheRowFollowsIt) {
    TracesFixture f;
    RepaintCountingRow row;
    f.manager.SetBaseRow(&row);
    const int scale = f.manager.GetScale();
    f.manager.OnWheel(-120, true);  // towards the user: 3/2 of the scale
    EXPECT_GT(f.manager.GetScale(), scale);
    EXPECT_DOUBLE_EQ(f.manager.GetZoom(),
                     chrom::ZoomOfScale(f.manager.GetScale(), f.manager.GetPointCount()));
    EXPECT_GT(row.draws, 0);
}

}  // namespace
}  // namespace graphs
