/*
 * Numbers tools on demand and finds the index again by a linear search; missing entries up to the
 * requested index are filled in order.
 */
#include "app/tools/model/ToolCommandIds.h"

namespace app {

std::optional<std::uint32_t> ToolCommandIds::IdForIndex(int index) {
    if (index < 1 || index > kMaxTools) {
        return std::nullopt;
    }
    while (Size() < index) {
        ids_.push_back(kFirstId + static_cast<std::uint32_t>(ids_.size()));
    }
    return ids_[static_cast<std::size_t>(index)];
}

int ToolCommandIds::CommandToToolIndex(std::uint32_t id) const {
    // Starting at 1 makes kFirstId itself yield 0.
    for (std::size_t i = 1; i < ids_.size(); ++i) {
        if (ids_[i] == id) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace app
