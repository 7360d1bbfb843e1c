#pragma once

// Whether the program is at rest, so that what comes from outside it (the files a later start
// hands over) may change its windows and its project: not while a modal dialog, a question, a
// menu, a progress, a print or a tool window of its own is open, a loop of its own runs nested in
// its main loop, a name is being typed into an editor of its own, work that the user's last
// action queued has yet to run, or it is ending. Some states keep out only work that closes
// windows (a dialog the user keeps open beside a window goes with that window): work that merely
// adds to the project goes on past them. Such work is carried out only at rest, one piece at a
// time; while it runs the program is busy, so that nothing that comes to rest inside it (the loop
// of its message box) starts another.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ProgramRest {
public:
    // What a piece of work does to the program's windows.
    enum class Work {
        adds,           // adds to the project and closes no window (reads imported)
        closesWindows,  // may close every window and replace the project (a project opened)
    };
    // What the work does, asked only when a state that keeps out just the closing work holds;
    // none: work that closes windows.
    using WorkKind = std::function<Work()>;

    // The work that a busy state keeps out.
    enum class Keeps { allWork, workThatClosesWindows };

    // One state of the program that keeps it busy while it holds, by name.
    struct BusyState {
        std::string name;
        std::function<bool()> holds;
        Keeps keeps = Keeps::allWork;
    };

    void Add(BusyState state);

    // The name of the first state that holds now and keeps out work of the kind, "carrying out
    // work" while work runs; nothing when the program is at rest for such work.
    std::optional<std::string> Busy(const WorkKind& kind = {}) const;
    bool AtRest(const WorkKind& kind = {}) const { return !Busy(kind); }

    // Carries out the work when the program is at rest for it; false, with nothing done, when it
    // is not.
    bool WhenAtRest(const std::function<void()>& work, const WorkKind& kind = {});

private:
    std::vector<BusyState> states_;
    bool working_ = false;
};

}  // namespace app
