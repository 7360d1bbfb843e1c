#pragma once

// A print job as the framework runs it: prepare (page range, before any dialog), begin, then
// for each page prepare the context and print the page, and end. Views implement PrintJob; the
// print loop runs it on any target that gives a drawing context page after page (a printer, a
// PDF file, a preview, or a recording context in tests).

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/Geometry.h"
#include "platform/draw/DeviceContext.h"
#include "platform/print/PageSetup.h"

namespace platform {

// The state of one print job, as the job and the loop share it.
class CPrintInfo {
public:
    static constexpr int kUnknownMaxPage = 0xFFFF;

    void SetMinPage(int page) { minPage_ = page; }
    void SetMaxPage(int page) { maxPage_ = page; }
    int GetMinPage() const { return minPage_; }
    int GetMaxPage() const { return maxPage_; }
    // The pages the user chose; 0 for "from the first" and "to the last".
    void SetFromPage(int page) { fromPage_ = page; }
    void SetToPage(int page) { toPage_ = page; }
    int GetFromPage() const { return fromPage_ > 0 ? fromPage_ : minPage_; }
    int GetToPage() const { return toPage_ > 0 ? toPage_ : maxPage_; }
    // The page setup the job lays its pages out by (margins and banners, in thousandths of an
    // inch), as the print started; none: the page setup's defaults.
    void SetPageSetup(std::optional<CPageSetupInfo> setup) { pageSetup_ = std::move(setup); }
    const std::optional<CPageSetupInfo>& PageSetup() const { return pageSetup_; }

    int m_nCurPage = 1;               // the page being printed, from 1
    bool m_bPreview = false;          // drawn for the preview window
    bool m_bContinuePrinting = true;  // a job that does not know its page count clears it
    CRect m_rectDraw;                 // the printable area of the page, device units

private:
    int minPage_ = 1;
    int maxPage_ = kUnknownMaxPage;
    int fromPage_ = 0;
    int toPage_ = 0;
    std::optional<CPageSetupInfo> pageSetup_;
};

class PrintJob {
public:
    virtual ~PrintJob() = default;

    // Before the print dialog: the page range known so far; false cancels the job.
    virtual bool OnPreparePrinting(CPrintInfo& /*info*/) { return true; }
    // Once, with the page's context, before the first page: fonts, pagination, SetMaxPage.
    virtual void OnBeginPrinting(DeviceContext& /*dc*/, CPrintInfo& /*info*/) {}
    // Before each page: the mapping. The default stops after page 1 when the job set no page
    // count.
    virtual void OnPrepareDC(DeviceContext& dc, CPrintInfo& info);
    virtual void OnPrint(DeviceContext& dc, CPrintInfo& info) = 0;
    // Once, after the last page (also when printing stopped early).
    virtual void OnEndPrinting(DeviceContext& /*dc*/, CPrintInfo& /*info*/) {}
};

// Where the pages go.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // The context of the whole job; it draws on the current page.
    virtual DeviceContext& Dc() = 0;
    // The printable area of a page in device units.
    virtual CRect PageRect() const = 0;
    // Ends the current page and starts the next one; false when the target failed.
    virtual bool NewPage() = 0;
};

// Hears the print loop before each page, and may stop it (the user cancelled a long print).
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    // `page` is about to print, the `done`th page of `count` (counted from 0; a count of 0 for a
    // job that does not know how many pages it has); false stops the printing before that page.
    virtual bool BeforePage(int page, int done, int count) = 0;
};

// Runs a prepared job on the target: begin, the pages from the info's first to its last (as
// the job's begin step leaves the range), end; the progress (may be null) hears of each page
// and may stop the pages early. Returns the number of pages printed.
int RunPrintJob(PrintJob& job, CPrintInfo& info, PrintTarget& target,
                PrintProgress* progress = nullptr);

}  // namespace platform
