/*
 * Shows one vector entry as a sequence view and turns mouse, keyboard and popup input into changes
 * of that entry. The view is answered from the entry range by range, and each drawn signal carries
 * the index of its mark, which hit testing reads back to find the mark that was clicked. Edits go
 * through the model's free functions and are followed by Refresh, or by Relayout when only checks
 * changed, so that length, drawing and caret agree with the entry again. Keys, popup and the
 * owner's buttons end in the same edit methods.
 */
#include "explorer/trim/PolylinkerEditor.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <memory>

#include "app/api/CommandIds.h"
#include "explorer/model/PolylinkerSites.h"
#include "explorer/trim/FragTrimMenus.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/InputTranslation.h"
#include "sequencing/trim/ContaminationDesc.h"
#include "sequencing/util/Iupac.h"
#include "seqviewer/Ribbon.h"
#include "seqviewer/SignalLane.h"

namespace explorer {

namespace {

using SequenceViewer::CSignal;
using SequenceViewer::DisplayModes;

// A full ribbon of 50 bases is shown as five groups.
constexpr int kPolylinkerGroupSize = 10;

}  // namespace

// --- The viewer of the marks -------------------------------------------------------------------

CPolyLinkerCtrl::CPolyLinkerCtrl(CContaminationDesc& entry, QWidget* parent)
    : CSeqManager(parent), entry_(entry) {
    SetTopology(DisplayModes::linear);
    Create(static_cast<int>(entry_.m_sequence.size()), kBasesPerRibbon);
    SetGroupBy(kPolylinkerGroupSize);
}

// Appends to the text and does not clear it. The start is clamped first and then bounds the end:
// with 120 bases, 100 to 150 gives the last 20, and 130 to 150 gives nothing.
bool CPolyLinkerCtrl::GetText(int from, int to, std::string& symbols) const {
    const auto length = static_cast<int>(entry_.m_sequence.size());
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    symbols.append(entry_.m_sequence, static_cast<std::size_t>(from),
                   static_cast<std::size_t>(to - from));
    return true;
}

bool CPolyLinkerCtrl::GetFeatures(int from, int to, SequenceViewer::CSignalList& list) const {
    const auto length = static_cast<int>(entry_.m_sequence.size());
    const SequenceViewer::CSignalList& marks = entry_.GetMarks();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const CSignal& mark = marks[i];
        int start = mark.m_start;
        // An insertion point may have no length; one base of width makes it visible and clickable.
        int span = std::max(mark.m_length, 1);
        if (length > 0 && start >= length) {
            // An insertion point after the last base is drawn over the last base.
            start = length - 1;
            span = 1;
        }
        // The end of the range is exclusive. A mark at 48 of length 6 meets both 0 to 50 and 50 to
        // 100, so it is drawn twice: as a site in the first and as a bracket in the second.
        if (start >= to || start + span <= from) {
            continue;
        }
        const int kind = start < from ? CSignal::kindBracket : CSignal::kindSite;
        auto signal = std::make_unique<CSignal>(start, span, mark.m_label, kind, 0,
                                                CContaminationDesc::markColour, false);
        signal->m_mark_position = mark.m_mark_position;
        // In the entry's marks a non-zero user value means checked; in the signals made here the
        // same field holds the mark's index instead.
        signal->m_colour = mark.m_user_value != 0 ? Colours().highlight : CSignal::embossed;
        // The signal's link to its mark.
        signal->m_user_value = static_cast<std::uint32_t>(i);
        list.Add(std::move(signal));
    }
    return true;
}

// Walks the visible ribbons from the top, adding up their heights until one contains the point.
// With ribbons 80 high, y 100 passes the first and is looked up at 20 in the second. An empty
// sequence has no ribbon and gives none.
std::optional<std::size_t> CPolyLinkerCtrl::SiteAt(QPoint point) {
    const int length = GetLength();
    int top = 0;
    for (int s = View().TopStart(); top < viewport()->height() && s < length;
         s += GetRibbonWide()) {
        const std::shared_ptr<SequenceViewer::CRibbon> ribbon = GetRibbon(s);
        if (point.y() >= top + ribbon->Height()) {
            top += ribbon->Height();
            continue;
        }
        const auto* lane =
            dynamic_cast<const SequenceViewer::CFLane*>(ribbon->LaneAtY(point.y() - top));
        // The cast also gives null for a lane of another kind, such as one without signals to hit.
        if (point.y() < top || lane == nullptr) {
            return std::nullopt;
        }
        // A lane draws its signals to the right of the number margin.
        const int x = point.x() + GetHorzShift() - NumberMargin();
        for (const CSignal* signal : lane->Signals()) {
            // The right edge is exclusive, so marks that touch do not share a point; where marks
            // overlap, the first in the lane's list wins.
            if (signal->m_rect.left <= x && x < signal->m_rect.right) {
                return static_cast<std::size_t>(signal->m_user_value);
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void CPolyLinkerCtrl::ToggleSite(std::size_t index) {
    // The qualified name reaches the model's function; unqualified, lookup would stop at this
    // method.
    if (explorer::ToggleSite(entry_, index)) {
        Relayout(true);
    }
}

void CPolyLinkerCtrl::SelectAllSites() {
    if (explorer::CheckAllSites(entry_, true)) {
        Relayout(true);
    }
}

void CPolyLinkerCtrl::UnselectAllSites() {
    if (explorer::CheckAllSites(entry_, false)) {
        Relayout(true);
    }
}

// A left press on a mark is kept from the base class, so it neither moves the caret nor starts a
// selection. The flag then holds back the moves and the release that belong to it.
void CPolyLinkerCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        if (const std::optional<std::size_t> site = SiteAt(event->position().toPoint())) {
            ToggleSite(*site);
            siteClicked_ = true;
            return;
        }
    }
    CSeqManager::mousePressEvent(event);
}

void CPolyLinkerCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && siteClicked_) {
        // The base class never saw the press, so it must not see this release either.
        siteClicked_ = false;
        return;
    }
    CSeqManager::mouseReleaseEvent(event);
}

// Qt sends the second press of a quick pair as a double click. Toggling here too makes two fast
// clicks count as two: checked, unchecked, checked.
void CPolyLinkerCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (const std::optional<std::size_t> site = SiteAt(event->position().toPoint())) {
            ToggleSite(*site);
            siteClicked_ = true;
            return;
        }
    }
    CSeqManager::mouseDoubleClickEvent(event);
}

void CPolyLinkerCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (siteClicked_) {
        return;
    }
    // Over a mark the pointer shows that it can be clicked, and no selection is dragged there.
    if (SiteAt(event->position().toPoint())) {
        viewport()->setCursor(Qt::PointingHandCursor);
        return;
    }
    CSeqManager::mouseMoveEvent(event);
}

// --- The editor --------------------------------------------------------------------------------

CVecMolSeqManager::CVecMolSeqManager(CContaminationDesc& entry, QWidget* parent)
    : CPolyLinkerCtrl(entry, parent) {
    RegisterCommands();
    // The router asks for its targets through the lambda and gets this editor's own command table.
    // The actions object is a child of the editor and goes with it.
    actions_ = new platform::qt::CommandActions(
        platform::qt::CommandRouter(
            [this] { return std::vector<const platform::qt::CommandTarget*>{&commands_}; }),
        this);
    // Must come before the loop, which narrows the shortcuts of the actions the widget has by
    // then.
    platform::qt::CommandMenuBuilder(*actions_).AddCommands({&explorer::PolylinkerEditorMenu(), 1});
    // Copy's key is the editor's own, not the dialog's.
    for (QAction* action : actions()) {
        action->setShortcutContext(Qt::WidgetShortcut);
    }
}

void CVecMolSeqManager::RegisterCommands() {
    namespace cmd = app::cmd;
    commands_.OnCommand(cmd::kPolylinkerAddEnzymeSites, [this] { AddEnzymeSites(); });
    commands_.OnCommand(cmd::kEditCopy, [this] { Copy(); });
    // The popup offers Copy for a selection only, although Copy itself takes the whole sequence
    // when called without one.
    commands_.OnUpdate(cmd::kEditCopy,
                       [this](platform::qt::CommandState& s) { s.enabled = HasSelection(); });
    commands_.OnCommand(cmd::kPolylinkerSelectAllPoints, [this] { SelectAllSites(); });
    commands_.OnCommand(cmd::kPolylinkerUnselectAllPoints, [this] { UnselectAllSites(); });
    commands_.OnCommand(cmd::kPolylinkerRemoveAllPoints, [this] { RemoveAllSites(); });
    commands_.OnCommand(cmd::kPolylinkerRemoveSelectedPoints, [this] { RemoveSelectedSites(); });
}

std::optional<std::pair<int, int>> CVecMolSeqManager::OrderedSelection() const {
    if (!HasSelection()) {
        return std::nullopt;
    }
    int from = -1;
    int to = -1;
    GetSelection(from, to);
    // The ends are put in order for DeleteBases: a selection reported as 30 and 12 becomes 12 and
    // 30.
    return std::pair{std::min(from, to), std::max(from, to)};
}

// Must follow a change of the entry's bases or marks. An unchanged length still needs a new
// layout, since marks may differ. The caret is set last, against the new length: 120 in a sequence
// now 100 long becomes 100, after the last base.
void CVecMolSeqManager::Refresh(int caret) {
    const auto length = static_cast<int>(Entry().m_sequence.size());
    if (length != GetLength()) {
        SetLength(length);
    } else {
        Relayout(true);
    }
    SetCaretPosition(std::clamp(caret, 0, length), true);
}

void CVecMolSeqManager::AddInsertionPoint(int position) {
    explorer::AddInsertionPoint(Entry(), position);
    Refresh(GetCaretPosition());
}

void CVecMolSeqManager::RemoveInsertionPoint(int position) {
    if (explorer::RemoveInsertionPoint(Entry(), position)) {
        Refresh(GetCaretPosition());
    }
}

void CVecMolSeqManager::DeleteSelection() {
    const std::optional<std::pair<int, int>> selection = OrderedSelection();
    if (!selection) {
        return;
    }
    const int caret = explorer::DeleteBases(Entry(), selection->first, selection->second);
    // The selection is cleared before the view is refreshed, as its ends refer to bases that are
    // gone and may lie past the new end.
    SetSelection(SequenceViewer::kNoPosition, SequenceViewer::kNoPosition);
    Refresh(caret);
}

void CVecMolSeqManager::InsertText(const std::string& text) {
    // The selection goes first and leaves the caret in the gap, which is where the next line
    // inserts. It goes even when the text holds no valid base.
    DeleteSelection();
    Refresh(explorer::InsertBases(Entry(), GetCaretPosition(), text));
}

void CVecMolSeqManager::TypeBase(char base, int count) {
    InsertText(std::string(static_cast<std::size_t>(std::max(count, 1)), base));
}

void CVecMolSeqManager::Backspace(int count) {
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    const int caret = GetCaretPosition();
    // Never reaches before the first base: caret 2 with count 5 deletes two, and caret 0 deletes
    // none.
    const int n = std::min(std::max(count, 1), caret);
    if (n > 0) {
        // Both ends are included, so caret 10 with three bases to delete passes 7 and 9.
        Refresh(explorer::DeleteBases(Entry(), caret - n, caret - 1));
    }
}

void CVecMolSeqManager::Copy() {
    if (HasSelection()) {
        platform::IgnoreFailure(CopyTextToClipboard());
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(platform::qt::FromAnsi(Entry().m_sequence));
    }
}

// Without a selection the whole sequence is copied and nothing is deleted, because DeleteSelection
// then returns at once.
void CVecMolSeqManager::Cut() {
    Copy();
    DeleteSelection();
}

void CVecMolSeqManager::Paste() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Returning here keeps the selection when there is no text to paste; InsertText would delete
    // it first.
    if (clipboard == nullptr || clipboard->text().isEmpty()) {
        return;
    }
    InsertText(platform::qt::ToAnsi(clipboard->text()));
}

void CVecMolSeqManager::RemoveSelectedSites() {
    if (explorer::RemoveCheckedSites(Entry()) > 0) {
        Refresh(GetCaretPosition());
    }
}

void CVecMolSeqManager::RemoveAllSites() {
    if (explorer::RemoveAllSites(Entry()) > 0) {
        Refresh(GetCaretPosition());
    }
}

void CVecMolSeqManager::AddEnzymeSites() {
    // Without a callback from the owner the command does nothing; a cancelled choice leaves the
    // entry untouched as well.
    if (!enzymeList_) {
        return;
    }
    const std::optional<std::string> path = enzymeList_();
    if (path && Entry().AddEnzymeSites(*path)) {
        Refresh(GetCaretPosition());
    }
}

void CVecMolSeqManager::keyPressEvent(QKeyEvent* event) {
    using platform::LetterKey;
    using platform::NavKey;
    const platform::KeyModifiers held = platform::qt::ModifiersOf(event->modifiers());
    const bool ctrl = held.ctrl;
    const bool shift = held.shift;
    const NavKey key = platform::qt::KeyOf(event->key());
    const int count = std::max(event->count(), 1);
    event->accept();  // Enter, Esc and every other key stay with the editor
    // A letter that is not a valid base is swallowed here. A held key may arrive as one event with
    // a count, which TypeBase turns into that many bases.
    if (const char letter = platform::LetterOf(key); letter != '\0' && !held.Command()) {
        if (IsValidBase(letter)) {
            TypeBase(letter, count);
        }
        return;
    }
    if (event->key() == Qt::Key_Menu) {
        // Takes back the acceptance given above, or the event would stop here.
        event->ignore();  // the window turns it into the popup
        return;
    }
    if (ctrl && (key == LetterKey('C') || key == LetterKey('V') || key == LetterKey('X'))) {
        key == LetterKey('C') ? Copy() : key == LetterKey('V') ? Paste() : Cut();
        return;
    }
    switch (key) {
        case NavKey::backspace:
            Backspace(count);
            return;
        case NavKey::insert:
            // Ctrl is tested before Shift, so Insert with both held copies. Plain Insert adds an
            // insertion point.
            ctrl ? Copy() : shift ? Paste() : AddInsertionPoint(GetCaretPosition());
            return;
        case NavKey::del:
            // Plain Delete removes a mark at the caret and no bases, even with a selection;
            // Backspace is the key that deletes bases.
            shift ? Cut() : RemoveInsertionPoint(GetCaretPosition());
            return;
        default:
            // Caret keys are the ones passed on to the viewer; whatever else arrives here ends
            // without effect.
            if (platform::IsCaretKey(key)) {
                CSeqManager::keyPressEvent(event);
            }
            return;
    }
}

void CVecMolSeqManager::contextMenuEvent(QContextMenuEvent* event) {
    setFocus(Qt::OtherFocusReason);
    const QPoint at =
        event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : QCursor::pos();
    // The menu has no parent, so the pointer frees it once exec, which waits for the popup to
    // close, has returned.
    const std::unique_ptr<QMenu> menu(platform::qt::CommandMenuBuilder(*actions_).BuildMenu(
        explorer::PolylinkerEditorMenu(), nullptr));
    menu->exec(at);
    event->accept();
}

}  // namespace explorer
