#pragma once

// The explorer's commands on project objects, its clipboard commands and its option sheets as
// groups of its command table, and the end of a label edit in either pane. Each command finds
// what it acts on from the routed context and brings the panes up to date afterwards.

#include <functional>
#include <string>

class CObjInfo;
namespace app {
class Application;
}  // namespace app

namespace explorer {

class ExchangeToken;

class ExplorerCommandContext;
class ExplorerCommandTable;
class ExplorerView;

// The token that marks this run's objects on the clipboard and in drags: made once per run from
// the system's random source.
const ExchangeToken& RunExchangeToken();

// "&Open", "&Edit...", "P&roperties...", "Re&name", "&Delete from Project", "&Make reverse
// complement" and the list's display commands.
void RegisterObjectCommands(ExplorerCommandTable& table);
// "&Copy", "&Paste" ("&Undo" and "Cu&t" stay disabled).
void RegisterClipboardCommands(ExplorerCommandTable& table);
// "&Options..." and "&Columns...".
void RegisterSheetCommands(ExplorerCommandTable& table);
// "&Options...": the state's options sheet; the explorer is refreshed after OK.
void RunOptionsSheet(ExplorerCommandContext& context);
// Runs `add`, which copies or imports objects into the project's main set (Paste, a drop), and
// when it added any shows the main set with the new objects selected, the first of them focused
// and in view, and the keyboard focus in the list; whether it added any.
bool ShowAddedToMainSet(ExplorerView& view, app::Application& application,
                        const std::function<bool()>& add);
// The end of a label edit of an object (list) or a set (tree) with the name typed.
void EndObjectRename(ExplorerCommandContext& context, const CObjInfo& object,
                     const std::string& name);

}  // namespace explorer
