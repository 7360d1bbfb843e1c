/*
 * Builds a colour table in which red changes fastest and blue slowest.
 */
#include "uikit/WyvPalette.h"

namespace uikit {

QList<QRgb> WyvCreateWebPalette() {
    QList<QRgb> palette;
    palette.reserve(216);
    for (int blue = 0; blue < 6; ++blue) {
        for (int green = 0; green < 6; ++green) {
            for (int red = 0; red < 6; ++red) {
                // Entry 46 is 36 * 1 + 6 * 1 + 4: red 204, green 51, blue 51.
                palette.append(qRgb(51 * red, 51 * green, 51 * blue));
            }
        }
    }
    return palette;
}

}  // namespace uikit
