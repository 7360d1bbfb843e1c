#pragma once

// The text of an entry of the explorer's icon combos: an indentation and an image index
// encoded in the entry's own text as leading blanks and a bracketed number, "  [2] Text".

#include <cstdint>
#include <string>
#include <string_view>

namespace explorer {

struct IconTextEntry {
    int image = -1;            // -1: no image
    int indent = 0;            // levels, one blank each
    std::size_t position = 0;  // where the text starts
};

// Indent blanks, then "[image] " when the image is 0 or more, then the text.
std::string FormatIconTextEntry(std::string_view text, int image, int indent);
// The indentation, the number inside the first word when that word is at least three characters
// long and bracketed (else -1), and where the text starts: after the bracketed word and the one
// blank that follows it, or after the indentation.
IconTextEntry ParseIconTextEntry(std::string_view entry);
// The entry's text without its encoding.
std::string StripIconTextEntry(std::string_view entry);

// The table-type image of a text: 1 "MOLECULE", 2 "ENZYME", 3 "OLIGO", 4 "MARK", the first
// found in the upper-cased text in that order; -1 for none.
int TableTypeImageOf(std::string_view text);
// The image kept as an entry's item data, 0 when it lies outside 0 to 20.
int TableComboImageOf(std::int64_t itemData);

}  // namespace explorer
