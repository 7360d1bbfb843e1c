// The explorer's Edit of a read or a contig as its user meets it: the Edit dialog that a window
// open on the object would show, a new name the rename rules refuse keeping the dialog open with
// everything typed in it, and a window open on the object taking the edited texts after its
// warning.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/ContigDoc.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "seqdialogs/FragmentDialogs.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"

namespace explorer_edit_test {

namespace cmd = app::cmd;

std::vector<std::string> FourReads() {
    const std::string folder = std::string(QV_TESTDATA_DIR) + "/mutations/";
    return {folder + "000256_11cF.scf", folder + "000256_11cR.scf", folder + "000310_11cF.scf",
            folder + "000310_11cR.scf"};
}

// Types the texts into the Edit dialog and presses its OK; whether the dialog closed.
bool TypeAndPressOk(seqdialogs::CEditFragDialog& dialog, const QString& name,
                    const QString& description, const QString& comment) {
    dialog.NameEdit()->setText(name);
    dialog.DescriptionEdit()->setText(description);
    dialog.CommentEdit()->setPlainText(comment);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (buttons == nullptr || buttons->button(QDialogButtonBox::Ok) == nullptr) {
        return false;
    }
    buttons->button(QDialogButtonBox::Ok)->click();
    return !dialog.isVisible();
}

class ExplorerEdit : public ::testing::Test {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    // Runs the explorer's Edit on the object's row, answering its dialog with `answer` and
    // every message box with OK; the message boxes shown.
    std::vector<test_support::ShownBox> EditRow(
        std::int32_t id, std::function<void(seqdialogs::CEditFragDialog&)> answer) {
        const int row = program_test::RowOf(*explorer_, id);
        EXPECT_GE(row, 0);
        test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
        bool shown = false;
        test_support::ModalAnswer dialog([&](QWidget& modal) {
            if (auto* edit = dynamic_cast<seqdialogs::CEditFragDialog*>(&modal)) {
                shown = true;
                answer(*edit);
            }
        });
        EXPECT_TRUE(program_test::RunOnRows(*explorer_, {row}, cmd::kEdit));
        EXPECT_TRUE(shown) << "no Edit dialog";
        return boxes.shown;
    }

    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(FourReads())};
    explorer::CExplorerFrame* explorer_ = nullptr;
};

// A contig window and a read window stand open while the explorer edits their objects: each
// warns and then shows the new name, description and comment lines.
TEST_F(ExplorerEdit, AnOpenWindowOfTheObjectTakesTheEditedTexts) {
    contigwin::CContigFrame* contigWindow =
        program_test::AssembleAndOpenContig(application_, *explorer_, {0, 1});
    ASSERT_NE(contigWindow, nullptr);
    const CKyContig* workingContig = contigWindow->Document().WorkingContig();
    const std::int32_t contigId = workingContig->m_id;
    const std::vector<test_support::ShownBox> contigBoxes =
        EditRow(contigId, [](seqdialogs::CEditFragDialog& dialog) {
            EXPECT_TRUE(TypeAndPressOk(dialog, QStringLiteral("Exon 11"),
                                       QStringLiteral("both strands"),
                                       QStringLiteral("first\nsecond")));
        });
    ASSERT_EQ(contigBoxes.size(), 1u);
    EXPECT_EQ(contigBoxes.front().text,
              "The contig 'Exon 11' has been changed and will be reloaded.");
    workingContig = contigWindow->Document().WorkingContig();
    EXPECT_EQ(workingContig->m_name, "Exon 11");
    EXPECT_EQ(workingContig->m_comment, "both strands");
    EXPECT_EQ(workingContig->m_strings, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(contigWindow->Document().IsModified());

    explorer_->ShowMainSet();
    const CKySeqFrag* read = application_.GetProject()->GetFragmentList()->at(3).get();
    const std::int32_t key = read->m_key;
    auto* readWindow = program_test::OpenRow<fragwin::CFragmentFrame>(
        application_, *explorer_, program_test::RowOf(*explorer_, key));
    ASSERT_NE(readWindow, nullptr);
    const std::vector<test_support::ShownBox> readBoxes =
        EditRow(key, [](seqdialogs::CEditFragDialog& dialog) {
            EXPECT_TRUE(TypeAndPressOk(dialog, QStringLiteral("Patient 310 R"),
                                       QStringLiteral("checked by hand"),
                                       QStringLiteral("one\n\nthree")));
        });
    ASSERT_EQ(readBoxes.size(), 1u);
    EXPECT_EQ(readBoxes.front().text,
              "The fragment 'Patient 310 R' has been changed and will be reloaded.");
    const CKySeqFrag& shown = readWindow->Document().Fragment();
    EXPECT_EQ(shown.m_name, "Patient 310 R");
    EXPECT_EQ(shown.m_description, "checked by hand");
    EXPECT_EQ(shown.m_comments, (std::vector<std::string>{"one", "", "three"}));
    EXPECT_FALSE(readWindow->Document().IsModified());
    EXPECT_TRUE(readWindow->Document().IsEditable()) << "the lock was not given back";
}

// A new name another read has is refused over the dialog, which stays open with what was typed;
// corrected, the edit stores the name, the description and the comment.
TEST_F(ExplorerEdit, ARefusedNameKeepsTheDialogOpenUntilTheUserCorrectsIt) {
    const auto& reads = *application_.GetProject()->GetFragmentList();
    const std::int32_t key = reads.at(0)->m_key;
    const std::string name = reads.at(0)->m_name;
    const QString taken = QString::fromStdString(reads.at(1)->m_name);
    const std::vector<test_support::ShownBox> boxes =
        EditRow(key, [&taken](seqdialogs::CEditFragDialog& dialog) {
            EXPECT_FALSE(TypeAndPressOk(dialog, taken, QStringLiteral("forward read"),
                                        QStringLiteral("kept")))
                << "the dialog closed on a taken name";
            ASSERT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.DescriptionEdit()->text(), QStringLiteral("forward read"));
            EXPECT_TRUE(TypeAndPressOk(dialog, QStringLiteral("Patient 256 F"),
                                       dialog.DescriptionEdit()->text(),
                                       dialog.CommentEdit()->toPlainText()));
        });
    // The refusal, and no other box: no window is open on the read.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().text, "Cannot rename " + name + ": a fragment named " +
                                      taken.toStdString() +
                                      " already exists.\nSpecify a different name.");
    const CKySeqFrag* read = application_.GetProject()->FindFragmentByKey(key);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_name, "Patient 256 F");
    EXPECT_EQ(read->m_description, "forward read");
    EXPECT_EQ(read->m_comments, std::vector<std::string>{"kept"});
}

}  // namespace explorer_edit_test
