#include "contigwin/RowChromatograms.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

#include "baserow/EditableSequence.h"
#include "baserow/model/RowKeys.h"
#include "contigwin/model/ContigRow.h"
#include "graphs/chrom/ChromoAlignmentGraphWnd.h"
#include "graphs/chrom/model/ChromMath.h"
#include "graphs/framework/DataManagerWnd.h"
#include "lanes/SorlCtrl.h"
#include "lanes/model/LaneList.h"
#include "lanes/model/ScrollMath.h"
#include "platform/qt/InputTranslation.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/fragment/KySeqFrag.h"

using uikit::CWyvTipOwner;

namespace contigwin {

namespace {

// The height of a read's row with its chromatogram shown, in pixels: the lane of its letters and
// the lane of its traces together.
constexpr int kReadWithTracesHeight = 100;
// A chromatogram lane sits in the reads' group; it is not a row of its own to select, copy or
// name.
constexpr unsigned kTraceLaneStyle =
    (CContigAlignmentView::kFragmentRowStyle &
     ~(lanes::kLaneTextCopy | lanes::kLaneShowsTitle | lanes::kLaneShowsNumber)) |
    lanes::kLaneNotSelectable | lanes::kLaneNoTextCopy;

// The chromatogram lane of a read's row. Nothing is made while the read's chromatogram was never
// shown; once shown the lane stands in the control's list, but its traces' window is made, and
// follows the alignment's changes, scrolling and selection, only while the lane is on screen:
// a lane scrolled into view catches up before it paints.
class TraceLane final : public QObject, public RowChromatogram {
public:
    TraceLane(const RowChromatogramPlace& place, CWyvTipOwner* tips)
        : row_(place.row),
          rowLane_(place.lane),
          ctrl_(place.ctrl),
          notices_(place.notices),
          tips_(tips) {
        const CKyChromData* chrom = row_.Fragment().GetChromData();
        hasTraces_ = chrom != nullptr && chrom->GetPointCount() > 0;
    }

    ~TraceLane() override {
        if (lane_ != nullptr) {
            lane_->removeEventFilter(this);
            if (baserow::CEditableSequence* bases = lane_->BaseRow()) {
                bases->removeEventFilter(this);
            }
            // A shown lane is the control's.
            if (held_ == nullptr) {
                lane_->SetSecondNotifyWindow(nullptr);
            }
        }
    }

    bool HasTraces() const override { return hasTraces_; }
    bool IsShown() const override { return lane_ != nullptr && held_ == nullptr; }
    lanes::CScrollWnd* Lane() const override { return IsShown() ? lane_.data() : nullptr; }

    void SetShown(bool shown) override {
        if (shown == IsShown() || (shown && !hasTraces_)) {
            return;
        }
        if (!shown) {
            held_.reset(static_cast<graphs::CChromoAlignmentGraphWnd*>(
                ctrl_.RemovePane(lane_, false).release()));
            return;
        }
        if (lane_ == nullptr && !Make()) {
            return;
        }
        ctrl_.AddPaneAfter(std::move(held_), rowLane_);
        // The control shows it when it lays its lanes out, if it comes on screen.
        stale_ = true;
    }

    void Update() override {
        if (lane_ == nullptr) {
            return;
        }
        const contigwin::RowColumns& columns = row_.Columns();
        lane_->SetStart(columns.first);
        lane_->SetLaneEnd(columns.last + 1);
        if (!OnScreen()) {
            stale_ = true;
            return;
        }
        lane_->SetBlanks(columns.leadingBlanks, columns.trailingBlanks);
        lane_->Refresh();
    }

    void FollowScroll(int code, int position) override {
        if (OnScreen()) {
            lane_->SyncHorzScroll(code, position);
        } else if (IsShown()) {
            stale_ = true;
        }
    }

    void FollowSelection(int a, int b) override {
        if (!OnScreen()) {
            stale_ = stale_ || IsShown();
            return;
        }
        SelectBasesOf(a, b);
        lane_->RedrawControlSelection();
    }

    void PrepareForOutput() override {
        if (IsShown() && stale_) {
            CatchUp();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == lane_ && event->type() == QEvent::Show && stale_) {
            CatchUp();
        }
        if (lane_ != nullptr && watched == lane_->BaseRow() && event->type() == QEvent::KeyPress) {
            return TypesABase(*static_cast<const QKeyEvent*>(event));
        }
        return false;
    }

private:
    bool OnScreen() const { return IsShown() && lane_->isVisible(); }

    // Whether the key types a letter or a gap. Typed into the traces' bases, which only show
    // the working copy, it goes nowhere: the row there would refuse it, yet scroll its traces,
    // and the alignment with them, to an insertion point of its own.
    static bool TypesABase(const QKeyEvent& key) {
        const baserow::RowKeyAction action =
            baserow::RowKeyOf(platform::KeyCode(platform::qt::KeyOf(key.key())),
                              platform::qt::ModifiersOf(key.modifiers()))
                .action;
        return action == baserow::RowKeyAction::kLetter || action == baserow::RowKeyAction::kSpace;
    }

    // The lane, hidden and without its traces' window.
    bool Make() {
        const contigwin::RowColumns& columns = row_.Columns();
        auto lane = std::make_unique<graphs::CChromoAlignmentGraphWnd>(
            graphs::CChromoAlignmentGraphWnd::Spec{&row_.Fragment(), std::string(), columns.first,
                                                   columns.last + 1, false});
        const int height = kReadWithTracesHeight - rowLane_.GetHeight();
        lane->SetOptionFlags(0);
        lane->SetHeight(height);
        lane->SetExpandedHeight(height);
        lane->SetSecondNotifyWindow(&notices_);
        lane->DeferTraces();
        if (!lane->Create(QRect(0, 0, ctrl_.width(), height), &ctrl_)) {
            return false;
        }
        lane->SetTipOwner(tips_);
        lane->SetLaneStyle(kTraceLaneStyle);
        lane->SetScrollStep(contigwin::kSamplesPerColumn);
        lane->SetWheelEnabled(false);
        // The working copy makes every edit; these bases only show it.
        lane->SetEditPermission(0, true);
        lane->installEventFilter(this);
        lane_ = lane.get();
        held_ = std::move(lane);
        return true;
    }

    // The lane came on screen: its traces, columns, scrolling and selection as the alignment's.
    void CatchUp() {
        // The lane paints once it is laid out; the steps below draw nothing on the way.
        lane_->setUpdatesEnabled(false);
        stale_ = false;
        lane_->EnsureTraces();
        if (baserow::CEditableSequence* bases = lane_->BaseRow()) {
            bases->installEventFilter(this);
        }
        const contigwin::RowColumns& columns = row_.Columns();
        lane_->SetStart(columns.first);
        lane_->SetLaneEnd(columns.last + 1);
        lane_->SetBlanks(columns.leadingBlanks, columns.trailingBlanks);
        lane_->Refresh();
        lane_->SyncHorzScroll(lanes::kThumbPosition, ctrl_.GetFirstColumn());
        const lanes::HalfOpenRange s = ctrl_.Selection().GetSelection();
        SelectBasesOf(s.start, s.end);
        lane_->setUpdatesEnabled(true);
    }

    // The read's bases in the selected columns (a, b) stand selected in the traces' row; none
    // when the columns miss the read or nothing is selected.
    void SelectBasesOf(int a, int b) {
        const contigwin::RowColumns& columns = row_.Columns();
        if (a != b && a != lanes::kNoColumn && b != lanes::kNoColumn &&
            graphs::chrom::RowSelectionOfColumns(columns.first + 1, columns.last + 1, a, b)) {
            lane_->DrawLaneSelection(a, b);
        } else {
            lane_->SetSelection(-1, -1, false, false);
        }
    }

    contigwin::ContigRow& row_;
    lanes::CScrollWnd& rowLane_;
    lanes::CSorlCtrl& ctrl_;
    platform::MessageSink& notices_;
    CWyvTipOwner* tips_;
    QPointer<graphs::CChromoAlignmentGraphWnd> lane_;
    // The lane while hidden; the control holds it while shown.
    std::unique_ptr<graphs::CChromoAlignmentGraphWnd> held_;
    bool hasTraces_ = false;
    // The alignment changed, scrolled or selected while the lane was off screen.
    bool stale_ = false;
};

}  // namespace

RowChromatogramFactory MakeRowChromatogramFactory(CWyvTipOwner* tips) {
    return [tips](const RowChromatogramPlace& place) -> std::unique_ptr<RowChromatogram> {
        if (place.row.Fragment().GetChromData() == nullptr) {
            return nullptr;
        }
        return std::make_unique<TraceLane>(place, tips);
    };
}

}  // namespace contigwin
