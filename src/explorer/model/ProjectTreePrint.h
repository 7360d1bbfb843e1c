#pragma once

// The project tree as the explorer prints it: pages of 2349 by 3426 units (times the whole
// number of times 300 goes into the printer's resolution; the extents exchanged on a landscape
// page) in an isotropic mapping inside the page setup's margins, as every other print of the
// program keeps them, a header on each page with the project's name, the page number and a
// rule, and the tree's rows below it.

#include <cstdint>
#include <string>

#include "platform/draw/DrawTypes.h"
#include "platform/print/PrintJob.h"

class CAssemblyTree;

namespace explorer {

class ProjectTreePrintJob final : public platform::PrintJob {
public:
    static constexpr int kPageWidth = 2349;
    static constexpr int kPageHeight = 3426;

    // The tree must outlive the job. `projectName` null: no project document.
    ProjectTreePrintJob(CAssemblyTree& tree, const std::string* projectName);

    // The page's extents for the device's resolution (dots per inch, at least 300 counts as
    // 300) and orientation.
    static CSize PageExtents(int dotsPerInch, bool landscape);

    void OnBeginPrinting(platform::DeviceContext& dc, platform::CPrintInfo& info) override;
    void OnPrepareDC(platform::DeviceContext& dc, platform::CPrintInfo& info) override;
    void OnPrint(platform::DeviceContext& dc, platform::CPrintInfo& info) override;
    void OnEndPrinting(platform::DeviceContext& dc, platform::CPrintInfo& info) override;

private:
    void MapPage(platform::DeviceContext& dc) const;

    CAssemblyTree& tree_;
    std::string header_;
    CSize page_{kPageWidth, kPageHeight};
    CRect margins_;  // device units, from the page setup
    platform::LogFont headerFont_;
    CRect body_;
};

}  // namespace explorer
