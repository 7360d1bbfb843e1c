/*
 * Prints a sequence page by page with the ribbon drawing used on screen, scaled to the printer.
 * Begin picks a ribbon width that suits the paper, paginates and reports the page count; PrintPage
 * then draws one page from that state, and End discards it. Layout, grid and built ribbons are
 * shared between these calls, so heights measured for pagination are the heights drawn.
 */
#include "seqviewer/ViewerPrinting.h"

#include "seqviewer/DrawParams.h"
#include "seqviewer/model/PropRanges.h"
#include "seqviewer/model/RibbonView.h"
#include "seqviewer/model/ViewerFonts.h"

namespace SequenceViewer {

namespace {

// The headers' and footers' text: the symbols' default colour, palette-relative black.
constexpr COLORREF kPrintTextColour = kDefaultColour;

}  // namespace

void ViewerPrinting::Begin(platform::DeviceContext& printerDc, platform::CPrintInfo& info) {
    // Clears whatever an earlier job left, so that no ribbon of another width remains under the
    // same start.
    End();
    layout_ = std::make_unique<CPrintLayout>();
    const CSize screen = viewer_.ScreenResolution();
    layout_->Prepare(printerDc, screen.cx, screen.cy, info.PageSetup());
    // Needs the print rectangle from Prepare and must precede Paginate, whose callback reads
    // *grid_ to build and measure ribbons.
    grid_ = PrintGrid(layout_->printRect.Width());
    layout_->Paginate(viewer_.GetHeaderRect(), viewer_.GetFooterRect(), *grid_,
                      [this](int start) { return RibbonOf(*grid_, start, ribbons_)->Height(); });
    info.SetMaxPage(static_cast<int>(layout_->pageStarts.size()));
}

void ViewerPrinting::End() {
    layout_.reset();
    grid_.reset();
    ribbons_.clear();
}

RibbonGrid ViewerPrinting::PrintGrid(int printWidth) {
    const RibbonGrid& screen = viewer_.View().Grid();
    // Tries a width by building its ribbons and stops at the first one wider than the paper. The
    // trial uses a map of its own, so a failed width leaves ribbons_ untouched.
    const auto fits = [&](int width) {
        const RibbonGrid grid(screen.Length(), width);
        std::map<int, std::shared_ptr<PrintedRibbon>> built;
        for (int start = 0; start < grid.Length(); start += grid.Width()) {
            if (RibbonOf(grid, start, built)->Width() > printWidth) {
                return false;
            }
        }
        // Each width that fits replaces the ribbons kept before. The map is keyed by start alone,
        // so its ribbons must belong to the width finally chosen.
        ribbons_ = std::move(built);
        return true;
    };
    return RibbonGrid(screen.Length(),
                      PrintedRibbonWidth(screen.Width(), viewer_.GetGroupSize(), fits));
}

std::shared_ptr<PrintedRibbon> ViewerPrinting::RibbonOf(
    const RibbonGrid& grid, int start, std::map<int, std::shared_ptr<PrintedRibbon>>& built) {
    // At the screen's own width the viewer's ribbons are reused and nothing enters the map.
    if (grid.Width() == viewer_.View().Grid().Width()) {
        return viewer_.ViewerRibbon(start);
    }
    // Indexing inserts an empty entry for a new start, and the reference lets the new ribbon be
    // stored straight into it.
    std::shared_ptr<PrintedRibbon>& ribbon = built[start];
    if (!ribbon) {
        ribbon = viewer_.BuildRibbon(start, grid.SymbolsAt(start));
    }
    return ribbon;
}

// Wraps the drawing of header and footer, so that the font and colour they use do not reach the
// ribbons.
void ViewerPrinting::WithPrintFont(platform::DeviceContext& dc, const std::function<void()>& draw) {
    const platform::LogFont previous = dc.SelectFont(viewer_.Fonts().DefaultFont().Font());
    const COLORREF colour = dc.SetTextColor(kPrintTextColour);
    draw();
    dc.SetTextColor(colour);
    dc.SelectFont(previous);
}

void ViewerPrinting::PrintPage(platform::DeviceContext& printerDc,
                               const platform::CPrintInfo& info) {
    // Without a preceding Begin, or after End, nothing is printed.
    if (!layout_) {
        return;
    }
    const CPrintLayout& layout = *layout_;
    viewer_.MeasuringContext();  // the number margin
    // Mapping, origins and background mode change below; the matching RestoreDC undoes them all
    // for the caller.
    const int saved = printerDc.SaveDC();
    // The mode comes first, because GDI ignores extents in its fixed modes. The extents then scale
    // screen units to printer units: with 96 against 600, x 48 lands at 300.
    printerDc.SetMapMode(platform::MM_ANISOTROPIC);
    printerDc.SetWindowExt(layout.screenX, layout.screenY);
    printerDc.SetViewportExt(layout.printerX, layout.printerY);
    printerDc.SetWindowOrg(0, 0);
    printerDc.SetViewportOrg(0, 0);
    printerDc.SetBkMode(platform::TRANSPARENT);
    WithPrintFont(printerDc, [&] { viewer_.DrawHeader(printerDc, info, viewer_.GetHeaderRect()); });

    const int page = info.m_nCurPage;
    const auto& starts = layout.pageStarts;
    // Pages count from 1. One out of range still gets its header and footer, but no ribbons.
    if (page >= 1 && page <= static_cast<int>(starts.size()) && grid_) {
        const RibbonGrid& grid = *grid_;
        const int first = starts[static_cast<std::size_t>(page - 1)];
        // A page ends where the next begins, the last one at the sequence's end. With starts 0,
        // 300 and 600 and length 850, page 2 covers 300..599 and page 3 covers 600..849.
        const int end = page < static_cast<int>(starts.size())
                            ? starts[static_cast<std::size_t>(page)]
                            : grid.Length();
        int y = layout.printRect.top;
        for (int s = first; s < end; s += grid.Width()) {
            const std::shared_ptr<PrintedRibbon> ribbon = RibbonOf(grid, s, ribbons_);
            CDrawParams params(printerDc, CRect{layout.printRect.left, y, layout.printRect.right,
                                                y + ribbon->Height()});
            ribbon->Draw(params);
            // Ribbons are stacked by their own heights, which can differ, so y is accumulated
            // rather than computed.
            y += ribbon->Height();
        }
    }
    WithPrintFont(printerDc, [&] { viewer_.DrawFooter(printerDc, info, viewer_.GetFooterRect()); });
    printerDc.RestoreDC(saved);
}

}  // namespace SequenceViewer
