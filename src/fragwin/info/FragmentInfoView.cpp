#include "fragwin/info/FragmentInfoView.h"

#include "app/api/CommandIds.h"

namespace fragwin {

namespace {

// Commands the pane shows disabled, with their menu texts.
struct DisabledCommand {
    platform::qt::CommandId id;
    const char* text;
};
constexpr DisabledCommand kDisabledCommands[] = {
    {app::cmd::kEditPaste, "&Paste\tCtrl+V"},
    {app::cmd::kEditDelete, "&Delete\tDel"},
    {app::cmd::kEditRedo, "&Redo\tCtrl+R"},
    {app::cmd::kEditUndo, "&Undo\tCtrl+Z"},
};

}  // namespace

CFragmentInfoView::CFragmentInfoView(FragmentInfoHost& host, QWidget* parent)
    : CTextView(parent), controller_(Outline(), host) {
    RegisterPaneCommands();
}

void CFragmentInfoView::OnUpdate(int) {
    CTextView::OnUpdate(0);
}

void CFragmentInfoView::RegisterPaneCommands() {
    platform::qt::CommandTarget& target = CommandsToExtend();
    target.OnCommand(app::cmd::kEditProperties, [this] { EditProperties(); });
    target.OnUpdate(app::cmd::kEditProperties, [this](platform::qt::CommandState& state) {
        state.enabled = controller_.CanEditProperties();
    });
    target.OnCommand(app::cmd::kFindOnSequence, [this] { OnFindOnSequence(); });
    target.OnUpdate(app::cmd::kFindOnSequence, [this](platform::qt::CommandState& state) {
        state.enabled = controller_.CanFindOnSequence();
    });
    for (const DisabledCommand& command : kDisabledCommands) {
        const QString text = QString::fromLatin1(command.text);
        target.OnUpdate(command.id, [text](platform::qt::CommandState& state) {
            state.enabled = false;
            state.text = text;
        });
    }
}

}  // namespace fragwin
