// A paste into a read's row of a contig, as its user makes it in the program's contig window on
// the twenty mutation reads assembled from the explorer: a read's whole row copied (its name
// clicked, Ctrl+A, Ctrl+C) and pasted with Ctrl+V at the insertion point in the row of a read
// that ends a column before the read that ends last, so that each pasted letter opens a column
// with a gap in every read across it. Keys go to the widget that has the focus, through the
// shortcut handling, as the keyboard delivers them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "lanes/SorlCtrl.h"
#include "records/explorer/ObjInfo.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"

using contigwin::CContigAlignmentView;
using contigwin::CContigFrame;
using contigwin::ContigRowLane;
using contigwin::ContigView;

namespace {

class ContigReadPaste : public ::testing::Test {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
        window_ = program_test::AssembleAndOpenContig(application_, *explorer_);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(ShowWindow());
    }
    void TearDown() override {
        program_test::EndWithoutSaving(application_);
        QApplication::clipboard()->clear();
    }

    // The contig's window with its alignment pane active, and the main frame active, as the
    // user's click makes it; whether it is.
    bool ShowWindow() {
        window_->ActivatePane(ContigView::Pane::alignment);
        pane_ = &window_->Alignment();
        app::MainFrame* frame = application_.Frame();
        frame->activateWindow();
        return QTest::qWaitForWindowActive(frame);
    }

    const CKyContig& Contig() const { return window_->Document().Copy().Contig(); }
    const CKySeqFragPos& Placement(std::int32_t key) const {
        return *Contig().FindPlacementByKey(key);
    }
    ContigRowLane& Lane(std::int32_t key) const {
        for (ContigRowLane* lane : pane_->FragmentLanes()) {
            if (lane->Row().Key() == key) {
                return *lane;
            }
        }
        throw std::logic_error("the read has no row");
    }

    // Of the reads before the one that ends last in the contig's list, the one that shares the
    // most columns with it.
    std::int32_t BesideLastRead() const {
        const CKySeqFragPos* beside = contig_test::ReadBesideTheLast(Contig());
        return beside != nullptr ? beside->m_key : 0;
    }

    // Clicks the lane at the left edge of the column, brought into view: the insertion point
    // goes before that column.
    void ClickBefore(ContigRowLane& lane, int column) {
        lanes::CSorlCtrl& ctrl = *pane_->GetCtrl();
        ctrl.EnsureColumnVisible(column);
        ctrl.EnsureLanesVisible(&lane, &lane);
        QApplication::processEvents();
        ASSERT_TRUE(program_test::ClickBefore(lane, column))
            << "column " << column << " is not in view";
        ASSERT_EQ(pane_->ActiveLane(), &lane);
    }

    // A click on the row's name.
    void ClickName(ContigRowLane& lane) {
        lanes::CSorlCtrl& ctrl = *pane_->GetCtrl();
        ctrl.EnsureLanesVisible(&lane, &lane);
        QApplication::processEvents();
        QTest::mouseClick(&ctrl, Qt::LeftButton, Qt::NoModifier,
                          ctrl.Labels().GetLaneLabelRect(&lane).center());
        ASSERT_EQ(pane_->ActiveLane(), &lane);
    }

    // Presses the key in the widget that has the focus, as the keyboard does.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

    // The rows as the window shows them: each read's letters from its first column, then the
    // consensus.
    std::vector<std::string> Shown() const {
        std::vector<std::string> rows;
        for (const ContigRowLane* lane : pane_->FragmentLanes()) {
            rows.push_back(lane->GetTitle() + " " + std::to_string(lane->GetStart()) + " " +
                           std::string(lane->GetText()));
        }
        rows.push_back(std::string(pane_->ConsensusLane()->GetText()));
        std::sort(rows.begin(), rows.end() - 1);
        return rows;
    }

    // The undo elements every row keeps.
    std::size_t UndoElements() const {
        const contigwin::ContigWorkingCopy& copy = window_->Document().Copy();
        std::size_t elements = copy.ConsensusRow().Editor().History().UndoList().size();
        for (const auto& row : copy.FragmentRows()) {
            elements += row->Editor().History().UndoList().size();
        }
        return elements;
    }

    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion_;
    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(program_test::MutationReads())};
    explorer::CExplorerFrame* explorer_ = nullptr;
    CContigFrame* window_ = nullptr;
    CContigAlignmentView* pane_ = nullptr;
};

TEST_F(ContigReadPaste, AWholeRowGoesInOpeningItsColumnsAndUndoSaveAndReopenFindIt) {
    ASSERT_EQ(pane_->FragmentLanes().size(), 20u);
    const std::int32_t target = BesideLastRead();
    ASSERT_NE(target, 0);
    const std::int32_t lastKey = Contig().GetLastPlacement()->m_key;

    // The read grows before its last base until it ends a column before the last read.
    const int missing = Contig().GetLastPlacement()->m_end - 1 - Placement(target).m_end;
    ASSERT_GT(missing, 0);
    ClickBefore(Lane(target), Placement(target).m_end);
    QApplication::clipboard()->setText(QString(missing, QChar('A')));
    Press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(editQuestion_.asked.size(), 1u);
    ASSERT_TRUE(ShowWindow());
    ASSERT_EQ(Placement(target).m_end, Contig().GetLastPlacement()->m_end - 1);

    // A whole row copied: the last read's.
    ClickName(Lane(lastKey));
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    std::string copied = QApplication::clipboard()->text().toStdString();
    copied.erase(std::remove(copied.begin(), copied.end(), '-'), copied.end());
    ASSERT_GT(copied.size(), 500u);

    // Pasted at a column that the target, the last read and most others share.
    const CKySeqFragPos& p = Placement(target);
    const int column = (std::max(p.m_start, Placement(lastKey).m_start) + p.m_end) / 2;
    std::vector<std::int32_t> across;
    for (const auto& q : Contig().m_placements) {
        if (q->m_key != target && q->m_start < column && column <= q->m_end) {
            across.push_back(q->m_key);
        }
    }
    ASSERT_GE(across.size(), 5u);
    ClickBefore(Lane(target), column);
    const std::vector<std::string> before = Shown();
    const std::size_t columns = pane_->ConsensusLane()->GetText().size();
    const std::size_t elements = UndoElements();
    Press(Qt::Key_V, Qt::ControlModifier);

    // The letters stand in order in the row where the insertion point was; every one opened a
    // column, with a gap in each read across it.
    const std::string& row = Lane(target).Row().Fragment().m_sequence;
    const auto at = static_cast<std::size_t>(column - Placement(target).m_start);
    EXPECT_EQ(row.substr(at, copied.size()), copied);
    EXPECT_EQ(pane_->ConsensusLane()->GetText().size(), columns + copied.size());
    for (const std::int32_t key : across) {
        const ContigRowLane& lane = Lane(key);
        EXPECT_EQ(lane.GetText().substr(static_cast<std::size_t>(column - lane.GetStart()),
                                        copied.size()),
                  std::string(copied.size(), '-'))
            << lane.GetTitle();
    }
    // The paste keeps one undo element in the row it went into and in each row it opened
    // columns in, however many letters it has.
    EXPECT_LE(UndoElements(), elements + 1 + across.size() + 1);
    const std::vector<std::string> pasted = Shown();

    // Undo gives back the contig as it was, Redo the paste.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), before);
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Shown(), pasted);

    // Saved, every read holds the letters its row shows; the contig opened again shows them.
    const std::string assembly = explorer_->GetState().setName;
    const std::int32_t contig = Contig().m_id;
    ASSERT_TRUE(window_->Actions().Run(app::cmd::kFileSave));
    EXPECT_TRUE(
        contig_test::ReadsEqualRows(*application_.GetProject(), window_->Document().Copy()));
    window_->CloseWithoutQuestion();
    window_->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A save shows the main set in the explorer: the contig is found in its assembly.
    ASSERT_TRUE(explorer_->ShowSetType(objAssembly));
    ASSERT_TRUE(explorer_->ShowSet(assembly));
    window_ = program_test::OpenRow<CContigFrame>(application_, *explorer_,
                                                  program_test::RowOf(*explorer_, contig));
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(ShowWindow());
    EXPECT_EQ(Shown(), pasted);
}

}  // namespace
