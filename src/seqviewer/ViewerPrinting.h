#pragma once

// A sequence viewer's side of a print job. From the job's beginning to its end it holds the
// page layout, the ribbons paged between the header and footer bands the viewer gives; it prints
// a page at the screen's scale: the header, the page's ribbons and the footer, the bands in the
// viewer's default font. A ribbon wider than the page between its margins (large fonts) is never
// cut at the right margin: the print then lays its ribbons out with fewer whole groups of symbols
// each. The viewer owns one, hands it itself as its PrintingHost, and prints through it.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/draw/DeviceContext.h"
#include "platform/print/PrintJob.h"
#include "seqviewer/model/PrintLayout.h"
#include "seqviewer/model/RibbonPlacement.h"

namespace SequenceViewer {

class CDrawParams;
class RibbonView;
class ViewerFonts;

// A ribbon as a print sees it: its size and its drawing into a rectangle of its size.
class PrintedRibbon {
public:
    virtual ~PrintedRibbon() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Draw(CDrawParams& params) = 0;
};

// What printing needs of the viewer: the screen's resolution, the header and footer bands and
// their drawing, its fonts and measuring context, the view's grid of ribbons and its groups,
// and ribbons: the viewer's own, or ones built for the print.
class PrintingHost {
public:
    virtual ~PrintingHost() = default;

    // The screen's resolution in dots per inch, across and down.
    virtual CSize ScreenResolution() const = 0;
    virtual CRect GetHeaderRect() const = 0;
    virtual CRect GetFooterRect() const = 0;
    virtual void DrawHeader(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                            const CRect& rect) = 0;
    virtual void DrawFooter(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                            const CRect& rect) = 0;
    virtual ViewerFonts& Fonts() const = 0;
    // A context for measuring text outside painting; the number margin is measured on it first.
    virtual platform::DeviceContext& MeasuringContext() const = 0;
    // Where the view stands over the ribbons.
    virtual const RibbonView& View() const = 0;
    virtual int GetGroupSize() const = 0;
    // The viewer's ribbon holding the position; null for an empty sequence.
    virtual std::shared_ptr<PrintedRibbon> ViewerRibbon(int position) = 0;
    // A ribbon of `length` symbols from `start` built for the print alone.
    virtual std::shared_ptr<PrintedRibbon> BuildRibbon(int start, int length) = 0;
};

class ViewerPrinting {
public:
    // The viewer must outlive its printing.
    explicit ViewerPrinting(PrintingHost& viewer) : viewer_(viewer) {}
    ViewerPrinting(const ViewerPrinting&) = delete;
    ViewerPrinting& operator=(const ViewerPrinting&) = delete;

    // Lays the pages out and sets the job's last page.
    void Begin(platform::DeviceContext& printerDc, platform::CPrintInfo& info);
    // Prints the info's current page; nothing outside a job.
    void PrintPage(platform::DeviceContext& printerDc, const platform::CPrintInfo& info);
    // Drops the layout and the printed ribbons.
    void End();
    // The layout of the job being printed; null outside one.
    const CPrintLayout* Layout() const { return layout_.get(); }

private:
    // Selects the viewer's default font and black text around a header or footer.
    void WithPrintFont(platform::DeviceContext& dc, const std::function<void()>& draw);
    // The grid of the printed ribbons, for a page `printWidth` pixels wide between its margins.
    RibbonGrid PrintGrid(int printWidth);
    // The ribbon of the grid starting at `start`: the viewer's own while the grid is the
    // viewer's, otherwise one built for the print (kept in `built`).
    std::shared_ptr<PrintedRibbon> RibbonOf(const RibbonGrid& grid, int start,
                                            std::map<int, std::shared_ptr<PrintedRibbon>>& built);

    PrintingHost& viewer_;
    std::unique_ptr<CPrintLayout> layout_;
    std::optional<RibbonGrid> grid_;
    std::map<int, std::shared_ptr<PrintedRibbon>> ribbons_;  // the print's own ribbons, by start
};

}  // namespace SequenceViewer
