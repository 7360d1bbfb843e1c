/*
 * Shows the document's working fragment in one child viewer and turns user actions into viewer
 * calls, stored settings or listener calls. Bases are not changed here: typed keys, cuts,
 * deletions and pastes leave through listeners, and OnSequenceEdit and RefreshFrom bring the
 * viewer up to date afterwards. Commands that store a setting change the viewer and
 * m_view_settings together and then mark the document modified. Fonts and colours stay in the
 * viewer until StoreDisplayAttributes copies them out. The constructor makes the viewer before it
 * registers the commands, because their handlers work on it.
 */
#include "fragwin/FragmentSequenceView.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <algorithm>

#include "baserow/EditableSequence.h"
#include "baserow/PastedSequence.h"
#include "baserow/model/RowKeys.h"
#include "fragwin/SequencePaneCommands.h"
#include "fragwin/model/FragmentDoc.h"
#include "platform/qt/Commands.h"
#include "platform/qt/InputTranslation.h"
#include "platform/qt/WaitCursor.h"
#include "platform/qt/draw/Printing.h"
#include "records/seqviewer/AnlzPropList.h"
#include "sequencing/util/Iupac.h"
#include "seqviewer/MolSeqManager.h"
#include "seqviewer/ViewerPrintJob.h"

namespace fragwin {

namespace {

// The viewer's amino-acid codes.
constexpr int kOneLetterCode = 1;
constexpr int kThreeLetterCode = 3;
// The viewer's export formats.
constexpr int kExportText = 1;
constexpr int kExportRtf = 2;

}  // namespace

// The fragment viewer with the keys it does not use handed to the pane's key listener.
class CFragmentSequenceView::SeqViewer final : public SequenceViewer::CFragMolSeqManager {
public:
    SeqViewer(CKySeqFrag& fragment, QWidget* parent) : CFragMolSeqManager(fragment, parent) {}

    KeyListener keys;
    std::function<void()> menuKey;

protected:
    // Each path settles the event: the menu key and typed keys are accepted, while shortcut keys,
    // or all other keys without a listener, are ignored.
    void OnCustomKey(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Menu) {
            // The menu key shows the pane's popup at the mouse; it is never typed.
            if (menuKey) {
                menuKey();
            }
            event->accept();
            return;
        }
        // A letter held with Ctrl, Alt or Meta is a menu's or a shortcut's, never a base.
        if (!keys || baserow::IsShortcutKey(baserow::VirtualKeyOf(event->key()),
                                            platform::qt::ModifiersOf(event->modifiers()))) {
            // An ignored key event is offered by Qt to the parent widget, so a shortcut can still
            // be handled further up.
            event->ignore();
            return;
        }
        // The listener gets the Qt key code as it is; the lambda set in CreateViewer turns it into
        // the row's code.
        keys(event->key());
        event->accept();
    }
};

CFragmentSequenceView::CFragmentSequenceView(CFragmentDoc& document, const app::TopFrames& frames,
                                             QWidget* parent)
    : QWidget(parent), document_(document), frames_(frames) {
    setWindowTitle(QStringLiteral("Sequence pane"));
    CreateViewer();
    commands_ = std::make_unique<platform::qt::CommandTarget>();
    RegisterSequencePaneOwnCommands(*commands_, *this);
}

CFragmentSequenceView::~CFragmentSequenceView() = default;

SequenceViewer::CFragMolSeqManager* CFragmentSequenceView::Viewer() const {
    return viewer_.get();
}

platform::Status CFragmentSequenceView::CopySelectedText() {
    return viewer_->CopyTextToClipboard();
}

void CFragmentSequenceView::CreateViewer() {
    CKySeqFrag& fragment = *document_.GetFragment();
    viewer_ = std::make_unique<SeqViewer>(fragment, this);
    viewer_->SetTopology(SequenceViewer::DisplayModes::linear);
    viewer_->Create(static_cast<int>(fragment.m_sequence.size()), kInitialRibbonWidth);
    viewer_->setGeometry(rect());
    // The lambda looks up the listener when the key is pressed, so one set after construction is
    // still called.
    viewer_->menuKey = [this] {
        if (contextMenuListener_) {
            contextMenuListener_(QCursor::pos());
        }
    };
    // The keys the viewer does not use are typed into the base row, in the row's own codes
    // (BackSpace is the row's, never a Qt key code).
    viewer_->keys = [this](int key) {
        // A key without a row code translates to 0 and is dropped here, although the viewer has
        // already taken its event.
        const int rowKey = baserow::VirtualKeyOf(key);
        if (keyListener_ && rowKey != 0) {
            keyListener_(rowKey);
        }
    };
    if (selectionListener_) {
        SetSelectionListener(selectionListener_);
    }
    if (fragment.m_anlz_props) {
        fragment.m_anlz_props->ToViewerList(viewer_->GetPropList());
    }
    ApplyViewSettings();
    viewer_->show();
    // The count is cleared last, after the stored properties and settings are applied, so that
    // loading them is not reported by DisplayChangeCount as a change by the user.
    viewer_->ResetChangeCount();
}

void CFragmentSequenceView::SetSelectionListener(SelectionListener listener) {
    selectionListener_ = std::move(listener);
    // The viewer keeps a lambda that reads the member at each notice, not the listener itself, so
    // an empty listener merely silences the notices.
    viewer_->SetSelectionListener(
        [this](const SequenceViewer::CFragMolSeqManager::SelectionNotice& notice) {
            if (selectionListener_) {
                selectionListener_(notice.from, notice.to);
            }
        });
}

void CFragmentSequenceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the viewer, so its geometry has to follow the pane by hand.
    viewer_->setGeometry(rect());
}

void CFragmentSequenceView::contextMenuEvent(QContextMenuEvent* event) {
    // The popup's commands act on this pane: it becomes the active one first.
    viewer_->setFocus();
    if (contextMenuListener_) {
        contextMenuListener_(event->globalPos());
    }
    event->accept();
}

void CFragmentSequenceView::ApplyViewSettings() {
    const FragViewSettings& s = document_.Fragment().m_view_settings;
    const int group = static_cast<int>(s.m_block_length);
    viewer_->SetGroupBy(group);
    // The line width is counted in letters: 6 blocks of 10 give 60. A product of 0 is raised to 1,
    // so the viewer is not given an empty line.
    viewer_->SetRibbonWide(std::max(1, static_cast<int>(s.m_blocks_per_line) * group));
    viewer_->SetTranslateMode(s.m_three_letter_code != 0 ? kThreeLetterCode : kOneLetterCode);
    viewer_->SetTwoLinesMode(s.m_two_strands != 0);
}

void CFragmentSequenceView::OnUpdate() {
    CKySeqFrag& fragment = *document_.GetFragment();
    if (fragment.m_anlz_props) {
        fragment.m_anlz_props->ToViewerList(viewer_->GetPropList());
    }
    ApplyViewSettings();
    // Position 0 sends a caret that lay further on back to the start, since the old position may
    // mean nothing in the new bases. The change count is cleared after this, so that the reload
    // does not count as a display change.
    RefreshFrom(0);
    viewer_->ResetChangeCount();
}

// Both ranges are put in ascending order before they are compared, so a request for 9..4 matches a
// present selection of 4..9 and the viewer is not called. This keeps an unchanged selection from
// being set again.
void CFragmentSequenceView::SelectRange(std::int32_t first, std::int32_t last) {
    if (first > last) {
        std::swap(first, last);
    }
    int from = -1;
    int to = -1;
    viewer_->GetSelection(from, to);
    if (from > to) {
        std::swap(from, to);
    }
    if (from != first || to != last) {
        viewer_->SetSelection(first, last);
    }
}

void CFragmentSequenceView::RefreshFrom(std::int32_t position) {
    // The caret is read before the viewer takes in the new sequence, as that may move it. With
    // position 8, a caret at 12 goes to 8 and one at 5 is not touched; a negative position sets
    // the caret to -1.
    const int caret = viewer_->GetCaretPosition();
    viewer_->OnSequenceChanged();
    if (position < 0) {
        viewer_->SetCaret(-1);
    } else if (caret > position) {
        viewer_->SetCaret(position);
    }
}

std::int32_t CFragmentSequenceView::GetCaret() const {
    return viewer_->GetCaretPosition();
}

void CFragmentSequenceView::SetCaret(std::int32_t position, bool scroll) {
    viewer_->SetCaretPosition(position, scroll);
}

std::optional<SymbolRange> CFragmentSequenceView::GetSelection() const {
    if (!viewer_->HasSelection()) {
        return std::nullopt;
    }
    int from = -1;
    int to = -1;
    viewer_->GetSelection(from, to);
    // The viewer may give the ends in either order, so a selection reported as 9..4 comes out as
    // 4..9. Callers rely on first being the lower end, as PastePosition does.
    return SymbolRange{std::min(from, to), std::max(from, to)};
}

std::int32_t CFragmentSequenceView::SequenceLength() const {
    return viewer_->GetLength();
}

void CFragmentSequenceView::OnSequenceEdit(std::int32_t position, std::int32_t count,
                                           bool inserted) {
    viewer_->OnSequenceEdit(
        position, count,
        inserted ? SequenceViewer::SequenceEdit::insert : SequenceViewer::SequenceEdit::remove);
}

std::int32_t CFragmentSequenceView::DisplayChangeCount() const {
    return viewer_->GetChangeCount();
}

void CFragmentSequenceView::ResetDisplayChanges() {
    viewer_->ResetChangeCount();
}

void CFragmentSequenceView::StoreDisplayAttributes(CKySeqFrag& fragment) const {
    // A fragment without a property list gets one here, since the viewer's list needs somewhere to
    // go. The change count is left alone; ResetDisplayChanges clears it separately.
    if (!fragment.m_anlz_props) {
        fragment.m_anlz_props = std::make_unique<CAnlzPropList>();
    }
    fragment.m_anlz_props->FromViewerList(viewer_->GetPropList());
}

void CFragmentSequenceView::MarkSettingsChanged() {
    // The fragment and the document each carry a flag, and both are set here just as
    // FragmentRowOwner::SetEditsModified clears both.
    document_.GetFragment()->SetModified(true);
    document_.SetModifiedFlag(true);
}

void CFragmentSequenceView::ToggleTwoStrands() {
    // The new state is taken from the viewer, not from the stored setting, and then written to
    // both so that they agree.
    const bool two = !viewer_->IsTwoLinesMode();
    viewer_->SetTwoLinesMode(two);
    document_.GetFragment()->m_view_settings.m_two_strands = two ? 1 : 0;
    MarkSettingsChanged();
}

bool CFragmentSequenceView::IsTwoStrands() const {
    return viewer_->IsTwoLinesMode();
}

void CFragmentSequenceView::GroupBy(int size) {
    // The size must not be 0, because the line width is divided by it below; NoGrouping is the way
    // to turn groups off.
    viewer_->SetGroupBy(size);
    if (size == 1) {
        return;  // the display only
    }
    // A line keeps about its width in letters.
    const int blocks = std::max(1, viewer_->GetRibbonWide() / size);
    // The division rounds down to whole groups: a line of 50 letters in groups of 20 becomes 2
    // blocks and 40 letters. A line shorter than one group still gets 1 block, so 5 letters in
    // groups of 10 become 10.
    viewer_->SetRibbonWide(blocks * size);
    FragViewSettings& s = document_.GetFragment()->m_view_settings;
    s.m_blocks_per_line = static_cast<std::uint32_t>(blocks);
    s.m_block_length = static_cast<std::uint32_t>(size);
    MarkSettingsChanged();
}

void CFragmentSequenceView::NoGrouping() {
    viewer_->SetGroupBy(0);
    FragViewSettings& s = document_.GetFragment()->m_view_settings;
    // The whole line is stored as a single block, so ApplyViewSettings works out the same width
    // again: a line of 60 letters is kept as 1 block of 60.
    s.m_block_length = static_cast<std::uint32_t>(viewer_->GetRibbonWide());
    s.m_blocks_per_line = 1;
    MarkSettingsChanged();
}

int CFragmentSequenceView::GroupSize() const {
    return viewer_->GetGroupSize();
}

void CFragmentSequenceView::ToggleAminoAcidCode() {
    // Any mode other than the one-letter code switches to one letter, so the command ends in one
    // of the two known codes, and the setting is stored as 1 or 0 to match.
    const int code =
        viewer_->GetTranslateMode() == kOneLetterCode ? kThreeLetterCode : kOneLetterCode;
    viewer_->SetTranslateMode(code);
    document_.GetFragment()->m_view_settings.m_three_letter_code = code == kThreeLetterCode ? 1 : 0;
    MarkSettingsChanged();
}

bool CFragmentSequenceView::IsOneLetterCode() const {
    return viewer_->GetTranslateMode() == kOneLetterCode;
}

void CFragmentSequenceView::TranslateDirect() {
    viewer_->SetTranslation(-1);
}

void CFragmentSequenceView::TranslateComplementary() {
    // The second strand is switched on through ToggleTwoStrands, so this command can also store
    // that setting and mark the document modified. ClearTranslations does not switch the strand
    // off again.
    if (!viewer_->IsTwoLinesMode()) {
        ToggleTwoStrands();
    }
    viewer_->TranslateComplementary();
}

void CFragmentSequenceView::ClearTranslations() {
    viewer_->SetTranslation(0);
}

bool CFragmentSequenceView::FindAmbiguous(bool next) {
    // A forward search starts one past the caret, so repeating the command does not stop at the
    // same base: from caret 7 it starts at 8, and from -1 at 0. A backward search passes the caret
    // itself, with -1 raised to 0.
    std::int32_t p = next ? GetCaret() + 1 : std::max(GetCaret(), 0);
    p = std::max(p, 0);
    if (!FindNextAmbiguity(document_.Fragment().m_sequence, p, next)) {
        return false;
    }
    SelectRange(p, p);
    // The caret is set after the selection so that it ends on the found base, in view, and the
    // next search continues from there.
    viewer_->SetCaretPosition(p, true);
    return true;
}

DeleteCommand CFragmentSequenceView::DeleteCommandState() const {
    return DeleteCommandOf(document_.Fragment(), document_.IsEditable(), GetSelection(),
                           GetCaret());
}

bool CFragmentSequenceView::CanDeleteAtCaret() const {
    return DeleteCommandState().enabled;
}

void CFragmentSequenceView::DeleteAtCaret() {
    // The caret is read before the listener runs, because the deletion may move it, and is put
    // back afterwards. Without a selection the range is the single base at the caret, with a caret
    // of -1 taken as 0.
    const std::int32_t p = std::max(GetCaret(), 0);
    const SymbolRange range = GetSelection().value_or(SymbolRange{p, p});
    if (deleteListener_) {
        deleteListener_(range.first, range.last);
    }
    SetCaret(p);
}

bool CFragmentSequenceView::CanCut() const {
    const auto selection = GetSelection();
    return document_.IsEditable() && selection && selection->first >= 0 && selection->last >= 0;
}

bool CFragmentSequenceView::CutSelection() {
    const auto selection = GetSelection();
    // The copy must succeed before anything is deleted, so bases that did not reach the clipboard
    // stay in the sequence. Whether the document may be edited is not tested here; the Cut command
    // asks CanCut first.
    if (!selection || !viewer_->CopyTextToClipboard()) {
        return false;
    }
    if (deleteListener_) {
        deleteListener_(selection->first, selection->last);
    }
    return true;
}

std::int32_t CFragmentSequenceView::PastePosition() const {
    if (const auto selection = GetSelection()) {
        return selection->first;
    }
    return std::max(GetCaret(), 0);  // without a caret, before the first base
}

platform::Status CFragmentSequenceView::PasteSequenceText(const std::string& text) {
    // When no sequence can be read, the listener is not called and the reason goes back to the
    // caller to be shown.
    platform::Result<std::string> sequence = ReadPastedSequence(text);
    if (!sequence) {
        return platform::Failure{sequence.reason()};
    }
    if (pasteListener_) {
        // A selection supplies only the position; no deletion of the selected bases is asked for
        // here.
        pasteListener_(notices::CPasteBuffer{0, std::move(sequence.value()), PastePosition()});
    }
    return platform::Done{};
}

int CFragmentSequenceView::BlocksPerLine() const {
    // A group size of 0 is counted as 1, which avoids a division by zero: a line of 50 letters
    // gives 5 blocks in groups of 10 and 50 blocks without grouping.
    return viewer_->GetRibbonWide() / std::max(1, viewer_->GetGroupSize());
}

void CFragmentSequenceView::SetBlocksPerLine(int blocks) {
    // The width below is a multiple of the group size, so with a size of 0 it would come out as 0;
    // groups of 1 are set first.
    if (viewer_->GetGroupSize() == 0) {
        viewer_->SetGroupBy(1);
    }
    // With groups of 10, 5 blocks make a line of 50 letters. A request below 1 is treated as 1
    // block, both here and in the stored setting.
    viewer_->SetRibbonWide(std::max(1, blocks) * viewer_->GetGroupSize());
    viewer_->Relayout(true);
    document_.GetFragment()->m_view_settings.m_blocks_per_line =
        static_cast<std::uint32_t>(std::max(1, blocks));
    MarkSettingsChanged();
}

void CFragmentSequenceView::ToggleStyle(int bit) {
    // The new state is worked out once and applied to the whole range, so a range with mixed
    // styles becomes uniform instead of each base being flipped.
    const bool on = !viewer_->Attributes().GetFontMask(bit);
    if (viewer_->HasSelection()) {
        viewer_->Attributes().SetSelectionFontMask(bit, on);
        return;
    }
    const int caret = GetCaret();
    // A caret after the last base has no base to style: with 100 bases, positions 0 to 99 are
    // accepted, while 100 and -1 do nothing.
    if (caret >= 0 && caret < SequenceLength()) {
        viewer_->Attributes().SetFontMask(caret, caret, bit, on);
    }
}

platform::Status CFragmentSequenceView::CopyToClipboard(bool selectionOnly) {
    return viewer_->CopyToClipboard(selectionOnly);
}

platform::Status CFragmentSequenceView::SaveToFile(const std::string& path, bool selectionOnly) {
    // QFileInfo takes what follows the last dot, so "read.1.RTF" has the suffix "RTF" and is
    // written as RTF.
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix();
    const int format =
        suffix.compare(QStringLiteral("rtf"), Qt::CaseInsensitive) == 0 ? kExportRtf : kExportText;
    // The wait cursor is a local object, so it lasts until the viewer has finished writing,
    // whether that succeeds or fails.
    platform::qt::WaitCursor wait;
    return viewer_->SaveToFile(path, format, selectionOnly, wait);
}

std::unique_ptr<platform::PrintJob> CFragmentSequenceView::MakePrintJob() {
    return std::make_unique<SequenceViewer::CViewerPrintJob>(*viewer_);
}

platform::Result<int> CFragmentSequenceView::PrintToPdf(const std::string& path) {
    const std::unique_ptr<platform::PrintJob> job = MakePrintJob();
    return platform::PrintToPdf(path, *job);
}

}  // namespace fragwin
