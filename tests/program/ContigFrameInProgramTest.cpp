// The contig window's frame as its user meets it in the program: the 20 mutation reads assembled
// from the explorer into one contig, opened from the explorer's list. Keys go to the widget that
// has the focus, through the shortcut handling, as the keyboard delivers them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "lanes/SorlCtrl.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"

using contigwin::CContigAlignmentView;
using contigwin::CContigFrame;
using contigwin::ContigView;

namespace {

namespace cmd = app::cmd;

// Lets the events in until the condition holds, as long as a user would wait for a window to
// answer; whether it came to hold.
bool Until(const std::function<bool()>& condition) {
    constexpr int kAnswerWithinMs = 5000;
    return QTest::qWaitFor(condition, kAnswerWithinMs);
}

// The menu shown, once it is on the screen.
QMenu* ShownMenu() {
    Until([] { return QApplication::activePopupWidget() != nullptr; });
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu != nullptr && !QTest::qWaitForWindowExposed(menu)) {
        return nullptr;
    }
    return menu;
}

// Closes the menu with Escape, as the keyboard does; whether it closed and its bar gave the
// focus back.
bool EscapeFrom(QMenu& menu) {
    QTest::keyClick(&menu, Qt::Key_Escape);
    return Until([] {
        QWidget* focus = QApplication::focusWidget();
        return QApplication::activePopupWidget() == nullptr && focus != nullptr &&
               qobject_cast<QMenuBar*>(focus) == nullptr;
    });
}

class ContigFrameInProgram : public ::testing::Test {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
        window_ = program_test::AssembleAndOpenContig(application_, *explorer_);
        ASSERT_NE(window_, nullptr);
        ASSERT_EQ(window_->Alignment().FragmentLanes().size(), 20u);
        ASSERT_TRUE(ActivateMainFrame());
        contig_ = Area().activeSubWindow();
        ASSERT_NE(contig_, nullptr);
        ASSERT_EQ(contig_->widget(), window_);
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    // Makes the main frame the active window, as the user's click does; whether it became so.
    bool ActivateMainFrame() {
        app::MainFrame* frame = application_.Frame();
        frame->activateWindow();
        return QTest::qWaitForWindowActive(frame);
    }
    // Opens the first read of the explorer's list (its row after the contig's) in its window,
    // with the main frame the active window; the window, or null.
    QMdiSubWindow* OpenRead() {
        if (program_test::OpenRow<QWidget>(application_, *explorer_, 1) == nullptr ||
            !ActivateMainFrame()) {
            return nullptr;
        }
        return Area().activeSubWindow();
    }
    QMdiArea& Area() { return *application_.Frame()->MdiArea(); }

    // Presses the key in the widget that has the focus, as the keyboard does.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    }
    // Presses the key in the active window as the window system hands it on: to the window's
    // shortcuts first, then to the widget that has the focus.
    void PressInTheWindow(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(application_.Frame()->windowHandle(), key, modifiers);
    }

    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion_;
    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(program_test::MutationReads())};
    explorer::CExplorerFrame* explorer_ = nullptr;
    CContigFrame* window_ = nullptr;   // the contig's window
    QMdiSubWindow* contig_ = nullptr;  // its place in the main frame
};

// Opens the menu of the menu bar whose title is `title` with a click, as the mouse does; the
// menu shown, or null.
QMenu* ClickMenu(QMenuBar& bar, const QString& title) {
    for (QAction* action : bar.actions()) {
        if (action->menu() != nullptr && action->text() == title) {
            QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier,
                              bar.actionGeometry(action).center());
            return ShownMenu();
        }
    }
    return nullptr;
}

// The menu bar of a document window.
QMenuBar& MenuBarOf(QMdiSubWindow& window) {
    return *qobject_cast<QMainWindow*>(window.widget())->menuBar();
}

// The first menu of the bar.
QString FirstMenuTitle(const QMenuBar& bar) {
    return bar.actions().isEmpty() ? QString() : bar.actions().front()->text();
}

// A menu closed with Escape leaves the focus where it was and gives the keys back to the pane
// that had them, whichever bar it belongs to and however it opened.
TEST_F(ContigFrameInProgram, AMenuClosedWithEscapeLeavesTheFocusAndTheKeysWhereTheyWere) {
    CContigFrame* window = window_;
    QMdiSubWindow* contig = contig_;
    CContigAlignmentView& pane = window->Alignment();

    // A letter typed into the consensus gives Undo something to take back.
    const int column = 300;
    const auto consensus = [window] { return window->Document().Copy().Contig().m_consensus; };
    const std::string original = consensus();
    window->ActivatePane(ContigView::Pane::alignment);
    pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
    pane.SetSelection(column, column + 1, false);
    const char letter = original[column] == 'A' ? 'C' : 'A';
    Press(letter);
    ASSERT_EQ(consensus()[column], letter);
    QMdiSubWindow* read = OpenRead();
    ASSERT_NE(read, nullptr);

    // In the read's window and in the contig's, a menu of the window's own bar and one of the
    // main frame's, opened with a click, and the contig's Edit menu opened with Alt+E.
    struct Case {
        const char* name;
        QMdiSubWindow* window;
        QMenuBar* bar;
        Qt::Key altKey;  // Qt::Key_unknown: the bar's first menu, clicked
    };
    QMenuBar* frameBar = application_.Frame()->menuBar();
    const Case cases[] = {
        {"the read's own menu, clicked", read, &MenuBarOf(*read), Qt::Key_unknown},
        {"the main frame's menu over the read, clicked", read, frameBar, Qt::Key_unknown},
        {"the contig's own menu, clicked", contig, &MenuBarOf(*contig), Qt::Key_unknown},
        {"the main frame's menu over the contig, clicked", contig, frameBar, Qt::Key_unknown},
        {"the contig's Edit menu, Alt+E", contig, &MenuBarOf(*contig), Qt::Key_E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Area().setActiveSubWindow(c.window);
        ASSERT_TRUE(Until([&c] { return c.window->isAncestorOf(QApplication::focusWidget()); }));
        QWidget* focus = QApplication::focusWidget();
        QMenu* menu = nullptr;
        if (c.altKey == Qt::Key_unknown) {
            menu = ClickMenu(*c.bar, FirstMenuTitle(*c.bar));
        } else {
            PressInTheWindow(c.altKey, Qt::AltModifier);
            menu = ShownMenu();
        }
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->parentWidget(), c.bar);
        EXPECT_TRUE(EscapeFrom(*menu));
        EXPECT_EQ(QApplication::focusWidget(), focus)
            << (QApplication::focusWidget() != nullptr
                    ? QApplication::focusWidget()->metaObject()->className()
                    : "nothing");
        if (c.window == contig) {
            // The keys typed next reach the pane: Delete deletes the selected column, and
            // Ctrl+Z takes it back.
            pane.SetSelection(column, column + 1, false);
            const std::string before = consensus();
            PressInTheWindow(Qt::Key_Delete);
            EXPECT_EQ(consensus().size(), before.size() - 1) << "Delete after the menu";
            PressInTheWindow(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(consensus(), before) << "Ctrl+Z after the menu";
        }
    }
    // In the contig's pane, Ctrl+Z takes the letter back, Ctrl+R brings it again and Delete
    // deletes it.
    EXPECT_EQ(window->ActivePane(), ContigView::Pane::alignment);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(consensus(), original);
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(consensus()[column], letter);
    pane.SetSelection(column, column + 1, false);
    Press(Qt::Key_Delete);
    EXPECT_EQ(consensus().size(), original.size() - 1);
}

TEST_F(ContigFrameInProgram, TheWindowMenuListsTheOpenWindowsAndBringsTheChosenOneForward) {
    CContigFrame* window = window_;
    QMdiSubWindow* contig = contig_;
    QMdiSubWindow* read = OpenRead();
    ASSERT_NE(read, nullptr);
    read->showMaximized();
    ASSERT_TRUE(Until([&] { return Area().activeSubWindow() == read && read->isMaximized(); }));

    // One item per window in the order they opened, the active one checked.
    QMenuBar& bar = *application_.Frame()->menuBar();
    QMenu* menu = ClickMenu(bar, "&Window");
    ASSERT_NE(menu, nullptr);
    std::vector<QAction*> items;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(u'&') && action->text().at(1).isDigit()) {
            items.push_back(action);
        }
    }
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->text(), "&1 " + window->windowTitle());
    EXPECT_EQ(items[1]->text(), "&2 " + read->widget()->windowTitle());
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());

    // Choosing the contig brings its window forward over the maximised read, with its keys.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                      menu->actionGeometry(items[0]).center());
    Until([&] { return contig->isAncestorOf(QApplication::focusWidget()); });
    EXPECT_EQ(Area().activeSubWindow(), contig);
    EXPECT_TRUE(contig->isVisible());
    EXPECT_TRUE(contig->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(Area().subWindowList(QMdiArea::StackingOrder).back(), contig);
}

TEST_F(ContigFrameInProgram, AltAndALetterOpenTheActiveWindowsOwnMenu) {
    CContigFrame* window = window_;
    window->ActivatePane(ContigView::Pane::alignment);
    // Each of the window's menus, twice (a key that alternates between two menus of one letter
    // shows the other one the second time).
    for (const auto& [key, title] :
         {std::pair{Qt::Key_C, "&Contig"}, std::pair{Qt::Key_E, "&Edit"},
          std::pair{Qt::Key_V, "&View"}, std::pair{Qt::Key_V, "&View"}}) {
        Press(key, Qt::AltModifier);
        QMenu* menu = ShownMenu();
        ASSERT_NE(menu, nullptr) << title;
        EXPECT_EQ(menu->title(), title);
        EXPECT_EQ(menu->parentWidget(), window->menuBar()) << title;
        ASSERT_TRUE(EscapeFrom(*menu)) << title;
    }
    // The main frame's menus that the window does not have keep their letters.
    Press(Qt::Key_W, Qt::AltModifier);
    QMenu* menu = ShownMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parentWidget(), application_.Frame()->menuBar());
    QTest::keyClick(menu, Qt::Key_Escape);
}

TEST_F(ContigFrameInProgram, AMenuOpenedWithItsKeyOffersThePanesCommandsAsTheToolbarDoes) {
    CContigFrame* window = window_;
    CContigAlignmentView& pane = window->Alignment();
    lanes::CSorlCtrl& ctrl = *pane.GetCtrl();
    window->ActivatePane(ContigView::Pane::alignment);
    // A click on a read's name.
    contigwin::ContigRowLane* read = pane.FragmentLanes()[3];
    QTest::mouseClick(&ctrl, Qt::LeftButton, Qt::NoModifier,
                      ctrl.Labels().GetLaneLabelRect(read).center());
    ASSERT_EQ(pane.ActiveLane(), read);
    const cmd::Id commands[] = {cmd::kFindPreviousAmbiguous, cmd::kFindNextAmbiguous,
                                cmd::kMoveFragment, cmd::kReverseComplementFragment,
                                cmd::kShowAllChromatograms};
    // The toolbar's buttons and the menus show the commands' one state.
    window->Actions().UpdateAll();
    for (const cmd::Id id : commands) {
        ASSERT_TRUE(window->Actions().Find(id)->isEnabled()) << id;
    }
    // The View menu opened with Alt+V, and the Edit menu opened with Alt+E, the bar taking the
    // keys while they show.
    for (const Qt::Key key : {Qt::Key_V, Qt::Key_E}) {
        Press(key, Qt::AltModifier);
        QMenu* menu = ShownMenu();
        ASSERT_NE(menu, nullptr);
        for (const cmd::Id id : commands) {
            EXPECT_TRUE(window->Actions().Find(id)->isEnabled())
                << menu->title().toStdString() << " " << id;
        }
        EXPECT_EQ(window->ActivePane(), ContigView::Pane::alignment);
        ASSERT_TRUE(EscapeFrom(*menu));
    }
}

// Whether the widget shows whole in the main frame's window area.
bool ShowsWhole(QMdiArea& area, const QWidget& widget) {
    const QRect shown(widget.mapTo(area.viewport(), QPoint(0, 0)), widget.size());
    return widget.isVisible() && area.viewport()->rect().contains(shown);
}

TEST_F(ContigFrameInProgram, ANormalContigWindowShowsWholeInTheWindowArea) {
    CContigFrame* window = window_;
    QMdiSubWindow* contig = contig_;
    ASSERT_EQ(contig->widget(), window);
    const auto whole = [&] {
        return !contig->isMaximized() && ShowsWhole(Area(), *contig) &&
               ShowsWhole(Area(), *window->Alignment().GetCtrl()->HorizontalBar()) &&
               ShowsWhole(Area(), *window->Alignment().ConsensusLane());
    };
    // Once the window area has laid the window out (a fault shows after the wait).
    const auto expectWhole = [&](const char* when) {
        Until(whole);
        EXPECT_FALSE(contig->isMaximized()) << when;
        EXPECT_TRUE(ShowsWhole(Area(), *contig)) << when;
        EXPECT_TRUE(ShowsWhole(Area(), *window->Alignment().GetCtrl()->HorizontalBar())) << when;
        EXPECT_TRUE(ShowsWhole(Area(), *window->Alignment().ConsensusLane())) << when;
    };
    expectWhole("opened");

    // A read's window maximised over it, then closed.
    QMdiSubWindow* read = OpenRead();
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read, contig);
    read->showMaximized();
    ASSERT_TRUE(Until([read] { return read->isMaximized(); }));
    read->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Until([&] { return Area().subWindowList().size() == 1; }));
    if (contig->isMaximized()) {
        contig->showNormal();
    }
    expectWhole("after the read's window");

    // The main frame made smaller while the contig's window is maximised, then the window
    // restored.
    contig->showMaximized();
    ASSERT_TRUE(Until([contig] { return contig->isMaximized(); }));
    app::MainFrame& frame = *application_.Frame();
    const QSize smaller(frame.width() * 3 / 4, frame.height() * 3 / 4);
    frame.resize(smaller);
    ASSERT_TRUE(Until([&] { return frame.size() == smaller; }));
    contig->showNormal();
    expectWhole("restored in a smaller main frame");
}

// Whether the lane shows whole among the alignment's rows.
bool LaneShowsWhole(const lanes::CSorlCtrl& ctrl, const lanes::CScrollWnd* lane) {
    return lane != nullptr && lane->isVisible() && ctrl.DataRect().contains(lane->geometry());
}

TEST_F(ContigFrameInProgram, ChromatogramsShownOrHiddenKeepTheSelectedReadInView) {
    CContigFrame* window = window_;
    CContigAlignmentView& pane = window->Alignment();
    lanes::CSorlCtrl& ctrl = *pane.GetCtrl();
    window->ActivatePane(ContigView::Pane::alignment);
    // A read far down, chosen with a click on its name.
    contigwin::ContigRowLane* read = pane.FragmentLanes()[17];
    ctrl.SelectPane(read, 0, true);
    ASSERT_EQ(pane.ActiveLane(), read);
    ASSERT_TRUE(LaneShowsWhole(ctrl, read));
    ASSERT_GT(ctrl.View().GetFirstLane(), 0);

    const auto traces = [read] {
        return read->Chromatogram() != nullptr ? read->Chromatogram()->Lane() : nullptr;
    };
    // Show All and Hide All from the menus; the read's own chromatogram from its context menu,
    // whose command acts on the active row.
    struct Step {
        cmd::Id command;  // 0: the read's own
        bool shown;       // the read's traces afterwards
    };
    for (const Step step : {Step{cmd::kShowAllChromatograms, true}, Step{0, false}, Step{0, true},
                            Step{cmd::kHideAllChromatograms, false}}) {
        if (step.command == 0) {
            pane.ToggleActiveChromatogram();
        } else {
            ASSERT_TRUE(window->Actions().Run(step.command)) << step.command;
        }
        // Once the rows are laid out again (a fault shows after the wait).
        Until([&] {
            return LaneShowsWhole(ctrl, read) && (traces() != nullptr) == step.shown &&
                   (!step.shown || LaneShowsWhole(ctrl, traces()));
        });
        EXPECT_EQ(pane.ActiveLane(), read) << step.command;
        EXPECT_TRUE(LaneShowsWhole(ctrl, read)) << step.command;
        EXPECT_EQ(traces() != nullptr, step.shown) << step.command;
        if (step.shown) {
            EXPECT_TRUE(LaneShowsWhole(ctrl, traces())) << step.command;
        }
    }

    // A read with its traces is as high as a chromatogram row: 100 pixels, letters included.
    ASSERT_TRUE(window->Actions().Run(cmd::kShowAllChromatograms));
    for (const contigwin::ContigRowLane* lane : pane.FragmentLanes()) {
        const lanes::CScrollWnd* shown = lane->Chromatogram()->Lane();
        ASSERT_NE(shown, nullptr) << lane->GetTitle();
        EXPECT_EQ(lane->GetHeight() + shown->GetHeight(), 100) << lane->GetTitle();
    }
}
}  // namespace
