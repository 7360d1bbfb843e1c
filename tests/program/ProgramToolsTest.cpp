// The user tools menu in the running program: a tools folder in the main data folder puts its
// tools into the explorer's and the main frame's menus where those menus mark their place, and
// a tool run from the explorer gets the explorer's selection; without a tools folder the menus
// stay as they are.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/tools/AppTools.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"

namespace {

std::vector<std::string> TwoReads() {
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
    // A start with two reads; `withTools`: the main data folder has a tools folder (of the
    // mode) holding a program that takes the selected read's name, and a link.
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
        }
        app::StartOptions options = folders.Options(TwoReads());
        options.toolLauncher = [this] { return std::make_unique<RecordingLauncher>(launches); };
        application = std::make_unique<app::SequenceApp>(std::move(options));
        frame = program_test::StartWithExplorerList(*application, program_test::Windows::none);
        ASSERT_NE(frame, nullptr);
    }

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
    EXPECT_EQ(launches[0].arguments, (std::vector<std::string>{"-name", read.m_name}));

    // The main frame gives a tool nothing to work on.
    application->SetActiveFrame(application->Frame());
    EXPECT_FALSE(tools.UpdateToolCommand(id).enabled);
    tools.ExecuteToolCommand(id);
    EXPECT_EQ(launches.size(), 1u);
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

TEST_F(ProgramTools, WithoutAToolsFolderTheMenusStayAsTheyAre) {
    Start(false);
    EXPECT_FALSE(application->HasTools());
    EXPECT_EQ(application->Tools(), nullptr);
    EXPECT_EQ(Titles(*frame->menuBar()),
              (std::vector<std::string>{"&Project", "&Edit", "&View", "A&ssemble", "&Help"}));
    EXPECT_TRUE(FindItem(*frame->menuBar(), "A&ssemble")->isEnabled());
    QMenuBar* mainBar = application->Frame()->menuBar();
    EXPECT_EQ(Titles(*mainBar), (std::vector<std::string>{"&File", "&View", "&Window", "&Help"}));
    EXPECT_TRUE(FindItem(*mainBar, "&View")->isEnabled());
}

}  // namespace
