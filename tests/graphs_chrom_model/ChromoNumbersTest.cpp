// What the trace graph draws besides its curves: base numbers that never overlap, a printed
// strip's numbers whole inside it, and a trace drawn into a strip of a printed alignment row
// with its letters above it.

#include <gtest/gtest.h>

#include <algorithm>

#include "SyntheticReadTestSupport.h"
#include "graphs/chrom/model/ChromoGraph.h"

namespace graphs {
namespace {

using chrom_testing::SyntheticRead;
using chrom_testing::TracesFixture;
using platform::RecordingDc;

std::vector<const RecordingDc::Op*> TextOps(const RecordingDc& dc) {
    std::vector<const RecordingDc::Op*> texts;
    for (const RecordingDc::Op& op : dc.ops()) {
        if (op.kind == RecordingDc::Op::Kind::text) {
            texts.push_back(&op);
        }
    }
    return texts;
}

TEST(ChromoNumbers, NumbersNeverOverlapAndTheFirstVisibleBaseIsNumbered) {
    struct Case {
        double zoom;
        bool everyBase;
    };
    // Ten samples a base: at 4 pixels a position every base has room, at half a pixel only
    // every few.
    const Case cases[] = {{4.0, true}, {0.5, false}};
    for (const Case& c : cases) {
        SyntheticRead read;
        read.bases = std::string(60, 'A');
        TracesFixture f(read, c.zoom);
        f.manager.SetFirstVisible(95);
        platform::CAnisotropicDC dc(&f.dc, true);
        f.manager.DrawBaseCalls({0, 0, 600, 20}, &dc);
        const std::vector<const RecordingDc::Op*> numbers = TextOps(f.dc);
        ASSERT_FALSE(numbers.empty()) << c.zoom;
        // Base 9 (peak 95) is the first at or after position 95.
        EXPECT_EQ(numbers.front()->text.text, "10") << c.zoom;
        dc.SelectObject(f.manager.GetFont());
        const int widest = dc.GetTextExtent("60").cx + 1;
        for (std::size_t i = 1; i < numbers.size(); ++i) {
            const auto centre = [](const RecordingDc::Op* op) {
                return op->rect.left + op->rect.Width() / 2;
            };
            EXPECT_GT(centre(numbers[i]) - centre(numbers[i - 1]), widest - 2) << c.zoom;
            const int step =
                std::stoi(numbers[i]->text.text) - std::stoi(numbers[i - 1]->text.text);
            EXPECT_EQ(step == 1, c.everyBase) << c.zoom << " " << numbers[i]->text.text;
        }
    }
}

// A printed strip's numbers stand whole inside it: one whose base lies at an edge moves in
// rather than lose digits ("35" never shows as "5"), and none is drawn where it cannot fit.
TEST(ChromoNumbers, StripNumbersAreWholeAtTheStripsEdges) {
    SyntheticRead read;
    read.bases = std::string(60, 'A');  // peaks at 5, 15, 25, ...
    TracesFixture f(read, 4.0);
    platform::CAnisotropicDC dc(&f.dc, true);
    dc.SelectObject(f.manager.GetFont());
    auto* graph = static_cast<CChromoGraph*>(f.manager.GetBaseDatagram());
    const struct {
        int first;  // the strip's first position
        CRect label;
        const char* firstNumber;  // "" when no number fits
    } cases[] = {
        {344, {100, 0, 400, 20}, "35"},  // base 35 one position into the strip
        {345, {100, 0, 400, 20}, "35"},  // on its edge
        {351, {100, 0, 400, 20}, "36"},  // base 43 at the right edge
        {344, {100, 0, 106, 20}, ""},    // narrower than any number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        f.dc.Clear();
        CGraphDrawContext context;
        context.pDC = &dc;
        context.pGraph = graph;
        context.pManager = &f.manager;
        context.rect = {c.label.left, c.label.bottom, c.label.right, c.label.bottom + 100};
        context.nHeight = context.rect.Height();
        context.nFirstPos = c.first;
        context.nScale = f.manager.GetScale();
        graph->DrawStripNumbers(context, c.label);
        const std::vector<const RecordingDc::Op*> numbers = TextOps(f.dc);
        if (*c.firstNumber == '\0') {
            EXPECT_TRUE(numbers.empty());
            continue;
        }
        ASSERT_FALSE(numbers.empty());
        EXPECT_EQ(numbers.front()->text.text, c.firstNumber);
        for (const RecordingDc::Op* number : numbers) {
            EXPECT_GE(number->rect.left, c.label.left) << number->text.text;
            EXPECT_LE(number->rect.right, c.label.right) << number->text.text;
        }
    }
}

TEST(ChromoNumbers, ARowStripHoldsTheLettersAboveTheTracesOrTheLettersAlone) {
    for (const bool traces : {true, false}) {
        TracesFixture f;
        f.manager.SetShowTraces(traces);
        f.manager.SetLettersAtTop(true);
        platform::CAnisotropicDC dc(&f.dc, true);
        const CRect strip{0, 200, 600, 100};  // y upward: the top is the larger y
        std::vector<int> tops;
        for (CDatagram* g = f.manager.GetBaseDatagram(); g != nullptr; g = g->GetNextDepended()) {
            CGraphDrawContext context;
            context.pDC = &dc;
            context.pGraph = g;
            context.pManager = &f.manager;
            context.rect = strip;
            context.nHeight = strip.Height();
            context.nFirstPos = 0;
            context.nScale = f.manager.GetScale();
            context.bYUp = true;
            context.bDrawAll = true;
            static_cast<CChromoGraph*>(g)->DrawInRow(context);
            tops.push_back(context.rect.top);
        }
        // The working bases once, whatever the traces.
        std::string letters;
        for (const RecordingDc::Op* op : TextOps(f.dc)) {
            letters += op->text.text.size() == 1 ? op->text.text : "";
        }
        EXPECT_EQ(letters.substr(0, f.fragment->m_sequence.size()), f.fragment->m_sequence);
        const bool curves = std::any_of(f.dc.ops().begin(), f.dc.ops().end(), [](const auto& op) {
            return op.kind == RecordingDc::Op::Kind::polyline &&
                   (op.pen.color & 0xFFFFFF) == (chrom::TraceColor('T') & 0xFFFFFF);
        });
        EXPECT_EQ(curves, traces);
        // The strip's rectangle is left as it was given.
        EXPECT_TRUE(std::all_of(tops.begin(), tops.end(), [&](int t) { return t == strip.top; }));
    }
}

}  // namespace
}  // namespace graphs
