#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/model/PrivateFolder.h"
#include "app/tools/AppTools.h"
#include "app/tools/SequenceDataDialog.h"
#include "tests/app_tools_model/ToolArgumentTestSupport.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

using app::AppTools;
using app::ExplorerMenuRequest;
using app::MainFrameMenuRequest;
using app::PrivateProgramFolder;
using app::RouteToolCommands;
using app::SequenceChoice;
using app::SequenceChoiceRequest;
using app::SequenceDataDialog;
using app::SystemToolLauncher;
using app::ToolArgument;
using app::ToolContext;
using app::ToolHost;
using app::ToolLaunch;
using app::ToolLauncher;
using app::ToolMenuReceiver;
using app::ToolsSetup;
using app::ToolUser;

namespace {

using test_support::TempFolder;

void WritePrivate(const std::string& path, const std::string& text, mode_t mode = 0600) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    test_support::WriteFile(path, text);
    ::chmod(path.c_str(), mode);
}

std::string Unit(int inputType, const std::string& target, const std::string& command) {
    return "[ToolUnitShortcut]\r\nInputType=" + std::to_string(inputType) + "\r\nTarget=" + target +
           "\r\nDescription=A tool\r\nCommand=" + command + "\r\n";
}

// The application as the tools see it: the open project and the active frame's input.
class FakeHost : public ToolHost {
public:
    CKySeqProject* OpenProject() override { return project; }
    ToolContext ActiveContext() override { return context; }
    void ShowToolError(const std::string& text) override { errors.push_back(text); }

    CKySeqProject* project = nullptr;
    ToolContext context;
    std::vector<std::string> errors;
};

class ScriptedUser : public ToolUser {
public:
    std::optional<SequenceChoice> ChooseSequence(const SequenceChoiceRequest&) override {
        return SequenceChoice{};
    }
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

// Records the launches, and runs programs to their end to catch what they print.
class RunningLauncher : public ToolLauncher {
public:
    platform::Status Launch(const ToolLaunch& launch) override {
        launches.push_back(launch);
        inputsWhileRunning.clear();
        for (const ToolArgument& argument : launch.arguments) {
            const std::string text = argument.ShownText();
            if (const std::size_t file = text.find(inputFolder);
                file != std::string::npos && !inputFolder.empty()) {
                inputsWhileRunning.push_back(text.substr(file));
            }
        }
        if (launch.kind == ToolLaunch::Kind::program) {
            QProcess process;
            process.start(QFile::decodeName(launch.program.c_str()), app::ProcessArguments(launch));
            if (!process.waitForFinished(30000)) {
                return platform::Failure{"did not finish"};
            }
            output = process.readAllStandardOutput().toStdString();
        }
        return platform::Done{};
    }
    std::vector<ToolLaunch> launches;
    std::string output;
    // The arguments that name files in the input folder, from the last launch.
    std::string inputFolder;
    std::vector<std::string> inputsWhileRunning;
};

// A frame whose menu bar has the marks of a menu template: "&View" is reserved (checked),
// "Tools" is the insertion marker (disabled with a submenu).
class Frame : public ToolMenuReceiver {
public:
    explicit Frame(AppTools& tools) : tools_(tools) {
        window.menuBar()->addMenu("&File")->addAction("E&xit");
        QMenu* view = window.menuBar()->addMenu("&View");
        view->addAction("&Toolbar");
        view->menuAction()->setCheckable(true);
        view->menuAction()->setChecked(true);
        QMenu* marker = window.menuBar()->addMenu("Tools");
        marker->menuAction()->setEnabled(false);
        QMenu* help = window.menuBar()->addMenu("&Help");
        help->addAction("&About");
    }
    void OnToolsMenuChange(QMenu* popup) override {
        ++changes;
        tools_.OnMenuChange(popup != nullptr
                                ? ExplorerMenuRequest(window, popup)
                                : MainFrameMenuRequest(window, nullptr, documentKind, offset));
    }

    QMainWindow window;
    int changes = 0;
    int documentKind = 0;
    int offset = 0;

private:
    AppTools& tools_;
};

// The menu as lines: items by text, submenus indented, tool commands with their ids.
std::vector<std::string> Lines(const QWidget& menu, const std::string& indent = "") {
    std::vector<std::string> lines;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            lines.push_back(indent + "--");
            continue;
        }
        std::string line = indent + action->text().toStdString();
        const unsigned id = action->property("qvToolCommand").toUInt();
        if (id != 0) {
            line += " =" + std::to_string(id);
        }
        lines.push_back(line);
        if (const QMenu* submenu = action->menu()) {
            for (std::string& l : Lines(*submenu, indent + "  ")) {
                lines.push_back(std::move(l));
            }
        }
    }
    return lines;
}

class AppToolsFixture : public project_test::ProjectFixture {
protected:
    AppToolsFixture() {
        setup.toolsFolder = tools.path();
        setup.menuFolder = tools / "Menu";
        setup.programFolder = tools.path();
        auto folder = PrivateProgramFolder(tools.path());
        setup.inputFolder = folder.ok() ? folder.value() : tools.path();
    }
    void Start() {
        auto launcher = std::make_unique<RunningLauncher>();
        launcher->inputFolder = setup.inputFolder;
        launches = launcher.get();
        appTools = std::make_unique<AppTools>(setup, host, user, std::move(launcher));
        frame = std::make_unique<Frame>(*appTools);
        appTools->RegisterFrame(*frame);
        appTools->BroadcastMenuChange();
    }
    std::string Menu(const std::string& relative) const {
        return setup.menuFolder + "/" + relative;
    }

    TempFolder tools;
    ToolsSetup setup;
    FakeHost host;
    ScriptedUser user;
    RunningLauncher* launches = nullptr;
    std::unique_ptr<AppTools> appTools;
    std::unique_ptr<Frame> frame;
};

TEST_F(AppToolsFixture, FoldersMergeIntoTheMenuBarByItsMarks) {
    ::mkdir(setup.menuFolder.c_str(), 0700);
    WritePrivate(Menu("Help/Manual.tq"), Unit(0, "/usr/bin/true", ""));
    WritePrivate(Menu("View/Viewer.tq"), Unit(0, "/usr/bin/true", ""));
    WritePrivate(Menu("Top.tq"), Unit(0, "/usr/bin/true", ""));
    WritePrivate(Menu("Analyze/Count.tq"), Unit(0, "/usr/bin/true", ""));
    ::chmod(Menu("Help").c_str(), 0700);
    ::chmod(Menu("View").c_str(), 0700);
    ::chmod(Menu("Analyze").c_str(), 0700);
    Start();
    ASSERT_EQ(appTools->Refusal(), "");

    const std::vector<std::string> expected = {
        "&File",          "  E&xit",         "&View", "  &Toolbar",      "Tools", "Analyze",
        "  Count =44445", "Top =44447",      "View",  "  Viewer =44448", "&Help", "  &About",
        "  --",           "  Manual =44446",
    };
    EXPECT_EQ(Lines(*frame->window.menuBar()), expected);
    // The marks are cleared from the live menu.
    const QList<QAction*> bar = frame->window.menuBar()->actions();
    EXPECT_FALSE(bar[1]->isChecked());
    EXPECT_TRUE(bar[2]->isEnabled());

    // Rebuilding again leaves exactly one copy of every tool item.
    appTools->MarkOutdated();
    appTools->BroadcastMenuChange();
    EXPECT_EQ(Lines(*frame->window.menuBar()), expected);
}

// Each kind of document gives the main frame's menu a name of its own, registered with its own
// marks; an extra item at the front of the menu bar moves the insertion by one and is not
// counted in what is recorded.
TEST_F(AppToolsFixture, MenuNamesFollowTheActiveDocumentAndOffsetsShiftTheInsertion) {
    WritePrivate(Menu("Top.tq"), Unit(0, "/usr/bin/true", ""));
    Start();
    EXPECT_TRUE(appTools->HasMenu("CMainFrame_Menu"));
    EXPECT_FALSE(appTools->HasMenu("CContigViewerFrame_Menu"));

    QMenuBar& bar = *frame->window.menuBar();
    bar.clear();
    bar.addMenu("-");  // the maximised window's own menu
    bar.addMenu("&File");
    QMenu* marker = bar.addMenu("&Window");
    marker->menuAction()->setEnabled(false);
    bar.addMenu("&Help");
    frame->documentKind = 3;
    frame->offset = 1;
    appTools->BroadcastMenuChange();
    EXPECT_TRUE(appTools->HasMenu("CContigViewerFrame_Menu"));
    std::vector<std::string> lines;
    for (const QAction* action : bar.actions()) {
        lines.push_back(action->text().toStdString());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"-", "&File", "&Window", "Top", "&Help"}));
    appTools->BroadcastMenuChange();
    EXPECT_EQ(bar.actions().size(), 5);
}

TEST_F(AppToolsFixture, PopupMenusRegisterAfreshEachTime) {
    WritePrivate(Menu("Top.tq"), Unit(0, "/usr/bin/true", ""));
    Start();
    QMenu popup;
    popup.addAction("&Open");
    QMenu* marker = popup.addMenu("Send");
    marker->menuAction()->setEnabled(false);
    popup.addAction("&Delete");
    appTools->BroadcastMenuChange(&popup, frame.get());
    EXPECT_EQ(Lines(popup), (std::vector<std::string>{"&Open", "Send", "Top =44445", "&Delete"}));
    EXPECT_FALSE(appTools->HasMenu("CExplorerFrame_PopupMenu"));

    // The next popup of that name has its marker elsewhere, and it is honoured.
    QMenu next;
    QMenu* first = next.addMenu("First");
    first->menuAction()->setEnabled(false);
    next.addAction("&Open");
    appTools->BroadcastMenuChange(&next, frame.get());
    EXPECT_EQ(Lines(next), (std::vector<std::string>{"First", "Top =44445", "&Open"}));
}

TEST_F(AppToolsFixture, ChangesOnDiskRebuildTheMenus) {
    WritePrivate(Menu("First.tq"), Unit(0, "/usr/bin/true", ""));
    Start();
    QSignalSpy changed(appTools.get(), &AppTools::toolsChanged);
    const int before = frame->changes;

    WritePrivate(Menu("Added.tq"), Unit(0, "/usr/bin/true", ""));
    ASSERT_TRUE(changed.wait(20000));
    EXPECT_GT(frame->changes, before);
    EXPECT_EQ(Lines(*frame->window.menuBar()),
              (std::vector<std::string>{"&File", "  E&xit", "&View", "  &Toolbar", "Tools",
                                        "Added =44445", "First =44446", "&Help", "  &About"}));

    // Renaming a tool renames its command.
    changed.clear();
    std::filesystem::rename(Menu("First.tq"), Menu("Renamed.tq"));
    ASSERT_TRUE(changed.wait(20000));
    EXPECT_EQ(Lines(*frame->window.menuBar())[6], "Renamed =44446");
}

// A menu folder that goes away is looked for again until it is back.
TEST_F(AppToolsFixture, MenuFolderThatReturnsIsWatchedAgain) {
    WritePrivate(Menu("First.tq"), Unit(0, "/usr/bin/true", ""));
    Start();
    QSignalSpy changed(appTools.get(), &AppTools::toolsChanged);
    std::filesystem::remove_all(setup.menuFolder);
    ASSERT_TRUE(changed.wait(20000));
    EXPECT_EQ(appTools->Tree().ToolCount(), 0);

    changed.clear();
    ::mkdir(setup.menuFolder.c_str(), 0700);
    WritePrivate(Menu("Back.tq"), Unit(0, "/usr/bin/true", ""));
    // The folder is found again within a retry or two, and each change after that is seen.
    const QDeadlineTimer deadline(20000);
    while (appTools->Tree().ToolCount() == 0 && !deadline.hasExpired()) {
        changed.wait(500);
    }
    EXPECT_EQ(Lines(*frame->window.menuBar())[5], "Back =44445");
}

TEST_F(AppToolsFixture, FolderOthersMayWriteToIsRefused) {
    ::mkdir(setup.menuFolder.c_str(), 0700);
    WritePrivate(Menu("Top.tq"), Unit(0, "/usr/bin/true", ""));
    ::chmod(setup.menuFolder.c_str(), 0777);
    Start();
    EXPECT_EQ(appTools->Refusal(), "The tools folder " + setup.menuFolder +
                                       " may be changed by other users; its tools are not used.");
    EXPECT_EQ(appTools->Tree().ToolCount(), 0);
    EXPECT_EQ(Lines(*frame->window.menuBar()).size(), 7u);  // the frame's own items only
}

// Tool commands in a menu show the desktop's icon of the file that stands for the tool: the
// program it runs, the shortcut file for a link, the unit file when the target is nowhere to be
// found.
TEST_F(AppToolsFixture, ToolCommandsCarryTheIconsOfTheirFiles) {
    WritePrivate(Menu("Run/Program.tq"), Unit(0, QV_TOOL_ECHO, ""));
    WritePrivate(Menu("Run/Link.url"), "[InternetShortcut]\r\nURL=https://example.org/\r\n");
    WritePrivate(Menu("Run/Lost.tq"), Unit(0, "/nowhere/at/all", ""));
    Start();
    QMenu* run = nullptr;
    for (const QAction* action : frame->window.menuBar()->actions()) {
        if (action->text() == "Run") {
            run = action->menu();
        }
    }
    ASSERT_NE(run, nullptr);
    int commands = 0;
    for (const QAction* action : run->actions()) {
        if (action->property("qvToolCommand").toUInt() != 0) {
            ++commands;
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
        }
    }
    EXPECT_EQ(commands, 3);
}

TEST_F(AppToolsFixture, CommandOfAToolThatIsGoneShowsNoTool) {
    WritePrivate(Menu("Top.tq"), Unit(0, "/usr/bin/true", ""));
    Start();
    EXPECT_TRUE(appTools->UpdateToolCommand(44445).enabled);
    const platform::qt::CommandState gone = appTools->UpdateToolCommand(44446);
    EXPECT_FALSE(gone.enabled);
    EXPECT_EQ(gone.text, QString("-No Tool-"));
}

// Names that a shell would take apart reach the tool as one argument each, unchanged.
TEST_F(AppToolsFixture, HostileNamesReachTheProgramAsSingleArguments) {
    ImportMutationReads(2);
    host.project = project.get();
    // The tool program lies in a folder whose name holds blanks and quotes.
    const std::string programFolder = tools / "my tools; 'quoted' \"x\"";
    std::filesystem::create_directories(programFolder);
    const std::string program = programFolder + "/echo";
    std::filesystem::copy_file(QV_TOOL_ECHO, program);
    ::chmod(program.c_str(), 0700);
    WritePrivate(Menu("Echo.tq"), Unit(9, program, "-name %2 --file=%1 %6 \"%3\""));
    Start();

    // What a shell would run of a name would leave this file behind.
    const std::string pwned = tools / "pwned";
    const std::vector<std::string> names = {
        "read with blanks",
        "a;b && rm -rf ~",
        "$(touch " + pwned + ") `touch " + pwned + "`",
        "-rf",
        "say \"hi\" 'there'",
    };
    for (const std::string& name : names) {
        CKySeqFrag& read = *project->GetFragmentList()->front();
        project->RenameFragment(read, name);
        host.context.kind = ToolContext::Kind::explorer;
        host.context.selection = {CObjInfo(name, read.m_key, objFragment, 0)};
        ASSERT_TRUE(appTools->UpdateToolCommand(44445).enabled) << name;
        appTools->ExecuteToolCommand(44445);
        ASSERT_FALSE(launches->launches.empty());
        const std::vector<ToolArgument>& args = launches->launches.back().arguments;
        ASSERT_EQ(args.size(), 5u) << name;
        const std::string file = args[2].ShownText();
        EXPECT_EQ(launches->output, "-name\n" + name + "\n" + file + "\nna\n\n") << name;
        EXPECT_EQ(file.rfind("--file=" + setup.inputFolder + "/_molgbk-", 0), 0u);
    }
    EXPECT_TRUE(host.errors.empty());
    EXPECT_FALSE(std::filesystem::exists(pwned));
}

// The system launcher starts the program itself, detached, with the argument list: the text
// of an argument reaches the program as its characters, a path as the file system's bytes.
TEST_F(AppToolsFixture, SystemLauncherStartsTheProgramWithItsArguments) {
    const std::string out = tools / "echo-output.txt";
    qputenv("QV_TOOL_ECHO_FILE", QByteArray::fromStdString(out));
    ToolLaunch launch;
    launch.program = QV_TOOL_ECHO;
    const std::string cafe = "/home/caf\xC3\xA9/_seq.txt";
    const std::string cyrillic = "/home/\xD0\xB4\xD0\xBE\xD0\xBC/_seq.txt";  // "дом"
    const std::string decomposed = "/home/cafe\xCC\x81/_seq.txt";
    for (const char* text : {"a b", "c;d", "$(x)", "-e", "", "R\xE9sultat"}) {
        launch.arguments.push_back(ToolArgument::Text(text));
    }
    for (const std::string& path : {cafe, cyrillic, decomposed}) {
        launch.arguments.push_back(ToolArgument::Path(path));
    }
    launch.arguments.push_back(tools_test::TextThenPath("--in\xE9=", cafe));
    SystemToolLauncher launcher;
    ASSERT_TRUE(launcher.Launch(launch).ok());
    const QDeadlineTimer deadline(30000);
    while (!std::filesystem::exists(out) && !deadline.hasExpired()) {
        QTest::qWait(20);
    }
    qunsetenv("QV_TOOL_ECHO_FILE");
    EXPECT_EQ(test_support::FileContents(out), "a b\nc;d\n$(x)\n-e\n\nR\xC3\xA9sultat\n" + cafe +
                                                   "\n" + cyrillic + "\n" + decomposed +
                                                   "\n--in\xC3\xA9=" + cafe + "\n");

    ToolLaunch link;
    link.kind = ToolLaunch::Kind::open;
    link.url = "javascript:alert(1)";
    EXPECT_FALSE(launcher.Launch(link).ok());

    // The message names the program and its paths in the program's text.
    ToolLaunch missing;
    missing.program = tools / "caf\xC3\xA9/no-such-program";
    missing.arguments = {ToolArgument::Text("x"), ToolArgument::Path(cafe)};
    EXPECT_EQ(
        launcher.Launch(missing).reason(),
        "Command error: " + (tools / "caf\xE9/no-such-program") + " x /home/caf\xE9/_seq.txt");
}

// A tool may hand its input file on to a program that reads it after the tool has ended, as a
// script that starts a viewer in the background does: the file stays, private to the user,
// until the same tool runs again or the tools object goes at the program's end. A run that does
// not start leaves none.
TEST_F(AppToolsFixture, InputFilesStayUntilTheirToolRunsAgainOrTheEnd) {
    ImportMutationReads(2);
    host.project = project.get();
    host.context.kind = ToolContext::Kind::explorer;
    const CKySeqFrag& read = *project->GetFragmentList()->front();
    host.context.selection = {CObjInfo(read.m_name, read.m_key, objFragment, 0)};
    const std::string handedOn = tools / "handed-on.txt";
    const std::string script = tools / "hand-on.sh";
    WritePrivate(script,
                 "#!/bin/sh\n( sleep 1; cat \"$1\" > \"" + handedOn + ".part\"; mv \"" + handedOn +
                     ".part\" \"" + handedOn + "\" ) &\n",
                 0700);
    WritePrivate(Menu("Hand on.tq"), Unit(9, script, "%1"));
    WritePrivate(Menu("Echo.tq"), Unit(9, QV_TOOL_ECHO, "%1"));
    const auto inputFiles = [this] {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(setup.inputFolder)) {
            files.push_back(entry.path().string());
        }
        std::sort(files.begin(), files.end());
        return files;
    };
    ASSERT_TRUE(inputFiles().empty());
    const auto handedOnText = [&handedOn] {
        const QDeadlineTimer deadline(30000);
        while (!std::filesystem::exists(handedOn) && !deadline.hasExpired()) {
            QTest::qWait(20);
        }
        std::string text = test_support::FileContents(handedOn);
        std::filesystem::remove(handedOn);
        return text;
    };

    // The program's own launcher starts the script, which ends at once; what it started reads
    // the file a second later.
    appTools = std::make_unique<AppTools>(setup, host, user);
    const auto idOf = [this](const std::string& name) {
        for (const auto& tool : appTools->Tree().Root().m_children) {
            if (tool->m_name == name) {
                return tool->m_commandId;
            }
        }
        ADD_FAILURE() << name;
        return std::uint32_t{0};
    };
    const std::uint32_t echo = idOf("Echo");
    const std::uint32_t handOn = idOf("Hand on");
    appTools->ExecuteToolCommand(echo);
    appTools->ExecuteToolCommand(handOn);
    const std::vector<std::string> first = inputFiles();
    ASSERT_EQ(first.size(), 2u);
    for (const std::string& file : first) {
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
    const std::string text = handedOnText();
    EXPECT_NE(text.find(read.m_name), std::string::npos) << text;
    EXPECT_EQ(inputFiles(), first);
    EXPECT_EQ(appTools->KeptInputFiles(), 2u);

    // The same tool again: its new file takes the old one's place; the other tool's stays.
    appTools->ExecuteToolCommand(handOn);
    const std::vector<std::string> second = inputFiles();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(handedOnText(), text);
    std::vector<std::string> replaced;
    std::set_difference(first.begin(), first.end(), second.begin(), second.end(),
                        std::back_inserter(replaced));
    EXPECT_EQ(replaced.size(), 1u);

    // The files go with the tools object, at the program's end.
    appTools.reset();
    EXPECT_TRUE(inputFiles().empty());

    // A tool that cannot start leaves no file.
    WritePrivate(Menu("Echo.tq"), Unit(9, tools / "no-such-program", "%1"));
    appTools = std::make_unique<AppTools>(setup, host, user);
    appTools->Tree();
    appTools->ExecuteToolCommand(44445);
    EXPECT_EQ(host.errors.size(), 1u);
    EXPECT_TRUE(inputFiles().empty());
}

// The application routes the whole range of tool commands to the tools object: a command runs
// the tool on the active frame's input; an id no tool has is disabled as "-No Tool-".
TEST_F(AppToolsFixture, ApplicationRoutesToolCommands) {
    WritePrivate(Menu("Run.tq"), Unit(0, QV_TOOL_ECHO, "first \"second arg\""));
    Start();
    platform::qt::CommandTarget application;
    RouteToolCommands(application, *appTools);
    const platform::qt::CommandRouter router(
        [&] { return std::vector<const platform::qt::CommandTarget*>{&application}; });
    EXPECT_TRUE(router.Update(44445, {}).enabled);
    ASSERT_TRUE(router.Execute(44445));
    ASSERT_EQ(launches->launches.size(), 1u);
    EXPECT_EQ(launches->output, "first\nsecond arg\n");
    const platform::qt::CommandState gone = router.Update(45444, {});
    EXPECT_FALSE(gone.enabled);
    EXPECT_EQ(gone.text, QString("-No Tool-"));
}

// Tool scripts named with letters the program's text lacks ("ж" and "ш" both become "?"), holds
// ("é"), or writes with an accent after its letter: the menu shows each under its own name, and
// each command runs its own script.
TEST_F(AppToolsFixture, ToolsNamedBeyondTheProgramsTextShowTheirNamesAndRunTheirOwnScripts) {
    struct Tool {
        const char* file;   // the script's name, as the file system names it
        const char* shown;  // the menu's text, UTF-8
    };
    const Tool kTools[] = {
        {"\xD0\xB6.sh", "\xD0\xB6"},             // ж
        {"\xD1\x88.sh", "\xD1\x88"},             // ш
        {"Caf\xC3\xA9.sh", "Caf\xC3\xA9"},       // é
        {"Cafe\xCC\x81-2.sh", "Caf\xC3\xA9-2"},  // e and a combining acute accent
    };
    for (const Tool& tool : kTools) {
        // The script says which it is.
        WritePrivate(Menu(tool.file),
                     std::string("#!/bin/sh\nexec '") + QV_TOOL_ECHO + "' '" + tool.file + "'\n",
                     0700);
    }
    Start();
    QMenuBar& bar = *frame->window.menuBar();
    for (const Tool& tool : kTools) {
        const QAction* item = nullptr;
        for (const QAction* action : bar.actions()) {
            if (action->text() == QString::fromUtf8(tool.shown)) {
                item = action;
            }
        }
        ASSERT_NE(item, nullptr) << tool.shown;
        const std::uint32_t id = item->property("qvToolCommand").toUInt();
        ASSERT_NE(id, 0u) << tool.shown;
        appTools->ExecuteToolCommand(id);
        EXPECT_EQ(launches->output, std::string(tool.file) + "\n") << tool.shown;
    }
    EXPECT_TRUE(host.errors.empty());
}

// Counts the menu-change notices it gets, and touches nothing else.
struct CountingReceiver : ToolMenuReceiver {
    void OnToolsMenuChange(QMenu*) override { ++changes; }
    int changes = 0;
};

// The watcher stops with the tools object, whatever it was about to report: a change it saw
// just before the end reaches no frame afterwards. A second tools object over the same folder
// is the witness: once it has reported a later change, the first one's report would have come.
TEST_F(AppToolsFixture, ToolsObjectEndsWithAChangePending) {
    WritePrivate(Menu("First.tq"), Unit(0, "/usr/bin/true", ""));
    Start();
    CountingReceiver counting;
    appTools->RegisterFrame(counting);
    FakeHost witnessHost;
    ScriptedUser witnessUser;
    AppTools witness(setup, witnessHost, witnessUser, std::make_unique<RunningLauncher>());
    QSignalSpy witnessed(&witness, &AppTools::toolsChanged);
    QFileSystemWatcher seen({QFile::decodeName(setup.menuFolder.c_str())});
    QSignalSpy seenChange(&seen, &QFileSystemWatcher::directoryChanged);

    WritePrivate(Menu("Second.tq"), Unit(0, "/usr/bin/true", ""));
    ASSERT_TRUE(seenChange.wait());
    const int before = counting.changes;
    appTools->UnregisterFrame(*frame);
    appTools.reset();

    ASSERT_TRUE(witnessed.count() > 0 || witnessed.wait());
    WritePrivate(Menu("Third.tq"), Unit(0, "/usr/bin/true", ""));
    ASSERT_TRUE(witnessed.count() > 1 || witnessed.wait());
    EXPECT_EQ(counting.changes, before);
}

TEST(SequenceDataDialogTest, OffersTheSelectionOnlyWhenThereIsOneAndSaysWhenItTranslates) {
    SequenceDataDialog plain({false, false, false});
    EXPECT_EQ(plain.windowTitle(), "Sequence Data");
    EXPECT_FALSE(plain.SelectionButton()->isEnabled());
    EXPECT_TRUE(plain.WholeButton()->isChecked());
    EXPECT_EQ(plain.StrandGroup()->title(), "Strand");

    SequenceDataDialog translating({false, true, true});
    EXPECT_TRUE(translating.SelectionButton()->isChecked());
    EXPECT_EQ(translating.StrandGroup()->title(), "Translate Strand");
    translating.ComplementaryButton()->setChecked(true);
    EXPECT_TRUE(translating.Choice().selectionOnly);
    EXPECT_TRUE(translating.Choice().complementary);
}

}  // namespace
