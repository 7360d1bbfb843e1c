// A save in one contig window that dismisses the assembly of another open contig window asks
// that window first, as its own close does: three mutation reads, the first two assembled
// (Assembly 1), all three assembled again (Assembly 2), both contigs open from the explorer and
// edited, and Assembly 1's contig saved through its window's command after a letter typed into
// the read the two share. Cancel stops the save with nothing written; No drops the other
// window's edits; Yes saves them first, unless that save would in turn close the window being
// saved, which the user is told, and nothing is written.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectListModel.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"

namespace contig_save_closes_windows_test {

namespace cmd = app::cmd;

std::vector<std::string> ThreeReads() {
    const std::string folder = std::string(QV_TESTDATA_DIR) + "/mutations/";
    return {folder + "000256_11cF.scf", folder + "000256_11cR.scf", folder + "000310_11cF.scf"};
}

// The user's answer to the other window's save question, and the read typed into there: the
// third (in Assembly 2 alone) or the second (in both assemblies).
struct Case {
    const char* name;
    QMessageBox::StandardButton answer;
    int otherRead;
    bool saved;       // the first window's save went through
    bool otherSaved;  // the other window's edit reached its read
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr Case kCases[] = {
    {"Cancel", QMessageBox::Cancel, 2, false, false},
    {"No", QMessageBox::No, 2, true, false},
    {"Yes", QMessageBox::Yes, 2, true, true},
    {"Yes, its save closing the first", QMessageBox::Yes, 1, false, false},
};

class ContigSaveClosesWindows : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
        keys_ = program_test::IdsOfFirstRows(*explorer_, 3);
        ASSERT_EQ(keys_.size(), 3u);
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    CKySeqProject& Project() { return *application_.GetProject(); }
    std::int32_t Length(int read) { return Project().FindFragmentByKey(keys_[read])->CountBases(); }
    int OpenWindows() { return application_.Frame()->MdiArea()->subWindowList().size(); }

    bool TypeInto(contigwin::CContigFrame& window, int read) {
        return program_test::TypeIntoReadRow(window, keys_[read]);
    }

    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(ThreeReads())};
    explorer::CExplorerFrame* explorer_ = nullptr;
    std::vector<std::int32_t> keys_;
};

TEST_P(ContigSaveClosesWindows, TheOtherWindowAsksBeforeItsAssemblyGoes) {
    const Case& c = GetParam();
    const test_support::EditQuestionAnswer editQuestion;
    contigwin::CContigFrame* first =
        program_test::AssembleAndOpenContig(application_, *explorer_, {0, 1});
    ASSERT_NE(first, nullptr);
    explorer_->ShowMainSet();
    QPointer<contigwin::CContigFrame> other =
        program_test::AssembleAndOpenContig(application_, *explorer_, {0, 1, 2});
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other.data(), first);
    ASSERT_EQ(OpenWindows(), 2);
    ASSERT_NE(Project().FindAssemblyByName("Assembly 2"), nullptr);
    const std::string firstName = first->Document().Model().Contig().m_name;
    const std::string otherName = other->Document().Model().Contig().m_name;
    std::vector<std::int32_t> lengths;
    for (int read = 0; read < 3; ++read) {
        lengths.push_back(Length(read));
    }

    ASSERT_TRUE(TypeInto(*other, c.otherRead));
    ASSERT_TRUE(TypeInto(*first, 0));
    ASSERT_EQ(editQuestion.asked.size(), 2u);
    test_support::MessageBoxAnswer answer(c.answer);
    first->Actions().Run(cmd::kFileSave);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_GE(answer.shown.size(), 1u) << "the other window closed without a question";
    EXPECT_EQ(answer.shown[0].text,
              "Save changes to contig " + otherName +
                  "? All fragments included in contig will be saved as well, and those currently "
                  "opened for editing will be reloaded.");
    const bool refused = c.answer == QMessageBox::Yes && !c.saved;
    ASSERT_EQ(answer.shown.size(), refused ? 2u : 1u);
    if (refused) {
        EXPECT_EQ(answer.shown[1].text,
                  "The changes in contig '" + otherName +
                      "' of Assembly 2 cannot be saved while contig '" + firstName +
                      "' of Assembly 1 is being saved: saving them would close or reload its "
                      "window. Nothing was saved.");
    }

    EXPECT_EQ(Length(0), lengths[0] + (c.saved ? 1 : 0));
    EXPECT_EQ(Length(c.otherRead), lengths[c.otherRead] + (c.otherSaved ? 1 : 0));
    EXPECT_EQ(first->Document().IsContigChanged(), !c.saved);
    EXPECT_EQ(Project().FindAssemblyByName("Assembly 2") != nullptr, !c.saved);
    EXPECT_NE(Project().FindAssemblyByName("Assembly 1"), nullptr);
    // The other window is gone with its assembly, or open with its edits.
    EXPECT_EQ(OpenWindows(), c.saved ? 1 : 2);
    EXPECT_EQ(other.isNull(), c.saved);
    if (!other.isNull()) {
        EXPECT_TRUE(other->Document().IsContigChanged());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ContigSaveClosesWindows, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string name = param.param.name;
                             std::erase_if(name, [](char ch) {
                                 return std::isalnum(static_cast<unsigned char>(ch)) == 0;
                             });
                             return name;
                         });

}  // namespace contig_save_closes_windows_test
