// The alignment's insertion point stays in the user's sight, in the program's own contig window
// opened from the explorer on the twenty mutation reads, with keys typed as the keyboard types
// them: Undo brings it into view (and back into the alignment, when the change it took back
// made the alignment shorter) and puts it back where the change it took back began, inside the
// row; a letter typed into a read's chromatogram, which only shows the read, moves nothing; and
// an edit or Home or End in a row whose traces are scrolled out of sight brings the row into
// view with its traces. In a maximised window of any width Home and End take it to the
// alignment's ends, where its mark shows clear of the view's edges.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "baserow/EditableSequence.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "contigwin/model/ContigRow.h"
#include "explorer/ExplorerFrame.h"
#include "lanes/SorlCtrl.h"
#include "lanes/model/LaneList.h"
#include "lanes/model/ScrollMath.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/KeySweeper.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"

using contigwin::CContigAlignmentView;
using contigwin::CContigFrame;
using contigwin::ContigRowLane;

namespace {

namespace cmd = app::cmd;

// The alignment pane's size: a few reads with their traces show, never all.
constexpr int kPaneWidth = 700;
constexpr int kPaneHeight = 220;

class ContigInsertionPointInSight : public ::testing::Test {
protected:
    void SetUp() override {
        explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer, nullptr);
        window_ = program_test::AssembleAndOpenContig(application_, *explorer);
        ASSERT_NE(window_, nullptr);
        QMdiArea* area = application_.Frame()->MdiArea();
        ASSERT_EQ(area->subWindowList().size(), 1);
        QMdiSubWindow* sub = area->subWindowList()[0];
        for (int i = 0; i < 4 && (Pane().width() != kPaneWidth || Pane().height() != kPaneHeight);
             ++i) {
            sub->resize(sub->width() + kPaneWidth - Pane().width(),
                        sub->height() + kPaneHeight - Pane().height());
            QApplication::processEvents();
        }
        ASSERT_GE(Pane().FragmentLanes().size(), 18u);
        window_->ActivatePane(contigwin::ContigView::Pane::alignment);
    }
    void TearDown() override {
        program_test::EndWithoutSaving(application_);
        QApplication::clipboard()->clear();
    }

    CContigAlignmentView& Pane() const { return window_->Alignment(); }
    lanes::CSorlCtrl& Ctrl() const { return *Pane().GetCtrl(); }

    // The key typed as the keyboard types it into the widget with the focus (the alignment
    // when none has it): the window's shortcuts see it first.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QString text;
        if (key >= Qt::Key_A && key <= Qt::Key_Z && modifiers == Qt::NoModifier) {
            text = QString(QChar(static_cast<char16_t>(key - Qt::Key_A + 'a')));
        }
        key_sweep::Type(focus != nullptr ? *focus : static_cast<QWidget&>(Pane()),
                        {key, modifiers, text});
        QApplication::processEvents();
    }

    // A click into the row's letters at the left edge of the column, which must be in view: the
    // insertion point goes before it.
    void ClickBefore(ContigRowLane& row, int column) {
        ASSERT_TRUE(program_test::ClickBefore(row, column))
            << "column " << column << " is not in view";
        ASSERT_EQ(Pane().ActiveLane(), &row);
        ASSERT_EQ(InsertionPoint(), column);
    }

    // The alignment's insertion point: its caret, or an empty selection's column; -1 for none.
    int InsertionPoint() const {
        const lanes::HalfOpenRange s = Ctrl().Selection().GetSelection();
        const int caret = Ctrl().Selection().GetCaret();
        return caret != lanes::kNoColumn ? caret : (s.start == s.end ? s.start : lanes::kNoColumn);
    }

    // Whether the insertion point shows across: its mark stands at a column boundary the view
    // shows.
    bool ShowsAcross(int column) const {
        return column >= Ctrl().GetFirstColumn() &&
               column <= Ctrl().GetFirstColumn() + Ctrl().View().GetVisibleColumns();
    }

    // Whether the lane shows whole in the control's lane area.
    bool ShowsWhole(const QWidget& lane) const {
        const QRect area = Ctrl().GetLaneArea();
        const QRect r(lane.mapTo(&Ctrl(), QPoint(0, 0)), lane.size());
        return lane.isVisible() && r.top() >= area.top() && r.bottom() <= area.bottom();
    }

    // The traces under the read's row while they are shown.
    static const lanes::CScrollWnd* TracesOf(const ContigRowLane& row) {
        const contigwin::RowChromatogram* traces = row.Chromatogram();
        return traces != nullptr ? traces->Lane() : nullptr;
    }

    // The read whose row reaches furthest right.
    ContigRowLane& LastEndingRow() const {
        const auto& rows = Pane().FragmentLanes();
        return **std::max_element(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
            return a->Row().Columns().last < b->Row().Columns().last;
        });
    }

    // The row scrolled to the top of the view by the vertical bar, and the columns to show the
    // column in the middle.
    void ShowAtTop(const ContigRowLane& row, int column) {
        Ctrl().OnVScroll(lanes::kThumbPosition, Ctrl().Lanes().IndexInGroup(&row));
        Ctrl().ScrollToColumn(column - Ctrl().View().GetVisibleColumns() / 2);
        QApplication::processEvents();
    }

    // Whether the mark of the insertion point at the column boundary shows in the lane as the
    // user sees it, with a margin's width of the lane clear of it on both sides.
    bool MarkShows(ContigRowLane& lane, int column) const {
        const int margin = Ctrl().View().GetDataMargin();
        const int x = margin + (column - Ctrl().GetFirstColumn()) *
                                   static_cast<int>(Ctrl().View().GetScale());
        const QImage picture = lane.grab().toImage();
        const int y = picture.height() / 2;
        return x >= margin && x + margin < picture.width() &&
               picture.pixel(x, y) != picture.pixel(x - 1, y);
    }

    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion_;
    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(program_test::MutationReads())};
    CContigFrame* window_ = nullptr;
};

// A letter typed after the last base of the alignment makes it a column longer; Ctrl+Z takes the
// column back, and the insertion point, which stood after the letter, stands at the alignment's
// new end, in view. With the rows then scrolled away by the bar, Ctrl+Z and Redo's key bring the
// row back into view, with the insertion point in it.
TEST_F(ContigInsertionPointInSight, UndoAndRedoShowTheInsertionPoint) {
    ContigRowLane& row = LastEndingRow();
    const int length = Ctrl().GetLength();
    ShowAtTop(row, length);
    ClickBefore(row, length);
    Type(Qt::Key_G);
    ASSERT_EQ(Ctrl().GetLength(), length + 1);
    ASSERT_EQ(InsertionPoint(), length + 1);

    Type(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Ctrl().GetLength(), length);
    EXPECT_EQ(InsertionPoint(), length);
    EXPECT_TRUE(ShowsAcross(InsertionPoint()))
        << "insertion point at " << InsertionPoint() << ", columns from " << Ctrl().GetFirstColumn()
        << " show " << Ctrl().View().GetVisibleColumns();

    // The read furthest from the row in the list of rows.
    const auto& rows = Pane().FragmentLanes();
    const auto at = std::find(rows.begin(), rows.end(), &row) - rows.begin();
    const ContigRowLane* far = 2 * at < std::ssize(rows) ? rows.back() : rows.front();
    for (const cmd::Id step : {cmd::kEditRedo, cmd::kEditUndo}) {
        SCOPED_TRACE(step == cmd::kEditUndo ? "Undo" : "Redo");
        ShowAtTop(*far, length / 2);
        ASSERT_FALSE(ShowsWhole(row));
        const QKeySequence key = window_->Actions().Find(step)->shortcut();
        ASSERT_FALSE(key.isEmpty());
        Type(key[0].key(), key[0].keyboardModifiers());
        EXPECT_EQ(Ctrl().GetLength(), step == cmd::kEditUndo ? length : length + 1);
        EXPECT_EQ(Pane().ActiveLane(), &row);
        EXPECT_TRUE(ShowsWhole(row));
        EXPECT_TRUE(ShowsAcross(InsertionPoint()));
    }
}

// Undo puts the insertion point back where the change it took back began, inside the row, and
// Redo after the change again: a letter typed in the middle of a read, and 100 letters pasted
// after End into a read that does not end the alignment, whose columns the paste opens in the
// reads across them. There the row then takes a letter and a paste, and offers Paste.
TEST_F(ContigInsertionPointInSight, UndoPutsTheInsertionPointBackWhereTheChangeBegan) {
    const std::string pasted = [] {
        std::string letters;
        for (int i = 0; i < 25; ++i) {
            letters += "GATC";
        }
        return letters;
    }();
    const auto& rows = Pane().FragmentLanes();
    // A read that ends well before the alignment does.
    ContigRowLane& read = **std::min_element(rows.begin(), rows.end(), [](auto* a, auto* b) {
        return a->Row().Columns().last < b->Row().Columns().last;
    });
    ASSERT_LT(read.Row().Columns().last + 10, Ctrl().GetLength());
    const int middle = (read.Row().Columns().first + read.Row().Columns().last) / 2;
    const int end = read.Row().Columns().last + 1;
    struct Case {
        const char* name;
        int clicked;  // where the click puts the insertion point
        bool paste;   // 100 letters pasted after End, else a letter typed
        int begins;   // where the change begins
    };
    for (const Case& c :
         {Case{"a letter", middle, false, middle}, Case{"a paste after End", middle, true, end}}) {
        SCOPED_TRACE(c.name);
        ShowAtTop(read, c.clicked);
        ClickBefore(read, c.clicked);
        const std::string before(read.GetText());
        const int added = c.paste ? static_cast<int>(pasted.size()) : 1;
        if (c.paste) {
            Type(Qt::Key_End);
            ASSERT_EQ(InsertionPoint(), end);
            QApplication::clipboard()->setText(QString::fromStdString(pasted));
            Type(Qt::Key_V, Qt::ControlModifier);
        } else {
            Type(Qt::Key_G);
        }
        ASSERT_EQ(read.GetText().size(), before.size() + static_cast<std::size_t>(added));
        ASSERT_EQ(InsertionPoint(), c.begins + added);

        Type(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(read.GetText(), before);
        EXPECT_EQ(Pane().ActiveLane(), &read);
        EXPECT_EQ(InsertionPoint(), c.begins);
        Type(Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(read.GetText().size(), before.size() + static_cast<std::size_t>(added));
        EXPECT_EQ(InsertionPoint(), c.begins + added);
        Type(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(read.GetText(), before);
        EXPECT_EQ(InsertionPoint(), c.begins);

        // The row takes a letter and a paste where the insertion point stands.
        QApplication::clipboard()->setText(QStringLiteral("ACGT"));
        EXPECT_TRUE(window_->Actions().StateOf(cmd::kEditPaste).enabled);
        const auto at = static_cast<std::size_t>(c.begins - read.GetStart());
        Type(Qt::Key_T);
        EXPECT_EQ(read.GetText().substr(at, 1), "T");
        Type(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(read.GetText().substr(at, 5), "TACGT");
        Type(Qt::Key_Z, Qt::ControlModifier);
        Type(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(read.GetText(), before);
    }
}

// With the chromatograms shown, a letter typed into a read's traces (whose bases only show the
// read) changes no letter and scrolls nothing: the alignment's insertion point, at the left edge
// of the view, stays in view.
TEST_F(ContigInsertionPointInSight, ALetterTypedIntoAReadsTracesMovesNothing) {
    ASSERT_TRUE(window_->Actions().Run(cmd::kShowAllChromatograms));
    ContigRowLane& row = *Pane().FragmentLanes().front();
    const int middle = (row.Row().Columns().first + row.Row().Columns().last) / 2;
    ShowAtTop(row, middle);
    const lanes::CScrollWnd* traces = TracesOf(row);
    ASSERT_NE(traces, nullptr);
    auto* bases = traces->findChild<baserow::CEditableSequence*>();
    ASSERT_NE(bases, nullptr);
    ASSERT_TRUE(bases->isVisible());
    // The traces' bases take the focus with their insertion point where it stood, off to the
    // left; the alignment's insertion point goes to the view's first column.
    bases->setFocus(Qt::TabFocusReason);
    Ctrl().ScrollToColumn(middle + Ctrl().View().GetVisibleColumns());
    ClickBefore(row, Ctrl().GetFirstColumn());
    bases->setFocus(Qt::TabFocusReason);
    const int first = Ctrl().GetFirstColumn();
    const std::string letters(row.GetText());

    Type(Qt::Key_A);
    EXPECT_EQ(row.GetText(), letters);
    EXPECT_EQ(Ctrl().GetFirstColumn(), first);
    EXPECT_TRUE(ShowsAcross(InsertionPoint()))
        << "insertion point at " << InsertionPoint() << ", columns from " << Ctrl().GetFirstColumn()
        << " show";
}

// With the chromatograms shown and the rows scrolled so that the insertion point's read lies
// below the view, each key that edits the read or moves its insertion point brings the read into
// view with its traces under it.
TEST_F(ContigInsertionPointInSight, AnEditOrHomeOrEndShowsTheRowWithItsTraces) {
    ASSERT_TRUE(window_->Actions().Run(cmd::kShowAllChromatograms));
    const auto& rows = Pane().FragmentLanes();
    ContigRowLane& row = *rows.back();
    const int middle = (row.Row().Columns().first + row.Row().Columns().last) / 2;
    const std::string letters(row.GetText());
    struct Case {
        const char* name;
        Qt::Key key;
        bool edits;
    };
    for (const Case& c :
         {Case{"a letter", Qt::Key_T, true}, Case{"Backspace", Qt::Key_Backspace, true},
          Case{"Home", Qt::Key_Home, false}, Case{"End", Qt::Key_End, false}}) {
        SCOPED_TRACE(c.name);
        ShowAtTop(row, middle);
        ClickBefore(row, middle);
        ShowAtTop(*rows.front(), middle);
        ASSERT_FALSE(ShowsWhole(row));
        Type(c.key);
        EXPECT_EQ(row.GetText() != letters, c.edits);
        EXPECT_TRUE(ShowsWhole(row));
        ASSERT_NE(TracesOf(row), nullptr);
        EXPECT_TRUE(ShowsWhole(*TracesOf(row)));
        EXPECT_TRUE(ShowsAcross(InsertionPoint()));
        if (c.edits) {
            Type(Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(row.GetText(), letters);
        }
    }
}

// In the maximised window, at each of as many widths as a column has pixels: End in the
// consensus row takes the insertion point after the alignment's last column and the view to the
// end, where the mark shows clear of the right edge, and Home to its first column; Ctrl+End and
// Ctrl+Home take the view alone to the alignment's last and first columns.
TEST_F(ContigInsertionPointInSight, HomeAndEndReachTheAlignmentsEndsAtEveryWidthMaximised) {
    constexpr int kFrameWidth = 1600;
    constexpr int kFrameHeight = 900;
    QMdiSubWindow* sub = application_.Frame()->MdiArea()->subWindowList()[0];
    sub->showMaximized();
    ContigRowLane& consensus = *Pane().ConsensusLane();
    const int length = Ctrl().GetLength();
    const int scale = static_cast<int>(Ctrl().View().GetScale());
    ASSERT_GT(scale, 0);
    // A read blank at both ends of the alignment, at the top of the rows: the marks at the ends
    // cross it where it shows no letter.
    const auto& rows = Pane().FragmentLanes();
    const auto blank = std::find_if(rows.begin(), rows.end(), [length](const ContigRowLane* r) {
        return r->Row().Columns().first > 0 && r->Row().Columns().last < length - 1;
    });
    ASSERT_NE(blank, rows.end());
    for (int width = kFrameWidth; width < kFrameWidth + scale; ++width) {
        SCOPED_TRACE(width);
        application_.Frame()->resize(width, kFrameHeight);
        QApplication::processEvents();
        ASSERT_TRUE(sub->isMaximized());
        ShowAtTop(**blank, 0);
        ClickBefore(consensus, 1);

        Type(Qt::Key_End);
        EXPECT_EQ(InsertionPoint(), length);
        EXPECT_TRUE(Ctrl().View().ShowsColumn(length - 1));
        EXPECT_TRUE(MarkShows(**blank, length))
            << "columns from " << Ctrl().GetFirstColumn() << " show "
            << Ctrl().View().GetVisibleColumns() << " in " << Ctrl().DataRect().width() << " px";
        Type(Qt::Key_Home);
        EXPECT_EQ(InsertionPoint(), 0);
        EXPECT_EQ(Ctrl().GetFirstColumn(), 0);
        EXPECT_TRUE(MarkShows(**blank, 0));

        Type(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(InsertionPoint(), 0);
        EXPECT_EQ(Ctrl().GetFirstColumn(), length - Ctrl().View().GetVisibleColumns());
        Type(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(Ctrl().GetFirstColumn(), 0);
    }
}

}  // namespace
