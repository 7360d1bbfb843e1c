#include "contigwin/RowChromatograms.h"

#include <QPointer>

#include "contigwin/lanes/SorlCtrl.h"
#include "contigwin/lanes/model/LaneList.h"
#include "contigwin/lanes/model/ScrollMath.h"
#include "contigwin/model/ContigRow.h"
#include "graphs/chrom/ChromoAlignmentGraphWnd.h"
#include "graphs/framework/DataManagerWnd.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace {

// The height of a chromatogram lane in pixels.
constexpr int kTraceLaneHeight = 100;
// A chromatogram lane sits in the reads' group; it is not a row of its own to select, copy or
// name.
constexpr unsigned kTraceLaneStyle =
    (CContigAlignmentView::kFragmentRowStyle &
     ~(lanes::kLaneTextCopy | lanes::kLaneShowsTitle | lanes::kLaneShowsNumber)) |
    lanes::kLaneNotSelectable | lanes::kLaneNoTextCopy;

class TraceLane final : public RowChromatogram {
public:
    TraceLane(const RowChromatogramPlace& place, CWyvTipOwner* tips)
        : row_(place.row), rowLane_(place.lane), ctrl_(place.ctrl) {
        const contigmodel::RowColumns& columns = row_.Columns();
        auto lane = std::make_unique<graphs::CChromoAlignmentGraphWnd>(
            graphs::CChromoAlignmentGraphWnd::Spec{&row_.Fragment(), std::string(), columns.first,
                                                   columns.last + 1, false});
        lane->SetOptionFlags(0);
        lane->SetHeight(kTraceLaneHeight);
        lane->SetExpandedHeight(kTraceLaneHeight);
        lane->SetSecondNotifyWindow(&place.notices);
        if (!lane->Create(QRect(0, 0, ctrl_.width(), kTraceLaneHeight), &ctrl_)) {
            return;
        }
        lane->SetTipOwner(tips);
        lane->SetLaneStyle(kTraceLaneStyle);
        lane->SetScrollStep(contigmodel::kSamplesPerColumn);
        lane->SetWheelEnabled(false);
        // The working copy makes every edit; these bases only show it.
        lane->SetEditPermission(0, true);
        hasTraces_ = lane->HasTraceData();
        lane_ = lane.get();
        // A lane the control does not hold is not seen.
        lane->hide();
        held_ = std::move(lane);
        Update();
    }

    ~TraceLane() override {
        // A shown lane is the control's.
        if (held_ == nullptr && lane_ != nullptr) {
            lane_->SetSecondNotifyWindow(nullptr);
        }
    }

    bool HasTraces() const override { return hasTraces_; }
    bool IsShown() const override { return lane_ != nullptr && held_ == nullptr; }

    void SetShown(bool shown) override {
        if (lane_ == nullptr || shown == IsShown()) {
            return;
        }
        if (!shown) {
            held_.reset(static_cast<graphs::CChromoAlignmentGraphWnd*>(
                ctrl_.RemovePane(lane_, false).release()));
            held_->hide();
            return;
        }
        graphs::CChromoAlignmentGraphWnd* lane = held_.get();
        ctrl_.AddPane(std::move(held_));
        lane->show();
        ctrl_.MovePane(lane, ctrl_.GetLaneIndex(&rowLane_) + 1,
                       lanes::GroupOf(rowLane_.LaneStyle()));
        lane->SyncHorzScroll(lanes::kThumbPosition, ctrl_.GetFirstColumn());
    }

    void Update() override {
        if (lane_ == nullptr) {
            return;
        }
        const contigmodel::RowColumns& columns = row_.Columns();
        lane_->SetStart(columns.first);
        lane_->SetLaneEnd(columns.last + 1);
        lane_->SetBlanks(columns.leadingBlanks, columns.trailingBlanks);
        lane_->Refresh();
    }

    void FollowScroll(int code, int position) override {
        if (IsShown()) {
            lane_->SyncHorzScroll(code, position);
        }
    }

    void FollowSelection(int a, int b) override {
        if (!IsShown()) {
            return;
        }
        if (a == b) {
            lane_->RedrawRange();
        } else {
            lane_->DrawLaneSelection(a, b);
        }
        lane_->RedrawControlSelection();
    }

private:
    contigmodel::ContigRow& row_;
    lanes::CScrollWnd& rowLane_;
    lanes::CSorlCtrl& ctrl_;
    QPointer<graphs::CChromoAlignmentGraphWnd> lane_;
    // The lane while hidden; the control holds it while shown.
    std::unique_ptr<graphs::CChromoAlignmentGraphWnd> held_;
    bool hasTraces_ = false;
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
