#include "contigwin/model/ActionHistory.h"

namespace contigmodel {

void ActionHistory::Push(std::deque<Action>& list, Action action, std::int32_t bound) {
    if (bound > 0 && list.size() == static_cast<std::size_t>(bound)) {
        if (&list == &m_undo) {
            // The oldest action stays made: an empty list now stands for the state it led to.
            m_floor = list.back()->serial;
        }
        list.pop_back();
    }
    list.push_front(std::move(action));
}

void ActionHistory::Record(Action action, std::int32_t bound) {
    m_redo.clear();
    action->serial = m_next_serial++;
    Push(m_undo, std::move(action), bound);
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
    Push(m_redo, std::move(action), bound);
}

void ActionHistory::PushUndo(Action action, std::int32_t bound) {
    Push(m_undo, std::move(action), bound);
}

void ActionHistory::Clear() {
    m_floor = Current();
    m_undo.clear();
    m_redo.clear();
}

}  // namespace contigmodel
