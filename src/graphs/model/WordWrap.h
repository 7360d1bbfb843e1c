#pragma once

// Word wrap of a graph's title: lines broken after separators (blanks, punctuation, line
// breaks) so that each fits a width, leading blanks dropped, blank lines left out. A line
// never holds more than the wrap buffer's characters: a longer run without a separator is cut
// at the buffer's end.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace graphs {

inline constexpr std::size_t kWrapBufferSize = 300;

bool IsWrapSeparator(char c);

// The lines of `text` for `width`, measured with `widthOf`.
std::vector<std::string> WrapTitle(std::string_view text, int width,
                                   const std::function<int(std::string_view)>& widthOf);

}  // namespace graphs
