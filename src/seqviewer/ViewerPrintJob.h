#pragma once

// A viewer as a print job: the print loop begins, prints each page and ends through the
// viewer's own printing.

#include "platform/print/PrintJob.h"
#include "seqviewer/SeqManager.h"

namespace SequenceViewer {

class CViewerPrintJob final : public platform::PrintJob {
public:
    // The viewer must outlive the job.
    explicit CViewerPrintJob(CSeqManager& viewer) : viewer_(viewer) {}

    void OnBeginPrinting(platform::DeviceContext& dc, platform::CPrintInfo& info) override {
        viewer_.BeginPrinting(dc, info);
    }
    void OnPrint(platform::DeviceContext& dc, platform::CPrintInfo& info) override {
        viewer_.PrintPage(dc, info);
    }
    void OnEndPrinting(platform::DeviceContext& /*dc*/, platform::CPrintInfo& /*info*/) override {
        viewer_.EndPrinting();
    }

private:
    CSeqManager& viewer_;
};

}  // namespace SequenceViewer
