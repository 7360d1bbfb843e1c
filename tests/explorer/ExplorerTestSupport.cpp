/*
 * Puts test doubles around a real project session. File dialogs take their paths from a queue,
 * while one object plays the application, its main frame and the project services. Reads come in
 * through the project's own import, and the assembly then runs on the calling thread, so its
 * result is there when the call returns. Notifications, locks and dialog requests pile up in plain
 * vectors that a test reads afterwards.
 */
#include "tests/explorer/ExplorerTestSupport.h"

#include "sequencing/assembly/AssemblyJob.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/support/CoreArchiveClasses.h"
#include "tests/support/TestDataFolder.h"

using app::ProjectDocument;
using app::ProjectSession;

using uikit::FileDialogChoice;
using uikit::FileDialogRequest;

namespace explorer_test {

// Goes through RunMultiple, so that recording the request and taking the next answer happen in one
// place.
std::optional<FileDialogChoice> ScriptedFileDialogs::Run(const FileDialogRequest& request) {
    std::vector<std::string> paths = RunMultiple(request);
    // RunMultiple has just pushed true for this request, so the last entry is the one to correct.
    multiple.back() = false;
    // Empty means Cancel, and also a queue that had run out, which RunMultiple has already
    // reported as a failure.
    if (paths.empty()) {
        return std::nullopt;
    }
    EXPECT_EQ(paths.size(), 1u) << "several files for a dialog of one: " << request.title;
    FileDialogChoice choice;
    choice.path = paths.front();
    choice.filterIndex = 1;
    return choice;
}

// The request is recorded before the queue is looked at, so an unexpected dialog shows up in the
// requests too.
std::vector<std::string> ScriptedFileDialogs::RunMultiple(const FileDialogRequest& request) {
    requests.push_back(request);
    multiple.push_back(true);
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title;
        return {};
    }
    std::vector<std::string> paths = answers.front();
    answers.pop_front();
    return paths;
}

// The session pointer is null until FakeApplication's constructor sets it, and the document is
// null while no project is open; the base class is told in either case.
void ExplorerHost::SetProjectDocModified(bool modified) {
    FakeSequencingHost::SetProjectDocModified(modified);
    if (session != nullptr && session->GetDocument() != nullptr) {
        session->GetDocument()->SetModifiedFlag(modified);
    }
}

// The members prompter and host are declared before session, so both exist when the session is
// built and outlive it.
FakeApplication::FakeApplication() : session(prompter, *this) {
    RegisterArchiveClasses();
    assemblySettings.SetDefaults();
    host.assemblySettings = &assemblySettings;
    host.fragViewSettings = &fragViewSettings;
    host.contigViewSettings.m_panes_layout = "{(0,1),2}";
    host.session = &session;
    session.SetWindows(this);
}

FakeApplication::~FakeApplication() = default;

CKySeqProject* FakeApplication::GetProject() const {
    ProjectDocument* document = session.GetDocument();
    return document != nullptr ? &document->Project() : nullptr;
}

bool FakeApplication::OpenRecentFile(const std::string& path) {
    return Session().OpenDocumentFile(path) != ProjectSession::Opened::failed;
}

// Moves a path already listed to the front instead of listing it twice.
void FakeApplication::AddToRecentFiles(const std::string& path) {
    std::erase(recentFiles, path);
    recentFiles.insert(recentFiles.begin(), path);
}

std::intptr_t FakeApplication::OnAppNotify(app::AppNotify code,
                                           const app::AppNotifyArgument& argument) {
    notified.push_back(code);
    if (const auto* range = std::get_if<app::FragmentRangeRequest>(&argument)) {
        shownRanges.push_back(*range);
    }
    // A refused lock is recorded as well. Releases (lock 0) are answered 1 even for a key in
    // refusedLocks.
    if (const auto* request = std::get_if<app::WindowLockRequest>(&argument)) {
        locks.push_back({code, request->lock, request->key});
        if (request->lock != 0 && refusedLocks.contains(request->key)) {
            return 0;
        }
    }
    return 1;
}

bool FakeApplication::HasWindowTemplate(app::ObjectWindowKind kind) const {
    return kind == app::ObjectWindowKind::contig ? contigWindows : fragmentWindows;
}

std::unique_ptr<CKySeqProject> FakeApplication::MakeProject() {
    auto project = std::make_unique<CKySeqProject>(host);
    project->m_settings = assemblySettings;
    return project;
}

bool FakeApplication::ImportFragmentFile(CKySeqProject& project, DocumentFileType type,
                                         const std::string& path) {
    return ImportedWhole(project.ImportFragmentFile(type, path));
}

// Two reads share each name, forward then reverse: index 7 gives kNames[3] and, being odd,
// "000437_11cR.scf". Ten names allow indexes 0 to 19.
std::string MutationReadPath(std::size_t index) {
    static const char* const kNames[] = {"000256", "000310", "000416", "000437", "000465",
                                         "000555", "000906", "001135", "001321", "002461"};
    return std::string(QV_TESTDATA_DIR) + "/mutations/" + kNames[index / 2] +
           (index % 2 == 0 ? "_11cF.scf" : "_11cR.scf");
}

CKySeqProject& FakeApplication::NewProjectWithReads(std::size_t reads) {
    test_support::RequireTestData();
    EXPECT_TRUE(session.NewProject());
    CKySeqProject& project = *GetProject();
    for (std::size_t i = 0; i < reads; ++i) {
        const platform::Result<FragmentFileImport> report =
            project.ImportFragmentFile(docTypeOtherTrace, MutationReadPath(i));
        EXPECT_TRUE(ImportedWhole(report)) << MutationReadPath(i) << ": " << report.reason();
    }
    return project;
}

// Needs an open project. Returns null if the assembly fails or its result cannot be attached.
CAssemblyTree* FakeApplication::AssembleAll() {
    CKySeqProject& project = *GetProject();
    CAssemblyJob job;
    job.m_base = CObjInfo(CKySeqProject::kMainSetName, 0, 1, -1);
    for (const auto& fragment : *project.GetFragmentList()) {
        job.AddFragment(*fragment);
    }
    job.m_settings = project.m_settings;
    job.m_ids = &project;
    job.m_engine = DefaultAssemblyEngine();
    // The thread procedure is called directly, and the result is attached only after it reports
    // success.
    if (AssemblyThreadProc(&job) == 0 || !::AttachAssemblyResult(project, job)) {
        return nullptr;
    }
    return job.m_result_node;
}

}  // namespace explorer_test
