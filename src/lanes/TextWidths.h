#pragma once

// The widths of the lanes' names in the control's font, each name measured once: laying out the
// control finds its widest name on every relayout, and shaping thousands of names each time
// cost more than the edit that caused the relayout.

#include <QFont>

#include <cstddef>
#include <string>
#include <unordered_map>

namespace lanes {

class TextWidths {
public:
    // The advance of `text` (the program's 8-bit text) in `font`; a new font forgets every
    // width measured before.
    int Width(const QFont& font, const std::string& text);

private:
    // Names come and go with renames and reverse complements; past this many the old ones go.
    static constexpr std::size_t kMostKept = std::size_t{1} << 16;

    QFont font_;
    std::unordered_map<std::string, int> widths_;
};

}  // namespace lanes
