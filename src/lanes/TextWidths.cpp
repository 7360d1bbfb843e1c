/*
 * Looks up a text's width in a map kept for one font and measures it only on a miss.
 */
#include "lanes/TextWidths.h"

#include <QFontMetrics>

#include "platform/qt/AnsiText.h"

namespace lanes {

int TextWidths::Width(const QFont& font, const std::string& text) {
    // The size is tested before the lookup, so a full map is emptied even if it holds the text.
    if (font != font_ || widths_.size() >= kMostKept) {
        font_ = font;
        widths_.clear();
    }
    const auto found = widths_.find(text);
    if (found != widths_.end()) {
        return found->second;
    }
    const int width = QFontMetrics(font_).horizontalAdvance(platform::qt::FromAnsi(text));
    widths_.emplace(text, width);
    return width;
}

}  // namespace lanes
