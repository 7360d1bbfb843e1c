#pragma once

// Whether the program is at rest, so that what comes from outside it (the files a later start
// hands over) may change its windows and its project: not while a modal dialog, a question, a
// menu, a progress, a print or a tool window of its own is open, a loop of its own runs nested in
// its main loop, or it is ending. Such work is carried out only at rest, one piece at a time;
// while it runs the program is busy, so that nothing that comes to rest inside it (the loop of
// its message box) starts another.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ProgramRest {
public:
    // One state of the program that keeps it busy while it holds, by name.
    struct BusyState {
        std::string name;
        std::function<bool()> holds;
    };

    void Add(BusyState state);

    // The name of the first state that holds now, "carrying out work" while work runs; nothing
    // when the program is at rest.
    std::optional<std::string> Busy() const;
    bool AtRest() const { return !Busy(); }

    // Carries out the work when the program is at rest; false, with nothing done, when it is not.
    bool WhenAtRest(const std::function<void()>& work);

private:
    std::vector<BusyState> states_;
    bool working_ = false;
};

}  // namespace app
