// Typing into a contig's rows as its user does, in the program's own contig window opened from
// the explorer on two assembled mutation reads: a click puts the insertion point between two
// bases, and letters typed there go in, in the order typed, each after the one before, also
// over a selection; Backspace takes back the last one; a paste into the consensus reaches every
// read under it in order. A click where a row has no base gives that read no insertion point:
// the keys change nothing. Home and End take the insertion point along with the view, and no
// edit is made out of the user's sight. The contig's first edit asks whether to go on; the
// answer holds for every row, and "Make contig read-only" refuses every later edit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QTest>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/dialogs/MoveFragDialog.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"
#include "textview/BaseTextView.h"
#include "textview/TextBox.h"
#include "textview/model/LineParagraphs.h"

using contigwin::CContigAlignmentView;
using contigwin::CContigFrame;
using contigwin::ContigRowLane;
using contigwin::ContigView;

namespace {

class ContigWindowTyping : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string reads = std::string(QV_TESTDATA_DIR) + "/mutations/000256_11c";
        application =
            std::make_unique<app::SequenceApp>(folders.Options({reads + "F.scf", reads + "R.scf"}));
        explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(*application);
        ASSERT_NE(explorer, nullptr);
        window = program_test::AssembleAndOpenContig(*application, *explorer);
        ASSERT_NE(window, nullptr);
        project = application->GetProject();
        ASSERT_NE(project, nullptr);
        ASSERT_EQ(application->Frame()->MdiArea()->subWindowList().size(), 1);
        // The main frame in front, as the user works in it: its shortcuts take the keys.
        application->Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(application->Frame()));
        window->ActivatePane(ContigView::Pane::alignment);
        pane = &window->Alignment();
        ASSERT_EQ(pane->FragmentLanes().size(), 2u);
    }

    void TearDown() override {
        if (application != nullptr) {
            program_test::EndWithoutSaving(*application);
        }
        QApplication::clipboard()->clear();
    }

    // Clicks the lane at the left edge of the column, which must be in view: the insertion
    // point goes before that column.
    void ClickBefore(ContigRowLane& lane, int column) {
        ASSERT_TRUE(program_test::ClickBefore(lane, column))
            << "column " << column << " is not in view";
        ASSERT_EQ(pane->ActiveLane(), &lane);
    }

    void Type(const std::string& keys) {
        for (const char key : keys) {
            QTest::keyClick(pane, key);
        }
    }

    // Whether the column is on screen.
    bool InView(int column) const {
        const lanes::CSorlCtrl& ctrl = *pane->GetCtrl();
        return column >= ctrl.GetFirstColumn() &&
               column < ctrl.GetFirstColumn() + ctrl.View().GetVisibleColumns();
    }

    // The control's insertion point: an empty selection at a column.
    lanes::HalfOpenRange InsertionPoint(int column) const { return {column, column}; }

    std::string MenuText(app::cmd::Id id) {
        return window->Actions().StateOf(id).text.value_or(QString()).toStdString();
    }

    // The letters of the row's columns first..first + n - 1.
    static std::string Letters(const ContigRowLane& lane, int first, std::size_t n) {
        return std::string(
            lane.GetText().substr(static_cast<std::size_t>(first - lane.GetStart()), n));
    }

    // A column in the middle of the read of the lane that both reads cover, in view.
    int SharedColumn() const {
        const auto& lanes = pane->FragmentLanes();
        return std::max(lanes[0]->GetStart(), lanes[1]->GetStart()) + 12;
    }

    // A column of a row that both reads cover, in view: one of the first read's row, and one of
    // the consensus's.
    struct RowAt {
        const char* row;
        ContigRowLane* lane;
        int column;
    };
    std::vector<RowAt> AReadAndTheConsensus() const {
        const int shared = SharedColumn();
        return {{"a read", pane->FragmentLanes()[0], shared},
                {"the consensus", pane->ConsensusLane(), shared + 20}};
    }

    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion;
    app_test::AppFolders folders;
    std::unique_ptr<app::SequenceApp> application;
    CKySeqProject* project = nullptr;
    CContigFrame* window = nullptr;
    CContigAlignmentView* pane = nullptr;
};

TEST_F(ContigWindowTyping, LettersTypedIntoAReadGoInInOrderAndBackspaceTakesTheLastBack) {
    ContigRowLane& read = *pane->FragmentLanes()[0];
    const int column = SharedColumn();
    const std::string before(read.GetText());
    ClickBefore(read, column);
    Type("ac");
    EXPECT_EQ(Letters(read, column, 2), "AC");
    EXPECT_EQ(read.GetText().substr(static_cast<std::size_t>(column + 2 - read.GetStart())),
              std::string_view(before).substr(static_cast<std::size_t>(column - read.GetStart())));
    // The insertion point stands after the C: the next letter follows it, Backspace takes it.
    Type("g");
    EXPECT_EQ(Letters(read, column, 3), "ACG");
    QTest::keyClick(pane, Qt::Key_Backspace);
    EXPECT_EQ(Letters(read, column, 3),
              "AC" + before.substr(static_cast<std::size_t>(column - read.GetStart()), 1));

    // Saved, every read holds the letters as its row shows them.
    ASSERT_TRUE(window->Actions().Run(app::cmd::kFileSave));
    EXPECT_TRUE(contig_test::ReadsEqualRows(*project, window->Document().Copy()));
}

TEST_F(ContigWindowTyping, LettersTypedIntoTheConsensusGoInOrderIntoEveryReadUnderThem) {
    ContigRowLane& consensus = *pane->ConsensusLane();
    const int column = SharedColumn();
    ClickBefore(consensus, column);
    // Letters that are no base code go nowhere.
    Type("abcdefghijklmnopqrstuvwxyz");
    const std::string typed = "ABCDGHKMNRSTVWY";
    EXPECT_EQ(Letters(consensus, column, typed.size()), typed);
    for (const ContigRowLane* read : pane->FragmentLanes()) {
        EXPECT_EQ(Letters(*read, column, typed.size()), typed) << read->GetTitle();
    }
    QTest::keyClick(pane, Qt::Key_Backspace);
    EXPECT_EQ(Letters(consensus, column, typed.size() - 1), typed.substr(0, typed.size() - 1));
    EXPECT_NE(Letters(consensus, column, typed.size()), typed);

    // A paste of several letters goes in as they stand, after the letters typed.
    QApplication::clipboard()->setText("acgt");
    ASSERT_TRUE(window->Actions().Run(app::cmd::kEditPaste));
    const std::string all = typed.substr(0, typed.size() - 1) + "ACGT";
    EXPECT_EQ(Letters(consensus, column, all.size()), all);
    for (const ContigRowLane* read : pane->FragmentLanes()) {
        EXPECT_EQ(Letters(*read, column, all.size()), all) << read->GetTitle();
    }
}

// The reads start and end at different columns: a click in the row of the later one before its
// first base, and one after the last base of the one that ends first, leave that read without an
// insertion point. Delete, Backspace, a letter and a paste then change nothing, and Delete and
// Paste are not offered.
TEST_F(ContigWindowTyping, AClickWhereARowHasNoBasePutsNoInsertionPointIntoThatRead) {
    const auto& lanes = pane->FragmentLanes();
    ContigRowLane* later = lanes[0]->GetStart() > lanes[1]->GetStart() ? lanes[0] : lanes[1];
    ContigRowLane* earlier = later == lanes[0] ? lanes[1] : lanes[0];
    ASSERT_GT(later->GetStart(), 2) << "the reads start together";
    const std::vector<std::string> rows = {std::string(later->GetText()),
                                           std::string(earlier->GetText()),
                                           std::string(pane->ConsensusLane()->GetText())};
    const auto unchanged = [&] {
        EXPECT_EQ(later->GetText(), rows[0]);
        EXPECT_EQ(earlier->GetText(), rows[1]);
        EXPECT_EQ(pane->ConsensusLane()->GetText(), rows[2]);
        EXPECT_FALSE(window->Document().IsContigChanged());
    };
    QApplication::clipboard()->setText("acgt");

    pane->GetCtrl()->ScrollToColumn(0);
    ClickBefore(*later, later->GetStart() - 2);
    EXPECT_FALSE(window->Actions().StateOf(app::cmd::kEditDelete).enabled);
    EXPECT_FALSE(window->Actions().StateOf(app::cmd::kEditPaste).enabled);
    QTest::keyClick(pane, Qt::Key_Delete);
    QTest::keyClick(pane, Qt::Key_Backspace);
    Type("g");
    window->Actions().Run(app::cmd::kEditPaste);
    window->Actions().Run(app::cmd::kEditDelete);
    unchanged();

    const auto endOf = [](const ContigRowLane* lane) {
        return lane->GetStart() + static_cast<int>(lane->GetText().size());
    };
    ContigRowLane* shorter = endOf(lanes[0]) < endOf(lanes[1]) ? lanes[0] : lanes[1];
    const int end = endOf(shorter);
    ASSERT_LT(end + 2, endOf(shorter == lanes[0] ? lanes[1] : lanes[0]))
        << "the reads end together";
    pane->GetCtrl()->ScrollToColumn(end - 10);
    ClickBefore(*shorter, end + 2);
    QTest::keyClick(pane, Qt::Key_Backspace);
    Type("t");
    unchanged();

    // Just after the last base, the read takes letters at its end.
    ClickBefore(*shorter, end);
    Type("t");
    EXPECT_EQ(shorter->GetText().substr(shorter->GetText().size() - 1), "T");
}

// Letters typed over two selected bases go in in the order typed: the first replaces the
// selection and the insertion point stands after it, as after an insertion. In a read's row,
// and in the consensus, whose reads under the columns take the letters too; saved, every read
// holds them as its row shows them.
TEST_F(ContigWindowTyping, LettersTypedOverASelectionGoInInTheOrderTyped) {
    for (const RowAt& c : AReadAndTheConsensus()) {
        SCOPED_TRACE(c.row);
        ClickBefore(*c.lane, c.column);
        QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
        ASSERT_EQ(pane->GetSelection(), (lanes::HalfOpenRange{c.column, c.column + 2}));
        Type("tac");
        EXPECT_EQ(Letters(*c.lane, c.column, 3), "TAC");
        EXPECT_EQ(pane->GetSelection(), InsertionPoint(c.column + 3));
        if (c.lane == pane->ConsensusLane()) {
            for (const ContigRowLane* read : pane->FragmentLanes()) {
                EXPECT_EQ(Letters(*read, c.column, 3), "TAC") << read->GetTitle();
            }
        }
    }
    ASSERT_TRUE(window->Actions().Run(app::cmd::kFileSave));
    EXPECT_TRUE(contig_test::ReadsEqualRows(*project, window->Document().Copy()));
}

// One selected base stays selected while letters are typed over it: each letter replaces it, in
// a read's row, and in the consensus, whose reads under the column take the letter too; Undo
// takes back the last letter alone. Saved, every read holds the letters as its row shows them.
TEST_F(ContigWindowTyping, EachLetterTypedOverOneSelectedBaseReplacesIt) {
    for (const RowAt& c : AReadAndTheConsensus()) {
        SCOPED_TRACE(c.row);
        const std::size_t length = c.lane->GetText().size();
        ClickBefore(*c.lane, c.column);
        QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
        const lanes::HalfOpenRange selected{c.column, c.column + 1};
        ASSERT_EQ(pane->GetSelection(), selected);
        for (const char letter : std::string("tac")) {
            Type(std::string(1, letter));
            const std::string upper(1, static_cast<char>(std::toupper(letter)));
            EXPECT_EQ(Letters(*c.lane, c.column, 1), upper);
            EXPECT_EQ(c.lane->GetText().size(), length);
            EXPECT_EQ(pane->GetSelection(), selected);
        }
        if (c.lane == pane->ConsensusLane()) {
            for (const ContigRowLane* read : pane->FragmentLanes()) {
                EXPECT_EQ(Letters(*read, c.column, 1), "C") << read->GetTitle();
            }
        }
        // The first edit's question has closed: the main frame is active again, as the window
        // manager makes it, and its shortcuts take Ctrl+Z.
        application->Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(application->Frame()));
        QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Letters(*c.lane, c.column, 1), "A");
    }
    ASSERT_TRUE(window->Actions().Run(app::cmd::kFileSave));
    EXPECT_TRUE(contig_test::ReadsEqualRows(*project, window->Document().Copy()));
}

// A letter held with Alt, Ctrl or Meta is a menu's or a shortcut's, never a base: over two
// selected bases of a read or of the consensus it changes no row, where the letter alone
// replaces the selection.
TEST_F(ContigWindowTyping, LettersHeldWithAltCtrlOrMetaNeverReplaceTheSelection) {
    struct Held {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Held refused[] = {
        {Qt::Key_R, Qt::AltModifier},     {Qt::Key_G, Qt::AltModifier | Qt::ShiftModifier},
        {Qt::Key_G, Qt::ControlModifier}, {Qt::Key_W, Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_G, Qt::MetaModifier},    {Qt::Key_Y, Qt::MetaModifier | Qt::ShiftModifier},
    };
    const int shared = SharedColumn();
    for (ContigRowLane* lane : {pane->FragmentLanes()[0], pane->ConsensusLane()}) {
        SCOPED_TRACE(lane->GetTitle());
        const std::vector<std::string> rows = {std::string(pane->FragmentLanes()[0]->GetText()),
                                               std::string(pane->FragmentLanes()[1]->GetText()),
                                               std::string(pane->ConsensusLane()->GetText())};
        ClickBefore(*lane, shared);
        QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
        ASSERT_EQ(pane->GetSelection(), (lanes::HalfOpenRange{shared, shared + 2}));
        for (const Held& held : refused) {
            SCOPED_TRACE(testing::Message()
                         << "key " << held.key << " with modifiers " << held.modifiers.toInt());
            QTest::keyClick(pane, held.key, held.modifiers);
            EXPECT_EQ(pane->FragmentLanes()[0]->GetText(), rows[0]);
            EXPECT_EQ(pane->FragmentLanes()[1]->GetText(), rows[1]);
            EXPECT_EQ(pane->ConsensusLane()->GetText(), rows[2]);
            EXPECT_FALSE(window->Document().IsContigChanged());
        }
    }
    ClickBefore(*pane->ConsensusLane(), shared);
    QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(pane, Qt::Key_Y);
    EXPECT_EQ(Letters(*pane->ConsensusLane(), shared, 1), "Y");
}

// Home and End take the insertion point along with the view: End after the last base of the
// row, Home before its first, as a read window's keys do. Backspace and Delete after them
// change the bases the user sees. A view scrolled away from the insertion point (by its scroll
// bar) comes back to it with the next edit: no edit is made out of sight.
TEST_F(ContigWindowTyping, HomeAndEndTakeTheInsertionPointAlongAndNoEditIsOutOfSight) {
    // The read that ends first: its end is not the alignment's.
    const auto& lanes = pane->FragmentLanes();
    const auto endOf = [](const ContigRowLane* lane) {
        return lane->GetStart() + static_cast<int>(lane->GetText().size());
    };
    ContigRowLane& read = endOf(lanes[0]) < endOf(lanes[1]) ? *lanes[0] : *lanes[1];
    const std::string before(read.GetText());
    const int start = read.GetStart();
    const int end = endOf(&read);
    ASSERT_LT(end, static_cast<int>(pane->ConsensusLane()->GetText().size()));

    pane->GetCtrl()->ScrollToColumn(start);
    ClickBefore(read, start + 2);
    QTest::keyClick(pane, Qt::Key_End);
    EXPECT_EQ(pane->GetSelection(), InsertionPoint(end));
    // Its mark stands a column clear of the view's edge.
    EXPECT_TRUE(InView(end - 1));
    EXPECT_TRUE(InView(end + 1));
    EXPECT_FALSE(InView(start + 2));
    EXPECT_FALSE(window->Actions().StateOf(app::cmd::kEditDelete).enabled);
    QTest::keyClick(pane, Qt::Key_Backspace);
    EXPECT_EQ(read.GetText(), before.substr(0, before.size() - 1));
    EXPECT_TRUE(InView(end - 2));

    QTest::keyClick(pane, Qt::Key_Home);
    EXPECT_EQ(pane->GetSelection(), InsertionPoint(start));
    EXPECT_TRUE(InView(start));
    EXPECT_EQ(MenuText(app::cmd::kEditDelete), "&Delete sequence at 1 bp\tDel");
    QTest::keyClick(pane, Qt::Key_Delete);
    EXPECT_EQ(read.GetText(), before.substr(1, before.size() - 2));

    // The scroll bar moves the view alone; the letter typed then goes where the insertion
    // point stood, and the view shows it there.
    ClickBefore(read, start + 5);
    pane->GetCtrl()->ScrollToColumn(end);
    ASSERT_FALSE(InView(start + 5));
    Type("g");
    EXPECT_EQ(Letters(read, start + 5, 1), "G");
    EXPECT_TRUE(InView(start + 5));
}

// The Info pane follows the edits: the line of a read typed into shows the read's new last
// column after every letter, every Undo and every Redo, in the folder the user opened, which
// stays open.
TEST_F(ContigWindowTyping, TheInfoPaneFollowsEveryEditUndoAndRedo) {
    auto* info = dynamic_cast<textview::CBaseTextView*>(window->InfoPane()->Widget());
    ASSERT_NE(info, nullptr);
    textview::CTextBox& box = info->TextBox();
    const auto lineOf = [&box](const auto& wanted) {
        for (int i = 0; i < box.GetCount(); ++i) {
            if (const textview::CParagraph* line = box.GetItemParagraph(i); line && wanted(*line)) {
                return i;
            }
        }
        return -1;
    };
    // The user opens the "Fragments" folder: a click on it, then Enter.
    const int folder = lineOf([](const textview::CParagraph& line) {
        const auto* shown = dynamic_cast<const textview::CFolderPar*>(&line);
        return shown != nullptr && shown->GetCaption() == "Fragments";
    });
    ASSERT_GE(folder, 0);
    box.SetCurSel(folder, true);
    QTest::keyClick(&box, Qt::Key_Return);
    const int caret = box.GetCaretIndex();

    ContigRowLane& read = *pane->FragmentLanes()[0];
    const std::string name = read.GetTitle().substr(2);  // after the direction's mark
    // The last column the read's line shows, counting from 1; 0 when the line is not shown.
    const auto shownEnd = [&] {
        const int line = lineOf([&name](const textview::CParagraph& paragraph) {
            return paragraph.GetText().starts_with(name + ": ");
        });
        if (line < 0) {
            return 0;
        }
        const std::string text = box.GetItemParagraph(line)->GetText();
        const std::size_t mark = text.find_first_of("\xAB\xBB");
        return mark == std::string::npos ? -1 : std::atoi(text.c_str() + mark + 1);
    };
    const int end = read.GetStart() + static_cast<int>(read.GetText().size());
    ASSERT_EQ(shownEnd(), end);

    ClickBefore(read, SharedColumn());
    // Keys as the user presses them, into the widget that has the focus.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    };
    press(Qt::Key_A);
    EXPECT_EQ(shownEnd(), end + 1);
    // The first edit's question has closed: the main frame is active again, as the window
    // manager makes it (the offscreen platform activates no window by itself).
    application->Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(application->Frame()));
    press(Qt::Key_C);
    EXPECT_EQ(shownEnd(), end + 2);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shownEnd(), end + 1);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shownEnd(), end);
    press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(shownEnd(), end + 1);
    press(Qt::Key_Delete);
    EXPECT_EQ(shownEnd(), end);
    EXPECT_EQ(box.GetCaretIndex(), caret);
    EXPECT_EQ(static_cast<int>(read.GetText().size()), end - read.GetStart());
}

// The questions of a contig's first edit, as the program words them.
constexpr const char* kReadQuestion =
    "After you save your changes in a contig, all assemblies containing this fragment, except "
    "this one, will be dismissed. Do you want to edit this fragment anyway?";
constexpr const char* kContigQuestion =
    "After you save your changes in a contig, all assemblies containing fragments included in "
    "contig, except this one, will be dismissed. Do you want to edit contig anyway?";

// The contig's first edit asks; Yes lets it and every later edit of any row go on.
TEST_F(ContigWindowTyping, YesToTheFirstEditsQuestionLetsEveryRowBeEdited) {
    ContigRowLane& read = *pane->FragmentLanes()[0];
    const int column = SharedColumn();
    ClickBefore(read, column);
    Type("g");
    ASSERT_EQ(editQuestion.asked.size(), 1u);
    EXPECT_EQ(editQuestion.asked[0].question, kReadQuestion);
    EXPECT_EQ(editQuestion.asked[0].box, "Make contig read-only");
    EXPECT_EQ(Letters(read, column, 1), "G");
    ClickBefore(*pane->ConsensusLane(), column + 4);
    Type("t");
    ClickBefore(*pane->FragmentLanes()[1], column + 8);
    QTest::keyClick(pane, Qt::Key_Delete);
    EXPECT_EQ(Letters(*pane->ConsensusLane(), column + 4, 1), "T");
    EXPECT_EQ(editQuestion.asked.size(), 1u);
    EXPECT_TRUE(window->Document().IsEditable());
    EXPECT_EQ(window->windowTitle().toStdString(),
              window->Document().Copy().Contig().m_name + " *");
}

// Each way of editing the contig asks the question first, in the words of the row it changes;
// No leaves the contig as it was, and the next edit asks again.
TEST_F(ContigWindowTyping, NoToTheQuestionRefusesEachWayOfEditingAndTheNextAsksAgain) {
    editQuestion.choice = test_support::EditQuestionAnswer::Choice::no;
    ContigRowLane& read = *pane->FragmentLanes()[0];
    ContigRowLane& consensus = *pane->ConsensusLane();
    const int column = SharedColumn();
    QApplication::clipboard()->setText("acgt");
    const auto at = [this](ContigRowLane& lane, int first) { ClickBefore(lane, first); };
    const auto over = [this](ContigRowLane& lane, int first) {
        ClickBefore(lane, first);
        QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
    };
    struct Case {
        const char* name;
        std::function<void()> edit;
        const char* question;
    };
    const Case cases[] = {
        {"a letter in a read",
         [&] {
             at(read, column);
             Type("a");
         },
         kReadQuestion},
        {"Delete in the consensus",
         [&] {
             at(consensus, column);
             QTest::keyClick(pane, Qt::Key_Delete);
         },
         kContigQuestion},
        {"BackSpace in a read",
         [&] {
             at(read, column);
             QTest::keyClick(pane, Qt::Key_Backspace);
         },
         kReadQuestion},
        {"a paste into the consensus",
         [&] {
             at(consensus, column);
             QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
         },
         kContigQuestion},
        {"a cut from a read",
         [&] {
             over(read, column);
             QTest::keyClick(pane, Qt::Key_X, Qt::ControlModifier);
         },
         kReadQuestion},
        {"Reverse Complement Fragment",
         [&] {
             pane->GetCtrl()->SelectPane(&read, 0, true);
             ASSERT_TRUE(window->Actions().Run(app::cmd::kReverseComplementFragment));
         },
         kReadQuestion},
        {"Move Fragment",
         [&] {
             pane->GetCtrl()->SelectPane(&read, 0, true);
             test_support::ModalAnswer shift([](QWidget& modal) {
                 if (auto* dialog = dynamic_cast<contigwin::CMoveFragDialog*>(&modal)) {
                     dialog->ShiftEdit()->setText(QStringLiteral("2"));
                     dialog->accept();
                 }
             });
             ASSERT_TRUE(window->Actions().Run(app::cmd::kMoveFragment));
         },
         kContigQuestion},
    };
    const std::vector<std::string> rows = contig_test::Seen(window->Document().Copy());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int time = 1; time <= 2; ++time) {
            editQuestion.asked.clear();
            c.edit();
            ASSERT_TRUE(QTest::qWaitForWindowActive(application->Frame()));
            ASSERT_EQ(editQuestion.asked.size(), 1u) << "time " << time;
            EXPECT_EQ(editQuestion.asked[0].question, c.question);
            EXPECT_EQ(contig_test::Seen(window->Document().Copy()), rows);
            EXPECT_FALSE(window->Document().IsModified());
        }
    }
    EXPECT_TRUE(window->Document().IsEditable());
    EXPECT_EQ(window->windowTitle().toStdString(), window->Document().Copy().Contig().m_name);
}

// "Make contig read-only" with No: the window says read-only, and no later edit changes the
// contig or asks again; Move Fragment and Reverse Complement are no longer offered.
TEST_F(ContigWindowTyping, TheReadOnlyChoiceRefusesEveryLaterEditWithoutAsking) {
    editQuestion.choice = test_support::EditQuestionAnswer::Choice::readOnly;
    ContigRowLane& read = *pane->FragmentLanes()[0];
    const int column = SharedColumn();
    const std::vector<std::string> rows = contig_test::Seen(window->Document().Copy());
    ClickBefore(*pane->ConsensusLane(), column);
    Type("a");
    ASSERT_EQ(editQuestion.asked.size(), 1u);
    ASSERT_TRUE(QTest::qWaitForWindowActive(application->Frame()));
    EXPECT_EQ(editQuestion.asked[0].question, kContigQuestion);
    EXPECT_FALSE(window->Document().IsEditable());
    EXPECT_EQ(window->windowTitle().toStdString(),
              window->Document().Copy().Contig().m_name + " (read-only)");

    QApplication::clipboard()->setText("acgt");
    ClickBefore(read, column);
    Type("ac");
    QTest::keyClick(pane, Qt::Key_Delete);
    QTest::keyClick(pane, Qt::Key_Backspace);
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(pane, Qt::Key_X, Qt::ControlModifier);
    for (const app::cmd::Id id : {app::cmd::kMoveFragment, app::cmd::kReverseComplementFragment,
                                  app::cmd::kEditPaste, app::cmd::kEditCut}) {
        EXPECT_FALSE(window->Actions().StateOf(id).enabled) << id;
    }
    EXPECT_EQ(editQuestion.asked.size(), 1u);
    EXPECT_EQ(contig_test::Seen(window->Document().Copy()), rows);
    EXPECT_FALSE(window->Document().IsModified());
}

// Letters typed into a read of the pair in a column both reads cover, when that read ends last
// once it has them: it takes them alone, as the read that ends last does. Its bases after them
// stand that many columns further on, the other read keeps its place and its letters without a
// gap, the contig grows at its end, and the consensus is rebuilt from the reads. The same holds
// for the read that ended together with the other: the letters make it the one that ends last.
TEST_F(ContigWindowTyping, LettersTypedIntoTheReadThatEndsLastStayInThatRead) {
    const auto& lanes = pane->FragmentLanes();
    const auto endOf = [](const ContigRowLane* lane) {
        return lane->GetStart() + static_cast<int>(lane->GetText().size());
    };
    ContigRowLane* last = endOf(lanes[0]) > endOf(lanes[1]) ? lanes[0] : lanes[1];
    ContigRowLane* other = last == lanes[0] ? lanes[1] : lanes[0];
    const auto typeInto = [&](ContigRowLane& typed, int column) {
        SCOPED_TRACE(typed.GetTitle());
        ContigRowLane& kept = &typed == last ? *other : *last;
        const std::string typedBefore(typed.GetText());
        const std::string keptBefore(kept.GetText());
        const int keptStart = kept.GetStart();
        const std::size_t columns = pane->ConsensusLane()->GetText().size();
        pane->GetCtrl()->ScrollToColumn(column - 10);
        ClickBefore(typed, column);
        Type("gatc");
        const auto at = static_cast<std::size_t>(column - typed.GetStart());
        EXPECT_EQ(typed.GetText(), typedBefore.substr(0, at) + "GATC" + typedBefore.substr(at));
        EXPECT_EQ(kept.GetText(), keptBefore);
        EXPECT_EQ(kept.GetStart(), keptStart);
        EXPECT_EQ(pane->ConsensusLane()->GetText().size(), columns + 4);
        CKyContig rebuilt(window->Document().Copy().Contig());
        rebuilt.RebuildConsensus();
        EXPECT_EQ(pane->ConsensusLane()->GetText(), rebuilt.m_consensus);
    };
    typeInto(*last, SharedColumn());

    // The reads made to end together: the one that ended last loses its bases past the other's
    // end. Letters typed into the other then make it the one that ends last.
    const int end = endOf(other);
    pane->GetCtrl()->ScrollToColumn(end - 10);
    pane->GetCtrl()->SelectPane(last, 0, true);
    pane->SetSelection(end, endOf(last), false);
    QTest::keyClick(pane, Qt::Key_Delete);
    ASSERT_EQ(endOf(last), end);
    typeInto(*other, SharedColumn() + 20);

    ASSERT_TRUE(window->Actions().Run(app::cmd::kFileSave));
    EXPECT_TRUE(contig_test::ReadsEqualRows(*project, window->Document().Copy()));
}

}  // namespace
