/*
 * Binds command ids to a text pane. Tables pair the ids with outline commands, print modes or menu
 * texts, and two functions turn them into handlers and state updaters on a command target. An
 * outline command's state is asked of the controller at each update, so it follows the current
 * outline. The text pane's handlers refer to the view, while the Info pane's actions are moved
 * into the handlers that call them.
 */
#include "textview/TextPaneCommands.h"

#include "app/api/CommandIds.h"
#include "platform/qt/Commands.h"
#include "textview/TextPaneView.h"
#include "textview/model/OutlineController.h"

namespace textview {

using platform::qt::CommandState;
using namespace app::cmd;

namespace {

struct OutlineCommandId {
    Id id;
    OutlineCommand command;
};
// One row registers both the handler and the state updater of its command.
constexpr OutlineCommandId kOutlineCommands[] = {
    {kToggleFolder, OutlineCommand::toggleFolder},
    {kExpandOneLevel, OutlineCommand::expandOneLevel},
    {kExpandBranch, OutlineCommand::expandBranch},
    {kCollapseBranch, OutlineCommand::collapseBranch},
    {kCollapseAround, OutlineCommand::collapseAround},
    {kSelectFolder, OutlineCommand::selectFolder},
    {kEditSelectAll, OutlineCommand::selectAll},
    {kEditCopy, OutlineCommand::copyItemData},
    {kEditCut, OutlineCommand::cut},
};

struct PrintCommandId {
    Id id;
    TextPaneView::PrintMode mode;
};
constexpr PrintCommandId kPrintCommands[] = {
    {kFilePrint, TextPaneView::PrintMode::dialog},
    {kFilePrintDirect, TextPaneView::PrintMode::direct},
    {kFilePrintPreview, TextPaneView::PrintMode::preview},
};

// Commands an Info pane shows disabled, with their menu texts.
struct DisabledCommand {
    Id id;
    const char* text;
};
constexpr DisabledCommand kInfoPaneDisabledCommands[] = {
    {kEditPaste, "&Paste\tCtrl+V"},
    {kEditDelete, "&Delete\tDel"},
    {kEditRedo, "&Redo\tCtrl+R"},
    {kEditUndo, "&Undo\tCtrl+Z"},
};

}  // namespace

void RegisterTextPaneCommands(platform::qt::CommandTarget& target, TextPaneView& view) {
    for (const OutlineCommandId& entry : kOutlineCommands) {
        // Copied by value into the lambdas, which run long after the loop has moved on.
        const OutlineCommand command = entry.command;
        target.OnCommand(entry.id, [&view, command] { view.Outline().Run(command); });
        target.OnUpdate(entry.id, [&view, command](CommandState& state) {
            const OutlineCommandState rule = view.Outline().StateOf(command);
            state.enabled = rule.enabled;
            // A null text leaves the command's present menu text as it is.
            if (rule.text != nullptr)
                state.text = QString::fromLatin1(rule.text);
        });
    }
    // Printing and the Camera copy are always there; their states are the view's own, so that a
    // frame further along the route does not decide them.
    const auto enabled = [](CommandState& state) { state.enabled = true; };
    for (const PrintCommandId& entry : kPrintCommands) {
        const TextPaneView::PrintMode mode = entry.mode;
        target.OnCommand(entry.id, [&view, mode] { view.PrintOutline(mode); });
        target.OnUpdate(entry.id, enabled);
    }
    target.OnCommand(kTextCamera, [&view] { view.RunCamera(); });
    target.OnUpdate(kTextCamera, enabled);
}

// All four functions must be set: they are called without a test, and calling an empty
// std::function throws. Each is moved into its own handler, so the caller's struct need not be
// kept.
void RegisterInfoPaneCommands(platform::qt::CommandTarget& target, InfoPaneActions actions) {
    target.OnCommand(kEditProperties, [edit = std::move(actions.edit)] { edit(); });
    target.OnUpdate(kEditProperties, [canEdit = std::move(actions.canEdit)](CommandState& state) {
        state.enabled = canEdit();
    });
    target.OnCommand(kFindOnSequence, [find = std::move(actions.find)] { find(); });
    target.OnUpdate(kFindOnSequence, [canFind = std::move(actions.canFind)](CommandState& state) {
        state.enabled = canFind();
    });
    for (const DisabledCommand& command : kInfoPaneDisabledCommands) {
        const QString text = QString::fromLatin1(command.text);
        // These commands get a state but no handler here. The text is converted once and copied
        // into the updater.
        target.OnUpdate(command.id, [text](CommandState& state) {
            state.enabled = false;
            state.text = text;
        });
    }
}

}  // namespace textview
