#pragma once

// A document window's pane table without a window, and the rules every document frame follows
// over it: each pane's number, the pane toolbar type that stands for it on the main frame and
// the layout that maximises it; the route a command takes [active pane, frame, application];
// the layout a window opens with; and what a close does with the layout the user left.

#include <functional>
#include <string>
#include <vector>

namespace app {

struct PaneRule {
    // The window's own number of the pane (its pane enum's value; 0 is no pane).
    int pane = 0;
    // The pane toolbar type that stands for the pane (0: none).
    int toolBarType = 0;
    // The layout that maximises the pane.
    std::string maximizedLayout;
};

class PaneTable {
public:
    // The panes in the order of the layout strings: a pane's place there is its place here.
    explicit PaneTable(std::vector<PaneRule> rules);

    const std::vector<PaneRule>& Rules() const { return rules_; }
    // Null for a pane the table does not hold.
    const PaneRule* Find(int pane) const;
    // The pane toolbar type of the pane; 0 for none.
    int ToolBarTypeOf(int pane) const;
    // The layout that maximises the pane; empty for none.
    std::string MaximizedLayoutOf(int pane) const;

private:
    std::vector<PaneRule> rules_;
};

// The targets a command tries, first to last: the active pane's (none without an active pane),
// the frame's, then the application's; missing ones are left out.
template <typename Target>
std::vector<const Target*> CommandRoute(const std::vector<const Target*>& pane, const Target* frame,
                                        const Target* application) {
    std::vector<const Target*> route;
    for (const Target* target : pane) {
        if (target != nullptr) {
            route.push_back(target);
        }
    }
    for (const Target* target : {frame, application}) {
        if (target != nullptr) {
            route.push_back(target);
        }
    }
    return route;
}

// The layout a window opens with: the document's own when it is usable (not empty, and accepted
// by `usable` when given), else the fallback.
std::string OpeningLayout(const std::string& stored, const std::string& fallback,
                          const std::function<bool(const std::string&)>& usable = {});

// What a close of the window does: a close the user confirmed already, or one the document lets
// go, keeps the layout for the next window and closes; any other is refused and keeps nothing.
enum class CloseStep { refuse, keepLayoutAndClose };
CloseStep ClosingStep(bool closeConfirmed, const std::function<bool()>& documentLetsGo);

}  // namespace app
