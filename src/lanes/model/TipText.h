#pragma once

// The text of a lane's tool tip without a window: the host that shows the lanes answers for a
// lane id, a column and a point in the lane, and the answer is cut to the longest text a tip
// shows. The alignment control keeps one and hands it out as `Tips()`.

#include <cstddef>
#include <functional>
#include <string>

namespace lanes {

class TipText {
public:
    // The host's text for (lane id, column, x, y in the lane).
    using Provider = std::function<std::string(int, int, int, int)>;
    static constexpr std::size_t kMaxLength = 255;

    void SetProvider(Provider provider) { provider_ = std::move(provider); }
    // The host's text, at most kMaxLength characters; empty without a host.
    std::string Text(int laneId, int column, int x, int y) const;

private:
    Provider provider_;
};

}  // namespace lanes
