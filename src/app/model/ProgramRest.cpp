#include "app/model/ProgramRest.h"

#include <utility>

namespace app {

void ProgramRest::Add(BusyState state) {
    states_.push_back(std::move(state));
}

std::optional<std::string> ProgramRest::Busy() const {
    if (working_) {
        return "carrying out work";
    }
    for (const BusyState& state : states_) {
        if (state.holds && state.holds()) {
            return state.name;
        }
    }
    return std::nullopt;
}

bool ProgramRest::WhenAtRest(const std::function<void()>& work) {
    if (!AtRest()) {
        return false;
    }
    working_ = true;
    struct Done {
        bool& working;
        ~Done() { working = false; }
    } done{working_};
    work();
    return true;
}

}  // namespace app
