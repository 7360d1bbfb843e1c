// The explorer's tool windows as their user meets them in the program: the trimming windows and
// the secondary-peak window are the explorer's own and stay above it, Esc closes the
// secondary-peak window as Cancel does wherever its focus is, when a tool window closes the focus
// is back in the explorer where it was, with the list's Edit menu, and while one is open the
// explorer does not close, so that its results are never dropped unseen.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/peaks/FragCallFrame.h"
#include "explorer/trim/FragTrimFrame.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"

namespace explorer_tool_windows_test {

namespace cmd = app::cmd;
using program_test::OpenToolWindow;

std::vector<std::string> FourReads() {
    const std::string folder = std::string(QV_TESTDATA_DIR) + "/mutations/";
    return {folder + "000256_11cF.scf", folder + "000256_11cR.scf", folder + "000310_11cF.scf",
            folder + "000310_11cR.scf"};
}

// Every read's bases, in the project's order.
std::vector<std::string> Bases(const CKySeqProject& project) {
    std::vector<std::string> bases;
    for (const auto& read : *project.GetFragmentList()) {
        bases.push_back(read->m_sequence);
    }
    return bases;
}

class ExplorerToolWindows : public ::testing::Test {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
        explorer_->show();
        ASSERT_TRUE(Activate(*explorer_));
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    static bool Activate(QWidget& window) {
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
    QAbstractItemView& View() { return *explorer_->List().CurrentView(); }
    // The first two reads selected in the list, which has the focus, and the tool command run
    // on them from the Edit menu.
    bool RunOnTwoReads(cmd::Id tool) {
        program_test::ShowList(*explorer_);
        explorer_->List().UnselectAll();
        explorer_->List().SelectAndFocus(1);
        explorer_->List().SelectAndFocus(0);
        View().setFocus();
        return explorer_->RunCommand(tool);
    }
    bool EditMenuHas(cmd::Id id) {
        QMenu* edit = explorer_->menuBar()->actions().at(1)->menu();
        return edit != nullptr && edit->actions().contains(explorer_->Actions().Find(id));
    }
    // The explorer after its tool window closed: enabled, the focus in its list, the list's Edit
    // menu with Select All and the tools enabled.
    void ExpectTheExplorerAsItWas() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(explorer_->isEnabled());
        EXPECT_EQ(explorer_->focusWidget(), &View())
            << (explorer_->focusWidget() != nullptr
                    ? explorer_->focusWidget()->metaObject()->className()
                    : "nothing");
        EXPECT_EQ(explorer_->ActivePane(), explorer::CExplorerFrame::Pane::list);
        EXPECT_TRUE(EditMenuHas(cmd::kSelectAll));
        EXPECT_TRUE(explorer_->CommandStateOf(cmd::kSelectAll).enabled);
        EXPECT_TRUE(explorer_->CommandStateOf(cmd::kCallPeaks).enabled);
        EXPECT_EQ(explorer_->List().GetSelectedCount(), 2);
    }

    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(FourReads())};
    explorer::CExplorerFrame* explorer_ = nullptr;
};

// Each tool window is a transient window of the explorer's, which the window system keeps above
// the explorer; closing it gives the focus back to the explorer's list.
TEST_F(ExplorerToolWindows, EachToolWindowIsTheExplorersOwnAndGivesTheFocusBack) {
    struct Case {
        const char* name;
        cmd::Id command;
        std::function<QWidget*()> window;
        cmd::Id close;
    };
    const std::vector<Case> cases = {
        {"the ends trimmer", cmd::kTrimEnds, OpenToolWindow<explorer::FragTrimFrame>,
         cmd::kToolCancel},
        {"the vector trimmer", cmd::kTrimVector, OpenToolWindow<explorer::FragTrimFrame>,
         cmd::kTrimClose},
        {"the secondary-peak window", cmd::kCallPeaks, OpenToolWindow<explorer::FragCallFrame>,
         cmd::kToolCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunOnTwoReads(c.command));
        QWidget* window = c.window();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), explorer_->windowHandle());
        // The type of window that the window system keeps above the one it is transient for.
        EXPECT_EQ(window->windowHandle()->type(), Qt::Dialog);
        EXPECT_FALSE(explorer_->isEnabled());
        ASSERT_TRUE(Activate(*window));
        if (auto* peaks = dynamic_cast<explorer::FragCallFrame*>(window)) {
            ASSERT_TRUE(peaks->Actions().Run(c.close));
        } else {
            ASSERT_TRUE(dynamic_cast<explorer::FragTrimFrame&>(*window).Actions().Run(c.close));
        }
        EXPECT_EQ(c.window(), nullptr);
        ExpectTheExplorerAsItWas();
    }
}

// Esc in the secondary-peak window closes it as Cancel does, with the focus on the threshold
// slider, on the list of reads, or on the Cancel button itself.
TEST_F(ExplorerToolWindows, EscClosesTheSecondaryPeakWindowAsCancelDoes) {
    struct Case {
        const char* focus;
        std::function<QWidget*(explorer::FragCallFrame&)> widget;
    };
    const std::vector<Case> cases = {
        {"the slider", [](explorer::FragCallFrame& w) -> QWidget* { return w.Slider(); }},
        {"the list", [](explorer::FragCallFrame& w) -> QWidget* { return w.List(); }},
        {"Cancel",
         [](explorer::FragCallFrame& w) -> QWidget* {
             return w.findChild<QAbstractButton*>(QString::number(cmd::kToolCancel));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        ASSERT_TRUE(RunOnTwoReads(cmd::kCallPeaks));
        auto* peaks = OpenToolWindow<explorer::FragCallFrame>();
        ASSERT_NE(peaks, nullptr);
        ASSERT_TRUE(Activate(*peaks));
        const int threshold = peaks->Slider()->value();
        QWidget* focus = c.widget(*peaks);
        ASSERT_NE(focus, nullptr);
        focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_EQ(OpenToolWindow<explorer::FragCallFrame>(), nullptr) << "Esc left it open";
        if (auto* open = OpenToolWindow<explorer::FragCallFrame>()) {
            open->close();
        } else {
            EXPECT_EQ(application_.CallPeaks().m_min_percent, threshold);
        }
        ExpectTheExplorerAsItWas();
    }
}

// The window manager's close of the explorer, while a tool window holds results the user has not
// applied (the trims found, the peaks previewed), is refused and brings the tool window forward:
// the explorer, the program and the project stay until the tool window is done.
TEST_F(ExplorerToolWindows, TheExplorerWaitsForItsToolWindow) {
    struct Case {
        const char* name;
        cmd::Id command;
        // The open window with its results shown, as its user asks for them; null without.
        std::function<QWidget*()> results;
    };
    const std::vector<Case> cases = {
        {"the ends trimmer", cmd::kTrimEnds,
         []() -> QWidget* {
             auto* trims = OpenToolWindow<explorer::FragTrimFrame>();
             if (trims == nullptr) {
                 return nullptr;
             }
             const test_support::MessageBoxAnswer ok(QMessageBox::Ok);
             trims->Actions().Run(cmd::kTrimCalculate);
             return trims->Actions().StateOf(cmd::kToolOk).enabled ? trims : nullptr;
         }},
        {"the secondary-peak window", cmd::kCallPeaks, OpenToolWindow<explorer::FragCallFrame>},
    };
    const std::vector<std::string> before = Bases(*application_.GetProject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunOnTwoReads(c.command));
        const QPointer<QWidget> window = c.results();
        ASSERT_NE(window, nullptr);
        // The user is in another program's window when the explorer's close comes.
        QWidget elsewhere;
        elsewhere.show();
        ASSERT_TRUE(Activate(elsewhere));
        {
            const test_support::MessageBoxAnswer no(QMessageBox::No);
            EXPECT_FALSE(explorer_->close());
            EXPECT_TRUE(no.shown.empty());
        }
        EXPECT_TRUE(explorer_->isVisible());
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.data()));
        ASSERT_NE(application_.GetProject(), nullptr);
        EXPECT_EQ(Bases(*application_.GetProject()), before);

        // The tool window's own close drops its results and gives the explorer back.
        window->close();
        EXPECT_EQ(Bases(*application_.GetProject()), before);
        ExpectTheExplorerAsItWas();
    }
}

}  // namespace explorer_tool_windows_test
