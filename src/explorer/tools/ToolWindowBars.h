#pragma once

// What the tool windows' bars share: buttons that run their commands and follow the commands'
// state, and the notices that tell the main frame about fragments a tool wrote back.

#include <cstdint>

#include "platform/qt/CommandMenus.h"
#include "platform/qt/Commands.h"

class QAbstractButton;
class QAction;
class QWidget;

namespace app {
class Application;
class MainFrameHub;
}  // namespace app

namespace explorer {

// Makes the button run the command and follow its action's state (enabled, and checked for a
// check box).
void BindButton(QAbstractButton* button, QAction* action, platform::qt::CommandActions& actions,
                platform::qt::CommandId id);

// A push button, or a check box, for the command `spec` names: its action added to `actions`,
// named after the command's id, bound as BindButton does.
QAbstractButton* MakeCommandButton(const platform::qt::MenuItemSpec& spec,
                                   platform::qt::CommandActions& actions, QWidget* parent,
                                   bool checkBox = false);

// The project fragment with the key was written by a tool: an open window of it reloads.
void NotifyFragmentWritten(app::MainFrameHub& hub, std::int32_t key);
// Once after a tool wrote fragments: the project document is modified and the explorer shows
// the change.
void NotifyProjectWritten(app::Application& application, app::MainFrameHub& hub);

}  // namespace explorer
