// The vector trimmer through the program's windows on the twenty mutation reads, with the vector
// they hold at both ends (RoadVector.h) in the program's vector folder: Calculate finds it at
// both ends of every read and enables OK; OK, Yes to its questions, trims each read in the
// project as its strip showed, dismissing the assembly of the two reads it held; and the window
// of a trimmed read, which the trimmer locked, shows the trimmed read and takes a letter again.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/model/TrimCalculation.h"
#include "explorer/trim/FragTrimFrame.h"
#include "explorer/trim/FragTrimStrip.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/EditedWindowsSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/program/roads/RoadVector.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"

namespace vector_trim_road_test {

namespace cmd = app::cmd;

class VectorTrimRoad : public ::testing::Test {
protected:
    void SetUp() override {
        program_test::WriteRoadVector(folders_);
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
    }
    void TearDown() override {
        // A case stopped early leaves the trimmer open: its Cancel lets the reads go.
        if (auto* trims = program_test::OpenToolWindow<explorer::FragTrimFrame>()) {
            trims->Actions().Run(cmd::kToolCancel);
        }
        program_test::EndWithoutSaving(application_);
    }

    CKySeqProject& Project() { return *application_.GetProject(); }
    // The key of the project's read at the index, in the order the reads were imported.
    std::int32_t KeyOf(std::size_t read) { return (*Project().GetFragmentList())[read]->m_key; }
    int RowOfRead(std::size_t read) { return program_test::RowOf(*explorer_, KeyOf(read)); }

    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(program_test::MutationReads())};
    explorer::CExplorerFrame* explorer_ = nullptr;
};

TEST_F(VectorTrimRoad, FindsTheVectorInEveryReadAndTrimsThemThroughItsWindow) {
    // The first forward read and its reverse read assembled; the forward read's window open.
    explorer_->ShowMainSet();
    program_test::ShowList(*explorer_);
    ASSERT_TRUE(program_test::RunOnRows(*explorer_, {RowOfRead(0), RowOfRead(1)}, cmd::kAssemble));
    ASSERT_NE(Project().FindAssemblyByName("Assembly 1"), nullptr);
    explorer_->ShowMainSet();
    program_test::ShowList(*explorer_);
    const QPointer<fragwin::CFragmentFrame> read =
        program_test::OpenRow<fragwin::CFragmentFrame>(application_, *explorer_, RowOfRead(0));
    ASSERT_FALSE(read.isNull());
    const std::string name = read->Document().Fragment().m_name;
    std::map<std::int32_t, std::string> imported;
    for (const auto& fragment : *Project().GetFragmentList()) {
        imported[fragment->m_key] = fragment->m_sequence;
    }

    // The vector trimmer on every read of the main set.
    explorer_->ShowMainSet();
    program_test::ShowList(*explorer_);
    explorer_->List().SelectAll();
    ASSERT_TRUE(explorer_->RunCommand(cmd::kTrimVector));
    auto* trims = program_test::OpenToolWindow<explorer::FragTrimFrame>();
    ASSERT_NE(trims, nullptr);
    ASSERT_EQ(trims->Strips().size(), imported.size());
    EXPECT_FALSE(read->Document().IsEditable()) << "the trimmer did not lock the read's window";
    {
        // "No trims were found!" would be answered OK.
        const test_support::MessageBoxAnswer ok(QMessageBox::Ok);
        ASSERT_TRUE(trims->Actions().Run(cmd::kTrimCalculate));
    }
    ASSERT_TRUE(trims->Actions().StateOf(cmd::kToolOk).enabled) << "no vector was found";
    std::map<std::int32_t, std::string> trimmed;
    for (const explorer::FragTrimStrip* strip : trims->Strips()) {
        const explorer::TrimCounts counts = strip->Counts();
        const std::string& bases = imported[strip->Key()];
        const std::string& readName = Project().FindFragmentByKey(strip->Key())->m_name;
        EXPECT_GT(counts.left, 0) << readName;
        EXPECT_GT(counts.right, 0) << readName;
        ASSERT_LT(counts.left + counts.right, static_cast<std::int32_t>(bases.size()));
        trimmed[strip->Key()] =
            bases.substr(static_cast<std::size_t>(counts.left),
                         bases.size() - static_cast<std::size_t>(counts.left + counts.right));
    }

    // OK, Yes to every question: the first read's, which dismisses the assembly (its other read
    // is then in none).
    {
        const edited_windows::AnswersByText yes;
        ASSERT_TRUE(trims->Actions().Run(cmd::kToolOk));
        EXPECT_EQ(yes.Count("The fragment \"" + name + "\" is included in assembly"), 1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(program_test::OpenToolWindow<explorer::FragTrimFrame>(), nullptr);
    EXPECT_EQ(Project().FindAssemblyByName("Assembly 1"), nullptr);
    for (const auto& [key, bases] : trimmed) {
        const CKySeqFrag* fragment = Project().FindFragmentByKey(key);
        ASSERT_NE(fragment, nullptr);
        EXPECT_EQ(fragment->m_sequence, bases) << fragment->m_name;
    }

    // The read's window shows the trimmed read (the cut bases as gaps where they were) and is
    // editable again: a letter goes in without the question of an assembled read.
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(edited_windows::Ungapped(read->Document().Fragment().m_sequence), trimmed[KeyOf(0)]);
    EXPECT_TRUE(read->Document().IsEditable());
    EXPECT_EQ(read->windowTitle().toStdString(), name);
    const test_support::EditQuestionAnswer answer;
    const std::optional<std::string> typed = edited_windows::TypeIntoReadWindow(*read, true);
    EXPECT_TRUE(typed.has_value()) << "the read's window took no letter";
    EXPECT_TRUE(answer.asked.empty());
    EXPECT_EQ(read->windowTitle().toStdString(), name + " *");
}

}  // namespace vector_trim_road_test
