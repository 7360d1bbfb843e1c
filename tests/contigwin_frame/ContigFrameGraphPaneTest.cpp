// The contig window's frame with the Graph pane the program gives it. Over the contig assembled
// from the first patient's forward and reverse mutation reads: the pane has room in the default
// layout and the Alignment pane is active at open; the arrows are painted; zoom limits; the two
// popups with their items and enabling; Open Fragment through the opener; the picture into a
// file and onto the clipboard; the printed page with its header. Over a contig laid out by
// hand: a Ctrl-drag followed by the Alignment pane through the frame, the columns scrolling
// by themselves at the graph's edge, and a click on an arrow that brings the read's row into
// the Alignment pane.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/api/AppShell.h"
#include "app/api/CommandIds.h"
#include "app/api/TopFrames.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/ContigGraphView.h"
#include "contigwin/frame/ContigFrame.h"
#include "lanes/SorlCtrl.h"
#include "lanes/model/ScrollMath.h"
#include "platform/Profile.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/Commands.h"
#include "platform/qt/draw/PrintPreview.h"
#include "platform/qt/draw/Printing.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"
#include "tests/drawing/core/ProgramRunnerTestSupport.h"
#include "tests/support/AssembledProject.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"
#include "uikit/CameraDlg.h"
#include "uikit/model/FileDialog.h"

using uikit::CCameraDlg;
using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;

using contigwin::CContigDoc;
using contigwin::CContigFrame;
using contigwin::CContigGraphView;
using contigwin::ContigFrameContext;
using contigwin::ContigView;
using contigwin::MakeContigGraphPaneFactory;

namespace {

namespace cmd = app::cmd;
using Pane = ContigView::Pane;

class NoGraphFrames final : public app::TopFrames {
public:
    QWidget* OtherTopFrame() const override { return nullptr; }
};

class QuietMainFrame final : public platform::MessageSink {
public:
    platform::MessageResult Send(platform::Message) override { return 0; }
    void Post(platform::Message) override {}
};

// The save dialog's stand-in: keeps the request and answers the path.
class PictureFileChoice final : public FileDialogService {
public:
    std::optional<FileDialogChoice> Run(const FileDialogRequest& r) override {
        request = r;
        return FileDialogChoice{path, 1};
    }
    std::string path;
    FileDialogRequest request;
};

// What a popup showed: each command's id, text and whether it was enabled.
struct PopupItem {
    int id;
    std::string text;
    bool enabled;
    bool isDefault;
};

// The contig window with the Graph pane the program gives it, over a document of the contig.
class GraphFrameFixture : public ::testing::Test {
protected:
    void Open(CKySeqProject& project, CKyContig& contig) {
        doc = std::make_unique<CContigDoc>(project, mainFrame);
        doc->SetContig(contig);
        ContigFrameContext context;
        context.frames = &frames;
        context.profile = &profile;
        context.panes.graph = MakeContigGraphPaneFactory(
            frames, [this](app::ObjectWindowKind kind, const CObjInfo& object) {
                opened.emplace_back(kind, object);
            });
        frame = std::make_unique<CContigFrame>(*doc, std::move(context));
        frame->resize(900, 600);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        pane = frame->findChild<CContigGraphView*>();
        ASSERT_NE(pane, nullptr);
    }
    void TearDown() override {
        frame.reset();
        doc.reset();
    }

    contigwin::CContigGraph& Graph() { return pane->Graph(); }
    bool Enabled(cmd::Id id) { return frame->Actions().StateOf(id).enabled; }

    static QPoint Centre(const CRect& r) {
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // Right-clicks the widget (the graph or the weight strip) at the point and reads the popup
    // that shows.
    std::vector<PopupItem> PopupAt(QWidget& target, QPoint at) {
        std::vector<PopupItem> shown;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : popup->actions()) {
                    if (!action->isSeparator()) {
                        shown.push_back({action->data().toInt(), action->text().toStdString(),
                                         action->isEnabled(), popup->defaultAction() == action});
                    }
                }
                popup->close();
            }
        });
        closer.start();
        // The right button chooses the read under it; the popup follows.
        QTest::mousePress(&target, Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, target.mapToGlobal(at));
        QApplication::sendEvent(&target, &request);
        QTest::mouseRelease(&target, Qt::RightButton, Qt::NoModifier, at);
        return shown;
    }

    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion;
    NoGraphFrames frames;
    QuietMainFrame mainFrame;
    platform::MemoryProfile profile;
    std::unique_ptr<CContigDoc> doc;
    std::unique_ptr<CContigFrame> frame;
    CContigGraphView* pane = nullptr;
    std::vector<std::pair<app::ObjectWindowKind, CObjInfo>> opened;
};

// The contig assembled from the first patient's forward and reverse read.
class ContigFrameGraphPaneTest : public GraphFrameFixture {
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

// Three reads laid out by hand, long enough to zoom into and quick to move.
class ContigFrameGraphDragTest : public GraphFrameFixture {
protected:
    void SetUp() override { Open(project, *contig); }

    CKySeqProject project;
    std::unique_ptr<CKyContig> contig = contig_test::ThreeReadGraphContig();
};

// Thirty reads laid out by hand down the columns, more than the Alignment pane shows at once.
class ContigFrameManyReadsTest : public GraphFrameFixture {
protected:
    void SetUp() override {
        std::vector<std::string> rows;
        for (int i = 0; i < kReads; ++i) {
            rows.push_back(std::string(static_cast<std::size_t>(i) * 12, ' ') +
                           std::string(60, "ACGT"[i % 4]));
        }
        contig = contig_test::HandContig(rows);
        for (const auto& p : contig->m_placements) {
            p->m_item_id = 100 + p->m_key;
        }
        Open(project, *contig);
    }

    static constexpr int kReads = 30;
    CKySeqProject project;
    std::unique_ptr<CKyContig> contig;
};

TEST_F(ContigFrameGraphPaneTest, OpensBesideTheAlignmentWithItsArrowsPaintedAndZooms) {
    // The pane has a place of its own above the Alignment pane, which is active at open.
    EXPECT_GT(pane->height(), 0);
    EXPECT_GT(pane->width(), 0);
    EXPECT_GT(Graph().height(), 0);
    EXPECT_EQ(frame->ActivePane(), Pane::alignment);
    EXPECT_TRUE(frame->Actions().StateOf(cmd::kContigAlignmentPane).checked);
    EXPECT_FALSE(frame->Actions().StateOf(cmd::kContigGraphPane).checked);
    frame->ActivatePane(Pane::graph);
    EXPECT_EQ(frame->ActivePane(), Pane::graph);
    EXPECT_TRUE(frame->Actions().StateOf(cmd::kContigGraphPane).checked);
    EXPECT_FALSE(frame->Actions().StateOf(cmd::kContigAlignmentPane).checked);
    // The Alignment pane names the bases its Copy, Cut and Delete take; the Graph pane's are
    // plain, and only Copy may be on (with selected columns).
    Graph().SetSelection(10, 20, true);
    for (const auto& [id, text] :
         {std::pair{cmd::kEditCopy, "&Copy\tCtrl+C"}, std::pair{cmd::kEditCut, "Cu&t\tCtrl+X"},
          std::pair{cmd::kEditDelete, "&Delete\tDel"}}) {
        EXPECT_EQ(frame->Actions().StateOf(id).text.value_or(""), text);
        EXPECT_EQ(frame->Actions().StateOf(id).enabled, id == cmd::kEditCopy);
    }

    // Both reads' arrows are drawn, the lower one first, in the columns they cover.
    const QImage image = Graph().grab().toImage();
    const QColor background = image.pixelColor(1, 1);
    const auto& rows = Graph().Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_GT(rows[0].arrow.top, rows[1].arrow.bottom);
    for (const contigwin::GraphRow& row : rows) {
        ASSERT_TRUE(row.visible);
        EXPECT_GT(row.arrow.Width(), 10);
        EXPECT_NE(image.pixelColor(Centre(row.arrow)), background);
    }

    // Zoom In widens the columns until one is 20 pixels wide, then is disabled.
    int steps = 0;
    while (Enabled(cmd::kGraphZoomIn) && steps < 100) {
        ASSERT_TRUE(frame->Actions().Run(cmd::kGraphZoomIn));
        ++steps;
    }
    EXPECT_LT(steps, 100);
    EXPECT_GE(Graph().ColumnWidth(), contigwin::kWidestColumn);
    EXPECT_LT(Graph().ColumnWidth(), contigwin::kWidestColumn * contigwin::kGraphZoomStep);
    EXPECT_LT(Graph().Visible().last - Graph().Visible().first, Graph().Length());
    EXPECT_TRUE(Enabled(cmd::kGraphZoomOut));

    // With Ctrl held the zooms act on the rows alone: in until the arrows are 30 pixels thick,
    // out until twice their thickness is no more than 14 pixels.
    const double columnWidth = Graph().ColumnWidth();
    QTest::keyPress(frame->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    ASSERT_TRUE(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
    for (const bool in : {true, false}) {
        const cmd::Id id = in ? cmd::kGraphZoomIn : cmd::kGraphZoomOut;
        steps = 0;
        while (Enabled(id) && steps < 100) {
            ASSERT_TRUE(frame->Actions().Run(id));
            ++steps;
        }
        EXPECT_LT(steps, 100);
        if (in) {
            EXPECT_GE(Graph().ArrowHeight(), contigwin::kThickestArrow);
        } else {
            EXPECT_LE(2 * Graph().ArrowHeight(), contigwin::kThinnestArrowTwice);
        }
        EXPECT_EQ(Graph().ColumnWidth(), columnWidth);
    }
    QTest::keyRelease(frame->windowHandle(), Qt::Key_Control, Qt::NoModifier);

    ASSERT_TRUE(frame->Actions().Run(cmd::kGraphFitToScreen));
    EXPECT_EQ(Graph().Visible().first, 0);
    EXPECT_EQ(Graph().Visible().last, Graph().Length());
    EXPECT_TRUE(Enabled(cmd::kGraphZoomIn));
}

// The reads' names over their arrows are written at a readable size at the default zoom: their
// digits stand at least as high as the desktop's own text shows them.
TEST_F(ContigFrameGraphPaneTest, ArrowLabelsAreReadableAtTheDefaultZoom) {
    frame->ActivatePane(Pane::graph);
    const QImage image = Graph().grab().toImage();
    const QColor background = image.pixelColor(1, 1);
    // The height of a digit in the desktop's font.
    const QRect digit = QFontMetrics(QApplication::font()).tightBoundingRect(QStringLiteral("0"));
    for (const contigwin::GraphRow& row : Graph().Rows()) {
        ASSERT_TRUE(row.visible);
        SCOPED_TRACE(row.description);
        // The label's ink: the rows of dark pixels over the arrow, up to the row above.
        int top = -1;
        int bottom = -1;
        for (int y = std::max(row.arrow.top - 3 * digit.height(), 0); y < row.arrow.top; ++y) {
            for (int x = row.arrow.left; x < std::min(row.arrow.right, image.width()); ++x) {
                if (image.pixelColor(x, y) != background && qGray(image.pixel(x, y)) < 100) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }
        ASSERT_GE(top, 0) << "no label";
        EXPECT_GE(bottom - top + 1, digit.height());
    }
}

TEST_F(ContigFrameGraphPaneTest, PopupsAndOpenFragment) {
    frame->ActivatePane(Pane::graph);
    const contigwin::GraphRow second = Graph().Rows()[1];
    struct Case {
        QWidget* target;
        QPoint at;
        std::vector<int> ids;
        std::vector<int> disabled;
    };
    const std::vector<int> graphItems = {
        cmd::kFilePrintPreview, cmd::kTextCamera,   cmd::kEditCopy,        cmd::kEditSelectAll,
        cmd::kGraphZoomIn,      cmd::kGraphZoomOut, cmd::kGraphFitToScreen};
    std::vector<int> readItems = {cmd::kOpenFragment, cmd::kMoveFragment,
                                  cmd::kReverseComplementFragment};
    readItems.insert(readItems.end(), graphItems.begin(), graphItems.end());
    const Case cases[] = {
        // Over the ruler, away from the arrows: the graph's popup; Copy wants selected columns.
        {&Graph(), QPoint(5, Graph().height() - 3), graphItems, {cmd::kEditCopy}},
        // Over the weight strip: the graph's popup too.
        {&pane->Strip(), QPoint(20, 10), graphItems, {cmd::kEditCopy}},
        // Over the second read: it is chosen, and its popup can open, move and turn it.
        {&Graph(), Centre(second.arrow), readItems, {cmd::kEditCopy}},
    };
    for (const Case& c : cases) {
        const std::vector<PopupItem> shown = PopupAt(*c.target, c.at);
        ASSERT_EQ(shown.size(), c.ids.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(shown[i].text);
            EXPECT_EQ(shown[i].id, c.ids[i]);
            EXPECT_FALSE(shown[i].text.empty());
            const bool off =
                std::find(c.disabled.begin(), c.disabled.end(), c.ids[i]) != c.disabled.end();
            EXPECT_EQ(shown[i].enabled, !off);
            // Open Fragment is the read popup's default item.
            EXPECT_EQ(shown[i].isDefault, c.ids[i] == cmd::kOpenFragment);
        }
    }
    EXPECT_TRUE(Graph().Rows()[1].selected);
    EXPECT_EQ(frame->ActivePane(), Pane::graph);
    // Over an arrow, its read's description is the tip.
    QHelpEvent hover(QEvent::ToolTip, Centre(second.arrow),
                     Graph().mapToGlobal(Centre(second.arrow)));
    QApplication::sendEvent(&Graph(), &hover);
    EXPECT_EQ(QToolTip::text(), platform::qt::FromAnsi(second.description));

    // Open Fragment opens the chosen read's window, by its key.
    ASSERT_TRUE(frame->Actions().Run(cmd::kOpenFragment));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, app::ObjectWindowKind::fragment);
    EXPECT_EQ(opened[0].second.m_id, second.key);
    EXPECT_EQ(opened[0].second.m_type, objFragment);
    EXPECT_FALSE(opened[0].second.m_name.empty());
    // A double click on the first read opens its window.
    QTest::mouseDClick(&Graph(), Qt::LeftButton, Qt::NoModifier, Centre(Graph().Rows()[0].arrow));
    QTest::mouseRelease(&Graph(), Qt::LeftButton, Qt::NoModifier, Centre(Graph().Rows()[0].arrow));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].second.m_id, Graph().Rows()[0].key);
}

TEST_F(ContigFrameGraphPaneTest, CameraToFileAndClipboardAndThePrintedPage) {
    frame->ActivatePane(Pane::graph);
    Graph().SetSelection(10, 60, true);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PictureFileChoice files;
    files.path = folder.filePath("graph.wmf").toStdString();
    // Camera with its choices: all or the selection, into a file or onto the clipboard.
    const auto camera = [&](bool selection, bool clipboard) {
        QApplication::clipboard()->clear();
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* dialog = dynamic_cast<CCameraDlg*>(&modal);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QRadioButton*>(selection ? "selection" : "all")->setChecked(true);
            dialog->findChild<QRadioButton*>(clipboard ? "clipboard" : "file")->setChecked(true);
            static_cast<QDialog*>(dialog)->accept();
        });
        const platform::Status done = pane->RunCamera(files);
        EXPECT_TRUE(done.ok()) << done.reason();
    };
    camera(false, false);
    EXPECT_EQ(files.request.initialPath, doc->GetTitle());
    QFile whole(QString::fromStdString(files.path));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray wholeBytes = whole.readAll();
    // A placeable metafile.
    ASSERT_GT(wholeBytes.size(), 22);
    EXPECT_EQ(static_cast<unsigned char>(wholeBytes[0]), 0xD7);
    EXPECT_EQ(static_cast<unsigned char>(wholeBytes[1]), 0xCD);
    files.path = folder.filePath("columns.wmf").toStdString();
    camera(true, false);
    QFile columns(QString::fromStdString(files.path));
    ASSERT_TRUE(columns.open(QIODevice::ReadOnly));
    // The selected columns alone leave out the weight strip.
    EXPECT_LT(columns.size(), wholeBytes.size());
    camera(true, true);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("image/png"));

    // Print Preview from the frame's menu shows the pane's page.
    bool previewed = false;
    {
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* preview = dynamic_cast<platform::PrintPreviewWindow*>(&modal);
            ASSERT_NE(preview, nullptr);
            previewed = true;
            preview->reject();
        });
        ASSERT_TRUE(frame->Actions().Run(cmd::kFilePrintPreview));
    }
    EXPECT_TRUE(previewed);

    // The page the frame prints for the pane: the title over a rule, then the graph.
    std::unique_ptr<platform::PrintJob> job = pane->MakePrintJob();
    ASSERT_NE(job, nullptr);
    const std::string pdf = folder.filePath("graph.pdf").toStdString();
    const platform::Result<int> printed = platform::PrintToPdf(pdf, *job);
    ASSERT_TRUE(printed.ok()) << printed.reason();
    EXPECT_EQ(printed.value(), 1);
    const std::optional<std::string> pdftotext = drawing_test::FindProgram("pdftotext");
    if (!pdftotext) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const std::string text = folder.filePath("page.txt").toStdString();
    ASSERT_EQ(drawing_test::RunProgram(*pdftotext, {"-raw", pdf, text}), 0);
    QFile page(QString::fromStdString(text));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const std::string words = page.readAll().toStdString();
    EXPECT_NE(words.find(doc->GetTitle()), std::string::npos) << words;
    EXPECT_TRUE(words.find("AM") != std::string::npos || words.find("PM") != std::string::npos);
}

TEST_F(ContigFrameGraphDragTest, CtrlDragAndAutoScrollReachTheAlignmentPane) {
    frame->ActivatePane(Pane::graph);
    // A Ctrl-drag of the second read, followed by the Alignment pane through the frame.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(frame->Actions().Run(cmd::kGraphZoomIn));
    }
    const contigwin::GraphRow row = Graph().Rows()[1];
    const auto offsetOfRead = [this, &row] {
        const CKyContig& working = doc->Copy().Contig();
        return working.FindPlacementByKey(row.key)->m_start -
               working.FindPlacementByKey(Graph().Rows()[0].key)->m_start;
    };
    const std::int32_t before = offsetOfRead();
    const QPoint grab = Centre(row.arrow);
    const int step = static_cast<int>(Graph().ColumnWidth() * 5 + 0.5);
    QTest::mousePress(&Graph(), Qt::LeftButton, Qt::ControlModifier, grab);
    ASSERT_TRUE(Graph().IsDraggingFragment());
    QTest::mouseMove(&Graph(), grab + QPoint(step, 0));
    // Code 5: the Alignment pane selects the place the read would take, and the tip says it.
    const std::optional<contigwin::DragPosition> place = pane->GetDragPosition();
    ASSERT_TRUE(place.has_value());
    ASSERT_GT(place->shift, 0);
    const lanes::HalfOpenRange shown = frame->Alignment().GetSelection();
    EXPECT_EQ(shown.start, place->newLeft);
    EXPECT_EQ(shown.end, place->newRight + 1);
    EXPECT_EQ(Graph().TrackingTip().toStdString(),
              "New position: left: " + std::to_string(place->newLeft + 1) + ", right: " +
                  std::to_string(place->newRight + 1) + ", shift: " + std::to_string(place->shift));
    EXPECT_EQ(frame->Actions().StateOf(cmd::kPaneSelection).text.value_or(QString()),
              Graph().TrackingTip());
    // Code 6 on the drop: the Alignment pane moves the read, with its undo.
    QTest::mouseRelease(&Graph(), Qt::LeftButton, Qt::ControlModifier, grab + QPoint(step, 0));
    // The first move asked the edit question: the window is in front again once it closed.
    ASSERT_EQ(editQuestion.asked.size(), 1u);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_TRUE(Graph().TrackingTip().isEmpty());
    EXPECT_EQ(offsetOfRead(), before + place->shift);
    EXPECT_FALSE(doc->Copy().UndoName().empty());
    // Undo in the Graph pane is the alignment's: the read goes back.
    ASSERT_EQ(frame->ActivePane(), Pane::graph);
    EXPECT_TRUE(Enabled(cmd::kEditUndo));
    ASSERT_TRUE(frame->Actions().Run(cmd::kEditUndo));
    EXPECT_EQ(offsetOfRead(), before);

    // Another pane made active during a drag ends it, the read staying where it is.
    QTest::mousePress(&Graph(), Qt::LeftButton, Qt::ControlModifier,
                      Centre(Graph().Rows()[1].arrow));
    ASSERT_TRUE(Graph().IsDraggingFragment());
    QTest::mouseMove(&Graph(), Centre(Graph().Rows()[1].arrow) + QPoint(step, 0));
    frame->ActivatePane(Pane::alignment);
    EXPECT_FALSE(Graph().IsTracking());
    EXPECT_EQ(offsetOfRead(), before);
    QTest::mouseRelease(&Graph(), Qt::LeftButton, Qt::ControlModifier,
                        Centre(Graph().Rows()[1].arrow) + QPoint(step, 0));
    EXPECT_EQ(offsetOfRead(), before);
    frame->ActivatePane(Pane::graph);

    // Held near the graph's right edge, the columns scroll by themselves and the selection
    // follows them; letting go stops the scrolling.
    const int right = Graph().width() - Graph().VerticalBar().sizeHint().width();
    const int y = Graph().height() - 2;
    QTest::mousePress(&Graph(), Qt::LeftButton, Qt::NoModifier, QPoint(right / 2, y));
    QTest::mouseMove(&Graph(), QPoint(right - 3, y));
    EXPECT_EQ(Graph().AutoScrollDirection(), 1);
    const std::int32_t first = Graph().Visible().first;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Graph().Visible().first > first; }))
        << "the columns did not scroll while the mouse was held near the edge";
    EXPECT_EQ(Graph().GetSelection().second, Graph().Visible().last);
    EXPECT_EQ(Graph().TrackingTip().toStdString().rfind("Sel: ", 0), 0u);
    QTest::mouseRelease(&Graph(), Qt::LeftButton, Qt::NoModifier, QPoint(right - 3, y));
    EXPECT_EQ(Graph().AutoScrollDirection(), 0);
}

// A click on a read's arrow brings the read into the Alignment pane: its columns and its row,
// wherever the rows were scrolled, the read chosen before as well.
TEST_F(ContigFrameManyReadsTest, AClickOnAnArrowBringsTheReadsRowIntoView) {
    lanes::CSorlCtrl& ctrl = *frame->Alignment().GetCtrl();
    const auto laneOf = [this](notices::FragmentKey key) -> const lanes::CScrollWnd* {
        for (const contigwin::ContigRowLane* lane : frame->Alignment().FragmentLanes()) {
            if (lane->Row().Key() == key) {
                return lane;
            }
        }
        return nullptr;
    };
    const auto inView = [&](const lanes::CScrollWnd& lane) {
        return lane.isVisible() && lane.geometry().top() >= 0 &&
               lane.geometry().bottom() < ctrl.height() &&
               ctrl.GetFirstColumn() <= lane.GetStart() &&
               lane.GetStart() < ctrl.GetFirstColumn() + ctrl.View().GetVisibleColumns();
    };
    const auto clickArrow = [this](notices::FragmentKey key) {
        for (const contigwin::GraphRow& row : Graph().Rows()) {
            if (row.key == key && row.visible) {
                QTest::mouseClick(&Graph(), Qt::LeftButton, Qt::NoModifier, Centre(row.arrow));
                return true;
            }
        }
        return false;
    };
    frame->ActivatePane(Pane::graph);
    std::vector<notices::FragmentKey> shown;  // the reads whose arrows the graph shows
    for (const contigwin::GraphRow& row : Graph().Rows()) {
        if (row.visible) {
            shown.push_back(row.key);
        }
    }
    ASSERT_GE(shown.size(), 2u);
    // The rows out of sight, as the window opened and once the rows scrolled to their other end.
    const int lanes = static_cast<int>(ctrl.Lanes().All().size());
    for (const int scrolled : {0, lanes}) {
        for (const notices::FragmentKey key : shown) {
            // The user drags the scroll bars to an end.
            ctrl.OnVScroll(lanes::kThumbPosition, scrolled);
            ctrl.ScrollToColumn(scrolled == 0 ? 0 : static_cast<int>(contig->m_consensus.size()));
            const lanes::CScrollWnd* lane = laneOf(key);
            ASSERT_NE(lane, nullptr);
            if (inView(*lane)) {
                continue;
            }
            SCOPED_TRACE(std::to_string(key) + (scrolled == 0 ? " at the top" : " at the end"));
            ASSERT_TRUE(clickArrow(key));
            ASSERT_NE(frame->Alignment().ActiveLane(), nullptr);
            EXPECT_EQ(frame->Alignment().ActiveLane()->Row().Key(), key);
            EXPECT_TRUE(inView(*lane));
        }
    }
}

}  // namespace
