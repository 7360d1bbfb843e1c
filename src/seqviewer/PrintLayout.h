#pragma once

// The page layout of a printed viewer: where every page starts, the print rectangle between
// the margins, header and footer, and the resolutions that map the screen's pixels onto the
// printer. All geometry is in screen pixels: a printed page shows the ribbons as the screen
// lays them out.

#include <optional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/draw/DeviceContext.h"
#include "platform/print/PageSetup.h"

namespace SequenceViewer {

struct CPrintLayout {
    // Measures the printer's page against the screen's resolution; the margins come from the
    // page setup (thousandths of an inch) or the defaults. False when a resolution is 0.
    bool Prepare(platform::DeviceContext& printerDc, int screenX, int screenY,
                 const std::optional<platform::CPageSetupInfo>& setup);

    std::vector<int> pageStarts{0};
    CRect printRect;
    CRect margins;
    int printerX = 0;
    int printerY = 0;
    int screenX = 0;
    int screenY = 0;
    CSize pageSize;
};

}  // namespace SequenceViewer
