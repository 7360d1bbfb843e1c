// The alignment pane over a contig laid out by hand: its lanes, keys typed into the consensus
// and into a read carried through the contig, the pane's Undo and Redo, the lock, and what the
// pane paints.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ContigWindowFakes.h"
#include "app/api/CommandIds.h"
#include "baserow/EditableSequence.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/ContigDoc.h"
#include "contigwin/ContigPaneMenus.h"
#include "contigwin/ControlSelectionPlace.h"
#include "platform/Message.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/Commands.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"

using contigwin::CContigAlignmentView;
using contigwin::CContigDoc;
using contigwin::ContigDocWindow;
using contigwin::ContigPaneContextMenu;
using contigwin::ContigPaneMenu;
using contigwin::ContigRowLane;
using contigwin::RowChromatogram;
using contigwin::RowChromatogramPlace;

namespace {

using contig_test::Layout;

// The frame and the main frame as the document and the pane reach them: every notice kept.
class NoticeLog final : public platform::MessageSink {
public:
    platform::MessageResult Send(platform::Message message) override {
        codes.push_back(message.wParam);
        return 0;
    }
    void Post(platform::Message message) override { Send(std::move(message)); }
    std::vector<std::intptr_t> codes;
};

class FakeWindow final : public ContigDocWindow {
public:
    void SetWindowTitle(const std::string& text) override { title = text; }
    void SetEditable(bool editable, bool) override { pane->SetEditingAllowed(editable, true); }
    void BringForward() override {}
    void CloseWithoutQuestion() override {}
    QWidget* DialogParent() override { return nullptr; }

    std::string title;
    CContigAlignmentView* pane = nullptr;
};

class ContigAlignmentViewTest : public ::testing::Test {
protected:
    ContigAlignmentViewTest() {
        doc.SetWindow(&window);
        window.pane = &pane;
        pane.resize(640, 240);
        pane.show();
    }

    // The document takes its contig before the pane is made, as the window opens.
    CContigDoc& OpenDoc() {
        doc.SetContig(*contig);
        return doc;
    }

    void SetUp() override { ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane)); }

    // Selects the columns of the lane and types the key there.
    void TypeAt(ContigRowLane* lane, int first, int last, Qt::Key key) {
        pane.GetCtrl()->SelectPane(lane, 0, true);
        pane.SetSelection(first, last + 1, false);
        QTest::keyClick(&pane, key);
    }

    platform::qt::CommandState State(platform::qt::CommandId id) { return actions->StateOf(id); }

    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion;
    std::unique_ptr<CKyContig> contig =
        contig_test::HandContig({"ACGTACGTAC", "   TACGGACGTT", "       GTTCA"});
    CKySeqProject project;
    NoticeLog mainFrame;
    NoticeLog frame;
    CContigDoc doc{project, mainFrame};
    FakeWindow window;
    contig_test::NoTopFrames frames;
    CContigAlignmentView pane{OpenDoc(), &frame, frames};
    QWidget frameWidget;
    std::unique_ptr<QMenu> paneMenu;
    std::unique_ptr<QMenu> contextMenu;
    std::unique_ptr<platform::qt::CommandActions> actions = [this] {
        auto made = std::make_unique<platform::qt::CommandActions>(
            platform::qt::CommandRouter([this] {
                return std::vector<const platform::qt::CommandTarget*>{&pane.Commands()};
            }),
            &frameWidget);
        platform::qt::CommandMenuBuilder builder(*made);
        paneMenu.reset(builder.BuildMenu(ContigPaneMenu(), nullptr));
        contextMenu.reset(builder.BuildMenu(ContigPaneContextMenu(), nullptr));
        for (const platform::qt::CommandId id :
             {app::cmd::kEditUndo, app::cmd::kEditRedo, app::cmd::kEditDelete, app::cmd::kEditCut,
              app::cmd::kEditPaste, app::cmd::kBlockLeft, app::cmd::kBlockRight,
              app::cmd::kFragmentLeft, app::cmd::kFragmentRight}) {
            made->Add(id, QString());
        }
        return made;
    }();
};

TEST_F(ContigAlignmentViewTest, RowsStandOverTheirColumnsLastReadFirst) {
    ASSERT_EQ(pane.FragmentLanes().size(), 3u);
    std::vector<std::string> seen;
    for (const ContigRowLane* lane : pane.FragmentLanes()) {
        seen.push_back(std::string(static_cast<std::size_t>(lane->GetStart()), ' ') +
                       std::string(lane->GetText()) + " " + lane->GetTitle());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"       GTTCA \xBB r3", "   TACGGACGTT \xBB r2",
                                              "ACGTACGTAC \xBB r1"}));
    EXPECT_EQ(std::string(pane.ConsensusLane()->GetText()), contig->m_consensus);
    EXPECT_EQ(pane.ConsensusLane()->GetTitle(), "Contig 1");
    EXPECT_EQ(pane.ActiveLane(), pane.FragmentLanes().front());
    EXPECT_EQ(window.title, "Contig 1");

    // Every row paints letters: dark pixels in each lane's band of the pane's picture.
    const QImage picture = pane.grab().toImage();
    for (const ContigRowLane* lane : pane.FragmentLanes()) {
        const QRect band(lane->mapTo(&pane, QPoint(0, 0)), lane->size());
        int dark = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                dark += qGray(picture.pixel(x, y)) < 96 ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 0) << lane->GetTitle();
    }
}

TEST_F(ContigAlignmentViewTest, KeysEditThroughTheContigAndUndoRedoTakeThemBackWhole) {
    const std::vector<std::string> before = Layout(doc.Copy());
    EXPECT_FALSE(State(app::cmd::kEditUndo).enabled);
    EXPECT_EQ(State(app::cmd::kEditUndo).text->toStdString(), "&Undo\tCtrl+Z");

    // Column 8 is covered by all three reads; the consensus gets another letter there.
    TypeAt(pane.ConsensusLane(), 8, 8, Qt::Key_T);
    const std::vector<std::string> replaced = Layout(doc.Copy());
    EXPECT_NE(replaced, before);
    for (const auto& row : doc.Copy().FragmentRows()) {
        const int at = 8 - row->Columns().first;
        EXPECT_EQ(row->Fragment().m_sequence[static_cast<std::size_t>(at)], 'T') << row->Name();
    }
    contig_test::ExpectConsistent(doc.Copy());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(window.title, "Contig 1 *");
    EXPECT_TRUE(State(app::cmd::kEditUndo).enabled);

    // A deletion in the first read's row.
    TypeAt(pane.FragmentLanes().back(), 1, 1, Qt::Key_Delete);
    const std::vector<std::string> deleted = Layout(doc.Copy());
    EXPECT_NE(deleted, replaced);
    contig_test::ExpectConsistent(doc.Copy());

    const std::vector<std::vector<std::string>> states{before, replaced, deleted};
    for (int step = 1; step >= 0; --step) {
        ASSERT_TRUE(actions->Run(app::cmd::kEditUndo));
        EXPECT_EQ(Layout(doc.Copy()), states[static_cast<std::size_t>(step)]) << step;
    }
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(window.title, "Contig 1");
    EXPECT_EQ(State(app::cmd::kEditRedo).enabled, true);
    for (std::size_t step = 1; step < states.size(); ++step) {
        ASSERT_TRUE(actions->Run(app::cmd::kEditRedo));
        EXPECT_EQ(Layout(doc.Copy()), states[step]) << step;
    }
    EXPECT_FALSE(State(app::cmd::kEditRedo).enabled);
    EXPECT_FALSE(frame.codes.empty());

    // Saving writes the contig over the project's and tells the main frame.
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(contig->m_consensus, doc.Copy().Contig().m_consensus);
    EXPECT_EQ(mainFrame.codes, std::vector<std::intptr_t>{notices::kRefreshExplorer});
    EXPECT_EQ(window.title, "Contig 1");
}

TEST_F(ContigAlignmentViewTest, AConsensusLetterRedrawsTheReadsUnderItsColumnAndNoOther) {
    // Column 4 lies under r1 (columns 0-9) and r2 (3-12); r3 starts at 7.
    const auto counts = [this] {
        std::vector<int> seen;
        for (const ContigRowLane* lane : pane.FragmentLanes()) {
            seen.push_back(lane->RedrawCount());
        }
        seen.push_back(pane.ConsensusLane()->RedrawCount());
        return seen;
    };
    const std::vector<int> before = counts();
    const std::string r3 = std::string(pane.FragmentLanes()[0]->GetText());
    const char letter = contig->m_consensus[4] == 'T' ? 'G' : 'T';
    TypeAt(pane.ConsensusLane(), 4, 4, letter == 'T' ? Qt::Key_T : Qt::Key_G);
    for (const ContigRowLane* lane : {pane.FragmentLanes()[1], pane.FragmentLanes()[2]}) {
        EXPECT_EQ(lane->GetText()[static_cast<std::size_t>(4 - lane->GetStart())], letter)
            << lane->GetTitle();
    }
    EXPECT_EQ(std::string(pane.FragmentLanes()[0]->GetText()), r3);
    // Lanes r3, r2, r1 and the consensus, as the pane lists them.
    std::vector<int> expected{before[0], before[1] + 1, before[2] + 1, before[3] + 1};
    EXPECT_EQ(counts(), expected) << "the edit";
    ASSERT_TRUE(actions->Run(app::cmd::kEditUndo));
    EXPECT_EQ(doc.Copy().Contig().m_consensus, contig->m_consensus);
    expected = {before[0], before[1] + 2, before[2] + 2, before[3] + 2};
    EXPECT_EQ(counts(), expected) << "its undo";
}

TEST_F(ContigAlignmentViewTest, TypingGoesWhereTheMouseClicked) {
    ContigRowLane* consensus = pane.ConsensusLane();
    pane.GetCtrl()->SelectPane(consensus, 0, true);
    const std::string before = doc.Copy().ConsensusRow().Fragment().m_sequence;
    constexpr int kColumn = 8;
    int x = 0;
    while (x < consensus->width() &&
           consensus->GetFirstVisiblePos() + consensus->PositionFromX(x) != kColumn) {
        ++x;
    }
    ASSERT_LT(x, consensus->width());
    QTest::mouseClick(consensus, Qt::LeftButton, {}, QPoint(x + 1, consensus->height() / 2));
    QTest::keyClick(&pane, Qt::Key_T);
    const std::string after = doc.Copy().ConsensusRow().Fragment().m_sequence;
    ASSERT_EQ(after.size(), before.size() + 1) << after;
    EXPECT_EQ(after.substr(0, kColumn), before.substr(0, kColumn));
    EXPECT_EQ(after[kColumn], 'T') << after;
    EXPECT_EQ(after.substr(kColumn + 1), before.substr(kColumn)) << after;
}

// The x of a column's left boundary in the lane.
int ColumnLeft(const ContigRowLane& lane, int column) {
    int x = 0;
    while (x < lane.width() && lane.GetFirstVisiblePos() + lane.PositionFromX(x) != column) {
        ++x;
    }
    return x;
}

// A click in a read's letters makes that read the active row and shows the insertion point
// there; Shift+Right and Shift+Left then select one base and take it back; an edited base
// shows in the edit colour.
TEST_F(ContigAlignmentViewTest, AClickActivatesTheRowShowsTheInsertionPointAndShiftSelects) {
    ContigRowLane* consensus = pane.ConsensusLane();
    pane.GetCtrl()->SelectPane(consensus, 0, true);
    ContigRowLane* second = pane.FragmentLanes()[1];  // r2, columns 3..12
    constexpr int kColumn = 6;
    const int x = ColumnLeft(*second, kColumn);
    ASSERT_LT(x, second->width());
    const QImage before = second->grab().toImage();
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(x + 1, second->height() / 2));
    EXPECT_EQ(pane.ActiveLane(), second);
    EXPECT_EQ(pane.ActiveRow().hasRow, true);
    EXPECT_EQ(pane.ActiveFragmentRow(), &second->Row());

    // The insertion point is drawn: a line down the row near the clicked column's left edge.
    const QImage clicked = second->grab().toImage();
    ASSERT_EQ(clicked.size(), before.size());
    std::vector<int> lines;
    for (int col = 0; col < clicked.width(); ++col) {
        int changed = 0;
        for (int y = 0; y < clicked.height(); ++y) {
            changed += clicked.pixel(col, y) != before.pixel(col, y) ? 1 : 0;
        }
        if (changed > clicked.height() / 2) {
            lines.push_back(col);
        }
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0], x, 3);

    QTest::keyClick(&pane, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(pane.GetSelection().start, kColumn);
    EXPECT_EQ(pane.GetSelection().end, kColumn + 1);
    EXPECT_EQ(pane.GetCtrl()->GetFirstColumn(), 0);  // no scrolling
    QTest::keyClick(&pane, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(pane.GetSelection().end, kColumn + 2);
    QTest::keyClick(&pane, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(pane.GetSelection().end, kColumn + 1);

    // The one selected base replaced: it shows in the edit colour, its neighbour does not.
    const COLORREF plain = second->GetTextColorAt(kColumn + 1 - second->GetStart());
    QTest::keyClick(&pane, Qt::Key_T);
    EXPECT_EQ(second->GetTextColorAt(kColumn - second->GetStart()),
              baserow::CEditableSequence::kEditColor);
    EXPECT_EQ(second->GetTextColorAt(kColumn + 1 - second->GetStart()), plain);
    EXPECT_NE(plain, baserow::CEditableSequence::kEditColor);
    EXPECT_NE(consensus->GetTextColorAt(kColumn), baserow::CEditableSequence::kEditColor);
}

// An edit of the active row leaves the control showing where the row's edit put the insertion
// point, where the next key goes: after the letter typed over two selected bases, and where
// bases deleted or cut stood.
TEST_F(ContigAlignmentViewTest, AnEditLeavesTheInsertionPointWhereTheRowsEditPutIt) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::string r1;  // r1's text afterwards
        int caret;       // the insertion point's column afterwards
    };
    const Case cases[] = {
        {"a letter typed", [this] { QTest::keyClick(&pane, Qt::Key_T); }, "ACGTTGTAC", 5},
        {"Delete", [this] { ASSERT_TRUE(actions->Run(app::cmd::kEditDelete)); }, "ACGTGTAC", 4},
        {"Cut", [this] { ASSERT_TRUE(actions->Run(app::cmd::kEditCut)); }, "ACGTGTAC", 4},
    };
    ContigRowLane* r1 = pane.FragmentLanes().back();  // ACGTACGTAC over columns 0..9
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane.GetCtrl()->SelectPane(r1, 0, true);
        pane.SetSelection(4, 6, false);
        c.edit();
        EXPECT_EQ(std::string(r1->GetText()), c.r1);
        EXPECT_EQ(pane.GetSelection(), (lanes::HalfOpenRange{c.caret, c.caret}));
        EXPECT_EQ(pane.ActiveRow().caret, c.caret);
        ASSERT_TRUE(actions->Run(app::cmd::kEditUndo));
    }
    QGuiApplication::clipboard()->clear();
}

// The pane's commands look at the active row's selection while a question of an edit is open
// (the idle update of the commands lends the row the control's columns and takes them back):
// the edit still writes the insertion point into the control once the question is answered.
TEST_F(ContigAlignmentViewTest, AColumnsPlaceLentDuringAnEditLeavesTheEditsPlaceToTheRow) {
    ContigRowLane* r1 = pane.FragmentLanes().back();
    pane.GetCtrl()->SelectPane(r1, 0, true);
    pane.SetSelection(4, 4, false);
    contigwin::ContigRow& row = r1->Row();
    const contigwin::ControlSelectionPlace edit(*pane.GetCtrl(), row);
    { const contigwin::ControlSelectionPlace question(*pane.GetCtrl(), row); }
    row.SetCaretPos(7, baserow::CaretSide::kBefore);
    EXPECT_EQ(pane.GetSelection(), (lanes::HalfOpenRange{7, 7}));
}

TEST_F(ContigAlignmentViewTest, ALockRefusesEditsAndTheWaitingCommandsStayDisabled) {
    const std::vector<std::string> before = Layout(doc.Copy());
    doc.SetEditable(false, true);
    EXPECT_EQ(window.title, "Contig 1 (read-only)");
    TypeAt(pane.ConsensusLane(), 4, 4, Qt::Key_G);
    EXPECT_EQ(Layout(doc.Copy()), before);
    EXPECT_FALSE(State(app::cmd::kReverseComplementFragment).enabled);
    doc.SetEditable(true, false);

    pane.GetCtrl()->SelectPane(pane.FragmentLanes().front(), 0, true);
    EXPECT_TRUE(State(app::cmd::kReverseComplementFragment).enabled);
    EXPECT_FALSE(State(app::cmd::kReverseComplementFragment).checked);
    ASSERT_TRUE(actions->Run(app::cmd::kReverseComplementFragment));
    EXPECT_EQ(pane.FragmentLanes().front()->GetTitle(), "\xAB r3");
    // The name reads as the user sees it: a guillemet, not two letters of another encoding.
    EXPECT_EQ(platform::qt::FromAnsi(pane.FragmentLanes().front()->GetTitle()),
              QString::fromUtf8("\u00AB r3"));
    EXPECT_TRUE(State(app::cmd::kReverseComplementFragment).checked);
    ASSERT_TRUE(actions->Run(app::cmd::kEditUndo));
    EXPECT_EQ(pane.FragmentLanes().front()->GetTitle(), "\xBB r3");
    EXPECT_EQ(Layout(doc.Copy()), before);

    for (const platform::qt::CommandId id :
         {app::cmd::kMoveFragment, app::cmd::kShowAllChromatograms}) {
        EXPECT_FALSE(State(id).enabled) << id;
    }
}

}  // namespace

namespace {

TEST_F(ContigAlignmentViewTest, AReloadMakesTheRowsAnewAndForgetsTheHistory) {
    const std::vector<std::string> before = Layout(doc.Copy());
    TypeAt(pane.FragmentLanes().back(), 2, 3, Qt::Key_Delete);
    ASSERT_NE(Layout(doc.Copy()), before);
    ASSERT_TRUE(State(app::cmd::kEditUndo).enabled);

    doc.ReloadFromProject();
    EXPECT_EQ(Layout(doc.Copy()), before);
    ASSERT_EQ(pane.FragmentLanes().size(), 3u);
    EXPECT_EQ(std::string(pane.FragmentLanes().back()->GetText()), "ACGTACGTAC");
    EXPECT_FALSE(State(app::cmd::kEditUndo).enabled);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(window.title, "Contig 1");

    // Select All reports the columns to the frame.
    frame.codes.clear();
    pane.SelectAll();
    EXPECT_EQ(pane.GetSelection(),
              (lanes::HalfOpenRange{0, static_cast<int>(contig->m_consensus.size())}));
    EXPECT_EQ(frame.codes, std::vector<std::intptr_t>{notices::kColumnRange});
}

}  // namespace

namespace {

TEST_F(ContigAlignmentViewTest, TheContextMenuShowsThePanesCommandsWithTheirState) {
    // The menu asked for over a row selects that row first.
    pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
    QPoint shownAt;
    QObject::connect(&pane, &CContigAlignmentView::contextMenuRequested,
                     [&shownAt](QPoint at) { shownAt = at; });
    const QPoint inRow = pane.FragmentLanes().front()->mapTo(&pane, QPoint(40, 5));
    QContextMenuEvent event(QContextMenuEvent::Mouse, inRow, pane.mapToGlobal(inRow));
    QApplication::sendEvent(&pane, &event);
    EXPECT_EQ(pane.ActiveLane(), pane.FragmentLanes().front());
    EXPECT_EQ(shownAt, pane.mapToGlobal(inRow));
    actions->UpdateMenu(*contextMenu);
    std::vector<std::string> items;
    for (const QAction* action : contextMenu->actions()) {
        if (!action->isSeparator()) {
            items.push_back(action->text().toStdString() + (action->isEnabled() ? "" : " -"));
        }
    }
    EXPECT_EQ(items,
              (std::vector<std::string>{"&Print Preview -", "Ca&mera...", "&Copy\tCtrl+C -",
                                        "Select &All", "Mo&ve Fragment... -",
                                        "&Reverse Complement Fragment", "Show chromatogram -",
                                        "Show All Chromatograms -", "Hide All Chromatograms -"}));

    // Camera asks how to copy; cancelled, nothing is copied.
    std::string asked;
    test_support::ModalAnswer answer([&asked](QWidget& modal) {
        asked = modal.windowTitle().toStdString();
        modal.close();
    });
    EXPECT_TRUE(actions->Run(app::cmd::kTextCamera));
    EXPECT_EQ(asked, "Camera");
}

}  // namespace

namespace {

TEST_F(ContigAlignmentViewTest, FindAmbiguousWalksTheConsensusCodesEachWay) {
    ASSERT_EQ(contig->m_consensus.substr(6), "GKWYSWT");
    test_support::MessageBoxAnswer answer(QMessageBox::Ok);
    pane.ClearSelection(false);
    for (const int column : {7, 8, 9, 10, 11}) {
        pane.FindAmbiguous(true);
        EXPECT_EQ(pane.GetSelection(), (lanes::HalfOpenRange{column, column + 1}));
    }
    EXPECT_TRUE(answer.shown.empty());
    pane.FindAmbiguous(true);  // nothing after column 11: the selection stays
    EXPECT_EQ(pane.GetSelection(), (lanes::HalfOpenRange{11, 12}));
    pane.FindAmbiguous(false);  // the nearest before 11, never 11 itself
    EXPECT_EQ(pane.GetSelection(), (lanes::HalfOpenRange{10, 11}));
    pane.SelectAll();
    pane.FindAmbiguous(true);
    ASSERT_EQ(answer.shown.size(), 2u);
    for (const test_support::ShownBox& box : answer.shown) {
        EXPECT_EQ(box.text, "No more ambigous symbols in this direction");
    }
}

}  // namespace

namespace {

// A read's chromatogram as the chromatogram rows will give it: traces for every read but r2.
class FakeChromatogram final : public RowChromatogram {
public:
    explicit FakeChromatogram(bool traces) : traces_(traces) {}
    bool HasTraces() const override { return traces_; }
    bool IsShown() const override { return shown_; }
    void SetShown(bool shown) override { shown_ = shown; }

private:
    bool traces_;
    bool shown_ = false;
};

TEST_F(ContigAlignmentViewTest, ChromatogramsShowAndHideUnderTheReadsThatHaveThem) {
    std::vector<FakeChromatogram*> made;
    CContigAlignmentView traced(doc, &frame, frames, [&made](const RowChromatogramPlace& place) {
        auto chromatogram = std::make_unique<FakeChromatogram>(place.row.Key() != 2);
        made.push_back(chromatogram.get());
        return chromatogram;
    });
    ASSERT_EQ(made.size(), 3u);
    auto state = traced.Chromatograms();
    ASSERT_TRUE(state.has_value());
    EXPECT_TRUE(state->someHidden);
    EXPECT_FALSE(state->someShown);
    EXPECT_EQ(state->rowName, "r3");

    traced.ShowAllChromatograms(true);
    EXPECT_EQ((std::vector<bool>{made[0]->IsShown(), made[1]->IsShown(), made[2]->IsShown()}),
              (std::vector<bool>{true, false, true}));
    EXPECT_EQ(doc.Copy().Contig().m_view_settings.m_show_as_graph, 1);
    EXPECT_TRUE(doc.IsModified());

    traced.ToggleActiveChromatogram();  // r3, the first row
    EXPECT_FALSE(made[0]->IsShown());
    traced.GetCtrl()->SelectPane(traced.FragmentLanes()[1], 0, true);
    EXPECT_FALSE(traced.Chromatograms()->hasTraces);

    traced.ShowAllChromatograms(false);
    EXPECT_FALSE(traced.Chromatograms()->someShown);
    EXPECT_EQ(doc.Copy().Contig().m_view_settings.m_show_as_graph, 0);
}

}  // namespace

namespace {

TEST_F(ContigAlignmentViewTest, BlockAndFragmentMovesRunAsCommandsAndUndoWhole) {
    // r2 ("TACGGACGTT" from column 3) takes a gap the user typed after its third base.
    ASSERT_TRUE(doc.Copy().EditRow(2, [](baserow::RowEditor& e) {
        ASSERT_TRUE(e.PasteText({0, "-", 3}, true).ok());
    }));
    ContigRowLane* r2 = pane.FragmentLanes()[1];
    ASSERT_EQ(std::string(r2->GetText()), "TAC-GGACGTT");
    const std::vector<std::string> gapped = Layout(doc.Copy());

    // The two bases after the gap: they may go left over it, not right.
    pane.GetCtrl()->SelectPane(r2, 0, true);
    pane.SetSelection(3 + 4, 3 + 6, false);
    EXPECT_TRUE(State(app::cmd::kBlockLeft).enabled);
    EXPECT_FALSE(State(app::cmd::kBlockRight).enabled);
    ASSERT_TRUE(actions->Run(app::cmd::kBlockLeft));
    EXPECT_EQ(std::string(r2->GetText()), "TACGG-ACGTT");
    EXPECT_EQ(pane.GetSelection(), (lanes::HalfOpenRange{3 + 3, 3 + 5}));
    EXPECT_TRUE(State(app::cmd::kBlockRight).enabled) << "and back";
    ASSERT_TRUE(actions->Run(app::cmd::kEditUndo));
    EXPECT_EQ(Layout(doc.Copy()), gapped);

    // The one-column moves are the window's Graph pane's: without one they are off. The graph
    // asks the pane for the move of its chosen read, the active row's; never the consensus.
    pane.GetCtrl()->SelectPane(pane.FragmentLanes().front(), 0, true);
    EXPECT_FALSE(State(app::cmd::kFragmentRight).enabled);
    pane.SetGraphMoves({{},
                        [this](std::int32_t) { return pane.ActiveLane() != pane.ConsensusLane(); },
                        [this](std::int32_t direction) {
                            pane.ShowRefusal(
                                pane.MoveFragment(pane.ActiveLane()->Row().Key(), direction));
                        }});
    ASSERT_TRUE(State(app::cmd::kFragmentRight).enabled);
    ASSERT_TRUE(actions->Run(app::cmd::kFragmentRight));
    EXPECT_EQ(doc.Copy().FindRow(3)->Columns().first, 8);
    EXPECT_EQ(doc.Copy().UndoName(), "Move Fragment");
    ASSERT_TRUE(actions->Run(app::cmd::kEditUndo));
    EXPECT_EQ(Layout(doc.Copy()), gapped);
    pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
    EXPECT_FALSE(State(app::cmd::kFragmentLeft).enabled);
    EXPECT_FALSE(State(app::cmd::kBlockLeft).enabled);
}

}  // namespace

namespace {

TEST_F(ContigAlignmentViewTest, PasteReadsTheClipboardAsASequenceIntoTheActiveRow) {
    struct Case {
        const char* name;
        const char* clipboard;
        const char* r1;  // r1's text afterwards (the selected bases replaced); null when refused
    };
    const Case cases[] = {
        {"FASTA: the first entry's bases", ">first\nGGT\n>second\nCCCC\n", "ACGTGGTGTAC"},
        {"raw nucleotides", "ttt\n", "ACGTTTTGTAC"},
        {"no sequence", "12345, 67890\n", nullptr},
    };
    ContigRowLane* r1 = pane.FragmentLanes().back();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> before = Layout(doc.Copy());
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        pane.GetCtrl()->SelectPane(r1, 0, true);
        pane.SetSelection(4, 6, false);
        const platform::qt::CommandState state = State(app::cmd::kEditPaste);
        EXPECT_TRUE(state.enabled);
        EXPECT_EQ(state.text.value_or(QString()).toStdString(), "&Paste sequence at 5 bp\tCtrl+V");
        test_support::MessageBoxAnswer answer(QMessageBox::Ok);
        ASSERT_TRUE(actions->Run(app::cmd::kEditPaste));
        if (c.r1 == nullptr) {
            ASSERT_EQ(answer.shown.size(), 1u);
            EXPECT_EQ(answer.shown[0].text, "Can't paste because of invalid sequence format");
            EXPECT_EQ(Layout(doc.Copy()), before);
            continue;
        }
        EXPECT_TRUE(answer.shown.empty());
        EXPECT_EQ(std::string(r1->GetText()), c.r1);
        contig_test::ExpectConsistent(doc.Copy());
        ASSERT_TRUE(actions->Run(app::cmd::kEditUndo));
        EXPECT_EQ(Layout(doc.Copy()), before);
    }
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(State(app::cmd::kEditPaste).enabled);
}

}  // namespace
