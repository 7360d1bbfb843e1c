// The Alignment pane's chromatograms: the traces shown under the rows, shown and hidden
// together or one by one, and the decoder of their notices (a range chosen on a trace selects
// it in its row, a scrolled trace scrolls the columns with it).

#include "contigwin/ContigAlignmentView.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "sequencing/contig/KyContig.h"

namespace contigwin {

platform::MessageResult CContigAlignmentView::ChromatogramNotices::Send(platform::Message message) {
    if (message.id != notices::kPaneNotify) {
        return 0;
    }
    switch (message.wParam) {
        case notices::kBaseSelection:
            if (const auto* range = message.Param<notices::BaseRangeNotice>()) {
                pane_.SyncSelectionFromRow(range->key, range->first, range->last);
            }
            return 1;
        case notices::kTraceScrolled:
            if (const auto* position = message.Param<int>()) {
                pane_.FollowTraces(*position);
            }
            return 1;
        default:
            return 0;
    }
}

void CContigAlignmentView::FollowTraces(int position) {
    const int column = position / contigwin::kSamplesPerColumn;
    if (column != GetCtrl()->GetFirstColumn()) {
        GetCtrl()->ScrollToColumn(column);
    }
}

std::optional<ContigPaneView::ChromatogramState> CContigAlignmentView::Chromatograms() const {
    if (!chromatograms_) {
        return std::nullopt;
    }
    ChromatogramState state;
    for (const ContigRowLane* lane : fragmentLanes_) {
        const RowChromatogram* traces = lane->Chromatogram();
        if (traces != nullptr && traces->HasTraces()) {
            state.someShown = state.someShown || traces->IsShown();
            state.someHidden = state.someHidden || !traces->IsShown();
        }
    }
    const ContigRowLane* active = ActiveLane();
    if (active != nullptr && active != consensusLane_) {
        const RowChromatogram* traces = active->Chromatogram();
        state.rowName = active->Row().Fragment().m_name;
        state.hasTraces = traces != nullptr && traces->HasTraces();
        state.shown = state.hasTraces && traces->IsShown();
    }
    return state;
}

ContigRowLane* CContigAlignmentView::TopShownRow() const {
    const lanes::CSorlCtrl* ctrl = GetCtrl();
    const std::vector<lanes::CScrollWnd*> reads = ctrl->Lanes().Group(lanes::kGroupScrolling);
    for (std::size_t i = static_cast<std::size_t>(std::max(ctrl->View().GetFirstLane(), 0));
         i < reads.size(); ++i) {
        if (auto* row = dynamic_cast<ContigRowLane*>(reads[i])) {
            return row;
        }
    }
    return nullptr;
}

void CContigAlignmentView::ChangeChromatograms(const std::function<void()>& change) {
    // Lanes of traces come and go between the reads' rows: the view keeps its place by the
    // row at its top, not by the number of lanes above it.
    ContigRowLane* top = TopShownRow();
    change();
    lanes::CSorlCtrl* ctrl = GetCtrl();
    if (top != nullptr) {
        ctrl->View().SetFirstLane(ctrl->Lanes().IndexInGroup(top));
    }
    RelayoutRows(true);
    ContigRowLane* active = ActiveLane();
    if (active != nullptr && active != consensusLane_) {
        ShowRowWithTraces(*active);
    }
}

void CContigAlignmentView::ToggleActiveChromatogram() {
    ContigRowLane* lane = ActiveLane();
    RowChromatogram* traces = lane != nullptr ? lane->Chromatogram() : nullptr;
    if (traces != nullptr && traces->HasTraces()) {
        ChangeChromatograms([traces] { traces->SetShown(!traces->IsShown()); });
    }
}

void CContigAlignmentView::ShowAllChromatograms(bool shown) {
    ChangeChromatograms([this, shown] {
        for (ContigRowLane* lane : fragmentLanes_) {
            RowChromatogram* traces = lane->Chromatogram();
            if (traces != nullptr && traces->HasTraces() && traces->IsShown() != shown) {
                traces->SetShown(shown);
            }
        }
    });
    doc_.Copy().ContigForSave().m_view_settings.m_show_as_graph = shown ? 1 : 0;
    doc_.Model().MarkSettingsChanged();
    doc_.SyncModified();
    if (settingsKept_) {
        settingsKept_();
    }
}

}  // namespace contigwin
