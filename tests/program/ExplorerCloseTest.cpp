// Closing the explorer, as the window manager's close does, while one of its tool windows works
// on the project: the trimming windows and the secondary-peak window hold results the user has
// not applied yet, so the explorer stays open (and the program with it) until the tool window is
// done; then it closes as before.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <string>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/peaks/FragCallFrame.h"
#include "explorer/trim/FragTrimFrame.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"

namespace {

namespace cmd = app::cmd;

// The visible top-level window of the type; null when none shows.
template <class Window>
Window* ShownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<Window*>(widget);
            window != nullptr && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// Every read's bases, in the project's order.
std::vector<std::string> Bases(const CKySeqProject& project) {
    std::vector<std::string> bases;
    for (const auto& read : *project.GetFragmentList()) {
        bases.push_back(read->m_sequence);
    }
    return bases;
}

TEST(ExplorerClose, WaitsForItsToolWindowAndDropsNoUnappliedResult) {
    struct Tool {
        const char* name;
        cmd::Id command;
        // Shows the tool window's results, as its user asks for them; the window.
        QWidget* (*open)();
    };
    const Tool tools[] = {
        {"end trimming", cmd::kTrimEnds,
         []() -> QWidget* {
             auto* window = ShownWindow<explorer::FragTrimFrame>();
             if (window == nullptr) {
                 return nullptr;
             }
             const test_support::MessageBoxAnswer ok(QMessageBox::Ok);
             window->Actions().Run(cmd::kTrimCalculate);
             // Trims were found: OK would cut them.
             return window->Actions().StateOf(cmd::kToolOk).enabled ? window : nullptr;
         }},
        {"secondary peaks", cmd::kCallPeaks,
         []() -> QWidget* { return ShownWindow<explorer::FragCallFrame>(); }},
    };
    app_test::AppFolders folders;
    std::vector<std::string> reads = program_test::MutationReads();
    reads.resize(2);
    app::SequenceApp application(folders.Options(reads));
    explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
    ASSERT_NE(explorer, nullptr);
    const std::vector<std::string> before = Bases(*application.GetProject());

    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.name);
        ASSERT_TRUE(program_test::RunOnRows(*explorer, {0, 1}, tool.command));
        const QPointer<QWidget> window = tool.open();
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(explorer->isEnabled());

        // The close is refused: the explorer, its tool window and the project stay.
        {
            const test_support::MessageBoxAnswer no(QMessageBox::No);
            EXPECT_FALSE(explorer->close());
            EXPECT_TRUE(no.shown.empty());
        }
        EXPECT_TRUE(explorer->isVisible());
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        ASSERT_NE(application.GetProject(), nullptr);
        EXPECT_EQ(Bases(*application.GetProject()), before);

        // The tool window's own close drops its results; the explorer is free again.
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(explorer->isEnabled());
        EXPECT_EQ(Bases(*application.GetProject()), before);
    }
    program_test::EndWithoutSaving(application);
}

}  // namespace
