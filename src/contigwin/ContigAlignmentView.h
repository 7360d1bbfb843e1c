#pragma once

// The Alignment pane of the contig window: the working copy of the contig document as lanes of
// the alignment control, a ruler at the top, one row for every placed read (the last placement
// first) and the consensus row at the bottom, all on the gapped consensus columns. Keys typed in
// a row edit its bases through the working copy, which carries each edit through the contig;
// Undo and Redo take back the newest user action whole. The chromatogram under a read's row
// comes from the chromatogram windows, through the small interface below.
//
// Its members are defined in:
// - ContigAlignmentView.cpp: the rows, the edits and commands, undo and the notice after a change;
// - ContigAlignmentKeys.cpp: the keys;
// - ContigAlignmentSync.cpp: the selection kept in step with the control and the other panes;
// - ContigTraceNotices.cpp: the chromatograms under the rows and their notices.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "baserow/model/RowKeys.h"
#include "contigwin/ContigDoc.h"
#include "contigwin/ContigPaneView.h"
#include "contigwin/SorlView.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "lanes/TextWnd.h"
#include "platform/qt/Commands.h"

namespace app {
class TopFrames;
}

namespace contigwin {
class ContigRow;
}

namespace platform {
class MessageSink;
}

namespace contigwin {

// The chromatogram shown under a read's row; the chromatogram windows make it.
class RowChromatogram {
public:
    virtual ~RowChromatogram() = default;
    // Whether the read has traces to show.
    virtual bool HasTraces() const = 0;
    virtual bool IsShown() const = 0;
    virtual void SetShown(bool shown) = 0;
    // The alignment changed: the read's columns, letters and blanks again.
    virtual void Update() {}
    // The lane that shows the traces while they are shown; null while hidden.
    virtual lanes::CScrollWnd* Lane() const { return nullptr; }
    // The control scrolled (a lanes scroll code and the bar's position in columns).
    virtual void FollowScroll(int /*code*/, int /*position*/) {}
    // The control's column selection changed; (a, b) empty when it was cleared.
    virtual void FollowSelection(int /*a*/, int /*b*/) {}
    // Before a print or a picture: shown traces as the alignment has them now, also where they
    // are off screen.
    virtual void PrepareForOutput() {}
};

// Where a row's chromatogram goes: the row, its lane already in the control, and the sink that
// hears the chromatogram's notices (its base selection, its traces' scrolling).
struct RowChromatogramPlace {
    contigwin::ContigRow& row;
    lanes::CScrollWnd& lane;
    lanes::CSorlCtrl& ctrl;
    platform::MessageSink& notices;
};

// Makes the chromatogram of a row; null when there is none.
using RowChromatogramFactory =
    std::function<std::unique_ptr<RowChromatogram>(const RowChromatogramPlace& place)>;

// The lane of one row: the letters of its read (or of the consensus) from its first column,
// read from the working copy at every paint.
class ContigRowLane : public lanes::CTextWnd {
    Q_OBJECT
public:
    explicit ContigRowLane(contigwin::ContigRow& row);
    // A row lane in the font of another, which measured it.
    ContigRowLane(contigwin::ContigRow& row, const ContigRowLane& sameFont);

    contigwin::ContigRow& Row() const { return row_; }
    std::string_view GetText() const override;
    int GetStart() const override;
    // The title follows the row's name.
    void Refresh();
    // The letters changed: the lane paints again. RedrawCount tells how often it was asked.
    void Redraw();
    int RedrawCount() const { return redraws_; }
    void SetChromatogram(std::unique_ptr<RowChromatogram> chromatogram);
    RowChromatogram* Chromatogram() const { return chromatogram_.get(); }
    // A read's bases the user edited (inserted, or given another letter than the read's) show
    // in the edit colour; the consensus row's letters are all worked out.
    COLORREF GetTextColorAt(int index) const override;
    COLORREF GetPrintTextColorAt(int index) const override { return GetTextColorAt(index); }

protected:
    // A click in the row's letters makes it the active row, as a click on its name does.
    void mousePressEvent(QMouseEvent* event) override;

private:
    contigwin::ContigRow& row_;
    std::unique_ptr<RowChromatogram> chromatogram_;
    int redraws_ = 0;
};

class CContigAlignmentView : public CSorlView, public ContigDocObserver, public ContigPaneView {
    Q_OBJECT
public:
    // Lane styles of the rows.
    static constexpr unsigned kRulerStyle = 0x600001A0;
    static constexpr unsigned kFragmentRowStyle = 0x81F;
    static constexpr unsigned kConsensusRowStyle = 0x84F;
    // The width of the name column, in characters.
    static constexpr int kNameLimit = 14;

    // `frame` (may be null) hears the pane's notices: the chosen read, the selected columns and
    // every change of the alignment. The pane's messages show over `frames` like every message
    // of the window. The document, the frame and `frames` must outlive the pane.
    CContigAlignmentView(CContigDoc& doc, platform::MessageSink* frame,
                         const app::TopFrames& frames, RowChromatogramFactory chromatograms = {},
                         QWidget* parent = nullptr);
    ~CContigAlignmentView() override;

    // The pane's commands, for the frame's route.
    const platform::qt::CommandTarget& Commands() const { return commands_; }

    // The rows as lanes: the reads' in the order shown, then the consensus.
    const std::vector<ContigRowLane*>& FragmentLanes() const { return fragmentLanes_; }
    ContigRowLane* ConsensusLane() const { return consensusLane_; }
    ContigRowLane* ActiveLane() const;
    // The active row when it is a read's; null for none or the consensus.
    contigwin::ContigRow* ActiveFragmentRow() const;

    // --- Operations of the frame -----------------------------------------------------------
    // Selects the row of the placement with that item id, or the consensus row for the
    // contig's id; a read none of whose columns are on screen is scrolled to its first.
    void SelectRowById(std::int32_t id);
    void SelectColumns(int first, int second);
    // The lock state: while not editable every edit is refused with a beep; `lock` also locks
    // the rows' answers to the edit question.
    void SetEditingAllowed(bool editable, bool lock);
    // Moves the read's placement by delta columns (a request of the graph pane).
    platform::Status MoveFragment(notices::FragmentKey key, std::int32_t delta);
    platform::Status ReverseFragment(notices::FragmentKey key);
    // A row's base selection (first, last inclusive; both -1 when it was cleared) becomes the
    // pane's column selection, and that row the active one.
    void SyncSelectionFromRow(notices::FragmentKey key, std::int32_t first, std::int32_t last);
    // The window's Graph pane moves its chosen read, which is the active row's: the Move
    // Fragment dialog for the read of a placement (its item id), and the one-column moves
    // (direction -1 or 1) as far as the graph lets a read go. Without a Graph pane these
    // commands stay disabled.
    struct GraphMoves {
        std::function<void(std::int32_t itemId)> dialog;
        std::function<bool(std::int32_t direction)> canStep;
        std::function<void(std::int32_t direction)> step;
    };
    void SetGraphMoves(GraphMoves moves) { graphMoves_ = std::move(moves); }
    // Called after Show All or Hide All Chromatograms stored the choice in the contig's viewer
    // settings: the window makes them the application's.
    void SetViewSettingsKept(std::function<void()> kept) { settingsKept_ = std::move(kept); }
    // Tells the user why a move or reverse complement was refused; nothing when it was done or
    // when the user refused it (a refusal without a reason).
    void ShowRefusal(const platform::Status& status);

    // --- ContigPaneView ------------------------------------------------------------------------
    contigwin::ActiveRowState ActiveRow() const override;
    std::optional<bool> ActiveFragmentReversed() const override;
    bool IsEditingAllowed() const override;
    std::string UndoName() const override;
    std::string RedoName() const override;
    void Undo() override;
    void Redo() override;
    void DeleteBases() override;
    void CutBases() override;
    bool CanCopy() const override { return CanEditCopy(); }
    void Copy() override;
    void Camera() override;
    bool ClipboardHasText() const override;
    void Paste() override;
    void SelectAll() override;
    void FindAmbiguous(bool forward) override;
    void ReverseActiveFragment() override;
    bool CanMoveBlock(int delta) const override;
    void MoveBlock(int delta) override;
    bool CanMoveChosenFragment(int delta) const override;
    void MoveChosenFragment(int delta) override;
    bool CanAskFragmentMove() const override;
    void AskFragmentMove() override;
    std::optional<ChromatogramState> Chromatograms() const override;
    void ToggleActiveChromatogram() override;
    void ShowAllChromatograms(bool shown) override;

    // --- ContigDocObserver ---------------------------------------------------------------------
    void OnDocumentUpdate(ContigDocHint hint) override;

signals:
    // The user asked for the context menu at the screen point; the row under it is selected
    // first. The frame shows ContigPaneContextMenu there.
    void contextMenuRequested(QPoint globalPosition);

protected:
    void OnPaneSelected(lanes::CScrollWnd* lane, bool selected) override;
    void OnSelectionChanged(lanes::CScrollWnd* lane, int first, int second) override;
    void OnCaretSet(int column) override;
    void OnSelectionCleared() override;
    void OnScrolled(int code, int position) override;
    void PrepareLanesForOutput() override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Hears the chromatograms under the rows.
    class ChromatogramNotices final : public platform::ImmediateMessageSink {
    public:
        explicit ChromatogramNotices(CContigAlignmentView& pane) : pane_(pane) {}
        platform::MessageResult Send(platform::Message message) override;

    private:
        CContigAlignmentView& pane_;
    };

    void CreateRows();
    void AddChromatogram(ContigRowLane& lane);
    // The traces scrolled to a position in samples: the control follows to its column.
    void FollowTraces(int position);
    // The chromatograms under the rows show the control's column selection and caret as they
    // are now.
    void FollowColumnSelection();
    // Each chromatogram under a row, in the order shown.
    void ForEachChromatogram(const std::function<void(RowChromatogram&)>& step) const;
    void RemoveRows();
    // A key of the row's key table typed into the active row; false when the key is not one
    // that edits.
    bool TypeIntoActiveRow(baserow::RowKey key);
    // Shift+Left or Shift+Right: the selection's moving end goes one column that way (from the
    // insertion point when there is no selection).
    void ExtendSelection(int delta);
    // The user's edit of the active row at the control's selection or insertion point, which
    // the row reads and writes where they live (ControlSelectionPlace); then the lanes and the
    // frame follow the change, and the control shows the selection the edit left, in view: the
    // next key goes after a typed letter, as in a read window's base row. False without an
    // active row; nothing is edited while the insertion point lies where the row has no base.
    bool EditActiveRow(const contigwin::ContigWorkingCopy::RowEdit& edit);
    // The control shows and tells of its selection when it is no longer `before`, scrolled into
    // view when asked.
    void ShowSelectionChange(lanes::HalfOpenRange before, bool scroll);
    // Home or End: the insertion point goes before the active row's first base or after its
    // last, and the view moves to show it there; false without an active row.
    bool MoveToRowEdge(bool end);
    // Before an edit, the view scrolls the least that shows the row (with its traces when they
    // are shown) and the place its edit changes (the selection's first base, or the insertion
    // point): no key changes bases out of the user's sight.
    void ShowEditPlace(const ContigRowLane& lane);
    // The view scrolls the least that shows the insertion point before the column, with a
    // column on each side, in the row (with its traces when they are shown).
    void ShowInsertionPoint(const ContigRowLane& lane, int column);
    // The view scrolls the least that shows the columns first..last (first alone by default)
    // and the row, with its traces when they are shown.
    void ShowPlace(const ContigRowLane& lane, int first, int last);
    void ShowPlace(const ContigRowLane& lane, int column) { ShowPlace(lane, column, column); }
    // After Undo or Redo, whose change may have taken the alignment's end, or the view, away
    // from the insertion point: an insertion point past the end goes to the end, and the view
    // shows it in the active row.
    void KeepInsertionPointInView();
    // After an edit, undo or redo, what the working copy's last change names.
    void AfterLastChange();
    // After an edit, undo, redo, move or reverse: the lanes, the document's flags and the frame.
    void AfterChange(notices::FragmentKey key, std::int32_t kind, std::int32_t first,
                     std::int32_t last);
    void RefreshRowNames();
    // The alignment scrolls to the row's first column unless some of its columns are on screen.
    void ShowColumnsOf(const contigwin::ContigRow& row);
    // The rows scroll to show the read's row whole, with its traces when they are shown.
    void ShowRowWithTraces(const ContigRowLane& lane);
    // The control lays the rows out again, and again at the width of the columns when a
    // chromatogram coming on screen changed it.
    void RelayoutRows(bool redraw);
    // Shows or hides chromatograms by `change`, then lays the rows out with the read at the top
    // of the view still there and the active read, with its traces, in view.
    void ChangeChromatograms(const std::function<void()>& change);
    // The read's row shown first in the view; null without one.
    ContigRowLane* TopShownRow() const;
    // The rows with those keys (the consensus row by the contig's id) paint their letters
    // again, and their chromatograms follow.
    void RedrawRows(const std::vector<notices::FragmentKey>& keys);
    // Undo (redo false) or Redo of the newest user action.
    void StepHistory(bool redo);
    void SendToFrame(notices::ObjectChangeCode code, std::any record);
    notices::FragmentKey ContigId() const;

    CContigDoc& doc_;
    platform::MessageSink* frame_;
    const app::TopFrames& frames_;
    RowChromatogramFactory chromatograms_;
    GraphMoves graphMoves_;
    std::function<void()> settingsKept_;
    ChromatogramNotices rowNotices_{*this};
    platform::qt::CommandTarget commands_;
    std::vector<ContigRowLane*> fragmentLanes_;
    ContigRowLane* consensusLane_ = nullptr;
};

}  // namespace contigwin
