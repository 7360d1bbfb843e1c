#pragma once

// The application object: it lives for the whole run, runs the start-up that builds everything
// else (profile, suite folders, recent files, settings, tip window, main frame, file types,
// command line, explorer), holds the open project with its document and the settings records,
// handles the application-wide commands (About, Print Setup, help), and on the way out closes
// the project and stores the settings. Nothing is dropped behind the user's back: a Cancel in a
// save question on the way out keeps the program running.

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppHost.h"
#include "app/AppServices.h"
#include "app/ProgramTools.h"
#include "app/ProjectDialogs.h"
#include "app/ProjectLoadProgress.h"
#include "app/api/AppShell.h"
#include "app/api/ObjectWindows.h"
#include "app/api/TopFrames.h"
#include "app/model/AppSettings.h"
#include "app/model/HandOverReport.h"
#include "app/model/ProgramRest.h"
#include "app/model/ProjectDocument.h"
#include "app/model/RecentFiles.h"
#include "app/model/RunFolder.h"
#include "app/model/SeqCommandLine.h"
#include "platform/qt/Commands.h"
#include "platform/qt/DialogTitleBars.h"
#include "platform/qt/WaitCursor.h"
#include "platform/qt/draw/PrinterSetup.h"
#include "uikit/TipWindow.h"
#include "uikit/model/SuiteFolders.h"

namespace platform::qt {
class SettingsProfile;
}

namespace app {

class InstanceServer;
class MainFrame;
class MouseHoldWatch;

// How this run starts; the defaults are those of the program.
struct StartOptions {
    // The command line after the program's name.
    std::vector<std::string> arguments;
    // The program's and the suite's profile files; empty: those of the user.
    QString profilePath;
    QString suiteProfilePath;
    // The main data folder; empty: the suite's search (profile, the user's data folder).
    std::string mainDataFolder;
    // The data the program ships, copied into the main data folder where missing; nothing: the
    // program's installed data folder; empty: none.
    std::optional<std::string> shippedDataFolder;
    // Renew the desktop registration of the file types at start.
    bool registerFileTypes = true;
    // Take files from later starts of the program over the local socket.
    bool listenForOtherStarts = true;
    // Whether Ctrl is held at start (then a project may be imported from a text file); default:
    // the keyboard's state.
    std::function<bool()> ctrlHeld;
    // The file dialogs; default: Qt's.
    uikit::FileDialogService* dialogs = nullptr;
    // File recognition's questions to the world; default: the program's.
    std::optional<FileRecognitionProbes> probes;
    // What starts the user's tools; default: the system's launcher.
    std::function<std::unique_ptr<ToolLauncher>()> toolLauncher;
    // The folder that holds the user's private folder of the program; empty: $XDG_RUNTIME_DIR,
    // else the system's temporary folder.
    std::string runtimeFolder;
};

class SequenceApp final : public Application, public TopFrames {
public:
    // The texts of start-up failures.
    static constexpr const char* kNoUserDataText =
        "Cannot find user information file (wyvudat.def)";
    static constexpr const char* kCommandLineErrorText =
        "There were errors processing the command line, the application cannot start!";

    explicit SequenceApp(StartOptions options);
    ~SequenceApp() override;
    SequenceApp(const SequenceApp&) = delete;
    SequenceApp& operator=(const SequenceApp&) = delete;

    // --- What the program registers before start-up ----------------------------------------

    void SetExplorerFactory(ExplorerFactory factory);
    // The templates of the fragment and contig windows; a kind without one never opens.
    void RegisterWindowTemplates(std::unique_ptr<FragmentWindowTemplate> fragments,
                                 std::unique_ptr<ContigWindowTemplate> contigs);

    // --- Run ---------------------------------------------------------------------------------

    // The start-up; false when the program is to end (the user was told why, where there is
    // something to tell).
    bool InitInstance();
    // The program is to end (the explorer closed): the document windows and then the project
    // are closed, each may ask to save; a Cancel keeps the program running and shows its window
    // again. True when the program ends.
    bool EndProgram();
    bool IsEnding() const { return ending_; }
    // The desktop session asks whether it may end: the tool windows close as their Cancel
    // closes them, then the document windows and the project, saved or dropped as the user
    // answers; false when the user cancelled, or a tool window is writing its results.
    bool QueryEndSession();
    // After the message loop: tip window, tools, project (its question can still keep the
    // program running: false), settings and the recent-file list, and last the files this run
    // handed to other programs.
    bool ExitInstance();
    // The message loop until the program ends; its exit code.
    int Run();

    // --- Application ---------------------------------------------------------------------------

    ProjectSession& Session() override { return session_; }
    CKySeqProject* GetProject() const override;
    ProjectDocument* GetProjectDoc() const override { return session_.GetDocument(); }
    SequencingHost& Host() override { return host_; }
    CAssemblySettings& AssemblySettings() override { return settings_->Assembly(); }
    CallPeaksSettings& CallPeaks() override { return settings_->CallPeaks(); }
    FragViewSettings& FragView() override { return settings_->FragView(); }
    ContigViewSettings& ContigView() override { return settings_->ContigView(); }
    void SaveSettings() override;
    platform::Profile& Profile() override;
    bool CloseProject() override { return session_.CloseProject(); }
    MainFrameHub* MainFrame() override;
    const TopFrames& Frames() const override { return *this; }
    void SetActiveFrame(QWidget* frame) override { activeFrame_ = frame; }
    void FilePrintSetup() override;
    platform::PrinterSetup* Printer() override { return printer_.get(); }
    uikit::CWyvTipOwner* Tips() override { return &tips_; }
    void ShowAbout() override;
    std::vector<std::string> RecentFiles() const override { return recent_.Files(); }
    void AddToRecentFiles(const std::string& path) override { recent_.Add(path); }
    bool OpenRecentFile(const std::string& path) override;
    QString AppTitle() const override { return QStringLiteral("Tarnwickglade"); }
    ToolMenus* Tools() override { return tools_.get(); }
    platform::Result<std::string> TransferFolder() override;

    // --- TopFrames ---------------------------------------------------------------------------

    QWidget* OtherTopFrame() const override;

    // --- The rest of the program's object -------------------------------------------------------

    // Opens a file handed to the program as File Open does; false when nothing was opened.
    bool OpenDocumentFile(const std::string& path);
    // Whether files that a later start handed over wait for the program to come to rest.
    bool HasWaitingHandOver() const;
    // Replaces the open project by one read from a text of named sequences (offered at start
    // while Ctrl is held); false when cancelled or the text cannot be read.
    bool OnImportProjectText();
    // Help requests: this build has no help module, so they do nothing.
    void WinHelp(std::uint32_t data, std::uint32_t command);
    // The application's command handlers (About, Print Setup, Close All, help, the tool ids).
    const platform::qt::CommandTarget* ApplicationCommands() const override { return &commands_; }

    app::MainFrame* Frame() const { return mainFrame_.get(); }
    AppSettings& Settings() { return *settings_; }
    const std::optional<uikit::WyvFolders>& Folders() const { return folders_; }
    platform::Profile& SuiteProfile() override;
    platform::qt::WaitCursor& Wait() { return wait_; }
    // The user tools menu: made at start when the main data folder has a tools folder.
    bool HasTools() const { return tools_ != nullptr; }
    AppTools* GetAppTools() const { return tools_ ? &tools_->Tools() : nullptr; }
    QWidget* ActiveFrame() const { return activeFrame_; }
    AppMessages& Messages() { return messages_; }

private:
    bool ProcessCommandLine(const CSeqCommandLineInfo& commandLine);
    void ListenForOtherStarts();
    // The states that keep the program from being at rest, when files a later start handed
    // over wait.
    void WatchForRest();
    // Carries out, in order, the hand-overs of later starts that wait, while the program is at
    // rest; called when its main loop has nothing left to do.
    void CarryOutWaitingHandOvers();
    // Opens the files of one later start as that start would have opened its own command line;
    // the files that were not opened are told in one message, naming each with the reason, and
    // this program goes on. Tells `carriedOut` of each command, as soon as it is done, whether
    // it was carried out.
    void CarryOutHandOver(const std::vector<ShellCommandText>& commands,
                          const std::function<void(bool done)>& carriedOut);
    // Opens one handed file into the report: false when it was not opened.
    bool OpenHandedFile(const std::string& path, HandOverReport& report);
    // Opens a file as File Open does (the explorer shows what came of it); what was opened.
    ProjectSession::Opened OpenFile(const std::string& path);
    // The window the user works in: the explorer, or the main frame standing in for it when the
    // program has no explorer.
    void ShowWorkWindow();
    // The window the user works in, as ShowWorkWindow shows it; null before the main frame.
    QWidget* WorkWindow() const;
    // Makes the tools object of the tools folder and shows the tools in both frames' menus.
    void StartTools();
    // Makes this run's folder of the files it hands to other programs, removing those of runs
    // that ended; without one, the reason is kept.
    void MakeRunFolder();

    // The windows of the project's objects as the session closes them with the project: the
    // main frame's, none before it exists; and the explorer, told when the project is gone.
    class FrameWindows final : public ProjectWindows {
    public:
        explicit FrameWindows(const std::unique_ptr<app::MainFrame>& frame) : frame_(frame) {}
        void ProjectGone() override;
        std::unique_ptr<Closing> AskToClose() override;
        void Discard() override;

    private:
        const std::unique_ptr<app::MainFrame>& frame_;
    };

    StartOptions options_;
    std::unique_ptr<platform::qt::SettingsProfile> profile_;
    std::unique_ptr<platform::qt::SettingsProfile> suiteProfile_;
    std::unique_ptr<platform::PrinterSetup> printer_;
    std::unique_ptr<uikit::FileDialogService> ownDialogs_;
    uikit::FileDialogService* dialogs_ = nullptr;
    std::optional<uikit::WyvFolders> folders_;
    AppMessages messages_;
    std::unique_ptr<AppSettings> settings_;
    AppHost host_;
    AppProjectServices services_;
    AppDocumentPrompter prompter_;
    ProjectSession session_;
    RecentFileList recent_;
    platform::qt::WaitCursor wait_;
    // Dialogs show a title and a close button, no minimise or maximise button.
    platform::qt::DialogTitleBars dialogTitleBars_;
    uikit::CWyvTipOwner tips_;
    platform::qt::CommandTarget commands_;
    ExplorerFactory explorerFactory_;
    std::unique_ptr<FragmentWindowTemplate> fragmentTemplate_;
    std::unique_ptr<ContigWindowTemplate> contigTemplate_;
    std::unique_ptr<app::MainFrame> mainFrame_;
    FrameWindows windows_{mainFrame_};
    // After the frames it stands over, so that it goes first.
    ProjectLoadProgress loadProgress_{[this] {
        ShowWorkWindow();
        return WorkWindow();
    }};
    std::unique_ptr<InstanceServer> instanceServer_;
    // What keeps the program from carrying out what later starts hand over.
    ProgramRest rest_;
    // Whether a mouse button pressed in one of the program's windows is held.
    std::unique_ptr<MouseHoldWatch> mouseHold_;
    // The files this run hands to other programs; they go last, with the program.
    std::unique_ptr<RunFolder> runFolder_;
    std::string runFolderRefusal_ = "no folder for this run";  // why there is none
    // Goes before the frames whose menus it fills.
    std::unique_ptr<ProgramTools> tools_;
    QPointer<QWidget> activeFrame_;
    bool settingsLoaded_ = false;
    bool ending_ = false;
};

}  // namespace app
