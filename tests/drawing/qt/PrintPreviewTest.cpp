// The print preview of a job of many pages: it draws only the page it shows, at the size of the
// page's printable area on the paper, turns the pages on demand, and opens wide enough for its
// buttons.

#include "platform/qt/draw/PrintPreview.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QToolBar>
#include <string>
#include <vector>

#include "platform/print/PrintJob.h"

namespace {

using namespace platform;

// A job of `pages` pages that writes its page number in a black band as tall as the printable
// area, and keeps which pages it drew and how large the page was.
class NumberedPages final : public PrintJob {
public:
    explicit NumberedPages(int pages) : pages_(pages) {}

    void OnBeginPrinting(DeviceContext&, CPrintInfo& info) override { info.SetMaxPage(pages_); }
    void OnPrint(DeviceContext& dc, CPrintInfo& info) override {
        drawn.push_back(info.m_nCurPage);
        area = info.m_rectDraw;
        millimetres = dc.GetDeviceCaps(HORZSIZE);
        dc.FillSolidRect(CRect{0, 0, info.m_rectDraw.right / 10, info.m_rectDraw.bottom},
                         RGB(0, 0, 0));
    }

    std::vector<int> drawn;
    CRect area;
    int millimetres = 0;

private:
    int pages_;
};

TEST(PrintPreview, DrawsOnlyThePagesTheUserTurnsTo) {
    QPrinter printer(QPrinter::HighResolution);
    NumberedPages job(636);
    CPrintInfo prepared;
    ASSERT_TRUE(job.OnPreparePrinting(prepared));
    PrintPreviewWindow window(nullptr, printer, job, prepared);
    EXPECT_EQ(job.drawn, std::vector<int>{1});
    EXPECT_EQ(window.PageCount(), 636);
    EXPECT_EQ(window.CurrentPage(), 1);

    window.ShowPage(2);
    window.ShowPage(636);
    window.ShowPage(637);  // there is none
    EXPECT_EQ(job.drawn, (std::vector<int>{1, 2, 636}));
    EXPECT_EQ(window.CurrentPage(), 636);

    // The page is drawn over the printable area, which measures what the printer's does.
    const QPageLayout layout = printer.pageLayout();
    EXPECT_NEAR(job.millimetres, layout.paintRect(QPageLayout::Millimeter).width(), 1);
    EXPECT_GT(job.area.right, 0);
    EXPECT_GT(job.area.bottom, job.area.right);
    // The band the job drew shows at the left edge of the printable area, not beyond it.
    const QImage paper = window.PageImage();
    const QRect paint = layout.paintRectPixels(96);
    const int y = paper.height() / 2;
    const int inside = 16 + paint.left() + 2;
    EXPECT_EQ(qGray(paper.pixel(inside, y)), 0);
    EXPECT_EQ(qGray(paper.pixel(16 + paint.left() + paint.width() / 2, y)), 255);

    // Wide enough for every button.
    EXPECT_GE(window.width(), window.ToolBar()->sizeHint().width());
}

}  // namespace
