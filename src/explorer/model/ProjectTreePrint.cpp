/*
 * Prints the project tree page by page under a header line. OnBeginPrinting must run first: it
 * works out the margins, page extents, header font and body rectangle that the later steps read,
 * has the tree create its print font, and sets the page count from the tree's pagination.
 * OnPrepareDC then restores the mapping, OnPrint draws the header and one page of rows, and
 * OnEndPrinting releases the tree's font.
 */
#include "explorer/model/ProjectTreePrint.h"

#include <algorithm>

#include "explorer/model/ExplorerState.h"
#include "sequencing/project/AssemblyTree.h"

using namespace platform;

namespace explorer {

ProjectTreePrintJob::ProjectTreePrintJob(CAssemblyTree& tree, const std::string* projectName)
    : tree_(tree), header_(ExplorerCaption(projectName)) {}

CSize ProjectTreePrintJob::PageExtents(int dotsPerInch, bool landscape) {
    // Resolutions below 300 dots per inch print at the factor 1; the extents are kept within
    // 16 bits as the mapping of a printer allows (factors up to 9).
    const int factor = std::clamp(dotsPerInch / 300, 1, 9);
    // At 600 dots per inch the factor is 2 and the page 4698 by 6852. Factor 9 gives a height of
    // 30834, while 10 would give 34260, past the signed 16-bit limit of 32767.
    const CSize portrait{kPageWidth * factor, kPageHeight * factor};
    return landscape ? CSize{portrait.cy, portrait.cx} : portrait;
}

void ProjectTreePrintJob::MapPage(DeviceContext& dc) const {
    dc.SetMapMode(MM_ISOTROPIC);
    // In an isotropic mapping the window extents must be set before the viewport extents, which
    // are adjusted to keep the units square.
    dc.SetWindowExt(page_.cx, page_.cy);
    dc.SetViewportOrg(margins_.left, margins_.top);
    dc.SetViewportExt(std::max(1, dc.GetDeviceCaps(HORZRES) - margins_.left - margins_.right),
                      std::max(1, dc.GetDeviceCaps(VERTRES) - margins_.top - margins_.bottom));
}

void ProjectTreePrintJob::OnBeginPrinting(DeviceContext& dc, CPrintInfo& info) {
    // The margins stand in from the printable area's edges.
    margins_ = MarginsInDots(info.PageSetup().value_or(DefaultPageSetup()),
                             dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    const bool landscape = dc.GetDeviceCaps(HORZRES) > dc.GetDeviceCaps(VERTRES);
    page_ = PageExtents(dc.GetDeviceCaps(LOGPIXELSY), landscape);
    MapPage(dc);
    headerFont_ = LogFont{};
    // A negative height asks for the character height: 12 points at 600 dots per inch give -100.
    headerFont_.height = -(12 * dc.GetDeviceCaps(LOGPIXELSY) / 72);
    headerFont_.faceName = "Times New Roman";
    headerFont_.pitchAndFamily = FF_ROMAN;
    const LogFont previous = dc.SelectFont(headerFont_);
    // Measured with the header font selected and the mapping in place, so the height is in page
    // units. The rule is drawn 10 units below the text, which leaves 40 of these 50 between it and
    // the rows.
    const int headerHeight = dc.GetTextExtent(header_).cy + 50;
    dc.SelectFont(previous);
    body_ = CRect{0, headerHeight, page_.cx, page_.cy};
    tree_.CreatePrintFont(dc);
    info.SetMaxPage(std::max<std::int32_t>(1, tree_.PaginateForPrint(dc, body_)));
}

void ProjectTreePrintJob::OnPrepareDC(DeviceContext& dc, CPrintInfo& info) {
    PrintJob::OnPrepareDC(dc, info);
    MapPage(dc);
}

void ProjectTreePrintJob::OnPrint(DeviceContext& dc, CPrintInfo& info) {
    const LogFont previous = dc.SelectFont(headerFont_);
    dc.SetBkMode(TRANSPARENT);
    const CSize extent = dc.GetTextExtent(header_);
    dc.TextOut(0, 0, header_);
    const std::string number = "Page " + std::to_string(info.m_nCurPage);
    dc.TextOut(page_.cx - dc.GetTextExtent(number).cx, 0, number);
    dc.MoveTo(0, extent.cy + 10);
    dc.LineTo(page_.cx, extent.cy + 10);
    dc.SelectFont(previous);
    tree_.PrintPage(dc, body_, info.m_nCurPage);
}

void ProjectTreePrintJob::OnEndPrinting(DeviceContext&, CPrintInfo&) {
    tree_.DeletePrintFont();
}

}  // namespace explorer
