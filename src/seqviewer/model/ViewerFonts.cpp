/*
 * Sizes the number margin by the default font: an M 8 units wide gives 56.
 */
#include "seqviewer/model/ViewerFonts.h"

namespace SequenceViewer {

void ViewerFonts::MeasureNumberMargin(platform::DeviceContext& dc) {
    numberMargin_ = kMarginLetters * DefaultFont().CharWidth(dc, 'M');
}

}  // namespace SequenceViewer
