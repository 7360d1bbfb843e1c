// The project tree of a project of real reads printed to PDF as the explorer prints it: pages of
// 2349 by 3426 units (times the printer's resolution over 300) in an isotropic mapping, a header
// on each page and the tree's rows below it. The page count is the tree's, and a page rendered
// by an independent rasteriser shows the tree's lines.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/print/PrintJob.h"
#include "platform/qt/draw/Printing.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/drawing/core/ProgramRunnerTestSupport.h"
#include "tests/support/AssembledProject.h"
#include "tests/support/PdfPages.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace platform;

class ProjectTreePrintJob : public PrintJob {
public:
    ProjectTreePrintJob(CAssemblyTree& tree, std::string title)
        : tree_(tree), title_(std::move(title)) {}

    void OnBeginPrinting(DeviceContext& dc, CPrintInfo& info) override {
        const int quality = dc.GetDeviceCaps(LOGPIXELSY);
        const int factor = std::max(1, quality / 300);
        page_ = {2349 * factor, 3426 * factor};
        MapPage(dc);
        header_.height = -(12 * dc.GetDeviceCaps(LOGPIXELSY) / 72);
        header_.faceName = "Times New Roman";
        header_.pitchAndFamily = FF_ROMAN;
        const LogFont previous = dc.SelectFont(header_);
        headerHeight_ = dc.GetTextExtent(Title()).cy + 50;
        dc.SelectFont(previous);
        body_ = {0, headerHeight_, page_.cx, page_.cy};
        tree_.CreatePrintFont(dc);
        pages = tree_.PaginateForPrint(dc, body_);
        info.SetMaxPage(pages);
    }
    void OnPrepareDC(DeviceContext& dc, CPrintInfo& info) override {
        PrintJob::OnPrepareDC(dc, info);
        MapPage(dc);
    }
    void OnPrint(DeviceContext& dc, CPrintInfo& info) override {
        dc.SelectFont(header_);
        dc.SetBkMode(TRANSPARENT);
        const std::string title = Title();
        const CSize extent = dc.GetTextExtent(title);
        dc.TextOut(0, 0, title);
        const std::string number = "Page " + std::to_string(info.m_nCurPage);
        dc.TextOut(page_.cx - dc.GetTextExtent(number).cx, 0, number);
        dc.MoveTo(0, extent.cy + 10);
        dc.LineTo(page_.cx, extent.cy + 10);
        tree_.PrintPage(dc, body_, info.m_nCurPage);
        ++printed;
    }
    void OnEndPrinting(DeviceContext&, CPrintInfo&) override { tree_.DeletePrintFont(); }

    int pages = 0;
    int printed = 0;

private:
    std::string Title() const { return "Tarnwickglade Project - <" + title_ + ">"; }
    void MapPage(DeviceContext& dc) const {
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(page_.cx, page_.cy);
        dc.SetViewportExt(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    }

    CAssemblyTree& tree_;
    std::string title_;
    CSize page_;
    LogFont header_;
    std::int32_t headerHeight_ = 0;
    CRect body_;
};

// The longest vertical run of dark pixels in any column, and the number of rows that hold a
// horizontal run of dark pixels at least `minRun` long.
std::pair<int, int> Lines(const QImage& image, int minRun) {
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    int longestVertical = 0;
    for (int x = 0; x < image.width(); ++x) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = dark(x, y) ? run + 1 : 0;
            longestVertical = std::max(longestVertical, run);
        }
    }
    int horizontalRows = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        int longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = dark(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        horizontalRows += longest >= minRun ? 1 : 0;
    }
    return {longestVertical, horizontalRows};
}

TEST(ProjectTreePdf, TheTreeOfAnAssembledProjectPrintsOnItsPages) {
    // Four rounds of runs: 45 nodes, more than one page holds.
    const auto built = test_support::AssembleMutationProject(4);
    ASSERT_NE(built, nullptr);
    CAssemblyTree& tree = *built->project().GetAssemblyTree();
    const std::int32_t nodes = tree.GetDescendantCount();
    ASSERT_EQ(nodes, 45);

    const std::string folder = test_support::UniqueTempPath("quorvane-tree-pdf");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string pdf = folder + "/tree.pdf";
    ProjectTreePrintJob job(tree, "mutations");
    const Result<int> printed = PrintToPdf(pdf, job);
    ASSERT_TRUE(printed) << printed.reason();

    // The pages the tree asked for, each holding whole rows: every node once.
    const std::int32_t rows = tree.GetRowsPerPage();
    ASSERT_GT(rows, 0);
    const int expected = (nodes + rows - 1) / rows;
    EXPECT_GE(expected, 2);
    EXPECT_EQ(job.pages, expected);
    EXPECT_EQ(printed.value(), expected);
    EXPECT_EQ(job.printed, expected);
    EXPECT_EQ(test_support::PdfPageCount(pdf), expected);
    // Nothing but the PDF is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);

    const std::optional<std::string> pdftoppm = drawing_test::FindProgram("pdftoppm");
    if (!pdftoppm) {
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "pdftoppm (Debian package poppler-utils) is not installed";
    }
    const std::string png = folder + "/page1";
    ASSERT_EQ(drawing_test::RunProgram(
                  *pdftoppm, {"-r", "60", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, png}),
              0);
    QImage page;
    ASSERT_TRUE(page.load(QString::fromStdString(png + ".png")));
    std::filesystem::remove_all(folder);
    // The root's connector runs down the page to its last child on it; the boxes' top and
    // bottom edges and the connectors' arms are horizontal lines, two or more per row.
    const auto [vertical, horizontalRows] = Lines(page, 20);
    EXPECT_GT(vertical, page.height() / 2);
    EXPECT_GE(horizontalRows, 2 * rows);
}

}  // namespace
