/*
 * Test doubles that stand between the explorer's assembly commands and a test's project. A command
 * reaches the hub through the application's MainFrame() and sends it notifications; the hub notes
 * each one, then acts on the job or name it carries. The application and its hub hold the same
 * project pointer, set together in the constructor and cleared together by CloseProjectForTest.
 * Project, host and settings belong to the test and have to outlive the application.
 */
#pragma once

// The application and its main frame as the explorer's assembly commands reach them, over a
// project of the tests: the hub starts the real assembly worker (whose engine a test may hold)
// and attaches the finished run on the GUI thread, dismisses assemblies, and records what it
// was asked and in which state.

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/api/AppShell.h"
#include "app/api/TopFrames.h"
#include "platform/Profile.h"
#include "records/contigwin/ContigViewSettings.h"
#include "records/fragwin/CallPeaksSettings.h"
#include "records/fragwin/FragViewSettings.h"
#include "sequencing/assembly/AssemblyJob.h"
#include "tests/sequencing/assembly/HeldRunTestSupport.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

namespace assembly_test {

class FakeHub final : public app::MainFrameHub {
public:
    std::intptr_t OnAppNotify(app::AppNotify code,
                              const app::AppNotifyArgument& argument) override {
        // Sticky: one call from another thread leaves it false for the rest of the test.
        onGuiThread = onGuiThread && QThread::currentThread() == QApplication::instance()->thread();
        codes.push_back(code);
        // get_if gives null when the argument holds another alternative, so the cases below test
        // both this pointer and the job it points to.
        CAssemblyJob* const* job = std::get_if<CAssemblyJob*>(&argument);
        switch (code) {
            case app::AppNotify::startAssembly:
                if (job == nullptr || *job == nullptr) {
                    return 0;
                }
                // Recorded before the worker starts, so these values show the GUI as the command
                // had set it up for the run.
                frameEnabledAtStart = frame.isEnabled();
                modalAtStart = QApplication::activeModalWidget();
                startedSettings = (*job)->m_settings;
                // Holds the keys of the latest start only, while codes, editableUpdates and
                // dismissed grow until a test clears them.
                startedKeys.clear();
                for (const auto& read : (*job)->m_fragments) {
                    startedKeys.push_back(read->m_key);
                }
                if (hold != nullptr) {
                    // The job's own listener has to be handed over before it is replaced; after
                    // the swap, hold would be passed itself. Both steps come before the worker
                    // starts, so the engine finds hold in place from the beginning.
                    hold->PassTo(*(*job)->m_listener);
                    (*job)->m_listener = hold;
                }
                // Refusal comes last, so a refused start still leaves its settings and keys
                // recorded.
                return refuseStart ? 0 : StartAssemblyWorker(**job);
            case app::AppNotify::attachAssembly:
                // Gives 1 or 0: without a job or a project nothing is attached and the answer is
                // 0.
                return job != nullptr && *job != nullptr && project != nullptr &&
                       ::AttachAssemblyResult(*project, **job);
            case app::AppNotify::dismissAssembly:
                if (const auto* name = std::get_if<std::string>(&argument)) {
                    // The name is kept even when no project is open; the answer is 1 in either
                    // case.
                    dismissed.push_back(*name);
                    if (project != nullptr) {
                        project->DismissAssembly(*name);
                    }
                }
                return 1;
            default:
                return 0;
        }
    }
    void OnProjectTreeChanged(bool) override {}
    bool HasWindowTemplate(app::ObjectWindowKind) const override { return false; }
    void UpdateFragmentEditable(std::int32_t key) override { editableUpdates.push_back(key); }
    QWidget* Widget() override { return &frame; }
    void OnExplorerClosed() override {}

    CKySeqProject* project = nullptr;
    // Makes startAssembly answer 0 without starting a worker.
    bool refuseStart = false;
    // When set, the engine of the next run reports through it, so that a test can hold it.
    cap_test::HoldingListener* hold = nullptr;
    QWidget frame;  // the hidden main frame

    bool onGuiThread = true;
    std::vector<app::AppNotify> codes;
    bool frameEnabledAtStart = true;
    // Not owned, and not reset when the dialog goes away: compare the address, do not dereference
    // it later.
    QWidget* modalAtStart = nullptr;
    CAssemblySettings startedSettings;
    std::vector<std::int32_t> startedKeys;
    std::vector<std::int32_t> editableUpdates;
    std::vector<std::string> dismissed;
};

class FakeFrames final : public app::TopFrames {
public:
    QWidget* OtherTopFrame() const override { return other; }
    QWidget* other = nullptr;
};

class AssemblyApplication final : public app::Application {
public:
    AssemblyApplication(CKySeqProject* project, SequencingHost& host, CAssemblySettings& settings)
        : project_(project), host_(host), settings_(settings) {
        hub.project = project;
    }

    app::ProjectSession& Session() override {
        throw std::logic_error("the assembly commands do not use the session");
    }
    CKySeqProject* GetProject() const override { return project_; }
    app::ProjectDocument* GetProjectDoc() const override { return nullptr; }
    SequencingHost& Host() override { return host_; }
    CAssemblySettings& AssemblySettings() override { return settings_; }
    CallPeaksSettings& CallPeaks() override { return callPeaks_; }
    FragViewSettings& FragView() override { return fragView_; }
    ContigViewSettings& ContigView() override { return contigView_; }
    // Only counts the calls; nothing is written to either profile.
    void SaveSettings() override { ++saves; }
    platform::Profile& Profile() override { return profile; }
    platform::Profile& SuiteProfile() override { return suiteProfile; }
    bool CloseProject() override { return true; }
    app::MainFrameHub* MainFrame() override { return &hub; }
    const app::TopFrames& Frames() const override { return frames; }
    void SetActiveFrame(QWidget*) override {}
    void FilePrintSetup() override {}
    void ShowAbout() override {}
    std::vector<std::string> RecentFiles() const override { return {}; }
    bool OpenRecentFile(const std::string&) override { return false; }
    void AddToRecentFiles(const std::string&) override {}
    QString AppTitle() const override { return QStringLiteral("Quorvane"); }

    // Without an open project.
    void CloseProjectForTest() {
        // Only the pointers are dropped; the project itself lives on, so a test can still check
        // that it was left unchanged.
        project_ = nullptr;
        hub.project = nullptr;
    }

    FakeHub hub;
    FakeFrames frames;
    platform::MemoryProfile profile;
    platform::MemoryProfile suiteProfile;
    int saves = 0;

private:
    CKySeqProject* project_;
    SequencingHost& host_;
    CAssemblySettings& settings_;
    CallPeaksSettings callPeaks_;
    FragViewSettings fragView_;
    ContigViewSettings contigView_;
};

}  // namespace assembly_test
