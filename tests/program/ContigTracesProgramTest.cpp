// What the contig window draws with its reads' chromatograms shown, as a user meets it: the
// twenty mutation reads from the command line assembled from the explorer, the contig opened
// from the explorer's list, Show All Chromatograms.

#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/ContigGraph.h"
#include "contigwin/ContigGraphView.h"
#include "contigwin/frame/ContigFrame.h"
#include "contigwin/model/ContigRow.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/peaks/FragCallFrame.h"
#include "graphs/chrom/ChromoAlignmentGraphWnd.h"
#include "graphs/chrom/model/ChromMath.h"
#include "graphs/chrom/model/ChromoGraphDataManager.h"
#include "graphs/framework/DataManagerWnd.h"
#include "lanes/SorlCtrl.h"
#include "lanes/model/LaneList.h"
#include "platform/draw/RecordingDc.h"
#include "platform/print/PrintJob.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"

using contigwin::CContigAlignmentView;
using contigwin::CContigFrame;
using contigwin::ContigRowLane;

namespace {

namespace cmd = app::cmd;

// A trace's peak may stand this far from the middle of its column's letter.
constexpr int kPeakTolerance = 2;
// The peaks of fewer columns than this tell nothing.
constexpr std::size_t kLeastPeaks = 10;
// The band of called-base letters at the foot of a read's traces, in pixels.
constexpr int kCalledLettersBand = 24;
// Pixels darker than this are ink of a letter; a dash is at most this high.
constexpr int kInkGray = 235;
constexpr int kDashHeight = 3;
// A graph's rows are tight when a description has fewer pixels than this over its arrow; a
// description that can be read has its letters' dark strokes at least this high, in the band
// over its arrow.
constexpr int kTightRows = 12;
constexpr int kTightGraphHeight = 335;
constexpr int kReadableLabel = 6;
constexpr int kLabelBand = 16;
constexpr int kTextGray = 90;
// A printed page of 210 x 297 mm at 254 dots per inch: a device unit is a tenth of a millimetre.
constexpr int kPageDpi = 254;
constexpr int kPageWidth = 210;
constexpr int kPageHeight = 297;
// The wheel is turned at pointer heights this far apart.
constexpr int kWheelHeightStep = 10;

// The dark pixels of a letter in a band of a picture: where their middle stands and how high
// they reach (a gap's dash is low).
struct Ink {
    int middle = -1;  // -1: no letter
    int height = 0;
};

Ink InkOf(const QImage& picture, const QRect& band) {
    long sum = 0;
    int n = 0;
    int top = band.bottom();
    int bottom = band.top();
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            if (qGray(picture.pixel(x, y)) < kInkGray) {
                sum += x;
                ++n;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return n < 2 ? Ink{} : Ink{static_cast<int>(sum / n), bottom - top + 1};
}

bool IsDash(const Ink& ink) {
    return ink.middle >= 0 && ink.height <= kDashHeight;
}

// The x of the highest pixel of a trace's colour in a band of a picture; -1 without any.
int PeakX(const QImage& picture, const QRect& band, COLORREF color) {
    const auto near = [color](QRgb p) {
        return std::abs(qRed(p) - static_cast<int>(color & 0xFF)) +
                   std::abs(qGreen(p) - static_cast<int>((color >> 8) & 0xFF)) +
                   std::abs(qBlue(p) - static_cast<int>((color >> 16) & 0xFF)) <
               90;
    };
    for (int y = band.top(); y <= band.bottom(); ++y) {
        long sum = 0;
        int n = 0;
        for (int x = band.left(); x <= band.right(); ++x) {
            if (near(picture.pixel(x, y))) {
                sum += x;
                ++n;
            }
        }
        if (n > 0) {
            return static_cast<int>(sum / n);
        }
    }
    return -1;
}

class ContigTraces : public ::testing::Test {
protected:
    static constexpr int kPaneHeight = 420;

    void SetUp() override {
        explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer, nullptr);
        window_ = program_test::AssembleAndOpenContig(application_, *explorer);
        ASSERT_NE(window_, nullptr);
        QMdiArea* area = application_.Frame()->MdiArea();
        ASSERT_EQ(area->subWindowList().size(), 1);
        sub_ = area->subWindowList()[0];
        ASSERT_GE(Pane().FragmentLanes().size(), 18u);
        window_->ActivatePane(contigwin::ContigView::Pane::alignment);
        ASSERT_TRUE(window_->Actions().Run(cmd::kShowAllChromatograms));
        QApplication::processEvents();
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    CContigAlignmentView& Pane() const { return window_->Alignment(); }
    lanes::CSorlCtrl& Ctrl() const { return *Pane().GetCtrl(); }

    // The window made as wide as it takes for the alignment pane to be `width` pixels wide, and
    // high enough for a few reads with their traces.
    void SetPaneWidth(int width) {
        for (int i = 0; i < 4 && (Pane().width() != width || Pane().height() < kPaneHeight); ++i) {
            sub_->resize(sub_->width() + width - Pane().width(),
                         sub_->height() + std::max(0, kPaneHeight - Pane().height()));
            QApplication::processEvents();
        }
        ASSERT_EQ(Pane().width(), width);
    }

    // The lane right under the row's lane, when it is a chromatogram.
    graphs::CChromoAlignmentGraphWnd* TracesUnder(const ContigRowLane* row) const {
        const auto all = Ctrl().Lanes().Group(lanes::GroupOf(row->LaneStyle()));
        const auto at = std::find(all.begin(), all.end(), row);
        return at == all.end() || at + 1 == all.end()
                   ? nullptr
                   : dynamic_cast<graphs::CChromoAlignmentGraphWnd*>(*(at + 1));
    }

    // A picture of the alignment as the user sees it.
    QImage Picture() const {
        QApplication::processEvents();
        return Ctrl().grab().toImage();
    }

    // For every whole column on screen where the read's row shows A, C, G or T: how far the top
    // of that base's trace in the column stands from the middle of the row's letter, in pixels.
    // Empty unless the row and its traces are on screen whole.
    std::vector<int> PeakOffsets(const QImage& picture, const ContigRowLane& row) const {
        const graphs::CChromoAlignmentGraphWnd* traces = TracesUnder(&row);
        const QRect data = Ctrl().DataRect();
        if (traces == nullptr || !row.isVisible() || !traces->isVisible() ||
            !data.contains(row.geometry()) || !data.contains(traces->geometry())) {
            return {};
        }
        const int z = static_cast<int>(Ctrl().View().GetScale());
        const int f = Ctrl().GetFirstColumn();
        const contigwin::RowColumns& columns = row.Row().Columns();
        const std::string_view text = row.GetText();
        const int curvesTop = traces->y() + traces->GetBaseRowRect().bottom() + 2;
        const int curvesBottom = traces->geometry().bottom() - kCalledLettersBand;
        std::vector<int> offsets;
        for (int c = std::max(f, columns.first);
             c <= std::min(f + Ctrl().View().GetVisibleColumns() - 1, columns.last); ++c) {
            const char letter = text[static_cast<std::size_t>(c - columns.first)];
            if (std::string_view("ACGT").find(letter) == std::string_view::npos) {
                continue;
            }
            const int left = data.left() + Ctrl().View().GetDataMargin() + (c - f) * z;
            const int middle = InkOf(picture, QRect(left, row.y(), z, row.height())).middle;
            const int peak = PeakX(picture, QRect(left, curvesTop, z, curvesBottom - curvesTop),
                                   graphs::chrom::TraceColor(letter));
            if (middle >= 0 && peak >= 0) {
                offsets.push_back(peak - middle);
            }
        }
        return offsets;
    }

    // Every read on screen whole has its traces' peaks under its letters, column for column.
    void ExpectPeaksUnderTheLetters(const std::string& step) const {
        const QImage picture = Picture();
        int reads = 0;
        for (const ContigRowLane* row : Pane().FragmentLanes()) {
            std::vector<int> offsets = PeakOffsets(picture, *row);
            if (offsets.size() < kLeastPeaks) {
                continue;
            }
            ++reads;
            std::nth_element(offsets.begin(), offsets.begin() + offsets.size() / 2, offsets.end());
            EXPECT_LE(std::abs(offsets[offsets.size() / 2]), kPeakTolerance)
                << step << ", " << row->GetTitle() << ": the middle offset of " << offsets.size()
                << " columns";
        }
        EXPECT_GT(reads, 0) << step << ": no read on screen whole";
    }

    // Every read on screen whole shows the letters of its traces' row under the letters of its
    // own row, column for column: each a letter or a gap's dash in both, at the same place.
    void ExpectLettersInStep(const std::string& step) const {
        const QImage picture = Picture();
        const QRect data = Ctrl().DataRect();
        const int z = static_cast<int>(Ctrl().View().GetScale());
        const int f = Ctrl().GetFirstColumn();
        int reads = 0;
        for (const ContigRowLane* row : Pane().FragmentLanes()) {
            const graphs::CChromoAlignmentGraphWnd* traces = TracesUnder(row);
            if (traces == nullptr || !row->isVisible() || !traces->isVisible() ||
                !data.contains(row->geometry()) || !data.contains(traces->geometry())) {
                continue;
            }
            const contigwin::RowColumns& columns = row->Row().Columns();
            const QRect letters = traces->GetBaseRowRect().translated(traces->pos());
            int compared = 0;
            for (int c = std::max(f, columns.first);
                 c <= std::min(f + Ctrl().View().GetVisibleColumns() - 1, columns.last); ++c) {
                const int left = data.left() + Ctrl().View().GetDataMargin() + (c - f) * z;
                // A row's edges may carry the separators' lines.
                const Ink above = InkOf(picture, QRect(left, row->y() + 1, z, row->height() - 2));
                const Ink below =
                    InkOf(picture, QRect(left, letters.top() + 1, z, letters.height() - 2));
                ++compared;
                EXPECT_EQ(IsDash(above), IsDash(below))
                    << step << ", " << row->GetTitle() << ", column " << c;
                EXPECT_NEAR(above.middle, below.middle, kPeakTolerance)
                    << step << ", " << row->GetTitle() << ", column " << c;
            }
            reads += compared >= Ctrl().View().GetVisibleColumns() / 2 ? 1 : 0;
        }
        EXPECT_GT(reads, 0) << step << ": no read on screen whole";
    }

    // Each shown read's traces on screen start at the control's first column.
    void ExpectTracesAtTheFirstColumn(const std::string& step) const {
        const int column = Ctrl().GetFirstColumn();
        for (const ContigRowLane* row : Pane().FragmentLanes()) {
            const graphs::CChromoAlignmentGraphWnd* traces = TracesUnder(row);
            if (traces != nullptr && traces->isVisible()) {
                EXPECT_EQ(traces->Manager()->GetFirstVisible(),
                          column * contigwin::kSamplesPerColumn)
                    << step << ", " << row->GetTitle();
            }
        }
    }

    // The row and its traces at the top of the scrolling rows.
    void RowToTop(const ContigRowLane* row) {
        Ctrl().OnVScroll(lanes::kThumbPosition, Ctrl().Lanes().IndexInGroup(row));
        QApplication::processEvents();
    }

    // The read whose row reaches furthest right.
    ContigRowLane* LastEndingRow() const {
        const auto& rows = Pane().FragmentLanes();
        return *std::max_element(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
            return a->Row().Columns().last < b->Row().Columns().last;
        });
    }

    // A key typed where the keyboard sends it: the focused pane of the window.
    void Type(Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr || !Pane().isAncestorOf(target)) {
            target = &Pane();
        }
        QTest::keyClick(target, key);
    }

    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(program_test::MutationReads())};
    QMdiSubWindow* sub_ = nullptr;
    CContigFrame* window_ = nullptr;
};

// After each way to the right end of the alignment, at every width of the pane, each read's
// traces stand in their columns: the bar's To Maximum, End typed in the row that ends last and
// Right typed into the pane, and a drag past the pane's right edge that scrolls the alignment by
// itself.
TEST_F(ContigTraces, StandInTheirColumnsAtTheRightEndAtEveryWidth) {
    // How long an auto-scrolling drag may stand still before it counts as stopped.
    constexpr qint64 kStandingStillMs = 5000;
    ContigRowLane* row = LastEndingRow();
    struct Action {
        const char* name;
        std::function<void()> run;
    };
    const int length = Ctrl().GetLength();
    const std::vector<Action> actions = {
        {"To Maximum on the bar",
         [this] {
             Ctrl().ScrollToColumn(0);
             Ctrl().HorizontalBar()->triggerAction(QAbstractSlider::SliderToMaximum);
         }},
        {"End typed in the row that ends last",
         [this, row] {
             Ctrl().ScrollToColumn(0);
             Ctrl().SelectPane(row, 0, true);
             Type(Qt::Key_End);
         }},
        {"Right typed",
         [this, length] {
             Ctrl().ScrollToColumn(length - Ctrl().View().GetVisibleColumns() - 5);
             for (int i = 0; i < 8; ++i) {
                 Type(Qt::Key_Right);
             }
         }},
        {"a drag past the right edge",
         [this, row, length] {
             Ctrl().ScrollToColumn(length - Ctrl().View().GetVisibleColumns() - 30);
             const QPoint inside(row->width() / 2, row->height() / 2);
             QTest::mousePress(row, Qt::LeftButton, {}, inside);
             const QPoint outside(row->width() + 40, inside.y());
             QMouseEvent move(QEvent::MouseMove, outside, row->mapToGlobal(outside), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(row, &move);
             // The drag scrolls a column at each tick of its timer: wait while it goes on
             // scrolling, however slowly the machine runs the ticks, and stop waiting once it
             // has stood still for a while short of the end.
             QElapsedTimer still;
             still.start();
             int first = Ctrl().GetFirstColumn();
             while (Ctrl().GetFirstColumn() < length - Ctrl().View().GetVisibleColumns() &&
                    still.elapsed() < kStandingStillMs) {
                 QApplication::processEvents();
                 if (Ctrl().GetFirstColumn() != first) {
                     first = Ctrl().GetFirstColumn();
                     still.restart();
                 }
             }
             QTest::mouseRelease(row, Qt::LeftButton, {}, outside);
             Pane().ClearSelection(true);
         }},
    };
    for (const int width : {500, 600, 700, 800, 900, 1000, 1100, 1200}) {
        SetPaneWidth(width);
        RowToTop(row);
        for (const Action& action : actions) {
            const std::string step = std::to_string(width) + " px, " + action.name;
            action.run();
            ASSERT_EQ(Ctrl().GetFirstColumn(), length - Ctrl().View().GetVisibleColumns()) << step;
            ExpectTracesAtTheFirstColumn(step);
            ExpectLettersInStep(step);
        }
    }
}

// Call Secondary Peaks on a read of the contig, whose window holds the traces shown as a change
// of its own: No to the lock's question reloads the window, and the peaks the tool's OK writes
// reload it again after their notice. Each time its rows are made anew, and nothing follows the
// selection into the traces of the rows it had (under the sanitizers, a read of freed memory).
TEST_F(ContigTraces, AReloadMakesTheRowsAndTracesAnew) {
    explorer::CExplorerFrame* explorer = program_test::ExplorerOf(application_);
    ASSERT_NE(explorer, nullptr);
    const std::size_t rows = Pane().FragmentLanes().size();
    const test_support::MessageBoxAnswer no(QMessageBox::No);
    explorer->ShowMainSet();
    program_test::ShowList(*explorer);
    ASSERT_TRUE(program_test::RunOnRows(*explorer, {0}, cmd::kCallPeaks));
    auto* peaks = program_test::OpenToolWindow<explorer::FragCallFrame>();
    ASSERT_NE(peaks, nullptr);
    EXPECT_EQ(Pane().FragmentLanes().size(), rows);
    ASSERT_TRUE(peaks->Actions().Run(cmd::kToolOk));
    ASSERT_TRUE(program_test::RunMainLoopUntil(
        [] { return program_test::OpenToolWindow<explorer::FragCallFrame>() == nullptr; }));
    ASSERT_EQ(no.shown.size(), 2u);
    EXPECT_NE(no.shown[1].text.find("will be reloaded"), std::string::npos) << no.shown[1].text;
    EXPECT_EQ(Pane().FragmentLanes().size(), rows);
    Picture();
}

// The letters of a read's row stand over the peaks of its traces, wherever the alignment shows.
TEST_F(ContigTraces, RowLettersStandOverTheirPeaks) {
    SetPaneWidth(900);
    for (const int column : {60, 200, 350, 500}) {
        Ctrl().ScrollToColumn(column);
        const auto& rows = Pane().FragmentLanes();
        RowToTop(*std::find_if(rows.begin(), rows.end(), [column](const ContigRowLane* row) {
            return row->Row().Columns().first <= column && column + 10 <= row->Row().Columns().last;
        }));
        ExpectPeaksUnderTheLetters("column " + std::to_string(column));
        ExpectLettersInStep("column " + std::to_string(column));
    }
}

// Where lines drawn down whole lanes (the marks of the selected columns and of the insertion
// point) stand in a picture of the control: for each lane of the scrolling rows on screen whole,
// other than a selected row (whose selected columns stand inverted), the x of each such line.
std::vector<std::pair<const lanes::CScrollWnd*, std::vector<int>>> MarkLines(
    const QImage& picture, const lanes::CSorlCtrl& ctrl) {
    std::vector<std::pair<const lanes::CScrollWnd*, std::vector<int>>> found;
    const QRect data = ctrl.DataRect();
    for (const lanes::CScrollWnd* lane : ctrl.Lanes().Group(lanes::kGroupScrolling)) {
        const QRect r = lane->geometry();
        if (!lane->isVisible() || lane->IsSelected() || !data.contains(r) || r.height() < 4) {
            continue;
        }
        const QRgb background = picture.pixel(r.left() + 1, r.top() + 1);
        std::vector<int> lines;
        for (int x = r.left() + ctrl.View().GetDataMargin(); x <= r.right(); ++x) {
            int marked = 0;
            for (int y = r.top() + 1; y < r.bottom(); ++y) {
                marked += picture.pixel(x, y) != background ? 1 : 0;
            }
            if (marked >= (r.height() - 2) * 9 / 10) {
                lines.push_back(x);
            }
        }
        found.push_back({lane, lines});
    }
    return found;
}

// The marks of the selected columns and of the insertion point stand at their columns in every
// row and under it in every read's traces, go with their columns when the alignment scrolls, and
// go when the selection does; no read's letters keep a selection that went.
TEST_F(ContigTraces, MarksStandAtTheirColumnsAndGoWithThem) {
    SetPaneWidth(900);
    const auto& rows = Pane().FragmentLanes();
    ContigRowLane* row = rows.front();
    RowToTop(row);
    Ctrl().ScrollToColumn(100);
    QApplication::processEvents();
    const int z = static_cast<int>(Ctrl().View().GetScale());
    // The x of a column's left edge in the control, and of its middle in a row.
    const auto edge = [&](int column) {
        return Ctrl().DataRect().left() + Ctrl().View().GetDataMargin() +
               (column - Ctrl().GetFirstColumn()) * z;
    };
    const auto middle = [&](int column) {
        return QPoint(edge(column) - Ctrl().DataRect().left() + z / 2, row->height() / 2);
    };
    const auto expectMarksAt = [&](const std::vector<int>& xs, const std::string& step) {
        const auto found = MarkLines(Picture(), Ctrl());
        EXPECT_GE(found.size(), 4u) << step;
        for (const auto& [lane, lines] : found) {
            EXPECT_EQ(lines, xs) << step << ", " << lane->GetTitle() << " (" << lane->height()
                                 << " px high)";
        }
    };
    // Dragged over columns 110 to 118 by way of 122: a mark at each end of the selection.
    QTest::mousePress(row, Qt::LeftButton, {}, middle(110));
    for (const int column : {114, 122, 118}) {
        QMouseEvent move(QEvent::MouseMove, middle(column), row->mapToGlobal(middle(column)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &move);
    }
    QTest::mouseRelease(row, Qt::LeftButton, {}, middle(118));
    ASSERT_EQ(Pane().GetSelection(), (lanes::HalfOpenRange{110, 118}));
    expectMarksAt({edge(110), edge(118)}, "columns 110 to 118 selected");
    // Scrolled far to the right, the selected columns and their marks are off screen.
    Ctrl().HorizontalBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_GT(Ctrl().GetFirstColumn(), 600);
    expectMarksAt({}, "scrolled to the end");
    // Back, and a click in another row: one mark where the letters would go in, and no read
    // keeps its bases of the old selection selected.
    Ctrl().ScrollToColumn(100);
    ContigRowLane* other = rows[1];
    QTest::mouseClick(other, Qt::LeftButton, {}, middle(130));
    ASSERT_EQ(Pane().GetSelection(), (lanes::HalfOpenRange{130, 130}));
    expectMarksAt({edge(130)}, "a click at column 130");
    const QImage picture = Picture();
    for (const ContigRowLane* read : rows) {
        const graphs::CChromoAlignmentGraphWnd* traces = TracesUnder(read);
        if (traces == nullptr || !traces->isVisible() ||
            !Ctrl().DataRect().contains(traces->geometry())) {
            continue;
        }
        const QRect letters = traces->GetBaseRowRect().translated(traces->pos());
        int dark = 0;
        for (int y = letters.top(); y <= letters.bottom(); ++y) {
            for (int x = Ctrl().DataRect().left(); x < Ctrl().DataRect().right(); ++x) {
                dark += qGray(picture.pixel(x, y)) < 64 ? 1 : 0;
            }
        }
        EXPECT_EQ(dark, 0) << read->GetTitle() << ": letters under a selection that went";
    }
}

// The wheel over the alignment scrolls its rows wherever the pointer is, over a row's letters
// or its traces, as it does with the traces hidden.
TEST_F(ContigTraces, TheWheelScrollsTheRowsWhereverThePointerIs) {
    SetPaneWidth(900);
    const QRect data = Ctrl().DataRect();
    int heights = 0;
    for (int y = data.top() + 1; y < data.bottom(); y += kWheelHeightStep) {
        Ctrl().OnVScroll(lanes::kThumbPosition, 0);
        QApplication::processEvents();
        const QPoint at(data.center().x(), y);
        QWidget* under = Ctrl().childAt(at);
        ASSERT_NE(under, nullptr) << y;
        // Turned as the system delivers it: to the widget under the pointer, and on to its
        // parents while they leave it.
        const QPoint local = under->mapFrom(&Ctrl(), at);
        QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(),
                          QPoint(0, -QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(under, &wheel);
        EXPECT_GT(Ctrl().View().GetFirstLane(), 0)
            << "pointer " << y - data.top() << " px into the rows, over a "
            << under->metaObject()->className();
        ++heights;
    }
    EXPECT_GT(heights, 20);
}

// The Graph pane with every read fitted into it: each arrow's description can be read, and a
// click on a read's arrow shows that read's row with its bases in the Alignment pane.
TEST_F(ContigTraces, GraphPaneLabelsCanBeReadAndAClickShowsTheRead) {
    auto* pane = window_->findChild<contigwin::CContigGraphView*>();
    ASSERT_NE(pane, nullptr);
    contigwin::CContigGraph& graph = pane->Graph();
    window_->ActivatePane(contigwin::ContigView::Pane::graph);
    // The graph as high as one where 18 reads fitted have 6 pixels for a description.
    for (int i = 0; i < 6 && std::abs(graph.height() - kTightGraphHeight) > 4; ++i) {
        sub_->resize(sub_->width(), sub_->height() + (kTightGraphHeight - graph.height()) * 2);
        QApplication::processEvents();
    }
    ASSERT_TRUE(window_->Actions().Run(cmd::kGraphFitToScreen));
    QApplication::processEvents();
    const auto& rows = graph.Rows();
    ASSERT_EQ(rows.size(), Pane().FragmentLanes().size());
    // The rows are as tight as with 18 reads in a graph of this height: a description has room
    // for a few pixels only.
    const int rowHeight = rows[0].arrow.top - rows[1].arrow.top;
    ASSERT_LT(rowHeight - graph.ArrowHeight(), kTightRows) << rowHeight;

    const QImage picture = graph.grab().toImage();
    for (const contigwin::GraphRow& row : rows) {
        ASSERT_TRUE(row.visible) << row.description;
        // The description stands just above the arrow, from its left end.
        int top = -1;
        int bottom = -1;
        for (int y = row.arrow.top - kLabelBand; y < row.arrow.top; ++y) {
            for (int x = std::max(0, row.arrow.left); x < picture.width(); ++x) {
                if (qGray(picture.pixel(x, y)) < kTextGray) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }
        EXPECT_GE(bottom - top + 1, kReadableLabel) << row.description;
    }

    // A read none of whose bases the alignment shows: a click on its arrow shows its row, and
    // its bases.
    Ctrl().ScrollToColumn(0);
    const auto hidden = std::find_if(rows.begin(), rows.end(), [this](const auto& row) {
        const auto* p = window_->Document().Copy().Contig().FindPlacementByKey(row.key);
        return p != nullptr && p->m_start >= Ctrl().View().GetVisibleColumns();
    });
    ASSERT_NE(hidden, rows.end());
    const notices::FragmentKey key = hidden->key;
    QTest::mouseClick(&graph, Qt::LeftButton, {},
                      QPoint((hidden->arrow.left + hidden->arrow.right) / 2,
                             (hidden->arrow.top + hidden->arrow.bottom) / 2));
    const ContigRowLane* active = Pane().ActiveLane();
    ASSERT_NE(active, nullptr);
    ASSERT_EQ(active->Row().Key(), key);
    const contigwin::RowColumns& columns = active->Row().Columns();
    const int first = Ctrl().GetFirstColumn();
    EXPECT_LE(columns.first, first + Ctrl().View().GetVisibleColumns() - 1);
    EXPECT_GE(columns.last, first);
    EXPECT_TRUE(active->isVisible());
}

// A page of paper the print loop prints on, recording what it draws.
class PaperTarget final : public platform::PrintTarget {
public:
    PaperTarget() { Prepare(dc_); }
    // A recording context with the page's measures.
    static void Prepare(platform::RecordingDc& dc) {
        dc.SetDeviceCaps(platform::LOGPIXELSX, kPageDpi);
        dc.SetDeviceCaps(platform::LOGPIXELSY, kPageDpi);
        dc.SetDeviceCaps(platform::HORZSIZE, kPageWidth);
        dc.SetDeviceCaps(platform::VERTSIZE, kPageHeight);
        dc.SetPrinting(true);
        dc.SetMapMode(platform::MM_LOMETRIC);
    }
    platform::DeviceContext& Dc() override { return dc_; }
    CRect PageRect() const override { return {0, 0, kPageWidth * 10, kPageHeight * 10}; }
    bool NewPage() override { return true; }

private:
    platform::RecordingDc dc_;
};

// A printed alignment shows each read's traces and their letters under the page's columns, in
// every section, and nothing of a read in a section whose columns it does not reach; so do the
// reads whose traces the user never scrolled to.
TEST_F(ContigTraces, PrintUnderThePagesColumns) {
    SetPaneWidth(900);
    // What the screen shows of a read's traces before the print.
    Ctrl().ScrollToColumn(150);
    RowToTop(Pane().FragmentLanes().front());
    graphs::CChromoAlignmentGraphWnd* shown = TracesUnder(Pane().FragmentLanes().front());
    ASSERT_TRUE(shown != nullptr && shown->isVisible());
    const QImage screen = shown->grab().toImage();
    // The first page printed, which lays the pages out.
    const std::unique_ptr<platform::PrintJob> job = Pane().MakePrintJob();
    PaperTarget paper;
    platform::CPrintInfo info;
    info.SetFromPage(1);
    info.SetToPage(1);
    ASSERT_EQ(platform::RunPrintJob(*job, info, paper), 1);
    const contigwin::AlignmentPages& pages = Pane().PageValues();
    ASSERT_TRUE(pages.valid);
    ASSERT_GT(pages.sections, 4);
    lanes::PrintLayout layout;
    layout.columnWidth = Ctrl().Print().GetColumnWidth(pages.pageWidth);
    layout.pageHeight = pages.pageHeight;
    layout.columnsPerSection = pages.columnsPerSection;
    layout.dataLeft = pages.dataLeft;
    const int k = pages.columnsPerSection;
    const auto columnOf = [&](const CPoint& at) {
        return layout.firstColumn +
               static_cast<int>(std::floor((at.x - layout.dataLeft) / layout.columnWidth));
    };
    int printedReads = 0;
    for (const int section : {0, 1, pages.sections / 2, pages.sections - 1}) {
        layout.firstColumn = section * k;
        layout.section = section + 1;
        for (const ContigRowLane* row : Pane().FragmentLanes()) {
            graphs::CChromoAlignmentGraphWnd* traces = TracesUnder(row);
            ASSERT_NE(traces, nullptr) << row->GetTitle();
            platform::RecordingDc dc;
            PaperTarget::Prepare(dc);
            traces->PrintLane(dc, info, layout);
            const contigwin::RowColumns& columns = row->Row().Columns();
            const int from = std::max(columns.first, layout.firstColumn);
            const int to = std::min(columns.last, layout.firstColumn + k - 1);
            const std::string step =
                "section " + std::to_string(section + 1) + ", " + row->GetTitle();
            int letters = 0;
            int curves = 0;
            for (const platform::RecordingDc::Op& op : dc.ops()) {
                if (op.kind == platform::RecordingDc::Op::Kind::text && op.text.text.size() == 1) {
                    const int c = columnOf(op.text.topLeft);
                    ASSERT_TRUE(c >= from && c <= to) << step << ": a letter in column " << c;
                    const char base = row->GetText()[static_cast<std::size_t>(c - columns.first)];
                    EXPECT_EQ(op.text.text[0], base) << step << ", column " << c;
                    ++letters;
                } else if (op.kind == platform::RecordingDc::Op::Kind::polyline) {
                    for (const CPoint& p : op.points) {
                        const int c = columnOf(p);
                        EXPECT_TRUE(c >= from && c <= to + 1)
                            << step << ": a trace in column " << c;
                    }
                    ++curves;
                }
            }
            if (from > to) {
                EXPECT_EQ(letters + curves, 0) << step << ": a read that misses the columns";
            } else {
                EXPECT_GT(letters, 0) << step;
                EXPECT_GT(curves, 0) << step;
                ++printedReads;
            }
        }
    }
    EXPECT_GT(printedReads, 20);
    // The screen's traces stand as they stood before.
    QApplication::processEvents();
    EXPECT_EQ(shown->grab().toImage(), screen);
}

}  // namespace
