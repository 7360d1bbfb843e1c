#pragma once

// The two programs of a hand-over test: the running one, started with the first patient's two
// reads (unsaved), listening for later starts, with every window the program registers; and a
// later start of the program with files, run as a user's start from a shell on the same display,
// which hands them over (or, when the running program ended before it took them, runs the
// program itself), and a start after that one. When the test ends the later starts that still
// run are killed, and the running program ends without saving.

#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/InstanceChannel.h"
#include "app/SequenceApp.h"
#include "app/model/PrivateFolder.h"
#include "explorer/ExplorerFrame.h"
#include "platform/Result.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "uikit/model/FileDialog.h"

namespace program_test {

class HandOverTest : public ::testing::Test {
protected:
    // Starts the running program with the explorer that `makeExplorer` makes, its list active,
    // and the file dialogs of `dialogs` (Qt's when none).
    void StartProgram(app::ExplorerFactory makeExplorer = RealExplorer(),
                      uikit::FileDialogService* dialogs = nullptr) {
        const std::string reads = std::string(QV_TESTDATA_DIR) + "/mutations/000256_11c";
        app::StartOptions options = folders.Options({reads + "F.scf", reads + "R.scf"}, dialogs);
        options.listenForOtherStarts = true;
        application = std::make_unique<app::SequenceApp>(std::move(options));
        explorer = StartWithExplorerList(*application, Windows::program, std::move(makeExplorer));
        ASSERT_NE(explorer, nullptr);
        first = application->GetProject();
        ASSERT_NE(first, nullptr);
    }

    void TearDown() override {
        for (QProcess* start : {&later, &second}) {
            if (start->state() != QProcess::NotRunning) {
                start->kill();
                start->waitForFinished();
            }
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

    // Starts the program once more with the files, as a start after the second, once a program
    // listens in this user's folders on this display (within `ms`, while the second start runs):
    // its exit status once it ended; nothing when no program came to listen, or the start did not
    // end within `ms`.
    std::optional<int> StartLater(const std::vector<std::string>& files, int ms = 30000) {
        const platform::Result<std::string> folder =
            app::PrivateProgramFolder(folders.runtimeDir());
        if (!folder) {
            ADD_FAILURE() << folder.reason();
            return std::nullopt;
        }
        const std::filesystem::path socket =
            app::InstanceSocketPath(folder.value(), app::SessionDisplayFileKey())
                .toLocal8Bit()
                .toStdString();
        const auto listens = [&socket] {
            std::error_code error;
            return std::filesystem::exists(socket, error);
        };
        RunMainLoopUntil([&] { return listens() || second.state() == QProcess::NotRunning; }, ms);
        if (!listens()) {
            return std::nullopt;
        }
        StartProgramAgain(later, QV_PROGRAM, folders.runtimeDir(), files);
        if (!later.waitForStarted() ||
            !RunMainLoopUntil([this] { return later.state() == QProcess::NotRunning; }, ms) ||
            later.exitStatus() != QProcess::NormalExit) {
            return std::nullopt;
        }
        return later.exitCode();
    }

    app_test::AppFolders folders;
    std::unique_ptr<app::SequenceApp> application;
    explorer::CExplorerFrame* explorer = nullptr;
    // The project the running program started with.
    const CKySeqProject* first = nullptr;
    QProcess second;
    // A start after the second.
    QProcess later;
};

}  // namespace program_test
