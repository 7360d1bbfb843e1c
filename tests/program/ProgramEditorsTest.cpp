// Two editors as a user meets them in the started program: a vector typed into the polylinker
// editor of the vector trimmer's settings, with its insertion point marked, and then cut from a
// read by the trimmer; and a read moved with Move Fragment from a contig window's Alignment pane
// and moved back with Undo.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/dialogs/MoveFragDialog.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/trim/FragTrimFrame.h"
#include "explorer/trim/FragTrimStrip.h"
#include "explorer/trim/FragVecTrimSettingsDialog.h"
#include "explorer/trim/PolylinkerEditor.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/trim/ContaminationDesc.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/FileContents.h"
#include "tests/support/ModalAnswer.h"

using explorer::CVecMolSeqManager;
using explorer::FragVecTrimSettingsDialog;

using contigwin::CContigAlignmentView;
using contigwin::CContigFrame;
using contigwin::CMoveFragDialog;
using contigwin::ContigView;

namespace {

using test_support::FileContents;

namespace cmd = app::cmd;

const std::string kReads = std::string(QV_TESTDATA_DIR) + "/mutations/000256_11c";

// The program started over reads from its command line, with its windows, every object of
// the explorer's list selected.
class StartedProgram {
public:
    StartedProgram(const app_test::AppFolders& folders, std::vector<std::string> reads)
        : application(folders.Options(std::move(reads))) {
        explorer = program_test::StartWithExplorerList(application);
        started = explorer != nullptr;
        if (started) {
            explorer->List().SelectAll();
        }
    }

    app::SequenceApp application;
    bool started = false;
    explorer::CExplorerFrame* explorer = nullptr;
    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion;
};

template <class Window>
Window* TopLevel() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<Window*>(top)) {
            return window;
        }
    }
    return nullptr;
}

TEST(Program, AVectorTypedAndMarkedInTheTrimmersSettingsIsCutFromARead) {
    app_test::AppFolders folders;
    const std::string vectors = folders.mainDir() + "/VecContData";
    std::filesystem::create_directories(vectors);
    test_support::WriteFile(vectors + "/mine.seq", "CCCCGGGG\n");
    StartedProgram program(folders, {kReads + "F.scf"});
    ASSERT_TRUE(program.started);
    ASSERT_NE(program.explorer, nullptr);
    const CKySeqFrag& read = *program.application.GetProject()->GetFragmentList()->front();
    const std::string start = read.m_sequence.substr(0, 40);

    ASSERT_TRUE(program.explorer->RunCommand(cmd::kTrimVector));
    auto* window = TopLevel<explorer::FragTrimFrame>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Strips().size(), 1u);
    {
        // Settings: the vector's bases typed over its old ones, an insertion point after them,
        // the vector used.
        test_support::ModalAnswer answer([&start](QWidget& modal) {
            auto* dialog = dynamic_cast<FragVecTrimSettingsDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            const QList<QListWidgetItem*> mine =
                dialog->Polylinkers()->findItems(QStringLiteral("mine"), Qt::MatchExactly);
            ASSERT_EQ(mine.size(), 1);
            dialog->Polylinkers()->setCurrentItem(mine[0]);
            mine[0]->setCheckState(Qt::Checked);
            CVecMolSeqManager* editor = dialog->Editor();
            ASSERT_NE(editor, nullptr);
            editor->setFocus();
            editor->SetSelection(0, editor->GetLength() - 1);
            QTest::keyClicks(editor, QString::fromStdString(start));
            QTest::keyClick(editor, Qt::Key_Insert);
            EXPECT_EQ(editor->Entry().m_sequence, start);
            ASSERT_EQ(editor->Entry().GetMarks().size(), 1u);
            EXPECT_EQ(editor->Entry().GetMarks()[0].m_mark_position, 40);
            dialog->accept();
        });
        ASSERT_TRUE(window->Actions().Run(cmd::kTrimSettings));
    }
    // The typed vector is the one kept in its file.
    EXPECT_EQ(FileContents(vectors + "/mine.seq"), start + "\n");
    {
        test_support::MessageBoxAnswer noTrims(QMessageBox::Ok);
        ASSERT_TRUE(window->Actions().Run(cmd::kTrimCalculate));
        EXPECT_TRUE(noTrims.shown.empty());
    }
    EXPECT_GE(window->Strips()[0]->Counts().left, 40);
    ASSERT_TRUE(window->Actions().Run(cmd::kTrimClose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two vectors whose names the program's text writes alike ("ж" and "ш", both "pUC-?"), each
// given its own insertion point and use in the vector trimmer's settings, show them again in
// the settings of the trimmer opened anew, which reads them from the vector folder.
TEST(Program, VectorsWhoseNamesTheProgramsTextWritesAlikeShowTheirOwnMarksInANewTrimmer) {
    struct Vector {
        const char* file;  // without ".seq"
        int mark;          // the insertion point's position
        bool used;
    };
    const Vector kVectors[] = {{"pUC-\xD0\xB6", 3, true}, {"pUC-\xD1\x88", 5, false}};
    app_test::AppFolders folders;
    const std::string vectors = folders.mainDir() + "/VecContData";
    std::filesystem::create_directories(vectors);
    for (const Vector& v : kVectors) {
        test_support::WriteFile(vectors + "/" + v.file + ".seq", "ACGTACGTACGT\n");
    }
    StartedProgram program(folders, {kReads + "F.scf"});
    ASSERT_TRUE(program.started);
    ASSERT_NE(program.explorer, nullptr);
    // A new vector trimmer's settings, answered by `answer` on each vector's item and editor.
    using Answer = std::function<void(const Vector&, QListWidgetItem&, CVecMolSeqManager&)>;
    const auto inANewTrimmer = [&program, &kVectors](const Answer& answer) {
        ASSERT_TRUE(program.explorer->RunCommand(cmd::kTrimVector));
        auto* window = TopLevel<explorer::FragTrimFrame>();
        ASSERT_NE(window, nullptr);
        {
            test_support::ModalAnswer settings([&](QWidget& modal) {
                auto* dialog = dynamic_cast<FragVecTrimSettingsDialog*>(&modal);
                ASSERT_NE(dialog, nullptr);
                for (const Vector& v : kVectors) {
                    const QList<QListWidgetItem*> items = dialog->Polylinkers()->findItems(
                        QString::fromUtf8(v.file), Qt::MatchExactly);
                    ASSERT_EQ(items.size(), 1) << v.file;
                    dialog->Polylinkers()->setCurrentItem(items[0]);
                    CVecMolSeqManager* editor = dialog->Editor();
                    ASSERT_NE(editor, nullptr);
                    answer(v, *items[0], *editor);
                }
                dialog->accept();
            });
            ASSERT_TRUE(window->Actions().Run(cmd::kTrimSettings));
        }
        ASSERT_TRUE(window->Actions().Run(cmd::kTrimClose));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    inANewTrimmer([](const Vector& v, QListWidgetItem& item, CVecMolSeqManager& editor) {
        item.setCheckState(v.used ? Qt::Checked : Qt::Unchecked);
        editor.setFocus();
        editor.SetCaretPosition(v.mark, false);  // where a click puts it
        QTest::keyClick(&editor, Qt::Key_Insert);
    });
    inANewTrimmer(
        [](const Vector& v, const QListWidgetItem& item, const CVecMolSeqManager& editor) {
            EXPECT_EQ(item.checkState(), v.used ? Qt::Checked : Qt::Unchecked) << v.file;
            const SequenceViewer::CSignalList& marks = editor.Entry().GetMarks();
            ASSERT_EQ(marks.size(), 1u) << v.file;
            EXPECT_EQ(marks[0].m_mark_position, v.mark) << v.file;
            EXPECT_NE(marks[0].m_user_value, 0u) << v.file;
        });
}

TEST(ProgramContigWindow, MoveFragmentInTheAlignmentMovesAReadAndUndoTakesItBack) {
    app_test::AppFolders folders;
    StartedProgram program(folders, {kReads + "F.scf", kReads + "R.scf"});
    ASSERT_TRUE(program.started);
    CContigFrame* window =
        program_test::AssembleAndOpenContig(program.application, *program.explorer);
    ASSERT_NE(window, nullptr);
    QMdiArea* area = program.application.Frame()->MdiArea();
    ASSERT_EQ(area->subWindowList().size(), 1);
    ASSERT_EQ(window->ActivePane(), ContigView::Pane::alignment);
    CContigAlignmentView& pane = window->Alignment();
    const CKyContig& contig = window->Document().Copy().Contig();
    ASSERT_EQ(contig.m_placements.size(), 2u);
    const auto starts = [&contig] {
        return std::pair{contig.m_placements[0]->m_start, contig.m_placements[1]->m_start};
    };
    const auto before = starts();

    // On the consensus row Move Fragment is off; on a read's row it opens the dialog.
    pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
    EXPECT_FALSE(window->Actions().StateOf(cmd::kMoveFragment).enabled);
    pane.GetCtrl()->SelectPane(pane.FragmentLanes().front(), 0, true);
    ASSERT_TRUE(window->Actions().StateOf(cmd::kMoveFragment).enabled);
    const notices::FragmentKey moved = pane.FragmentLanes().front()->Row().Key();
    {
        // The edit question that follows the dialog is the fixture's to answer.
        bool asked = false;
        test_support::ModalAnswer answer([&asked](QWidget& modal) {
            auto* dialog = dynamic_cast<CMoveFragDialog*>(&modal);
            if (dialog == nullptr) {
                return;
            }
            asked = true;
            dialog->ShiftEdit()->setText(QStringLiteral("3"));
            dialog->accept();
        });
        ASSERT_TRUE(window->Actions().Run(cmd::kMoveFragment));
        EXPECT_TRUE(asked);
    }
    EXPECT_EQ(program.editQuestion.asked.size(), 1u);
    // The read moved 3 columns to the right of the other (the leftmost stays at column 0).
    const auto after = starts();
    const bool first = contig.m_placements[0]->m_key == moved;
    EXPECT_EQ((after.first - after.second) - (before.first - before.second), first ? 3 : -3);
    EXPECT_EQ(window->windowTitle().toStdString(), contig.m_name + " *");

    window->ActivatePane(ContigView::Pane::alignment);
    ASSERT_TRUE(window->Actions().StateOf(cmd::kEditUndo).enabled);
    EXPECT_EQ(window->Actions().StateOf(cmd::kEditUndo).text->toStdString(),
              "&Undo Move Fragment\tCtrl+Z");
    ASSERT_TRUE(window->Actions().Run(cmd::kEditUndo));
    EXPECT_EQ(starts(), before);
    EXPECT_EQ(window->windowTitle().toStdString(), contig.m_name);
    test_support::MessageBoxAnswer noQuestion(QMessageBox::Cancel);
    ASSERT_TRUE(window->Actions().Run(cmd::kFileClose));
    EXPECT_TRUE(noQuestion.shown.empty());
    EXPECT_FALSE(program.application.EndProgram());  // the project's own save question
}

}  // namespace
