#pragma once

// A user's roads through the program's windows, one action each, for tests that walk many of
// them: a read window's Save As, Call Secondary Peaks and View Options; Undo and Redo in a read
// window and in a contig window; a read's row of a contig window reversed, gaps typed into it and
// a block of its bases dragged over them; a user tool run from the Tools items of the explorer or
// of the main frame; a read handed over by a later start; Exit, the main frame's close and the
// desktop session's end, and the start of the program again after its end.
//
// Each function takes its road through the windows as the user does (their command actions,
// keys pressed in the window, mouse events on its widgets, the dialogs the program shows) and
// says whether the road could be taken; none of them asserts. The message boxes and the edit
// question a road raises are the caller's to answer (a test_support::ModalAnswer of its own);
// every other dialog is answered here, as the function's parameters say.

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QObject>
#include <QPushButton>
#include <QSlider>
#include <QString>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/InstanceChannel.h"
#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/model/PrivateFolder.h"
#include "app/model/SeqCommandLine.h"
#include "baserow/EditableSequence.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "fragwin/CallSecondaryPeaksDlg.h"
#include "fragwin/ViewingOptionsPage.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/panes/FragmentChromoView.h"
#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/framework/DataManagerWnd.h"
#include "lanes/SorlCtrl.h"
#include "platform/qt/Commands.h"
#include "seqdialogs/FragmentDialogs.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/fragment/KySeqFragPos.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"

namespace road_actions {

namespace cmd = app::cmd;

// --- Windows, buttons and keys as the user reaches them ----------------------------------------

// Makes the child window of the frame the active one in the main frame (restored when it was
// minimised), as a click on it does, and the main frame the active window; whether it became
// active.
inline bool ActivateChild(QWidget& frame) {
    auto* child = qobject_cast<QMdiSubWindow*>(frame.parentWidget());
    if (child != nullptr && child->mdiArea() != nullptr) {
        if (child->isMinimized()) {
            child->showNormal();
        }
        child->mdiArea()->setActiveSubWindow(child);
    }
    QWidget* top = frame.window();
    QApplication::setActiveWindow(top);
    return QTest::qWaitForWindowActive(top);
}

// A click on a button as the user makes it: with the mouse, near its left edge, where a check
// box has its mark; false without a button or when it is disabled.
inline bool ClickButton(QAbstractButton* button) {
    if (button == nullptr || !button->isEnabled()) {
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    return true;
}

// The dialog's OK button: its button box's, else its default button.
inline QAbstractButton* OkButtonOf(const QDialog& dialog) {
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
            return ok;
        }
    }
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->isDefault()) {
            return button;
        }
    }
    return nullptr;
}

// OK on the dialog, clicked; whether the dialog closed (a refusal of its values, told in a
// message box that the caller answers, leaves it open).
inline bool PressOk(QDialog& dialog) {
    return ClickButton(OkButtonOf(dialog)) && !dialog.isVisible();
}

// Escape in the dialog, which cancels it; whether it closed.
inline bool PressEscape(QDialog& dialog) {
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return !dialog.isVisible();
}

// Answers the dialogs of type Dialog while it lives, each with `answer` (whether it answered as
// asked; a dialog left open then is cancelled), and counts those answered as asked; every other
// modal window it leaves to the caller's answers.
template <class Dialog>
class DialogAnswer {
public:
    explicit DialogAnswer(std::function<bool(Dialog&)> answer)
        : answer_([this, answer = std::move(answer)](QWidget& modal) {
              auto* dialog = dynamic_cast<Dialog*>(&modal);
              if (dialog == nullptr) {
                  return;
              }
              if (answer(*dialog)) {
                  ++answered;
              } else if (dialog->isVisible()) {
                  dialog->reject();
              }
          }) {}

    int answered = 0;

private:
    test_support::ModalAnswer answer_;
};

// The read window's chromatogram pane, active with the focus in its base row; null when the
// window has none.
inline fragwin::CFragmentChromoView* FocusChromatogram(fragwin::CFragmentFrame& window) {
    auto* chrom = dynamic_cast<fragwin::CFragmentChromoView*>(window.ChromPane());
    if (chrom == nullptr || chrom->Window() == nullptr || chrom->Window()->BaseRow() == nullptr) {
        return nullptr;
    }
    window.ActivatePane(fragwin::FragmentView::Pane::chromatogram);
    chrom->Window()->BaseRow()->setFocus();
    return chrom;
}

// A key pressed in the window as the window system hands it on: to the window's shortcuts
// first, then to the widget that has the focus.
inline void PressInWindow(QWidget& frame, Qt::Key key,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(frame.window()->windowHandle(), key, modifiers);
}

// --- A read window's document commands -----------------------------------------------------------

// Save As from the read window's File menu, its name dialog answered with `name` (typed over
// the proposed one, then OK) or, without one, cancelled. True when the dialog came up and took
// the answer: with a name, when the window then shows a new read of that name (a name the dialog
// refuses, told in a message box, leaves the dialog, which is then cancelled: false). False
// also when Save As is disabled (a read-only window).
inline bool SaveReadAs(fragwin::CFragmentFrame& window, const std::optional<std::string>& name) {
    const std::int32_t key = window.Document().Fragment().m_key;
    DialogAnswer<seqdialogs::CFragmentSaveAsDialog> answer(
        [&name](seqdialogs::CFragmentSaveAsDialog& dialog) {
            if (!name) {
                return PressEscape(dialog);
            }
            dialog.NameEdit()->selectAll();
            QTest::keyClicks(dialog.NameEdit(), QString::fromStdString(*name));
            return PressOk(dialog);
        });
    ActivateChild(window);
    if (!window.Actions().Run(cmd::kFragmentSaveAs) || answer.answered != 1) {
        return false;
    }
    return !name || (window.Document().Fragment().m_name == *name &&
                     window.Document().Fragment().m_key != key);
}

// Call Secondary Peaks from the read window's Edit menu, its dialog answered OK with the
// threshold at `percent` (30 to 100: the lower, the more peaks are called) or, without one,
// cancelled. The peaks changed are told in a message box (the caller's), and then the window
// holds unsaved changes ("*"). True when the dialog came up and took the answer; false when the
// command is disabled (a read-only window).
inline bool CallSecondaryPeaks(fragwin::CFragmentFrame& window, std::optional<int> percent) {
    DialogAnswer<fragwin::CCallSecondaryPeaksDlg> answer(
        [percent](fragwin::CCallSecondaryPeaksDlg& dialog) {
            if (!percent) {
                return PressEscape(dialog);
            }
            dialog.Slider()->setValue(fragwin::CCallSecondaryPeaksDlg::kPositionSum - *percent);
            return PressOk(dialog);
        });
    ActivateChild(window);
    return window.Actions().Run(cmd::kFragmentCallPeaks) && answer.answered == 1;
}

// The options of the read window's View Options dialog that a road changes.
enum class ViewOption { twoStrands, dontCountGaps, gapChromatogram, complementary, ambiguous };

// View Options from the read window's View menu, its dialog answered with the one option's box
// clicked and OK or, without one, cancelled; a changed option leaves the window with unsaved
// changes ("*") and becomes the default of reads opened later. True when the dialog came up and
// took the answer; false when the command is disabled (a read-only window).
inline bool ChangeViewOption(fragwin::CFragmentFrame& window, std::optional<ViewOption> option) {
    DialogAnswer<fragwin::CViewingOptionsPage> answer(
        [option](fragwin::CViewingOptionsPage& dialog) {
            if (!option) {
                return PressEscape(dialog);
            }
            QCheckBox* box = nullptr;
            switch (*option) {
                case ViewOption::twoStrands:
                    box = dialog.TwoStrandsCheck();
                    break;
                case ViewOption::dontCountGaps:
                    box = dialog.GapsCheck();
                    break;
                case ViewOption::gapChromatogram:
                    box = dialog.GapChromatogramCheck();
                    break;
                case ViewOption::complementary:
                    box = dialog.ComplementaryCheck();
                    break;
                case ViewOption::ambiguous:
                    box = dialog.AmbiguousCheck();
                    break;
            }
            return ClickButton(box) && PressOk(dialog);
        });
    ActivateChild(window);
    return window.Actions().Run(cmd::kViewOptions) && answer.answered == 1;
}

// --- Undo and Redo -----------------------------------------------------------------------------

enum class EditStep { undo, redo };

namespace detail {

inline cmd::Id CommandOf(EditStep step) {
    return step == EditStep::undo ? cmd::kEditUndo : cmd::kEditRedo;
}

// Ctrl+Z for Undo, Ctrl+R for Redo, as the Edit menus of the document windows have them.
inline Qt::Key KeyOf(EditStep step) {
    return step == EditStep::undo ? Qt::Key_Z : Qt::Key_R;
}

// What a contig window's alignment shows: each row's first column and letters.
inline std::string AlignmentText(contigwin::CContigFrame& window) {
    contigwin::CContigAlignmentView& pane = window.Alignment();
    std::string text;
    for (const contigwin::ContigRowLane* lane : pane.FragmentLanes()) {
        text += std::to_string(lane->GetStart()) + ":" + std::string(lane->GetText()) + "\n";
    }
    if (const contigwin::ContigRowLane* consensus = pane.ConsensusLane()) {
        text += std::string(consensus->GetText());
    }
    return text;
}

}  // namespace detail

// Undo (Ctrl+Z) or Redo (Ctrl+R) pressed in the read window with its chromatogram pane active;
// true when the command was enabled (an edit to take back or bring again) and the window's bases
// changed.
inline bool StepInRead(fragwin::CFragmentFrame& window, EditStep step) {
    if (!ActivateChild(window) || FocusChromatogram(window) == nullptr ||
        !window.Actions().StateOf(detail::CommandOf(step)).enabled) {
        return false;
    }
    const std::string before = window.Document().Fragment().m_sequence;
    PressInWindow(window, detail::KeyOf(step), Qt::ControlModifier);
    return window.Document().Fragment().m_sequence != before;
}

// Undo (Ctrl+Z) or Redo (Ctrl+R) pressed in the contig window with its Alignment pane active;
// true when the command was enabled and the alignment changed.
inline bool StepInContig(contigwin::CContigFrame& window, EditStep step) {
    if (!ActivateChild(window)) {
        return false;
    }
    window.ActivatePane(contigwin::ContigView::Pane::alignment);
    window.Alignment().setFocus();
    if (!window.Actions().StateOf(detail::CommandOf(step)).enabled) {
        return false;
    }
    const std::string before = detail::AlignmentText(window);
    PressInWindow(window, detail::KeyOf(step), Qt::ControlModifier);
    return detail::AlignmentText(window) != before;
}

// Undo pressed in the read window until nothing is left to undo (at most `limit` times); true
// when Undo ended disabled. A window without other unsaved changes is then as its read was saved.
inline bool UndoAllInRead(fragwin::CFragmentFrame& window, int limit = 200) {
    for (int i = 0; i < limit && StepInRead(window, EditStep::undo); ++i) {
    }
    return !window.Actions().StateOf(cmd::kEditUndo).enabled;
}

// Undo pressed in the contig window until nothing is left to undo (at most `limit` times); true
// when Undo ended disabled.
inline bool UndoAllInContig(contigwin::CContigFrame& window, int limit = 200) {
    for (int i = 0; i < limit && StepInContig(window, EditStep::undo); ++i) {
    }
    return !window.Actions().StateOf(cmd::kEditUndo).enabled;
}

// --- A read's row in a contig window -------------------------------------------------------------

// The lane of the read's row in the contig window; null when the contig holds no such row.
inline contigwin::ContigRowLane* RowLaneOf(contigwin::CContigFrame& window, std::int32_t key) {
    for (contigwin::ContigRowLane* lane : window.Alignment().FragmentLanes()) {
        if (lane->Row().Key() == key) {
            return lane;
        }
    }
    return nullptr;
}

namespace detail {

// The x of the column's left edge in the lane; -1 when the column is not in view.
inline int XOfColumn(const contigwin::ContigRowLane& lane, int column) {
    for (int x = 0; x < lane.width(); ++x) {
        if (lane.GetFirstVisiblePos() + lane.PositionFromX(x) == column) {
            return x;
        }
    }
    return -1;
}

// The lane of the read's row scrolled into view with the column, as the user scrolls to them;
// null when there is no such row.
inline contigwin::ContigRowLane* ShowRowColumn(contigwin::CContigFrame& window, std::int32_t key,
                                               int column) {
    contigwin::ContigRowLane* lane = RowLaneOf(window, key);
    if (lane == nullptr) {
        return nullptr;
    }
    lanes::CSorlCtrl& ctrl = *window.Alignment().GetCtrl();
    ctrl.EnsureLanesVisible(lane, lane);
    ctrl.EnsureColumnVisible(column);
    QCoreApplication::processEvents();
    return lane;
}

}  // namespace detail

// Reverse Complement Fragment from the contig window's Alignment menu on the read's row, made
// the active row by a click into its letters (`offset` letters into the row); the contig's edit
// question (the caller's) comes first. True when the row turned round.
inline bool ReverseRow(contigwin::CContigFrame& window, std::int32_t key, int offset = 10) {
    const CKySeqFragPos* placement = window.Document().Copy().Contig().FindPlacementByKey(key);
    contigwin::ContigRowLane* lane = RowLaneOf(window, key);
    if (placement == nullptr || lane == nullptr || !ActivateChild(window)) {
        return false;
    }
    const bool reversed = placement->IsReversed();
    window.ActivatePane(contigwin::ContigView::Pane::alignment);
    const int column = lane->GetStart() + offset;
    lane = detail::ShowRowColumn(window, key, column);
    if (lane == nullptr || !program_test::ClickBefore(*lane, column) ||
        window.Alignment().ActiveLane() != lane ||
        !window.Actions().Run(cmd::kReverseComplementFragment)) {
        return false;
    }
    placement = window.Document().Copy().Contig().FindPlacementByKey(key);
    return placement != nullptr && placement->IsReversed() != reversed;
}

// Gaps ("-", the Space key) typed into the read's row of the contig window at `offset` letters
// into the row, after a click there; the contig's edit question (the caller's) comes with the
// first. True when the row took every one.
inline bool TypeGapsIntoRow(contigwin::CContigFrame& window, std::int32_t key, int offset,
                            int count) {
    contigwin::ContigRowLane* lane = RowLaneOf(window, key);
    if (lane == nullptr || !ActivateChild(window)) {
        return false;
    }
    window.ActivatePane(contigwin::ContigView::Pane::alignment);
    const int column = lane->GetStart() + offset;
    lane = detail::ShowRowColumn(window, key, column);
    if (lane == nullptr || !program_test::ClickBefore(*lane, column)) {
        return false;
    }
    const std::size_t length = lane->GetText().size();
    for (int i = 0; i < count; ++i) {
        PressInWindow(window, Qt::Key_Space);
    }
    lane = RowLaneOf(window, key);
    return lane != nullptr && lane->GetText().size() == length + static_cast<std::size_t>(count);
}

// A block of the read's bases dragged in its row of the contig window, as the base rows take a
// block move: the `length` letters from `offset` letters into the row selected with a drag over
// them, then pressed on with Ctrl held and dragged `delta` columns (left when negative) over the
// gaps beside them (TypeGapsIntoRow puts them there), and let go. True when the row's letters
// changed.
inline bool DragBlockInRow(contigwin::CContigFrame& window, std::int32_t key, int offset,
                           int length, int delta) {
    contigwin::ContigRowLane* lane = RowLaneOf(window, key);
    if (lane == nullptr || length < 1 || delta == 0 || !ActivateChild(window)) {
        return false;
    }
    window.ActivatePane(contigwin::ContigView::Pane::alignment);
    const int first = lane->GetStart() + offset;
    const int last = first + length - 1;
    lane = detail::ShowRowColumn(window, key, first);
    if (lane == nullptr) {
        return false;
    }
    window.Alignment().GetCtrl()->EnsureColumnsVisible(std::min(first, first + delta),
                                                       std::max(last, last + delta) + 1);
    const int from = detail::XOfColumn(*lane, first);
    const int end = detail::XOfColumn(*lane, last + 1);
    const int target = detail::XOfColumn(*lane, first + delta);
    if (from < 0 || end < 0 || target < 0) {
        return false;
    }
    const int y = lane->height() / 2;
    // The bases selected: pressed at the first one's left edge, let go in the column after the
    // last.
    QTest::mousePress(lane, Qt::LeftButton, {}, QPoint(from + 1, y));
    QTest::mouseMove(lane, QPoint(end + 1, y));
    QTest::mouseRelease(lane, Qt::LeftButton, {}, QPoint(end + 1, y));
    // Pressed on with Ctrl inside the first selected base and dragged a pixel at a time until
    // that base's place lies `delta` columns away.
    const std::string before(lane->GetText());
    const int grip = from + 2;
    const int drop = target + 2;
    QTest::mousePress(lane, Qt::LeftButton, Qt::ControlModifier, QPoint(grip, y));
    for (int x = grip; x != drop;) {
        x += drop < grip ? -1 : 1;
        QTest::mouseMove(lane, QPoint(x, y));
    }
    QTest::mouseRelease(lane, Qt::LeftButton, Qt::ControlModifier, QPoint(drop, y));
    lane = RowLaneOf(window, key);
    return lane != nullptr && std::string(lane->GetText()) != before;
}

// A block of the read's bases moved in its row of the contig window with the keys: the `length`
// letters from `offset` letters into the row selected, then Ctrl+Left or Ctrl+Right (as `delta`
// is negative or positive) pressed `delta` times through the window's keys, each moving them one
// column over the gaps beside them (TypeGapsIntoRow puts them there). True when the row's letters
// changed.
inline bool MoveBlockInRow(contigwin::CContigFrame& window, std::int32_t key, int offset,
                           int length, int delta) {
    contigwin::ContigRowLane* lane = RowLaneOf(window, key);
    if (lane == nullptr || length < 1 || delta == 0 || !ActivateChild(window)) {
        return false;
    }
    window.ActivatePane(contigwin::ContigView::Pane::alignment);
    const int first = lane->GetStart() + offset;
    lane = detail::ShowRowColumn(window, key, first);
    if (lane == nullptr || !program_test::ClickBefore(*lane, first)) {
        return false;
    }
    window.Alignment().SetSelection(first, first + length, false);
    const std::string before(lane->GetText());
    for (int i = 0; i < std::abs(delta); ++i) {
        PressInWindow(window, delta < 0 ? Qt::Key_Left : Qt::Key_Right, Qt::ControlModifier);
    }
    lane = RowLaneOf(window, key);
    return lane != nullptr && std::string(lane->GetText()) != before;
}

// --- The user tools ------------------------------------------------------------------------------

// Puts a tool into the tools folder of the main data folder, as the user drops one there: the
// echo program (QV_TOOL_ECHO), shown as `name`, which takes the name of the read selected in
// the explorer's list or shown in the read window in front ("-name", then the name). The
// program's menus take it while its main loop runs (ToolItem waits for it). Whether the file is
// there.
inline bool PutEchoTool(const std::string& mainDataFolder, const std::string& name = "Echo") {
    const std::filesystem::path menu = std::filesystem::path(mainDataFolder) / "Tools" / "Menu";
    std::error_code failed;
    std::filesystem::create_directories(menu, failed);
    // Tools the user alone may change.
    std::filesystem::permissions(menu.parent_path(), std::filesystem::perms::owner_all, failed);
    std::filesystem::permissions(menu, std::filesystem::perms::owner_all, failed);
    const std::filesystem::path tool = menu / (name + ".tq");
    {
        std::ofstream file(tool, std::ios::binary);
        file << "[ToolUnitShortcut]\r\nInputType=9\r\nTarget=" QV_TOOL_ECHO "\r\nDescription="
             << name << "\r\nCommand=-name %2\r\n";
    }
    std::filesystem::permissions(
        tool, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, failed);
    return std::filesystem::exists(tool);
}

// The tool's item on the menu bar, once it is there and enabled as the frame's input allows (the
// program brings its items up to date while it is idle, within `ms`); null when it is not.
inline QAction* ToolItem(QMenuBar& bar, const std::string& name, int ms = 10000) {
    const QString text = QString::fromStdString(name);
    const auto find = [&bar, &text]() -> QAction* {
        for (QAction* action : bar.actions()) {
            if (action->text() == text && action->menu() == nullptr) {
                return action;
            }
        }
        return nullptr;
    };
    app_test::ProcessEventsUntil(
        [&find] {
            QAction* item = find();
            return item != nullptr && item->isEnabled();
        },
        ms);
    QAction* item = find();
    return item != nullptr && item->isEnabled() ? item : nullptr;
}

namespace detail {

// Clicks the tool's item on the menu bar; with `echoFile`, the echo tool writes its arguments
// there and they are awaited (within `ms`). The arguments the tool got (without `echoFile`,
// none: the tool was started); nothing when the item was not there and enabled or the tool did
// not write its file in time.
inline std::optional<std::vector<std::string>> ClickTool(QMenuBar& bar, const std::string& name,
                                                         const std::string& echoFile, int ms) {
    QAction* item = ToolItem(bar, name, ms);
    if (item == nullptr) {
        return std::nullopt;
    }
    std::error_code failed;
    if (!echoFile.empty()) {
        std::filesystem::remove(echoFile, failed);
        // The tool is started with the program's environment.
        qputenv("QV_TOOL_ECHO_FILE", QByteArray::fromStdString(echoFile));
    }
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(item).center());
    if (echoFile.empty()) {
        return std::vector<std::string>{};
    }
    qunsetenv("QV_TOOL_ECHO_FILE");
    if (!app_test::ProcessEventsUntil([&echoFile] { return std::filesystem::exists(echoFile); },
                                      ms)) {
        return std::nullopt;
    }
    std::ifstream file(echoFile, std::ios::binary);
    std::vector<std::string> arguments;
    for (std::string line; std::getline(file, line);) {
        arguments.push_back(line);
    }
    return arguments;
}

}  // namespace detail

// The tool run from the explorer's menu bar on the explorer's rows (selected in its list, the
// first current), the explorer the window the user works in. What the tool got (see ClickTool).
inline std::optional<std::vector<std::string>> RunToolFromExplorer(
    explorer::CExplorerFrame& explorer, const std::vector<int>& rows, const std::string& name,
    const std::string& echoFile = {}, int ms = 10000) {
    if (!program_test::ActivateExplorer(explorer)) {
        return std::nullopt;
    }
    program_test::ShowList(explorer);
    auto& list = explorer.List();
    list.UnselectAll();
    if (rows.empty() || list.SelectAndFocus(rows.front()) < 0) {
        return std::nullopt;
    }
    std::vector<const CObjInfo*> others;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        others.push_back(list.Model().ObjectAt(list.Model().index(rows[i], 0)));
    }
    list.SelectObjects(others, true);
    return detail::ClickTool(*explorer.menuBar(), name, echoFile, ms);
}

// The tool run from the main frame's menu bar with the document window (a read's or a
// contig's) in front. What the tool got (see ClickTool).
inline std::optional<std::vector<std::string>> RunToolFromWindow(app::SequenceApp& application,
                                                                 QWidget& window,
                                                                 const std::string& name,
                                                                 const std::string& echoFile = {},
                                                                 int ms = 10000) {
    if (!ActivateChild(window)) {
        return std::nullopt;
    }
    return detail::ClickTool(*application.Frame()->menuBar(), name, echoFile, ms);
}

// --- A later start of the program ----------------------------------------------------------------

// A later start of the program with a file on its command line (a read's trace or sequence
// file, a project), which hands it to the running program (started with
// listenForOtherStarts, its private folder in `runtimeFolder`) from a thread of its own, as
// that start does; the main loop runs until the running program answered (within `ms`): it
// carries the file out only at rest, when its main loop waits. A read goes into the open project
// (into a new one when none is open; named "... (2)" beside a read of its name); a project
// replaces the open one, each window and the project asking first.
// What it could not open it tells in a message box (the caller's). True when it answered that
// it carried the file out.
inline bool HandFileOver(const std::string& runtimeFolder, const std::string& path,
                         int ms = 30000) {
    const platform::Result<std::string> folder = app::PrivateProgramFolder(runtimeFolder);
    if (!folder) {
        return false;
    }
    const QString socket = app::InstanceSocketPath(folder.value(), app::SessionDisplayFileKey());
    std::atomic<bool> done = false;
    std::atomic<bool> taken = false;
    std::thread second([&] {
        app::ShellCommandText command;
        command.fileName = path;
        const platform::Result<app::HandedOver> handed =
            app::ForwardToRunningInstance(socket, {command}, 5000);
        taken = handed && handed.value() == app::HandedOver::taken;
        done = true;
    });
    const bool answered = program_test::RunMainLoopUntil([&done] { return done.load(); }, ms);
    second.join();
    return answered && taken;
}

// --- The program's end ---------------------------------------------------------------------------

// Exit from the explorer's Project menu: the explorer closes the project, its windows and the
// project each asking (the caller's boxes), and the program ends; a Cancel keeps it running.
// True when the program is ending: the explorer is gone (the caller keeps no pointer to it) and
// the program must be started again (RestartProgram) before a road goes on.
inline bool ExitProgram(app::SequenceApp& application, explorer::CExplorerFrame& explorer) {
    if (!program_test::ActivateExplorer(explorer)) {
        return false;
    }
    explorer.RunCommand(cmd::kAppExit);
    return application.IsEnding();
}

// The main frame (the frame of the read and contig windows) closed by its close button: every
// window in it closes, each asking (the caller's boxes), and the frame hides; the explorer, the
// project and the program stay. A Cancel keeps the frame and every window with its edits, also
// those answered No before it. True when the frame hid with every window closed.
inline bool CloseMainFrame(app::SequenceApp& application) {
    app::MainFrame* frame = application.Frame();
    if (frame == nullptr || !frame->isVisible()) {
        return false;
    }
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !frame->isVisible() && frame->MdiArea()->subWindowList().isEmpty();
}

// The desktop session asks the program whether it may end (a logout): the tool windows close as
// their Cancel closes them, then the windows and the project close, each asking (the caller's
// boxes). True when the program let the session end: it holds no project then, and the session
// ends it, so that the caller must start it again (RestartProgram); false when the user
// cancelled, with the program going on.
inline bool EndSession(app::SequenceApp& application) {
    return application.QueryEndSession();
}

// The program, ended (Exit, the session's end) or not, taken down as its main loop's end takes it
// down (its project closed, each window asking, when still open), and started again with the
// options, as the user starts it anew: the explorer of the new start, its list active; null when
// the old program kept running (a Cancel at its end: it stays in `application`) or the new start
// failed. Every pointer into the old program's windows is then stale. A SequenceApp ends and
// another starts in one test process as often as a test likes.
inline explorer::CExplorerFrame* RestartProgram(std::unique_ptr<app::SequenceApp>& application,
                                                app::StartOptions options) {
    if (application != nullptr) {
        if (!application->ExitInstance()) {
            return nullptr;
        }
        application.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    application = std::make_unique<app::SequenceApp>(std::move(options));
    return program_test::StartWithExplorerList(*application);
}

}  // namespace road_actions
