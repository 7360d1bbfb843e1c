#pragma once

// The outline as it prints: pages in hundredths of an inch (y upwards) inside the margins of the
// print's page setup, its header and footer banners on each page, and the paragraphs placed so
// that none is split across pages. The job does not know its page count in advance: from the
// second page on it counts the pages before each one and stops the job after the last.

#include <memory>
#include <string>

#include "platform/print/PageSetup.h"
#include "platform/print/PrintJob.h"
#include "textview/model/Paragraph.h"

namespace textview {

// The page layout the outline prints with.
struct OutlinePageLayout {
    static constexpr int kLeftOffset = 40;
    static constexpr int kIndentPerLevel = 20;
    static constexpr int kGap = 5;
    static constexpr int kHeaderHeight = 55;
    static constexpr int kFooterHeight = 40;
};

// Pages that a counted running position fills: a content that ends exactly at a page's end
// fills that page and no more, and an empty outline one page.
int OutlinePageCount(int running, int pageHeight);

class OutlinePrintJob final : public platform::PrintJob {
public:
    // The tree (null: nothing to print) must outlive the job. A print without a page setup
    // takes the page setup's defaults.
    OutlinePrintJob(CGroupPar* root, std::string headerText, std::string footerText);
    ~OutlinePrintJob() override;

    void OnBeginPrinting(platform::DeviceContext& dc, platform::CPrintInfo& info) override;
    void OnPrepareDC(platform::DeviceContext& dc, platform::CPrintInfo& info) override;
    void OnPrint(platform::DeviceContext& dc, platform::CPrintInfo& info) override;
    void OnEndPrinting(platform::DeviceContext& dc, platform::CPrintInfo& info) override;

    // The context of the job in progress, or null.
    const CTVPrintContext* Context() const { return context_.get(); }

private:
    void PrintTree();

    CGroupPar* root_;
    std::string header_;
    std::string footer_;
    std::unique_ptr<CTVPrintContext> context_;
};

}  // namespace textview
