// The Graph pane wired to a real Alignment pane through a router that does what the contig
// window's frame does with the panes' notices: over a contig assembled from a forward and a
// reverse mutation read, the arrows painted in their order and strands, the picture and the
// printed page; over a contig laid out by hand, zoom and scrolling, a Ctrl-drag of a read
// followed by the Alignment pane, the chosen read and the selected columns echoed both ways,
// and the reverse complement.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/api/CommandIds.h"
#include "app/api/TopFrames.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/ContigDoc.h"
#include "contigwin/ContigGraphView.h"
#include "platform/Message.h"
#include "platform/draw/RecordingDc.h"
#include "platform/qt/Commands.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"
#include "tests/support/AssembledProject.h"
#include "tests/support/EditQuestionAnswer.h"

using contigwin::CContigAlignmentView;
using contigwin::CContigDoc;
using contigwin::CContigGraphView;
using contigwin::ContigDocWindow;
using contigwin::ContigGraphPane;
using contigwin::ContigRowLane;
using contigwin::kGraphPaneSender;

namespace {

class NoFrames final : public app::TopFrames {
public:
    QWidget* OtherTopFrame() const override { return nullptr; }
};

class NoWindow final : public ContigDocWindow {
public:
    void SetWindowTitle(const std::string&) override {}
    void SetEditable(bool, bool) override {}
    void BringForward() override {}
    void CloseWithoutQuestion() override {}
    QWidget* DialogParent() override { return nullptr; }
};

class QuietSink final : public platform::MessageSink {
public:
    platform::MessageResult Send(platform::Message) override { return 0; }
    void Post(platform::Message) override {}
};

// The frame's router between the two panes, keeping every code it saw.
class PaneRouter final : public platform::MessageSink {
public:
    platform::MessageResult Send(platform::Message m) override {
        if (m.id != notices::kObjectChange) {
            return 0;
        }
        codes.push_back(static_cast<int>(m.wParam));
        if (graph == nullptr || alignment == nullptr) {
            return 1;
        }
        switch (m.wParam) {
            case notices::kPaneItem:
                if (const auto* n = m.Param<notices::PaneItemNotice>()) {
                    n->sender == kGraphPaneSender ? alignment->SelectRowById(n->itemId)
                                                  : graph->MarkFragment(n->itemId);
                }
                break;
            case notices::kColumnRange:
                if (const auto* n = m.Param<notices::ColumnRangeNotice>()) {
                    n->sender == kGraphPaneSender
                        ? alignment->SelectColumns(n->firstColumn, n->secondColumn)
                        : graph->SelectColumns({n->firstColumn, n->secondColumn});
                }
                break;
            case notices::kAlignmentChanged:
                if (const auto* n = m.Param<notices::AlignmentChangeNotice>()) {
                    graph->AlignmentChanged(*n);
                }
                break;
            case notices::kFragmentDrag:
                if (const auto* n = m.Param<notices::FragmentDragNotice>()) {
                    drags.push_back(*n);
                    alignment->SelectColumns(n->newFirstColumn, n->newLastColumn + 1);
                }
                break;
            case notices::kFragmentMove:
                if (const auto* n = m.Param<notices::FragmentMoveRequest>()) {
                    moves.push_back(*n);
                    EXPECT_TRUE(alignment->MoveFragment(n->key, n->offset).ok());
                }
                break;
            case notices::kFragmentReverse:
                if (const auto* n = m.Param<notices::FragmentReverseRequest>()) {
                    EXPECT_TRUE(alignment->ReverseFragment(n->key).ok());
                }
                break;
            default:
                break;
        }
        return 1;
    }
    void Post(platform::Message m) override { Send(std::move(m)); }

    std::vector<int> codes;
    std::vector<notices::FragmentDragNotice> drags;
    std::vector<notices::FragmentMoveRequest> moves;
    ContigGraphPane* graph = nullptr;
    CContigAlignmentView* alignment = nullptr;
};

// The two panes over a document, wired through the router.
class GraphPaneFixture : public ::testing::Test {
protected:
    void Open(CKySeqProject& project, CKyContig& contig) {
        doc = std::make_unique<CContigDoc>(project, mainFrame);
        doc->SetWindow(&window);
        doc->SetContig(contig);
        alignment = std::make_unique<CContigAlignmentView>(*doc, &router, frames);
        pane = std::make_unique<CContigGraphView>(*doc, router, frames);
        router.graph = pane.get();
        router.alignment = alignment.get();
        alignment->resize(600, 200);
        pane->resize(600, 400);
        alignment->show();
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
        router.codes.clear();
    }

    const CKyContig& Contig() const { return doc->Copy().Contig(); }
    contigwin::CContigGraph& Graph() { return pane->Graph(); }

    ContigRowLane* LaneOf(notices::FragmentKey key) const {
        for (ContigRowLane* lane : alignment->FragmentLanes()) {
            if (lane->Row().Key() == key) {
                return lane;
            }
        }
        return nullptr;
    }

    static QPoint Centre(const CRect& r) {
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion;
    NoFrames frames;
    NoWindow window;
    QuietSink mainFrame;
    PaneRouter router;
    std::unique_ptr<CContigDoc> doc;
    std::unique_ptr<CContigAlignmentView> alignment;
    std::unique_ptr<CContigGraphView> pane;
};

// A contig of three reads laid out by hand, long enough to zoom into.
class ContigGraphViewTest : public GraphPaneFixture {
protected:
    void SetUp() override { Open(project, *contig); }

    CKySeqProject project;
    std::unique_ptr<CKyContig> contig = contig_test::ThreeReadGraphContig();
};

// The contig assembled from the first patient's forward and reverse read.
class ContigGraphRealContigTest : public GraphPaneFixture {
protected:
    static void SetUpTestSuite() { assembled = test_support::AssembleFirstMutationReads(2); }
    static void TearDownTestSuite() { assembled.reset(); }

    void SetUp() override {
        ASSERT_NE(assembled, nullptr);
        CKyContig* contig = test_support::FirstAssembledContig(*assembled);
        ASSERT_NE(contig, nullptr);
        ASSERT_EQ(contig->m_placements.size(), 2u);
        Open(assembled->project(), *contig);
    }

    static inline std::unique_ptr<test_support::AssembledProject> assembled;
};

TEST_F(ContigGraphRealContigTest, ArrowsStandInPlacementOrderPointingAlongTheirStrands) {
    const auto& placements = Contig().m_placements;
    ASSERT_NE(placements[0]->IsReversed(), placements[1]->IsReversed());
    const QImage image = Graph().grab().toImage();
    const auto& rows = Graph().Rows();
    ASSERT_EQ(rows.size(), 2u);
    // The first placement's row is the lowest, and its read the chosen one.
    EXPECT_GT(rows[0].arrow.top, rows[1].arrow.bottom);
    EXPECT_TRUE(rows[0].selected);
    EXPECT_FALSE(rows[1].selected);
    const QColor background = image.pixelColor(2, 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const contigwin::GraphRow& row = rows[i];
        SCOPED_TRACE(i);
        ASSERT_TRUE(row.visible);
        EXPECT_EQ(row.key, placements[i]->m_key);
        EXPECT_EQ(row.style.reversed, placements[i]->IsReversed());
        const CRect& r = row.arrow;
        // Its length follows the columns it covers.
        const double columns = placements[i]->m_end - placements[i]->m_start + 1;
        EXPECT_NEAR(r.Width(), columns * Graph().ColumnWidth(), 2.0);
        // Filled in the middle; the corner beside the head is left as background.
        EXPECT_NE(image.pixelColor(Centre(r).x(), Centre(r).y()), background);
        const QPoint headSide =
            row.style.reversed ? QPoint(r.left, r.top) : QPoint(r.right - 1, r.top);
        const QPoint tailSide =
            row.style.reversed ? QPoint(r.right - 3, r.top + 1) : QPoint(r.left + 1, r.top + 1);
        EXPECT_EQ(image.pixelColor(headSide), background);
        EXPECT_NE(image.pixelColor(tailSide), background);
        // The description stands above the arrow.
        EXPECT_FALSE(row.description.empty());
    }
}

TEST_F(ContigGraphViewTest, ZoomScrollAndCtrlDragFollowedByTheAlignmentPane) {
    // Zoomed in so that a few pixels are a column: the bar under the strip scrolls both.
    const double fitWidth = Graph().ColumnWidth();
    for (int i = 0; i < 4; ++i) {
        pane->Zoom(true, false);
    }
    EXPECT_NEAR(Graph().ColumnWidth(), fitWidth * 1.25 * 1.25 * 1.25 * 1.25, 1e-9);
    ASSERT_TRUE(pane->ScrollBar().isVisible());
    pane->ScrollBar().setValue(50);
    EXPECT_EQ(Graph().Visible().first, 50);
    pane->ScrollBar().setValue(0);
    EXPECT_EQ(Graph().Visible().first, 0);
    const contigwin::GraphRow row = Graph().Rows()[1];
    ContigRowLane* moved = LaneOf(row.key);
    ContigRowLane* other = LaneOf(Graph().Rows()[0].key);
    ASSERT_NE(moved, nullptr);
    const int before = moved->GetStart() - other->GetStart();
    const QPoint grab = Centre(row.arrow);
    const int step = static_cast<int>(Graph().ColumnWidth() * 6 + 0.5);
    QTest::mousePress(&Graph(), Qt::LeftButton, Qt::ControlModifier, grab);
    ASSERT_TRUE(Graph().IsDraggingFragment());
    QTest::mouseMove(&Graph(), grab - QPoint(step, 0));
    ASSERT_TRUE(pane->GetDragPosition().has_value());
    QTest::mouseRelease(&Graph(), Qt::LeftButton, Qt::ControlModifier, grab - QPoint(step, 0));

    ASSERT_FALSE(router.drags.empty());
    ASSERT_EQ(router.moves.size(), 1u);
    const notices::FragmentDragNotice& drag = router.drags.back();
    EXPECT_LT(drag.shift, 0);
    EXPECT_EQ(router.moves.front().key, row.key);
    EXPECT_EQ(router.moves.front().offset, drag.shift);
    // Code 5 before code 6.
    const auto five = std::find(router.codes.begin(), router.codes.end(), notices::kFragmentDrag);
    const auto six = std::find(router.codes.begin(), router.codes.end(), notices::kFragmentMove);
    EXPECT_LT(five, six);
    // The Alignment pane moved the read, and the graph followed its notice.
    EXPECT_EQ(moved->GetStart() - other->GetStart(), before + drag.shift);
    const CKySeqFragPos* p = Contig().FindPlacementByKey(row.key);
    const CKySeqFragPos* q = Contig().FindPlacementByKey(Graph().Rows()[0].key);
    EXPECT_EQ(p->m_start - q->m_start, before + drag.shift);
    EXPECT_FALSE(Graph().IsTracking());

    // Escape during a drag leaves the read where it is.
    const std::size_t movesBefore = router.moves.size();
    QTest::mousePress(&Graph(), Qt::LeftButton, Qt::ControlModifier,
                      Centre(Graph().Rows()[1].arrow));
    QTest::keyClick(&Graph(), Qt::Key_Escape);
    EXPECT_FALSE(Graph().IsTracking());
    ASSERT_EQ(router.moves.size(), movesBefore + 1);
    EXPECT_EQ(router.moves.back().offset, 0);
    EXPECT_EQ(moved->GetStart() - other->GetStart(), before + drag.shift);
    // Letting the button go afterwards moves nothing.
    QTest::mouseRelease(&Graph(), Qt::LeftButton, Qt::ControlModifier,
                        Centre(Graph().Rows()[1].arrow));
    EXPECT_EQ(router.moves.size(), movesBefore + 1);

    // Zoomed in on the rows, the bar beside the graph scrolls them: at its top the lowest row
    // has gone below the graph.
    ASSERT_FALSE(Graph().VerticalBar().isEnabled());
    while (pane->CanZoom(true, true)) {
        pane->Zoom(true, true);
    }
    EXPECT_GE(Graph().ArrowHeight(), contigwin::kThickestArrow);
    ASSERT_TRUE(Graph().VerticalBar().isEnabled());
    EXPECT_TRUE(Graph().Rows()[0].visible);
    Graph().VerticalBar().setValue(0);
    EXPECT_FALSE(Graph().Rows()[0].visible);
    EXPECT_TRUE(Graph().Rows()[1].visible);

    // Fit to Screen shows every column and row again.
    pane->FitToScreen();
    EXPECT_TRUE(Graph().Rows()[0].visible);
    EXPECT_FALSE(Graph().VerticalBar().isEnabled());
    EXPECT_EQ(Graph().Visible().first, 0);
    EXPECT_EQ(Graph().Visible().last, Graph().Length());
    EXPECT_FALSE(pane->ScrollBar().isVisible());
}

TEST_F(ContigGraphViewTest, ChosenReadAndSelectedColumnsAreEchoedBothWays) {
    // A click on the other read chooses it here and in the Alignment pane.
    const contigwin::GraphRow second = Graph().Rows()[1];
    QTest::mouseClick(&Graph(), Qt::LeftButton, Qt::NoModifier, Centre(second.arrow));
    EXPECT_TRUE(Graph().Rows()[1].selected);
    EXPECT_FALSE(Graph().Rows()[0].selected);
    ASSERT_NE(alignment->ActiveLane(), nullptr);
    EXPECT_EQ(alignment->ActiveLane()->Row().Key(), second.key);
    // The Alignment pane chooses the first read: the graph marks it.
    alignment->SelectRowById(Graph().Rows()[0].itemId);
    EXPECT_TRUE(Graph().Rows()[0].selected);
    EXPECT_FALSE(Graph().Rows()[1].selected);

    // Columns dragged over in the graph are selected in the Alignment pane and the strip.
    const int y = 4;
    QTest::mousePress(&Graph(), Qt::LeftButton, Qt::NoModifier, QPoint(100, y));
    QTest::mouseMove(&Graph(), QPoint(200, y));
    QTest::mouseRelease(&Graph(), Qt::LeftButton, Qt::NoModifier, QPoint(200, y));
    const auto [first, end] = Graph().GetSelection();
    ASSERT_LT(first, end);
    EXPECT_EQ(alignment->GetSelection().start, first);
    EXPECT_EQ(alignment->GetSelection().end, end);
    EXPECT_EQ(pane->Strip().Selection(), std::make_pair(first, end - 1));

    // Columns 10..20 selected in the Alignment pane are selected in the graph and the strip.
    alignment->SelectColumns(10, 21);
    EXPECT_EQ(Graph().GetSelection(), std::make_pair(10, 21));
    EXPECT_EQ(pane->Strip().Selection(), std::make_pair(10, 20));

    // Columns 30..40 dragged over in the strip: the graph takes them with its end exclusive,
    // and through the frame the Alignment pane.
    const auto stripX = [this](int column) {
        return QPoint(4 + static_cast<int>(column * Graph().ColumnWidth()), 10);
    };
    QTest::mousePress(&pane->Strip(), Qt::LeftButton, Qt::NoModifier, stripX(30));
    QTest::mouseMove(&pane->Strip(), stripX(40));
    QTest::mouseRelease(&pane->Strip(), Qt::LeftButton, Qt::NoModifier, stripX(40));
    EXPECT_EQ(pane->Strip().Selection(), std::make_pair(30, 40));
    EXPECT_EQ(Graph().GetSelection(), std::make_pair(30, 41));
    EXPECT_EQ(alignment->GetSelection().start, 30);
    EXPECT_EQ(alignment->GetSelection().end, 41);
}

TEST_F(ContigGraphViewTest, ReverseComplementGoesThroughTheAlignmentPane) {
    platform::qt::CommandActions actions(
        platform::qt::CommandRouter(
            [this] { return std::vector<const platform::qt::CommandTarget*>{pane->Commands()}; }),
        pane.get());
    actions.Add(app::cmd::kReverseComplementFragment, QString());
    const bool wasReversed = Contig().m_placements[0]->IsReversed();
    EXPECT_TRUE(actions.StateOf(app::cmd::kReverseComplementFragment).enabled);
    EXPECT_EQ(actions.StateOf(app::cmd::kReverseComplementFragment).checked, wasReversed);
    actions.Run(app::cmd::kReverseComplementFragment);
    EXPECT_NE(std::count(router.codes.begin(), router.codes.end(), notices::kFragmentReverse), 0);
    EXPECT_NE(Contig().m_placements[0]->IsReversed(), wasReversed);
    EXPECT_NE(Graph().Rows()[0].style.reversed, wasReversed);
    // Undo in the Alignment pane turns it back, and the graph follows.
    alignment->Undo();
    EXPECT_EQ(Graph().Rows()[0].style.reversed, wasReversed);
}

TEST_F(ContigGraphViewTest, WeightStripFollowsTheAlignment) {
    const contigwin::ContigWeights& weights = pane->Strip().Weights();
    ASSERT_EQ(weights.Values().size(), Contig().m_consensus.size());
    // Where two reads agree with the consensus the weight is the table's +10.
    EXPECT_EQ(weights.Value(50), 10.0);
    // A move that lengthens the consensus: the strip grows and computes the new columns.
    ASSERT_TRUE(alignment->MoveFragment(3, 20).ok());
    ASSERT_EQ(weights.Values().size(), Contig().m_consensus.size());
    EXPECT_EQ(weights.Value(static_cast<int>(Contig().m_consensus.size()) - 1), 10.0);
    // The graph's last arrow ends at the new last column.
    EXPECT_EQ(Graph().Length(), static_cast<int>(Contig().m_consensus.size()));
}

TEST_F(ContigGraphRealContigTest, PictureAndPrintedPage) {
    // Copy needs selected columns.
    EXPECT_FALSE(pane->PictureMimeData(true).ok());
    auto whole = pane->PictureMimeData(false);
    ASSERT_TRUE(whole.ok());
    const QMimeData& data = *whole.value();
    ASSERT_TRUE(data.hasFormat("image/svg+xml"));
    ASSERT_TRUE(data.hasFormat("image/png"));
    const QImage png = QImage::fromData(data.data("image/png"), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), pane->size());
    // The weight strip's green line is in the lower quarter, the arrows above it.
    bool green = false;
    for (int y = png.height() * 3 / 4; y < png.height() && !green; ++y) {
        for (int x = 0; x < png.width() && !green; ++x) {
            green = png.pixelColor(x, y) == QColor(0, 128, 0);
        }
    }
    EXPECT_TRUE(green);
    const std::string svg = data.data("image/svg+xml").toStdString();
    EXPECT_NE(svg.find(Graph().Rows()[0].description.substr(0, 6)), std::string::npos);

    Graph().SetSelection(10, 60, true);
    EXPECT_TRUE(pane->PictureMimeData(true).ok());

    // The page: the time and the title over a rule, then the graph.
    platform::RecordingDc dc;
    pane->DrawPage(dc, {0, 0, 4000, 3000});
    const std::vector<std::string> texts = dc.Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_TRUE(texts[0].find("AM") != std::string::npos ||
                texts[0].find("PM") != std::string::npos)
        << texts[0];
    EXPECT_EQ(texts[1], doc->GetTitle());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1"), texts.end());

    QTemporaryDir dir;
    const std::string path = dir.filePath("graph.pdf").toStdString();
    const platform::Result<int> pages = pane->PrintToPdf(path);
    ASSERT_TRUE(pages.ok()) << pages.reason();
    EXPECT_EQ(pages.value(), 1);
    std::ifstream pdf(path, std::ios::binary);
    std::string head(4, '\0');
    pdf.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
}

}  // namespace
