#pragma once

// The application and its main frame as the program's windows reach them: the open project and
// its document, the application's settings blocks, the main frame's notification hub with the
// records its codes carry, the windows of project objects (opened only through the templates
// the program registered), and the explorer window as the main frame sees it. The application
// implements these; the explorer and the dialogs are written against them and tests pass fakes.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/model/PrivateFolder.h"
#include "platform/Result.h"
#include "records/explorer/ObjInfo.h"

class CAssemblyJob;
class CAssemblySettings;
struct CallPeaksSettings;
class ContigViewSettings;
class FragViewSettings;
class CKySeqProject;
struct WindowReach;
namespace app {

class ProjectDocument;
class ProjectSession;

}  // namespace app

class SequencingHost;
class QMenu;
class QWidget;

namespace uikit {
class CWyvTipOwner;
}  // namespace uikit

namespace platform {
class PrinterSetup;
class Profile;
}  // namespace platform

namespace platform::qt {
class CommandTarget;
}  // namespace platform::qt

namespace app {

class FrameToolBars;
class PaneToolBar;
class TopFrames;

// The codes of the main frame's notification hub, with their numbers.
enum class AppNotify : std::int32_t {
    startAssembly = 0,                // CAssemblyJob*: start the worker
    attachAssembly = 1,               // CAssemblyJob*: attach the finished run to the project
    openContig = 2,                   // CObjInfo of a contig
    openFragment = 3,                 // CObjInfo of a fragment
    dismissAssembly = 4,              // the assembly's name
    renameContig = 5,                 // ObjectRenameNotice
    renameFragment = 6,               // ObjectRenameNotice
    showFragmentRange = 7,            // FragmentRangeRequest
    dismissAssembliesOfFragment = 8,  // CObjInfo of a fragment
    lockFragment = 9,                 // WindowLockRequest
    lockContig = 10,                  // WindowLockRequest
};

// An object that got a new name: its descriptor (the id is used) and the name.
struct ObjectRenameNotice {
    CObjInfo object;
    std::string newName;
};

// A range of a read to select in its chromatogram, in the read's bases as they came from the
// sequencer.
struct FragmentRangeRequest {
    std::int32_t reserved = 0;
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t fragmentKey = 0;
};

// Make an open window read-only for an outside action (lock non-zero) or release it; the key is
// the fragment key or the contig id.
struct WindowLockRequest {
    std::int32_t lock = 0;
    std::int32_t key = 0;
};

// What a hub code carries. Requests that cross threads carry keys and names, never pointers
// into the project; the assembly job is owned by the dialog that waits for it.
using AppNotifyArgument = std::variant<std::monostate, CAssemblyJob*, CObjInfo, std::string,
                                       ObjectRenameNotice, FragmentRangeRequest, WindowLockRequest>;

// The kinds of window a project object opens in, each made by a document template.
enum class ObjectWindowKind { contig, fragment };

// The main frame as the other windows reach it.
class MainFrameHub {
public:
    virtual ~MainFrameHub() = default;

    // The hub: runs the code on the GUI thread and answers its result.
    virtual std::intptr_t OnAppNotify(AppNotify code, const AppNotifyArgument& argument) = 0;
    // The project tree changed: rebuild the explorer now (`now`) or when it is next activated.
    virtual void OnProjectTreeChanged(bool now) = 0;
    // Whether the program registered the template that opens windows of this kind; commands
    // that open such windows are disabled without it.
    virtual bool HasWindowTemplate(ObjectWindowKind kind) const = 0;
    // Re-evaluates whether an open fragment window of the key may be edited.
    virtual void UpdateFragmentEditable(std::int32_t key) = 0;
    // The project fragment of the key was changed outside its window (a trim): an open window
    // of it reloads.
    virtual void OnFragmentChanged(std::int32_t /*key*/) {}
    // Before a change closes or reloads the windows it reaches (contigs whose assemblies go,
    // reads deleted or written): each open one with unsaved edits asks its save question, and
    // the answers are carried out once all were answered; false when the user cancelled one.
    virtual bool ConfirmWindowReach(const WindowReach& /*reach*/) { return true; }
    // The frame as a window (it stays hidden until a fragment or contig window opens).
    virtual QWidget* Widget() = 0;
    // The window and pane toolbars the fragment and contig windows switch; null without them.
    virtual FrameToolBars* ToolBars() { return nullptr; }
    // The pane toolbar with the Sequence pane's font boxes; null when the frame has none.
    virtual PaneToolBar* GetPaneToolBar() { return nullptr; }
    // The explorer window was closed by the user (after its own save questions): the program
    // ends.
    virtual void OnExplorerClosed() = 0;
};

// The user tools menu as a top-level frame reaches it: the frame's menu bar and its popups show
// the tools. Where the tools go in a menu bar is marked by the top-level item whose action
// carries the property kToolsAfterProperty (true): the tools follow that item.
class ToolMenus {
public:
    static constexpr char kToolsAfterProperty[] = "qvToolsAfter";

    virtual ~ToolMenus() = default;
    // The frame's menu bar shows the tools from now on and is rebuilt when they change; a frame
    // already attached stays as it is. The frame detaches before it goes.
    virtual void AttachMenuBar(QWidget& frame) = 0;
    virtual void DetachMenuBar(QWidget& frame) = 0;
    // Brings the tools of the frame's popup up to date before it shows (at its end).
    virtual void PreparePopup(QWidget& frame, QMenu& popup) = 0;
};

// The application object as the windows reach it.
class Application {
public:
    virtual ~Application() = default;

    // The hold on the one open project: open, new, close, save, revert.
    virtual ProjectSession& Session() = 0;
    // The open project and its document; null while none is open.
    virtual CKySeqProject* GetProject() const = 0;
    virtual ProjectDocument* GetProjectDoc() const = 0;
    // What the sequencing core asks of the program (message box, settings records, profile).
    virtual SequencingHost& Host() = 0;
    // The application's assembly settings block, which new projects copy.
    virtual CAssemblySettings& AssemblySettings() = 0;
    // The application's secondary-peak settings, which the tools that call peaks change.
    virtual CallPeaksSettings& CallPeaks() = 0;
    // The application's fragment viewer settings (the positions' do-not-count-gaps choice of
    // the windows that have no fragment settings of their own).
    virtual FragViewSettings& FragView() = 0;
    // The application's contig viewer settings, which new contigs start from.
    virtual ContigViewSettings& ContigView() = 0;
    // Writes all application settings to the profile.
    virtual void SaveSettings() = 0;
    // The program's per-user settings store, and the suite's (the hints the user turned off).
    virtual platform::Profile& Profile() = 0;
    virtual platform::Profile& SuiteProfile() = 0;
    // Closes the open project after its save question; false when the user cancelled.
    virtual bool CloseProject() = 0;
    // The main frame; null before start-up made it.
    virtual MainFrameHub* MainFrame() = 0;
    // The two top-level frames, for dialogs that disable the other one.
    virtual const TopFrames& Frames() const = 0;
    // Records the top-level frame activated last (the explorer or the main frame), whose input
    // the tools take.
    virtual void SetActiveFrame(QWidget* frame) = 0;
    // The Print Setup dialog over the application's printer setup.
    virtual void FilePrintSetup() = 0;
    // The application's printer setup, which every print and print preview starts from; null
    // when the application keeps none (prints then start from the default printer).
    virtual platform::PrinterSetup* Printer() { return nullptr; }
    // The application's tip window, which panes hide before they change under it; null when
    // the application has none.
    virtual uikit::CWyvTipOwner* Tips() { return nullptr; }
    // The About box.
    virtual void ShowAbout() = 0;
    // The recent-file list: the most recent first; a file opened or saved moves to the front.
    virtual std::vector<std::string> RecentFiles() const = 0;
    virtual void AddToRecentFiles(const std::string& path) = 0;
    // Opens an entry of the list, which then moves to the front. An entry whose file is gone is
    // named in a message and taken off the list; false then, and when the file did not open.
    virtual bool OpenRecentFile(const std::string& path) = 0;
    // The program's name as captions show it.
    virtual QString AppTitle() const = 0;
    // The user tools menu; null when the program has none (no tools folder).
    virtual ToolMenus* Tools() { return nullptr; }
    // The folder of the files this run hands to other programs (the objects dragged out of the
    // explorer), private to the user; the reason when there is none. The program answers a
    // folder of this run, removed when it ends; by default the user's private folder of the
    // program.
    virtual platform::Result<std::string> TransferFolder() { return PrivateProgramFolder(); }
    // The commands the application handles (About, Print Setup, Close All, the tools), last on
    // every frame's route; null when it handles none.
    virtual const platform::qt::CommandTarget* ApplicationCommands() const { return nullptr; }
};

// The explorer window as the main frame sees it.
class ExplorerWindow {
public:
    virtual ~ExplorerWindow() = default;

    // The top-level window.
    virtual QWidget* Widget() = 0;
    // Shows the window and makes it active.
    virtual void Activate() = 0;
    // Shows the project's main fragment set and refreshes everything.
    virtual void ShowMainSet() = 0;
    // Rebuilds the tree and the list, keeping the user's place in them.
    virtual void RefreshAll() = 0;
    // Rebuilds when the window is next activated.
    virtual void SetRefreshPending() = 0;
    // The progress of reading a project file, shown in the status bar.
    virtual void BeginLoadProgress(const std::string& path) = 0;
    virtual void SetLoadProgress(std::uint32_t percent) = 0;
    virtual void EndLoadProgress() = 0;
    // What a tool run from the explorer gets: the objects selected in its list (none unless
    // the list is the active pane) and the set it shows.
    virtual std::vector<CObjInfo> SelectedObjects() const { return {}; }
    virtual std::optional<CObjInfo> CurrentSet() const { return std::nullopt; }
    // Whether the user is typing a name into an editor of its panes (a rename not yet ended with
    // Enter or Escape).
    virtual bool EditsName() const { return false; }
    // Whether work that the user's last action queued there (the assembly of a drop, the rename
    // after an Enter) has yet to run.
    virtual bool HasQueuedWork() const { return false; }
    // Closes the tool windows that work over the project from here (trimming, secondary peaks),
    // each as its Cancel does; false when one stays open (it is writing its results).
    virtual bool CloseToolWindows() { return true; }
};

// Makes the explorer window for the application, owned by (and told of its end through) the
// main frame; null when it cannot be made. The program registers the factory at start.
using ExplorerFactory =
    std::function<std::unique_ptr<ExplorerWindow>(Application& application, MainFrameHub& owner)>;

}  // namespace app
