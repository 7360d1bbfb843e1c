/*
 * Binds explorer handlers to a command target so that each runs between the Begin and End of a
 * context capture. The registered handlers go through Capture::Run, which holds a scope object for
 * the length of the call. A group registers its handlers first, and whatever it left out is then
 * disabled.
 */
#include "explorer/ExplorerCommandTable.h"

#include "app/api/AppShell.h"
#include "explorer/ExplorerView.h"

namespace explorer {

using app::cmd::Id;
using platform::qt::CommandState;

namespace {

// Begins the capture of the context and ends it when the handler returns or throws.
class CaptureScope {
public:
    // If Begin throws, the scope was never built, so End is not called for it.
    explicit CaptureScope(ExplorerCommandTable::Capture& capture)
        : capture_(capture), context_(capture.Begin()) {}
    ~CaptureScope() { capture_.End(); }
    // A copy would call End a second time for one Begin.
    CaptureScope(const CaptureScope&) = delete;
    CaptureScope& operator=(const CaptureScope&) = delete;
    ExplorerCommandContext& Context() { return context_; }

private:
    ExplorerCommandTable::Capture& capture_;
    ExplorerCommandContext& context_;
};

}  // namespace

void ExplorerCommandTable::Capture::Run(const std::function<void(ExplorerCommandContext&)>& run) {
    CaptureScope scope(*this);
    run(scope.Context());
}

void ExplorerCommandTable::Command(Id id, ExplorerCommand handler) {
    // The table may go before its target: the handlers keep the capture, not the table.
    target_.OnCommand(
        id, [&capture = capture_, handler = std::move(handler)] { capture.Run(handler); });
}

void ExplorerCommandTable::Update(Id id, ExplorerUpdate handler) {
    // The lambda refers to the capture object itself, which must therefore outlive the handlers
    // kept by the target. The inner lambda carries the command state along, because Run passes on
    // only a context.
    target_.OnUpdate(id, [&capture = capture_, handler = std::move(handler)](CommandState& state) {
        capture.Run([&](ExplorerCommandContext& context) { handler(context, state); });
    });
}

void ExplorerCommandTable::Disable(std::span<const Id> ids) {
    for (const Id id : ids) {
        target_.OnUpdate(id, [](CommandState& state) {
            state.enabled = false;
            state.checked = false;
        });
    }
}

bool ExplorerCommandTable::Handles(Id id) const {
    // Either kind of handler counts, so a command given only an action is not disabled by
    // RegisterGroup.
    return target_.FindCommand(id) != nullptr || target_.FindUpdate(id) != nullptr;
}

void RegisterGroup(ExplorerCommandTable& table, const ExplorerCommandGroup& group,
                   std::span<const Id> ids) {
    if (group) {
        group(table);
    }
    // This has to follow the group's own registration, since Handles sees only what is registered
    // by then. With an empty group, every id not handled earlier ends up disabled.
    for (const Id id : ids) {
        if (!table.Handles(id)) {
            table.Disable(id);
        }
    }
}

ObjectCommandContext ObjectContextOf(ExplorerCommandContext& context) {
    ObjectCommandContext objects;
    objects.projectOpen = context.App().GetProject() != nullptr;
    objects.contextItem = context.ContextItem();
    // Null data means the list is not the active pane; the list fields then keep their defaults.
    if (const ExplorerSelection* data = context.Data()) {
        objects.listActive = true;
        objects.selection = data->selected;
        objects.focused = data->focused;
    }
    objects.treeSelected = context.View().GetActiveSetNode();
    objects.shownSet = StateSetDescriptor(context.State());
    return objects;
}

}  // namespace explorer
