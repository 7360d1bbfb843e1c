/*
 * Looks up a letter's picture by letter and colours, drawing it on the first request. The cache
 * holds one cell size and font at a time and is emptied when either changes.
 */
#include "lanes/LetterCells.h"

#include <QPainter>

#include <algorithm>

#include "platform/qt/draw/PainterDc.h"

namespace lanes {

const QPixmap& LetterCells::Cell(const platform::LogFont& font, char letter, QRgb text, QRgb back,
                                 int width, int height) {
    const Key size{font.height, width, height};
    if (size != size_ || font.faceName != face_) {
        cells_.clear();
        size_ = size;
        face_ = font.faceName;
    }
    // The letter sits in bits 48 to 55, the text colour in 24 to 47 and the background in 0 to 23,
    // so nothing overlaps. The unsigned cast keeps letters above 127 from spreading their sign
    // bit.
    const quint64 key = (static_cast<quint64>(static_cast<unsigned char>(letter)) << 48) ^
                        (static_cast<quint64>(text & 0xFFFFFF) << 24) ^ (back & 0xFFFFFF);
    const auto it = cells_.constFind(key);
    if (it != cells_.constEnd()) {
        return *it;
    }
    // A pixmap without width or height cannot be painted on, hence the minimum of 1.
    QPixmap cell(std::max(width, 1), std::max(height, 1));
    cell.fill(QColor::fromRgb(back));
    QPainter painter(&cell);
    platform::PainterDc dc(painter);
    dc.SelectFont(font);
    dc.SetTextColor(RGB(qRed(text), qGreen(text), qBlue(text)));
    dc.SetBkMode(platform::TRANSPARENT);
    dc.SetTextAlign(platform::TA_CENTER);
    dc.TextOut(width / 2, 0, std::string_view(&letter, 1));
    painter.end();
    // The reference points into the hash, so a later call that inserts or clears may invalidate
    // it.
    return *cells_.insert(key, cell);
}

}  // namespace lanes
