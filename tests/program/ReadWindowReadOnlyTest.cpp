// A read window that turns read-only keeps the unsaved edits it holds: a GenBank read with
// features, opened from the explorer, its description edited in its Info pane's Edit dialog
// ("name *"), then a letter typed into its base row answered No to the warning that the
// functional map may become invalid. The window says "(read-only)" and still shows its "*";
// Save writes the description into the project, and the close asks its save question, whose
// No drops the edits and whose Cancel keeps the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <string>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "baserow/EditableSequence.h"
#include "explorer/ExplorerFrame.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/panes/FragmentChromoView.h"
#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/framework/DataManagerWnd.h"
#include "seqdialogs/FragmentDialogs.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/EditedWindowsSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"
#include "textview/BaseTextView.h"

namespace read_window_read_only_test {

namespace cmd = app::cmd;
using Pane = fragwin::FragmentView::Pane;
using Answers = edited_windows::AnswersByText;

// Used both to choose the answer to the warning and to count how often it came up, so the two
// cannot drift apart.
constexpr const char* kMapWarning = "As the result of the edit operation, the functional map";
// Must differ from the description in the loaded file: otherwise the edit would change nothing,
// and the check that No or Cancel left the project alone could not tell the two apart.
constexpr const char* kDescription = "checked by hand";

// How the window's close is answered.
enum class Close { cancel, no, yes };

// Deliberately not derived from ::testing::Test: TestWithParam already brings that base, and a
// second one would make the parameterised fixture ambiguous.
class MapWarningNoBase {
protected:
    // The description is edited first, while the window is still editable; the No that follows
    // turns it read-only with that edit unsaved. A fatal failure here, called from SetUp, keeps
    // the test body from running.
    void Prepare() {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
        read_ = program_test::OpenRow<fragwin::CFragmentFrame>(application_, *explorer_, 0);
        ASSERT_FALSE(read_.isNull());
        // Kept apart from the window so that InProject() still finds the read once the window is
        // gone.
        key_ = read_->Document().Fragment().m_key;
        ASSERT_FALSE(read_->Document().Fragment().m_features.empty()) << "a read without a map";
        EditDescription();
        ASSERT_EQ(Title(), Name() + " *");
        TypeAnsweringNo();
    }

    // Name() and Title() go through the window, so they may be called only while read_ is not
    // null.
    std::string Name() const { return read_->Document().Fragment().m_name; }
    std::string Title() const { return read_->windowTitle().toStdString(); }
    // Looks the read up in the project at each call, so it shows what was saved and not the
    // window's unsaved edits.
    const CKySeqFrag* InProject() const {
        return application_.GetProject()->FindFragmentByKey(key_);
    }

    // The Info pane's Edit... with a new description.
    void EditDescription() {
        // Has to exist before the command runs, because the dialog is answered while Run() is
        // still under way. Modal widgets of another type are left alone.
        const test_support::ModalAnswer dialog([](QWidget& modal) {
            if (auto* edit = dynamic_cast<seqdialogs::CEditFragDialog*>(&modal)) {
                edit->DescriptionEdit()->setText(QString::fromLatin1(kDescription));
                edit->accept();
            }
        });
        read_->ActivatePane(Pane::info);
        auto* info = dynamic_cast<textview::CBaseTextView*>(read_->InfoPane()->Widget());
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->Actions().Run(cmd::kEditProperties));
        ASSERT_EQ(read_->Document().Fragment().m_description, kDescription);
    }

    // A letter typed into the Chromatogram pane's base row, No to the map warning.
    void TypeAnsweringNo() {
        // The key is sent to the top-level window, so that window must be active and the base row
        // focused for the letter to arrive there.
        QApplication::setActiveWindow(read_->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(read_->window()));
        auto* chrom = dynamic_cast<fragwin::CFragmentChromoView*>(read_->ChromPane());
        ASSERT_NE(chrom, nullptr);
        ASSERT_NE(chrom->Window()->BaseRow(), nullptr);
        read_->ActivatePane(Pane::chromatogram);
        chrom->SetCaret(10);
        chrom->Window()->BaseRow()->setFocus();
        // A copy taken before the key, to prove that the refused letter changed no base.
        const std::string before = read_->Document().Fragment().m_sequence;
        const Answers no({{kMapWarning, QMessageBox::No}});
        QTest::keyClick(read_->window()->windowHandle(), Qt::Key_G);
        ASSERT_EQ(no.Count(kMapWarning), 1);
        ASSERT_EQ(read_->Document().Fragment().m_sequence, before) << "the letter went in";
    }

    // Declared before application_, whose initializer uses it; members are also destroyed in
    // reverse order, so the folders outlive the application.
    app_test::AppFolders folders_;
    app::SequenceApp application_{
        folders_.Options({std::string(QV_TESTDATA_DIR) + "/seqfiles/genbank/iro.gb"})};
    explorer::CExplorerFrame* explorer_ = nullptr;
    // Becomes null by itself when the frame is destroyed, which is how the tests see that the
    // window closed.
    QPointer<fragwin::CFragmentFrame> read_;
    std::int32_t key_ = 0;
};

class MapWarningNo : public MapWarningNoBase, public ::testing::Test {
protected:
    void SetUp() override { Prepare(); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

class MapWarningNoClose : public MapWarningNoBase, public ::testing::TestWithParam<Close> {
protected:
    void SetUp() override { Prepare(); }
    void TearDown() override { program_test::EndWithoutSaving(application_); }
};

TEST_F(MapWarningNo, KeepsTheEditsAndSaveWritesThem) {
    EXPECT_EQ(Title(), Name() + " (read-only) *");
    EXPECT_FALSE(read_->Document().IsEditable());
    EXPECT_TRUE(read_->Actions().StateOf(cmd::kFileSave).enabled);
    ASSERT_TRUE(read_->Actions().Run(cmd::kFileSave));
    EXPECT_EQ(InProject()->m_description, kDescription);
    EXPECT_EQ(Title(), Name() + " (read-only)");
    // Cancel would hold the window open if a question did come up, so an unexpected question fails
    // both checks below.
    const test_support::MessageBoxAnswer any(QMessageBox::Cancel);
    ASSERT_TRUE(read_->Actions().Run(cmd::kFileClose));
    // A deleteLater() is carried out only when its event is delivered, and the test does not
    // return to an event loop, so it is delivered here before read_ is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(read_.isNull()) << "a saved window asked at its close";
    EXPECT_TRUE(any.shown.empty());
}

TEST_P(MapWarningNoClose, TheCloseAsksItsQuestion) {
    const Close close = GetParam();
    const QMessageBox::StandardButton button = close == Close::yes  ? QMessageBox::Yes
                                               : close == Close::no ? QMessageBox::No
                                                                    : QMessageBox::Cancel;
    // Built before the close, since Name() needs the window. The count below uses only the opening
    // words, so a save question with another ending is counted too.
    const Answers answers({{"Save changes to fragment " + Name() + "?", button}});
    ASSERT_TRUE(read_->Actions().Run(cmd::kFileClose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(answers.Count("Save changes to fragment "), 1);
    // For No, the window is gone and the project keeps its old description; for Yes, it is gone
    // and the description is written; for Cancel, it stays and nothing is written.
    EXPECT_EQ(read_.isNull(), close != Close::cancel);
    EXPECT_EQ(InProject()->m_description == kDescription, close == Close::yes);
    // Title() can be read only here, as the other two answers leave read_ null.
    if (close == Close::cancel) {
        EXPECT_EQ(Title(), Name() + " (read-only) *");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, MapWarningNoClose,
                         ::testing::Values(Close::cancel, Close::no, Close::yes),
                         [](const ::testing::TestParamInfo<Close>& param) {
                             // Ends the test's name, as in TheCloseAsksItsQuestion/Yes, where the
                             // default would be an index; the names must be unique and free of
                             // spaces.
                             return std::string(param.param == Close::yes  ? "Yes"
                                                : param.param == Close::no ? "No"
                                                                           : "Cancel");
                         });

}  // namespace read_window_read_only_test
