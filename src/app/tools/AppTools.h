#pragma once

// The tools object: owns the tool tree mirrored from the tools menu folder, follows the folder
// with a watcher, merges the tools into the menus of the registered frames (by menu name, with
// the markers their templates carry), gives each tool command its action with the tool's icon,
// and runs a chosen tool on the input of the active top-level frame.

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/tools/ToolLauncher.h"
#include "app/tools/ToolsFolderWatcher.h"
#include "app/tools/model/ToolInput.h"
#include "app/tools/model/ToolInputFiles.h"
#include "app/tools/model/ToolTree.h"
#include "platform/qt/Commands.h"
#include "uikit/model/SuiteFolders.h"

class QAction;
class QMenu;

namespace app {

// The folders of the tools.
struct ToolsSetup {
    std::string toolsFolder;    // "Tools" in the main data folder
    std::string menuFolder;     // "Menu" in it; made when missing
    std::string programFolder;  // the suite's program folder
    std::string scriptHost;     // the suite's script host; empty when it has none
    std::string inputFolder;    // the user's private folder for the tools' input files
};

// The tools' folders from the suite's folders set at start; the tools' input files go into
// `inputFolder`, which is private to the user.
ToolsSetup MakeToolsSetup(const uikit::WyvFolders& folders, std::string inputFolder);

// What the tools need of the application.
class ToolHost {
public:
    virtual ~ToolHost() = default;
    // The open project; null while none is open.
    virtual CKySeqProject* OpenProject() = 0;
    // What the active top-level frame (the explorer or the main frame) offers a tool now.
    virtual ToolContext ActiveContext() = 0;
    // Reports a tool that could not be started.
    virtual void ShowToolError(const std::string& text) = 0;
};

// A frame that shows tools in its menus: it rebuilds them when asked (the menu-change notice).
class ToolMenuReceiver {
public:
    virtual ~ToolMenuReceiver() = default;
    // Rebuild the tool items of `popup`, or of the menu bar when null: build a
    // MenuInsertRequest and call AppTools::OnMenuChange.
    virtual void OnToolsMenuChange(QMenu* popup) = 0;
};

// A frame's request to rebuild the tool items of one of its menus.
struct MenuInsertRequest {
    QWidget* menu = nullptr;  // a QMenuBar or a QMenu
    QString name;             // "CMainFrame_Menu", "CExplorerFrame_PopupMenu", ...
    bool temporary = false;   // forget the menu afterwards (popups: registered afresh each time)
    int offset = 0;           // extra items at the front of a menu bar
    QWidget* frame = nullptr;
    int position = -1;  // -1: after the insertion marker
};

// The request of the main frame: its menu bar (or the popup) under the name of its active
// document's kind (0 none: "CMainFrame_Menu", 2 fragment: "CFragViewerFrame_Menu", 3 contig:
// "CContigViewerFrame_Menu"); `offset` counts extra items at the front of the menu bar.
MenuInsertRequest MainFrameMenuRequest(QWidget& frame, QMenu* popup, int documentKind,
                                       int offset = 0);
// The request of the explorer frame: "CExplorerFrame_Menu" for its menu bar,
// "CExplorerFrame_PopupMenu" for a popup (registered afresh each time).
MenuInsertRequest ExplorerMenuRequest(QWidget& frame, QMenu* popup);

class AppTools;

// Routes the tool commands (the range of ToolCommandIds) of the application's command target to
// the tools object, which runs them on the input of the active top-level frame; the tools object
// must outlive the target's use.
void RouteToolCommands(platform::qt::CommandTarget& target, AppTools& tools);

class AppTools final : public QObject {
    Q_OBJECT

public:
    // The property that marks the actions and submenus the tools object inserted.
    static constexpr char kToolItemProperty[] = "qvToolItem";

    // Checks the tools folder (refused when other users may write to it: no tools then, and
    // `Refusal` says why), makes the menu folder when missing and starts watching it.
    AppTools(ToolsSetup setup, ToolHost& host, ToolUser& user,
             std::unique_ptr<ToolLauncher> launcher = std::make_unique<SystemToolLauncher>(),
             QObject* parent = nullptr);
    ~AppTools() override;

    // Why the tools folder is not used; empty when it is.
    const std::string& Refusal() const { return refusal_; }
    const ToolTree& Tree();
    // The tree is rebuilt before it is used next.
    void MarkOutdated() { outdated_ = true; }

    // --- Menu-change notices --------------------------------------------------------------

    // The frames that show tools, in order (the main frame first).
    void RegisterFrame(ToolMenuReceiver& frame);
    void UnregisterFrame(ToolMenuReceiver& frame);
    // Asks every registered frame (or only `target`) to rebuild the tool items of `popup` or
    // of its menu bar; returns when all of them have.
    void BroadcastMenuChange(QMenu* popup = nullptr, ToolMenuReceiver* target = nullptr);
    // Rebuilds the tool items of one menu of a frame.
    void OnMenuChange(const MenuInsertRequest& request);

    // --- Merging -----------------------------------------------------------------------------

    // Reads the menu's marks (a checked top-level item is reserved, a disabled top-level item
    // with a submenu is the insertion marker) and clears them from the live menu.
    void RegisterMenu(const QString& name, QWidget* menu);
    bool HasMenu(const QString& name) const;
    void RemoveMenu(const QString& name);
    // Removes the tool items inserted before and inserts the current ones.
    void InsertToolItems(const QString& name, QWidget* menu, int position, int offset);

    // --- Commands ------------------------------------------------------------------------------

    // Runs the tool of the command on the active frame's input; the input files written for it
    // stay until the tool runs again or this object goes (they go at once when it did not
    // start).
    void ExecuteToolCommand(std::uint32_t id);
    // How many input files of tools are kept now.
    std::size_t KeptInputFiles() const { return inputFiles_.Count(); }
    // The state of the command: "-No Tool-" and disabled when no tool has it.
    platform::qt::CommandState UpdateToolCommand(std::uint32_t id);
    // Brings the tool actions of the menu up to date (it is about to show), or the top-level
    // tool items of a menu bar, which no menu shows.
    void UpdateMenuActions(QWidget& menu);
    // The icon of a tool: the desktop's icon of its file.
    QIcon ToolIcon(const CToolNode& tool) const;

    SequenceTools& Tools() { return tools_; }

signals:
    // The tools menu folder changed and the registered frames rebuilt their menus.
    void toolsChanged();

private:
    struct MenuHolder {
        QString name;
        std::vector<int> submenuSizes;  // per top-level item at registration
        std::vector<bool> reserved;     // per top-level item: marked reserved
        std::vector<int> insertedPositions;
        int markerPosition = -1;
    };

    MenuHolder* FindHolder(const QString& name);
    void RebuildIfOutdated();
    ToolFolders Folders() const;
    QAction* MakeToolAction(const CToolNode& tool, QObject* parent);
    void FillSubmenu(QMenu& menu, const CToolNode& node);
    void OnFolderChanged();

    ToolsSetup setup_;
    ToolHost& host_;
    SequenceTools tools_;
    // The input files of the tools started.
    ToolInputFiles inputFiles_;
    std::unique_ptr<ToolLauncher> launcher_;
    ToolTree tree_;
    bool outdated_ = true;
    std::string refusal_;
    std::unique_ptr<ToolsFolderWatcher> watcher_;
    std::vector<MenuHolder> holders_;
    std::vector<ToolMenuReceiver*> frames_;
};

}  // namespace app
