#pragma once

// How the explorer's commands reach what they act on. Every command and update handler of the
// explorer runs with a context: the window that routes it (as its view, explorer/ExplorerView.h),
// the list's selection (when the list is the active pane), the set tree item whose context menu
// is up, the state that handles the command (the window's, or a temporary one for the
// right-clicked set) and the application. The context is captured when the command is routed
// and stays the same for the whole handler, even while a dialog inside it runs its own message
// loop. A group of commands is a function that registers its handlers in a table; the window's
// routing (explorer/ExplorerRouting.h) holds the tables in the order commands reach them.

#include <array>
#include <functional>
#include <span>
#include <string>

#include "app/api/CommandIds.h"
#include "explorer/model/ExplorerState.h"
#include "explorer/model/ObjectRules.h"
#include "platform/qt/Commands.h"

namespace app {
class DocumentPrompter;
}  // namespace app
namespace uikit {
class FileDialogService;
}  // namespace uikit
class QWidget;

namespace app {
class Application;
class MainFrameHub;
}  // namespace app

namespace explorer {

class ExplorerView;

class ExplorerCommandContext {
public:
    virtual ~ExplorerCommandContext() = default;

    virtual app::Application& App() = 0;
    virtual app::MainFrameHub& Hub() = 0;
    // The window that routes the command.
    virtual ExplorerView& View() = 0;
    // The list's selection when the object list is the active pane; null when the set tree is.
    virtual const ExplorerSelection* Data() const = 0;
    // The set tree item right-clicked while its context menu is up; null otherwise.
    virtual const CObjInfo* ContextItem() const = 0;
    // The state that handles the command.
    virtual const ExplorerState& State() const = 0;
    // The file dialogs and the project document's questions of the explorer.
    virtual uikit::FileDialogService& FileDialogs() = 0;
    virtual app::DocumentPrompter& Prompter() = 0;
    // Asks whether a file that nothing recognised is imported as raw sequence text.
    virtual bool ConfirmRawText(const std::string& path) = 0;
    // The owner of the command's dialogs.
    virtual QWidget* DialogParent() = 0;
};

// Where the routed command was given, as the object and assembly rules read it.
ObjectCommandContext ObjectContextOf(ExplorerCommandContext& context);

using ExplorerCommand = std::function<void(ExplorerCommandContext&)>;
using ExplorerUpdate = std::function<void(ExplorerCommandContext&, platform::qt::CommandState&)>;

// The table of the commands of a command target, each handler run with the context captured
// for it.
class ExplorerCommandTable {
public:
    // Captures the context for one routed command and releases it afterwards.
    class Capture {
    public:
        virtual ~Capture() = default;
        virtual ExplorerCommandContext& Begin() = 0;
        virtual void End() = 0;
        // Runs the function with a context captured for it, released when it returns or throws.
        void Run(const std::function<void(ExplorerCommandContext&)>& run);
    };

    ExplorerCommandTable(platform::qt::CommandTarget& target, Capture& capture)
        : target_(target), capture_(capture) {}

    void Command(app::cmd::Id id, ExplorerCommand handler);
    void Update(app::cmd::Id id, ExplorerUpdate handler);
    // An update handler that keeps the commands disabled (commands whose windows or logic the
    // program does not have).
    void Disable(std::span<const app::cmd::Id> ids);
    void Disable(app::cmd::Id id) { Disable(std::span<const app::cmd::Id>(&id, 1)); }
    // Whether the command has a handler or an update handler already.
    bool Handles(app::cmd::Id id) const;

private:
    platform::qt::CommandTarget& target_;
    Capture& capture_;
};

// Registers one group of commands on the explorer's command target.
using ExplorerCommandGroup = std::function<void(ExplorerCommandTable&)>;

// The commands of the groups whose handlers other parts of the program register; until then
// they are disabled.
inline constexpr std::array<app::cmd::Id, 8> kAssemblyCommands{
    app::cmd::kAssemble,      app::cmd::kAssemblySetup,  app::cmd::kTrimEnds,
    app::cmd::kTrimVector,    app::cmd::kCallPeaks,      app::cmd::kDismissAssembly,
    app::cmd::kConvertContig, app::cmd::kAssemblySummary};
inline constexpr std::array<app::cmd::Id, 10> kObjectCommands{
    app::cmd::kOpen,        app::cmd::kEdit,          app::cmd::kProperties,
    app::cmd::kRename,      app::cmd::kDelete,        app::cmd::kReverseComplement,
    app::cmd::kShowContigs, app::cmd::kExpandContigs, app::cmd::kShowUnassembled,
    app::cmd::kShowOther};
inline constexpr std::array<app::cmd::Id, 4> kClipboardCommands{app::cmd::kUndo, app::cmd::kCut,
                                                                app::cmd::kCopy, app::cmd::kPaste};
inline constexpr std::array<app::cmd::Id, 2> kSheetCommands{app::cmd::kOptions, app::cmd::kColumns};

// The groups of commands that other parts of the program provide; each disables its commands
// until it is given.
struct ExplorerCommandGroups {
    ExplorerCommandGroup assembly;   // kAssemblyCommands
    ExplorerCommandGroup objects;    // kObjectCommands
    ExplorerCommandGroup clipboard;  // kClipboardCommands
    ExplorerCommandGroup sheets;     // kSheetCommands (Options, Columns)
    // The end of a label edit in the set tree (a set) or the list (an object), with the name
    // typed; the handler checks and applies it. Without one, labels do not change.
    std::function<void(ExplorerCommandContext&, const CObjInfo& object, const std::string& name)>
        rename;
};

// The group, then the disabling of those of its commands that it gave no handler.
void RegisterGroup(ExplorerCommandTable& table, const ExplorerCommandGroup& group,
                   std::span<const app::cmd::Id> ids);

}  // namespace explorer
