#pragma once

// A document window's pane layout as its commands see it: the layout editor, maximising the
// active pane or restoring the layout from before, and the layout now. The windows' skeleton
// (app::PaneFrame) implements it; the fragment and contig windows hand it to their commands,
// which register the two layout commands over it here.

#include <functional>
#include <string>

namespace platform::qt {
class CommandTarget;
}

namespace app {

class PaneLayoutView {
public:
    virtual ~PaneLayoutView() = default;

    // The layout editor; true when the user confirmed a layout.
    virtual bool EditPaneLayout() = 0;
    // Maximises the active pane, or restores the layout from before; true when the layout
    // changed.
    virtual bool ToggleMaximized() = 0;
    virtual bool IsLayoutMaximized() const = 0;
    virtual std::string LayoutString() const = 0;
};

// Edit Pane Layout (disabled while a pane is maximised) and Maximize Pane, which reads Restore
// Layout while a pane is maximised (`shortcut` follows either text); a layout either command
// changed is handed to `changed`. The layout must outlive the target.
void RegisterPaneLayoutCommands(platform::qt::CommandTarget& target, PaneLayoutView& layout,
                                std::function<void()> changed, const char* shortcut = "");

}  // namespace app
