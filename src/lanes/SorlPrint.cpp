/*
 * Lays the lanes out on printed pages: stored margins and the screen scale become printed widths,
 * the page model decides which sections or lanes fall on a page, and each lane then prints itself.
 * Vertical positions go negative down the page, so the height a title or lane reports is
 * subtracted from y. The PrintLayout passed in carries the position to the lanes and is rewritten
 * as the page fills. Lane indexes, heights and repeat flags follow the order of the host's lane
 * list.
 */
#include "lanes/SorlPrint.h"

#include <QWidget>

#include <algorithm>
#include <numeric>
#include <string>

#include "lanes/SorlLabels.h"
#include "lanes/SorlStyle.h"
#include "lanes/TextWnd.h"
#include "lanes/model/LaneLayouts.h"
#include "lanes/model/PrintPages.h"
#include "platform/draw/DeviceContext.h"
#include "platform/print/PrintJob.h"
#include "uikit/model/KitDrawing.h"

namespace lanes {

SorlPrint::SorlPrint(const SorlFace& host, platform::LogFont font) : host_(host), font_(font) {}

namespace {

// Pixels added to the screen scale for a printed column.
constexpr int kPrintColumnPadding = 2;

}  // namespace

void SorlPrint::SetPrintMargins(int left, int top, int right, int bottom) {
    settings_.left = left;
    settings_.top = top;
    settings_.right = right;
    settings_.bottom = bottom;
}

// On screen the labels supply the width; on a page it is the widest limited title in the print
// font. A hidden column or a null device context gives 0.
int SorlPrint::GetNameColumnWidth(bool print, platform::DeviceContext* dc) const {
    if (!print) {
        return host_.Labels().NameColumnWidth();
    }
    if (!host_.HasStyle(kStyleNames) || dc == nullptr) {
        return 0;
    }
    const platform::LogFont previous = dc->SelectFont(font_);
    int widest = 0;
    for (const CScrollWnd* lane : host_.Lanes().All()) {
        widest =
            std::max(widest, dc->GetTextExtent(host_.Labels().LimitedTitle(lane->GetTitle())).cx);
    }
    dc->SelectFont(previous);
    return widest;
}

int SorlPrint::GetNumberColumnWidth(bool print, platform::DeviceContext* dc) const {
    if (!print) {
        return host_.Labels().NumberColumnWidth();
    }
    if (!host_.HasStyle(kStyleNumbers) || dc == nullptr) {
        return 0;
    }
    const platform::LogFont previous = dc->SelectFont(font_);
    const int width = dc->GetTextExtent(WidestNumberColumnText(host_.GetLength(), true)).cx;
    dc->SelectFont(previous);
    return width;
}

int SorlPrint::FittedColumns() const {
    return host_.View().GetVisibleColumns() > 0 ? host_.View().GetVisibleColumns()
                                                : host_.GetLength();
}

// Fit mode shares the limit out among the fitted columns, so 1800 over 60 columns gives 30.0, and
// it gives 0.0 without a limit or columns. Otherwise the width follows the screen scale and is at
// least 1.0, even under a smaller limit.
double SorlPrint::GetColumnWidth(double limit) const {
    if (host_.HasStyle(kStyleFit)) {
        const int columns = FittedColumns();
        return limit != -1 && columns > 0 ? limit / columns : 0.0;
    }
    // The scale loses its fraction here; one below 1 becomes 0, skips the conversion and ends at
    // the minimum width.
    const int pixels = static_cast<int>(host_.View().GetScale());
    double width = pixels;
    if (pixels != 0) {
        width = uikit::PixelsToTenthMillimetres(pixels + kPrintColumnPadding,
                                                host_.Widget().logicalDpiX());
        if (limit != -1) {
            width = std::min(width, limit);
        }
    }
    return std::max(width, 1.0);
}

int SorlPrint::ColumnsInWidth(int width) const {
    return lanes::ColumnsInWidth(GetColumnWidth(width), width, GetPrintRightMargin());
}

int SorlPrint::GetSectionCount(int columnsPerSection) const {
    return SectionCount(host_.GetLength(), columnsPerSection);
}

// One height per lane, in list order. The flags of RepeatedOnEveryPage() go with them into the
// page split, so neither list may leave a lane out.
std::vector<int> SorlPrint::PrintedHeights(int cap) const {
    std::vector<int> heights;
    for (const CScrollWnd* lane : host_.Lanes().All()) {
        heights.push_back(lane->GetHeightMM(cap));
    }
    return heights;
}

int SorlPrint::GetPrintHeight(int cap) const {
    const std::vector<int> heights = PrintedHeights(cap);
    return std::accumulate(heights.begin(), heights.end(), 0);
}

std::vector<bool> SorlPrint::RepeatedOnEveryPage() const {
    std::vector<bool> repeated;
    for (const CScrollWnd* lane : host_.Lanes().All()) {
        repeated.push_back(dynamic_cast<const CRulerWnd*>(lane) != nullptr);
    }
    return repeated;
}

// Each entry is the index of the first new lane on a page, so the size of the list is the number
// of pages a section takes.
std::vector<int> SorlPrint::SplitPageStarts(int pageHeight) const {
    return SplitSectionPages(PrintedHeights(pageHeight), pageHeight, GetSectionTitleHeight(),
                             RepeatedOnEveryPage());
}

int SorlPrint::GetSplitPageCount(int pageHeight) const {
    return static_cast<int>(SplitPageStarts(pageHeight).size());
}

int SorlPrint::PrintSectionTitle(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                                 const PrintLayout& layout) const {
    const int a = GetSectionTitleHeight();
    if (a == 0) {
        return 0;
    }
    const std::string text = " Section " + std::to_string(layout.section);
    const int pageRight = dc.DPtoLP({info.m_rectDraw.right, info.m_rectDraw.top}).x;
    // The rule ends where the text starts, which sets the title flush with the right margin. With
    // a title height of 40 the rule runs 20 below the layout's y.
    const int c = pageRight - (GetPrintRightMargin() + dc.GetTextExtent(text).cx);
    uikit::DrawLine(dc, GetPrintLeftMargin(), layout.y - a / 2, c, layout.y - a / 2);
    const unsigned align = dc.SetTextAlign(platform::TA_LEFT);
    dc.TextOut(c, layout.y, text);
    dc.SetTextAlign(align);
    return a;
}

void SorlPrint::PrintStackedPage(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                                 PrintLayout& layout) {
    int y = -(GetPrintTopMargin() + GetHeaderHeight());
    for (const SectionPlace& place : StackedSections(info.m_nCurPage, layout.sectionsPerPage,
                                                     layout.columnsPerSection, layout.sections)) {
        layout.y = y;
        layout.section = place.number;
        y -= PrintSectionTitle(dc, info, layout);
        for (CScrollWnd* lane : host_.Lanes().All()) {
            // Lanes read their position from the layout, so it must hold the current y before each
            // call.
            layout.y = y;
            layout.firstColumn = place.firstColumn;
            y -= lane->PrintLane(dc, info, layout);
        }
    }
}

void SorlPrint::PrintPagedSection(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                                  PrintLayout& layout, int page) {
    const int perSection = layout.pagesPerSection;
    if (perSection <= 0 || page < 1) {
        return;
    }
    // Pages count from 1 across all sections: with 3 pages per section, page 5 gives k = 1 and
    // section = 1, the second page of the second section.
    const int k = (page - 1) % perSection;
    const int section = (page - 1) / perSection;
    const std::vector<CScrollWnd*>& all = host_.Lanes().All();
    const std::vector<int> starts = SplitPageStarts(layout.pageHeight);
    // Reset before the next check, so a page beyond the section's last start prints nothing and
    // leaves no stop lane.
    stopLane_ = nullptr;
    if (k >= static_cast<int>(starts.size())) {
        return;
    }
    layout.section = section + 1;
    layout.firstColumn = section * layout.columnsPerSection;
    // Every page of the section stands under its title, below the header; a later page shows
    // the rulers of the section's columns again above the lanes it goes on with.
    int y = -(GetPrintTopMargin() + GetHeaderHeight());
    layout.y = y;
    y -= PrintSectionTitle(dc, info, layout);
    const int from = starts[static_cast<std::size_t>(k)];
    const int to = k + 1 < static_cast<int>(starts.size()) ? starts[static_cast<std::size_t>(k) + 1]
                                                           : static_cast<int>(all.size());
    const std::vector<bool> repeated = RepeatedOnEveryPage();
    // The walk starts at lane 0 rather than at the page's first lane, so that rulers above it are
    // met and printed again.
    for (int i = 0; i < to; ++i) {
        if (i >= from || repeated[static_cast<std::size_t>(i)]) {
            layout.y = y;
            y -= all[static_cast<std::size_t>(i)]->PrintLane(dc, info, layout);
        }
    }
    // Keeps the first lane left over for the next page; on the section's last page it stays null.
    if (to < static_cast<int>(all.size())) {
        stopLane_ = all[static_cast<std::size_t>(to)];
    }
}

}  // namespace lanes
