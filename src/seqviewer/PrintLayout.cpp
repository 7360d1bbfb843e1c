/*
 * Measures a printer's page and expresses its size, margins and print rectangle in screen pixels,
 * the unit in which the ribbons are laid out.
 */
#include "seqviewer/PrintLayout.h"

#include "platform/draw/MulDiv.h"

namespace SequenceViewer {

bool CPrintLayout::Prepare(platform::DeviceContext& printerDc, int screenResX, int screenResY,
                           const std::optional<platform::CPageSetupInfo>& setup) {
    screenX = screenResX;
    screenY = screenResY;
    printerX = printerDc.GetDeviceCaps(platform::LOGPIXELSX);
    printerY = printerDc.GetDeviceCaps(platform::LOGPIXELSY);
    margins =
        platform::MarginsInDots(setup.value_or(platform::DefaultPageSetup()), screenX, screenY);
    // Printer dots become screen pixels of the same physical length: 4800 dots at 600 per inch on
    // a screen of 96 per inch give 768.
    pageSize =
        CSize{platform::MulDiv(printerDc.GetDeviceCaps(platform::HORZRES), screenX, printerX),
              platform::MulDiv(printerDc.GetDeviceCaps(platform::VERTRES), screenY, printerY)};
    printRect =
        CRect{margins.left, margins.top, pageSize.cx - margins.right, pageSize.cy - margins.bottom};
    return screenX != 0 && printerX != 0;
}

}  // namespace SequenceViewer
