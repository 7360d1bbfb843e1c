/*
 * Runs the page loop of a print job, restoring the context's state after every page and calling
 * the end step however the loop stops.
 */
#include "platform/print/PrintJob.h"

#include <algorithm>

namespace platform {

void PrintJob::OnPrepareDC(DeviceContext& /*dc*/, CPrintInfo& info) {
    if (info.GetMaxPage() == CPrintInfo::kUnknownMaxPage && info.m_nCurPage != 1) {
        info.m_bContinuePrinting = false;
    }
}

int RunPrintJob(PrintJob& job, CPrintInfo& info, PrintTarget& target, PrintProgress* progress) {
    DeviceContext& dc = target.Dc();
    info.m_rectDraw = target.PageRect();
    job.OnBeginPrinting(dc, info);
    int printed = 0;
    const int first = std::max(info.GetFromPage(), info.GetMinPage());
    // The loop has no fixed bound because the range end is read afresh for each page.
    for (int page = first;; ++page) {
        // The job may learn its page count while it prints.
        const int last = std::min(info.GetToPage(), info.GetMaxPage());
        if (page > last) {
            break;
        }
        info.m_nCurPage = page;
        info.m_bContinuePrinting = true;
        const int saved = dc.SaveDC();
        job.OnPrepareDC(dc, info);
        if (!info.m_bContinuePrinting) {
            dc.RestoreDC(saved);
            break;
        }
        // For pages 3 to 5, page 4 is reported as done 1 of 3.
        const int count = last == CPrintInfo::kUnknownMaxPage ? 0 : last - first + 1;
        if (progress != nullptr && !progress->BeforePage(page, page - first, count)) {
            dc.RestoreDC(saved);
            break;
        }
        // The first printed page uses the page the target already has open, so a new one is
        // requested only after something was printed.
        if (printed > 0 && !target.NewPage()) {
            dc.RestoreDC(saved);
            break;
        }
        info.m_rectDraw = target.PageRect();
        job.OnPrint(dc, info);
        dc.RestoreDC(saved);
        ++printed;
    }
    job.OnEndPrinting(dc, info);
    return printed;
}

}  // namespace platform
