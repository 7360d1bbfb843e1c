#include "seqviewer/PrintLayout.h"

#include "platform/draw/MulDiv.h"

namespace SequenceViewer {

namespace {

// Default margins, thousandths of an inch.
constexpr int kDefaultSideMargin = 750;
constexpr int kDefaultEdgeMargin = 500;
constexpr int kThousandths = 1000;

}  // namespace

bool CPrintLayout::Prepare(platform::DeviceContext& printerDc, int screenResX, int screenResY,
                           const std::optional<platform::CPageSetupInfo>& setup) {
    screenX = screenResX;
    screenY = screenResY;
    printerX = printerDc.GetDeviceCaps(platform::LOGPIXELSX);
    printerY = printerDc.GetDeviceCaps(platform::LOGPIXELSY);
    const int left = setup ? setup->marginLeft : kDefaultSideMargin;
    const int top = setup ? setup->marginTop : kDefaultEdgeMargin;
    const int right = setup ? setup->marginRight : kDefaultSideMargin;
    const int bottom = setup ? setup->marginBottom : kDefaultEdgeMargin;
    margins = CRect(platform::MulDiv(left, screenX, kThousandths),
                    platform::MulDiv(top, screenY, kThousandths),
                    platform::MulDiv(right, screenX, kThousandths),
                    platform::MulDiv(bottom, screenY, kThousandths));
    pageSize =
        CSize(platform::MulDiv(printerDc.GetDeviceCaps(platform::HORZRES), screenX, printerX),
              platform::MulDiv(printerDc.GetDeviceCaps(platform::VERTRES), screenY, printerY));
    printRect =
        CRect(margins.left, margins.top, pageSize.cx - margins.right, pageSize.cy - margins.bottom);
    return screenX != 0 && printerX != 0;
}

}  // namespace SequenceViewer
