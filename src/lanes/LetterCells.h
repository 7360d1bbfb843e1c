#pragma once

// The letter cells of the text lanes: one small picture per letter, font and colour pair at
// the control's column width, drawn once and shared by every lane of a control, so that
// painting a page of lanes copies pictures instead of laying out text.

#include <QHash>
#include <QPixmap>

#include "platform/draw/DrawTypes.h"

namespace lanes {

class LetterCells {
public:
    // The cell of the letter, `width` x `height` pixels, the letter centred in it.
    const QPixmap& Cell(const platform::LogFont& font, char letter, QRgb text, QRgb back, int width,
                        int height);

private:
    struct Key {
        int fontHeight = 0;
        int cellWidth = 0;
        int cellHeight = 0;
        bool operator==(const Key&) const = default;
    };
    Key size_;
    std::string face_;
    QHash<quint64, QPixmap> cells_;
};

}  // namespace lanes
