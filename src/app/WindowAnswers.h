#pragma once

// What the user answered, within one action, to the save questions of the windows the action
// closes or reloads (a close of every window, a save or a dismissal that reaches other windows,
// a lock): every question is asked before any answer is carried out, so that a Cancel leaves
// every window with its edits. A window answered Yes is saved once, also when its save comes
// inside another window's; one answered No loses its edits only when the action goes ahead. A
// window is named by its kind and object key, never by a pointer: carrying out one answer may
// close any other window.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/api/AppShell.h"

namespace app {

struct WindowKey {
    ObjectWindowKind kind;
    std::int32_t key;
    bool operator==(const WindowKey&) const = default;
};

class WindowAnswers {
public:
    enum class Answer {
        save,   // Yes, not yet carried out
        saved,  // Yes, carried out (or under way)
        drop,   // No
    };

    std::optional<Answer> Of(const WindowKey& window) const;
    // Records (or changes) the answer of the window.
    void Set(const WindowKey& window, Answer answer);
    // The windows with the answer, in the order they answered.
    std::vector<WindowKey> With(Answer answer) const;
    bool Any(Answer answer) const { return !With(answer).empty(); }
    void Clear() { answers_.clear(); }

private:
    std::vector<std::pair<WindowKey, Answer>> answers_;
};

}  // namespace app
