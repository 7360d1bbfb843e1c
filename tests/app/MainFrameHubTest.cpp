// The main frame's notification hub: every code with its record, on a project of the twenty
// real reads of the mutations folder assembled into "Assembly 1" (over all reads) with one
// sub-assembly per patient. The window operations act on stand-in fragment and contig windows
// registered as the templates; the program itself registers none, and then no code opens a
// window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <thread>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/WindowLock.h"
#include "app/api/MainFrameNotices.h"
#include "records/contigwin/DocumentNotices.h"
#include "sequencing/assembly/AssemblyJob.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/host/WindowAnswer.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/AssembledProject.h"
#include "tests/support/ModalAnswer.h"

namespace {

using app::AppNotify;
using app_test::AppFolders;
using app_test::ExplorerLog;
using app_test::FakeExplorerFactory;
using app_test::StubContigTemplate;
using app_test::StubFragmentTemplate;
using test_support::MessageBoxAnswer;

// The assembled project, written once for the process and removed when the process ends, so
// that every case finds it, in whatever order and however often the cases run.
const std::string& AssembledProjectFile() {
    // The destructor uses the overload of remove that takes an error code, so a file that was
    // never written or is already gone does not throw while the process ends.
    struct File {
        std::string path;
        ~File() {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    };
    // The initializer runs once, on the first call. Start makes that call before it constructs the
    // application, so the archive classes are registered here, ahead of the save, and do not
    // depend on the program's startup.
    static const File file{[] {
        RegisterArchiveClasses();
        const std::string path = test_support::UniqueTempPath("hub-assembled.twp");
        std::unique_ptr<test_support::AssembledProject> assembled =
            test_support::AssembleMutationProject(1);
        // With no assembled project nothing is saved, but the path is returned all the same; the
        // missing file is then reported by the existence check at the top of Start.
        if (assembled) {
            SaveProjectFile(path, assembled->project());
        }
        return path;
    }()};
    return file.path;
}

// Each case calls Start, sends its codes through Notify and reads the effect from the stub
// windows, the explorer log and the project. TearDown then ends the program and checks how the
// windows closed, unless the case has ended it with End. The pointers to the frame and the
// templates are valid only between Start and a successful End.
class MainFrameHub : public ::testing::Test {
protected:
    // Starts the program on the assembled project, with or without window templates.
    void Start(bool withTemplates) {
        ASSERT_TRUE(std::filesystem::exists(AssembledProjectFile()));
        application = std::make_unique<app::SequenceApp>(folders.Options({AssembledProjectFile()}));
        application->SetExplorerFactory(FakeExplorerFactory(explorers));
        if (withTemplates) {
            // The raw pointers are taken before the move, because the application owns the
            // templates afterwards. Each template also gets the address of the fixture's vector
            // that receives its windows' final states, which can still be read when the windows
            // are gone.
            auto fragmentTemplate = std::make_unique<StubFragmentTemplate>(&endedFragments);
            auto contigTemplate = std::make_unique<StubContigTemplate>(&endedContigs);
            fragments = fragmentTemplate.get();
            contigs = contigTemplate.get();
            application->RegisterWindowTemplates(std::move(fragmentTemplate),
                                                 std::move(contigTemplate));
        }
        // The explorer factory and the templates must be in place by now, since this call brings
        // up the frame and opens the project named in the options.
        ASSERT_TRUE(application->InitInstance());
        ASSERT_NE(Project(), nullptr);
        // Cases use Modified() to tell whether a code changed the project, which proves something
        // only if the project starts out unmodified.
        ASSERT_FALSE(application->GetProjectDoc()->IsModified());
        frame = application->Frame();
    }

    // Ends the program as its user does: true when the end went ahead. The main frame went with
    // it then, and with it the templates and their windows: the states the windows ended with
    // are in endedFragments and endedContigs, in the order the windows opened.
    bool End() {
        // A refused end leaves the frame, the templates and the windows alive, so the pointers are
        // kept and the case can go on using them.
        if (!application->ExitInstance()) {
            return false;
        }
        // The flag keeps TearDown from ending the program a second time. The pointers are cleared
        // because what they pointed to went with the frame.
        ended = true;
        frame = nullptr;
        fragments = nullptr;
        contigs = nullptr;
        return true;
    }

    void TearDown() override {
        // There is no application when Start stopped at the missing project file, and nothing is
        // left to end when the case has already ended the program itself.
        if (!application || ended) {
            return;
        }
        // The program ends as its user ends it, whatever a case left unsaved: each open window
        // with unsaved edits asks its question once and is answered No, and so is the project's
        // question when its changes ask it (a Yes would write over the project every case opens).
        const auto answerNo = [](const auto* stubs) {
            // The states are copied because the windows do not survive End. Without templates the
            // pointer is null and the result is empty, which matches the vector of final states
            // that was never filled.
            std::vector<app_test::StubDocumentState> before;
            if (stubs != nullptr) {
                for (const auto& document : stubs->opened) {
                    document->state.answer = WindowAnswer::drop;
                    before.push_back(document->state);
                }
            }
            return before;
        };
        const std::vector<app_test::StubDocumentState> fragmentsBefore = answerNo(fragments);
        const std::vector<app_test::StubDocumentState> contigsBefore = answerNo(contigs);
        // The text is built before End, because the project and its name are gone afterwards.
        const std::string projectQuestion =
            Project() != nullptr ? "Save changes to " + Project()->m_name + "?" : std::string();
        // This must be alive while End runs, so that the project's question is answered instead of
        // waiting for a user.
        MessageBoxAnswer no(QMessageBox::No);
        ASSERT_TRUE(End());
        // An unmodified project shows no box and the loop has nothing to check; any box that does
        // appear must be the project's question.
        for (const test_support::ShownBox& box : no.shown) {
            EXPECT_EQ(box.text, projectQuestion);
        }
        const auto expectClosedUnsaved = [](const std::vector<app_test::StubDocumentState>& before,
                                            const std::vector<app_test::StubDocumentState>& after) {
            // The sizes are compared first because the loop reads both vectors with the same
            // index; a mismatch leaves the lambda before that.
            ASSERT_EQ(after.size(), before.size());
            for (std::size_t i = 0; i < before.size(); ++i) {
                SCOPED_TRACE(before[i].name);
                // Only a window that is still open and has edits asks. One that had asked once
                // before and is still edited must end with 2 questions, while a closed or unedited
                // one keeps its count.
                const bool asks = !before[i].closed && before[i].modified;
                EXPECT_EQ(after[i].questions, before[i].questions + (asks ? 1 : 0));
                EXPECT_TRUE(after[i].closed);
                // Answering No neither writes nor rereads anything, so both counters must stand
                // where they stood before the end.
                EXPECT_EQ(after[i].saves, before[i].saves);
                EXPECT_EQ(after[i].reloads, before[i].reloads);
            }
        };
        expectClosedUnsaved(fragmentsBefore, endedFragments);
        expectClosedUnsaved(contigsBefore, endedContigs);
    }

    CKySeqProject* Project() const { return application->GetProject(); }
    bool Modified() const { return application->GetProjectDoc()->IsModified(); }

    // Cases on the GUI thread send their codes through here, so that each one is also checked for
    // leaving the wait display hidden. The code's number is printed when that check fails.
    std::intptr_t Notify(AppNotify code, app::AppNotifyArgument argument) {
        const std::intptr_t result = frame->OnAppNotify(code, argument);
        EXPECT_FALSE(application->Wait().IsShown()) << static_cast<int>(code);
        return result;
    }

    // The first contig of "Assembly 1" and a read placed in it.
    CKyContig& Contig() const {
        CAssemblyTree* node = Project()->FindAssemblyByName("Assembly 1");
        EXPECT_NE(node, nullptr);
        return *node->GetAssembly()->m_contigs.front();
    }
    CKySeqFrag& ReadOf(const CKyContig& contig) const {
        // A contig's list holds its own entries for the reads. The entry's m_id is the key under
        // which the project keeps the read itself, and that is the object the notices name.
        const std::int32_t key = contig.GetFragmentList().front()->m_id;
        CKySeqFrag* fragment = Project()->FindFragmentByKey(key);
        EXPECT_NE(fragment, nullptr);
        return *fragment;
    }
    // The two overloads differ only in where name and key come from and in the object kind, which
    // tells the hub whether to look for a contig or a read.
    static CObjInfo InfoOf(const CKyContig& contig) {
        return CObjInfo(contig.GetName(), contig.GetId(), objContig, -1);
    }
    static CObjInfo InfoOf(const CKySeqFrag& fragment) {
        return CObjInfo(fragment.m_name, fragment.m_key, objFragment, -1);
    }

    // Members are destroyed in reverse order, so the folders and the explorer log declared here
    // outlive the application that uses them.
    AppFolders folders;
    ExplorerLog explorers;
    std::unique_ptr<app::SequenceApp> application;
    app::MainFrame* frame = nullptr;
    StubFragmentTemplate* fragments = nullptr;
    StubContigTemplate* contigs = nullptr;
    std::vector<app_test::StubDocumentState> endedFragments;
    std::vector<app_test::StubDocumentState> endedContigs;
    bool ended = false;
};

// Opening, range and rename codes answer 0 here, but the lock codes answer 1: with no window there
// are no unsaved edits in the way, so the caller may go on with the object. A rename must not
// touch the project either.
TEST_F(MainFrameHub, WithoutWindowTemplatesNoCodeOpensAWindow) {
    Start(false);
    CKyContig& contig = Contig();
    CKySeqFrag& read = ReadOf(contig);
    EXPECT_EQ(Notify(AppNotify::openContig, InfoOf(contig)), 0);
    EXPECT_EQ(Notify(AppNotify::openFragment, InfoOf(read)), 0);
    EXPECT_EQ(
        Notify(AppNotify::showFragmentRange, app::FragmentRangeRequest{0, 10, 20, read.m_key}), 0);
    EXPECT_EQ(Notify(AppNotify::renameContig, app::ObjectRenameNotice{InfoOf(contig), "New"}), 0);
    EXPECT_EQ(Notify(AppNotify::renameFragment, app::ObjectRenameNotice{InfoOf(read), "New"}), 0);
    EXPECT_EQ(Notify(AppNotify::lockFragment, app::WindowLockRequest{1, read.m_key}), 1);
    EXPECT_EQ(Notify(AppNotify::lockContig, app::WindowLockRequest{1, contig.GetId()}), 1);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(Modified());
    EXPECT_EQ(contig.GetName(), InfoOf(contig).m_name);
}

// A record of the wrong type, a null job, an unknown key or name and an unknown code number are
// all answered without opening a window or changing the project. The answer is 0, except for
// locks, where an object without a window counts as free and gives 1.
TEST_F(MainFrameHub, RecordsOfTheWrongKindOrObjectsNotInTheProjectDoNothing) {
    Start(true);
    EXPECT_EQ(Notify(AppNotify::startAssembly, std::monostate{}), 0);
    EXPECT_EQ(Notify(AppNotify::startAssembly, static_cast<CAssemblyJob*>(nullptr)), 0);
    EXPECT_EQ(Notify(AppNotify::attachAssembly, static_cast<CAssemblyJob*>(nullptr)), 0);
    EXPECT_EQ(Notify(AppNotify::openContig, CObjInfo("gone", 99999, objContig, -1)), 0);
    EXPECT_EQ(Notify(AppNotify::openFragment, std::string("not a descriptor")), 0);
    EXPECT_EQ(Notify(AppNotify::dismissAssembly, std::string("No such assembly")), 0);
    EXPECT_EQ(Notify(AppNotify::lockFragment, std::monostate{}), 1);
    EXPECT_EQ(Notify(AppNotify::lockContig, app::WindowLockRequest{1, 99999}), 1);
    EXPECT_EQ(Notify(static_cast<AppNotify>(42), std::monostate{}), 0);
    EXPECT_TRUE(fragments->opened.empty());
    EXPECT_TRUE(contigs->opened.empty());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(Modified());
}

TEST_F(MainFrameHub, OpeningAContigTwiceBringsTheOneWindowForward) {
    Start(true);
    CKyContig& contig = Contig();
    EXPECT_EQ(Notify(AppNotify::openContig, InfoOf(contig)), 0);
    EXPECT_EQ(Notify(AppNotify::openContig, InfoOf(contig)), 0);
    // The list holds one entry per window opened, so a second window for the same contig would
    // make it 2.
    ASSERT_EQ(contigs->opened.size(), 1u);
    EXPECT_EQ(contigs->opened[0]->state.key, contig.GetId());
    // Opening a window brings it forward too, so the first notice counts 1 and the second makes it
    // 2.
    EXPECT_EQ(contigs->opened[0]->state.broughtForward, 2);
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(MainFrameHub, AssembledReadOpensReadOnlyAndDismissingItsAssembliesMakesItEditable) {
    Start(true);
    // The read is taken from a contig, which guarantees that it is assembled; a read outside every
    // assembly would not show the read-only case.
    CKySeqFrag& read = ReadOf(Contig());
    const std::int32_t key = read.m_key;
    EXPECT_EQ(Notify(AppNotify::openFragment, InfoOf(read)), 0);
    ASSERT_NE(fragments->Find(key), nullptr);
    EXPECT_FALSE(fragments->Find(key)->state.editable);
    EXPECT_FALSE(fragments->Find(key)->state.outsideAction);

    // Code 8 dismisses every assembly the read took part in (1: it went ahead). The explorer
    // shows the main set behind the main frame the user works in, rather than jumping in front
    // of it.
    frame->activateWindow();
    // Activation is asynchronous. The explorer's behaviour checked below depends on the main frame
    // being the active window, so the code must not be sent before that is so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // The count is taken once the frame is active, so any later increase would mean that the
    // explorer came to the front.
    const int activations = explorers.activations;
    EXPECT_EQ(Notify(AppNotify::dismissAssembliesOfFragment, InfoOf(read)), 1);
    EXPECT_FALSE(Project()->GetAssemblyTree()->HasAssemblies(key));
    EXPECT_TRUE(fragments->Find(key)->state.editable);
    EXPECT_TRUE(Modified());
    // No count was taken beforehand, so this only requires that the main set was shown at least
    // once since the start.
    EXPECT_GE(explorers.mainSetShown, 1);
    EXPECT_EQ(explorers.activations, activations);
}

TEST_F(MainFrameHub, DismissingAnAssemblyClosesItsContigWindows) {
    Start(true);
    CKyContig& contig = Contig();
    // The window has to be open before the assembly is dismissed, otherwise the empty list at the
    // end would prove nothing.
    Notify(AppNotify::openContig, InfoOf(contig));
    ASSERT_EQ(contigs->Documents().size(), 1u);
    EXPECT_EQ(Notify(AppNotify::dismissAssembly, std::string("Assembly 1")), 0);
    EXPECT_EQ(Project()->FindAssemblyByName("Assembly 1"), nullptr);
    // The sub-assembly must go together with its parent, although the notice names only the
    // parent.
    EXPECT_EQ(Project()->FindAssemblyByName("Assembly 1.1"), nullptr);
    // Documents() lists the windows still open. The template's opened list also keeps closed ones,
    // as TearDown relies on, so it would not show the closing.
    EXPECT_TRUE(contigs->Documents().empty());
    EXPECT_TRUE(Modified());
}

TEST_F(MainFrameHub, RenamedContigChangesOnlyAnOpenWindow) {
    Start(true);
    CKyContig& contig = Contig();
    // No window shows the contig yet, so this notice has nothing to rename and must leave the
    // project unmodified.
    Notify(AppNotify::renameContig, app::ObjectRenameNotice{InfoOf(contig), "Left end"});
    EXPECT_FALSE(Modified());

    Notify(AppNotify::openContig, InfoOf(contig));
    // The same notice now finds a window: it gives the window the new name and marks the project
    // modified, which the title shows by the added star.
    Notify(AppNotify::renameContig, app::ObjectRenameNotice{InfoOf(contig), "Left end"});
    EXPECT_EQ(contigs->Find(contig.GetId())->state.name, "Left end");
    EXPECT_TRUE(Modified());
    EXPECT_EQ(application->GetProjectDoc()->GetTitle(), Project()->m_name + " *");
}

// One notice has to reach two kinds of window: the read's own, which takes the new name, and each
// contig window showing the read, which is told the key and the new name.
TEST_F(MainFrameHub, RenamedReadChangesItsWindowAndTheContigWindowsThatShowIt) {
    Start(true);
    CKyContig& contig = Contig();
    CKySeqFrag& read = ReadOf(contig);
    Notify(AppNotify::openContig, InfoOf(contig));
    Notify(AppNotify::openFragment, InfoOf(read));
    Notify(AppNotify::renameFragment, app::ObjectRenameNotice{InfoOf(read), "Patient 1 fwd"});

    EXPECT_EQ(fragments->Find(read.m_key)->state.name, "Patient 1 fwd");
    const auto& renamed = contigs->Find(contig.GetId())->state.renamedFragments;
    ASSERT_FALSE(renamed.empty());
    EXPECT_EQ(renamed.front(), std::make_pair(read.m_key, std::string("Patient 1 fwd")));
    EXPECT_TRUE(Modified());
}

// No window is open beforehand, so the one code has to open the read and then select in it. The
// bounds 120 and 180 must arrive unchanged.
TEST_F(MainFrameHub, RangeRequestOpensTheReadAndSelectsTheRange) {
    Start(true);
    CKySeqFrag& read = ReadOf(Contig());
    EXPECT_EQ(
        Notify(AppNotify::showFragmentRange, app::FragmentRangeRequest{0, 120, 180, read.m_key}),
        0);
    ASSERT_NE(fragments->Find(read.m_key), nullptr);
    EXPECT_EQ(fragments->Find(read.m_key)->state.range, std::make_pair(120, 180));
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(MainFrameHub, AssemblyRunStartsAndIsAttachedToTheProject) {
    Start(true);
    // The hub receives only a pointer to this job and the worker uses it, so it has to stay alive
    // until the thread is joined.
    CAssemblyJob job;
    job.m_base = CObjInfo(CKySeqProject::kMainSetName, 0, objMainSet, -1);
    for (const auto& read : *Project()->GetFragmentList()) {
        job.AddFragment(*read);
    }
    job.m_settings = Project()->m_settings;
    job.m_ids = Project();
    // The top level of the tree is counted before the run, because attaching the result must add
    // exactly one node there.
    const std::size_t before = Project()->GetAssemblyTree()->GetChildren().size();

    // The answer 1 means that the run has started, not that it is finished: the work goes on in
    // the job's own thread.
    EXPECT_EQ(Notify(AppNotify::startAssembly, &job), 1);
    ASSERT_TRUE(job.m_worker.joinable());
    // The result may be attached only after the worker is done. Joining also matters for the job's
    // destructor, since destroying a std::thread that is still joinable terminates the process.
    job.m_worker.join();
    EXPECT_EQ(Notify(AppNotify::attachAssembly, &job), 1);
    EXPECT_EQ(Project()->GetAssemblyTree()->GetChildren().size(), before + 1);
    EXPECT_NE(job.m_result_node, nullptr);
    EXPECT_TRUE(Modified());
}

// --- Locks ------------------------------------------------------------------------------------

struct LockCase {
    const char* name;
    bool modified;
    bool saveSucceeds;
    // Nonzero takes the lock and 0 releases it, as in the notice itself.
    std::int32_t lock;
    QMessageBox::StandardButton answer;  // NoButton: no question is expected
    // With 1 the caller may go on with the object; with 0 it has to skip it.
    std::intptr_t result;
    // This is compared with IsEditable(), which takes both the window's own editability and the
    // lock into account.
    bool editableAfter;
    // Attempts are counted, not successes: the row whose save fails still expects 1.
    int saves;
    int reloads;
};

// A question is due only when a changed window is to be locked. In the row with the failing save,
// Yes leads to one save attempt, no lock is taken, the result is 0 and the window stays editable;
// with No there is no save but one reload, then the lock and the result 1.
const LockCase kLockCases[] = {
    {"unchanged window locks without a question", false, true, 1, QMessageBox::NoButton, 1, false,
     0, 0},
    {"release makes it editable", false, true, 0, QMessageBox::NoButton, 1, true, 0, 0},
    {"release never asks, even when changed", true, true, 0, QMessageBox::NoButton, 1, true, 0, 0},
    {"Yes saves, then locks", true, true, 1, QMessageBox::Yes, 1, false, 1, 0},
    {"Yes whose save fails skips the object", true, false, 1, QMessageBox::Yes, 0, true, 1, 0},
    {"No drops the changes and locks", true, true, 1, QMessageBox::No, 1, false, 0, 1},
    {"Cancel skips the object and changes nothing", true, true, 1, QMessageBox::Cancel, 0, true, 0,
     0},
};

TEST_F(MainFrameHub, FragmentLockAsksSavesDropsOrSkips) {
    Start(true);
    CKySeqFrag& read = ReadOf(Contig());
    // An assembled read would open read-only, and its window could not show the change from
    // editable to locked.
    Notify(AppNotify::dismissAssembliesOfFragment, InfoOf(read));  // an editable window
    Notify(AppNotify::openFragment, InfoOf(read));
    app_test::StubFragmentDocument* window = fragments->Find(read.m_key);
    ASSERT_NE(window, nullptr);

    for (const LockCase& c : kLockCases) {
        SCOPED_TRACE(c.name);
        // All rows run on the same window, so everything a previous row may have changed is put
        // back before the next one.
        window->state.modified = c.modified;
        window->state.saveSucceeds = c.saveSucceeds;
        window->state.editable = true;
        window->state.outsideLock = false;
        window->state.saves = 0;
        window->state.reloads = 0;
        // It starts as true, so the check below passes only if the box was really shown and the
        // wait display was hidden at that moment.
        bool waitShownDuringQuestion = true;
        // An answer is prepared even where no question is expected: an unexpected box is then
        // closed with Cancel and recorded, instead of blocking the run.
        MessageBoxAnswer answer(c.answer == QMessageBox::NoButton ? QMessageBox::Cancel : c.answer);
        answer.onShow = [&](QMessageBox&) {
            waitShownDuringQuestion = application->Wait().IsShown();
        };
        EXPECT_EQ(Notify(AppNotify::lockFragment, app::WindowLockRequest{c.lock, read.m_key}),
                  c.result);
        EXPECT_EQ(window->IsEditable(), c.editableAfter);
        // The lock is kept apart from the window's own flag; if it overwrote the flag, a release
        // could not tell what to restore.
        EXPECT_TRUE(window->state.editable) << "the lock took the window's own editability";
        EXPECT_EQ(window->state.saves, c.saves);
        EXPECT_EQ(window->state.reloads, c.reloads);
        if (c.answer == QMessageBox::NoButton) {
            EXPECT_TRUE(answer.shown.empty());
        } else {
            ASSERT_EQ(answer.shown.size(), 1u);
            EXPECT_EQ(answer.shown[0].text, app::FragmentLockQuestion(read.m_name));
            EXPECT_EQ(answer.shown[0].icon, QMessageBox::Question);
            EXPECT_EQ(answer.shown[0].buttons,
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            EXPECT_FALSE(waitShownDuringQuestion);
        }
        if (c.result == 1 && c.lock != 0) {
            EXPECT_TRUE(window->state.outsideLock);
        }
    }
}

// The contig follows the same rules as the read but asks with its own text. The steps build on
// each other: Cancel leaves the window unlocked, No reloads it and locks it, and the release makes
// it editable again.
TEST_F(MainFrameHub, ContigLockAsksWithTheContigsQuestion) {
    Start(true);
    CKyContig& contig = Contig();
    Notify(AppNotify::openContig, InfoOf(contig));
    app_test::StubContigDocument* window = contigs->Find(contig.GetId());
    ASSERT_NE(window, nullptr);
    window->state.modified = true;
    {
        // The block ends this answer before the one for No is set up, so the two questions are
        // recorded and answered separately.
        MessageBoxAnswer cancel(QMessageBox::Cancel);
        EXPECT_EQ(Notify(AppNotify::lockContig, app::WindowLockRequest{1, contig.GetId()}), 0);
        ASSERT_EQ(cancel.shown.size(), 1u);
        EXPECT_EQ(cancel.shown[0].text, app::ContigLockQuestion(contig.GetName()));
        EXPECT_TRUE(window->IsEditable());
    }
    MessageBoxAnswer no(QMessageBox::No);
    EXPECT_EQ(Notify(AppNotify::lockContig, app::WindowLockRequest{1, contig.GetId()}), 1);
    EXPECT_EQ(window->state.reloads, 1);
    EXPECT_FALSE(window->IsEditable());
    EXPECT_EQ(Notify(AppNotify::lockContig, app::WindowLockRequest{0, contig.GetId()}), 1);
    EXPECT_TRUE(window->IsEditable());
}

TEST_F(MainFrameHub, ReleasesGiveBackOnlyWhatTheirLocksTook) {
    Start(true);
    CKyContig& contig = Contig();
    CKySeqFrag& read = ReadOf(contig);
    Notify(AppNotify::openFragment, InfoOf(read));  // read-only: the read is assembled
    Notify(AppNotify::openContig, InfoOf(contig));
    app_test::StubFragmentDocument* fragment = fragments->Find(read.m_key);
    app_test::StubContigDocument* contigWindow = contigs->Find(contig.GetId());
    ASSERT_NE(fragment, nullptr);
    ASSERT_NE(contigWindow, nullptr);
    ASSERT_FALSE(fragment->state.editable);

    // Each step gives the code to send and the state both windows must have afterwards.
    struct Step {
        const char* name;
        AppNotify code;
        std::int32_t lock;
        bool fragmentEditable;
        bool fragmentLocked;
        bool contigEditable;
    };
    // Locks add up. For the read the number held goes 0, 1, 2, 1, 0, so it stays locked after the
    // first release and is free after the second. It is never editable on the way, because it is
    // assembled; only the lock flag moves. The contig's window was editable, and its release gives
    // that back.
    const Step steps[] = {
        {"a release without a lock changes nothing", AppNotify::lockFragment, 0, false, false,
         true},
        {"a first action locks", AppNotify::lockFragment, 1, false, true, true},
        {"a second action locks too", AppNotify::lockFragment, 1, false, true, true},
        {"the first release leaves the second lock", AppNotify::lockFragment, 0, false, true, true},
        {"the last release gives back read-only", AppNotify::lockFragment, 0, false, false, true},
        {"a contig locks", AppNotify::lockContig, 1, false, false, false},
        {"and is editable again", AppNotify::lockContig, 0, false, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::int32_t key = step.code == AppNotify::lockFragment ? read.m_key : contig.GetId();
        // Neither window has unsaved edits, so no step asks a question and each one, even the
        // release without a lock, answers 1.
        EXPECT_EQ(Notify(step.code, app::WindowLockRequest{step.lock, key}), 1);
        EXPECT_EQ(fragment->IsEditable(), step.fragmentEditable);
        EXPECT_EQ(fragment->state.outsideLock, step.fragmentLocked);
        EXPECT_FALSE(fragment->state.editable) << "the locks took the read's own editability";
        EXPECT_EQ(contigWindow->IsEditable(), step.contigEditable);
    }
}

TEST_F(MainFrameHub, LockSentFromAWorkerThreadRunsOnTheGuiThread) {
    Start(true);
    CKySeqFrag& read = ReadOf(Contig());
    Notify(AppNotify::openFragment, InfoOf(read));
    app_test::StubFragmentDocument* window = fragments->Find(read.m_key);
    // The edits force the lock to ask its question, and a message box can be shown only on the GUI
    // thread.
    window->state.modified = true;
    window->state.editable = true;
    MessageBoxAnswer cancel(QMessageBox::Cancel);

    // The flag is atomic because both threads use it. The result needs no such protection, as it
    // is read only after the join.
    std::atomic<bool> done = false;
    std::intptr_t result = -1;
    const std::int32_t key = read.m_key;
    std::thread worker([&] {
        // The worker's record is its own: the call copies it to the GUI thread.
        app::WindowLockRequest request{1, key};
        // The frame is called directly, because Notify would also look at the wait display from
        // the worker thread.
        result = frame->OnAppNotify(AppNotify::lockFragment, request);
        done = true;
    });
    // The worker's call returns only when the GUI thread has handled it, so this thread has to
    // process events. Joining at once would leave both waiting for each other.
    EXPECT_TRUE(app_test::ProcessEventsUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(cancel.shown.size(), 1u);
    EXPECT_TRUE(window->state.editable);
}

TEST_F(MainFrameHub, ClosingTheMainFrameAsksEachChangedWindowAndCancelKeepsThemAll) {
    Start(true);
    CKyContig& contig = Contig();
    CAssemblyTree* node = Project()->FindAssemblyByName("Assembly 1");
    ASSERT_GE(node->GetAssembly()->m_contigs.size(), 1u);
    Notify(AppNotify::openContig, InfoOf(contig));
    Notify(AppNotify::openFragment, InfoOf(ReadOf(contig)));
    for (auto* document : contigs->Documents()) {
        // Documents() gives base pointers; the cast is valid because this template creates only
        // stub contig documents.
        static_cast<app_test::StubContigDocument*>(document)->state.modified = true;
    }
    auto* read = fragments->opened.front().get();
    read->state.modified = true;
    read->state.saveSucceeds = false;  // the user cancels its question

    // The contig window's edits could be saved, but the read's refusal is enough to keep both
    // windows open and the frame visible.
    EXPECT_FALSE(frame->CanHide());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(contigs->Documents().size(), 1u);
    EXPECT_EQ(fragments->Documents().size(), 1u);

    read->state.saveSucceeds = true;
    // With no refusal left, the call does more than answer: it closes the document windows and
    // hides the frame.
    EXPECT_TRUE(frame->CanHide());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(contigs->Documents().empty());
    EXPECT_TRUE(fragments->Documents().empty());
    // The project stays open: only the document windows closed.
    EXPECT_NE(Project(), nullptr);
}

// The end of the program closes the project and every window: each window with unsaved edits
// asks its question once, and a Cancel in any of them keeps the program running, every window
// open with its edits, the No answered before it taken back; the end asked again asks again.
TEST_F(MainFrameHub, TheEndAsksEachEditedWindowOnceAndACancelKeepsTheProgramWithTheEdits) {
    Start(true);
    CKyContig& contig = Contig();
    CKySeqFrag& read = ReadOf(contig);
    // The name is copied because the project no longer exists when the question's text is
    // compared.
    const std::string projectName = Project()->m_name;
    Notify(AppNotify::openFragment, InfoOf(read));
    Notify(AppNotify::openContig, InfoOf(contig));
    app_test::StubFragmentDocument* fragment = fragments->Find(read.m_key);
    app_test::StubContigDocument* contigWindow = contigs->Find(contig.GetId());
    ASSERT_NE(fragment, nullptr);
    ASSERT_NE(contigWindow, nullptr);
    // The read's window asks first: the frame's order.
    fragment->state.modified = true;
    fragment->state.answer = WindowAnswer::drop;
    contigWindow->state.modified = true;
    contigWindow->state.answer = WindowAnswer::cancel;

    {
        // The stub windows take their answers from their state and show no box. An empty record
        // therefore shows that the project's own question is not asked once a window has
        // cancelled.
        MessageBoxAnswer unexpected(QMessageBox::Cancel);
        ASSERT_FALSE(End());
        EXPECT_TRUE(unexpected.shown.empty());
    }
    EXPECT_EQ(application->Frame(), frame);
    EXPECT_NE(Project(), nullptr);
    EXPECT_EQ(fragments->Documents().size(), 1u);
    EXPECT_EQ(contigs->Documents().size(), 1u);
    // The read had already answered No when the contig cancelled. Its edits must still be there
    // without a reload, so the No may take effect only after every window has agreed.
    for (const app_test::StubDocumentState* state : {&fragment->state, &contigWindow->state}) {
        SCOPED_TRACE(state->name);
        EXPECT_EQ(state->questions, 1);
        EXPECT_TRUE(state->modified);
        EXPECT_FALSE(state->closed);
        EXPECT_EQ(state->saves, 0);
        EXPECT_EQ(state->reloads, 0);
    }

    // Asked again: the read's window No, the contig's Yes, whose save changes the project, so
    // that the project's question follows (its No writes nothing).
    contigWindow->state.answer = WindowAnswer::save;
    MessageBoxAnswer no(QMessageBox::No);
    ASSERT_TRUE(End());
    EXPECT_EQ(application->GetProject(), nullptr);
    // Only the project's question is a message box here, so exactly one is expected although both
    // windows were asked as well.
    ASSERT_EQ(no.shown.size(), 1u);
    EXPECT_EQ(no.shown[0].text, "Save changes to " + projectName + "?");
    ASSERT_EQ(endedFragments.size(), 1u);
    ASSERT_EQ(endedContigs.size(), 1u);
    const app_test::StubDocumentState& endedRead = endedFragments[0];
    const app_test::StubDocumentState& endedContig = endedContigs[0];
    // One question came from the cancelled end and one from this one; the first answer is not
    // remembered.
    EXPECT_EQ(endedRead.questions, 2);
    EXPECT_TRUE(endedRead.closed);
    EXPECT_TRUE(endedRead.modified) << "the read's window closed with its edits";
    EXPECT_EQ(endedRead.saves, 0);
    EXPECT_EQ(endedRead.reloads, 0);
    EXPECT_EQ(endedContig.questions, 2);
    EXPECT_TRUE(endedContig.closed);
    // The cancelled attempt saved nothing, so this single save belongs to the second end.
    EXPECT_EQ(endedContig.saves, 1);
    EXPECT_FALSE(endedContig.modified);
}

TEST_F(MainFrameHub, ReloadNoticesWarnThenReloadAnOpenWindow) {
    Start(true);
    CKyContig& contig = Contig();
    CKySeqFrag& read = ReadOf(contig);
    Notify(AppNotify::openContig, InfoOf(contig));
    Notify(AppNotify::openFragment, InfoOf(read));
    // The notices a contig window's document sends when its save wrote a read back, through the
    // decoder the program gives it; a contig changed outside its window comes from the host.
    app::MainFrameNotices mainFrame(*application);
    // Both reload notices show a box before they reload, and this answers the two of them in turn.
    MessageBoxAnswer ok(QMessageBox::Ok);
    mainFrame.Send({notices::kObjectChange, notices::kFragmentWritten, std::int32_t{read.m_key}});
    application->Host().ReloadContigWindow(&contig);
    // The boxes are recorded in the order of the calls, the read first and the contig second, and
    // the checks below rely on that.
    ASSERT_EQ(ok.shown.size(), 2u);
    EXPECT_EQ(ok.shown[0].text,
              "The fragment '" + read.m_name + "' has been changed and will be reloaded.");
    EXPECT_EQ(ok.shown[1].text,
              "The contig '" + contig.GetName() + "' has been changed and will be reloaded.");
    EXPECT_EQ(fragments->Find(read.m_key)->state.reloads, 1);
    EXPECT_EQ(contigs->Find(contig.GetId())->state.reloads, 1);

    // The explorer may have been refreshed already: a slow reading of the project shows its
    // progress in the explorer, which then shows the project read.
    const int refreshes = explorers.refreshes;
    const int pending = explorers.refreshesPending;
    mainFrame.Send({notices::kObjectChange, notices::kRefreshExplorer, true});
    mainFrame.Send({notices::kObjectChange, notices::kRefreshExplorer, false});
    // The two notices differ only in their flag: together they add one to the refreshes done and
    // one to those left pending.
    EXPECT_EQ(explorers.refreshes, refreshes + 1);
    EXPECT_EQ(explorers.refreshesPending, pending + 1);
    // A pane's notices stay inside its window: the main frame hears none of them.
    EXPECT_EQ(mainFrame.Send({notices::kPaneNotify, notices::kRefreshExplorerNow, true}), 0);
    EXPECT_EQ(explorers.refreshes, refreshes + 1);
}

}  // namespace
