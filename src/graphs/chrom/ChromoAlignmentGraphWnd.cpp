/*
 * Ties a chromatogram pane to the alignment control in which it is a lane. The control's scroll
 * position, column selection and caret reach the traces in two ways: the sync and draw methods
 * here push them, and the traces' manager asks for them through answers_, which reads the
 * control's present state. Lanes count columns from 0, while the chrom helpers are handed the
 * lane's first column plus one. Printing and copying draw the traces as a strip into the lane's
 * band, then let the base class add its part.
 */
#include "graphs/chrom/ChromoAlignmentGraphWnd.h"

#include <QContextMenuEvent>
#include <QPalette>

#include "baserow/EditableSequence.h"
#include "graphs/framework/DataManagerWnd.h"
#include "lanes/SorlCtrl.h"
#include "lanes/model/ScrollMath.h"
#include "records/contigwin/DocumentNotices.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace graphs {

CChromoAlignmentGraphWnd::CChromoAlignmentGraphWnd(const Spec& spec)
    : CChromoGraphWnd(spec.fragment, spec.title, spec.firstColumn),
      laneEnd_(spec.endColumn),
      consensus_(spec.consensus) {}

CChromoAlignmentGraphWnd::~CChromoAlignmentGraphWnd() = default;

bool CChromoAlignmentGraphWnd::Create(const QRect& rect, QWidget* parent) {
    auto manager = std::make_unique<CAlignmentGraphDataManager>();
    CAlignmentGraphDataManager* own = manager.get();
    // The consensus flag, the message sink and manager_ are set before the base class's Create,
    // which may build the traces and call OnSize, and that lands in this class's override. If the
    // base refuses, the manager it took by value is already destroyed, so manager_ is cleared
    // rather than left dangling.
    own->SetConsensusRow(consensus_);
    own->SetParentWindow(&answers_);
    manager_ = own;
    if (!CChromoGraphWnd::Create(rect, parent, std::move(manager))) {
        manager_ = nullptr;
        return false;
    }
    return true;
}

// --- The manager's questions -------------------------------------------------------------------

platform::MessageResult CChromoAlignmentGraphWnd::QueryAnswers::Send(platform::Message message) {
    // The answer travels in the query, not in the return value, which is 0 in each case. The
    // parameter holds a pointer to the query pointer, so both levels are tested, and an unanswered
    // query keeps what the asker put in it.
    const lanes::CSorlCtrl* ctrl = row_.GetAlignmentCtrl();
    if (ctrl == nullptr) {
        return 0;
    }
    if (message.wParam == notices::kAlignmentOffset) {
        auto* const* query = message.Param<notices::AlignmentOffsetQuery*>();
        if (query != nullptr && *query != nullptr) {
            const lanes::HalfOpenRange selection = ctrl->Selection().GetSelection();
            **query = {ctrl->GetFirstColumn(), selection.start, selection.end, true};
        }
    } else if (message.wParam == notices::kAlignmentCaret) {
        auto* const* query = message.Param<notices::AlignmentCaretQuery*>();
        if (query != nullptr && *query != nullptr) {
            const int caret = ctrl->Selection().GetCaret();
            **query = {ctrl->GetFirstColumn(), caret, caret != lanes::kNoColumn};
        }
    }
    return 0;
}

// --- Following the alignment -------------------------------------------------------------------

void CChromoAlignmentGraphWnd::SyncHorzScroll(int code, int barPosition) {
    if (!TracesReady() || code == lanes::kEndScroll) {
        return;
    }
    // With a scroll step of 9, bar column 12 becomes trace position 108.
    manager_->ScrollToIfMoved(ScrollCode::ThumbPosition,
                              barPosition * manager_->HorzScroll().GetScrollStep());
}

void CChromoAlignmentGraphWnd::ScrollTo(ScrollCode code, int position) {
    if (TracesReady()) {
        manager_->ScrollTo(code, position, true, true, true);
    }
}

void CChromoAlignmentGraphWnd::DrawLaneSelection(int a, int b) {
    const lanes::CSorlCtrl* ctrl = GetAlignmentCtrl();
    // The arguments only tell whether there is anything to show; the columns come from the
    // control's own selection. When the mapping yields no bases, the row's selection stays as it
    // is.
    if (a == b || ctrl == nullptr) {
        return;
    }
    const lanes::HalfOpenRange columns = ctrl->Selection().GetSelection();
    const std::optional<chrom::BaseSelection> bases =
        chrom::RowSelectionOfColumns(GetStart() + 1, laneEnd_, columns.start, columns.end);
    if (bases) {
        SetSelection(bases->from, bases->to, false, false);
    }
}

void CChromoAlignmentGraphWnd::RedrawRange() {
    if (IsSelected()) {
        SetSelection(-1, -1, false, false);
    }
}

void CChromoAlignmentGraphWnd::DrawControlSelection(int from, int to) {
    const lanes::CSorlCtrl* ctrl = GetAlignmentCtrl();
    if (ctrl == nullptr || !TracesReady()) {
        return;
    }
    manager_->DrawAlignmentRange(nullptr, ctrl->GetFirstColumn(), from, to);
    BaseRow()->DrawRangeOnTraces(nullptr, ctrl->GetFirstColumn(), from, to);
}

void CChromoAlignmentGraphWnd::RedrawControlSelection() {
    const lanes::CSorlCtrl* ctrl = GetAlignmentCtrl();
    if (ctrl != nullptr) {
        DrawControlSelection(ctrl->Selection().GetSelection().start,
                             ctrl->Selection().GetSelection().end);
    }
}

void CChromoAlignmentGraphWnd::DrawCaret() {
    CChromoGraphWnd::DrawCaret();
    const lanes::CSorlCtrl* ctrl = GetAlignmentCtrl();
    if (ctrl == nullptr || !TracesReady()) {
        return;
    }
    manager_->DrawAlignmentCaret(nullptr, ctrl->GetFirstColumn(), ctrl->Selection().GetCaret());
    BaseRow()->DrawCaretOnTraces(nullptr, ctrl->GetFirstColumn(), ctrl->Selection().GetCaret());
}

// --- The lane ------------------------------------------------------------------------------------

std::string_view CChromoAlignmentGraphWnd::GetText() const {
    const CKySeqFrag* fragment = GetMolecule();
    // The view points into the fragment's own string, so it must not be kept across an edit of the
    // sequence.
    return fragment != nullptr ? std::string_view(fragment->m_sequence) : std::string_view();
}

std::string CChromoAlignmentGraphWnd::GetSelectedText() const {
    // The qualified call picks the lane's column range; the unqualified name would find the pane's
    // two-pointer GetSelection, which hides it. substr throws if the offset passes the end, so the
    // helper is given text.size() and its span has to start within the text.
    const lanes::HalfOpenRange range = CScrollWnd::GetSelection();
    const std::string_view text = GetText();
    const chrom::TextSpan span =
        chrom::SelectedTextSpan(GetStart() + 1, range.start, range.end, text.size());
    return std::string(text.substr(span.offset, span.count));
}

COLORREF CChromoAlignmentGraphWnd::GetTextColorAt(int index) const {
    const std::string_view text = GetText();
    // The sign is tested before the cast, as -1 would become a huge size_t. The match is
    // case-sensitive: a lower-case n takes the window's text colour, like an index past the end.
    if (index >= 0 && static_cast<std::size_t>(index) < text.size() &&
        text[static_cast<std::size_t>(index)] == 'N') {
        return kNLetterColor;
    }
    const QColor c = palette().color(QPalette::WindowText);
    return RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue()));
}

int CChromoAlignmentGraphWnd::GetColumnX(int column) const {
    if (!TracesReady()) {
        return -1;
    }
    return manager_->PosToPixel(chrom::ColumnCentrePosition(column));
}

RowStrip CChromoAlignmentGraphWnd::StripOf(int left, int top, int columns, double columnWidth,
                                           int firstColumn, int height,
                                           const platform::LogFont& font) const {
    RowStrip strip;
    strip.left = left;
    strip.top = top;
    strip.height = height;
    strip.columns = columns;
    strip.columnWidth = columnWidth;
    strip.firstColumn = firstColumn;
    strip.pixelsPerBase = GetPixelsPerBase();
    strip.font = font;
    return strip;
}

int CChromoAlignmentGraphWnd::PrintLane(platform::DeviceContext& dc,
                                        const platform::CPrintInfo& info,
                                        const lanes::PrintLayout& layout) {
    const int h = GetHeightMM(-1);
    if (h == 0) {
        return h;
    }
    // A deferred lane has no traces until this call, and its printed band would lack them.
    EnsureTraces();
    if (TracesReady()) {
        platform::CAnisotropicDC metric(&dc, true);
        manager_->DrawRowStrip(
            metric, StripOf(layout.dataLeft, layout.y, layout.columnsPerSection, layout.columnWidth,
                            layout.firstColumn, h, GetPrintFont()));
    }
    CChromoGraphWnd::PrintLane(dc, info, layout);
    return h;
}

int CChromoAlignmentGraphWnd::DrawForPicture(platform::DeviceContext& dc,
                                             const lanes::CopyLayout& layout) {
    const int h = GetHeight();
    if (h == 0) {
        return h;
    }
    EnsureTraces();
    if (TracesReady()) {
        platform::CAnisotropicDC device(&dc, true);
        manager_->DrawRowStrip(
            device, StripOf(layout.dataLeft, layout.laneTop, layout.columns, layout.columnWidth,
                            layout.firstColumn, h, GetFont()));
    }
    CChromoGraphWnd::DrawForPicture(dc, layout);
    return h;
}

// --- Size and input
// -------------------------------------------------------------------------------

void CChromoAlignmentGraphWnd::OnSize(int cx, int cy) {
    CChromoGraphWnd::OnSize(cx, cy);
    if (!TracesReady() || manager_ == nullptr) {
        return;
    }
    // The base class's OnSize ran first because it may raise the zoom; the last page and the
    // pixels per base handed to the control then follow the final scale.
    manager_->KeepLastPageFull();
    if (lanes::CSorlCtrl* ctrl = GetAlignmentCtrl()) {
        ctrl->View().SetHorzScale(GetPixelsPerBase());
    }
}

void CChromoAlignmentGraphWnd::contextMenuEvent(QContextMenuEvent* event) {
    if (lanes::CSorlCtrl* ctrl = GetAlignmentCtrl()) {
        ctrl->SelectPane(this, 0, true);
    }
    // Ignoring the event makes Qt offer it to the parent widget, with this lane already selected.
    event->ignore();
}

}  // namespace graphs
