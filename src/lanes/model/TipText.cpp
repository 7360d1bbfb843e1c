/*
 * Hands the host's answer for a lane point on, cut to 255 bytes; empty without a provider.
 */
#include "lanes/model/TipText.h"

namespace lanes {

std::string TipText::Text(int laneId, int column, int x, int y) const {
    if (!provider_) {
        return {};
    }
    std::string text = provider_(laneId, column, x, y);
    if (text.size() > kMaxLength) {
        text.resize(kMaxLength);
    }
    return text;
}

}  // namespace lanes
