/*
 * Holds the answers as a list of window and answer pairs, searched from the front, with at most
 * one pair per window. A window without a pair yields nullopt, which callers can tell from a No.
 */
#include "app/WindowAnswers.h"

#include <algorithm>

namespace app {

std::optional<WindowAnswers::Answer> WindowAnswers::Of(const WindowKey& window) const {
    const auto found = std::find_if(answers_.begin(), answers_.end(),
                                    [&window](const auto& entry) { return entry.first == window; });
    if (found == answers_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void WindowAnswers::Set(const WindowKey& window, Answer answer) {
    for (auto& entry : answers_) {
        if (entry.first == window) {
            // Changed in place, so the window keeps its position in the order With returns.
            entry.second = answer;
            return;
        }
    }
    answers_.emplace_back(window, answer);
}

std::vector<WindowKey> WindowAnswers::With(Answer answer) const {
    std::vector<WindowKey> windows;
    for (const auto& [window, given] : answers_) {
        if (given == answer) {
            windows.push_back(window);
        }
    }
    return windows;
}

}  // namespace app
