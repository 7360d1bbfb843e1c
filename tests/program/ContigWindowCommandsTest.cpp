// The contig window's commands over its reads and its settings, as its user meets them in the
// program: two mutation reads assembled from the explorer, the contig opened from the explorer's
// list. The one-column moves of the Alignment pane move the read the Graph pane has chosen, as
// far as the graph lets a read go; showing or hiding all chromatograms and maximising a pane
// become the application's contig viewer settings, which the next contig starts from.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <string>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/model/AppSettings.h"
#include "contigwin/dialogs/MoveFragDialog.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "records/contigwin/ContigViewSettings.h"
#include "sequencing/contig/KyContig.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"

using contigwin::CContigFrame;

namespace {

namespace cmd = app::cmd;

class ContigWindowCommands : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string reads = std::string(QV_TESTDATA_DIR) + "/mutations/000256_11c";
        application =
            std::make_unique<app::SequenceApp>(folders.Options({reads + "F.scf", reads + "R.scf"}));
        explorer = program_test::StartWithExplorerList(*application);
        ASSERT_NE(explorer, nullptr);
        window = program_test::OpenContigInFront(*application, *explorer);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->Alignment().FragmentLanes().size(), 2u);
    }

    void TearDown() override {
        if (application != nullptr) {
            program_test::EndWithoutSaving(*application);
        }
    }

    bool Enabled(cmd::Id id) { return window->Actions().StateOf(id).enabled; }

    // The first column of the read's placement.
    std::int32_t StartOf(notices::FragmentKey key) {
        return window->Document().Copy().Contig().FindPlacementByKey(key)->m_start;
    }

    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion;
    app_test::AppFolders folders;
    std::unique_ptr<app::SequenceApp> application;
    explorer::CExplorerFrame* explorer = nullptr;
    CContigFrame* window = nullptr;
};

TEST_F(ContigWindowCommands, OneColumnMovesTakeTheGraphsChosenReadNoFurtherThanTheGraphLetsIt) {
    // No menu or toolbar of the window offers the two moves: they are put in as a button is.
    for (const cmd::Id id : {cmd::kFragmentLeft, cmd::kFragmentRight}) {
        window->Actions().Add(id, QString());
    }
    contigwin::CContigAlignmentView& pane = window->Alignment();
    contigwin::ContigRowLane& read = *pane.FragmentLanes()[0];
    pane.GetCtrl()->SelectPane(&read, 0, true);
    const notices::FragmentKey key = read.Row().Key();

    // The Move Fragment dialog takes the read as far right as its range goes: its last column
    // still overlaps the other read.
    int greatest = 0;
    {
        test_support::ModalAnswer farthest([&greatest](QWidget& modal) {
            // The contig's edit question that follows is the fixture's to answer.
            auto* dialog = dynamic_cast<contigwin::CMoveFragDialog*>(&modal);
            if (dialog == nullptr) {
                return;
            }
            const QRegularExpressionMatch range =
                QRegularExpression(QStringLiteral("from (-?\\d+) to (-?\\d+)"))
                    .match(dialog->RangeNote()->text());
            ASSERT_TRUE(range.hasMatch()) << dialog->RangeNote()->text().toStdString();
            greatest = range.captured(2).toInt();
            dialog->ShiftEdit()->setText(QString::number(greatest));
            dialog->accept();
        });
        ASSERT_TRUE(window->Actions().Run(cmd::kMoveFragment));
    }
    ASSERT_GT(greatest, 0);

    // One column further right the graph does not let it go; left it may.
    const std::int32_t start = StartOf(key);
    EXPECT_FALSE(Enabled(cmd::kFragmentRight));
    window->Actions().Run(cmd::kFragmentRight);
    EXPECT_EQ(StartOf(key), start);
    ASSERT_TRUE(Enabled(cmd::kFragmentLeft));
    ASSERT_TRUE(window->Actions().Run(cmd::kFragmentLeft));
    EXPECT_EQ(window->Document().Copy().UndoName(), "Move Fragment");
    EXPECT_TRUE(Enabled(cmd::kFragmentRight));
}

TEST_F(ContigWindowCommands, ShownChromatogramsAndAMaximizedPaneBecomeTheApplicationsSettings) {
    const ContigViewSettings& defaults = application->Settings().ContigView();
    ASSERT_EQ(defaults.m_show_as_graph, 0);
    const auto stored = [this](const char* value) {
        return application->Profile().GetInt("ContigViewSettings", value);
    };

    ASSERT_TRUE(Enabled(cmd::kShowAllChromatograms));
    ASSERT_TRUE(window->Actions().Run(cmd::kShowAllChromatograms));
    EXPECT_EQ(defaults.m_show_as_graph, 1);
    EXPECT_EQ(stored("Show as Graph"), 1);
    ASSERT_TRUE(window->Actions().Run(cmd::kHideAllChromatograms));
    EXPECT_EQ(defaults.m_show_as_graph, 0);
    EXPECT_EQ(stored("Show as Graph"), 0);

    // Alt+F6 maximises the Alignment pane.
    QTest::keyClick(application->Frame()->windowHandle(), Qt::Key_F6, Qt::AltModifier);
    const std::string maximized = window->Document().Copy().Contig().m_view_settings.m_panes_layout;
    ASSERT_EQ(maximized, "[2,(0,1)]");
    EXPECT_EQ(defaults.m_panes_layout, maximized);
    EXPECT_EQ(application->Profile().GetString("ContigViewSettings", "Panes Position"), maximized);
}

}  // namespace
