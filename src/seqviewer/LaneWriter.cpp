/*
 * Collects an export's colours in the order they are added and appends its text to the caller's
 * string.
 */
#include "seqviewer/LaneWriter.h"

#include <algorithm>

namespace SequenceViewer {

int CLaneWriter::AddColour(COLORREF colour) {
    colours_.push_back(colour);
    return static_cast<int>(colours_.size()) - 1;
}

int CLaneWriter::FindColour(COLORREF colour) const {
    const auto found = std::find(colours_.begin(), colours_.end(), colour);
    // An absent colour gives the same answer as the first one.
    return found == colours_.end() ? 0 : static_cast<int>(found - colours_.begin());
}

void CLaneWriter::Write(std::string_view text) {
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        // Only the view is shortened. An existing "\r" is kept, so callers pass bare "\n".
        sink_.append(text.substr(0, end));
        sink_.append("\r\n");
        text.remove_prefix(end + 1);
    }
    sink_.append(text);
}

std::string PaddedNumber(int value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

}  // namespace SequenceViewer
