// The contig window's frame over a contig laid out by hand, with stand-ins for the Info and
// Graph panes that keep what the frame asks of them: notices routed between the panes, the Set
// Selection dialog over a gapped consensus, the status panes, the pane layout and maximising,
// the close question of an edited contig, printing and the Camera copy of the active pane, and
// the real Info pane with its echo of the alignment's chosen read.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <string>
#include <vector>

#include "app/api/CommandIds.h"
#include "app/api/FrameToolBars.h"
#include "app/api/TWDialog.h"
#include "contigwin/dialogs/WeightTableEdit.h"
#include "contigwin/frame/ContigFrame.h"
#include "contigwin/frame/InfoPaneSlot.h"
#include "contigwin/info/ContigInfoView.h"
#include "lanes/CopySrlDlg.h"
#include "platform/Profile.h"
#include "platform/qt/Commands.h"
#include "platform/qt/draw/PrintPreview.h"
#include "seqdialogs/FragmentDialogs.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"
#include "tests/drawing/core/ProgramRunnerTestSupport.h"
#include "tests/fakes/FakeSequencingHost.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/NoTopFrames.h"
#include "tests/support/PdfPages.h"
#include "uikit/model/FileDialog.h"

using app::CTWDialog;

using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;

using contigwin::CContigDoc;
using contigwin::CContigFrame;
using contigwin::ContigFrameContext;
using contigwin::ContigGraphPane;
using contigwin::ContigInfoPane;
using contigwin::ContigView;
using contigwin::CWeightTableEdit;
using contigwin::GraphPopupRequest;
using contigwin::MakeInfoPaneFactory;

using seqdialogs::CEditFragDialog;

namespace {

namespace cmd = app::cmd;
using contigwin::ColumnRange;
using Pane = ContigView::Pane;

// Answers each request with an empty optional, so no file is chosen and no dialog waits for a
// user.
class NoFiles final : public FileDialogService {
public:
    std::optional<FileDialogChoice> Run(const FileDialogRequest&) override { return {}; }
};

using test_support::NoTopFrames;

// Takes the main frame's place behind CContigDoc: a sent message is answered with 0 and a posted
// one is dropped, so nothing the document tells the main frame comes back into a test.
class NoMainFrame final : public platform::MessageSink {
public:
    platform::MessageResult Send(platform::Message) override { return 0; }
    void Post(platform::Message) override {}
};

// The Info pane's place: the ids the frame asked it to select.
class StandInInfo final : public ContigInfoPane {
public:
    StandInInfo(platform::MessageSink& frame, QWidget* parent)
        : sink(frame), widget(new QWidget(parent)) {
        // A plain QWidget takes no focus by default; with StrongFocus it accepts it by click and
        // by Tab, as a pane that can become the active one has to.
        widget->setFocusPolicy(Qt::StrongFocus);
    }
    QWidget* Widget() override { return widget; }
    // No command target: with this pane active, the frame finds no commands of the pane's own to
    // pass on, which PrintAndCameraFollowTheActivePane counts on.
    const platform::qt::CommandTarget* Commands() const override { return nullptr; }
    void SelectLinesWithItemId(std::int32_t id) override { selected.push_back(id); }

    // The frame's end of the line. Tests send notices through it to speak as the pane, and the
    // frame then routes them to the other panes.
    platform::MessageSink& sink;
    // A Qt child of the parent given at construction, which deletes it; this class must not.
    QWidget* widget;
    std::vector<std::int32_t> selected;
};

// The Graph pane's place: the fragments marked, the columns selected and the refreshes.
class StandInGraph final : public ContigGraphPane {
public:
    StandInGraph(platform::MessageSink& frame, QWidget* parent)
        : sink(frame), widget(new QWidget(parent)) {
        widget->setFocusPolicy(Qt::StrongFocus);
    }
    QWidget* Widget() override { return widget; }
    const platform::qt::CommandTarget* Commands() const override { return nullptr; }
    void MarkFragment(std::int32_t itemId) override { marked.push_back(itemId); }
    // Only keeps the range. GetSelection hands the same value back, so what the frame selects here
    // is also what it reads for its status panes.
    void SelectColumns(ColumnRange range) override { selection = range; }
    // Shares one counter with RecomputeWeights, so a test can tell that the graph was asked to
    // redraw, but not by which of the two calls.
    void AlignmentChanged(const notices::AlignmentChangeNotice&) override { ++refreshes; }
    void RecomputeWeights() override { ++refreshes; }
    std::optional<ColumnRange> GetSelection() const override { return selection; }
    // Reports that no drag is going on, whatever the test has done before.
    std::optional<contigwin::DragPosition> GetDragPosition() const override { return std::nullopt; }
    void Deactivate() override {}
    void SetPopupRequest(GraphPopupRequest) override {}
    void MoveFragmentDialog(std::int32_t itemId) override { moveDialogs.push_back(itemId); }
    bool CanMoveChosenFragment(std::int32_t) const override { return false; }
    void MoveChosenFragment(std::int32_t) override {}

    platform::MessageSink& sink;
    QWidget* widget;
    std::vector<std::int32_t> marked;
    std::vector<std::int32_t> moveDialogs;
    std::optional<ColumnRange> selection;
    int refreshes = 0;
};

// The main frame's context toolbars: what each shows, and the choice the user made last.
class RecordingToolBars final : public app::FrameToolBars {
public:
    // The state of one bar. "shown" is what the frame asked for last, "wanted" is the user's
    // lasting choice; the two are separate, since a bar can be wanted while no frame shows it.
    struct Bar {
        bool shown = false;
        bool wanted = true;
        int kind = 0;
        std::vector<platform::qt::CommandId> buttons;  // 0 for a separator
        const platform::qt::CommandActions* actions = nullptr;

        void Load(const app::ToolBarContent& content) {
            kind = content.kind;
            actions = content.actions;
            // A load replaces the buttons of the pane shown before; without the clear, the lists
            // of several panes would run together.
            buttons.clear();
            for (const platform::qt::ToolButtonSpec& button : content.buttons) {
                buttons.push_back(button.id);
            }
        }
    };

    void ShowWindowToolBar(const app::ToolBarContent& content, bool show) override {
        Show(window, content, show);
    }
    void ShowPaneToolBar(const app::ToolBarContent& content, bool show) override {
        Show(pane, content, show);
    }
    // A switch changes the content of a bar that is on display and leaves a hidden one as it was.
    // So a hidden bar still holds the kind loaded last, which the step table of the toolbar test
    // relies on.
    void SwitchWindowToolBar(const app::ToolBarContent& content) override {
        if (window.shown) {
            window.Load(content);
        }
    }
    void SwitchPaneToolBar(const app::ToolBarContent& content) override {
        if (pane.shown) {
            pane.Load(content);
        }
    }
    bool IsWindowToolBarVisible() const override { return window.shown; }
    bool IsPaneToolBarVisible() const override { return pane.shown; }
    bool IsWindowToolBarWanted() const override { return window.wanted; }
    void SetWindowToolBarWanted(bool wanted) override { window.wanted = wanted; }
    bool IsPaneToolBarWanted() const override { return pane.wanted; }
    void SetPaneToolBarWanted(bool wanted) override { pane.wanted = wanted; }

    Bar window;
    Bar pane;

private:
    // Hiding keeps kind, buttons and actions: only showing loads the content. A test can therefore
    // still read what a bar held after it has gone.
    static void Show(Bar& bar, const app::ToolBarContent& content, bool show) {
        bar.shown = show;
        if (show) {
            bar.Load(content);
        }
    }
};

// Three reads over eleven columns; the consensus has a gap at column 2, which only gaps cover.
class ContigFrameTest : public ::testing::Test {
public:
    explicit ContigFrameTest(const std::string& layout = "", bool standIns = true,
                             bool realInfo = false) {
        // The layout and the item ids go into the contig before doc.SetContig and before the frame
        // is built, because the frame takes its panes' arrangement from the document when it
        // opens.
        contig->m_view_settings.m_panes_layout = layout;
        for (const auto& p : contig->m_placements) {
            // Gives each read an id that differs from its key: the read with key 2 gets id 102. A
            // mix-up of key and id then fails a test instead of passing by chance.
            p->m_item_id = kItemBase + p->m_key;
        }
        project.SetHost(&host);
        doc.SetContig(*contig);
        ContigFrameContext context;
        context.frames = &frames;
        context.profile = &profile;
        context.files = &files;
        context.toolBars = &toolBars;
        if (standIns) {
            // The frame owns the pane that the factory returns; "info" is only a look into it and
            // is valid as long as the frame lives.
            context.panes.info = [this](CContigDoc&, platform::MessageSink& sink, QWidget* parent) {
                auto pane = std::make_unique<StandInInfo>(sink, parent);
                info = pane.get();
                return pane;
            };
            context.panes.graph = [this](CContigDoc&, platform::MessageSink& sink,
                                         QWidget* parent) {
                auto pane = std::make_unique<StandInGraph>(sink, parent);
                graph = pane.get();
                return pane;
            };
        }
        if (realInfo) {
            context.panes.info = MakeInfoPaneFactory(frames);
        }
        // Counts the calls in place of opening a printer setup dialog.
        context.printSetup = [this] { ++printSetups; };
        frame = std::make_unique<CContigFrame>(doc, std::move(context));
        frame->resize(800, 500);
        frame->show();
    }

    // Runs the Set Selection dialog with the two positions typed as text, counted from 1. The
    // answer has to be in place before the command runs, since the command returns only when the
    // modal dialog has closed.
    void RunSetSelection(const std::string& from, const std::string& to, bool dontCountGaps) {
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* dialog = dynamic_cast<CTWDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            const auto edits = dialog->findChildren<QLineEdit*>();
            // Makes sure that the indexes below exist. findChildren returns the edits in the order
            // of the dialog's children, so the first is "from" and the second "to".
            ASSERT_EQ(edits.size(), 2);
            edits[0]->setText(QString::fromStdString(from));
            edits[1]->setText(QString::fromStdString(to));
            dialog->findChild<QCheckBox*>()->setChecked(dontCountGaps);
            dialog->accept();
        });
        // An ASSERT in a helper leaves the helper only; the calling test goes on and fails at its
        // own checks.
        ASSERT_TRUE(frame->Actions().Run(cmd::kPaneSelection));
    }
    // A state without a text reads as an empty string here, so a pane that has none fails a
    // comparison instead of throwing.
    std::string StatusText(cmd::Id id) {
        return frame->Actions().StateOf(id).text.value_or(QString()).toStdString();
    }
    // Converts to the ColumnRange the graph uses, so both selections compare with the same values.
    // Both count columns from 0 and leave the end out: {2, 5} is columns 2, 3 and 4.
    ColumnRange AlignmentSelection() {
        const lanes::HalfOpenRange s = frame->Alignment().GetSelection();
        return {s.start, s.end};
    }

    static constexpr std::int32_t kItemBase = 100;
    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion;
    // Leading blanks place a read. The first covers columns 0 to 9, the second 3 to 11 and the
    // third 7 to 11, so the consensus ends at 12 as an exclusive end. Column 2 is covered by the
    // first read's gap alone.
    std::unique_ptr<CKyContig> contig =
        contig_test::HandContig({"AC-GTACGTA", "   GTACGGACG", "       GTTCA"});
    test_support::FakeSequencingHost host;
    CKySeqProject project;
    NoMainFrame mainFrame;
    // Holds on to project and mainFrame, so it is declared after them and destroyed before them.
    CContigDoc doc{project, mainFrame};
    NoTopFrames frames;
    NoFiles files;
    platform::MemoryProfile profile;
    RecordingToolBars toolBars;
    StandInInfo* info = nullptr;
    StandInGraph* graph = nullptr;
    int printSetups = 0;
    // Declared last and so destroyed first: the document, the toolbars, the profile and the other
    // things its context points to are still there while the window goes down.
    std::unique_ptr<CContigFrame> frame;
};

TEST_F(ContigFrameTest, NoticesOfOnePaneReachTheOthers) {
    // Not null means that the frame has called both factories in the fixture's constructor; the
    // test uses the pointers without further checks.
    ASSERT_NE(info, nullptr);
    ASSERT_NE(graph, nullptr);
    // The Info pane chooses the second read: its row is selected and the graph marks it.
    info->sink.Send(
        {notices::kObjectChange, notices::kPaneItem, notices::PaneItemNotice{0, kItemBase + 2}});
    ASSERT_NE(frame->Alignment().ActiveLane(), nullptr);
    // The notice carried the item id 102, while the row is known by its key 2: the frame has found
    // the row by its id.
    EXPECT_EQ(frame->Alignment().ActiveLane()->Row().Key(), 2);
    EXPECT_EQ(graph->marked.back(), kItemBase + 2);
    // The row chosen in the alignment reaches the Info pane's lines.
    frame->Alignment().SelectRowById(kItemBase + 3);
    // Here the alignment is the source, and both other panes have to hear of the choice.
    EXPECT_EQ(info->selected.back(), kItemBase + 3);
    EXPECT_EQ(graph->marked.back(), kItemBase + 3);
    // Columns chosen in the Info pane: the alignment and the graph select them.
    info->sink.Send(
        {notices::kObjectChange, notices::kColumnRange, notices::ColumnRangeNotice{0, 2, 5}});
    // The notice's 2 and 5 arrive unchanged, which shows that a column range notice is half-open
    // like ColumnRange.
    EXPECT_EQ(AlignmentSelection(), (ColumnRange{2, 5}));
    EXPECT_EQ(graph->selection, (ColumnRange{2, 5}));
    // The graph asks for a move: the alignment moves the read, and the graph is redrawn.
    const int refreshes = graph->refreshes;
    // The third read starts at column 7 and is asked to move by -1, so it must start at 6
    // afterwards.
    graph->sink.Send(
        {notices::kObjectChange, notices::kFragmentMove, notices::FragmentMoveRequest{0, 3, -1}});
    EXPECT_EQ(doc.Copy().FindRow(3)->Columns().first, 6);
    // Only a rise is asked for: one edit may refresh the graph more than once, through either call
    // that counts.
    EXPECT_GT(graph->refreshes, refreshes);
    // The move went through the contig's editing and so left an undo step with a name.
    EXPECT_EQ(doc.Copy().UndoName().empty(), false);
    // A move the contig refuses is told, and changes nothing.
    {
        // In place before the notice is sent, because the message box opens inside Send. The block
        // ends its life before the following steps.
        test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
        // From column 6 a move by 10 would start the read at 16, beyond column 11 where the second
        // read ends, so nothing would join it to the others.
        graph->sink.Send({notices::kObjectChange, notices::kFragmentMove,
                          notices::FragmentMoveRequest{0, 3, 10}});
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "The fragment would no longer overlap the others.");
    }
    // Still 6 from the accepted move: the refusal neither moved the read nor took the earlier move
    // back.
    EXPECT_EQ(doc.Copy().FindRow(3)->Columns().first, 6);
    // Move Fragment in the alignment opens the graph's dialog for the active read.
    frame->ActivatePane(Pane::alignment);
    frame->Alignment().SelectRowById(kItemBase + 2);
    // The command starts in the alignment, but the dialog belongs to the graph; the frame carries
    // the active read's item id from one to the other.
    ASSERT_TRUE(frame->Actions().Run(cmd::kMoveFragment));
    EXPECT_EQ(graph->moveDialogs, std::vector<std::int32_t>{kItemBase + 2});
    // The consensus is no read, so with its lane active there is nothing to move and the command
    // has to be off.
    frame->Alignment().GetCtrl()->SelectPane(frame->Alignment().ConsensusLane(), 0, true);
    EXPECT_FALSE(frame->Actions().StateOf(cmd::kMoveFragment).enabled);
    // A notice the frame does not route changes nothing.
    graph->sink.Send(
        {notices::kObjectChange, notices::kAlignmentChanged, notices::AlignmentChangeNotice{}});
    EXPECT_EQ(doc.Copy().FindRow(3)->Columns().first, 6);
}

TEST_F(ContigFrameTest, SetSelectionStaysInsideTheContigAndTheStatusShowsIt) {
    graph->selection.reset();
    // "from" and "to" are what a user types, counted from 1 with both ends included; "selected" is
    // the half-open range of columns counted from 0.
    struct Case {
        std::string from;
        std::string to;
        bool dontCountGaps;
        ColumnRange selected;
    };
    const Case cases[] = {
        {"3", "4", true, {3, 5}},    // the third and fourth base, after the gap column
        {"2", "99", true, {1, 12}},  // past the last base: the end of the consensus
        {"99", "50", false, {12, 12}},
        {"3", "5", false, {2, 5}},
    };
    // Without counting gaps, base 3 is in column 3, because the gap in column 2 is passed over: 3
    // to 4 gives {3, 5}. Counting gaps, 3 to 5 gives {2, 5}. A start past the end gives the empty
    // range {12, 12}, even with a smaller "to".
    for (const Case& c : cases) {
        RunSetSelection(c.from, c.to, c.dontCountGaps);
        EXPECT_EQ(AlignmentSelection(), c.selected) << c.from << ".." << c.to;
        // The dialog's check box is also stored as a view setting of the contig, as 1 or 0, and
        // each case has to overwrite the one before it.
        EXPECT_EQ(doc.Copy().Contig().m_view_settings.m_dont_count_gaps, c.dontCountGaps ? 1 : 0);
    }
    // The alignment's selection reached the graph, whose selection the "Sel:" pane shows.
    EXPECT_EQ(graph->selection, (ColumnRange{2, 5}));
    // Each position appears as columns/bases for the last case, {2, 5}. The end is the fifth
    // column but only the fourth base, as the gap in column 2 is no base.
    EXPECT_EQ(StatusText(cmd::kPaneSelection), "Sel: 3/3 : 5/4");
    frame->ActivatePane(Pane::graph);
    // With the graph active, the message pane words the same selection from the graph's own
    // GetSelection.
    EXPECT_EQ(StatusText(cmd::kMessagePane), "3 bp to 5 bp");
    EXPECT_FALSE(frame->Actions().StateOf(cmd::kPanePosition).enabled);
}

TEST_F(ContigFrameTest, PaneOrderAndMaximisedPaneAreKeptInTheContig) {
    // A fixed start for the steps below; each of them goes on from the pane that the step before
    // it made active.
    frame->ActivatePane(Pane::info);
    // Next goes info, graph, alignment and round to info again, and Prev goes the same ring
    // backwards, wrapping from info to alignment. The last step leaves the graph active, and the
    // maximising below needs that.
    const std::pair<cmd::Id, Pane> steps[] = {
        {cmd::kNextPane, Pane::graph},        {cmd::kNextPane, Pane::alignment},
        {cmd::kNextPane, Pane::info},         {cmd::kPrevPane, Pane::alignment},
        {cmd::kPrevPane, Pane::graph},        {cmd::kContigAlignmentPane, Pane::alignment},
        {cmd::kContigGraphPane, Pane::graph},
    };
    for (const auto& [id, pane] : steps) {
        ASSERT_TRUE(frame->Actions().Run(id));
        EXPECT_EQ(frame->ActivePane(), pane) << id;
        EXPECT_TRUE(frame->Actions().StateOf(cmd::kContigGraphPane).checked ==
                    (pane == Pane::graph));
    }
    // In a layout string 0 is the Info pane, 1 the Graph pane and 2 the alignment. The fixture
    // stored no layout, so this is the default.
    EXPECT_EQ(frame->Layout().LayoutString(), "{(0,1),2}");
    // The same command maximises and restores. It gives the active pane, the graph, a tab of its
    // own and puts the other two together in a second one: "[1,(0,2)]".
    ASSERT_TRUE(frame->Actions().Run(cmd::kShowMaximized));
    EXPECT_EQ(frame->Layout().LayoutString(), "[1,(0,2)]");
    // The maximised pane stays active, and the other tab names the panes behind it.
    EXPECT_EQ(frame->ActivePane(), Pane::graph);
    auto* tabs = frame->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0).toStdString(), "Graph pane");
    // The second tab holds two panes, and its text must not be a general "Sheet" label.
    EXPECT_EQ(tabs->tabText(1).toStdString().find("Sheet"), std::string::npos)
        << tabs->tabText(1).toStdString();
    // The changed layout is written to the document's contig at once, not when the window closes,
    // and so makes the document count as modified.
    EXPECT_EQ(doc.Copy().Contig().m_view_settings.m_panes_layout, "[1,(0,2)]");
    EXPECT_TRUE(doc.IsModified());
    // While a pane is maximised the layout cannot be edited; it can be again once the layout is
    // restored.
    EXPECT_FALSE(frame->Actions().StateOf(cmd::kEditPaneLayout).enabled);
    // The text swaps with the state. The part after the tab character is the shortcut shown at the
    // right of a menu item.
    EXPECT_EQ(frame->Actions().StateOf(cmd::kShowMaximized).text.value_or(QString()),
              "&Restore Layout\tAlt+F6");
    ASSERT_TRUE(frame->Actions().Run(cmd::kShowMaximized));
    // The arrangement from before the maximising comes back whole, not just some layout with three
    // panes.
    EXPECT_EQ(frame->Layout().LayoutString(), "{(0,1),2}");
    EXPECT_TRUE(frame->Actions().StateOf(cmd::kEditPaneLayout).enabled);
    // Restore Layout leaves the pane active, so that its commands stay at hand.
    EXPECT_EQ(frame->ActivePane(), Pane::graph);
    EXPECT_TRUE(frame->Actions().StateOf(cmd::kContigGraphPane).checked);
}

TEST_F(ContigFrameTest, AnEditedContigAsksBeforeTheWindowCloses) {
    // Nothing has been edited yet, so there is nothing to save.
    EXPECT_FALSE(frame->Actions().StateOf(cmd::kFileSave).enabled);
    auto& pane = frame->Alignment();
    // The window must be on the screen before the key is sent to one of its panes.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
    // Selects the first column of the consensus, an A, so that the key typed next replaces it.
    pane.SetSelection(0, 1, false);
    frame->ActivatePane(Pane::alignment);
    // The edit makes the contig ask its question, which the fixture's editQuestion answers with
    // Yes; unanswered, the modal question would hold up the test.
    QTest::keyClick(&pane, Qt::Key_T);
    EXPECT_EQ(doc.Copy().Contig().m_consensus.substr(0, 1), "T");
    EXPECT_TRUE(frame->Actions().StateOf(cmd::kFileSave).enabled);
    // Cancel keeps the window.
    host.messageBoxAnswers = {SequencingHost::IdCancel};
    // QWidget::close returns false when the close event is refused, so this shows that Cancel has
    // stopped the closing itself.
    EXPECT_FALSE(frame->close());
    // Exactly one question: the close must not ask twice for the same contig.
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(ContigFrameTest, ViewOptionsMarkTheContigOnlyWhenSomethingChanged) {
    // Runs View Options, ticking the gap box as asked, and closes the dialog with OK.
    const auto runViewOptions = [this](bool dontCountGaps) {
        // Closes the dialog through its OK button, so the path a user takes is run, including what
        // that button does with the settings.
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* dialog = dynamic_cast<CWeightTableEdit*>(&modal);
            ASSERT_NE(dialog, nullptr);
            dialog->GapsCheck()->setChecked(dontCountGaps);
            dialog->OkButton()->click();
        });
        ASSERT_TRUE(frame->Actions().Run(cmd::kViewOptions));
    };
    // The contig starts with its gaps counted, so OK with the box unticked changes nothing and
    // must not mark the document.
    runViewOptions(false);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.IsContigChanged());
    // Now the setting goes from 0 to 1, and both the document and its contig have to report a
    // change.
    runViewOptions(true);
    EXPECT_EQ(doc.Copy().Contig().m_view_settings.m_dont_count_gaps, 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.IsContigChanged());
    // The project takes the settings when the contig is saved into it, not before.
    EXPECT_FALSE(host.documentModified);
    // Saving carries the setting from the document's working copy into the project's contig, which
    // is the object that the fixture holds.
    ASSERT_TRUE(frame->Actions().Run(cmd::kFileSave));
    EXPECT_TRUE(host.documentModified);
    EXPECT_EQ(contig->m_view_settings.m_dont_count_gaps, 1);
}

TEST_F(ContigFrameTest, PrintAndCameraFollowTheActivePane) {
    // The window opens with the alignment active.
    EXPECT_EQ(frame->ActivePane(), Pane::alignment);
    struct Case {
        Pane active;
        bool print;  // Print and Print Preview
        bool camera;
    };
    // Camera follows the same rule as Print, but has its own column, so the two can come apart
    // without changing the loop.
    const Case cases[] = {
        {Pane::alignment, true, true},
        // The Info and Graph panes print with their own commands; the stand-ins have none, and
        // the frame prints neither.
        {Pane::info, false, false},
        {Pane::graph, false, false},
    };
    for (const Case& c : cases) {
        frame->ActivatePane(c.active);
        ASSERT_EQ(frame->ActivePane(), c.active);
        auto& actions = frame->Actions();
        EXPECT_EQ(actions.StateOf(cmd::kFilePrint).enabled, c.print) << int(c.active);
        EXPECT_EQ(actions.StateOf(cmd::kFilePrintPreview).enabled, c.print) << int(c.active);
        EXPECT_EQ(actions.StateOf(cmd::kTextCamera).enabled, c.camera) << int(c.active);
        // Printer setup does not depend on a pane and stays on for each of them.
        EXPECT_TRUE(actions.StateOf(cmd::kFilePrintSetup).enabled) << int(c.active);
    }
    ASSERT_TRUE(frame->Actions().Run(cmd::kFilePrintSetup));
    // Exactly one call: the frame hands the command to the function in its context and does
    // nothing more with it.
    EXPECT_EQ(printSetups, 1);
}

TEST_F(ContigFrameTest, CameraPutsTheAlignmentOnTheClipboardAsSvgAndPng) {
    // Empties the clipboard first, so that the formats found below come from this copy and not
    // from an earlier test.
    QGuiApplication::clipboard()->clear();
    {
        test_support::ModalAnswer answer([](QWidget& modal) {
            auto* dialog = dynamic_cast<lanes::CCopySrlDlg*>(&modal);
            ASSERT_NE(dialog, nullptr);
            // The dialog offers more than one kind of copy; the picture is chosen here because
            // only it is checked for SVG and PNG below.
            dialog->PictureButton()->setChecked(true);
            dialog->OkButton()->click();
        });
        ASSERT_TRUE(frame->Actions().Run(cmd::kTextCamera));
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat("image/svg+xml"));
    ASSERT_TRUE(data->hasFormat("image/png"));
    // Decoding the bytes shows that the clipboard holds a real PNG and not just the name of the
    // format.
    const QImage png = QImage::fromData(data->data("image/png"), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_GT(png.width(), 0);
    // The picture names the reads.
    const std::string svg = data->data("image/svg+xml").toStdString();
    EXPECT_NE(svg.find("r2"), std::string::npos);
}

TEST_F(ContigFrameTest, PrintGoesToAPdfWhosePageIsDrawnAndThePreviewShowsItsPages) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string pdf = folder.filePath("alignment.pdf").toStdString();
    {
        // The user prints to a file: the printer the dialog was given writes it.
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            // The output is turned to a file before the dialog is accepted, because the frame
            // prints with this same printer as soon as the dialog returns.
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(QString::fromStdString(pdf));
            dialog->done(QDialog::Accepted);
        });
        ASSERT_TRUE(frame->Actions().Run(cmd::kFilePrint));
    }
    // The file has as many pages as the alignment worked out for itself, so no page is lost or
    // added on the way to the printer.
    EXPECT_EQ(test_support::PdfPageCount(pdf), frame->Alignment().PageValues().pages);
    // Without this, an unwritten file and a page count of 0 could agree in the line above.
    ASSERT_GE(test_support::PdfPageCount(pdf), 1);
    {
        // Print Preview shows the same pages, drawing only the one it shows.
        int previewed = 0;
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* preview = dynamic_cast<platform::PrintPreviewWindow*>(&modal);
            ASSERT_NE(preview, nullptr);
            previewed = preview->PageCount();
            // Counts the drawn pages while the first is on display, which shows that the preview
            // does not draw the whole document ahead.
            EXPECT_EQ(preview->PagesDrawn(), 1);
            // The window opens wide enough for its toolbar, so that no button is cut off.
            EXPECT_GE(preview->width(), preview->ToolBar()->sizeHint().width());
            modal.close();
        });
        ASSERT_TRUE(frame->Actions().Run(cmd::kFilePrintPreview));
        EXPECT_EQ(previewed, test_support::PdfPageCount(pdf));
    }

    const std::optional<std::string> pdftoppm = drawing_test::FindProgram("pdftoppm");
    if (!pdftoppm) {
        // The page counts and the preview have been checked by now; only the look at the drawn
        // page is left out when the tool is missing.
        GTEST_SKIP() << "pdftoppm is not installed";
    }
    const std::string png = folder.filePath("page1").toStdString();
    // Renders page 1 alone at 72 dots to the inch, one pixel to a point. With -singlefile the tool
    // adds ".png" to the name and no page number, and the image is read back under that name.
    ASSERT_EQ(drawing_test::RunProgram(
                  *pdftoppm, {"-r", "72", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, png}),
              0);
    const QImage page(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(page.isNull());
    int ink = 0;
    // Counts dark pixels, with a gray value below 128, in the top third of the page only, where
    // this short alignment starts. A blank page gives 0, and so does one with its drawing pushed
    // far down.
    for (int y = 0; y < page.height() / 3; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            ink += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 100);
}

// The frame with the program's Info pane (and a stand-in for the Graph pane).
class ContigFrameInfoPaneTest : public ContigFrameTest {
public:
    ContigFrameInfoPaneTest() : ContigFrameTest("", true, true) {}

    // Holds for this fixture only: the cast gives null for a widget of another class, and the
    // result is used without a check.
    contigwin::CContigInfoView& InfoView() {
        return *dynamic_cast<contigwin::CContigInfoView*>(frame->InfoPane()->Widget());
    }
    // The item data of the selected lines from top to bottom. For a read's line this is its item
    // id, so the list compares directly with kItemBase plus a key.
    std::vector<std::intptr_t> SelectedItems() {
        std::vector<std::intptr_t> items;
        textview::CTextBox& box = InfoView().TextBox();
        for (int i = 0; i < box.GetCount(); ++i) {
            if (box.GetSel(i) == 1) {
                items.push_back(box.GetItemParagraph(i)->GetItemData());
            }
        }
        return items;
    }
    // The line's place among those now in the box, or -1 when none carries the item. The test
    // opens all folders first, so the reads' lines are there to be found.
    int IndexOfItem(std::intptr_t item) {
        textview::CTextBox& box = InfoView().TextBox();
        for (int i = 0; i < box.GetCount(); ++i) {
            if (box.GetItemParagraph(i)->GetItemData() == item) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(ContigFrameInfoPaneTest, TheInfoPaneEchoesTheChosenReadBothWays) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    ASSERT_NE(frame->InfoPane(), nullptr);
    // Without stored sizes the Info pane shares the window's height with the alignment.
    EXPECT_GT(InfoView().height(), frame->Alignment().height() / 2);
    EXPECT_EQ(frame->ActivePane(), Pane::alignment);
    EXPECT_EQ(InfoView().TextBox().GetItemParagraph(0)->GetText(), "Contig 1 (3 fragments)");
    InfoView().Outline().ExpandAll();

    // The read chosen in the alignment: exactly its line is selected.
    frame->Alignment().SelectRowById(kItemBase + 2);
    // The whole list is compared: a second selected line, such as one left from an earlier choice,
    // fails this as well.
    EXPECT_EQ(SelectedItems(), std::vector<std::intptr_t>{kItemBase + 2});
    // Find on Sequence on another read's line: the alignment selects its row, the graph marks it.
    frame->ActivatePane(Pane::info);
    // Picks the line of another read than the one chosen above, so the alignment has to change its
    // row for the checks to pass.
    InfoView().TextBox().SetCurSel(IndexOfItem(kItemBase + 3), true);
    // The pane's popup offers Find on Sequence.
    ASSERT_TRUE(InfoView().Actions().Run(cmd::kFindOnSequence));
    ASSERT_NE(frame->Alignment().ActiveLane(), nullptr);
    EXPECT_EQ(frame->Alignment().ActiveLane()->Row().Key(), 3);
    EXPECT_EQ(graph->marked.back(), kItemBase + 3);
    // The Info pane prints and copies with its own commands.
    for (const cmd::Id id : {cmd::kFilePrint, cmd::kFilePrintPreview, cmd::kTextCamera}) {
        EXPECT_TRUE(frame->Actions().StateOf(id).enabled) << id;
    }
}

TEST_F(ContigFrameInfoPaneTest, AnEditInTheInfoPaneIsSavedAndTheDatesShown) {
    frame->ActivatePane(Pane::info);
    {
        test_support::ModalAnswer answer([](QWidget& modal) {
            auto* dialog = dynamic_cast<CEditFragDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            // The description ends up in the contig's m_comment and the comment in m_strings, one
            // string to a line: "checked\nagain" gives two.
            dialog->DescriptionEdit()->setText("joined by hand");
            dialog->CommentEdit()->setPlainText("checked\nagain");
            dialog->accept();
        });
        ASSERT_TRUE(InfoView().Actions().Run(cmd::kEditProperties));
    }
    EXPECT_EQ(doc.Copy().Contig().m_comment, "joined by hand");
    EXPECT_EQ(doc.Copy().Contig().m_strings, (std::vector<std::string>{"checked", "again"}));
    EXPECT_TRUE(doc.IsModified());
    // The edit was made through the pane's own commands, yet the frame's Save must see it.
    ASSERT_TRUE(frame->Actions().StateOf(cmd::kFileSave).enabled);
    ASSERT_TRUE(frame->Actions().Run(cmd::kFileSave));
    // Until the save, the text was in the document's copy; now it is in the project's contig too.
    EXPECT_EQ(contig->m_comment, "joined by hand");
    EXPECT_FALSE(doc.IsModified());
    // The saved contig's modification date is in the refilled pane.
    InfoView().Outline().ExpandAll();
    bool dated = false;
    textview::CTextBox& box = InfoView().TextBox();
    for (int i = 0; i < box.GetCount(); ++i) {
        // Looks for the label only, as the date itself depends on when the test runs. One matching
        // line is enough.
        dated |= box.GetItemParagraph(i)->GetText().starts_with("Last Modification Date: ");
    }
    EXPECT_TRUE(dated);
}

// The commands of the View menu between its hidden markers; 0 for a separator.
std::vector<platform::qt::CommandId> PaneMenuItems(const QMainWindow& window) {
    // Takes View by its place, the third menu of the bar; another menu put in front of it would
    // make this read the wrong one.
    const QMenu* view = window.menuBar()->actions().at(2)->menu();
    std::vector<platform::qt::CommandId> items;
    bool inside = false;
    for (const QAction* action : view->actions()) {
        const auto id = action->data().value<platform::qt::CommandId>();
        // A separator is ruled out before its id is looked at, so it can never pass for a marker.
        // The markers themselves are not put in the list.
        if (!action->isSeparator() && id == cmd::kPaneMenuStart) {
            inside = true;
        } else if (!action->isSeparator() && id == cmd::kPaneMenuEnd) {
            break;
        } else if (inside) {
            items.push_back(action->isSeparator() ? 0 : id);
        }
    }
    return items;
}

TEST_F(ContigFrameTest, ToolbarCommandsAndPaneActivationSwitchTheBarsAndThePaneMenu) {
    using Ids = std::vector<platform::qt::CommandId>;
    // The menu expected for each active pane, with 0 where a separator stands, the form
    // PaneMenuItems returns.
    const Ids folders{cmd::kExpandOneLevel, cmd::kExpandBranch,   0,
                      cmd::kCollapseBranch, cmd::kCollapseAround, 0,
                      cmd::kToggleFolder,   cmd::kSelectFolder};
    const Ids graphMenu{cmd::kGraphZoomIn, cmd::kGraphZoomOut, cmd::kGraphFitToScreen};
    const Ids alignmentMenu{cmd::kFindPreviousAmbiguous, cmd::kFindNextAmbiguous,         0,
                            cmd::kMoveFragment,          cmd::kReverseComplementFragment, 0,
                            cmd::kShowAllChromatograms,  cmd::kHideAllChromatograms};
    // One step and all that must hold after it. A step either activates a pane or runs a command,
    // and paneKind is the kind loaded last, even when the bar is hidden.
    struct Step {
        const char* name;
        Pane activate;  // none: run the command instead
        platform::qt::CommandId command;
        bool windowShown;
        bool paneShown;
        int paneKind;
        Ids paneMenu;
    };
    // The steps build on one another. With the pane bar on, its kind goes 5, 6, 4 for graph,
    // alignment and info. Switched off it stays 4, even in the last step, because a hidden bar is
    // not loaded again; the menu follows the active pane all the same.
    const std::vector<Step> steps = {
        {"window toolbar on", Pane::none, cmd::kContigViewWindowToolBar, true, false, 0,
         alignmentMenu},
        {"graph, pane toolbar hidden", Pane::graph, 0, true, false, 0, graphMenu},
        {"pane toolbar on", Pane::none, cmd::kContigViewPaneToolBar, true, true, 5, graphMenu},
        {"alignment", Pane::alignment, 0, true, true, 6, alignmentMenu},
        {"info", Pane::info, 0, true, true, 4, folders},
        {"pane toolbar off", Pane::none, cmd::kContigViewPaneToolBar, true, false, 4, folders},
        {"window toolbar off", Pane::none, cmd::kContigViewWindowToolBar, false, false, 4, folders},
        {"graph with both hidden", Pane::graph, 0, false, false, 4, graphMenu},
    };
    platform::qt::CommandActions& actions = frame->Actions();
    // Whatever the window's first activation showed: the user starts with both bars hidden.
    toolBars.window = {};
    toolBars.pane = {};
    // Has to come after the two resets, since a fresh Bar starts with "wanted" set to true.
    toolBars.window.wanted = toolBars.pane.wanted = false;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.activate != Pane::none) {
            frame->ActivatePane(step.activate);
        } else {
            ASSERT_TRUE(actions.Run(step.command));
        }
        EXPECT_EQ(toolBars.window.shown, step.windowShown);
        EXPECT_EQ(toolBars.pane.shown, step.paneShown);
        EXPECT_EQ(toolBars.pane.kind, step.paneKind);
        // The check marks in the menu must agree with what the toolbars really show after each
        // step.
        EXPECT_EQ(actions.StateOf(cmd::kContigViewWindowToolBar).checked, step.windowShown);
        EXPECT_EQ(actions.StateOf(cmd::kContigViewPaneToolBar).checked, step.paneShown);
        EXPECT_EQ(PaneMenuItems(*frame), step.paneMenu);
    }
    // The bars keep the user's last choice, and showed the window's buttons over its actions.
    EXPECT_FALSE(toolBars.window.wanted);
    EXPECT_FALSE(toolBars.pane.wanted);
    EXPECT_EQ(toolBars.window.kind, app::ToolBarKinds::windowContig);
    // Still readable though the bar was hidden two steps ago, since hiding does not unload it.
    EXPECT_EQ(toolBars.window.buttons,
              (Ids{cmd::kContigInfoPane, cmd::kContigGraphPane, cmd::kContigAlignmentPane}));
    // The same object, not an equal one: the buttons run and reflect the commands of this very
    // frame.
    EXPECT_EQ(toolBars.window.actions, &actions);
    // These are the Info pane's buttons although the graph is active: they were loaded last,
    // before the pane bar was hidden.
    EXPECT_EQ(toolBars.pane.buttons,
              (Ids{cmd::kExpandOneLevel, cmd::kCollapseBranch, cmd::kToggleFolder}));
    // The frame comes forward again: the bars come back only when the user left them shown.
    frame->OnFrameActivated();
    EXPECT_FALSE(toolBars.window.shown);
    EXPECT_FALSE(toolBars.pane.shown);
    // Both are wanted again, so the next activation shows them and loads them afresh. The pane bar
    // now gets kind 5 for the active graph, in place of the 4 left over from the Info pane.
    toolBars.window.wanted = toolBars.pane.wanted = true;
    frame->OnFrameActivated();
    EXPECT_TRUE(toolBars.window.shown);
    EXPECT_EQ(toolBars.window.kind, 8);
    EXPECT_TRUE(toolBars.pane.shown);
    EXPECT_EQ(toolBars.pane.kind, 5);
}

TEST(ContigFrameLayout, StoredLayoutOrTheDefault) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // A layout that can be read is used as it stands. One that breaks off, "{(0,1", and an empty
    // one both give the default.
    const Case cases[] = {{"{[0,1],2}", "{[0,1],2}"}, {"{(0,1", "{(0,1),2}"}, {"", "{(0,1),2}"}};
    for (const Case& c : cases) {
        // The layout is read when the frame is built, so each case needs a fixture of its own,
        // made here by hand and destroyed at the end of the round. TestBody is pure virtual in
        // testing::Test and needs a body before an object can be made.
        struct Opened : ContigFrameTest {
            explicit Opened(const char* layout) : ContigFrameTest(layout, false) {}
            void TestBody() override {}
        } opened(c.stored);
        EXPECT_EQ(opened.frame->Layout().LayoutString(), c.shown) << c.stored;
        EXPECT_EQ(opened.info, nullptr);
        EXPECT_FALSE(opened.frame->HasPane(Pane::graph));
        EXPECT_TRUE(opened.frame->HasPane(Pane::info) == false);
    }
}

}  // namespace
