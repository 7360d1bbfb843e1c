#pragma once

// The two programs of a hand-over test: the running one, started with the first patient's two
// reads (unsaved), listening for later starts, with every window the program registers; and a
// later start of the program with files, run as a user's start from a shell on the same display,
// which hands them over. When the test ends a later start that still runs is killed, and the
// running program ends without saving.

#include <gtest/gtest.h>

#include <QProcess>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/SequenceApp.h"
#include "explorer/ExplorerFrame.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"

namespace program_test {

class HandOverTest : public ::testing::Test {
protected:
    // Starts the running program with the explorer that `makeExplorer` makes, its list active.
    void StartProgram(app::ExplorerFactory makeExplorer = RealExplorer()) {
        const std::string reads = std::string(QV_TESTDATA_DIR) + "/mutations/000256_11c";
        app::StartOptions options = folders.Options({reads + "F.scf", reads + "R.scf"});
        options.listenForOtherStarts = true;
        application = std::make_unique<app::SequenceApp>(std::move(options));
        explorer = StartWithExplorerList(*application, Windows::program, std::move(makeExplorer));
        ASSERT_NE(explorer, nullptr);
        first = application->GetProject();
        ASSERT_NE(first, nullptr);
    }

    void TearDown() override {
        if (second.state() != QProcess::NotRunning) {
            second.kill();
            second.waitForFinished();
        }
        if (application != nullptr && application->GetProject() != nullptr) {
            EndWithoutSaving(*application);
        }
    }

    // Starts the program again with the files, on this display and in this user's folders;
    // whether it started.
    bool StartAgain(const std::vector<std::string>& files) {
        StartProgramAgain(second, QV_PROGRAM, folders.runtimeDir(), files);
        return second.waitForStarted();
    }

    app_test::AppFolders folders;
    std::unique_ptr<app::SequenceApp> application;
    explorer::CExplorerFrame* explorer = nullptr;
    // The project the running program started with.
    const CKySeqProject* first = nullptr;
    QProcess second;
};

}  // namespace program_test
