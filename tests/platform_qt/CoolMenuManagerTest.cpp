// The hook chain on a window and the menu manager that hooks a frame to give every command its
// one image in menus and on toolbars alike.

#include <gtest/gtest.h>

#include <QActionEvent>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/CommandMenus.h"
#include "platform/qt/Commands.h"
#include "platform/qt/CoolMenuManager.h"
#include "platform/qt/SubclassWnd.h"

namespace cool_menu_manager_test {

using platform::qt::CCoolMenuManager;
using platform::qt::CommandActions;
using platform::qt::CommandId;
using platform::qt::CommandImage;
using platform::qt::CommandMenuBuilder;
using platform::qt::CommandRouter;
using platform::qt::CommandTarget;
using platform::qt::CSubclassWnd;
using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::Submenu;
using platform::qt::ToolButtonSpec;

// A hook that writes down the events of one type it sees, and consumes them when told to.
class RecordingHook final : public CSubclassWnd {
public:
    RecordingHook(std::string name, std::vector<std::string>& seen)
        : name_(std::move(name)), seen_(seen) {}
    bool consume = false;

protected:
    bool WindowProc(QEvent& event) override {
        if (event.type() != QEvent::User) {
            return CSubclassWnd::WindowProc(event);
        }
        seen_.push_back(name_);
        return consume || CSubclassWnd::WindowProc(event);
    }

private:
    std::string name_;
    std::vector<std::string>& seen_;
};

// A window that writes down the events of that type that reach it.
class RecordingWindow final : public QWidget {
public:
    explicit RecordingWindow(std::vector<std::string>& seen) : seen_(seen) {}

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            seen_.push_back("window");
        }
        return QWidget::event(event);
    }

private:
    std::vector<std::string>& seen_;
};

std::vector<std::string> Deliver(QWidget& window, std::vector<std::string>& seen) {
    seen.clear();
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&window, &event);
    return seen;
}

TEST(SubclassWnd, HooksFormAChainNewestFirstAndLeaveItInAnyOrder) {
    using Lines = std::vector<std::string>;
    std::vector<std::string> seen;
    RecordingWindow window(seen);
    RecordingHook older("older", seen);
    RecordingHook newer("newer", seen);
    older.Attach(&window);
    newer.Attach(&window);
    EXPECT_EQ(Deliver(window, seen), (Lines{"newer", "older", "window"}));

    // A hook that consumes an event keeps it from the older hooks and the window.
    newer.consume = true;
    EXPECT_EQ(Deliver(window, seen), (Lines{"newer"}));
    newer.consume = false;

    // The older hook leaves while the newer stays; then the newer leaves too.
    older.Attach(nullptr);
    EXPECT_EQ(older.Window(), nullptr);
    EXPECT_EQ(Deliver(window, seen), (Lines{"newer", "window"}));
    newer.Attach(nullptr);
    newer.Attach(nullptr);  // not attached: nothing happens
    EXPECT_EQ(Deliver(window, seen), (Lines{"window"}));

    // Attached again, the older hook is now the newest.
    newer.Attach(&window);
    older.Attach(&window);
    EXPECT_EQ(Deliver(window, seen), (Lines{"older", "newer", "window"}));
}

TEST(SubclassWnd, AWindowThatGoesTakesItsHooksWithItAndAHookThatGoesLeavesItsWindow) {
    std::vector<std::string> seen;
    RecordingHook hook("hook", seen);
    {
        RecordingWindow window(seen);
        hook.Attach(&window);
        EXPECT_EQ(hook.Window(), &window);
        {
            RecordingHook shortLived("short", seen);
            shortLived.Attach(&window);
        }
        EXPECT_EQ(Deliver(window, seen), (std::vector<std::string>{"hook", "window"}));
    }
    EXPECT_EQ(hook.Window(), nullptr);
    RecordingWindow another(seen);
    hook.Attach(&another);
    EXPECT_EQ(Deliver(another, seen), (std::vector<std::string>{"hook", "window"}));
}

// --- The menu manager ----------------------------------------------------------------------

constexpr CommandId kOpen = 201;
constexpr CommandId kSave = 202;
constexpr CommandId kGrid = 203;
constexpr CommandId kAbout = 204;
constexpr CommandId kTool = 205;
constexpr CommandId kLater = 206;

// Images of one colour per name; the loader counts how often each name is made.
QColor ColourOf(const std::string& name) {
    static const std::map<std::string, QColor> colours{
        {"open", Qt::blue},       {"save", Qt::green}, {"grid", Qt::red},
        {"grid-too", Qt::yellow}, {"about", Qt::cyan}, {"later", Qt::magenta}};
    const auto found = colours.find(name);
    return found != colours.end() ? found->second : QColor();
}

QColor ColourShown(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

class CoolMenuManagerTest : public ::testing::Test {
protected:
    CoolMenuManagerTest() {
        target.OnCommandRange(kOpen, kLater, [](CommandId) {});
        actions = new CommandActions(
            CommandRouter([this] { return std::vector<const CommandTarget*>{&target}; }), &frame);
        manager = std::make_unique<CCoolMenuManager>([this](const std::string& name) {
            ++made[name];
            const QColor colour = ColourOf(name);
            if (!colour.isValid()) {
                return QIcon();
            }
            QPixmap pixmap(16, 16);
            pixmap.fill(colour);
            return QIcon(pixmap);
        });
    }

    CommandTarget target;
    QMainWindow frame;
    CommandActions* actions = nullptr;  // owned by the frame
    std::map<std::string, int> made;
    std::unique_ptr<CCoolMenuManager> manager;
};

TEST_F(CoolMenuManagerTest, EachCommandShowsItsOneImageInMenusAndOnToolbars) {
    const CommandMenuBuilder builder(*actions);
    const std::vector<MenuItemSpec> menus{Submenu(
        "&File",
        {MenuCommand(kOpen, "&Open"), MenuCommand(kSave, "&Save"), MenuCommand(kGrid, "&Grid"),
         MenuCommand(kAbout, "&About"), MenuCommand(kTool, "&Tool")})};
    builder.BuildMenuBar(*frame.menuBar(), menus);
    // A user tool's item brings its own image, which the manager never replaces.
    QPixmap own(16, 16);
    own.fill(Qt::black);
    actions->Find(kTool)->setIcon(QIcon(own));

    const ToolButtonSpec first[] = {
        {kOpen, "Open", false, "open"}, {}, {kGrid, "Grid", true, "grid"}};
    // A later toolbar showing a command again does not change its image.
    const ToolButtonSpec second[] = {{kGrid, "Grid", true, "grid-too"},
                                     {kSave, "Save", false, "save"}};
    // The commands no toolbar shows take theirs from a list; a name without an image gives none.
    const CommandImage list[] = {
        {kAbout, "about"}, {kOpen, "grid-too"}, {kTool, "open"}, {kLater, "later"}};
    QToolBar bar;
    builder.BuildToolBar(bar, first);
    manager->Install(&frame);
    manager->LoadToolbar(first);
    manager->LoadToolbar(second);
    manager->AddImages(list);
    // A command whose action is made after the frame was hooked gets its image as it comes.
    builder.AddCommands(std::vector<MenuItemSpec>{MenuCommand(kLater, "Later", "F9")});

    const std::vector<std::pair<CommandId, QColor>> expected{
        {kOpen, Qt::blue},  {kSave, Qt::green}, {kGrid, Qt::red},
        {kAbout, Qt::cyan}, {kTool, Qt::black}, {kLater, Qt::magenta}};
    for (const auto& [id, colour] : expected) {
        const QAction* action = actions->Find(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_EQ(ColourShown(action->icon()), colour) << id;
        EXPECT_TRUE(action->isIconVisibleInMenu()) << id;
    }
    EXPECT_EQ(manager->ImageNameOf(kGrid), "grid");
    EXPECT_EQ(manager->ImageNameOf(kTool), "open");
    EXPECT_TRUE(manager->ImageOf(kTool + 100).isNull());
    // The menu item and the toolbar button are the one action.
    const QMenu* file = frame.menuBar()->actions().at(0)->menu();
    EXPECT_EQ(file->actions().at(2), bar.actions().at(2));

    // A popup made over actions that are not the frame's takes the images when asked, its
    // submenus' included.
    CommandActions popupActions(
        CommandRouter([this] { return std::vector<const CommandTarget*>{&target}; }), nullptr);
    const std::unique_ptr<QMenu> popup(
        CommandMenuBuilder(popupActions)
            .BuildMenu(Submenu("Popup", {MenuCommand(kSave, "&Save"),
                                         Submenu("More", {MenuCommand(kAbout, "&About")})}),
                       nullptr));
    manager->DecorateMenu(*popup);
    EXPECT_EQ(ColourShown(popup->actions().at(0)->icon()), QColor(Qt::green));
    EXPECT_EQ(ColourShown(popup->actions().at(1)->menu()->actions().at(0)->icon()),
              QColor(Qt::cyan));
}

TEST_F(CoolMenuManagerTest, ANewThemeRemakesTheImagesAndUnhookingStopsTheManager) {
    CommandMenuBuilder(*actions).AddCommands(
        std::vector<MenuItemSpec>{MenuCommand(kOpen, "&Open"), MenuCommand(kSave, "&Save")});
    manager->Install(&frame);
    const ToolButtonSpec buttons[] = {{kOpen, "Open", false, "open"}};
    manager->LoadToolbar(buttons);
    EXPECT_EQ(made["open"], 1);

    QEvent theme(QEvent::ThemeChange);
    QCoreApplication::sendEvent(&frame, &theme);
    const int afterTheme = made["open"];
    EXPECT_GT(afterTheme, 1);
    EXPECT_EQ(ColourShown(actions->Find(kOpen)->icon()), QColor(Qt::blue));

    manager->Install(nullptr);
    QCoreApplication::sendEvent(&frame, &theme);
    EXPECT_EQ(made["open"], afterTheme);
    const CommandImage list[] = {{kLater, "later"}};
    manager->AddImages(list);
    CommandMenuBuilder(*actions).AddCommands(
        std::vector<MenuItemSpec>{MenuCommand(kLater, "Later")});
    EXPECT_TRUE(actions->Find(kLater)->icon().isNull()) << "an unhooked manager sees no new action";
}

}  // namespace cool_menu_manager_test
