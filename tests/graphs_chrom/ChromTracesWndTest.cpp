// The traces of real reads of three sequencers in their window, painted offscreen: every
// called base's letter under its peak in its colour, the four curves, the fit zoom, collapsing
// to letters and expanding again, the tip of a sample, and the window without data.

#include "graphs/chrom/ChromTracesWnd.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "RealReadTestSupport.h"
#include "graphs/chrom/model/ChromoGraph.h"
#include "records/contigwin/DocumentNotices.h"

namespace graphs {
namespace {

using chrom_testing::CountColour;
using chrom_testing::ReadWindow;

// The tests below pick reads by index, so the order matters: 0 serves the blank samples and the
// tip, 1 the zoom.
const char* const kReads[] = {"mutations/000256_11cF.scf", "abi/3730.ab1", "abi/310.ab1"};

constexpr int kWidth = 1200;
constexpr int kHeight = 420;

// Where the window shows a graph's area: image coordinates of its local rectangle.
QRect ImageRect(ChromTracesWnd& w, const CDatagram& graph, int area) {
    const CRect local = static_cast<const CChromoGraph&>(graph).GetAreaRect(area);
    const CRect client = w.Manager().GetGraphArea();
    // Local y counts upwards from the graph's bottom, image y downwards. With a client top of 10
    // and a graph bottom of 300, a local top of 80 and bottom of 20 give image rows 230 to 289.
    // The - 1 is there because a QRect made from two points includes both.
    const int bottom = graph.GetRect().bottom;
    return QRect(QPoint(client.left + local.left, client.top + bottom - local.top),
                 QPoint(client.left + local.right - 1, client.top + bottom - local.bottom - 1));
}

TEST(ChromTracesWnd, EachCalledBaseStandsUnderItsPeakInItsColour) {
    for (const char* name : kReads) {
        ReadWindow r(name, kWidth, kHeight);
        ASSERT_NE(r.window, nullptr) << name;
        ChromTracesWnd& w = *r.window;
        ASSERT_TRUE(w.HasTraceData());
        CChromoGraphDataManager& m = w.Manager();
        const CChromoGraph& a = *m.GetBaseDatagram();
        const QImage image = w.Grab();
        const QRect scale = ImageRect(w, a, kScaleArea);
        const QRect data = ImageRect(w, a, kDataArea);
        ASSERT_GT(scale.height(), 4) << name;
        const CKyChromData& chrom = *r.fragment->GetChromData();
        const std::string& calls = r.fragment->m_original;
        int checked = 0;
        int found = 0;
        for (std::size_t k = 0; k < calls.size(); ++k) {
            // A peak is a sample position, so the first visible sample is taken off before scaling
            // to pixels. Original calls go with original peaks, index for index.
            const int x = data.left() + m.PosToPixel(chrom.GetOrigPeaks()[k] - m.GetFirstVisible());
            // Letters near the edges may be cut off or scrolled out; the margin of 4 keeps the box
            // of x - 3 to x + 3 inside the area. G is left out here, and its black is looked for
            // in the curves below.
            if (x < data.left() + 4 || x > data.right() - 4 || calls[k] == 'G') {
                continue;
            }
            ++checked;
            const QRect letter(x - 3, scale.top(), 7, scale.height());
            found += CountColour(image, letter, chrom::TraceColor(calls[k])) > 0 ? 1 : 0;
        }
        // Without a minimum, found == checked would also hold when no letter was looked at.
        EXPECT_GT(checked, 40) << name;
        EXPECT_EQ(found, checked) << name;
        // The four curves in the data area, G's in black.
        for (const char letter : {'A', 'C', 'T'}) {
            EXPECT_GT(CountColour(image, data, chrom::TraceColor(letter)), 100) << name << letter;
        }
        EXPECT_GT(CountColour(image, data, RGB(0, 0, 0)), 100) << name;
    }
}

TEST(ChromTracesWnd, FitsTheZoomToTheLettersCollapsesAndExpands) {
    ReadWindow r(kReads[1], kWidth, kHeight);
    ASSERT_NE(r.window, nullptr);
    ChromTracesWnd& w = *r.window;
    CChromoGraphDataManager& m = w.Manager();
    const double fit = m.GetFitZoom();
    EXPECT_GE(fit, 1.0);
    EXPECT_DOUBLE_EQ(w.GetZoom(), fit);
    EXPECT_EQ(m.GetScale(), chrom::ScaleForZoom(m.GetPointCount(), fit));
    // Taken while the traces are expanded, so that the same pixels are compared before, during and
    // after the collapse.
    const QRect data = ImageRect(w, *m.GetBaseDatagram(), kDataArea);

    // Collapsed, the zoom is 1 and the scale equals the full point count.
    w.ShowTraces(false);
    EXPECT_DOUBLE_EQ(w.GetZoom(), 1.0);
    EXPECT_EQ(m.GetScale(), m.GetPointCount());
    const QImage collapsed = w.Grab();
    EXPECT_EQ(CountColour(collapsed, data, chrom::TraceColor('A')), 0);
    EXPECT_EQ(CountColour(collapsed, data, chrom::TraceColor('T')), 0);

    // Expanding has to bring back the fit zoom, not keep the 1.0 of the collapsed state.
    w.ShowTraces(true);
    EXPECT_DOUBLE_EQ(w.GetZoom(), fit);
    EXPECT_GT(CountColour(w.Grab(), data, chrom::TraceColor('A')), 100);
}

// The row window answering the traces' queries, and a row of bases 7 pixels wide.
class AnsweringRow final : public platform::MessageSink {
public:
    // The answer is written through the pointer in the message into the asker's own query; the
    // return value is 0 whether or not the message was known.
    platform::MessageResult Send(platform::Message message) override {
        if (message.wParam == notices::kAlignmentOffset) {
            **message.Param<notices::AlignmentOffsetQuery*>() = {0, 20, 30, true};
        }
        if (message.wParam == notices::kAlignmentCaret) {
            **message.Param<notices::AlignmentCaretQuery*>() = {0, 50, true};
        }
        return 0;
    }
    // There is no queue here: a posted message is answered at once, before Post returns.
    void Post(platform::Message message) override { Send(std::move(message)); }
};

// Only the base width matters to the test. The drawing calls are empty, so the marker lines found
// in the image cannot come from this class.
class SevenPixelRow final : public ChromBaseRowLink {
public:
    void Draw() override {}
    int GetBaseWidth() const override { return 7; }
    void DrawRangeOnTraces(platform::CAnisotropicDC*, int, int, int) override {}
    void DrawCaretOnTraces(platform::CAnisotropicDC*, int, int) override {}
    void SelectAtPoint(int, int) override {}
    void GetSelection(int* from, int* to) const override { *from = *to = -1; }
};

TEST(ChromTracesWnd, BlankSamplesBreakTheCurvesAndMarkersStandOverThem) {
    ReadWindow r(kReads[0], kWidth, kHeight);
    ASSERT_NE(r.window, nullptr);
    ChromTracesWnd& w = *r.window;
    CChromoGraphDataManager& m = w.Manager();
    CKyChromData& chrom = *r.fragment->GetChromData();
    // Nine blank samples after the peak of base 30.
    chrom.InsertBlankSamples(chrom.GetPeaks()[30]);
    // The manager keeps its own point count, which has to follow each change of the chromatogram's
    // length.
    m.SetPointCount(chrom.GetPointCount());
    const auto& a = chrom.GetTraceA();
    const int blankFrom = static_cast<int>(
        std::find(a.begin() + chrom.GetPeaks()[30], a.end(), SAMPLE_NO_SIGNAL) - a.begin());
    // The nine blanks run from blankFrom to blankFrom + 8, and the last must still lie in the
    // trace.
    ASSERT_LT(blankFrom + 8, static_cast<int>(a.size()));
    const QRect data = ImageRect(w, *m.GetBaseDatagram(), kDataArea);
    const auto x = [&](int pos) { return data.left() + m.PosToPixel(pos - m.GetFirstVisible()); };
    const auto columns = [&](int from, int to) {
        return QRect(QPoint(x(from), data.top()), QPoint(x(to), data.bottom() - 2));
    };
    const QImage image = w.Grab();
    const auto ink = [&](const QRect& rect) {
        int n = 0;
        for (const char letter : {'A', 'C', 'G', 'T'}) {
            n += CountColour(image, rect, chrom::TraceColor(letter));
        }
        return n;
    };
    // The first and last blank are left out, since their pixel columns can touch the curves beside
    // them: blanks 400 to 408 are checked from 401 to 407.
    const QRect gap = columns(blankFrom + 1, blankFrom + 7);
    // A gap too narrow to see would make the zero ink below meaningless.
    ASSERT_GT(gap.width(), 2);
    EXPECT_EQ(ink(gap), 0);
    EXPECT_GT(ink(columns(blankFrom - 12, blankFrom - 1)), 0);
    // blankFrom + 9 is the first sample after the blanks, so the curves must start again here.
    EXPECT_GT(ink(columns(blankFrom + 9, blankFrom + 20)), 0);

    // On the alignment's grid, with a row that answers: the range and caret lines, once.
    chrom.MapToPeaks(9, r.fragment->GetBaseMap());
    m.SetPointCount(chrom.GetPointCount());
    AnsweringRow row;
    SevenPixelRow baseRow;
    // Both links are needed before the grab: the row says at which columns the lines stand, the
    // base row how wide a column is.
    m.SetParentWindow(&row);
    m.SetBaseRow(&baseRow);
    const QImage marked = w.Grab();
    const CRect area = m.GetGraphArea();
    for (const int column : {20, 30, 50}) {
        // Column 20 stands at 20 * 7 = 140 pixels from the area's left edge, column 30 at 210 and
        // column 50 at 350.
        const int mx = area.left + column * 7;
        int changed = 0;
        for (int y = data.top() + 1; y < data.bottom(); ++y) {
            changed += qGray(marked.pixel(mx, y)) < 250 ? 1 : 0;
        }
        // A marker runs down the whole data area, so nine tenths of the rows must be darker than
        // near white; a few inked pixels where a curve crosses are not enough.
        EXPECT_GT(changed, data.height() * 9 / 10) << column;
    }
}

TEST(ChromTracesWnd, TheTipOverAPeakNamesItsBaseAndTheFourValues) {
    ReadWindow r(kReads[0], kWidth, kHeight);
    ASSERT_NE(r.window, nullptr);
    CChromoGraphDataManager& m = r.window->Manager();
    const CKyChromData& chrom = *r.fragment->GetChromData();
    const int k = 20;
    const int peak = chrom.GetPeaks()[k];
    const CRect data = m.GetBaseDatagram()->GetAreaRect(kDataArea);
    const int x = data.left + m.PosToPixel(peak - m.GetFirstVisible());
    const std::optional<std::string> tip = m.Mouse().ToolTipAt(x, m.GetGraphArea().Height() / 2);
    ASSERT_TRUE(tip);
    // Several samples can share one pixel, so the tip may name a neighbour of the peak. Going to
    // the pixel and back gives the sample that this pixel stands for.
    const int sample = m.PixelToPos(m.PosToPixel(peak));
    const std::string head =
        std::string(1, r.fragment->m_sequence[k]) + "(" + std::to_string(sample) +
        ")\r\nA-trace: " + std::to_string(chrom.GetTraceA()[static_cast<std::size_t>(sample)]);
    // The start of the tip is compared exactly, with the base, the sample number and the A value;
    // the T value may stand anywhere in it.
    EXPECT_EQ(tip->substr(0, head.size()), head);
    EXPECT_NE(tip->find("\r\nT-trace: " +
                        std::to_string(chrom.GetTraceT()[static_cast<std::size_t>(sample)])),
              std::string::npos);
}

TEST(ChromTracesWnd, WithoutAChromatogramItSaysSo) {
    CKySeqFrag plain(0, "ACGTACGT", "1", "plain");
    ChromTracesWnd w(&plain);
    w.resize(400, 200);
    w.show();
    EXPECT_FALSE(w.HasTraceData());
    const QImage image = w.Grab();
    // The rectangle is the middle of the 400 by 200 window, where the black text of the notice
    // must leave some pixels.
    EXPECT_GT(CountColour(image, QRect(100, 80, 200, 40), RGB(0, 0, 0)), 20);
    EXPECT_FALSE(w.PrintToPdf("/nonexistent/traces.pdf"));
    EXPECT_FALSE(w.SavePicture("/nonexistent/traces.wmf"));
    // No result is checked: with no graphs to act on, these calls just have to return.
    w.ShowTraces(false);
    w.SetZoom(3.0);
}

}  // namespace
}  // namespace graphs
