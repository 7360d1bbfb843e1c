// A chromatogram printed in strips onto a recording printer: the page count from the strips,
// the header, the base numbers of each page's first strip, and the screen as it was after.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "SyntheticReadTestSupport.h"
#include "graphs/chrom/model/ChromoGraph.h"
#include "graphs/chrom/model/ChromoPrintLayout.h"

namespace graphs {
namespace {

using chrom_testing::SyntheticRead;
using chrom_testing::TracesFixture;

constexpr int kPrinterDpi = 600;

// A letter-sized page at 600 dots per inch.
void MakePrinter(platform::RecordingDc& printer) {
    printer.SetPrinting(true);
    printer.SetDeviceCaps(platform::LOGPIXELSX, kPrinterDpi);
    printer.SetDeviceCaps(platform::LOGPIXELSY, kPrinterDpi);
    printer.SetDeviceCaps(platform::HORZRES, 8 * kPrinterDpi);
    printer.SetDeviceCaps(platform::VERTRES, 21 * kPrinterDpi / 2);
}

TEST(ChromoPrinting, StripsContinueFromPageToPageAndFillTheLastOne) {
    SyntheticRead read;
    read.bases = std::string(200, 'C');
    TracesFixture f(read);
    const int screenWidth = f.manager.GetZoomLevel();
    platform::RecordingDc printer;
    MakePrinter(printer);
    platform::CAnisotropicDC wrapper(&printer, true);
    platform::CPrintInfo info;
    ASSERT_TRUE(f.manager.PreparePrinting(&wrapper, &info));
    EXPECT_TRUE(f.manager.IsPrinting());
    const auto* layout = dynamic_cast<const CChromoPrintLayout*>(f.manager.GetPrintLayout());
    ASSERT_NE(layout, nullptr);
    const chrom::StripPlan& plan = layout->GetPlan();
    // Every position is in a strip, no strip is empty, and the last page holds one.
    const int points = f.manager.GetPointCount();
    EXPECT_GE(plan.strips * plan.positionsPerStrip, points);
    EXPECT_LT((plan.strips - 1) * plan.positionsPerStrip, points);
    EXPECT_EQ(info.GetMaxPage(), plan.pages);
    EXPECT_LT((plan.pages - 1) * plan.stripsPerPage, plan.strips);
    ASSERT_GE(plan.pages, 2);
    // The screen's layout is back after the measuring.
    EXPECT_EQ(f.manager.GetZoomLevel(), screenWidth);

    info.m_nCurPage = 2;
    printer.Clear();
    f.manager.PrintPage(&printer, &info);
    const std::vector<std::string> texts = printer.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Chromatogram"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Page 2"), texts.end());
    // Page 2 starts with the first base whose peak (10 k + 5) is at or after its first
    // position, and numbers it.
    const int first = chrom::StripFirstPosition(plan, 2, 0);
    const int base = (first - 5 + 9) / 10;
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(base + 1)), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), std::to_string(base)), texts.end());
    // The working bases above the traces are printed too.
    EXPECT_GT(std::count(texts.begin(), texts.end(), "C"), plan.positionsPerStrip / 10);

    f.manager.EndPrinting(&info);
    EXPECT_FALSE(f.manager.IsPrinting());
    EXPECT_EQ(f.manager.GetPrintLayout(), nullptr);
    EXPECT_EQ(f.manager.GetZoomLevel(), screenWidth);
    EXPECT_TRUE(f.manager.Settings().IsScreenOutput());
}

// Bases seven samples apart put one at or near the end of nearly every strip: across all pages
// each base's letter and number are printed once, on one strip, and none is cut at a strip's
// edge.
TEST(ChromoPrinting, EveryBaseIsPrintedOnceAndWholeAcrossTheStrips) {
    constexpr int kBases = 300;
    SyntheticRead read;
    read.bases = std::string(kBases, 'C');
    read.spacing = 7;
    TracesFixture f(read);
    // The calls as read, under the traces, told apart from the working bases above them.
    f.fragment->m_original = std::string(kBases, 'A');
    // The vertical scale prints the traces' highest and lowest values on every strip.
    const std::string scaleLabels[] = {std::to_string(chrom_testing::kPeakHeight),
                                       std::to_string(chrom_testing::kLowSignal)};
    platform::RecordingDc printer;
    MakePrinter(printer);
    platform::CAnisotropicDC wrapper(&printer, true);
    platform::CPrintInfo info;
    ASSERT_TRUE(f.manager.PreparePrinting(&wrapper, &info));
    const auto* layout = dynamic_cast<const CChromoPrintLayout*>(f.manager.GetPrintLayout());
    ASSERT_NE(layout, nullptr);
    ASSERT_GE(layout->GetPlan().strips, 3);
    std::map<std::string, int> letters;
    std::map<int, int> numbers;
    for (int page = 1; page <= layout->GetPlan().pages; ++page) {
        info.m_nCurPage = page;
        printer.Clear();
        f.manager.PrintPage(&printer, &info);
        for (const platform::RecordingDc::Op& op : printer.ops()) {
            if (op.kind != platform::RecordingDc::Op::Kind::text || !op.text.clip) {
                continue;
            }
            const std::string& text = op.text.text;
            EXPECT_GE(op.rect.left, op.text.clip->left) << text << " on page " << page;
            EXPECT_LE(op.rect.right, op.text.clip->right) << text << " on page " << page;
            if (text == "A" || text == "C") {
                ++letters[text];
            } else if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) &&
                       std::find(std::begin(scaleLabels), std::end(scaleLabels), text) ==
                           std::end(scaleLabels)) {
                ++numbers[std::stoi(text)];
            }
        }
    }
    f.manager.EndPrinting(&info);
    EXPECT_EQ(letters["C"], kBases);
    EXPECT_EQ(letters["A"], kBases);
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.begin()->first, 1);
    for (const auto& [number, times] : numbers) {
        EXPECT_EQ(times, 1) << "base " << number;
    }
}

// What every page of a read's print holds: each strip's base numbers, as the strip's top and
// the numbers' cells, and the number of strips (one vertical scale each).
struct PrintedStrips {
    std::map<int, std::vector<CRect>> numbersByLine;
    int strips = 0;
    chrom::StripPlan plan;
};

PrintedStrips PrintAllPages(const SyntheticRead& read) {
    TracesFixture f(read);
    // The vertical scale, as the read window shows it, labels every strip.
    f.manager.Layout().ApplyOptionsToAllGraphs(1, 0);
    const CRect area = f.manager.GetGraphArea();
    f.manager.GetBaseDatagram()->SetRect(0, 0, area.Width(), area.Height());
    platform::RecordingDc printer;
    MakePrinter(printer);
    platform::CAnisotropicDC wrapper(&printer, true);
    platform::CPrintInfo info;
    PrintedStrips printed;
    EXPECT_TRUE(f.manager.PreparePrinting(&wrapper, &info));
    const auto* layout = dynamic_cast<const CChromoPrintLayout*>(f.manager.GetPrintLayout());
    if (layout == nullptr) {
        return printed;
    }
    printed.plan = layout->GetPlan();
    const std::string scaleTop = std::to_string(chrom_testing::kPeakHeight);
    const std::string scaleBottom = std::to_string(chrom_testing::kLowSignal);
    for (int page = 1; page <= printed.plan.pages; ++page) {
        info.m_nCurPage = page;
        printer.Clear();
        f.manager.PrintPage(&printer, &info);
        for (const platform::RecordingDc::Op& op : printer.ops()) {
            if (op.kind != platform::RecordingDc::Op::Kind::text) {
                continue;
            }
            const std::string& text = op.text.text;
            if (text == scaleTop) {
                ++printed.strips;
            } else if (text != scaleBottom && !text.empty() &&
                       std::isdigit(static_cast<unsigned char>(text[0])) && op.text.clip) {
                printed.numbersByLine[page * 100000 + op.rect.top].push_back(op.rect);
            }
        }
    }
    f.manager.EndPrinting(&info);
    return printed;
}

// Reads whose last page is full and whose last page is not: the print ends with the strip that
// holds the last positions, never with empty ones.
TEST(ChromoPrinting, TheLastPageHoldsOnlyTheStripsThatRemain) {
    for (const int bases : {40, 120, 200, 260, 333}) {
        SCOPED_TRACE(bases);
        SyntheticRead read;
        read.bases = std::string(static_cast<std::size_t>(bases), 'C');
        const PrintedStrips printed = PrintAllPages(read);
        ASSERT_GT(printed.plan.strips, 0);
        EXPECT_EQ(printed.strips, printed.plan.strips);
    }
}

// At every spacing of the peaks the numbers of a strip stand apart: the first one, moved inside
// the strip's left edge, does not run into the next.
TEST(ChromoPrinting, TheNumbersOfAStripNeverRunTogether) {
    for (const int spacing : {7, 8, 9, 10, 11, 13, 17}) {
        SCOPED_TRACE(spacing);
        SyntheticRead read;
        read.bases = std::string(400, 'C');
        read.spacing = spacing;
        const PrintedStrips printed = PrintAllPages(read);
        ASSERT_FALSE(printed.numbersByLine.empty());
        for (auto [line, cells] : printed.numbersByLine) {
            std::sort(cells.begin(), cells.end(),
                      [](const CRect& a, const CRect& b) { return a.left < b.left; });
            for (std::size_t i = 1; i < cells.size(); ++i) {
                EXPECT_GT(cells[i].left, cells[i - 1].right) << "line " << line;
            }
        }
    }
}

TEST(ChromoPrinting, WithoutAResolutionThereIsNoPage) {
    TracesFixture f;
    platform::RecordingDc printer;
    MakePrinter(printer);
    printer.SetDeviceCaps(platform::LOGPIXELSX, 0);
    platform::CAnisotropicDC wrapper(&printer, true);
    platform::CPrintInfo info;
    EXPECT_FALSE(f.manager.PreparePrinting(&wrapper, &info));
    EXPECT_EQ(f.manager.GetPrintLayout(), nullptr);
    EXPECT_EQ(f.window.beeps, 1);
}

}  // namespace
}  // namespace graphs
