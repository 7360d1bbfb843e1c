/*
 * Decides whether outside work may run now, from a running-work flag and then the registered
 * states in the order they were added, and runs such work with that flag raised.
 */
#include "app/model/ProgramRest.h"

#include <utility>

namespace app {

void ProgramRest::Add(BusyState state) {
    states_.push_back(std::move(state));
}

std::optional<std::string> ProgramRest::Busy(const WorkKind& kind) const {
    if (working_) {
        return "carrying out work";
    }
    std::optional<Work> work;  // asked once, when a state needs it
    const auto closesWindows = [&] {
        if (!work) {
            work = kind ? kind() : Work::closesWindows;
        }
        return *work == Work::closesWindows;
    };
    for (const BusyState& state : states_) {
        // A state without a `holds` function counts as not holding; calling an empty std::function
        // would throw.
        if (!state.holds || !state.holds()) {
            continue;
        }
        if (state.keeps == Keeps::allWork || closesWindows()) {
            return state.name;
        }
    }
    return std::nullopt;
}

bool ProgramRest::WhenAtRest(const std::function<void()>& work, const WorkKind& kind) {
    if (!AtRest(kind)) {
        return false;
    }
    working_ = true;
    // Lowers the flag on every way out, also when `work` throws; otherwise Busy would name running
    // work from then on.
    struct Done {
        bool& working;
        ~Done() { working = false; }
    } done{working_};
    work();
    return true;
}

}  // namespace app
