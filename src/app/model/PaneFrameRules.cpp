/*
 * Looks panes up in a small table by linear search, and decides from values and callbacks alone
 * which layout a window opens with and whether it may close.
 */
#include "app/model/PaneFrameRules.h"

#include <utility>

namespace app {

PaneTable::PaneTable(std::vector<PaneRule> rules) : rules_(std::move(rules)) {}

const PaneRule* PaneTable::Find(int pane) const {
    for (const PaneRule& rule : rules_) {
        // Pane 0 stands for no pane, so it finds nothing even if a rule kept its default number.
        if (rule.pane == pane && pane != 0) {
            return &rule;
        }
    }
    return nullptr;
}

int PaneTable::ToolBarTypeOf(int pane) const {
    const PaneRule* rule = Find(pane);
    return rule != nullptr ? rule->toolBarType : 0;
}

std::string PaneTable::MaximizedLayoutOf(int pane) const {
    const PaneRule* rule = Find(pane);
    return rule != nullptr ? rule->maximizedLayout : std::string();
}

std::string OpeningLayout(const std::string& stored, const std::string& fallback,
                          const std::function<bool(const std::string&)>& usable) {
    if (stored.empty() || (usable && !usable(stored))) {
        return fallback;
    }
    return stored;
}

CloseStep ClosingStep(bool closeConfirmed, const std::function<bool()>& documentLetsGo) {
    // A confirmed close short-circuits, so documentLetsGo is not called.
    if (closeConfirmed || documentLetsGo()) {
        return CloseStep::keepLayoutAndClose;
    }
    return CloseStep::refuse;
}

}  // namespace app
