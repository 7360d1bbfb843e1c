// The alignment view's printing: the page count, the page header and footer, and the control's
// sections on every page.

#include <ctime>
#include <string>

#include "contigwin/SorlView.h"
#include "platform/Time.h"
#include "platform/qt/draw/Printing.h"
#include "uikit/model/KitDrawing.h"

namespace contigwin {

namespace {

// The print loop's view of the alignment view.
class AlignmentPrintJob final : public platform::PrintJob {
public:
    // The job holds only a reference and no page state. The page count lives in the view, so a
    // second job begun on the same view replaces the count of the first.
    explicit AlignmentPrintJob(CSorlView& view) : view_(view) {}

    void OnBeginPrinting(platform::DeviceContext& dc, platform::CPrintInfo& info) override {
        // Must run before any page is printed: it sets the page range in `info` and fills the
        // view's pages_, which the pages are laid out from.
        view_.ComputePageCount(dc, info);
    }
    void OnPrepareDC(platform::DeviceContext& dc, platform::CPrintInfo& info) override {
        // In this mode a logical unit is a tenth of a millimetre and y grows upward, so moving
        // down the page means subtracting. ComputePageCount sets the same mode, which keeps
        // measured and printed sizes in one unit.
        dc.SetMapMode(platform::MM_LOMETRIC);
        PrintJob::OnPrepareDC(dc, info);
    }
    void OnPrint(platform::DeviceContext& dc, platform::CPrintInfo& info) override {
        view_.PrintPage(dc, info);
    }
    void OnEndPrinting(platform::DeviceContext&, platform::CPrintInfo&) override {
        view_.EndPrinting();
    }

private:
    CSorlView& view_;
};

// Vertical centring works only together with the single-line flag; the no-prefix flag keeps an "&"
// from being drawn as an underline.
constexpr unsigned kHeaderText = platform::DT_SINGLELINE | platform::DT_VCENTER |
                                 platform::DT_EXPANDTABS | platform::DT_NOPREFIX;
constexpr std::size_t kDateTextSize = 128;

// The date and time as the user's locale writes them.
std::string LocalDateTime(platform::CTime now) {
    std::tm local{};
    // Without a local time the result is empty, and the header simply has no text at its left.
    if (!now.GetLocalTm(local)) {
        return {};
    }
    char text[kDateTextSize] = {};
    // strftime returns 0 when the text does not fit and leaves the buffer's contents undefined, so
    // the string is built from the count and not from a terminator.
    const std::size_t n = std::strftime(text, sizeof text, "%x %X", &local);
    return std::string(text, n);
}

// Converts two corners from device to logical units. With y growing upward, the bottom comes out
// smaller than the top: a page 297 mm high with its top at 0 has its bottom at -2970.
CRect LogicalRect(const platform::DeviceContext& dc, const CRect& device) {
    const CPoint topLeft = dc.DPtoLP({device.left, device.top});
    const CPoint bottomRight = dc.DPtoLP({device.right, device.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace

std::unique_ptr<platform::PrintJob> CSorlView::MakePrintJob() {
    return std::make_unique<AlignmentPrintJob>(*this);
}

platform::Result<int> CSorlView::PrintToPdf(const std::string& path) {
    // Refuses an empty alignment before any job is made.
    if (ctrl_->GetLength() <= 0) {
        return platform::Failure{"the alignment has no columns to print"};
    }
    const std::unique_ptr<platform::PrintJob> job = MakePrintJob();
    platform::Result<int> printed = platform::PrintToPdf(path, *job);
    // No pages means that ComputePageCount found no valid layout and set the last page to 0; this
    // turns that into a failure with a reason. A failure of the printing itself is returned as it
    // is.
    if (printed && printed.value() == 0) {
        return platform::Failure{"the alignment does not fit a page"};
    }
    return printed;
}

// --- Margins -------------------------------------------------------------------------------------

int CSorlView::GetHeaderHeight() const {
    // The page count and the page drawing both read the margins and bands through these virtual
    // getters, so an override of one changes both alike.
    return ctrl_->Print().GetHeaderHeight();
}
int CSorlView::GetFooterHeight() const {
    return ctrl_->Print().GetFooterHeight();
}
int CSorlView::GetPrintLeftMargin() const {
    return ctrl_->Print().GetPrintLeftMargin();
}
int CSorlView::GetPrintRightMargin() const {
    return ctrl_->Print().GetPrintRightMargin();
}
int CSorlView::GetPrintTopMargin() const {
    return ctrl_->Print().GetPrintTopMargin();
}
int CSorlView::GetPrintBottomMargin() const {
    return ctrl_->Print().GetPrintBottomMargin();
}

// Hands the six values to the control unconverted. The getters above read them back from there, so
// a pane that overrides a getter does not see the value stored here.
void CSorlView::SetPrintLayout(int left, int top, int right, int bottom, int header, int footer) {
    ctrl_->Print().SetPrintMargins(left, top, right, bottom);
    ctrl_->Print().SetHeaderHeight(header);
    ctrl_->Print().SetFooterHeight(footer);
}

// --- The print job's steps -----------------------------------------------------------------------

void CSorlView::ComputePageCount(platform::DeviceContext& dc, platform::CPrintInfo& info) {
    // The lanes must be up to date before their heights are measured below.
    PrepareLanesForOutput();
    // The column widths are measured with this device context, so its unit must be set before they
    // are taken.
    dc.SetMapMode(platform::MM_LOMETRIC);
    // The values are positional: left, right, top, bottom, header, footer. SetPrintLayout takes
    // its margins in another order, with top second.
    const contigwin::PageMargins margins{GetPrintLeftMargin(), GetPrintRightMargin(),
                                         GetPrintTopMargin(),  GetPrintBottomMargin(),
                                         GetHeaderHeight(),    GetFooterHeight()};
    lanes::CSorlCtrl& ctrl = *ctrl_;
    contigwin::SectionMeasures section;
    // This and the two other functions below capture the control by reference and serve only the
    // ComputeAlignmentPages call that is given `section`.
    section.height = [&ctrl](std::int32_t cap) { return ctrl.Print().GetPrintHeight(cap); };
    section.gap = ctrl.Print().GetSectionTitleHeight();
    section.nameColumnWidth = ctrl.Print().GetNameColumnWidth(true, &dc);
    section.numberColumnWidth = ctrl.Print().GetNumberColumnWidth(true, &dc);
    section.fitMode = ctrl.HasStyle(lanes::kStyleFit) != 0;
    section.visibleColumns = ctrl.Print().FittedColumns();
    section.length = ctrl.GetLength();
    section.columnsInWidth = [&ctrl](std::int32_t width) {
        return ctrl.Print().ColumnsInWidth(width);
    };
    section.splitPages = [&ctrl](std::int32_t pageHeight) {
        return ctrl.Print().GetSplitPageCount(pageHeight);
    };
    // The device sizes are whole millimetres while the margins are tenths, and the height goes in
    // before the width. The result stays in pages_ for all pages of the job.
    pages_ =
        contigwin::ComputeAlignmentPages(dc.GetDeviceCaps(platform::VERTSIZE),
                                         dc.GetDeviceCaps(platform::HORZSIZE), margins, &section);
    // Starts the form in which a section takes several pages without a stop lane, so one set
    // earlier does not carry over into this job.
    if (pages_.pagesPerSection != 0) {
        ctrl.Print().SetStopLane(nullptr);
    }
    // Without a page count nothing is printed: an empty page is of no use.
    info.SetMinPage(1);
    // An invalid layout gives the range 1 to 0, which holds no page; a valid one of 12 pages gives
    // 1 to 12.
    info.SetMaxPage(pages_.valid ? pages_.pages : 0);
}

lanes::PrintLayout CSorlView::FillPrintLayout() const {
    lanes::PrintLayout layout;
    // Everything here derives from pages_, so ComputePageCount must have run first.
    layout.columnWidth = ctrl_->Print().GetColumnWidth(pages_.pageWidth);
    layout.pageHeight = pages_.pageHeight;
    layout.pageWidth = pages_.pageWidth;
    layout.pages = pages_.pages;
    layout.sections = pages_.sections;
    layout.pagesPerSection = pages_.pagesPerSection;
    layout.sectionsPerPage = pages_.sectionsPerPage;
    layout.columnsPerSection = pages_.columnsPerSection;
    layout.nameRight = pages_.nameRight;
    layout.labelRight = pages_.labelRight;
    layout.dataLeft = pages_.dataLeft;
    return layout;
}

void CSorlView::PrintPage(platform::DeviceContext& dc, platform::CPrintInfo& info) {
    const CRect page = LogicalRect(dc, info.m_rectDraw);
    // The left edge counts from logical 0, the right one back from the page's edge: a page 2100
    // wide with a right margin of 200 ends at 1900.
    const int left = GetPrintLeftMargin();
    const int right = page.right - GetPrintRightMargin();
    const int headerTop = page.top - GetPrintTopMargin();
    // The header and footer are written in the label font of the page.
    const platform::LogFont previous = dc.SelectFont(ctrl_->Print().GetPrintFont());
    // With the page top at 0, a top margin of 100 and a header of 50, the band runs from -100 down
    // to -150.
    DrawHeader(dc, info, {left, headerTop, right, headerTop - GetHeaderHeight()});
    dc.SelectFont(previous);
    PrintPageBody(dc, info);
    // The footer is measured up from the page bottom: with the bottom at -2970, a margin of 100
    // and a footer of 50, the band runs from -2820 down to -2870.
    const int footerBottom = page.bottom + GetPrintBottomMargin();
    dc.SelectFont(ctrl_->Print().GetPrintFont());
    DrawFooter(dc, info, {left, footerBottom + GetFooterHeight(), right, footerBottom});
    dc.SelectFont(previous);
}

void CSorlView::PrintPageBody(platform::DeviceContext& dc, platform::CPrintInfo& info) {
    // Only the body is skipped here; PrintPage draws the header and footer all the same.
    if (!pages_.valid) {
        return;
    }
    // A fresh copy for each page, so changes made to it while printing reach neither pages_ nor
    // the next page.
    lanes::PrintLayout layout = FillPrintLayout();
    const platform::LogFont previous = dc.SelectFont(ctrl_->Print().GetPrintFont());
    // Stacked sections are tested first and win if both counts are set; with both at 0 the body
    // stays empty.
    if (pages_.sectionsPerPage != 0) {
        ctrl_->Print().PrintStackedPage(dc, info, layout);
    } else if (pages_.pagesPerSection != 0) {
        ctrl_->Print().PrintPagedSection(dc, info, layout, info.m_nCurPage);
    }
    dc.SelectFont(previous);
}

void CSorlView::EndPrinting() {
    // The job printed through the same control that is on screen, so its lanes are laid out again
    // and repainted.
    ctrl_->Relayout(false);
    ctrl_->update();
}

void CSorlView::DrawHeader(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                           const CRect& rect) {
    // Each text gets its own fresh copy of the band, so a change DrawText makes to its box cannot
    // shift the next text.
    CRect box = rect;
    dc.DrawText(LocalDateTime(platform::CTime::GetCurrentTime()), box,
                kHeaderText | platform::DT_LEFT);
    box = rect;
    dc.DrawText("Alignment", box, kHeaderText | platform::DT_CENTER);
    box = rect;
    dc.DrawText("Page " + std::to_string(info.m_nCurPage), box, kHeaderText | platform::DT_RIGHT);
    uikit::DrawLine(dc, rect.left, rect.bottom, rect.right, rect.bottom);
}

void CSorlView::DrawFooter(platform::DeviceContext&, const platform::CPrintInfo&, const CRect&) {}

}  // namespace contigwin
