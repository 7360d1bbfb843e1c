#pragma once

// A sequence viewer's side of a print job. From the job's beginning to its end it holds the
// page layout, the ribbons paged between the header and footer bands the viewer gives; it prints
// a page at the screen's scale: the header, the page's ribbons and the footer, the bands in the
// viewer's default font. The viewer owns one and prints through it.

#include <functional>
#include <memory>

#include "platform/draw/DeviceContext.h"
#include "platform/print/PrintJob.h"
#include "seqviewer/model/PrintLayout.h"

namespace SequenceViewer {

class CSeqManager;

class ViewerPrinting {
public:
    // The viewer must outlive its printing.
    explicit ViewerPrinting(CSeqManager& viewer) : viewer_(viewer) {}
    ViewerPrinting(const ViewerPrinting&) = delete;
    ViewerPrinting& operator=(const ViewerPrinting&) = delete;

    // Lays the pages out and sets the job's last page.
    void Begin(platform::DeviceContext& printerDc, platform::CPrintInfo& info);
    // Prints the info's current page; nothing outside a job.
    void PrintPage(platform::DeviceContext& printerDc, const platform::CPrintInfo& info);
    // Drops the layout.
    void End() { layout_.reset(); }
    // The layout of the job being printed; null outside one.
    const CPrintLayout* Layout() const { return layout_.get(); }

private:
    // Selects the viewer's default font and black text around a header or footer.
    void WithPrintFont(platform::DeviceContext& dc, const std::function<void()>& draw);

    CSeqManager& viewer_;
    std::unique_ptr<CPrintLayout> layout_;
};

}  // namespace SequenceViewer
