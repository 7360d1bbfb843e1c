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

}  // namespace

void RegisterTextPaneCommands(platform::qt::CommandTarget& target, TextPaneView& view) {
    for (const OutlineCommandId& entry : kOutlineCommands) {
        const OutlineCommand command = entry.command;
        target.OnCommand(entry.id, [&view, command] { view.Outline().Run(command); });
        target.OnUpdate(entry.id, [&view, command](CommandState& state) {
            const OutlineCommandState rule = view.Outline().StateOf(command);
            state.enabled = rule.enabled;
            if (rule.text != nullptr)
                state.text = QString::fromLatin1(rule.text);
        });
    }
    for (const PrintCommandId& entry : kPrintCommands) {
        const TextPaneView::PrintMode mode = entry.mode;
        target.OnCommand(entry.id, [&view, mode] { view.PrintOutline(mode); });
    }
    target.OnCommand(kTextCamera, [&view] { view.RunCamera(); });
}

}  // namespace textview
