#pragma once

// The kit's fixed palette of 216 colours: six levels of red, green and blue (0, 51, 102, 153,
// 204, 255), entry 36 * blue + 6 * green + red. As a colour table it serves indexed images.

#include <QList>
#include <QRgb>

namespace uikit {

QList<QRgb> WyvCreateWebPalette();

}  // namespace uikit
