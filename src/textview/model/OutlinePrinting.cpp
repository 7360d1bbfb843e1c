/*
 * Prints the outline by running the whole tree again for each page instead of storing page breaks.
 * One context lives from OnBeginPrinting to OnEndPrinting, and its running position and target
 * page are reset before each run. OnPrint works out the page height that the next OnPrepareDC
 * needs to count pages, so the two must alternate in that order.
 */
#include "textview/model/OutlinePrinting.h"

#include <algorithm>

#include "platform/draw/DrawTypes.h"
#include "platform/print/Banner.h"

namespace textview {

using platform::CPageSetupInfo;
using platform::CPrintInfo;
using platform::DeviceContext;

namespace {

// Margins are thousandths of an inch, the page hundredths.
constexpr int kMarginUnitsPerPageUnit = 10;

CPageSetupInfo PageSetupOf(const CPrintInfo& info) {
    return info.PageSetup().value_or(platform::DefaultPageSetup());
}

// The page rectangle of the print information in the context's logical units.
CRect LogicalPageRect(const DeviceContext& dc, const CRect& device) {
    // With y growing upwards the logical top is the larger number, so heights are top minus
    // bottom.
    const CPoint topLeft = dc.DPtoLP({device.left, device.top});
    const CPoint bottomRight = dc.DPtoLP({device.right, device.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace

// Rounds up: with a page height of 805, a running position of 805 gives (805 + 804) / 805 = 1 page
// and 806 gives 2.
int OutlinePageCount(int running, int pageHeight) {
    if (pageHeight <= 0 || running <= 0)
        return 1;
    return (running + pageHeight - 1) / pageHeight;
}

OutlinePrintJob::OutlinePrintJob(CGroupPar* root, std::string headerText, std::string footerText)
    : root_(root), header_(std::move(headerText)), footer_(std::move(footerText)) {}

OutlinePrintJob::~OutlinePrintJob() = default;

void OutlinePrintJob::OnBeginPrinting(DeviceContext& dc, CPrintInfo&) {
    context_ = std::make_unique<CTVPrintContext>(
        dc, OutlinePageLayout::kLeftOffset, OutlinePageLayout::kIndentPerLevel,
        OutlinePageLayout::kGap, OutlinePageLayout::kHeaderHeight,
        OutlinePageLayout::kFooterHeight);
}

void OutlinePrintJob::PrintTree() {
    if (root_ != nullptr)
        root_->Print(*context_);
}

void OutlinePrintJob::OnPrepareDC(DeviceContext& dc, CPrintInfo& info) {
    dc.SetMapMode(platform::MM_LOENGLISH);
    if (context_ == nullptr) {
        info.m_bContinuePrinting = false;
        return;
    }
    // The context outlives a page, so it is pointed at this page's device context and its
    // rectangle is marked for recalculation in OnPrint.
    context_->dc = &dc;
    context_->rectKnown = false;
    if (context_->pageHeight > 0) {
        context_->running = 0;
        // Target pages count from 0, so -1 stands for none of them; this run serves the total it
        // leaves in running.
        context_->targetPage = -1;
        PrintTree();
        const int pages = OutlinePageCount(context_->running, context_->pageHeight);
        info.SetMaxPage(pages);
        if (info.m_nCurPage > pages) {
            info.m_bContinuePrinting = false;
            return;
        }
    }
    info.m_bContinuePrinting = true;
    context_->targetPage = info.m_nCurPage - 1;
    context_->running = 0;
}

void OutlinePrintJob::OnPrint(DeviceContext& dc, CPrintInfo& info) {
    if (context_ == nullptr)
        return;
    CTVPrintContext& context = *context_;
    const CPageSetupInfo setup = PageSetupOf(info);
    if (!context.rectKnown) {
        const CRect page = LogicalPageRect(dc, info.m_rectDraw);
        // The top margin is subtracted and the bottom one added because y falls down the page:
        // with margins of 1000, a page from 0 to -1100 leaves -100 to -1000.
        context.printable = {page.left + setup.marginLeft / kMarginUnitsPerPageUnit,
                             page.top - setup.marginTop / kMarginUnitsPerPageUnit,
                             page.right - setup.marginRight / kMarginUnitsPerPageUnit,
                             page.bottom + setup.marginBottom / kMarginUnitsPerPageUnit};
        context.rectKnown = true;
    }
    const CRect& printable = context.printable;
    // Those 900 units less the bands of 55 and 40 leave 805 for paragraphs.
    context.pageHeight =
        printable.top - printable.bottom - context.headerHeight - context.footerHeight;

    // The banners are written in the outline's text font.
    const platform::LogFont previous = dc.SelectFont(context.textFont);
    const CRect headerBand{printable.left, printable.top, printable.right,
                           printable.top - context.headerHeight};
    platform::WyvDrawHeader(dc, headerBand, header_, footer_, info.m_nCurPage, &setup);
    const CRect footerBand{printable.left, printable.bottom + context.footerHeight, printable.right,
                           printable.bottom};
    platform::WyvDrawFooter(dc, footerBand, header_, footer_, info.m_nCurPage, &setup);
    dc.SelectFont(previous);

    dc.SelectNoClip();
    dc.IntersectClipRect(printable);
    context.running = 0;
    context.targetPage = info.m_nCurPage - 1;
    PrintTree();
}

// From here OnPrepareDC finds no context and stops the job, until OnBeginPrinting makes a new one.
void OutlinePrintJob::OnEndPrinting(DeviceContext&, CPrintInfo&) {
    context_.reset();
}

}  // namespace textview
