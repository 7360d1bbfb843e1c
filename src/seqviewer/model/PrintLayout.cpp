/*
 * Works out the geometry of a printed page in screen pixels and divides the ribbons into pages.
 * Prepare has to run first, since the bands and Paginate read the margins, page size and print
 * rectangle it sets. The caller then passes the bands it wants to Paginate, which leaves the
 * ribbons the space between them.
 */
#include "seqviewer/model/PrintLayout.h"

#include <algorithm>

#include "platform/draw/MulDiv.h"
#include "seqviewer/model/ViewerOutput.h"

namespace SequenceViewer {

namespace {

// Header and footer heights, thousandths of an inch.
constexpr int kHeaderHeight = 400;
constexpr int kFooterHeight = 300;
constexpr int kThousandthsOfInch = 1000;

}  // namespace

bool CPrintLayout::Prepare(platform::DeviceContext& printerDc, int screenResX, int screenResY,
                           const std::optional<platform::CPageSetupInfo>& setup) {
    screenX = screenResX;
    screenY = screenResY;
    printerX = printerDc.GetDeviceCaps(platform::LOGPIXELSX);
    printerY = printerDc.GetDeviceCaps(platform::LOGPIXELSY);
    margins =
        platform::MarginsInDots(setup.value_or(platform::DefaultPageSetup()), screenX, screenY);
    // Printer dots become screen pixels of the same physical size: 4800 dots at 600 per inch are 8
    // inches, or 768 pixels on a screen of 96 per inch.
    pageSize =
        CSize{platform::MulDiv(printerDc.GetDeviceCaps(platform::HORZRES), screenX, printerX),
              platform::MulDiv(printerDc.GetDeviceCaps(platform::VERTRES), screenY, printerY)};
    printRect =
        CRect{margins.left, margins.top, pageSize.cx - margins.right, pageSize.cy - margins.bottom};
    return screenX != 0 && printerX != 0;
}

CRect CPrintLayout::HeaderBand() const {
    return CRect{margins.left, margins.top, pageSize.cx - margins.right,
                 margins.top + platform::MulDiv(kHeaderHeight, screenY, kThousandthsOfInch)};
}

CRect CPrintLayout::FooterBand() const {
    const int bottom = pageSize.cy - margins.bottom;
    return CRect{margins.left,
                 bottom - platform::MulDiv(kFooterHeight, screenY, kThousandthsOfInch),
                 pageSize.cx - margins.right, bottom};
}

int PrintedRibbonWidth(int ribbonWidth, int groupSize, const RibbonsFit& fits) {
    const int group = std::max(groupSize, 1);
    if (ribbonWidth <= group || fits(ribbonWidth)) {
        return ribbonWidth;
    }
    // The full width has just failed, so the search starts at the largest multiple strictly below
    // it: with groups of 10, both 100 and 95 start at 90. A single group ends the loop without
    // being tested, as a ribbon can't be narrower than that.
    int width = (ribbonWidth - 1) / group * group;
    while (width > group && !fits(width)) {
        width -= group;
    }
    return std::max(width, group);
}

void CPrintLayout::Paginate(const CRect& header, const CRect& footer, const RibbonGrid& grid,
                            const RibbonHeight& heightOf) {
    // The rectangle is shrunk in place, so a second call without a new Prepare would take the
    // bands off twice. It must happen before PageStarts, which is given the remaining height.
    printRect.top += header.Height();
    printRect.bottom -= footer.Height();
    pageStarts = PageStarts(grid, printRect.Height(), heightOf);
}

}  // namespace SequenceViewer
