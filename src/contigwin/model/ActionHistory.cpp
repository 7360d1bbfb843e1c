#include "contigwin/model/ActionHistory.h"

namespace contigwin {

ActionHistory::Action ActionHistory::Record(Action action, std::int32_t bound) {
    m_redo.clear();
    action->serial = m_next_serial++;
    return PushUndo(std::move(action), bound);
}

void ActionHistory::PushRedo(Action action, std::int32_t bound) {
    baserow::PushNewest(m_redo, std::move(action), bound);
}

ActionHistory::Action ActionHistory::PushUndo(Action action, std::int32_t bound) {
    if (bound > 0 && m_undo.size() == static_cast<std::size_t>(bound)) {
        // The oldest action stays made: an empty list now stands for the state it led to.
        m_floor = m_undo.back()->serial;
    }
    return baserow::PushNewest(m_undo, std::move(action), bound);
}

void ActionHistory::Clear() {
    m_floor = Current();
    m_undo.clear();
    m_redo.clear();
}

}  // namespace contigwin
