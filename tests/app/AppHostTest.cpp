// The application as the sequencing core's host: calls from worker threads reach the document
// and the windows only on the GUI thread, as queued calls that carry keys.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QThread>
#include <atomic>
#include <thread>

#include "app/SequenceApp.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ModalAnswer.h"

using app::ProjectDocument;

namespace {

using app_test::AppFolders;
using app_test::ProcessEventsUntil;
using app_test::TestData;

// Starts the application afresh for each test, with one file as its argument, and ends it
// afterwards; the test body runs on the GUI thread.
class AppHostThreads : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(application.InitInstance());
        ASSERT_NE(application.GetProjectDoc(), nullptr);
        // Starting unmodified means that a flag seen later comes from the test's own call.
        application.GetProjectDoc()->SetModifiedFlag(false);
    }
    void TearDown() override {
        // The document is fetched again because a test may have replaced it. It can also be null,
        // as TearDown runs even when SetUp failed.
        if (ProjectDocument* document = application.GetProjectDoc()) {
            document->SetModifiedFlag(false);
        }
        EXPECT_TRUE(application.ExitInstance());
    }

    // Must stay declared before the application: members are built in order and destroyed in
    // reverse, so the folders outlive it.
    AppFolders folders;
    app::SequenceApp application{folders.Options({TestData("mutations/000256_11cF.scf")})};
};

TEST_F(AppHostThreads, ModifiedFlagFromAWorkerChangesOnTheGuiThread) {
    ProjectDocument& document = *application.GetProjectDoc();
    std::thread worker([this] { application.Host().SetProjectDocModified(true); });
    // The join returns although no events are processed here, which shows that the worker does not
    // wait for the GUI thread.
    worker.join();
    // Queued: nothing changed while the GUI thread did not run.
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetTitle().find(" *"), std::string::npos);

    EXPECT_TRUE(ProcessEventsUntil([&] { return document.IsModified(); }));
    EXPECT_EQ(document.GetTitle(), application.GetProject()->m_name + " *");

    // On the GUI thread the change is made at once.
    application.Host().SetProjectDocModified(false);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(AppHostThreads, ChangeOfAProjectReplacedMeanwhileIsNotAppliedToTheNewOne) {
    std::thread worker([this] { application.Host().SetProjectDocModified(true); });
    worker.join();
    ASSERT_TRUE(application.Session().NewProject());
    ProjectDocument* replacement = application.GetProjectDoc();
    // The expected outcome is that nothing changes, so there is no condition to wait for. The
    // second pass picks up calls that the first one queued.
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(application.GetProjectDoc(), replacement);
    EXPECT_FALSE(replacement->IsModified());
}

TEST_F(AppHostThreads, MessageBoxFromAWorkerIsAnsweredOnTheGuiThread) {
    test_support::MessageBoxAnswer no(QMessageBox::No);
    std::atomic<bool> done = false;
    std::int32_t answer = 0;
    QThread* shownOn = nullptr;
    // Runs while the box is shown, so it records the thread that shows it.
    no.onShow = [&](QMessageBox&) { shownOn = QThread::currentThread(); };
    std::thread worker([&] {
        answer = application.Host().TwMessageBox("Go on?", SequencingHost::MbYesNo);
        done = true;
    });
    // The worker waits inside TwMessageBox for its answer, so events must be processed before the
    // join; joining first would block both threads.
    EXPECT_TRUE(ProcessEventsUntil([&] { return done.load(); }));
    worker.join();
    // The plain integer is read only after the join, which orders the worker's write before this
    // read.
    EXPECT_EQ(answer, SequencingHost::IdNo);
    ASSERT_EQ(no.shown.size(), 1u);
    EXPECT_EQ(no.shown[0].text, "Go on?");
    EXPECT_EQ(shownOn, QApplication::instance()->thread());
}

}  // namespace
