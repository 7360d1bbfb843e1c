#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/draw/MulDiv.h"
#include "platform/draw/RecordingDc.h"
#include "platform/qt/draw/Printing.h"
#include "seqviewer/Ribbon.h"
#include "seqviewer/ViewerPrintJob.h"
#include "seqviewer/ViewerPrinting.h"
#include "seqviewer/model/PrintLayout.h"
#include "seqviewer/model/RibbonView.h"
#include "seqviewer/model/ViewerFonts.h"
#include "tests/seqviewer/SeqViewerTestSupport.h"

namespace SequenceViewer {
namespace {

// A letter page at 600 dots per inch.
constexpr int kPrinterDpi = 600;
constexpr int kPageWidthDots = 8 * kPrinterDpi;
constexpr int kPageHeightDots = 11 * kPrinterDpi;

platform::RecordingDc Printer() {
    platform::RecordingDc dc;
    dc.SetDeviceCaps(platform::LOGPIXELSX, kPrinterDpi);
    dc.SetDeviceCaps(platform::LOGPIXELSY, kPrinterDpi);
    dc.SetDeviceCaps(platform::HORZRES, kPageWidthDots);
    dc.SetDeviceCaps(platform::VERTRES, kPageHeightDots);
    dc.SetPrinting(true);
    return dc;
}

// Where the text was drawn on the page; none when it was not.
std::optional<CPoint> TextAt(const platform::RecordingDc& dc, const std::string& text) {
    for (const auto& op : dc.ops()) {
        if (op.kind == platform::RecordingDc::Op::Kind::text && op.text.text == text) {
            return op.text.topLeft;
        }
    }
    return std::nullopt;
}

std::string Sequence(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += "acgt"[i % 4];
    }
    return text;
}

TEST(ViewerPrinting, PagesHeaderAndFooter) {
    TestViewer viewer(Sequence(3000), 60);
    viewer.SetGroupBy(10);
    platform::RecordingDc printer = Printer();
    platform::CPrintInfo info;
    viewer.BeginPrinting(printer, info);
    const CPrintLayout* layout = viewer.GetPrintLayout();
    ASSERT_NE(layout, nullptr);
    const int pages = static_cast<int>(layout->pageStarts.size());
    ASSERT_GE(pages, 2);
    EXPECT_EQ(info.GetMaxPage(), pages);
    // Each page holds the ribbons that fit between header and footer.
    const int ribbonHeight = viewer.GetRibbon(0)->Height();
    const int perPage = layout->printRect.Height() / ribbonHeight;
    EXPECT_EQ(layout->pageStarts[1], perPage * 60);

    for (const int page : {1, 2}) {
        printer.Clear();
        info.m_nCurPage = page;
        viewer.PrintPage(printer, info);
        const auto header = TextAt(printer, "Task depended header");
        const auto number = TextAt(printer, "Page " + std::to_string(page));
        ASSERT_TRUE(header && number) << page;
        EXPECT_LT(header->y, number->y);
        // Page 1 shows its number at the right, page 2 at the left.
        const bool right = number->x > kPageWidthDots / 2;
        EXPECT_EQ(right, page == 1) << page;
        // The page's first ribbon starts with its number.
        const int first = layout->pageStarts[static_cast<std::size_t>(page - 1)];
        EXPECT_TRUE(TextAt(printer, std::to_string(first + 1))) << page;
    }
    viewer.EndPrinting();
    EXPECT_EQ(viewer.GetPrintLayout(), nullptr);
}

// A stretch of bases formatted at a large size makes its ribbon wider than the page between the
// margins: the print lays its ribbons out with fewer groups of five each, so that every base is
// printed inside the right margin and no group is cut there.
TEST(ViewerPrinting, RibbonsWiderThanThePageWrapWholeGroupsWithinTheMargin) {
    constexpr int kLength = 400;
    constexpr int kGroup = 5;
    TestViewer viewer(Sequence(kLength), 60);
    viewer.SetGroupBy(kGroup);
    viewer.Attributes().SetFontSize(120, 179, 20);
    platform::RecordingDc printer = Printer();
    platform::CPrintInfo info;
    viewer.BeginPrinting(printer, info);
    const CPrintLayout* layout = viewer.GetPrintLayout();
    ASSERT_NE(layout, nullptr);
    ASSERT_GT(viewer.GetRibbon(120)->Width(), layout->printRect.Width())
        << "the screen's ribbon fits across the page";
    for (const int start : layout->pageStarts) {
        EXPECT_EQ(start % kGroup, 0) << start;
    }
    const int rightMargin =
        platform::MulDiv(layout->printRect.right, layout->printerX, layout->screenX);
    int printed = 0;
    for (int page = 1; page <= info.GetMaxPage(); ++page) {
        printer.Clear();
        info.m_nCurPage = page;
        viewer.PrintPage(printer, info);
        for (const auto& op : printer.ops()) {
            const std::string& text = op.text.text;
            if (op.kind != platform::RecordingDc::Op::Kind::text || text.empty() ||
                text.find_first_not_of("ACGTacgt") != std::string::npos) {
                continue;
            }
            printed += static_cast<int>(text.size());
            EXPECT_LE(op.rect.right, rightMargin) << "page " << page << ": " << text;
        }
    }
    EXPECT_EQ(printed, kLength);
    viewer.EndPrinting();
}

TEST(ViewerPrinting, MarginsAndResolutions) {
    platform::CPageSetupInfo setup;
    setup.marginLeft = 1000;
    setup.marginTop = 500;
    setup.marginRight = 250;
    setup.marginBottom = 0;
    const struct {
        std::optional<platform::CPageSetupInfo> setup;
        CRect margins;
    } cases[] = {
        {std::nullopt, CRect{72, 48, 72, 48}},  // 0.75 inch at the sides, 0.5 at the edges
        {setup, CRect{96, 48, 24, 0}},
    };
    for (const auto& c : cases) {
        platform::RecordingDc printer = Printer();
        CPrintLayout layout;
        EXPECT_TRUE(layout.Prepare(printer, 96, 96, c.setup));
        EXPECT_EQ(layout.margins, c.margins);
        EXPECT_EQ(layout.pageSize, (CSize{8 * 96, 11 * 96}));
        EXPECT_EQ(layout.printRect, (CRect{c.margins.left, c.margins.top, 8 * 96 - c.margins.right,
                                           11 * 96 - c.margins.bottom}));
    }
    // A printer that reports no resolution is refused, and printing on it still does no harm.
    platform::RecordingDc broken = Printer();
    broken.SetDeviceCaps(platform::LOGPIXELSX, 0);
    CPrintLayout layout;
    EXPECT_FALSE(layout.Prepare(broken, 96, 96, std::nullopt));
    TestViewer viewer(Sequence(300), 60);
    platform::CPrintInfo info;
    viewer.BeginPrinting(broken, info);
    viewer.PrintPage(broken, info);
    viewer.EndPrinting();
}

TEST(ViewerPrinting, ARibbonTallerThanAPageStandsAlone) {
    // Six translation lanes and both strands make tall ribbons; a tiny page holds one each.
    TestViewer viewer(Sequence(120), 60);
    viewer.SetTwoLinesMode(true);
    for (const int frame : {1, 2, 3, -1, -2, -3}) {
        viewer.Attributes().SetXLAT(0, 119, frame);
    }
    platform::RecordingDc printer = Printer();
    printer.SetDeviceCaps(platform::VERTRES, 2 * kPrinterDpi);
    platform::CPrintInfo info;
    viewer.BeginPrinting(printer, info);
    EXPECT_EQ(viewer.GetPrintLayout()->pageStarts, (std::vector<int>{0, 60}));
    viewer.EndPrinting();
}

constexpr int kScreenDpi = 96;
constexpr int kFakeRibbonHeight = 100;

// A ribbon of FakePrintingHost: as wide as its symbols, one height for all; its drawing is
// recorded by its start.
class FakeRibbon final : public PrintedRibbon {
public:
    FakeRibbon(int start, int width, std::vector<int>& drawn)
        : start_(start), width_(width), drawn_(drawn) {}

    int Width() const override { return width_; }
    int Height() const override { return kFakeRibbonHeight; }
    void Draw(CDrawParams& /*params*/) override { drawn_.push_back(start_); }

private:
    int start_;
    int width_;
    std::vector<int>& drawn_;
};

// A viewer as its printing sees it, whose ribbons are `symbolWidth` pixels a symbol; it counts
// the ribbons it builds for the print.
class FakePrintingHost final : public PrintingHost {
public:
    FakePrintingHost(int length, int ribbonWidth, int groupSize, int symbolWidth)
        : groupSize_(groupSize), symbolWidth_(symbolWidth) {
        view_.Reset(length, ribbonWidth);
    }

    CSize ScreenResolution() const override { return {kScreenDpi, kScreenDpi}; }
    CRect GetHeaderRect() const override { return printing.Layout()->HeaderBand(); }
    CRect GetFooterRect() const override { return printing.Layout()->FooterBand(); }
    void DrawHeader(platform::DeviceContext& /*dc*/, const platform::CPrintInfo& /*info*/,
                    const CRect& /*rect*/) override {}
    void DrawFooter(platform::DeviceContext& /*dc*/, const platform::CPrintInfo& /*info*/,
                    const CRect& /*rect*/) override {}
    ViewerFonts& Fonts() const override { return fonts_; }
    platform::DeviceContext& MeasuringContext() const override { return measuring_; }
    const RibbonView& View() const override { return view_; }
    int GetGroupSize() const override { return groupSize_; }
    std::shared_ptr<PrintedRibbon> ViewerRibbon(int position) override {
        const RibbonGrid& grid = view_.Grid();
        const int start = position - position % grid.Width();
        return std::make_shared<FakeRibbon>(start, grid.SymbolsAt(start) * symbolWidth_, drawn);
    }
    std::shared_ptr<PrintedRibbon> BuildRibbon(int start, int length) override {
        ++built[{start, length}];
        return std::make_shared<FakeRibbon>(start, length * symbolWidth_, drawn);
    }

    ViewerPrinting printing{*this};
    std::map<std::pair<int, int>, int> built;  // by start and length
    std::vector<int> drawn;                    // the starts of the ribbons drawn, in order

private:
    int groupSize_;
    int symbolWidth_;
    RibbonView view_;
    mutable ViewerFonts fonts_;
    mutable platform::RecordingDc measuring_;
};

// The print draws the viewer's own ribbons when they fit between the margins (624 pixels of the
// letter page), and otherwise builds narrower ribbons of whole groups, each once for the whole
// job however many pages print it.
TEST(ViewerPrinting, DrawsTheViewersRibbonsThatFitAndBuildsEachNarrowerRibbonOnce) {
    constexpr int kLength = 600;
    constexpr int kRibbonWidth = 60;
    constexpr int kGroup = 10;
    const struct {
        int symbolWidth;
        int printedWidth;
    } cases[] = {
        {10, kRibbonWidth},  // 600 pixels a ribbon: the viewer's fit
        {20, 30},            // 1 200 pixels: three groups of ten fit
    };
    for (const auto& c : cases) {
        FakePrintingHost viewer(kLength, kRibbonWidth, kGroup, c.symbolWidth);
        platform::RecordingDc printer = Printer();
        platform::CPrintInfo info;
        viewer.printing.Begin(printer, info);
        ASSERT_GE(info.GetMaxPage(), 2) << c.symbolWidth;
        for (int page = 1; page <= info.GetMaxPage(); ++page) {
            info.m_nCurPage = page;
            viewer.printing.PrintPage(printer, info);
        }
        viewer.printing.End();

        std::vector<int> starts;
        for (int start = 0; start < kLength; start += c.printedWidth) {
            starts.push_back(start);
        }
        EXPECT_EQ(viewer.drawn, starts) << c.symbolWidth;
        for (const int start : starts) {
            const auto built = viewer.built.find({start, c.printedWidth});
            const int times = built != viewer.built.end() ? built->second : 0;
            EXPECT_EQ(times, c.printedWidth == kRibbonWidth ? 0 : 1)
                << c.symbolWidth << ": the ribbon at " << start;
        }
    }
}

TEST(ViewerPrinting, PrintsToPdf) {
    TestViewer viewer(Sequence(3000), 60);
    viewer.SetGroupBy(10);
    viewer.SetTwoLinesMode(true);
    viewer.Attributes().SetXLAT(0, 599, 1);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("quorvane-viewer-pdf-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string pdf = (folder / "viewer.pdf").string();
    CViewerPrintJob job(viewer);
    const platform::Result<int> printed = platform::PrintToPdf(pdf, job);
    ASSERT_TRUE(printed) << printed.reason();
    EXPECT_GE(printed.value(), 2);
    EXPECT_EQ(viewer.GetPrintLayout(), nullptr);

    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) {
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "pdftoppm is not installed";
    }
    const std::string png = (folder / "page1").string();
    ASSERT_EQ(
        QProcess::execute(pdftoppm, {"-r", "50", "-f", "1", "-l", "1", "-png", "-singlefile",
                                     QString::fromStdString(pdf), QString::fromStdString(png)}),
        0);
    QImage page;
    ASSERT_TRUE(page.load(QString::fromStdString(png + ".png")));
    std::filesystem::remove_all(folder);
    // Ink in the body of the page and in its footer band, none in the side margins.
    const auto inked = [&](int top, int bottom, int left, int right) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (qGray(page.pixel(x, y)) < 128) {
                    return true;
                }
            }
        }
        return false;
    };
    const int w = page.width();
    const int h = page.height();
    EXPECT_TRUE(inked(h / 4, h / 2, w / 8, w * 7 / 8));
    EXPECT_TRUE(inked(h * 9 / 10, h * 19 / 20, 0, w));
    EXPECT_FALSE(inked(0, h, 0, w / 20));
}

}  // namespace
}  // namespace SequenceViewer
