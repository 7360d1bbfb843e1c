// The user tools menu in the running program: a tools folder in the main data folder puts its
// tools into the explorer's and the main frame's menus where those menus mark their place, and
// a tool run from the explorer gets the explorer's selection; without a tools folder the menus
// stay as they are until a tool is dropped into the folder the first start makes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/model/PrivateFolder.h"
#include "app/model/RunFolder.h"
#include "app/tools/AppTools.h"
#include "app/tools/SequenceDataDialog.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "fragwin/frame/FragmentFrame.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app_tools_model/ToolArgumentTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDataFolder.h"

using app::AppTools;
using app::SequenceDataDialog;
using app::ToolArgument;
using app::ToolLaunch;
using app::ToolLauncher;

namespace {

// The two reads the program starts with; a missing test data folder stops the case.
std::vector<std::string> TwoReads() {
    test_support::RequireTestData();
    return {std::string(QV_TESTDATA_DIR) + "/mutations/000256_11cF.scf",
            std::string(QV_TESTDATA_DIR) + "/mutations/000256_11cR.scf"};
}

void WritePrivate(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    test_support::WriteFile(path, text);
    ::chmod(path.c_str(), 0600);
}

// Records what the tools would start.
class RecordingLauncher final : public ToolLauncher {
public:
    explicit RecordingLauncher(std::vector<ToolLaunch>& launches) : launches_(launches) {}
    platform::Status Launch(const ToolLaunch& launch) override {
        launches_.push_back(launch);
        return platform::Done{};
    }

private:
    std::vector<ToolLaunch>& launches_;
};

// The texts of a menu's items.
std::vector<std::string> Titles(const QWidget& menu) {
    std::vector<std::string> titles;
    for (const QAction* action : menu.actions()) {
        titles.push_back(action->isSeparator() ? "--" : action->text().toStdString());
    }
    return titles;
}

QAction* FindItem(const QWidget& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

class ProgramTools : public ::testing::Test {
protected:
    // A start with two reads and every window the program registers; `withTools`: the main
    // data folder has a tools folder (of the mode) holding a program that takes the selected
    // read's name, and a link; `withSequenceTool` adds a tool that takes one sequence as FASTA
    // with its range.
    void Start(bool withTools, mode_t toolsMode = 0700) {
        if (withTools) {
            const std::string tools = folders.mainDir() + "/Tools";
            std::filesystem::create_directories(tools + "/Menu");
            ::chmod(tools.c_str(), toolsMode);
            ::chmod((tools + "/Menu").c_str(), 0700);
            WritePrivate(tools + "/Menu/Echo.tq",
                         "[ToolUnitShortcut]\r\nInputType=9\r\nTarget=" QV_TOOL_ECHO
                         "\r\nDescription=Echo\r\nCommand=-name %2\r\n");
            WritePrivate(tools + "/Menu/Site.url",
                         "[InternetShortcut]\r\nURL=https://example.org/\r\n");
            if (withSequenceTool) {
                WritePrivate(tools + "/Menu/Range.tq",
                             "[ToolUnitShortcut]\r\nInputType=17\r\nTarget=" QV_TOOL_ECHO
                             "\r\nDescription=Range\r\nCommand=%1 %2 %3 %4\r\n");
            }
        }
        app::StartOptions options = folders.Options(TwoReads());
        options.toolLauncher = [this] { return std::make_unique<RecordingLauncher>(launches); };
        application = std::make_unique<app::SequenceApp>(std::move(options));
        frame = program_test::StartWithExplorerList(*application);
        ASSERT_NE(frame, nullptr);
    }

    // The explorer's list row of the read.
    const CObjInfo* ListEntryOf(const CKySeqFrag& read) const {
        for (int row = 0; row < frame->List().Model().rowCount(); ++row) {
            const CObjInfo* object = frame->List().Model().List().GetObjectAt(row);
            if (object != nullptr && object->m_id == read.m_key) {
                return object;
            }
        }
        return nullptr;
    }

    // Makes the window the active one, as the user's click does.
    static bool Activate(QWidget& window) {
        window.activateWindow();
        return app_test::ProcessEventsUntil(
            [&window] { return QApplication::activeWindow() == &window; });
    }

    // The tool item of the main frame's menu bar, enabled as the active frame's input allows
    // (brought up to date while the program is idle).
    QAction* EnabledMainFrameTool(const QString& name) {
        QMenuBar* bar = application->Frame()->menuBar();
        const bool enabled = app_test::ProcessEventsUntil([&] {
            QAction* item = FindItem(*bar, name);
            return item != nullptr && item->isEnabled();
        });
        return enabled ? FindItem(*bar, name) : nullptr;
    }

    // Runs the Range tool from the main frame's menu bar, taking the selection in the
    // "Sequence Data" dialog; what it started, and the input file's text.
    std::pair<std::vector<ToolArgument>, std::string> RunRangeTool() {
        QAction* range = EnabledMainFrameTool("Range");
        if (range == nullptr) {
            ADD_FAILURE() << "the Range tool stays disabled";
            return {};
        }
        bool asked = false;
        test_support::ModalAnswer answer([&asked](QWidget& modal) {
            if (auto* dialog = dynamic_cast<SequenceDataDialog*>(&modal)) {
                asked = true;
                EXPECT_TRUE(dialog->Choice().selectionOnly);  // the selection is proposed
                dialog->accept();
            }
        });
        const std::size_t before = launches.size();
        range->trigger();
        EXPECT_TRUE(asked);
        if (launches.size() != before + 1) {
            ADD_FAILURE() << "the Range tool started nothing";
            return {};
        }
        const std::vector<ToolArgument> arguments = launches.back().arguments;
        if (arguments.empty()) {
            return {};
        }
        return {arguments, test_support::FileContents(tools_test::PathOf(arguments[0]))};
    }

    bool withSequenceTool = false;
    app_test::AppFolders folders;
    std::vector<ToolLaunch> launches;
    std::unique_ptr<app::SequenceApp> application;
    explorer::CExplorerFrame* frame = nullptr;
};

TEST_F(ProgramTools, ToolsShowInBothFramesWhereTheirMenusMarkThePlace) {
    Start(true);
    ASSERT_TRUE(application->HasTools());
    EXPECT_TRUE(application->GetAppTools()->Refusal().empty());

    // The explorer: after Assemble, before Help; the marked menu is usable again.
    EXPECT_EQ(Titles(*frame->menuBar()),
              (std::vector<std::string>{"&Project", "&Edit", "&View", "A&ssemble", "Echo", "Site",
                                        "&Help"}));
    EXPECT_TRUE(FindItem(*frame->menuBar(), "A&ssemble")->isEnabled());
    // The main frame: after View, before Window and Help.
    QMenuBar* mainBar = application->Frame()->menuBar();
    EXPECT_EQ(Titles(*mainBar),
              (std::vector<std::string>{"&File", "&View", "Echo", "Site", "&Window", "&Help"}));
    EXPECT_TRUE(FindItem(*mainBar, "&View")->isEnabled());
    // A tool at the top of a menu bar shows its whole name there.
    for (QMenuBar* bar : {frame->menuBar(), mainBar}) {
        QAction* echo = FindItem(*bar, "Echo");
        ASSERT_NE(echo, nullptr);
        EXPECT_GE(bar->actionGeometry(echo).width(),
                  bar->fontMetrics().horizontalAdvance(QStringLiteral("Echo")));
    }

    // A popup of the explorer gets the tools at its end, once however often it is prepared.
    QMenu popup;
    popup.addAction("&Open");
    application->Tools()->PreparePopup(*frame, popup);
    application->Tools()->PreparePopup(*frame, popup);
    EXPECT_EQ(Titles(popup), (std::vector<std::string>{"&Open", "Echo", "Site"}));
}

TEST_F(ProgramTools, AToolRunFromTheExplorerGetsItsSelection) {
    Start(true);
    QAction* echo = FindItem(*frame->menuBar(), "Echo");
    ASSERT_NE(echo, nullptr);
    const std::uint32_t id = echo->property("qvToolCommand").toUInt();
    AppTools& tools = *application->GetAppTools();
    application->SetActiveFrame(frame);

    // The list is the pane the user works in (the start's focus changes settled first).
    app_test::ProcessEventsUntil([] { return false; }, 200);
    frame->List().CurrentView()->setFocus();
    frame->SetActivePane(explorer::CExplorerFrame::Pane::list);

    // Nothing selected: the tool that needs a read is disabled and starts nothing.
    EXPECT_FALSE(tools.UpdateToolCommand(id).enabled);
    EXPECT_FALSE(echo->isEnabled());
    tools.ExecuteToolCommand(id);
    EXPECT_TRUE(launches.empty());

    // One read selected in the list: the tool gets its name.
    const CKySeqFrag& read = *application->GetProject()->GetFragmentList()->front();
    const CObjInfo* entry = nullptr;
    for (int row = 0; row < frame->List().Model().rowCount(); ++row) {
        const CObjInfo* object = frame->List().Model().List().GetObjectAt(row);
        if (object != nullptr && object->m_id == read.m_key) {
            entry = object;
        }
    }
    ASSERT_NE(entry, nullptr);
    frame->SelectListItems({entry});
    EXPECT_TRUE(tools.UpdateToolCommand(id).enabled);
    // The item at the top of the menu bar follows the selection while the program is idle.
    // (The tools' items are made anew whenever the tools folder changes: looked up again.)
    const auto echoItem = [this] { return FindItem(*frame->menuBar(), "Echo"); };
    ASSERT_TRUE(app_test::ProcessEventsUntil([&] { return echoItem()->isEnabled(); }));
    echo = echoItem();
    echo->trigger();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].program, QV_TOOL_ECHO);
    EXPECT_EQ(launches[0].arguments, (std::vector<ToolArgument>{ToolArgument::Text("-name"),
                                                                ToolArgument::Text(read.m_name)}));

    // The main frame gives a tool nothing to work on.
    application->SetActiveFrame(application->Frame());
    EXPECT_FALSE(tools.UpdateToolCommand(id).enabled);
    tools.ExecuteToolCommand(id);
    EXPECT_EQ(launches.size(), 1u);
}

// Tools run from the main frame's Tools items take what its current window shows: a read
// window's working read with the bases selected in its chromatogram, a contig window its
// consensus without gaps with the columns selected counted in it.
TEST_F(ProgramTools, AToolRunFromAReadOrContigWindowGetsItsSequenceAndSelection) {
    withSequenceTool = true;
    Start(true);
    CKySeqProject& project = *application->GetProject();
    const CKySeqFrag& read = *project.GetFragmentList()->front();
    app_test::ProcessEventsUntil([] { return false; }, 200);
    frame->List().CurrentView()->setFocus();
    frame->SetActivePane(explorer::CExplorerFrame::Pane::list);
    frame->SelectListItems({ListEntryOf(read)});
    ASSERT_TRUE(frame->RunCommand(app::cmd::kOpen));
    QMdiArea* area = application->Frame()->MdiArea();
    ASSERT_EQ(area->subWindowList().size(), 1);
    auto* readWindow = dynamic_cast<fragwin::CFragmentFrame*>(area->subWindowList()[0]->widget());
    ASSERT_NE(readWindow, nullptr);
    readWindow->ChromPane()->SetSelection(10, 29);
    ASSERT_TRUE(Activate(*application->Frame()));

    // The read window: its read, bases 11 to 30.
    auto [arguments, input] = RunRangeTool();
    ASSERT_EQ(arguments.size(), 4u);
    EXPECT_EQ(std::vector<ToolArgument>(arguments.begin() + 1, arguments.end()),
              (std::vector<ToolArgument>{ToolArgument::Text(read.m_name), ToolArgument::Text("10"),
                                         ToolArgument::Text("30")}));
    EXPECT_EQ(input, ">" + read.m_name + "\n" + read.m_sequence.substr(10, 20));

    // The two reads assembled; their contig opened from the explorer's list.
    readWindow->SkipNextSaveQuestion();
    area->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Activate(*frame));
    contigwin::CContigFrame* contigWindow =
        program_test::AssembleAndOpenContig(*application, *frame);
    ASSERT_NE(contigWindow, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 1);
    const CKyContig& contig = contigWindow->Document().Copy().Contig();
    // Columns 41 to 70 selected (the model's tests count gapped columns in the consensus).
    const std::int32_t first = 40;
    const std::int32_t end = first + 30;
    contigwin::CContigAlignmentView& alignment = contigWindow->Alignment();
    alignment.SetSelection(first, end, false);
    ASSERT_TRUE(Activate(*application->Frame()));

    std::tie(arguments, input) = RunRangeTool();
    ASSERT_EQ(arguments.size(), 4u);
    std::string ungapped = contig.m_consensus.substr(static_cast<std::size_t>(first), 30);
    std::erase(ungapped, '-');
    const std::int32_t start = contig.GappedToUngapped(first);
    EXPECT_EQ(std::vector<ToolArgument>(arguments.begin() + 1, arguments.end()),
              (std::vector<ToolArgument>{
                  ToolArgument::Text(contig.m_name), ToolArgument::Text(std::to_string(start)),
                  ToolArgument::Text(std::to_string(contig.GappedToUngapped(end)))}));
    EXPECT_EQ(input, ">" + contig.m_name + "\n" + ungapped);
    contigWindow->SkipNextSaveQuestion();
}

// What the program hands to other programs, a tool's input file and the file of the objects
// copied out of the explorer, lies in a folder of this run, private to the user, which goes when
// the program ends. A start removes what runs that ended left behind, never the files of a
// program that still runs (on another display).
TEST_F(ProgramTools, WhatItHandsOnGoesAtItsEndAndWhatEndedRunsLeftAtTheNextStart) {
    const platform::Result<std::string> privateFolder =
        app::PrivateProgramFolder(folders.runtimeDir());
    ASSERT_TRUE(privateFolder) << privateFolder.reason();
    const std::filesystem::path ended = privateFolder.value() + "/run-ended1";
    std::filesystem::create_directories(ended);
    test_support::WriteFile((ended / "_seq-abcdef.txt").string(), "ACGT");
    auto running = app::RunFolder::Make(privateFolder.value());
    ASSERT_TRUE(running) << running.reason();
    WritePrivate(folders.mainDir() + "/Tools/Menu/File.tq",
                 "[ToolUnitShortcut]\r\nInputType=9\r\nTarget=" QV_TOOL_ECHO
                 "\r\nDescription=File\r\nCommand=%1\r\n");
    Start(true);
    EXPECT_FALSE(std::filesystem::exists(ended));
    EXPECT_TRUE(std::filesystem::exists(running.value()->Path()));
    const platform::Result<std::string> own = application->TransferFolder();
    ASSERT_TRUE(own) << own.reason();
    EXPECT_EQ(std::filesystem::path(own.value()).parent_path(), privateFolder.value());

    // A read selected in the explorer's list goes to a tool and is copied.
    const CKySeqFrag& read = *application->GetProject()->GetFragmentList()->front();
    app_test::ProcessEventsUntil([] { return false; }, 200);
    frame->List().CurrentView()->setFocus();
    frame->SetActivePane(explorer::CExplorerFrame::Pane::list);
    frame->SelectListItems({ListEntryOf(read)});
    application->SetActiveFrame(frame);
    AppTools& tools = *application->GetAppTools();
    std::uint32_t id = 0;
    for (const auto& tool : tools.Tree().Root().m_children) {
        if (tool->m_name == "File") {
            id = tool->m_commandId;
        }
    }
    tools.ExecuteToolCommand(id);
    ASSERT_EQ(launches.size(), 1u);
    ASSERT_EQ(launches[0].arguments.size(), 1u);
    const std::string input = tools_test::PathOf(launches[0].arguments[0]);
    EXPECT_EQ(std::filesystem::path(input).parent_path(), own.value());
    struct stat info {};
    ASSERT_EQ(::stat(input.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(frame->RunCommand(app::cmd::kCopy));
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->urls().size(), 1);
    const std::filesystem::path dropped = copied->urls().front().toLocalFile().toStdString();
    EXPECT_EQ(dropped.parent_path().parent_path(), own.value());
    EXPECT_TRUE(std::filesystem::exists(dropped));
    QApplication::clipboard()->clear();

    program_test::EndWithoutSaving(*application);
    ASSERT_TRUE(application->ExitInstance());
    EXPECT_FALSE(std::filesystem::exists(own.value()));
    EXPECT_TRUE(std::filesystem::exists(running.value()->Path()));
}

// The explorer's tools follow the explorer's selection again once a read window has been the
// active one: leaving the main frame does not forget the explorer that was entered.
TEST_F(ProgramTools, TheExplorersToolsFollowItAgainAfterAReadWindowWasActive) {
    Start(true);
    const CKySeqFrag& read = *application->GetProject()->GetFragmentList()->front();
    app_test::ProcessEventsUntil([] { return false; }, 200);
    ASSERT_TRUE(Activate(*frame));
    frame->List().CurrentView()->setFocus();
    frame->SetActivePane(explorer::CExplorerFrame::Pane::list);
    frame->SelectListItems({ListEntryOf(read)});
    ASSERT_TRUE(frame->RunCommand(app::cmd::kOpen));
    ASSERT_TRUE(Activate(*application->Frame()));
    EXPECT_EQ(application->ActiveFrame(), application->Frame());

    ASSERT_TRUE(Activate(*frame));
    EXPECT_EQ(application->ActiveFrame(), frame);
    frame->SelectListItems({ListEntryOf(read)});
    const auto echoItem = [this] { return FindItem(*frame->menuBar(), "Echo"); };
    ASSERT_TRUE(app_test::ProcessEventsUntil([&] { return echoItem()->isEnabled(); }));
    echoItem()->trigger();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].arguments, (std::vector<ToolArgument>{ToolArgument::Text("-name"),
                                                                ToolArgument::Text(read.m_name)}));
}

// A right click on the list's selection shows the tools at the end of the object's menu.
TEST_F(ProgramTools, TheListsContextMenuOffersTheTools) {
    Start(true);
    app_test::ProcessEventsUntil([] { return false; }, 200);
    QAbstractItemView* view = frame->List().CurrentView();
    view->setFocus();
    frame->SetActivePane(explorer::CExplorerFrame::Pane::list);
    frame->SelectListItems({frame->List().Model().List().GetObjectAt(0)});

    std::vector<std::string> shown;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = Titles(*popup);
            popup->close();
        }
    });
    closer.start();
    emit view->customContextMenuRequested(QPoint(1, 1));
    closer.stop();

    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "&Open");
    EXPECT_EQ(std::vector<std::string>(shown.end() - 2, shown.end()),
              (std::vector<std::string>{"Echo", "Site"}));
}

// A tools folder others may write to is not used: the user is told, the menus stay as they are.
TEST_F(ProgramTools, AToolsFolderOthersMayChangeIsRefused) {
    test_support::MessageBoxAnswer answer(QMessageBox::Ok);
    Start(true, 0777);
    ASSERT_NE(application->GetAppTools(), nullptr);
    EXPECT_FALSE(application->GetAppTools()->Refusal().empty());
    ASSERT_EQ(answer.shown.size(), 1u);
    EXPECT_NE(answer.shown[0].text.find("may be changed by other users"), std::string::npos);
    EXPECT_EQ(Titles(*frame->menuBar()),
              (std::vector<std::string>{"&Project", "&Edit", "&View", "A&ssemble", "&Help"}));
    EXPECT_TRUE(FindItem(*frame->menuBar(), "A&ssemble")->isEnabled());
}

// A user whose folders lie under a name beyond ASCII drops a tool into the Tools folder the
// first start made and runs it from the explorer's menu: the tool gets its input file's path as
// the file system names it, finds the file and reads what the program wrote; the words of its
// command line that are text (the profile's, the read's name) reach it as their characters.
class ProgramToolsInTheUsersFolders : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Homes, ProgramToolsInTheUsersFolders,
                         ::testing::Values("caf\xC3\xA9",
                                           // "домашняя"
                                           "\xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB0\xD1\x88"
                                           "\xD0\xBD\xD1\x8F\xD1\x8F",
                                           // "café" written with a combining accent
                                           "cafe\xCC\x81"));

TEST_P(ProgramToolsInTheUsersFolders, AToolReadsTheInputFileItIsGiven) {
    const test_support::TempFolder root;
    const std::string home = root / GetParam();
    const std::string runtime = home + "/runtime";
    std::filesystem::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    const test_support::ScopedVariable homeVariable("HOME", home.c_str());
    const test_support::ScopedVariable dataHome("XDG_DATA_HOME", (home + "/.local/share").c_str());
    const test_support::ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.c_str());

    // The user's first start, with the program's own launcher.
    const app_test::AppFolders folders;
    app::StartOptions options = folders.Options(TwoReads());
    options.mainDataFolder.clear();
    options.runtimeFolder.clear();
    app::SequenceApp application(std::move(options));
    explorer::CExplorerFrame* frame = program_test::StartWithExplorerList(application);
    ASSERT_NE(frame, nullptr);
    const std::string tools = home + "/.local/share/Orrinvale/Quorvane/Tools";
    ASSERT_EQ(application.GetAppTools()->Refusal(), "");

    // The tool writes down, beside itself, its arguments and what it read of its input file (or
    // that it found none to read).
    WritePrivate(tools + "/record.sh", R"(#!/bin/sh
for argument in "$@"; do printf '%s\n' "$argument"; done > "$0.part"
input=${1#--in=}
if [ -r "$input" ]; then cat "$input"; else echo 'no input'; fi > "$0.input"
mv "$0.part" "$0.arguments"
)");
    ::chmod((tools + "/record.sh").c_str(), 0700);
    const std::string record = tools + "/record.sh";
    WritePrivate(tools + "/Menu/Record.tq",
                 "[ToolUnitShortcut]\r\nInputType=9\r\nTarget=~record.sh\r\n"
                 "Description=Record\r\nCommand=--in=%1 --title=R\xE9sultat %2\r\n");
    const auto recordItem = [frame] { return FindItem(*frame->menuBar(), "Record"); };
    ASSERT_TRUE(app_test::ProcessEventsUntil([&] { return recordItem() != nullptr; }));

    // A read selected in the explorer's list, the tool run from its item in the menu bar.
    const CKySeqFrag& read = *application.GetProject()->GetFragmentList()->front();
    app_test::ProcessEventsUntil([] { return false; }, 200);
    frame->List().CurrentView()->setFocus();
    frame->SetActivePane(explorer::CExplorerFrame::Pane::list);
    ASSERT_GE(frame->List().SelectAndFocus(program_test::RowOf(*frame, read.m_key)), 0);
    application.SetActiveFrame(frame);
    ASSERT_TRUE(app_test::ProcessEventsUntil([&] { return recordItem()->isEnabled(); }));
    recordItem()->trigger();
    ASSERT_TRUE(app_test::ProcessEventsUntil(
        [&] { return std::filesystem::exists(record + ".arguments"); }, 30000));

    const std::string readByTool = test_support::FileContents(record + ".input");
    EXPECT_EQ(readByTool.rfind("LOCUS", 0), 0u) << readByTool;
    const platform::Result<std::string> runFolder = application.TransferFolder();
    ASSERT_TRUE(runFolder) << runFolder.reason();
    const std::string arguments = test_support::FileContents(record + ".arguments");
    ASSERT_EQ(arguments.rfind("--in=" + runFolder.value() + "/_molgbk-", 0), 0u) << arguments;
    const std::string input = arguments.substr(5, arguments.find('\n') - 5);
    EXPECT_EQ(arguments, "--in=" + input + "\n--title=R\xC3\xA9sultat\n" + read.m_name + "\n");
    EXPECT_EQ(readByTool, test_support::FileContents(input));
}

// A first start makes the tools folder and its menu folder, private to the user, with no tools
// in the menus yet; a tool dropped into the menu folder then shows in both frames' menus.
TEST_F(ProgramTools, AFirstStartMakesTheToolsFoldersAndADroppedToolShows) {
    Start(false);
    ASSERT_TRUE(application->HasTools());
    ASSERT_NE(application->Tools(), nullptr);
    const std::string tools = folders.mainDir() + "/Tools";
    for (const std::string& folder : {tools, tools + "/Menu"}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    EXPECT_EQ(Titles(*frame->menuBar()),
              (std::vector<std::string>{"&Project", "&Edit", "&View", "A&ssemble", "&Help"}));
    EXPECT_TRUE(FindItem(*frame->menuBar(), "A&ssemble")->isEnabled());
    QMenuBar* mainBar = application->Frame()->menuBar();
    EXPECT_EQ(Titles(*mainBar), (std::vector<std::string>{"&File", "&View", "&Window", "&Help"}));
    EXPECT_TRUE(FindItem(*mainBar, "&View")->isEnabled());

    WritePrivate(tools + "/Menu/Echo.tq",
                 "[ToolUnitShortcut]\r\nInputType=9\r\nTarget=" QV_TOOL_ECHO
                 "\r\nDescription=Echo\r\nCommand=-name %2\r\n");
    EXPECT_TRUE(app_test::ProcessEventsUntil(
        [&] { return FindItem(*frame->menuBar(), "Echo") != nullptr; }));
    EXPECT_TRUE(
        app_test::ProcessEventsUntil([&] { return FindItem(*mainBar, "Echo") != nullptr; }));
}

}  // namespace
