#pragma once

// The application and main frame as the explorer sees them, over a real project session: a host
// with scripted message-box answers that marks the session's document modified, a scripted user
// for the document's questions and for file dialogs, an in-memory profile, and a hub that
// records what it was asked. Projects of the real reads of the test data are made through the
// program's own import and assembled by the default engine.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/api/AppShell.h"
#include "app/api/TopFrames.h"
#include "app/model/ProjectDocument.h"
#include "platform/Profile.h"
#include "records/contigwin/ContigViewSettings.h"
#include "records/fragwin/CallPeaksSettings.h"
#include "records/fragwin/FragViewSettings.h"
#include "sequencing/project/AssemblySettings.h"
#include "tests/app_model/ProjectDocumentTestSupport.h"
#include "tests/fakes/FakeSequencingHost.h"
#include "uikit/model/FileDialog.h"

class CAssemblyTree;
class CKySeqProject;

namespace explorer_test {

// The document's questions answered in advance; every question and error recorded.
using document_test::ScriptedPrompter;

// File dialogs answered in advance: each answer is the paths chosen (empty: Cancel).
class ScriptedFileDialogs : public uikit::FileDialogService {
public:
    std::optional<uikit::FileDialogChoice> Run(const uikit::FileDialogRequest& request) override;
    std::vector<std::string> RunMultiple(const uikit::FileDialogRequest& request) override;

    std::deque<std::vector<std::string>> answers;
    std::vector<uikit::FileDialogRequest> requests;
    std::vector<bool> multiple;  // per request: whether several files could be chosen
};

// The host of the session's projects.
class ExplorerHost : public test_support::FakeSequencingHost {
public:
    void SetProjectDocModified(bool modified) override;

    app::ProjectSession* session = nullptr;
};

// The application and its main frame, whose windows close with the project when `canHide`.
class FakeApplication : public app::Application,
                        public app::MainFrameHub,
                        public app::TopFrames,
                        public app::ProjectServices,
                        public app::ProjectWindows {
public:
    FakeApplication();
    ~FakeApplication() override;

    // A new project of the session with the first `reads` mutation reads imported (0 to 20); a
    // missing test data folder stops the case.
    CKySeqProject& NewProjectWithReads(std::size_t reads);
    // Assembles every read of the main set with the default engine; the new node.
    CAssemblyTree* AssembleAll();

    // --- app::Application ---
    app::ProjectSession& Session() override { return session; }
    CKySeqProject* GetProject() const override;
    app::ProjectDocument* GetProjectDoc() const override { return session.GetDocument(); }
    SequencingHost& Host() override { return host; }
    CAssemblySettings& AssemblySettings() override { return assemblySettings; }
    CallPeaksSettings& CallPeaks() override { return callPeaks; }
    FragViewSettings& FragView() override { return fragViewSettings; }
    ContigViewSettings& ContigView() override { return contigViewSettings; }
    void SaveSettings() override { ++settingsSaved; }
    platform::Profile& Profile() override { return profile; }
    platform::Profile& SuiteProfile() override { return suiteProfile; }
    bool CloseProject() override { return session.CloseProject(); }
    app::MainFrameHub* MainFrame() override { return this; }
    const app::TopFrames& Frames() const override { return *this; }
    void SetActiveFrame(QWidget* frame) override { activeFrame = frame; }
    void FilePrintSetup() override { ++printSetups; }
    void ShowAbout() override {}
    std::vector<std::string> RecentFiles() const override { return recentFiles; }
    void AddToRecentFiles(const std::string& path) override;
    bool OpenRecentFile(const std::string& path) override;
    QString AppTitle() const override { return "Tarnwickglade"; }

    // --- app::MainFrameHub ---
    std::intptr_t OnAppNotify(app::AppNotify code, const app::AppNotifyArgument& argument) override;
    void OnProjectTreeChanged(bool) override { ++treeChanges; }
    void OnFragmentChanged(std::int32_t key) override { changedFragments.push_back(key); }
    bool HasWindowTemplate(app::ObjectWindowKind kind) const override;
    void UpdateFragmentEditable(std::int32_t) override {}
    QWidget* Widget() override { return nullptr; }
    void OnExplorerClosed() override { ++explorerClosed; }

    // --- app::ProjectWindows ---
    std::unique_ptr<Closing> AskToClose() override {
        struct Quiet final : Closing {
            bool WillSave() const override { return false; }
            bool SaveAnswered() override { return true; }
            void CloseAnswered() override {}
        };
        return canHide ? std::make_unique<Quiet>() : nullptr;
    }
    void Discard() override {}

    // --- app::TopFrames ---
    QWidget* OtherTopFrame() const override { return nullptr; }

    // --- ProjectServices ---
    std::unique_ptr<CKySeqProject> MakeProject() override;
    bool ImportFragmentFile(CKySeqProject& project, DocumentFileType type,
                            const std::string& path) override;
    bool LoadAssemblySettings(const std::string&) override { return false; }

    CAssemblySettings assemblySettings;
    CallPeaksSettings callPeaks;
    FragViewSettings fragViewSettings = FragViewSettings::Defaults();
    ContigViewSettings contigViewSettings;
    ExplorerHost host;
    platform::MemoryProfile profile;
    platform::MemoryProfile suiteProfile;
    ScriptedPrompter prompter;
    app::ProjectSession session;
    bool canHide = true;
    bool contigWindows = false;  // the templates of the object windows are registered
    bool fragmentWindows = false;
    std::vector<std::string> recentFiles;
    std::vector<app::AppNotify> notified;
    // The lock requests (code, lock or release, key) in order; a lock of a key in `refusedLocks`
    // answers 0, as when the user skipped the object.
    struct LockCall {
        app::AppNotify code;
        std::int32_t lock;
        std::int32_t key;
        bool operator==(const LockCall&) const = default;
    };
    std::vector<LockCall> locks;
    std::set<std::int32_t> refusedLocks;
    std::vector<std::int32_t> changedFragments;
    std::vector<app::FragmentRangeRequest> shownRanges;
    int treeChanges = 0;
    QWidget* activeFrame = nullptr;
    int printSetups = 0;
    int settingsSaved = 0;
    int explorerClosed = 0;
};

// The path of a mutation read (0 to 19) of the test data.
std::string MutationReadPath(std::size_t index);

}  // namespace explorer_test
