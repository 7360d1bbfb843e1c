// Every key a user may press (letters, digits, punctuation, Space, the navigation and editing
// keys, Escape, the menu key and the function keys, each alone and with Shift, Ctrl and Alt),
// typed as the keyboard types it: through the window system, so that the active window's
// shortcuts see it first, to the focus widget. It goes into every pane of every window the
// program opens: the explorer, a read's window, a contig's window in its layout, with the reads'
// chromatograms under its rows and maximised with each tab in front, the trimming and the
// secondary-peak windows, the dialogs (Find, the layout editor, the polylinker editor, the
// Camera's hint), Print Preview and the progress of a long print. After each key, beyond its
// returning: the window is still open and its pane still shown, unless the key is one that
// closes or hides them (each such key is named, and the window is brought back); no modal window
// is left open; no file was written that the user did not save; a document window's edits
// reached the project only with Save; and after every key typed into a contig's alignment (its
// rows or the chromatograms under them) the insertion point is in sight, across and down (Home
// and End take the view along, an edit, undo and redo bring its place into view), also in a
// contig of twenty reads whose rows the user scrolled away from it, with and without the
// chromatograms; after undo and redo it stays in its row, where the letters undo took back went
// in, or after the letters redo put back. After each window, a letter typed into its edit still
// lands there.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "contigwin/model/ContigRow.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/peaks/FragCallFrame.h"
#include "explorer/trim/FragTrimFrame.h"
#include "explorer/trim/FragVecTrimSettingsDialog.h"
#include "explorer/trim/PolylinkerEditor.h"
#include "fragwin/FindDialogs.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "lanes/SorlCtrl.h"
#include "lanes/model/ColumnRanges.h"
#include "platform/qt/draw/PrinterSetup.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"
#include "tests/program/KeySweeper.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"
#include "textview/TextBox.h"
#include "uikit/MessageDlg.h"
#include "uikit/model/SuiteProfile.h"

using explorer::CVecMolSeqManager;
using explorer::FragVecTrimSettingsDialog;

using uikit::kHintsSection;
using uikit::WyvWriteSuiteProfileInt;

namespace key_sweep {

using contigwin::ContigView;

const std::string kForward = std::string(QV_TESTDATA_DIR) + "/mutations/000256_11cF.scf";
const std::string kReverse = std::string(QV_TESTDATA_DIR) + "/mutations/000256_11cR.scf";
const std::string kHeterozygous = std::string(QV_TESTDATA_DIR) + "/scf/heterozygous.scf";
// The row of the explorer's main set that shows the read that no assembly holds.
constexpr int kFreeRead = 2;

// Close (Ctrl+W) and the main frame's Close of the window in front (Ctrl+F4) close a document
// window.
bool ClosesADocumentWindow(const Stroke& stroke, bool) {
    return stroke.Is(Qt::ControlModifier, Qt::Key_W) || stroke.Is(Qt::ControlModifier, Qt::Key_F4);
}

// Show Maximized (Alt+F6) maximises the active pane, hiding the others, and restores the
// layout of a maximised window, hiding the tabs.
bool HidesADocumentWindowsPane(const Stroke& stroke) {
    return stroke.Is(Qt::AltModifier, Qt::Key_F6);
}

// A tool window closes with Escape, with Return or Enter (its default button) and with a button
// of its own that the key presses (Space with any modifier).
bool ClosesAToolWindow(const Stroke& stroke, bool onButton) {
    return (stroke.modifiers == Qt::NoModifier &&
            (stroke.key == Qt::Key_Escape || stroke.key == Qt::Key_Return ||
             stroke.key == Qt::Key_Enter)) ||
           (onButton && stroke.key == Qt::Key_Space);
}

// A document window back in the layout it opened in: not maximised.
template <class Frame>
void NotMaximised(QWidget& window) {
    auto& frame = dynamic_cast<Frame&>(window);
    if (frame.Layout().IsLayoutMaximized()) {
        frame.Layout().ToggleMaximized();
    }
}

// The widget that takes the keys a user types into the pane: the pane, or the first of its
// parts that takes the focus.
QWidget& FocusTarget(QWidget& pane) {
    if (pane.focusPolicy() != Qt::NoFocus) {
        return pane;
    }
    for (QWidget* part : pane.findChildren<QWidget*>()) {
        if (part->focusPolicy() != Qt::NoFocus && part->isVisible()) {
            return *part;
        }
    }
    return pane;
}

// A letter typed as the keyboard types it.
Stroke Letter(char letter) {
    return {KeyOf(letter), Qt::NoModifier, QString(QChar::fromLatin1(letter))};
}

// A letter typed into the read's Sequence pane lands in the window's copy of the read.
void ALetterLandsInTheSequence(QWidget& window) {
    auto& read = dynamic_cast<fragwin::CFragmentFrame&>(window);
    NotMaximised<fragwin::CFragmentFrame>(read);
    fragwin::FragmentSequencePane* pane = read.SequencePane();
    ASSERT_NE(pane, nullptr);
    Reveal(*pane->Widget());
    read.ActivatePane(fragwin::FragmentView::Pane::sequence);
    const auto sequence = [&read] { return read.Document().GetFragment()->m_sequence; };
    const std::string before = sequence();
    pane->SetCaret(static_cast<std::int32_t>(before.size() / 2), true);
    Type(FocusTarget(*pane->Widget()), Letter('g'));
    EXPECT_NE(sequence(), before) << "a letter typed into the Sequence pane";
}

bool ReadHoldsNothing(QWidget& window) {
    return dynamic_cast<fragwin::CFragmentFrame&>(window)
        .Document()
        .GetFragment()
        ->m_sequence.empty();
}

// A letter typed into the consensus lands in the window's copy of the contig.
void ALetterLandsInTheConsensus(QWidget& window) {
    auto& contig = dynamic_cast<CContigFrame&>(window);
    NotMaximised<CContigFrame>(contig);
    contigwin::CContigAlignmentView& pane = contig.Alignment();
    Reveal(pane);
    contig.ActivatePane(ContigView::Pane::alignment);
    const auto consensus = [&contig] { return contig.Document().Copy().Contig().m_consensus; };
    const std::string before = consensus();
    const auto column = static_cast<std::int32_t>(before.size() / 2);
    const char letter = before[static_cast<std::size_t>(column)] == 'A' ? 'c' : 'a';
    pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
    pane.SetSelection(column, column + 1, false);
    Type(FocusTarget(pane), Letter(letter));
    EXPECT_NE(consensus(), before) << "a letter typed into the consensus";
}

// Where the contig's alignment has an insertion point (a caret, not a selection of columns)
// out of sight, what is wrong, across and down: it stands at a column the view shows, in the
// active row's lane, which shows; with the read's chromatogram shown, the lane of its traces
// under the row shows too (when the two fit in the view together). Nothing without an insertion
// point.
struct OutOfSight {
    std::string across;
    std::string down;
};

OutOfSight InsertionPointOutOfSight(CContigFrame& contig) {
    contigwin::CContigAlignmentView& pane = contig.Alignment();
    lanes::CSorlCtrl* ctrl = pane.GetCtrl();
    contigwin::ContigRowLane* lane = pane.ActiveLane();
    if (ctrl == nullptr || lane == nullptr || !ctrl->isVisible()) {
        return {};
    }
    const lanes::HalfOpenRange s = ctrl->Selection().GetSelection();
    int column = ctrl->Selection().GetCaret();
    if (column == lanes::kNoColumn && s.start != lanes::kNoColumn && s.start == s.end) {
        column = s.start;
    }
    if (column == lanes::kNoColumn) {
        return {};
    }
    OutOfSight wrong;
    const int first = ctrl->GetFirstColumn();
    const int shown = ctrl->View().GetVisibleColumns();
    if (column < first || column > first + shown) {
        wrong.across = "left the insertion point at column " + std::to_string(column) +
                       " out of sight (columns " + std::to_string(first) + " to " +
                       std::to_string(first + shown - 1) + " show)";
    }
    const QRect area = ctrl->GetLaneArea();
    const auto inArea = [ctrl, &area](const QWidget& shownLane) {
        const QRect r(shownLane.mapTo(ctrl, QPoint(0, 0)), shownLane.size());
        return shownLane.isVisible() && r.top() >= area.top() && r.bottom() <= area.bottom();
    };
    const std::string name = lane->Row().Fragment().m_name;
    const contigwin::RowChromatogram* traces = lane->Chromatogram();
    const lanes::CScrollWnd* under = traces != nullptr ? traces->Lane() : nullptr;
    if (!inArea(*lane)) {
        wrong.down = "left the insertion point in the row of " + name + ", out of sight";
    } else if (under != nullptr && lane->height() + under->height() <= area.height() &&
               !inArea(*under)) {
        wrong.down =
            "left the insertion point in the row of " + name + " with its traces out of sight";
    }
    return wrong;
}

// The letters of the contig's rows as the window's copy holds them.
std::string ContigLetters(CContigFrame& contig) {
    const contigwin::ContigWorkingCopy& copy = contig.Document().Copy();
    std::string letters = copy.Contig().m_consensus;
    for (const auto& row : copy.FragmentRows()) {
        letters += row->Fragment().m_sequence;
    }
    return letters;
}

// Where the alignment's insertion point stands: its row and column (none while columns are
// selected).
std::pair<const void*, int> InsertionPointOf(CContigFrame& contig) {
    contigwin::CContigAlignmentView& pane = contig.Alignment();
    const lanes::CSorlCtrl* ctrl = pane.GetCtrl();
    const lanes::HalfOpenRange s = ctrl->Selection().GetSelection();
    const int caret = ctrl->Selection().GetCaret();
    return {pane.ActiveLane(),
            caret != lanes::kNoColumn ? caret : (s.start == s.end ? s.start : lanes::kNoColumn)};
}

// The alignment's own scrolling keys, which move the view and leave the insertion point where it
// stands: Left and Right (without Shift, which widens the selection), Page Up and Page Down, and
// Home and End held with a modifier (alone they take the insertion point along).
bool ScrollsTheViewAlone(const Stroke& stroke) {
    switch (stroke.key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            return !stroke.modifiers.testFlag(Qt::ShiftModifier);
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            return stroke.modifiers != Qt::NoModifier;
        default:
            return false;
    }
}

// The contig's window whose alignment (its rows, or the chromatograms under them) the key is
// typed into; null for any other window or pane.
CContigFrame* AlignmentTypedInto(QWidget& window, QWidget& typedInto) {
    auto* contig = dynamic_cast<CContigFrame*>(&window);
    if (contig == nullptr ||
        (&typedInto != &contig->Alignment() && !contig->Alignment().isAncestorOf(&typedInto))) {
        return nullptr;
    }
    return contig;
}

// After every key typed into the contig's alignment (its rows, or the chromatograms under them),
// the insertion point is in sight across and down: a key that edits (undo and redo too) brings
// its place into view first, wherever the view stood, and so does a key that moves it to
// another column (Home, End); a key that takes it to another row (Up, Down) brings the row into
// view; any other key leaves it in sight where it was in sight, but for the alignment's own
// scrolling keys, which move the view alone.
std::function<std::string()> InsertionPointStaysInSight(QWidget& window, QWidget& typedInto,
                                                        const Stroke& stroke) {
    CContigFrame* contig = AlignmentTypedInto(window, typedInto);
    if (contig == nullptr) {
        return {};
    }
    const OutOfSight before = InsertionPointOutOfSight(*contig);
    const bool stays = !ScrollsTheViewAlone(stroke);
    QPointer<CContigFrame> frame = contig;
    return [frame, stays, acrossBefore = before.across.empty(), downBefore = before.down.empty(),
            letters = ContigLetters(*contig), place = InsertionPointOf(*contig)]() -> std::string {
        if (frame.isNull()) {
            return {};
        }
        const bool edited = ContigLetters(*frame) != letters;
        const auto now = InsertionPointOf(*frame);
        const bool otherColumn = now.second != place.second;
        const bool otherRow = now.first != place.first;
        const OutOfSight wrong = InsertionPointOutOfSight(*frame);
        const std::string why = edited        ? "edited and "
                                : otherColumn ? "moved the insertion point and "
                                : otherRow    ? "took the insertion point to another row and "
                                              : "";
        if (!wrong.across.empty() && (edited || otherColumn || (acrossBefore && stays))) {
            return why + wrong.across;
        }
        if (!wrong.down.empty() && (edited || otherColumn || otherRow || (downBefore && stays))) {
            return why + wrong.down;
        }
        return {};
    };
}

// Whether the key is the shortcut of the window's command.
bool IsShortcutOf(CContigFrame& contig, cmd::Id id, const Stroke& stroke) {
    const QAction* action = contig.Actions().Find(id);
    const QKeySequence key = action != nullptr ? action->shortcut() : QKeySequence();
    return !key.isEmpty() && stroke.Is(key[0].keyboardModifiers(), key[0].key());
}

// The gaps of `longer` at which it holds letters that `shorter` lacks, when `longer` is
// `shorter` with letters put in at one gap: from the start of their common end to the end of
// their common beginning (one gap, unless the letters repeat those beside them). Nothing when it
// is not so.
std::optional<std::pair<int, int>> WhereLettersWent(const std::string& longer,
                                                    const std::string& shorter) {
    if (longer.size() <= shorter.size()) {
        return std::nullopt;
    }
    std::size_t same = 0;
    while (same < shorter.size() && longer[same] == shorter[same]) {
        ++same;
    }
    std::size_t sameEnd = 0;
    while (sameEnd < shorter.size() &&
           longer[longer.size() - 1 - sameEnd] == shorter[shorter.size() - 1 - sameEnd]) {
        ++sameEnd;
    }
    if (same + sameEnd < shorter.size()) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(shorter.size() - sameEnd), static_cast<int>(same)};
}

// After Undo or Redo typed into the contig's alignment from an insertion point in the active
// row, the insertion point stays inside that row; Undo of letters that went in just before it
// puts it back where they went in, and Redo of letters that go in where it stands puts it after
// them again.
std::function<std::string()> InsertionPointStaysInItsRow(QWidget& window, QWidget& typedInto,
                                                         const Stroke& stroke) {
    CContigFrame* contig = AlignmentTypedInto(window, typedInto);
    if (contig == nullptr) {
        return {};
    }
    const bool undo = IsShortcutOf(*contig, cmd::kEditUndo, stroke);
    if (!undo && !IsShortcutOf(*contig, cmd::kEditRedo, stroke)) {
        return {};
    }
    const contigwin::ContigRowLane* lane = contig->Alignment().ActiveLane();
    const int stood = InsertionPointOf(*contig).second;
    if (lane == nullptr || stood == lanes::kNoColumn) {
        return {};
    }
    const int gap = stood - lane->Row().Columns().first;
    if (gap < 0 || gap > lane->Row().Editor().BaseCount()) {
        return {};
    }
    QPointer<CContigFrame> frame = contig;
    return [frame, lane, undo, gap, letters = lane->Row().Fragment().m_sequence]() -> std::string {
        if (frame.isNull() || frame->Alignment().ActiveLane() != lane) {
            return {};
        }
        const contigwin::ContigRow& row = lane->Row();
        const std::string& now = row.Fragment().m_sequence;
        const int column = InsertionPointOf(*frame).second;
        if (now == letters || column == lanes::kNoColumn) {
            return {};
        }
        const int first = row.Columns().first;
        const int length = static_cast<int>(now.size());
        const std::string where = "left the insertion point at column " + std::to_string(column) +
                                  " in the row of " + row.Fragment().m_name + " (columns " +
                                  std::to_string(first) + " to " + std::to_string(first + length) +
                                  "), ";
        if (column < first || column > first + length) {
            return where + "outside it";
        }
        // The letters Undo took out or Redo put in, where the insertion point stood after them
        // or before them.
        const auto went = undo ? WhereLettersWent(letters, now) : WhereLettersWent(now, letters);
        if (!went) {
            return {};
        }
        const int added = std::abs(length - static_cast<int>(letters.size()));
        const int shift = undo ? added : 0;
        if (gap < went->first + shift || gap > went->second + shift) {
            return {};
        }
        const int put = undo ? 0 : added;
        if (column - first < went->first + put || column - first > went->second + put) {
            return where +
                   (undo ? "not where the letters it took back went in, at gap "
                         : "not after the letters it put back in, at gap ") +
                   std::to_string(went->first + put);
        }
        return {};
    };
}

// After every key typed into the contig's alignment, the insertion point stays in sight and,
// after Undo and Redo, in its row.
std::function<std::string()> InsertionPointStaysInPlace(QWidget& window, QWidget& typedInto,
                                                        const Stroke& stroke) {
    std::function<std::string()> sight = InsertionPointStaysInSight(window, typedInto, stroke);
    std::function<std::string()> row = InsertionPointStaysInItsRow(window, typedInto, stroke);
    if (!sight || !row) {
        return sight ? sight : row;
    }
    return [sight, row] {
        const std::string wrong = sight();
        return wrong.empty() ? row() : wrong;
    };
}

bool ContigHoldsNothing(QWidget& window) {
    return dynamic_cast<CContigFrame&>(window).Document().Copy().Contig().m_consensus.empty();
}

// The height of the alignment pane in the sweeps that begin with the rows scrolled away: a few
// rows show, never all twenty.
constexpr int kScrolledAwayPaneHeight = 160;

// The contig's window in its layout with the chromatograms shown or hidden, the insertion point
// put by a click into a read's row (the first, or the last), halfway along the read, and the
// rows then scrolled by the vertical bar to the other end: the row of the insertion point (and
// its traces) out of sight, above or below the view, its column in view.
void InsertionPointScrolledAway(QWidget& shown, bool traces, bool above) {
    NotMaximised<CContigFrame>(shown);
    auto& contig = dynamic_cast<CContigFrame&>(shown);
    contigwin::CContigAlignmentView& pane = contig.Alignment();
    const auto state = pane.Chromatograms();
    if (state.has_value() && (traces ? state->someHidden : state->someShown)) {
        pane.ShowAllChromatograms(traces);
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(contig.parentWidget());
        sub != nullptr && pane.height() > kScrolledAwayPaneHeight) {
        sub->resize(sub->width(), sub->height() - pane.height() + kScrolledAwayPaneHeight);
        QApplication::processEvents();
    }
    contig.ActivatePane(ContigView::Pane::alignment);
    lanes::CSorlCtrl& ctrl = *pane.GetCtrl();
    contigwin::ContigRowLane& row =
        above ? *pane.FragmentLanes().front() : *pane.FragmentLanes().back();
    const contigwin::RowColumns& columns = row.Row().Columns();
    const int column = (columns.first + columns.last) / 2;
    const auto scrolling = ctrl.Lanes().Group(lanes::kGroupScrolling);
    ctrl.OnVScroll(lanes::kThumbPosition, ctrl.Lanes().IndexInGroup(&row));
    ctrl.ScrollToColumn(column - ctrl.View().GetVisibleColumns() / 2);
    QApplication::processEvents();
    program_test::ClickBefore(row, column);
    ctrl.OnVScroll(lanes::kThumbPosition, above ? static_cast<int>(scrolling.size()) - 1 : 0);
    QApplication::processEvents();
}

// A letter typed into Find's pattern lands there.
void ALetterLandsInFind(QWidget& window) {
    auto& find = dynamic_cast<fragwin::CFragmentFindDialog&>(window);
    find.PatternEdit()->clear();
    Type(*find.PatternEdit(), Letter('g'));
    EXPECT_EQ(find.PatternEdit()->text(), "g") << "a letter typed into Find's pattern";
}

// The files that hold the user's work: the reads the program was given and what it may write
// into its folders, but for its own settings (its profiles, and the default setup files it keeps
// in its data folder), which it writes whenever one changes, and the files it hands to other
// programs (a copy's file of the objects), which go with it.
std::vector<std::string> WatchedFiles(const app_test::AppFolders& folders,
                                      std::vector<std::string> reads) {
    std::vector<std::string> watched = std::move(reads);
    for (const auto& entry : fs::directory_iterator(folders.path(""))) {
        if (entry.path().extension() != ".conf" && entry.path() != folders.mainDir() &&
            entry.path() != folders.runtimeDir()) {
            watched.push_back(entry.path().string());
        }
    }
    for (const auto& entry : fs::directory_iterator(folders.mainDir())) {
        if (entry.path().stem() != "default") {
            watched.push_back(entry.path().string());
        }
    }
    return watched;
}

class KeySweep : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folders_.mainDir() + "/VecContData");
        test_support::WriteFile(folders_.mainDir() + "/VecContData/mine.seq",
                                "GGATCCGAATTCAAGCTTCTGCAGGTCGAC\n");
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
    }
    void TearDown() override {
        for (const std::string& fault : sweeper_.Faults()) {
            ADD_FAILURE() << fault;
        }
        // The panes no key reached because they were disabled then, named for the reader.
        for (const auto& [pane, shows] : sweeper_.PanesDisabled()) {
            std::cout << "Disabled when its keys came, so typed nothing: " << pane << " (" << shows
                      << ")\n";
        }
        std::cout << sweeper_.PanesTyped() << " panes received the keys\n";
        program_test::EndWithoutSaving(application_);
    }

    // Selects the rows of the explorer's list and runs the command on them.
    bool RunOnRows(const std::vector<int>& rows, cmd::Id command) {
        return program_test::RunOnRows(*explorer_, rows, command);
    }

    template <class Window>
    static Window* TopWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<Window*>(widget);
                window != nullptr && window->isVisible()) {
                return window;
            }
        }
        return nullptr;
    }

    // The read of the main set's row in its window (opened when it is not).
    fragwin::CFragmentFrame* ReadWindow() {
        explorer_->ShowMainSet();
        return program_test::OpenRow<fragwin::CFragmentFrame>(application_, *explorer_, kFreeRead);
    }

    // The contig of the two strands in its window (opened when it is not; assembled first
    // when there is no assembly yet).
    CContigFrame* ContigWindow() {
        if (application_.GetProject()->FindAssemblyByName("Assembly 1") == nullptr) {
            explorer_->ShowMainSet();
            return program_test::AssembleAndOpenContig(application_, *explorer_, {0, 1});
        }
        explorer_->ShowSetType(objAssembly);
        explorer_->ShowSet("Assembly 1");
        return program_test::OpenRow<CContigFrame>(application_, *explorer_);
    }

    // The trimming window (of the mode, when it is not open) over the reads of the main set.
    QWidget* TrimWindow(cmd::Id mode) {
        if (auto* open = TopWindow<explorer::FragTrimFrame>()) {
            return open;
        }
        explorer_->ShowMainSet();
        RunOnRows({0, 1, 2}, mode);
        return TopWindow<explorer::FragTrimFrame>();
    }
    static void CloseTrimWindow() {
        if (auto* open = TopWindow<explorer::FragTrimFrame>()) {
            open->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    std::vector<std::string> Watched() const {
        return WatchedFiles(folders_, {kForward, kReverse, kHeterozygous});
    }

    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion_;
    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options({kForward, kReverse, kHeterozygous})};
    explorer::CExplorerFrame* explorer_ = nullptr;
    KeySweeper sweeper_{application_, [this] { return Watched(); }};
};

// The sweep of a contig of the twenty mutation reads, whose rows do not all fit in the view.
class KeySweepOfTwentyReads : public ::testing::Test {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
        ASSERT_NE(program_test::AssembleAndOpenContig(application_, *explorer_), nullptr);
    }
    void TearDown() override {
        for (const std::string& fault : sweeper_.Faults()) {
            ADD_FAILURE() << fault;
        }
        std::cout << sweeper_.PanesTyped() << " panes received the keys\n";
        program_test::EndWithoutSaving(application_);
    }

    CContigFrame* Find() { return program_test::DocumentWindow<CContigFrame>(application_); }
    CContigFrame* Reopen() {
        explorer_->ShowSetType(objAssembly);
        explorer_->ShowSet("Assembly 1");
        return program_test::OpenRow<CContigFrame>(application_, *explorer_);
    }

    std::vector<std::string> Watched() const {
        return WatchedFiles(folders_, program_test::MutationReads());
    }

    test_support::EditQuestionAnswer editQuestion_;
    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(program_test::MutationReads())};
    explorer::CExplorerFrame* explorer_ = nullptr;
    KeySweeper sweeper_{application_, [this] { return Watched(); }};
};

// Every key typed into the alignment (its rows and the chromatograms on screen under them), each
// from an insertion point whose row the user scrolled out of sight, above the view or below it,
// with the reads' chromatograms hidden, then shown: a key that edits brings the row (with its
// traces) into view first, and a key that moves the insertion point takes the view along.
TEST_F(KeySweepOfTwentyReads, EveryKeyInTheAlignmentWithTheInsertionPointScrolledAway) {
    struct Start {
        bool traces;
        bool above;
    };
    for (const Start start :
         {Start{false, true}, Start{false, false}, Start{true, true}, Start{true, false}}) {
        SweptWindow away{std::string("the contig's window scrolled ") +
                             (start.above ? "down" : "up") + " away from its insertion point" +
                             (start.traces ? ", with chromatograms" : ""),
                         [this]() -> QWidget* { return Find(); },
                         [this]() -> QWidget* { return Reopen(); },
                         [start](QWidget& shown) {
                             InsertionPointScrolledAway(shown, start.traces, start.above);
                         },
                         ClosesADocumentWindow,
                         HidesADocumentWindowsPane,
                         true,
                         ALetterLandsInTheConsensus,
                         ContigHoldsNothing};
        away.watchKey = InsertionPointStaysInPlace;
        // In a view a few rows high, a key that scrolls the rows (a page, to another row, or to
        // the insertion point's row for an edit) takes the chromatogram typed into out of view.
        away.mayHide = [](const Stroke&) { return true; };
        away.onlyIn = [](QWidget& window, QWidget& pane) {
            auto& contig = dynamic_cast<CContigFrame&>(window);
            return &pane == &contig.Alignment() || contig.Alignment().isAncestorOf(&pane);
        };
        CContigFrame* window = Find() != nullptr ? Find() : Reopen();
        ASSERT_NE(window, nullptr);
        away.reset(*window);
        EXPECT_GE(sweeper_.Sweep(away), kEveryKey);
    }
}

TEST_F(KeySweep, EveryKeyInEveryPaneOfAReadsWindowAndItsDialogs) {
    ASSERT_NE(ReadWindow(), nullptr);
    SweptWindow window{
        "the read's window",
        [this]() -> QWidget* {
            return program_test::DocumentWindow<fragwin::CFragmentFrame>(application_);
        },
        [this]() -> QWidget* { return ReadWindow(); },
        NotMaximised<fragwin::CFragmentFrame>,
        ClosesADocumentWindow,
        HidesADocumentWindowsPane,
        true,
        ALetterLandsInTheSequence,
        ReadHoldsNothing};
    EXPECT_GE(sweeper_.Sweep(window), kEveryKey);

    // Find over the Sequence pane, a window of its own beside the read's.
    const auto frame = [this] {
        return program_test::DocumentWindow<fragwin::CFragmentFrame>(application_);
    };
    const auto openFind = [this, frame]() -> QWidget* {
        fragwin::CFragmentFrame* read = frame() != nullptr ? frame() : ReadWindow();
        if (read == nullptr) {
            return nullptr;
        }
        read->ActivatePane(fragwin::FragmentView::Pane::sequence);
        read->Actions().Run(cmd::kEditFind);
        return read->SequenceFind().Get();
    };
    SweptWindow find{"Find",
                     [frame]() -> QWidget* {
                         fragwin::CFragmentFrame* read = frame();
                         return read != nullptr ? read->SequenceFind().Get() : nullptr;
                     },
                     openFind, [](QWidget&) {}, [](const Stroke&, bool) { return true; }};
    find.document = true;
    find.takesALetter = ALetterLandsInFind;
    ASSERT_NE(openFind(), nullptr);
    EXPECT_GE(sweeper_.Sweep(find), kEveryKey);

    // The layout editor and Print Preview, each a dialog with its own loop.
    const auto run = [this, frame](cmd::Id command) {
        return [this, frame, command] {
            fragwin::CFragmentFrame* read = frame() != nullptr ? frame() : ReadWindow();
            if (read != nullptr) {
                NotMaximised<fragwin::CFragmentFrame>(*read);
                read->ActivatePane(fragwin::FragmentView::Pane::sequence);
                read->Actions().Run(command);
            }
        };
    };
    EXPECT_GE(sweeper_.SweepModal("the layout editor", run(cmd::kEditPaneLayout)), kEveryKey);
    EXPECT_GE(sweeper_.SweepModal("Print Preview", run(cmd::kFilePrintPreview)), kEveryKey);
}

TEST_F(KeySweep, EveryKeyInEveryPaneOfAContigsWindow) {
    const auto find = [this]() -> QWidget* {
        return program_test::DocumentWindow<CContigFrame>(application_);
    };
    const auto reopen = [this]() -> QWidget* { return ContigWindow(); };
    ASSERT_NE(ContigWindow(), nullptr);
    const auto showChromatograms = [](QWidget& shown) {
        NotMaximised<CContigFrame>(shown);
        auto& alignment = dynamic_cast<CContigFrame&>(shown).Alignment();
        const auto state = alignment.Chromatograms();
        if (state.has_value() && state->someHidden) {
            alignment.ShowAllChromatograms(true);
        }
    };

    // First, while the contig is whole: the progress of a print, with its Cancel, shown from
    // the first page however fast the machine prints. The alignment goes to the printer the
    // Print dialog is answered with: a file of the test's own, of a small paper that takes
    // hundreds of pages.
    application_.Printer()->SetProgressShownAfter(std::chrono::milliseconds(0));
    const test_support::TempFolder output;
    const std::string pdf = output / "contig.pdf";
    const auto print = [find, reopen] {
        if (QWidget* shown = find() != nullptr ? find() : reopen()) {
            NotMaximised<CContigFrame>(*shown);
            auto& contig = dynamic_cast<CContigFrame&>(*shown);
            contig.ActivatePane(ContigView::Pane::alignment);
            contig.Actions().Run(cmd::kFilePrint);
        }
    };
    const auto intoTheFile = [&pdf](QWidget& modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(&modal);
        if (dialog == nullptr) {
            return false;
        }
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(QString::fromStdString(pdf));
        dialog->printer()->setPageSize(QPageSize(QPageSize::A7));
        dialog->done(QDialog::Accepted);
        return true;
    };
    EXPECT_GE(sweeper_.SweepModal("the print's progress", print, {}, {}, intoTheFile), kEveryKey);

    SweptWindow window{"the contig's window",
                       find,
                       reopen,
                       NotMaximised<CContigFrame>,
                       ClosesADocumentWindow,
                       HidesADocumentWindowsPane,
                       true,
                       ALetterLandsInTheConsensus,
                       ContigHoldsNothing};
    window.watchKey = InsertionPointStaysInPlace;
    EXPECT_GE(sweeper_.Sweep(window), kEveryKey);

    // The reads' chromatograms shown under their rows.
    SweptWindow traces{"the contig's window with chromatograms",
                       find,
                       reopen,
                       showChromatograms,
                       ClosesADocumentWindow,
                       HidesADocumentWindowsPane,
                       true,
                       ALetterLandsInTheConsensus,
                       ContigHoldsNothing};
    traces.watchKey = InsertionPointStaysInPlace;
    traces.reset(*(find() != nullptr ? find() : reopen()));
    EXPECT_GE(sweeper_.Sweep(traces), kEveryKey);

    // The alignment maximised, each tab in front: the second tab holds the Info and Graph
    // panes.
    for (int tab : {0, 1}) {
        SweptWindow maximised{"the contig's window maximised, tab " + std::to_string(tab),
                              find,
                              reopen,
                              [tab](QWidget& shown) {
                                  auto& frame = dynamic_cast<CContigFrame&>(shown);
                                  if (!frame.Layout().IsLayoutMaximized()) {
                                      frame.ActivatePane(ContigView::Pane::alignment);
                                      frame.Layout().ToggleMaximized();
                                  }
                                  if (auto* tabs = frame.findChild<QTabWidget*>()) {
                                      tabs->setCurrentIndex(tab);
                                  }
                              },
                              ClosesADocumentWindow,
                              HidesADocumentWindowsPane,
                              true,
                              ALetterLandsInTheConsensus,
                              ContigHoldsNothing};
        maximised.watchKey = InsertionPointStaysInPlace;
        maximised.reset(*(find() != nullptr ? find() : reopen()));
        EXPECT_GE(sweeper_.Sweep(maximised), kEveryKey);
    }
}

TEST_F(KeySweep, EveryKeyInTheExplorerAndItsToolWindows) {
    // The trimming window over the reads of the main set.
    const auto trimWindow = [this](cmd::Id mode) { return TrimWindow(mode); };
    const auto closeTrimWindow = [] { CloseTrimWindow(); };
    SweptWindow trim{"the trimming window", [] { return TopWindow<explorer::FragTrimFrame>(); },
                     [trimWindow] { return trimWindow(cmd::kTrimEnds); }};
    trim.mayClose = ClosesAToolWindow;
    ASSERT_NE(trimWindow(cmd::kTrimEnds), nullptr);
    EXPECT_GE(sweeper_.Sweep(trim), kEveryKey);
    closeTrimWindow();

    // The secondary-peak window.
    SweptWindow peaks{"the secondary-peak window",
                      [] { return TopWindow<explorer::FragCallFrame>(); },
                      [this]() -> QWidget* {
                          explorer_->ShowMainSet();
                          RunOnRows({0, 1, 2}, cmd::kCallPeaks);
                          return TopWindow<explorer::FragCallFrame>();
                      }};
    peaks.mayClose = ClosesAToolWindow;
    ASSERT_NE(peaks.reopen(), nullptr);
    EXPECT_GE(sweeper_.Sweep(peaks), kEveryKey);
    if (auto* open = TopWindow<explorer::FragCallFrame>()) {
        open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The Camera's hint, which the explorer gives outside its details view until its user
    // ticks the box that turns it off.
    const auto camera = [this] {
        WyvWriteSuiteProfileInt(application_.SuiteProfile(), kHintsSection, "CameraUsageTip", 1);
        program_test::ShowList(*explorer_);
        explorer_->RunCommand(cmd::kViewList);
        explorer_->RunCommand(cmd::kCamera);
    };
    EXPECT_GE(sweeper_.SweepModal("the Camera's hint", camera), kEveryKey);

    // The explorer itself, last: its keys change the project as its user asks.
    SweptWindow explorer{"the explorer", [this]() -> QWidget* { return explorer_; },
                         [this]() -> QWidget* { return explorer_; }};
    EXPECT_GE(sweeper_.Sweep(explorer), kEveryKey);
    // A read's new name starts with a letter typed into the list's editor after Rename (F2).
    explorer_->ShowMainSet();
    program_test::ShowList(*explorer_);
    explorer_->List().SelectAndFocus(0);
    Type(FocusTarget(explorer_->List()), {Qt::Key_F2, Qt::NoModifier, QString()});
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "Rename opens no editor after the sweep";
    editor->selectAll();
    Type(*editor, Letter('q'));
    EXPECT_EQ(editor->text(), "q") << "a letter typed into the explorer's editor";
    Type(*editor, {Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1b))});
}

// The vector settings of the trimming window, with the polylinker editor over a vector of the
// user's.
TEST_F(KeySweep, EveryKeyInThePolylinkerEditor) {
    EXPECT_GE(sweeper_.SweepModal(
                  "the polylinker editor",
                  [this] {
                      if (auto* window = dynamic_cast<explorer::FragTrimFrame*>(
                              TrimWindow(cmd::kTrimVector))) {
                          window->Actions().Run(cmd::kTrimSettings);
                      }
                  },
                  [](QDialog& dialog) {
                      auto& settings = dynamic_cast<FragVecTrimSettingsDialog&>(dialog);
                      const QList<QListWidgetItem*> mine = settings.Polylinkers()->findItems(
                          QStringLiteral("mine"), Qt::MatchExactly);
                      if (!mine.isEmpty()) {
                          settings.Polylinkers()->setCurrentItem(mine[0]);
                      }
                  },
                  [](QDialog& dialog) {
                      CVecMolSeqManager* editor =
                          dynamic_cast<FragVecTrimSettingsDialog&>(dialog).Editor();
                      ASSERT_NE(editor, nullptr);
                      const std::string before = editor->Entry().m_sequence;
                      editor->SetSelection(0, 0);
                      Type(*editor, Letter('a'));
                      EXPECT_NE(editor->Entry().m_sequence, before)
                          << "a letter typed into the polylinker editor";
                  }),
              kEveryKey);
    CloseTrimWindow();
}

// A letter the contig's Info pane has no use for is left unaccepted by its text box, and the
// pane passes it on to the window instead of back to the box.
TEST_F(KeySweep, TheInfoPaneLeavesALetterItDoesNotTake) {
    CContigFrame* contig = ContigWindow();
    ASSERT_NE(contig, nullptr);
    auto* box = contig->findChild<textview::CTextBox*>();
    ASSERT_NE(box, nullptr);
    QKeyEvent toBox(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(box, &toBox);
    EXPECT_FALSE(toBox.isAccepted());
    QKeyEvent toPane(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(box->parentWidget(), &toPane);
}

}  // namespace key_sweep
