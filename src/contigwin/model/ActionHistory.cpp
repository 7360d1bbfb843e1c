#include "contigwin/model/ActionHistory.h"

namespace contigmodel {

ActionHistory::Action ActionHistory::Push(std::deque<Action>& list, Action action,
                                          std::int32_t bound) {
    Action dropped;
    if (bound > 0 && list.size() == static_cast<std::size_t>(bound)) {
        if (&list == &m_undo) {
            // The oldest action stays made: an empty list now stands for the state it led to.
            m_floor = list.back()->serial;
        }
        dropped = std::move(list.back());
        list.pop_back();
    }
    list.push_front(std::move(action));
    return dropped;
}

ActionHistory::Action ActionHistory::Record(Action action, std::int32_t bound) {
    m_redo.clear();
    action->serial = m_next_serial++;
    return Push(m_undo, std::move(action), bound);
}

ActionHistory::Action ActionHistory::Pop(std::deque<Action>& list) {
    if (list.empty()) {
        return nullptr;
    }
    Action head = std::move(list.front());
    list.pop_front();
    return head;
}

void ActionHistory::PushRedo(Action action, std::int32_t bound) {
    static_cast<void>(Push(m_redo, std::move(action), bound));
}

ActionHistory::Action ActionHistory::PushUndo(Action action, std::int32_t bound) {
    return Push(m_undo, std::move(action), bound);
}

void ActionHistory::Clear() {
    m_floor = Current();
    m_undo.clear();
    m_redo.clear();
}

}  // namespace contigmodel
