#include "platform/qt/Commands.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::qt::CommandActions;
using platform::qt::CommandId;
using platform::qt::CommandRouter;
using platform::qt::CommandState;
using platform::qt::CommandTarget;

constexpr CommandId kCopy = 57634;
constexpr CommandId kSave = 57603;
constexpr CommandId kAbout = 57664;
constexpr CommandId kViewOnly = 33001;
constexpr CommandId kNobody = 33002;
constexpr CommandId kFirstTool = 44444;
constexpr CommandId kLastTool = 45444;

// A frame with two views, of which one is active, and its own commands; all frames share the
// application's target. Every handler records who ran it.
class Frame {
public:
    Frame(std::string name, const CommandTarget& application, std::vector<std::string>& log)
        : name_(std::move(name)) {
        // Only the first view copies; the frame saves.
        views_[0].OnCommand(kCopy, [&log, this] { log.push_back(name_ + ".view1 copy"); });
        views_[1].OnCommand(kViewOnly, [&log, this] { log.push_back(name_ + ".view2 only"); });
        target_.OnCommand(kSave, [&log, this] { log.push_back(name_ + " save"); });
        target_.OnCommand(kCopy, [&log, this] { log.push_back(name_ + " copy"); });
        target_.OnUpdate(kSave, [this](CommandState& state) {
            state.enabled = modified;
            state.checked = false;
        });
        window.setWindowTitle(QString::fromStdString(name_));
        actions = new CommandActions(
            CommandRouter([this, &application] {
                return std::vector<const CommandTarget*>{ActiveView(), &target_, &application};
            }),
            &window);
        for (CommandId id : {kCopy, kSave, kAbout, kViewOnly, kNobody, kFirstTool}) {
            actions->Add(id, QString::number(id));
        }
    }

    void Activate(int view) { active_ = view; }
    const CommandTarget* ActiveView() const {
        return active_ < 0 ? nullptr : &views_[static_cast<std::size_t>(active_)];
    }
    void Trigger(CommandId id) { actions->Find(id)->trigger(); }

    bool modified = false;
    QMainWindow window;
    CommandActions* actions = nullptr;  // owned by the window

private:
    std::string name_;
    CommandTarget views_[2];
    CommandTarget target_;
    int active_ = 0;
};

class CommandsTest : public ::testing::Test {
protected:
    CommandsTest() {
        application.OnCommand(kAbout, [this] { log.push_back("application about"); });
        application.OnCommand(kCopy, [this] { log.push_back("application copy"); });
        application.OnCommandRange(kFirstTool, kLastTool, [this](CommandId id) {
            log.push_back("application tool " + std::to_string(id - kFirstTool));
        });
        application.OnUpdateRange(kFirstTool, kLastTool, [this](CommandId, CommandState& state) {
            state.enabled = toolsEnabled;
            state.text = QStringLiteral("Tool");
        });
    }

    std::vector<std::string> log;
    bool toolsEnabled = true;
    CommandTarget application;
};

TEST_F(CommandsTest, ACommandReachesTheActiveViewThenItsFrameThenTheApplication) {
    Frame explorer("explorer", application, log);
    Frame main("main", application, log);
    struct Case {
        Frame* frame;
        int activeView;  // -1: none
        CommandId id;
        const char* handledBy;
    };
    const Case cases[] = {
        {&explorer, 0, kCopy, "explorer.view1 copy"},
        {&explorer, 1, kCopy, "explorer copy"},  // the second view does not copy
        {&main, 0, kCopy, "main.view1 copy"},
        {&main, -1, kCopy, "main copy"},
        {&main, 1, kViewOnly, "main.view2 only"},
        {&explorer, 0, kSave, "explorer save"},
        {&main, 1, kAbout, "application about"},
        {&explorer, 0, kFirstTool, "application tool 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handledBy);
        explorer.modified = main.modified = true;
        c.frame->Activate(c.activeView);
        log.clear();
        c.frame->Trigger(c.id);
        EXPECT_EQ(log, std::vector<std::string>{c.handledBy});
    }
}

TEST_F(CommandsTest, UpdateHandlersEnableAndCheckTheActions) {
    Frame explorer("explorer", application, log);
    Frame main("main", application, log);
    explorer.modified = true;
    explorer.Activate(1);  // the view that has no copy handler; the frame has one
    explorer.actions->UpdateAll();
    main.actions->UpdateAll();
    // Save follows each frame's own modified flag.
    EXPECT_TRUE(explorer.actions->Find(kSave)->isEnabled());
    EXPECT_FALSE(main.actions->Find(kSave)->isEnabled());
    // Handled somewhere along the route: enabled; handled nowhere: disabled.
    EXPECT_TRUE(explorer.actions->Find(kCopy)->isEnabled());
    EXPECT_TRUE(explorer.actions->Find(kViewOnly)->isEnabled());
    EXPECT_FALSE(main.actions->Find(kViewOnly)->isEnabled());  // its active view is the first
    EXPECT_FALSE(explorer.actions->Find(kNobody)->isEnabled());
    // A range handler of the application sets text too.
    EXPECT_EQ(explorer.actions->Find(kFirstTool)->text(), QStringLiteral("Tool"));

    // Checks come and go with the handler's word.
    CommandTarget checker;
    bool checked = true;
    checker.OnUpdate(kNobody, [&](CommandState& state) { state.checked = checked; });
    CommandRouter router([&] { return std::vector<const CommandTarget*>{nullptr, &checker}; });
    QMainWindow window;
    auto* actions = new CommandActions(std::move(router), &window);
    QAction* action = actions->Add(kNobody, QStringLiteral("Check"));
    actions->UpdateAll();
    EXPECT_TRUE(action->isChecked());
    checked = false;
    actions->UpdateAll();
    EXPECT_FALSE(action->isChecked());
}

TEST_F(CommandsTest, ACommandThatIsDisabledByNowDoesNotRun) {
    Frame explorer("explorer", application, log);
    explorer.actions->UpdateAll();
    ASSERT_TRUE(explorer.actions->Find(kFirstTool)->isEnabled());
    // The state changed since the last update (a key pressed before the idle timer ran).
    toolsEnabled = false;
    explorer.Trigger(kFirstTool);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(explorer.actions->Find(kFirstTool)->isEnabled());
}

TEST_F(CommandsTest, RunAndStateOfAskTheUpdateHandlerFirst) {
    Frame explorer("explorer", application, log);
    // Save is enabled only while modified: its update handler decides at once, not at the next
    // idle round.
    explorer.modified = true;
    EXPECT_TRUE(explorer.actions->StateOf(kSave).enabled);
    explorer.modified = false;
    EXPECT_FALSE(explorer.actions->StateOf(kSave).enabled);
    EXPECT_FALSE(explorer.actions->Run(kSave));
    EXPECT_TRUE(log.empty());
    explorer.modified = true;
    EXPECT_TRUE(explorer.actions->Run(kSave));
    EXPECT_EQ(log, std::vector<std::string>{"explorer save"});
    // A range handler's text; an id without an action is disabled and never runs.
    EXPECT_EQ(explorer.actions->StateOf(kFirstTool).text, QStringLiteral("Tool"));
    EXPECT_FALSE(explorer.actions->StateOf(kLastTool).enabled);
    EXPECT_FALSE(explorer.actions->Run(kLastTool));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(CommandsTest, WithoutDisablingUnhandledCommandsAnActionKeepsItsState) {
    CommandRouter router([this] { return std::vector<const CommandTarget*>{&application}; },
                         /*disableUnhandled=*/false);
    EXPECT_TRUE(router.Update(kNobody, CommandState{true, true, std::nullopt}).enabled);
    EXPECT_TRUE(router.Update(kNobody, CommandState{true, true, std::nullopt}).checked);
    EXPECT_FALSE(router.Execute(kNobody));
    EXPECT_TRUE(router.Execute(kAbout));
}

TEST_F(CommandsTest, AMenuIsBroughtUpToDateBeforeItShowsAndToolbarsWhileIdle) {
    Frame explorer("explorer", application, log);
    QMenu* file = explorer.window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(explorer.actions->Find(kSave));
    QMenu* tools = file->addMenu(QStringLiteral("&Tools"));
    tools->addAction(explorer.actions->Find(kFirstTool));
    explorer.actions->WatchMenu(file);
    explorer.actions->Find(kFirstTool)->setEnabled(true);

    explorer.modified = true;
    explorer.actions->Find(kSave)->setEnabled(false);
    emit file->aboutToShow();
    EXPECT_TRUE(explorer.actions->Find(kSave)->isEnabled());
    // The submenu is brought up to date when it shows itself.
    toolsEnabled = false;
    emit tools->aboutToShow();
    EXPECT_FALSE(explorer.actions->Find(kFirstTool)->isEnabled());

    // While the frame shows, the idle timer does the same.
    explorer.window.show();
    explorer.modified = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !explorer.actions->Find(kSave)->isEnabled(); }, 2000));
}

// Two frames in one window area: only the one in front brings its actions up to date while idle;
// the one behind waits until it comes to the front, so that a hundred open windows cost the idle
// time of one.
TEST_F(CommandsTest, OnlyTheFrameInFrontOfAWindowAreaIsBroughtUpToDateWhileIdle) {
    QMdiArea area;  // destroyed after the frames, whose windows leave it first
    Frame front("front", application, log);
    Frame behind("behind", application, log);
    QMdiSubWindow* behindWindow = area.addSubWindow(&behind.window);
    area.addSubWindow(&front.window);
    area.show();
    behindWindow->show();
    front.window.parentWidget()->show();
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(front.window.parentWidget()));
    ASSERT_EQ(area.currentSubWindow()->widget(), &front.window);
    QAction* frontSave = front.actions->Find(kSave);
    QAction* behindSave = behind.actions->Find(kSave);
    frontSave->setEnabled(false);
    behindSave->setEnabled(false);
    front.modified = true;
    behind.modified = true;

    // Two idle rounds of the frame in front: the one behind has had as many.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frontSave->isEnabled(); }, 2000));
    front.modified = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frontSave->isEnabled(); }, 2000));
    EXPECT_FALSE(behindSave->isEnabled());

    // In front, it catches up.
    area.setActiveSubWindow(behindWindow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return behindSave->isEnabled(); }, 2000));
}

}  // namespace
