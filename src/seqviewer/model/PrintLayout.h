#pragma once

// The page layout of a printed viewer: where every page starts, the print rectangle between
// the margins, header and footer, and the resolutions that map the screen's pixels onto the
// printer. All geometry is in screen pixels: a printed page shows the ribbons as the screen
// lays them out, with fewer groups of symbols to a ribbon where the screen's are wider than the
// page.

#include <functional>
#include <optional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/draw/DeviceContext.h"
#include "platform/print/PageSetup.h"
#include "seqviewer/model/RibbonPlacement.h"

namespace SequenceViewer {

struct CPrintLayout {
    // Measures the printer's page against the screen's resolution; the margins come from the
    // page setup (thousandths of an inch) or the defaults. False when a resolution is 0.
    bool Prepare(platform::DeviceContext& printerDc, int screenX, int screenY,
                 const std::optional<platform::CPageSetupInfo>& setup);
    // The header band, 0.4 inch high under the top margin, and the footer band, 0.3 inch high
    // over the bottom margin, between the left and right margins.
    CRect HeaderBand() const;
    CRect FooterBand() const;
    // Takes the bands out of the print rectangle and pages the ribbons of the grid into what
    // is left.
    void Paginate(const CRect& header, const CRect& footer, const RibbonGrid& grid,
                  const RibbonHeight& heightOf);

    std::vector<int> pageStarts{0};
    CRect printRect;
    CRect margins;
    int printerX = 0;
    int printerY = 0;
    int screenX = 0;
    int screenY = 0;
    CSize pageSize;
};

// Whether every ribbon of `width` symbols fits across the printed page.
using RibbonsFit = std::function<bool(int width)>;
// The symbols of a printed ribbon: the viewer's `ribbonWidth` when its ribbons fit across the
// page; otherwise the largest whole number of groups of `groupSize` symbols (0: single symbols)
// below it whose ribbons all fit, and one group when none does.
int PrintedRibbonWidth(int ribbonWidth, int groupSize, const RibbonsFit& fits);

}  // namespace SequenceViewer
