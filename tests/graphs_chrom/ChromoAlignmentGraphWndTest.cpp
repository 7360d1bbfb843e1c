// A real read as a row of the alignment control on the offscreen platform: the row answers its
// traces' questions for the alignment's columns, follows the alignment's scroll bar, maps the
// column selection onto its bases, asks its owners to zoom on a Shift wheel, colours N, and
// prints its traces with the working letters into a band of a printed page.

#include "graphs/chrom/ChromoAlignmentGraphWnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

#include "RealReadTestSupport.h"
#include "baserow/model/RowEditor.h"
#include "graphs/framework/DataClient.h"
#include "graphs/framework/DataManagerWnd.h"
#include "lanes/SorlCtrl.h"
#include "lanes/model/ScrollMath.h"
#include "platform/draw/RecordingDc.h"
#include "tests/support/NoticeLog.h"

namespace graphs {
namespace {

using platform::RecordingDc;

// The row's read starts at column 5 of the alignment.
constexpr int kRowFirstColumn = 5;
constexpr int kRowHeight = 100;
constexpr int kColumnPositions = chrom::kPositionsPerColumn;

// A read in gap mode as one row of a shown alignment control, its owners listening.
struct AlignmentWithRow {
    AlignmentWithRow() : fragment(chrom_testing::LoadRead("mutations/000256_11cF.scf")) {
        fragment->SetEditFlags(0x39);
        fragment->SyncChromatogramToMap(kColumnPositions);
        const int length = static_cast<int>(fragment->m_sequence.size());
        ctrl.resize(900, 300);
        CChromoAlignmentGraphWnd::Spec spec{fragment.get(), "read", kRowFirstColumn,
                                            kRowFirstColumn + length, false};
        auto lane = std::make_unique<CChromoAlignmentGraphWnd>(spec);
        row = lane.get();
        row->SetOptionFlags(0);
        row->SetHeight(kRowHeight);
        row->SetExpandedHeight(kRowHeight);
        row->SetNotifyWindow(&frame);
        row->SetSecondNotifyWindow(&view);
        EXPECT_TRUE(row->Create(QRect(0, 0, 800, kRowHeight), &ctrl));
        row->SetBlanks(kColumnPositions * kRowFirstColumn, kColumnPositions * 3);
        row->SetScrollStep(kColumnPositions);
        row->SetWheelEnabled(true);
        ctrl.AddPane(std::move(lane));
        ctrl.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ctrl));
    }

    CChromoGraphDataManager& Manager() { return *row->Manager(); }

    // The owners outlive the control, which tells them of the focus it loses as it closes.
    std::unique_ptr<CKySeqFrag> fragment;
    test_support::NoticeLog frame;
    test_support::NoticeLog view;
    lanes::CSorlCtrl ctrl;
    CChromoAlignmentGraphWnd* row = nullptr;  // the control's
};

TEST(ChromoAlignmentGraphWnd, AnswersTheTracesAndFollowsTheAlignment) {
    AlignmentWithRow a;
    ASSERT_TRUE(a.row->HasTraceData());
    CChromoGraphDataManager& m = a.Manager();
    // The alignment's selection and caret as the traces ask for them.
    a.ctrl.View().SetFirstColumn(2);
    a.ctrl.Selection().SetSelectionRange(kRowFirstColumn + 2, kRowFirstColumn + 5);
    int column = -1;
    int from = -1;
    int to = -1;
    ASSERT_TRUE(m.QueryAlignmentOffset(&column, &from, &to));
    EXPECT_EQ(column, 2);
    EXPECT_EQ(from, kRowFirstColumn + 2);
    EXPECT_EQ(to, kRowFirstColumn + 5);
    int caret = -1;
    a.ctrl.Selection().RemoveCaret();
    EXPECT_FALSE(m.QueryAlignmentCaret(&column, &caret));  // no caret: no line
    a.ctrl.Selection().SetCaret(kRowFirstColumn + 1);
    ASSERT_TRUE(m.QueryAlignmentCaret(&column, &caret));
    EXPECT_EQ(caret, kRowFirstColumn + 1);

    // The column selection selects the bases under it; the selected text is theirs.
    a.row->DrawLaneSelection(0, 1);
    int first = -1;
    int last = -1;
    a.row->GetSelection(&first, &last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(a.row->GetSelectedText(), a.fragment->m_sequence.substr(2, 3));
    a.ctrl.Selection().SetSelectionRange(0, 2);  // before the row: nothing changes
    a.row->DrawLaneSelection(0, 1);
    a.row->GetSelection(&first, &last);
    EXPECT_EQ(last, 4);

    // The alignment scrolled to column c puts the traces at c times the step; the end of a
    // scroll moves nothing.
    ASSERT_TRUE(m.HorzScroll().HasHorzScrollBar());
    a.row->SyncHorzScroll(lanes::kThumbPosition, 10);
    EXPECT_EQ(m.GetFirstVisible(), 10 * kColumnPositions);
    a.row->SyncHorzScroll(lanes::kEndScroll, 20);
    EXPECT_EQ(m.GetFirstVisible(), 10 * kColumnPositions);
    EXPECT_EQ(a.row->GetColumnX(0), m.PosToPixel(4));

    // N letters in their colour, others in the window's text colour.
    const std::size_t n = a.fragment->m_sequence.find('N');
    if (n != std::string::npos) {
        EXPECT_EQ(a.row->GetTextColorAt(static_cast<int>(n)),
                  CChromoAlignmentGraphWnd::kNLetterColor);
    }
    const std::size_t other = a.fragment->m_sequence.find_first_not_of('N');
    EXPECT_NE(a.row->GetTextColorAt(static_cast<int>(other)),
              CChromoAlignmentGraphWnd::kNLetterColor);
}

TEST(ChromoAlignmentGraphWnd, AShiftWheelAsksBothOwnersToZoom) {
    AlignmentWithRow a;
    QWidget& client = a.row->ManagerWindow()->Client();
    const int scale = a.Manager().GetScale();
    a.frame.heard.clear();  // the row's focus when the control came up
    a.view.heard.clear();
    for (const int delta : {120, -120}) {
        const QPoint at(client.width() / 2, client.height() / 2);
        QWheelEvent event(at, client.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ShiftModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&client, &event);
    }
    const std::vector<std::int32_t> zooms{notices::kZoomIn, notices::kZoomOut};
    EXPECT_EQ(a.frame.Codes(), zooms);
    EXPECT_EQ(a.view.Codes(), zooms);
    EXPECT_EQ(a.Manager().GetScale(), scale);
}

TEST(ChromoAlignmentGraphWnd, PrintsAndPicturesItsTracesWithTheLettersInTheBand) {
    AlignmentWithRow a;
    // Tenths of a millimetre unit for unit, y turned over.
    RecordingDc page;
    page.SetDeviceCaps(platform::LOGPIXELSX, 254);
    page.SetDeviceCaps(platform::LOGPIXELSY, 254);
    page.SetPrinting(true);
    page.SetMapMode(platform::MM_LOMETRIC);
    lanes::PrintLayout layout;
    layout.columnWidth = 30.0;
    layout.columnsPerSection = 40;
    layout.dataLeft = 500;
    layout.y = -200;
    layout.firstColumn = kRowFirstColumn;
    layout.pageHeight = 2000;
    platform::CPrintInfo info;
    const int height = a.row->PrintLane(page, info, layout);
    EXPECT_EQ(height, a.row->GetHeightMM(-1));
    const int right = layout.dataLeft + static_cast<int>(40 * layout.columnWidth);
    int letters = 0;
    int curvePoints = 0;
    for (const RecordingDc::Op& op : page.ops()) {
        if (op.kind == RecordingDc::Op::Kind::text && op.text.text.size() == 1) {
            ++letters;
        }
        if (op.kind == RecordingDc::Op::Kind::polyline &&
            (op.pen.color & 0xFFFFFF) == (chrom::TraceColor('C') & 0xFFFFFF)) {
            for (const CPoint& p : op.points) {
                EXPECT_GE(p.x, layout.dataLeft);
                EXPECT_LE(p.x, right);
                EXPECT_GE(p.y, -layout.y);
                EXPECT_LE(p.y, -layout.y + height);
                ++curvePoints;
            }
        }
    }
    // About one letter a column, and the curve across the band.
    EXPECT_GE(letters, 30);
    EXPECT_GT(curvePoints, 40);
    // The screen is as it was.
    EXPECT_FALSE(a.Manager().IsLettersAtTop());
    EXPECT_TRUE(a.Manager().IsShowTraces());

    // The picture copy draws the same in pixels.
    RecordingDc picture;
    lanes::CopyLayout copy;
    copy.columns = 40;
    copy.columnWidth = a.row->GetPixelsPerBase();
    copy.dataLeft = 100;
    copy.laneTop = 300;
    copy.firstColumn = kRowFirstColumn;
    EXPECT_EQ(a.row->DrawForPicture(picture, copy), kRowHeight);
    const auto& ops = picture.ops();
    EXPECT_GE(std::count_if(ops.begin(), ops.end(),
                            [](const RecordingDc::Op& op) {
                                return op.kind == RecordingDc::Op::Kind::text &&
                                       op.text.text.size() == 1;
                            }),
              30);
    EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [](const RecordingDc::Op& op) {
        return op.kind == RecordingDc::Op::Kind::polyline &&
               (op.pen.color & 0xFFFFFF) == (chrom::TraceColor('T') & 0xFFFFFF);
    }));
}

}  // namespace
}  // namespace graphs
