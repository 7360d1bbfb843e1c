#include "app/SequenceApp.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QSessionManager>
#include <QThread>
#include <filesystem>

#include "app/AboutDlg.h"
#include "app/InstanceChannel.h"
#include "app/MainFrame.h"
#include "app/MouseHoldWatch.h"
#include "app/ShellRegistrationUpdate.h"
#include "app/api/CommandIds.h"
#include "app/api/TWDialog.h"
#include "app/model/FileRecognition.h"
#include "app/model/PrivateFolder.h"
#include "app/model/ShellCommands.h"
#include "app/tools/model/ToolData.h"
#include "moldata/features/FeatureTypeTable.h"
#include "platform/DiskFile.h"
#include "platform/Windows1252.h"
#include "platform/qt/SettingsProfile.h"
#include "platform/qt/WindowDisable.h"
#include "sequencing/project/KySeqProject.h"
#include "uikit/KitFileDialog.h"
#include "uikit/WyvMessages.h"
#include "uikit/model/FileSpec.h"
#include "uikit/model/SuiteProfile.h"
#include "uikit/print/PrintSetupDialog.h"

using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::MainDirSearch;
using uikit::QtFileDialogService;
using uikit::SplitFileDialogFilter;
using uikit::WyvGetActiveTopFrame;
using uikit::WyvInitDirectories;
using uikit::WyvMessageBox;
using uikit::WyvRunPrintSetup;
using uikit::WyvSetAppTitle;
using uikit::WyvUseAdvancedUI;

namespace app {

namespace {

std::unique_ptr<platform::qt::SettingsProfile> MakeProfile(const QString& path,
                                                           const QString& name) {
    return std::make_unique<platform::qt::SettingsProfile>(
        path.isEmpty() ? platform::qt::SettingsProfile::UserFile(name) : path);
}

std::string ProgramPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

// Whether a dialog of the program's is open beside its window without holding the others (a read
// window's Find).
bool ModelessDialogOpen() {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        const auto* dialog = qobject_cast<const QDialog*>(window);
        if (dialog != nullptr && dialog->isVisible() && !dialog->isModal()) {
            return true;
        }
    }
    return false;
}

// While it lives, the warnings and error reports that would each show in a box are gathered.
class GatheredMessages {
public:
    GatheredMessages(AppMessages& messages, AppDocumentPrompter& prompter,
                     std::vector<std::string>& texts)
        : messages_(messages), prompter_(prompter) {
        messages_.GatherInto(&texts);
        prompter_.GatherInto(&texts);
    }
    GatheredMessages(const GatheredMessages&) = delete;
    GatheredMessages& operator=(const GatheredMessages&) = delete;
    ~GatheredMessages() {
        messages_.GatherInto(nullptr);
        prompter_.GatherInto(nullptr);
    }

private:
    AppMessages& messages_;
    AppDocumentPrompter& prompter_;
};

bool KeyboardCtrlHeld() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

}  // namespace

SequenceApp::SequenceApp(StartOptions options)
    : options_(std::move(options)),
      profile_(MakeProfile(options_.profilePath, QStringLiteral("Quorvane"))),
      suiteProfile_(MakeProfile(options_.suiteProfilePath, QStringLiteral("Orrinvale"))),
      printer_(std::make_unique<platform::PrinterSetup>(*profile_)),
      ownDialogs_(options_.dialogs ? nullptr : std::make_unique<QtFileDialogService>()),
      dialogs_(options_.dialogs ? options_.dialogs : ownDialogs_.get()),
      messages_(*this),
      settings_(std::make_unique<AppSettings>(*profile_, std::string(), messages_)),
      host_(*this),
      services_(host_, messages_, [this] { return settings_.get(); }),
      prompter_(*this, *dialogs_),
      session_(prompter_, services_,
               options_.probes ? *options_.probes : DefaultFileRecognitionProbes()) {
    // The title captions the kit's message boxes; window titles carry it where they name the
    // program (the desktop adds nothing to them).
    WyvSetAppTitle(AppTitle());
    // Every way the open project goes (another project opened, from a menu, the command line
    // or a later start; closed; the program ending) first asks its objects' windows, each to
    // save its changes, as the explorer's Open does; a revert drops every change, the windows'
    // with the project's.
    session_.SetWindows(&windows_);
    commands_.OnCommand(cmd::kAppAbout, [this] { ShowAbout(); });
    commands_.OnCommand(cmd::kFilePrintSetup, [this] { FilePrintSetup(); });
    // "C&lose All" of the read and contig windows closes the main frame as its own Close does:
    // each window with changes asks its save question first.
    commands_.OnCommand(cmd::kAppExit, [this] {
        if (mainFrame_) {
            mainFrame_->close();
        }
    });
    // Help: this build has no help module; the commands stay disabled.
    for (const cmd::Id help : {cmd::kHelpFinder, cmd::kContextHelp, cmd::kHelp}) {
        commands_.OnCommand(help, [this, help] { WinHelp(0, help); });
        commands_.OnUpdate(help, [](platform::qt::CommandState& state) { state.enabled = false; });
    }
    // The tool commands (the range of ToolCommandIds) are handled here once the program has a
    // tools object (see StartTools); without one they keep their default state.
}

SequenceApp::~SequenceApp() {
    // No later start's files are carried out while the program is taken down.
    instanceServer_.reset();
    // The tools go before the frames whose menus they fill; the windows go before the project
    // and settings they show.
    tools_.reset();
    mainFrame_.reset();
}

void SequenceApp::SetExplorerFactory(ExplorerFactory factory) {
    explorerFactory_ = factory;
    if (mainFrame_) {
        mainFrame_->SetExplorerFactory(std::move(factory));
    }
}

void SequenceApp::RegisterWindowTemplates(std::unique_ptr<FragmentWindowTemplate> fragments,
                                          std::unique_ptr<ContigWindowTemplate> contigs) {
    fragmentTemplate_ = std::move(fragments);
    contigTemplate_ = std::move(contigs);
    if (mainFrame_) {
        mainFrame_->SetWindowTemplates(std::move(fragmentTemplate_), std::move(contigTemplate_));
    }
}

// --- Start-up -------------------------------------------------------------------------------

bool SequenceApp::InitInstance() {
    // The suite's folders: the main data folder holds the user-data file.
    MainDirSearch search = MainDirSearch::FromEnvironment(*suiteProfile_, dialogs_);
    if (!options_.mainDataFolder.empty()) {
        search.overrideFolder = options_.mainDataFolder;
    }
    if (options_.shippedDataFolder) {
        search.shippedDataFolder = *options_.shippedDataFolder;
    }
    folders_ = WyvInitDirectories(false, search);
    if (!folders_) {
        WyvMessageBox(kNoUserDataText,
                      {platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
        return false;
    }

    recent_.ReadList(*profile_);
    MakeRunFolder();

    settings_ = std::make_unique<AppSettings>(*profile_, folders_->mainDir.GetPath(), messages_);
    settings_->LoadSettings();
    settingsLoaded_ = true;

    tips_.WyvCreateTipWindow(400);

    MainFrameContext context;
    context.waitCursor = &wait_;
    context.tips = &tips_;
    context.advancedLook = WyvUseAdvancedUI(*suiteProfile_);
    context.endProgram = [this] { EndProgram(); };
    context.applicationCommands = &commands_;
    context.tools = [this] { return GetAppTools(); };
    mainFrame_ = std::make_unique<app::MainFrame>(*this, std::move(context));
    mainFrame_->SetWindowTemplates(std::move(fragmentTemplate_), std::move(contigTemplate_));
    mainFrame_->SetExplorerFactory(explorerFactory_);
    session_.SetLoadProgress([this](int percent) {
        // The explorer's bar comes with the dialog, when the reading shows.
        const bool shown = loadProgress_.Dialog() != nullptr;
        const bool goOn = loadProgress_.Report(percent);
        if (mainFrame_ && loadProgress_.Dialog() != nullptr) {
            if (!shown) {
                mainFrame_->BeginProjectLoad(loadProgress_.Path());
            }
            mainFrame_->ReportLoadProgress(static_cast<std::uint32_t>(std::max(0, percent)));
        }
        return goOn;
    });

    if (options_.registerFileTypes) {
        // A registration that cannot be written leaves the program usable: it is not reported.
        platform::IgnoreFailure(RenewShellRegistration(ProgramPath()));
    }
    if (options_.listenForOtherStarts) {
        ListenForOtherStarts();
    }

    InitFeatureKeyMaps();

    // The desktop session is ending: the document windows and the project may ask to save, and
    // a Cancel in their questions asks the session not to end.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, mainFrame_.get(),
                     [this](QSessionManager& manager) {
                         if (manager.allowsInteraction()) {
                             if (!QueryEndSession()) {
                                 manager.cancel();
                             }
                             manager.release();
                         }
                     });

    CSeqCommandLineInfo commandLine;
    commandLine.ParseCommandLine(options_.arguments);
    if (commandLine.m_nShellCommand == CSeqCommandLineInfo::FileNew) {
        commandLine.m_nShellCommand = CSeqCommandLineInfo::FileNothing;
    }
    if (!ProcessCommandLine(commandLine)) {
        TwMessageBox(*this, kCommandLineErrorText, {});
        if (ProjectDocument* document = session_.GetDocument()) {
            document->SetModifiedFlag(false);
        }
        return false;
    }

    mainFrame_->hide();
    const bool ctrl = options_.ctrlHeld ? options_.ctrlHeld() : KeyboardCtrlHeld();
    if (ctrl) {
        OnImportProjectText();
    }
    ShowWorkWindow();

    StartTools();
    return true;
}

void SequenceApp::StartTools() {
    // The tools folder is made at the first start, private to the user, so that it is there to
    // take the user's tools (its menu folder is the tools object's to make). Without it the
    // program has no tools menu and the tool commands do nothing.
    const std::string toolsFolder = folders_->toolsDir.GetPath();
    if (toolsFolder.empty() || !MakeToolsFolder(toolsFolder)) {
        return;
    }
    const platform::Result<std::string> inputFolder = TransferFolder();
    if (!inputFolder) {
        TwMessageBox(*this, inputFolder.reason(),
                     {platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
        return;
    }
    ToolsSetup setup = MakeToolsSetup(*folders_, inputFolder.value());
    ProgramTools::Frames frames;
    frames.active = [this] { return activeFrame_.data(); };
    frames.explorer = [this]() -> ExplorerWindow* {
        return mainFrame_ ? mainFrame_->Explorer() : nullptr;
    };
    frames.mainFrame = [this]() -> QWidget* { return mainFrame_.get(); };
    frames.mainFrameWindow = [this] { return mainFrame_->CurrentWindow(); };
    tools_ =
        std::make_unique<ProgramTools>(*this, std::move(frames), std::move(setup),
                                       options_.toolLauncher ? options_.toolLauncher() : nullptr);
    AppTools& tools = tools_->Tools();
    if (!tools.Refusal().empty()) {
        TwMessageBox(*this, tools.Refusal(),
                     {platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
    }
    RouteToolCommands(commands_, tools);
    // The main frame first, then the explorer (which attaches itself when it is made later).
    tools.RegisterFrame(*mainFrame_);
    if (ExplorerWindow* explorer = mainFrame_->Explorer()) {
        tools_->AttachMenuBar(*explorer->Widget());
    }
    tools.BroadcastMenuChange();
}

bool SequenceApp::ProcessCommandLine(const CSeqCommandLineInfo& commandLine) {
    switch (commandLine.m_nShellCommand) {
        case CSeqCommandLineInfo::FileNothing:
        case CSeqCommandLineInfo::FileNew:
            return true;
        case CSeqCommandLineInfo::FileOpen:
            for (const std::string& path : commandLine.m_fileNames) {
                if (!OpenDocumentFile(path)) {
                    return false;
                }
            }
            return true;
        case CSeqCommandLineInfo::FilePrint:
        case CSeqCommandLineInfo::FilePrintTo:
            // Printing a project is the explorer's; this program has no printing of its own to
            // hand the command to, so the command fails rather than print nothing.
            return false;
        case CSeqCommandLineInfo::FileDDE:
        case CSeqCommandLineInfo::AppUnregister:
            return true;
    }
    return false;
}

void SequenceApp::MakeRunFolder() {
    const platform::Result<std::string> folder = PrivateProgramFolder(options_.runtimeFolder);
    if (!folder) {
        runFolderRefusal_ = folder.reason();
        return;
    }
    platform::Result<std::unique_ptr<RunFolder>> made = RunFolder::Make(folder.value());
    if (!made) {
        runFolderRefusal_ = made.reason();
        return;
    }
    runFolder_ = std::move(made.value());
}

platform::Result<std::string> SequenceApp::TransferFolder() {
    if (!runFolder_) {
        return platform::Failure{runFolderRefusal_};
    }
    return runFolder_->Path();
}

void SequenceApp::ListenForOtherStarts() {
    const platform::Result<std::string> folder = PrivateProgramFolder(options_.runtimeFolder);
    if (!folder) {
        return;
    }
    instanceServer_ = std::make_unique<InstanceServer>();
    if (!instanceServer_->Listen(InstanceSocketPath(folder.value(), SessionDisplayFileKey()))) {
        instanceServer_.reset();
        return;
    }
    WatchForRest();
    // The main loop is about to wait for events: nothing of the program's runs below it then
    // (a loop nested in it, a step that lets events through, the socket's own signal), and
    // whatever ends a busy state (a dialog closed, a tool window gone) comes back here.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     instanceServer_.get(), [this] { CarryOutWaitingHandOvers(); });
}

void SequenceApp::WatchForRest() {
    // The main loop runs at this level; dialogs, message boxes and drags run loops above it.
    constexpr int kMainLoopLevel = 1;
    rest_.Add({"a modal window", [] { return QApplication::activeModalWidget() != nullptr; }});
    rest_.Add({"a menu", [] { return QApplication::activePopupWidget() != nullptr; }});
    rest_.Add(
        {"a nested loop", [] { return QThread::currentThread()->loopLevel() > kMainLoopLevel; }});
    rest_.Add({"a long step", [this] { return wait_.IsShown(); }});
    rest_.Add({"a project being read", [this] { return session_.IsLoading(); }});
    // A tool window (trimming, secondary peaks) keeps the explorer disabled while it is open, a
    // dialog the other frame.
    rest_.Add({"a frame disabled", [this] {
                   const QWidget* work = WorkWindow();
                   return (mainFrame_ && !mainFrame_->isEnabled()) ||
                          (work != nullptr && !work->isEnabled());
               }});
    // In the explorer a name typed into its editor waits for the user's Enter or Escape, and what
    // the user's last action there queued (the rename after that Enter, the assembly of a drop)
    // runs first, on the project it was meant for.
    const auto explorer = [this] { return mainFrame_ ? mainFrame_->Explorer() : nullptr; };
    rest_.Add({"a name being edited",
               [explorer] { return explorer() != nullptr && explorer()->EditsName(); }});
    rest_.Add({"work the last action queued",
               [explorer] { return explorer() != nullptr && explorer()->HasQueuedWork(); }});
    // A dialog open beside a window (a read window's Find) goes with that window: it keeps out
    // what would close the windows, not what only adds to the project.
    rest_.Add({"a dialog beside a window", [] { return ModelessDialogOpen(); },
               ProgramRest::Keeps::workThatClosesWindows});
    // A button held down in a window (a drag selection in a contig's alignment) runs no loop of
    // its own: a project waits for its release, so that the window the user drags in does not
    // close, nor ask its question, under the pointer; reads that only add to the project go on.
    mouseHold_ = std::make_unique<MouseHoldWatch>();
    rest_.Add({"a mouse button held", [this] { return mouseHold_->Holds(); },
               ProgramRest::Keeps::workThatClosesWindows});
    rest_.Add({"the program's end", [this] { return ending_; }});
}

bool SequenceApp::HasWaitingHandOver() const {
    return instanceServer_ && instanceServer_->HasWaiting();
}

void SequenceApp::CarryOutWaitingHandOvers() {
    // A hand-over that opens a project closes every window; one of reads (or of a setup file, or
    // of files that are refused) only adds to the project and closes none.
    const ProgramRest::WorkKind handOver = [this] {
        for (const ShellCommandText& command : instanceServer_->NextCommands()) {
            if (command.command == CSeqCommandLineInfo::FileOpen &&
                OpensAsProject(command.fileName)) {
                return ProgramRest::Work::closesWindows;
            }
        }
        return ProgramRest::Work::adds;
    };
    if (!HasWaitingHandOver() || !rest_.AtRest(handOver)) {
        return;
    }
    // Nothing runs below the main loop now: the windows that the last events closed go first
    // (a tool window lets go of the project's windows as it goes).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto carryOut = [this](const std::vector<ShellCommandText>& commands,
                                 const InstanceServer::CarriedOut& carriedOut) {
        CarryOutHandOver(commands, carriedOut);
    };
    while (HasWaitingHandOver() &&
           rest_.WhenAtRest([this, &carryOut] { instanceServer_->CarryOutNext(carryOut); },
                            handOver)) {
    }
}

void SequenceApp::CarryOutHandOver(const std::vector<ShellCommandText>& commands,
                                   const std::function<void(bool done)>& carriedOut) {
    if (mainFrame_ && mainFrame_->Explorer()) {
        mainFrame_->ShowOrRefreshExplorer();
    } else {
        ShowWorkWindow();
    }
    HandOverReport report;
    for (const ShellCommandText& command : commands) {
        if (command.command != CSeqCommandLineInfo::FileOpen) {
            // Printing has no road here (as on this program's own command line).
            report.NotOpened(command.fileName,
                             {"The file " + platform::TitleOfPath(command.fileName) +
                              " cannot be printed from the command line."});
            carriedOut(false);
            continue;
        }
        carriedOut(OpenHandedFile(command.fileName, report));
    }
    if (const std::string text = report.Text(); !text.empty()) {
        TwMessageBox(*this, text,
                     {platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
    }
}

bool SequenceApp::OpenHandedFile(const std::string& path, HandOverReport& report) {
    if (std::optional<std::string> unreadable =
            uikit::CWyvFileSpec(path, uikit::wyvFileTypeNone).UnreadableText()) {
        report.NotOpened(path, {*unreadable});
        return false;
    }
    // What the opening tells in a box of its own goes into the one message.
    std::vector<std::string> told;
    ProjectSession::Opened opened = ProjectSession::Opened::failed;
    {
        const GatheredMessages gathered(messages_, prompter_, told);
        opened = OpenFile(path);
    }
    switch (opened) {
        case ProjectSession::Opened::project:
        case ProjectSession::Opened::settings:
        case ProjectSession::Opened::imported:
            for (const std::string& text : told) {
                report.Notice(text);
            }
            return true;
        case ProjectSession::Opened::failed:
            if (told.empty()) {
                const DocumentFileType type = SniffFileType(
                    path, false,
                    options_.probes ? *options_.probes : DefaultFileRecognitionProbes());
                if (type == docTypeUnknown || type == docTypeRawText) {
                    told.push_back("Unrecognizable molecule file format: " +
                                   platform::TitleOfPath(path));
                }
            }
            break;
        case ProjectSession::Opened::refused:
            break;
    }
    // Nothing told: the user cancelled a question of the opening.
    report.NotOpened(path, told);
    return false;
}

void SequenceApp::ShowWorkWindow() {
    if (!mainFrame_) {
        return;
    }
    if (!mainFrame_->ShowExplorer()) {
        // No explorer in this program (or it could not be made): the main frame is the window
        // the user works in, and closing it ends the program.
        mainFrame_->show();
        mainFrame_->raise();
        mainFrame_->activateWindow();
    }
}

QWidget* SequenceApp::WorkWindow() const {
    if (!mainFrame_) {
        return nullptr;
    }
    if (ExplorerWindow* explorer = mainFrame_->Explorer()) {
        return explorer->Widget();
    }
    return mainFrame_.get();
}

bool SequenceApp::OpenRecentFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        recent_.Remove(path);
        TwMessageBox(*this,
                     "The file \"" + platform::TextOfFileName(path) +
                         "\" cannot be found. It has been taken off the list of recent files.",
                     {platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
        return false;
    }
    return OpenDocumentFile(path);
}

bool SequenceApp::OpenDocumentFile(const std::string& path) {
    // A file of fragments none of which could be imported was told of; the start goes on.
    return OpenFile(path) != ProjectSession::Opened::failed;
}

ProjectSession::Opened SequenceApp::OpenFile(const std::string& path) {
    if (session_.IsLoading()) {
        return ProjectSession::Opened::failed;
    }
    loadProgress_.Begin(path);
    const ProjectSession::Opened opened = session_.OpenDocumentFile(path);
    loadProgress_.End();
    if (mainFrame_) {
        mainFrame_->EndProjectLoad();
    }
    if (opened == ProjectSession::Opened::failed) {
        return opened;
    }
    if (opened == ProjectSession::Opened::project) {
        recent_.Add(path);
    }
    // A project opened, or a read imported into the open one (as a second start hands over),
    // shows at once; so does the project made for a file none of whose reads could be taken.
    if (opened != ProjectSession::Opened::settings && mainFrame_ && mainFrame_->Explorer()) {
        mainFrame_->ShowOrRefreshExplorer();
    }
    return opened;
}

bool SequenceApp::OnImportProjectText() {
    ProjectDocument* document = session_.GetDocument();
    if (document != nullptr && !document->SaveModified(prompter_)) {
        return false;
    }
    FileDialogRequest request;
    request.mode = FileDialogRequest::open;
    request.filter = "*.txt|*.txt||";
    request.entries = SplitFileDialogFilter(request.filter);
    request.initialPath = "*.txt";
    request.fileMustExist = true;
    const std::optional<FileDialogChoice> choice = dialogs_->Run(request);
    if (!choice || choice->path.empty()) {
        return false;
    }
    if (!session_.CloseProject() || !session_.NewProject()) {
        return false;
    }
    ProjectDocument* created = session_.GetDocument();
    bool read = false;
    try {
        platform::FileReader file(choice->path);
        read = created->Project().ImportProjectText(file);
    } catch (const std::exception&) {
        read = false;
    }
    if (!read) {
        // Nothing of the text is kept: the new project goes without a question.
        created->SetModifiedFlag(false);
        session_.CloseProject();
        prompter_.ReportError("The project text \"" + platform::TextOfFileName(choice->path) +
                              "\" could not be read.");
        return false;
    }
    created->SetModifiedFlag(true);
    return true;
}

// --- The windows of the project's objects -----------------------------------------------------

namespace {

// The close of the windows before the main frame exists: there is none to ask or close.
class NoWindowsClosing final : public ProjectWindows::Closing {
public:
    bool WillSave() const override { return false; }
    bool SaveAnswered() override { return true; }
    void CloseAnswered() override {}
};

}  // namespace

std::unique_ptr<ProjectWindows::Closing> SequenceApp::FrameWindows::AskToClose() {
    if (!frame_) {
        return std::make_unique<NoWindowsClosing>();
    }
    return frame_->AskToClose();
}

void SequenceApp::FrameWindows::ProjectGone() {
    if (frame_ && frame_->Explorer() != nullptr) {
        frame_->Explorer()->RefreshAll();
    }
}

void SequenceApp::FrameWindows::Discard() {
    if (frame_) {
        frame_->Discard();
    }
}

// --- Shut-down ------------------------------------------------------------------------------

bool SequenceApp::EndProgram() {
    if (ending_) {
        return true;
    }
    if (!session_.CloseProject()) {
        // The user cancelled a save question: the program goes on.
        ShowWorkWindow();
        return false;
    }
    ending_ = true;
    // Only a running loop is told to end: Run does not start one for an ending program, and an
    // exit asked with no loop running would make every later modal loop (a message box of the
    // way out) return at once, unseen.
    if (QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(0);
    }
    return true;
}

bool SequenceApp::QueryEndSession() {
    // A tool window works over the project: it goes first, as its Cancel lets it go, so that
    // nothing is left to read the project once it closed (one writing its results keeps the
    // session from ending, as it keeps the explorer open).
    if (mainFrame_ && mainFrame_->Explorer() && !mainFrame_->Explorer()->CloseToolWindows()) {
        return false;
    }
    // The project closes as the explorer closes it: saved or dropped as the user answers, so
    // that the end of the program does not ask again.
    return session_.CloseProject();
}

bool SequenceApp::ExitInstance() {
    // The project first: its question is the one step the user may still cancel, and nothing
    // else has been taken down yet.
    if (!session_.CloseProject()) {
        return false;
    }
    tips_.WyvDestroyTipWindow();
    // A start that ended before the settings were read leaves the stored ones as they are.
    if (settingsLoaded_) {
        SaveSettings();
    }
    instanceServer_.reset();
    // The tools go before the frames whose menus they fill.
    tools_.reset();
    mainFrame_.reset();
    runFolder_.reset();
    return true;
}

int SequenceApp::Run() {
    for (;;) {
        if (!ending_) {
            QApplication::exec();
        }
        if (ExitInstance()) {
            return 0;
        }
        ending_ = false;
        ShowWorkWindow();
    }
}

// --- Application ------------------------------------------------------------------------------

CKySeqProject* SequenceApp::GetProject() const {
    ProjectDocument* document = session_.GetDocument();
    return document ? &document->Project() : nullptr;
}

void SequenceApp::SaveSettings() {
    settings_->SaveSettings();
    recent_.WriteList(*profile_);
    profile_->Flush();
    suiteProfile_->Flush();
}

platform::Profile& SequenceApp::Profile() {
    return *profile_;
}

platform::Profile& SequenceApp::SuiteProfile() {
    return *suiteProfile_;
}

MainFrameHub* SequenceApp::MainFrame() {
    return mainFrame_.get();
}

void SequenceApp::FilePrintSetup() {
    const platform::qt::ScopedWindowDisable disabled(OtherTopFrame());
    WyvRunPrintSetup(WyvGetActiveTopFrame(), *printer_);
}

void SequenceApp::ShowAbout() {
    CAboutDlg dialog(*this, ProgramVersion::Current(), WyvGetActiveTopFrame());
    dialog.DoModal();
}

void SequenceApp::WinHelp(std::uint32_t /*data*/, std::uint32_t /*command*/) {
    // The suite's help module is not part of this program: help requests do nothing.
}

QWidget* SequenceApp::OtherTopFrame() const {
    QWidget* explorer = nullptr;
    if (mainFrame_ && mainFrame_->Explorer()) {
        explorer = mainFrame_->Explorer()->Widget();
    }
    return ChooseOtherTopFrame(WyvGetActiveTopFrame(), mainFrame_.get(), explorer);
}

}  // namespace app
