// The chromatograms of real reads under the alignment pane's rows on the offscreen platform:
// each under its read's row over the read's columns, shown and hidden by the pane's commands,
// and the reads' base selections and trace scrolling kept in step with the pane's columns.

#include "contigwin/RowChromatograms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContigWindowFakes.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/ContigDoc.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "graphs/chrom/ChromoAlignmentGraphWnd.h"
#include "graphs/framework/DataManagerWnd.h"
#include "lanes/SorlCtrl.h"
#include "lanes/model/LaneList.h"
#include "platform/Message.h"
#include "platform/qt/AnsiText.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/traces/KySCFFile.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/TraceRead.h"

using contigwin::CContigAlignmentView;
using contigwin::CContigDoc;
using contigwin::ContigRowLane;
using contigwin::MakeRowChromatogramFactory;

namespace {

constexpr std::int32_t kTracedContigId = 700;

// The columns each read shares with the one before it.
constexpr std::int32_t kOverlap = 20;

// Reads placed ungapped one after the other, each over the last kOverlap columns of the one
// before; keys 1, 2, ... in that order.
std::unique_ptr<CKyContig> ContigOf(std::vector<std::unique_ptr<CKySeqFrag>> reads) {
    auto contig = std::make_unique<CKyContig>();
    contig->m_id = kTracedContigId;
    contig->m_id_text = std::to_string(kTracedContigId);
    contig->m_name = "Traced";
    std::int32_t key = 0;
    std::int32_t start = 0;
    for (auto& fragment : reads) {
        fragment->m_key = ++key;
        fragment->m_id = "r" + std::to_string(key);
        auto p = std::make_unique<CKySeqFragPos>();
        p->m_key = key;
        p->m_id = fragment->m_id;
        p->m_start = start;
        p->m_end = start + static_cast<std::int32_t>(fragment->m_sequence.size()) - 1;
        start = p->m_end + 1 - kOverlap;
        contig->m_placements.push_back(std::move(p));
        contig->m_placed.push_back(std::move(fragment));
    }
    contig->RebuildConsensus();
    return contig;
}

// Three forward mutation reads placed ungapped one after the other, each over the last kOverlap
// columns of the one before (the pane does not care that they do not align); keys 1, 2, 3 in
// that order. A read that does not load stops the case.
std::unique_ptr<CKyContig> ReadContig(const std::vector<std::string>& files) {
    test_support::RequireTestData();
    ObjectIdCounter ids(1000);
    std::vector<std::unique_ptr<CKySeqFrag>> reads;
    for (const std::string& name : files) {
        CKySCFFile file;
        auto fragment = std::make_unique<CKySeqFrag>();
        const std::string path = test_support::kTestData + "mutations/" + name;
        if (!file.Open(path) || !fragment->LoadFromChromoFile(file, ids)) {
            throw std::runtime_error("cannot load " + path);
        }
        reads.push_back(std::move(fragment));
    }
    return ContigOf(std::move(reads));
}

// The pixels of strong colour (trace curves and letters) in a rectangle of a picture.
int ColouredPixels(const QImage& image, const QRect& rect) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::max({c.red(), c.green(), c.blue()}) -
                             std::min({c.red(), c.green(), c.blue()}) >
                         120
                     ? 1
                     : 0;
        }
    }
    return n;
}

class FrameLog final : public platform::MessageSink {
public:
    platform::MessageResult Send(platform::Message message) override {
        if (const auto* range = message.Param<notices::ColumnRangeNotice>()) {
            ranges.push_back({range->firstColumn, range->secondColumn});
        }
        return 0;
    }
    void Post(platform::Message message) override { Send(std::move(message)); }
    std::vector<std::pair<int, int>> ranges;
};

class RowChromatogramsTest : public ::testing::Test {
protected:
    RowChromatogramsTest() {
        doc.SetWindow(&window);
        pane.resize(900, 600);
        pane.show();
    }
    void SetUp() override { ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane)); }

    CContigDoc& OpenDoc() {
        doc.SetContig(*contig);
        return doc;
    }

    // The lane right under the row's lane in its group of the control, when it is a
    // chromatogram.
    graphs::CChromoAlignmentGraphWnd* TracesUnder(const ContigRowLane* row) const {
        return TracesUnderRow(row);
    }

public:
    graphs::CChromoAlignmentGraphWnd* TracesUnderRow(const ContigRowLane* row) const {
        const auto all = pane.GetCtrl()->Lanes().Group(lanes::GroupOf(row->LaneStyle()));
        for (std::size_t i = 0; i + 1 < all.size(); ++i) {
            if (all[i] == row) {
                return dynamic_cast<graphs::CChromoAlignmentGraphWnd*>(all[i + 1]);
            }
        }
        return nullptr;
    }

protected:
    ContigRowLane* LaneOf(notices::FragmentKey key) const {
        for (ContigRowLane* lane : pane.FragmentLanes()) {
            if (lane->Row().Key() == key) {
                return lane;
            }
        }
        return nullptr;
    }

    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion;
    std::unique_ptr<CKyContig> contig =
        ReadContig({"000256_11cF.scf", "000310_11cF.scf", "000416_11cF.scf"});
    CKySeqProject project;
    FrameLog mainFrame;
    FrameLog frame;
    contig_test::InertDocWindow window;
    CContigDoc doc{project, mainFrame};
    contig_test::NoTopFrames frames;
    CContigAlignmentView pane{OpenDoc(), &frame, frames, MakeRowChromatogramFactory()};
};

TEST_F(RowChromatogramsTest, EachReadsTracesStandUnderItsRowAndFollowTheCommands) {
    ASSERT_EQ(pane.FragmentLanes().size(), 3u);
    for (const ContigRowLane* lane : pane.FragmentLanes()) {
        EXPECT_EQ(TracesUnder(lane), nullptr) << "hidden while the contig shows no graphs";
    }
    pane.ShowAllChromatograms(true);
    for (const ContigRowLane* lane : pane.FragmentLanes()) {
        const contigwin::ContigRow& row = lane->Row();
        EXPECT_EQ(lane->GetTitle(), "\xBB " + row.Fragment().m_name);
        EXPECT_EQ(platform::qt::FromAnsi(lane->GetTitle()),
                  QString::fromUtf8("\u00BB ") + QString::fromStdString(row.Fragment().m_name))
            << "the name column shows a guillemet, not the bytes of one";
        graphs::CChromoAlignmentGraphWnd* traces = TracesUnder(lane);
        ASSERT_NE(traces, nullptr) << lane->GetTitle();
        EXPECT_EQ(traces->GetMolecule(), &row.Fragment());
        EXPECT_TRUE(traces->HasTraceData());
        EXPECT_TRUE(traces->IsReadOnly()) << "the working copy makes every edit";
        EXPECT_EQ(traces->GetStart(), row.Columns().first);
        EXPECT_EQ(traces->GetLeadingBlanks(), row.Columns().leadingBlanks);
        EXPECT_EQ(traces->GetTrailingBlanks(), row.Columns().trailingBlanks);
        EXPECT_EQ(traces->Manager()->HorzScroll().GetScrollStep(), contigwin::kSamplesPerColumn);
    }
    EXPECT_EQ(pane.FragmentLanes().back()->Row().Columns().leadingBlanks, 0);

    // A base deleted where the first read alone covers its column takes that column away: the
    // later reads' traces follow to their new columns and blanks.
    ContigRowLane* moved = LaneOf(2);
    const int start = moved->Row().Columns().first - 1;
    pane.GetCtrl()->SelectPane(LaneOf(1), 0, true);
    pane.SetSelection(100, 101, false);
    pane.DeleteBases();
    EXPECT_EQ(moved->Row().Columns().first, start);
    EXPECT_EQ(TracesUnder(moved)->GetStart(), start);
    EXPECT_EQ(TracesUnder(moved)->GetLeadingBlanks(), start * contigwin::kSamplesPerColumn);
    EXPECT_EQ(TracesUnder(LaneOf(1))->GetTrailingBlanks(),
              LaneOf(1)->Row().Columns().trailingBlanks);

    // The toggle takes the active row's traces alone away; Hide All the rest.
    pane.GetCtrl()->SelectPane(moved, 0, true);
    pane.ToggleActiveChromatogram();
    EXPECT_EQ(TracesUnder(moved), nullptr);
    EXPECT_NE(TracesUnder(LaneOf(1)), nullptr);
    pane.ToggleActiveChromatogram();
    EXPECT_NE(TracesUnder(moved), nullptr) << "back under its own row";
    pane.ShowAllChromatograms(false);
    for (const ContigRowLane* lane : pane.FragmentLanes()) {
        EXPECT_EQ(TracesUnder(lane), nullptr);
    }
}

TEST_F(RowChromatogramsTest, BaseSelectionsAndScrollingStayInStepWithTheColumns) {
    pane.ShowAllChromatograms(true);
    const ContigRowLane* second = LaneOf(2);
    graphs::CChromoAlignmentGraphWnd* traces = TracesUnder(second);
    ASSERT_NE(traces, nullptr);
    pane.GetCtrl()->SelectPane(LaneOf(1), 0, true);

    // Bases selected in a read's traces select their columns and that read's row.
    struct Case {
        int from, to;
        lanes::HalfOpenRange columns;
    };
    const int s = second->Row().Columns().first;
    for (const Case& c :
         {Case{3, 7, {s + 3, s + 8}}, Case{10, 12, {s + 10, s + 13}}, Case{0, 0, {s, s + 1}}}) {
        frame.ranges.clear();
        traces->SetSelection(c.from, c.to, false, true);
        EXPECT_EQ(pane.GetSelection(), c.columns) << c.from << ".." << c.to;
        EXPECT_EQ(pane.ActiveLane(), second);
        ASSERT_FALSE(frame.ranges.empty());
        EXPECT_EQ(frame.ranges.back(), std::make_pair(c.columns.start, c.columns.end));
    }
    traces->SetSelection(-1, -1, false, true);
    EXPECT_EQ(pane.GetSelection().start, pane.GetSelection().end);
    EXPECT_EQ(frame.ranges.back(), std::make_pair(-1, -1));

    // The pane's columns select the bases under them in each read's traces.
    pane.SelectColumns(s + 2, s + 6);
    int first = -1;
    int last = -1;
    traces->GetSelection(&first, &last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(2, 5));

    // The traces scrolled to a column take the control there, and the control's scrolling
    // takes every shown read's traces along.
    traces->ScrollTo(graphs::ScrollCode::ThumbPosition, 20 * contigwin::kSamplesPerColumn);
    EXPECT_EQ(pane.GetCtrl()->GetFirstColumn(), 20);
    pane.GetCtrl()->ScrollToColumn(12);
    for (const ContigRowLane* lane : pane.FragmentLanes()) {
        EXPECT_EQ(TracesUnder(lane)->Manager()->GetFirstVisible(),
                  12 * contigwin::kSamplesPerColumn)
            << lane->GetTitle();
    }
}

// Each shown read's traces stand at the control's first column: the traces' first position is
// that column's, for every read on screen.
void ExpectTracesAtTheColumns(const RowChromatogramsTest& test, const CContigAlignmentView& pane,
                              const std::string& step) {
    const int column = pane.GetCtrl()->GetFirstColumn();
    int onScreen = 0;
    for (const ContigRowLane* lane : pane.FragmentLanes()) {
        const graphs::CChromoAlignmentGraphWnd* traces = test.TracesUnderRow(lane);
        ASSERT_NE(traces, nullptr) << step;
        if (!traces->isVisible()) {
            continue;
        }
        ++onScreen;
        EXPECT_EQ(traces->Manager()->GetFirstVisible(), column * contigwin::kSamplesPerColumn)
            << step << ", " << lane->GetTitle();
    }
    EXPECT_GT(onScreen, 0) << step;
}

TEST_F(RowChromatogramsTest, TracesStayUnderTheirColumnsWhicheverWayTheAlignmentScrolls) {
    pane.resize(900, 260);  // not every read's traces on screen at once
    pane.ShowAllChromatograms(true);
    lanes::CSorlCtrl& ctrl = *pane.GetCtrl();
    QScrollBar* bar = ctrl.HorizontalBar();
    ASSERT_TRUE(bar->isVisible());
    using Slider = QAbstractSlider;
    for (const auto action :
         {Slider::SliderSingleStepAdd, Slider::SliderPageStepAdd, Slider::SliderPageStepAdd,
          Slider::SliderSingleStepSub, Slider::SliderPageStepSub, Slider::SliderToMaximum,
          Slider::SliderPageStepSub, Slider::SliderToMinimum}) {
        bar->triggerAction(action);
        ExpectTracesAtTheColumns(*this, pane, "bar action " + std::to_string(action));
    }
    bar->setSliderPosition(bar->maximum() / 2);
    bar->triggerAction(Slider::SliderMove);
    ExpectTracesAtTheColumns(*this, pane, "thumb dragged");
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}) {
        ctrl.OnKey(key);
        ExpectTracesAtTheColumns(*this, pane, "key " + std::to_string(key));
    }
    // Reads scrolled into view from below stand at the columns too.
    QScrollBar* rows = ctrl.VerticalBar();
    ASSERT_TRUE(rows->isVisible());
    rows->triggerAction(Slider::SliderToMaximum);
    ExpectTracesAtTheColumns(*this, pane, "rows scrolled");
    bar->triggerAction(Slider::SliderPageStepAdd);
    rows->triggerAction(Slider::SliderToMinimum);
    ExpectTracesAtTheColumns(*this, pane, "rows scrolled back after a page");
}

// Long reads of a 3730 sequencer, one after the other: each read's traces paint their curves
// under its row, whatever blanks stand before and after them.
TEST(RowChromatogramsOfLongReads, EveryReadPaintsItsCurvesUnderItsRow) {
    std::vector<std::unique_ptr<CKySeqFrag>> reads;
    reads.push_back(test_support::LoadTraceRead("abi/3730.ab1"));
    reads.push_back(test_support::LoadTraceRead("abi/3730.ab1"));
    std::unique_ptr<CKyContig> contig = ContigOf(std::move(reads));
    CKySeqProject project;
    FrameLog mainFrame;
    FrameLog frame;
    contig_test::InertDocWindow window;
    CContigDoc doc{project, mainFrame};
    doc.SetWindow(&window);
    doc.SetContig(*contig);
    contig_test::NoTopFrames frames;
    CContigAlignmentView pane{doc, &frame, frames, MakeRowChromatogramFactory()};
    pane.resize(900, 400);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    pane.ShowAllChromatograms(true);
    ASSERT_EQ(pane.FragmentLanes().size(), 2u);
    for (const ContigRowLane* lane : pane.FragmentLanes()) {
        const contigwin::RowColumns& columns = lane->Row().Columns();
        pane.GetCtrl()->ScrollToColumn((columns.first + columns.last) / 2);
        QApplication::processEvents();
        auto all = pane.GetCtrl()->Lanes().Group(lanes::GroupOf(lane->LaneStyle()));
        const auto at = std::find(all.begin(), all.end(), lane);
        ASSERT_NE(at + 1, all.end());
        auto* traces = dynamic_cast<graphs::CChromoAlignmentGraphWnd*>(*(at + 1));
        ASSERT_NE(traces, nullptr);
        ASSERT_TRUE(traces->isVisible()) << lane->GetTitle();
        const QImage picture = traces->grab().toImage();
        // Between the working letters above and the called letters below the curves.
        const int below = traces->GetBaseRowRect().bottom() + 4;
        const int above = picture.height() - traces->GetScaleAreaHeight();
        EXPECT_GT(ColouredPixels(picture, QRect(0, below, picture.width(), above - below)),
                  picture.width())
            << lane->GetTitle() << ": curves under the letters";
    }
}

}  // namespace
