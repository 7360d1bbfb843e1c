// The gate by which every window closes or reloads for a change made outside it, on roads that
// come to it without the window's question (the test's own calls, where no command of the
// program would reach): it tells of the fault (the running test fails with its message, which
// each case expects), and loses nothing:
// - outside a change of the project (a close of every window carried out on a window that took
//   its edits after the close's questions), it asks the window as a last line;
// - inside one (the project's removal of a read, a dismissal of an assembly, a change that
//   reloads a window), it opens no question while the project is half changed: the window stays
//   open with its edits, detached from an object that left the project, and its own close asks
//   once the change is done.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/model/ProjectDocument.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/program/EditedWindowsSupport.h"
#include "tests/program/ProgramTestSupport.h"

namespace window_gate_test {

namespace cmd = app::cmd;
using Answers = edited_windows::AnswersByText;

// The start of the gate's message.
constexpr const char* kGateFault = "with unsaved edits its question was not asked about";

class WindowGate : public edited_windows::EditedWindows, public ::testing::Test {
protected:
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    // Runs the call with every message box answered as `answers` says, and counts the boxes that
    // opened while it ran: a box inside a change of the project is a fault.
    int BoxesDuring(const std::function<void()>& call,
                    std::vector<std::pair<std::string, QMessageBox::StandardButton>> answers = {}) {
        bool during = true;
        int boxes = 0;
        Answers answer(std::move(answers));
        answer.onShow = [&](const std::string&) { boxes += during ? 1 : 0; };
        call();
        during = false;
        return boxes;
    }
    static void DeleteClosedWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(WindowGate, AsksAsALastLineOutsideAChange) {
    Start(false);
    QPointer<fragwin::CFragmentFrame> read = OpenRead(1);
    ASSERT_FALSE(read.isNull());
    app::MainFrame& frame = *application_.Frame();
    // The close of every window asks them while none holds edits; the read's window takes a
    // letter before the close is carried out, which then comes to it without its question: it
    // asks as a last line, and its Yes saves it.
    std::unique_ptr<app::ProjectWindows::Closing> closing = frame.AskToClose();
    ASSERT_NE(closing, nullptr);
    ASSERT_TRUE(TypeIntoRead(*read, true));
    int boxes = 0;
    EXPECT_NONFATAL_FAILURE(boxes = BoxesDuring([&closing] { closing->CloseAnswered(); }),
                            kGateFault);
    closing.reset();
    EXPECT_EQ(boxes, 1) << "the read's window was not asked";
    DeleteClosedWindows();
    EXPECT_TRUE(read.isNull());
    EXPECT_EQ(Bases(1), edited_);
}

TEST_F(WindowGate, KeepsAReadWindowWhoseReadTheProjectRemoves) {
    Start(false);
    QPointer<fragwin::CFragmentFrame> read = OpenAndEditRead(true);
    ASSERT_FALSE(read.isNull());
    const std::string name = read->Document().Fragment().m_name;
    int boxes = 0;
    EXPECT_NONFATAL_FAILURE(boxes = BoxesDuring([this] {
                                Project().RemoveFragmentByKey(keys_[1]);
                                // As the explorer's Delete does after its removals.
                                explorer_->ShowMainSet();
                            }),
                            kGateFault);
    EXPECT_EQ(boxes, 0) << "a question opened inside the removal";
    EXPECT_EQ(Project().FindFragmentByKey(keys_[1]), nullptr);
    ASSERT_FALSE(read.isNull()) << "the window went with its edits";
    EXPECT_EQ(read->windowTitle().toStdString(), name + " (read-only) *");
    EXPECT_EQ(edited_windows::Ungapped(read->Document().Fragment().m_sequence), edited_);
    explorer_->List().grab();
    read->grab();

    // Its close asks: Yes cannot save into the project, and says so; No closes it.
    {
        const Answers yes;
        ASSERT_TRUE(read->Actions().Run(cmd::kFileClose));
        EXPECT_EQ(yes.Count("Save changes to fragment " + name + "?"), 1);
        EXPECT_EQ(yes.Count("The fragment '" + name + "' is no longer in the project"), 1);
    }
    DeleteClosedWindows();
    ASSERT_FALSE(read.isNull());
    const Answers no({{"Save changes to fragment ", QMessageBox::No}});
    ASSERT_TRUE(read->Actions().Run(cmd::kFileClose));
    DeleteClosedWindows();
    EXPECT_TRUE(read.isNull());
}

TEST_F(WindowGate, KeepsAContigWindowWhoseAssemblyIsDismissed) {
    Start(true);
    int boxes = 0;
    EXPECT_NONFATAL_FAILURE(boxes = BoxesDuring([this] {
                                Project().DismissAssembly("Assembly 1");
                                explorer_->ShowMainSet();
                            }),
                            kGateFault);
    EXPECT_EQ(boxes, 0) << "a question opened inside the dismissal";
    EXPECT_FALSE(AssemblyThere());
    ASSERT_FALSE(contig_.isNull()) << "the window went with its edits";
    EXPECT_EQ(contig_->windowTitle().toStdString(), "Contig 1 (read-only) *");
    // Its panes read nothing of the assembly that went.
    contig_->ContigSaved();
    contig_->grab();

    const Answers no({{edited_windows::kContigQuestion, QMessageBox::No}});
    ASSERT_TRUE(contig_->Actions().Run(cmd::kFileClose));
    DeleteClosedWindows();
    EXPECT_EQ(no.Count(edited_windows::kContigQuestion), 1);
    EXPECT_TRUE(contig_.isNull());
}

TEST_F(WindowGate, KeepsAContigWindowThatAChangeWouldReload) {
    Start(true);
    const std::string before = contig_->Document().WorkingContig()->m_consensus;
    app::MainFrame& frame = *application_.Frame();
    const std::int32_t id = contig_->Document().WorkingContig()->m_id;
    int boxes = 0;
    EXPECT_NONFATAL_FAILURE(boxes = BoxesDuring([&frame, id] { frame.OnContigChanged(id); }),
                            kGateFault);
    EXPECT_EQ(boxes, 0) << "the window was told it reloads, or asked inside the change";
    ASSERT_FALSE(contig_.isNull());
    EXPECT_EQ(contig_->windowTitle().toStdString(), "Contig 1 *");
    EXPECT_TRUE(contig_->Document().IsContigChanged());
}

}  // namespace window_gate_test
