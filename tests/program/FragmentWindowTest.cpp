// A read's window as the program opens it from the explorer, with its Info, Sequence and
// Chromatogram panes: edits in the base row with undo and redo reach the project and its file
// only with Save, the close asks only about unsaved edits, a member of an assembly refuses
// edits, and the window prints its traces, copies their picture and keeps its zoom in bounds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <functional>
#include <optional>

#include "app/MainFrame.h"
#include "app/ProgramIdentity.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/api/TWDialog.h"
#include "baserow/EditableSequence.h"
#include "baserow/ObjectMakeReadOnlyDlg.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "fragwin/CallSecondaryPeaksDlg.h"
#include "fragwin/FragmentSequenceView.h"
#include "fragwin/SequencePaneCommands.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/model/FragmentInfoHost.h"
#include "fragwin/panes/FragmentChromoView.h"
#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/chrom/model/ChromMath.h"
#include "graphs/framework/DataManagerWnd.h"
#include "platform/DiskFile.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/Commands.h"
#include "platform/qt/FontFamilies.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "seqviewer/MolSeqManager.h"
#include "seqviewer/SeqAttributes.h"
#include "seqviewer/model/PropRanges.h"
#include "tests/app/AppTestSupport.h"
#include "tests/graphs_chrom/RealReadTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/PdfPages.h"
#include "tests/support/TempFolder.h"
#include "textview/BaseTextView.h"
#include "textview/TextBox.h"
#include "textview/model/LineParagraphs.h"
#include "uikit/WyvToolBar.h"

using app::TwMessageBox;

namespace {

namespace cmd = app::cmd;
using Pane = fragwin::FragmentView::Pane;

// The bases without the gaps that deletions leave in the working copy until Save.
std::string Ungapped(std::string bases) {
    std::erase(bases, '-');
    return bases;
}

// The two strands of one mutation read, as the program takes them from its command line.
std::vector<std::string> TwoStrands() {
    const std::string folder = std::string(QV_TESTDATA_DIR) + "/mutations/";
    return {folder + "000256_11cF.scf", folder + "000256_11cR.scf"};
}

// Clipboard texts and what a paste of each puts in: the first sequence of raw or FASTA text,
// nothing for text that no reader takes.
struct PasteCase {
    const char* text;
    const char* pasted;  // null: refused
};
constexpr PasteCase kPasteCases[] = {
    {"ACGTTG\n", "ACGTTG"},
    {">first\nGGCCAA\n>second\nTTTT\n", "GGCCAA"},
    {"", nullptr},
    {"12 apples; 7 pears!\n", nullptr},
};

class FragmentWindowInProgram : public ::testing::Test {
protected:
    void SetUp() override {
        explorer_ = program_test::StartWithExplorerList(application_);
        ASSERT_NE(explorer_, nullptr);
    }
    void TearDown() override { program_test::EndWithoutSaving(application_); }

    CKySeqProject& Project() { return *application_.GetProject(); }

    // Opens the read of the explorer's row as a double click does; the read and its window.
    std::pair<CKySeqFrag*, fragwin::CFragmentFrame*> OpenRow(int row) {
        const CObjInfo* entry =
            explorer_->List().Model().ObjectAt(explorer_->List().Model().index(row, 0));
        auto* frame = program_test::OpenRow<fragwin::CFragmentFrame>(application_, *explorer_, row);
        if (entry == nullptr || frame == nullptr) {
            return {nullptr, nullptr};
        }
        return {Project().FindFragmentByInfo(*entry), frame};
    }

    // Opens the read of the row with its Sequence pane active; null when it did not open so.
    fragwin::CFragmentFrame* OpenInSequencePane(int row) {
        fragwin::CFragmentFrame* frame = OpenRow(row).second;
        if (frame == nullptr || frame->SequencePane() == nullptr) {
            return nullptr;
        }
        frame->ActivatePane(Pane::sequence);
        return frame->ActivePane() == Pane::sequence ? frame : nullptr;
    }

    static fragwin::CFragmentChromoView* ChromView(fragwin::CFragmentFrame& frame) {
        return dynamic_cast<fragwin::CFragmentChromoView*>(frame.ChromPane());
    }

    // Opens the read of the row in the active window, as the user's click leaves it, with its
    // traces and their base row; null when it did not open so.
    fragwin::CFragmentFrame* OpenActive(int row) {
        fragwin::CFragmentFrame* frame = OpenRow(row).second;
        if (frame == nullptr) {
            return nullptr;
        }
        QApplication::setActiveWindow(frame->window());
        const fragwin::CFragmentChromoView* chrom = ChromView(*frame);
        return QTest::qWaitForWindowActive(frame->window()) && chrom != nullptr &&
                       chrom->Window()->BaseRow() != nullptr
                   ? frame
                   : nullptr;
    }
    // The read's bases in its window, without the gaps.
    static std::string Bases(fragwin::CFragmentFrame& frame) {
        return Ungapped(frame.Document().Fragment().m_sequence);
    }
    // Selects the bases first..last in the pane and gives it the keys; whether it has them.
    static bool SelectIn(fragwin::CFragmentFrame& frame, Pane pane, std::int32_t first,
                         std::int32_t last) {
        frame.ActivatePane(pane);
        QWidget* keys = nullptr;
        if (pane == Pane::sequence) {
            frame.SequencePane()->SelectRange(first, last);
            keys = frame.SequencePane()->Viewer();
        } else {
            ChromView(frame)->SetSelection(first, last);
            keys = ChromView(frame)->Window()->BaseRow();
        }
        keys->setFocus();
        return frame.ActivePane() == pane && QApplication::focusWidget() == keys;
    }

    app_test::AppFolders folders_;
    app::SequenceApp application_{folders_.Options(TwoStrands())};
    explorer::CExplorerFrame* explorer_ = nullptr;
};

TEST_F(FragmentWindowInProgram, BaseEditsUndoRedoAndReachTheProjectFileOnlyWithSave) {
    auto [read, frame] = OpenRow(0);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->InfoPane(), nullptr);
    fragwin::CFragmentChromoView* chrom = ChromView(*frame);
    ASSERT_NE(chrom, nullptr);
    ASSERT_NE(chrom->Window(), nullptr);
    ASSERT_TRUE(chrom->Window()->HasTraceData());
    frame->ActivatePane(Pane::chromatogram);
    ASSERT_EQ(frame->ActivePane(), Pane::chromatogram);
    platform::qt::CommandActions& actions = frame->Actions();
    fragwin::CFragmentDoc& document = frame->Document();
    const std::string saved = read->m_sequence;
    const auto working = [&document] { return document.Fragment().m_sequence; };

    // A typed letter and a deleted range, each one undo element named in the Edit menu.
    constexpr int kTyped = 30;
    const char letter = saved[kTyped] == 'G' ? 'T' : 'G';
    chrom->SetCaret(kTyped);
    ASSERT_TRUE(chrom->ProcessKey(letter));
    const std::string typed = working();
    EXPECT_NE(typed, saved);
    EXPECT_EQ(frame->windowTitle().toStdString(), read->m_name + " *");
    chrom->SetSelection(100, 102);
    const auto deleteState = actions.StateOf(cmd::kEditDelete);
    ASSERT_TRUE(deleteState.enabled);
    EXPECT_EQ(deleteState.text.value_or(QString()), "&Delete sequence from 101 bp to 103 bp");
    ASSERT_TRUE(actions.Run(cmd::kEditDelete));
    EXPECT_EQ(Ungapped(working()).size(), Ungapped(typed).size() - 3);
    EXPECT_TRUE(actions.StateOf(cmd::kEditUndo).text.value_or(QString()).startsWith("&Undo "));

    // Undo takes the deletion back, Redo does it again; the project keeps its bases.
    ASSERT_TRUE(actions.Run(cmd::kEditUndo));
    EXPECT_EQ(working(), typed);
    ASSERT_TRUE(actions.StateOf(cmd::kEditRedo).enabled);
    ASSERT_TRUE(actions.Run(cmd::kEditRedo));
    const std::string edited = Ungapped(working());
    EXPECT_EQ(edited.size(), Ungapped(typed).size() - 3);
    EXPECT_EQ(read->m_sequence, saved);

    // Save writes the edit into the project, and the project file keeps it.
    ASSERT_TRUE(actions.Run(cmd::kFileSave));
    EXPECT_EQ(read->m_sequence, edited);
    EXPECT_EQ(frame->windowTitle().toStdString(), read->m_name);
    const test_support::TempFolder folder;
    const std::string path = folder.path() + "/edited.twp";
    SaveProjectFile(path, Project());
    CKySeqProject reread;
    platform::FileReader file(path);
    ReadProjectFile(file, reread);
    const CKySeqFrag* again = reread.FindFragmentByName(read->m_name, true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_sequence, edited);

    // Undo back past the save leaves unsaved bases: the close asks, Cancel keeps the window and
    // No closes it with the project as saved.
    ASSERT_TRUE(actions.Run(cmd::kEditUndo));
    EXPECT_TRUE(document.IsModified());
    {
        test_support::MessageBoxAnswer cancel(QMessageBox::Cancel);
        actions.Run(cmd::kFileClose);
        EXPECT_EQ(cancel.shown.size(), 1u);
    }
    QMdiArea* area = application_.Frame()->MdiArea();
    ASSERT_EQ(area->subWindowList().size(), 1);
    {
        test_support::MessageBoxAnswer no(QMessageBox::No);
        actions.Run(cmd::kFileClose);
        EXPECT_EQ(no.shown.size(), 1u);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(read->m_sequence, edited);
}

TEST_F(FragmentWindowInProgram, PastesRawAndFastaTextAndKeepsEditedPropertiesUnsaved) {
    auto [read, frame] = OpenRow(0);
    ASSERT_NE(frame, nullptr);
    fragwin::CFragmentChromoView* chrom = ChromView(*frame);
    ASSERT_NE(chrom, nullptr);
    frame->ActivatePane(Pane::chromatogram);
    platform::qt::CommandActions& actions = frame->Actions();
    fragwin::CFragmentDoc& document = frame->Document();

    // The first sequence of the text goes in at the caret; text that no reader takes is refused.
    constexpr int kAt = 40;
    for (const PasteCase& c : kPasteCases) {
        SCOPED_TRACE(c.text);
        const std::string before = Ungapped(document.Fragment().m_sequence);
        chrom->SetSelection(-1, -1);
        chrom->SetCaret(kAt);
        QApplication::clipboard()->setText(QString::fromUtf8(c.text));
        // Any clipboard text enables Paste; the readers judge it only when it is pasted.
        EXPECT_EQ(actions.StateOf(cmd::kEditPaste).enabled, *c.text != '\0');
        const platform::Status pasted = chrom->PasteSequenceText(c.text);
        const std::string after = Ungapped(document.Fragment().m_sequence);
        if (c.pasted == nullptr) {
            EXPECT_FALSE(pasted);
            EXPECT_EQ(after, before);
            continue;
        }
        ASSERT_TRUE(pasted) << pasted.reason();
        EXPECT_EQ(after, before.substr(0, kAt) + c.pasted + before.substr(kAt));
    }

    // Undoing every base edit brings the saved bases back and the window to unmodified, unless
    // the Info pane's Edit changed the read's properties meanwhile.
    while (actions.StateOf(cmd::kEditUndo).enabled) {
        ASSERT_TRUE(actions.Run(cmd::kEditUndo));
    }
    EXPECT_EQ(Ungapped(document.Fragment().m_sequence), read->m_sequence);
    EXPECT_FALSE(document.IsModified());
    ASSERT_TRUE(chrom->ProcessKey('C'));
    auto* infoHost = dynamic_cast<fragwin::FragmentInfoHost*>(frame->InfoPane());
    ASSERT_NE(infoHost, nullptr);
    infoHost->PropertiesEdited();
    ASSERT_TRUE(actions.Run(cmd::kEditUndo));
    EXPECT_TRUE(document.IsModified());
    ASSERT_NE(frame->UnsavedState(), nullptr);
    EXPECT_TRUE(frame->UnsavedState()->IsModified());
}

TEST_F(FragmentWindowInProgram, SequencePanePastesCutsWithUndoAndOffersItsPopup) {
    fragwin::CFragmentFrame* frame = OpenInSequencePane(0);
    ASSERT_NE(frame, nullptr);
    fragwin::CFragmentSequenceView* pane = frame->SequencePane();
    platform::qt::CommandActions& actions = frame->Actions();
    fragwin::CFragmentDoc& document = frame->Document();

    // Paste goes through the base row: the first sequence of the text at the caret; text that
    // no reader takes is refused with a message.
    constexpr int kAt = 30;
    for (const PasteCase& c : kPasteCases) {
        SCOPED_TRACE(c.text);
        const std::string before = Ungapped(document.Fragment().m_sequence);
        pane->SelectRange(-1, -1);
        pane->SetCaret(kAt);
        QApplication::clipboard()->setText(QString::fromUtf8(c.text));
        if (*c.text == '\0') {
            EXPECT_FALSE(actions.StateOf(cmd::kEditPaste).enabled);
            continue;
        }
        EXPECT_EQ(actions.StateOf(cmd::kEditPaste).text, "&Paste sequence at 31 bp");
        test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
        ASSERT_TRUE(actions.Run(cmd::kEditPaste));
        const std::string after = Ungapped(document.Fragment().m_sequence);
        if (c.pasted == nullptr) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, "Can't paste because of invalid sequence format");
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(after, before.substr(0, kAt) + c.pasted + before.substr(kAt));
    }
    EXPECT_TRUE(document.IsModified());

    // Cut puts the bases on the clipboard and deletes them in the base row; Undo brings them
    // back.
    const std::string beforeCut = Ungapped(document.Fragment().m_sequence);
    pane->SelectRange(10, 13);
    EXPECT_EQ(actions.StateOf(cmd::kEditCut).text, "Cu&t sequence from 11 bp to 14 bp");
    ASSERT_TRUE(actions.Run(cmd::kEditCut));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), beforeCut.substr(10, 4));
    EXPECT_EQ(Ungapped(document.Fragment().m_sequence),
              beforeCut.substr(0, 10) + beforeCut.substr(14));
    frame->ActivatePane(Pane::sequence);
    ASSERT_TRUE(actions.Run(cmd::kEditUndo));
    EXPECT_EQ(Ungapped(document.Fragment().m_sequence), beforeCut);

    // The popup's items and their enabling, in an editable window and in a read-only one.
    pane->SelectRange(2, 5);
    frame->ActivatePane(Pane::sequence);
    std::unique_ptr<QMenu> popup(platform::qt::CommandMenuBuilder(actions).BuildMenu(
        fragwin::SequencePaneContextMenu(), frame));
    struct Item {
        const char* text;  // null: a separator
        bool editable;     // enabled in an editable window
        bool readOnly;     // enabled in a read-only one
    };
    const Item items[] = {
        {"Print Pre&view", true, true},
        {nullptr, false, false},
        {"Ca&mera...", true, true},
        {"Cu&t sequence from 3 bp to 6 bp", true, false},
        {"&Copy sequence from 3 bp to 6 bp", true, true},
        {"&Paste sequence at 3 bp", true, false},
        {nullptr, false, false},
        {"Select &All", true, true},
    };
    for (const bool editable : {true, false}) {
        document.SetEditable(editable, false);
        actions.UpdateMenu(*popup);
        const QList<QAction*> shown = popup->actions();
        ASSERT_EQ(shown.size(), static_cast<qsizetype>(std::size(items)));
        for (std::size_t i = 0; i < std::size(items); ++i) {
            const Item& item = items[i];
            const QAction& action = *shown[static_cast<qsizetype>(i)];
            if (item.text == nullptr) {
                EXPECT_TRUE(action.isSeparator()) << i;
                continue;
            }
            const bool enabled = editable ? item.editable : item.readOnly;
            if (enabled) {
                EXPECT_EQ(action.text().toStdString(), item.text);
            }
            EXPECT_EQ(action.isEnabled(), enabled) << item.text << " editable " << editable;
        }
    }
}

// The Info pane's heading names the read with its length, and follows it after every edit: a
// paste through Ctrl+V, a letter typed, Backspace and Undo. The folder the user opened stays
// open.
TEST_F(FragmentWindowInProgram, TheInfoHeadingFollowsTheReadsLengthAfterEveryEdit) {
    fragwin::CFragmentFrame* frame = OpenInSequencePane(0);
    ASSERT_NE(frame, nullptr);
    QApplication::setActiveWindow(frame->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->window()));
    auto* info = dynamic_cast<textview::CBaseTextView*>(frame->InfoPane()->Widget());
    ASSERT_NE(info, nullptr);
    textview::CTextBox& box = info->TextBox();
    const CKySeqFrag& read = frame->Document().Fragment();
    const auto heading = [&box] {
        const textview::CParagraph* line = box.GetItemParagraph(0);
        return line != nullptr ? line->GetText() : std::string();
    };
    const auto expected = [&read] {
        return read.m_name + " (" + std::to_string(read.CountBases()) + ")";
    };
    ASSERT_EQ(heading(), expected());
    // The user opens the "General Description" folder.
    int folder = -1;
    for (int i = 0; i < box.GetCount() && folder < 0; ++i) {
        const auto* shown = dynamic_cast<const textview::CFolderPar*>(box.GetItemParagraph(i));
        folder = shown != nullptr && shown->GetCaption() == "General Description" ? i : -1;
    }
    ASSERT_GE(folder, 0);
    box.SetCurSel(folder, true);
    QTest::keyClick(&box, Qt::Key_Return);
    const int shownLines = box.GetCount();
    ASSERT_GT(shownLines, folder + 1);

    fragwin::CFragmentSequenceView* pane = frame->SequencePane();
    QWidget* keys = pane->Viewer();
    const auto edit = [&](const char* what, const std::function<void()>& press) {
        SCOPED_TRACE(what);
        const std::int32_t before = read.CountBases();
        frame->ActivatePane(Pane::sequence);
        keys->setFocus();
        press();
        EXPECT_NE(read.CountBases(), before);
        EXPECT_EQ(heading(), expected());
        EXPECT_EQ(box.GetCount(), shownLines) << "the opened folder closed";
    };
    QWindow* window = frame->window()->windowHandle();
    edit("a paste", [&] {
        pane->SelectRange(-1, -1);
        pane->SetCaret(30);
        QApplication::clipboard()->setText(QString(QStringLiteral("ACGTTGCA")).repeated(5));
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    });
    edit("a letter typed", [&] { QTest::keyClick(window, Qt::Key_G); });
    edit("Backspace", [&] { QTest::keyClick(window, Qt::Key_Backspace); });
    edit("Undo", [&] {
        QAction* undo = frame->Actions().Find(cmd::kEditUndo);
        ASSERT_TRUE(QTest::qWaitFor([undo] { return undo->isEnabled(); }));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    });
}

// The Sequence pane's Delete names what it deletes and deletes that; a paste leaves the caret
// behind the pasted bases wherever the caret stood, also after an earlier paste elsewhere.
TEST_F(FragmentWindowInProgram, SequencePaneDeletesAndPastesAtItsOwnCaret) {
    fragwin::CFragmentFrame* frame = OpenInSequencePane(0);
    ASSERT_NE(frame, nullptr);
    fragwin::CFragmentSequenceView* pane = frame->SequencePane();
    platform::qt::CommandActions& actions = frame->Actions();
    const fragwin::CFragmentDoc& document = frame->Document();
    const auto bases = [&document] { return Ungapped(document.Fragment().m_sequence); };
    const auto deleteItem = [&actions] {
        const auto state = actions.StateOf(cmd::kEditDelete);
        return std::make_pair(state.enabled, state.text.value_or(QString()).toStdString());
    };

    const std::string before = bases();
    pane->SelectRange(0, 4);
    EXPECT_EQ(deleteItem(),
              std::make_pair(true, std::string("&Delete sequence from 1 bp to 5 bp")));
    ASSERT_TRUE(actions.Run(cmd::kEditDelete));
    EXPECT_EQ(bases(), before.substr(5));

    pane->SelectRange(-1, -1);
    pane->SetCaret(20);
    EXPECT_EQ(deleteItem(), std::make_pair(true, std::string("&Delete sequence at 21 bp")));
    pane->SetCaret(static_cast<std::int32_t>(document.Fragment().m_sequence.size()));
    EXPECT_EQ(deleteItem(), std::make_pair(false, std::string("&Delete")));

    constexpr int kPasted = 5;
    QApplication::clipboard()->setText(QStringLiteral("ACGTA"));
    for (const int at : {150, 200}) {
        SCOPED_TRACE(at);
        pane->SelectRange(-1, -1);
        pane->SetCaret(at);
        ASSERT_TRUE(actions.Run(cmd::kEditPaste));
        EXPECT_EQ(document.Fragment().m_sequence.substr(static_cast<std::size_t>(at), kPasted),
                  "ACGTA");
        EXPECT_EQ(pane->GetCaret(), at + kPasted);
    }
}

// BackSpace deletes the base before the caret in the Sequence pane as it does in the traces'
// base row, each one undo step that Ctrl+Z takes back; at the first base it deletes nothing.
TEST_F(FragmentWindowInProgram, BackSpaceDeletesTheBaseBeforeTheCaretInBothPanes) {
    fragwin::CFragmentFrame* frame = OpenRow(0).second;
    ASSERT_NE(frame, nullptr);
    // The keys go to the active window as the keyboard sends them: to the focused pane, and
    // Ctrl+Z through the window's shortcuts.
    QApplication::setActiveWindow(frame->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->window()));
    const fragwin::CFragmentDoc& document = frame->Document();
    const auto bases = [&document] { return Ungapped(document.Fragment().m_sequence); };
    fragwin::CFragmentChromoView* chrom = ChromView(*frame);
    ASSERT_NE(chrom, nullptr);
    ASSERT_NE(chrom->Window()->BaseRow(), nullptr);
    struct Case {
        Pane pane;
        std::int32_t caret;
    };
    for (const Case c :
         {Case{Pane::sequence, 40}, Case{Pane::sequence, 10}, Case{Pane::chromatogram, 57},
          Case{Pane::sequence, 0}, Case{Pane::chromatogram, 0}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.pane) << " at " << c.caret);
        frame->ActivatePane(c.pane);
        ASSERT_EQ(frame->ActivePane(), c.pane);
        QWidget* keys = nullptr;
        if (c.pane == Pane::sequence) {
            frame->SequencePane()->SelectRange(-1, -1);
            frame->SequencePane()->SetCaret(c.caret);
            keys = frame->SequencePane()->Viewer();
        } else {
            chrom->SetSelection(-1, -1);
            chrom->SetCaret(c.caret);
            keys = chrom->Window()->BaseRow();
        }
        keys->setFocus();
        const std::string before = bases();
        QWindow* window = frame->window()->windowHandle();
        ASSERT_EQ(QApplication::focusWidget(), keys);
        QTest::keyClick(window, Qt::Key_Backspace);
        if (c.caret == 0) {
            EXPECT_EQ(bases(), before);
            continue;
        }
        const auto at = static_cast<std::size_t>(c.caret);
        EXPECT_EQ(bases(), before.substr(0, at - 1) + before.substr(at));
        EXPECT_TRUE(document.IsModified());
        // The window's idle round enables Undo, as it does before a user's next key.
        QAction* undo = frame->Actions().Find(cmd::kEditUndo);
        ASSERT_TRUE(QTest::qWaitFor([undo] { return undo->isEnabled(); }));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(bases(), before);
    }
}

// Letters typed over two selected bases go in in the order typed, in the Sequence pane as in the
// traces' base row: the first replaces the first selected base, the next ones follow it, and the
// caret stands after the last one typed.
TEST_F(FragmentWindowInProgram, LettersTypedOverASelectionGoInInTheOrderTypedInBothPanes) {
    fragwin::CFragmentFrame* frame = OpenActive(0);
    ASSERT_NE(frame, nullptr);
    fragwin::CFragmentChromoView* chrom = ChromView(*frame);
    struct Case {
        Pane pane;
        std::int32_t first;  // the first of the two selected bases
    };
    for (const Case c : {Case{Pane::sequence, 40}, Case{Pane::chromatogram, 80}}) {
        SCOPED_TRACE(static_cast<int>(c.pane));
        ASSERT_TRUE(SelectIn(*frame, c.pane, c.first, c.first + 1));
        const std::string before = Bases(*frame);
        const auto caret = [&] {
            return c.pane == Pane::sequence ? frame->SequencePane()->GetCaret() : chrom->GetCaret();
        };
        QWindow* window = frame->window()->windowHandle();
        QTest::keyClick(window, Qt::Key_T);
        EXPECT_EQ(caret(), c.first + 1);
        QTest::keyClick(window, Qt::Key_A);
        QTest::keyClick(window, Qt::Key_C);
        const auto at = static_cast<std::size_t>(c.first);
        EXPECT_EQ(Bases(*frame), before.substr(0, at) + "TAC" + before.substr(at + 2));
        EXPECT_EQ(caret(), c.first + 3);
    }
}

// One selected base stays selected while letters are typed over it, in the Sequence pane as in
// the traces' base row: each letter replaces it, and Undo takes back the last letter alone.
TEST_F(FragmentWindowInProgram, EachLetterTypedOverOneSelectedBaseReplacesItInBothPanes) {
    fragwin::CFragmentFrame* frame = OpenActive(0);
    ASSERT_NE(frame, nullptr);
    fragwin::CFragmentChromoView* chrom = ChromView(*frame);
    const auto selected = [&](Pane pane) {
        if (pane == Pane::sequence) {
            return frame->SequencePane()->GetSelection();
        }
        std::int32_t first = -1;
        std::int32_t last = -1;
        chrom->GetSelection(first, last);
        return first < 0 ? std::nullopt : std::optional<fragwin::SymbolRange>({first, last});
    };
    QWindow* window = frame->window()->windowHandle();
    for (const auto& [pane, base] : {std::pair{Pane::sequence, 40}, {Pane::chromatogram, 80}}) {
        SCOPED_TRACE(static_cast<int>(pane));
        ASSERT_TRUE(SelectIn(*frame, pane, base, base));
        std::string expected = Bases(*frame);
        for (const Qt::Key key : {Qt::Key_T, Qt::Key_A, Qt::Key_C}) {
            QTest::keyClick(window, key);
            expected[static_cast<std::size_t>(base)] = static_cast<char>('A' + (key - Qt::Key_A));
            EXPECT_EQ(Bases(*frame), expected);
            EXPECT_EQ(selected(pane), (fragwin::SymbolRange{base, base}));
        }
        QAction* undo = frame->Actions().Find(cmd::kEditUndo);
        ASSERT_TRUE(QTest::qWaitFor([undo] { return undo->isEnabled(); }));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        expected[static_cast<std::size_t>(base)] = 'A';
        EXPECT_EQ(Bases(*frame), expected);
    }
}

// B, I and U, alone or with Shift, typed into the Sequence pane never reach the bases, with or
// without a selection: Ctrl with them styles the selection. Typed into the traces' base row, B
// is a base like any other.
TEST_F(FragmentWindowInProgram, BIAndUTypedIntoTheSequencePaneNeverReachTheBases) {
    fragwin::CFragmentFrame* frame = OpenActive(0);
    ASSERT_NE(frame, nullptr);
    QWindow* window = frame->window()->windowHandle();
    constexpr std::int32_t kBase = 40;
    const std::string before = Bases(*frame);
    for (const std::int32_t last : {-1, kBase, kBase + 1}) {
        SCOPED_TRACE(testing::Message() << "selected " << kBase << ".." << last);
        ASSERT_TRUE(SelectIn(*frame, Pane::sequence, last < 0 ? -1 : kBase, last));
        if (last < 0) {
            frame->SequencePane()->SetCaret(kBase);
        }
        for (const Qt::Key key : {Qt::Key_B, Qt::Key_I, Qt::Key_U}) {
            for (const Qt::KeyboardModifiers held : {Qt::NoModifier, Qt::ShiftModifier}) {
                SCOPED_TRACE(testing::Message() << "key " << key << " with " << held.toInt());
                QTest::keyClick(window, key, held);
                EXPECT_EQ(Bases(*frame), before);
                EXPECT_FALSE(frame->Document().IsModified());
            }
        }
    }
    QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(Bases(*frame), before);
    EXPECT_TRUE(
        frame->SequencePane()->Viewer()->Attributes().GetFontMask(SequenceViewer::kStyleBold));

    ASSERT_TRUE(SelectIn(*frame, Pane::chromatogram, -1, -1));
    ChromView(*frame)->SetCaret(kBase);
    QTest::keyClick(window, Qt::Key_B);
    EXPECT_EQ(Bases(*frame), before.substr(0, kBase) + "B" + before.substr(kBase));
}

// A letter held with Alt, Ctrl or Meta is a menu's or a shortcut's, never a base: over two
// selected bases it changes nothing in the Sequence pane nor in the traces' base row, where the
// same letter alone or with Shift replaces the selection.
TEST_F(FragmentWindowInProgram, LettersHeldWithAltCtrlOrMetaNeverReplaceTheSelection) {
    fragwin::CFragmentFrame* frame = OpenActive(0);
    ASSERT_NE(frame, nullptr);
    constexpr std::int32_t kFirst = 40;  // the first of the two selected bases
    struct Held {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Held refused[] = {
        {Qt::Key_R, Qt::AltModifier},
        {Qt::Key_G, Qt::AltModifier},
        {Qt::Key_Y, Qt::AltModifier | Qt::ShiftModifier},
        {Qt::Key_G, Qt::ControlModifier},
        {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_W, Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_G, Qt::MetaModifier},
        {Qt::Key_R, Qt::MetaModifier},
    };
    QWindow* window = frame->window()->windowHandle();
    for (const Pane pane : {Pane::sequence, Pane::chromatogram}) {
        for (const Held& held : refused) {
            SCOPED_TRACE(testing::Message()
                         << "pane " << static_cast<int>(pane) << ", key " << held.key
                         << " with modifiers " << held.modifiers.toInt());
            ASSERT_TRUE(SelectIn(*frame, pane, kFirst, kFirst + 1));
            const std::string before = Bases(*frame);
            QTest::keyClick(window, held.key, held.modifiers);
            EXPECT_EQ(Bases(*frame), before);
            EXPECT_FALSE(frame->Document().IsModified());
        }
    }
    const Held typed[] = {{Qt::Key_G, Qt::NoModifier}, {Qt::Key_R, Qt::ShiftModifier}};
    for (const Pane pane : {Pane::sequence, Pane::chromatogram}) {
        for (const Held& held : typed) {
            SCOPED_TRACE(testing::Message()
                         << "pane " << static_cast<int>(pane) << ", key " << held.key << " typed");
            ASSERT_TRUE(SelectIn(*frame, pane, kFirst, kFirst + 1));
            const std::string before = Bases(*frame);
            QTest::keyClick(window, held.key, held.modifiers);
            const char letter = static_cast<char>('A' + (held.key - Qt::Key_A));
            EXPECT_NE(Bases(*frame), before);
            EXPECT_EQ(Bases(*frame).at(static_cast<std::size_t>(kFirst)), letter);
        }
    }
}

// With two reads open in the main frame, the window the user works in stays in front after the
// dialogs and message boxes of the program: Call Secondary Peaks with its count of changed peaks,
// and the explorer's Print Setup. The keys go on into the read the user sees.
TEST_F(FragmentWindowInProgram, TheWindowInUseStaysInFrontAfterDialogsAndMessageBoxes) {
    fragwin::CFragmentFrame* first = OpenRow(0).second;
    fragwin::CFragmentFrame* second = OpenRow(1).second;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    app::MainFrame& main = *application_.Frame();
    const auto inFront = [&main]() -> QWidget* {
        const QMdiSubWindow* active = main.MdiArea()->activeSubWindow();
        return active != nullptr ? active->widget() : nullptr;
    };
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ASSERT_EQ(inFront(), second);

    std::vector<std::string> shown;
    {
        test_support::ModalAnswer answer([&shown](QWidget& modal) {
            if (auto* dialog = dynamic_cast<fragwin::CCallSecondaryPeaksDlg*>(&modal)) {
                dialog->Slider()->setValue(fragwin::CCallSecondaryPeaksDlg::kPositionSum - 30);
                dialog->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                shown.push_back(box->text().toStdString());
                box->button(QMessageBox::Ok)->click();
            } else {
                modal.close();
            }
        });
        ASSERT_TRUE(second->Actions().Run(cmd::kFragmentCallPeaks));
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].ends_with(" peaks were changed")) << shown[0];
    // The box closed, the main frame is active again (as the window manager makes it).
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_EQ(inFront(), second);
    EXPECT_TRUE(second->isAncestorOf(QApplication::focusWidget()));

    // Print Setup from the explorer, cancelled.
    explorer_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(explorer_));
    {
        test_support::ModalAnswer cancel([](QWidget& modal) { modal.close(); });
        ASSERT_TRUE(explorer_->RunCommand(cmd::kPrintSetup));
    }
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_EQ(inFront(), second);
    EXPECT_TRUE(second->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(FragmentWindowInProgram, PrintsCopiesItsPictureAndKeepsItsZoomInBounds) {
    auto [read, frame] = OpenRow(1);
    ASSERT_NE(frame, nullptr);
    fragwin::CFragmentChromoView* chrom = ChromView(*frame);
    ASSERT_NE(chrom, nullptr);
    frame->ActivatePane(Pane::chromatogram);
    platform::qt::CommandActions& actions = frame->Actions();
    graphs::CChromoGraphWnd& window = *chrom->Window();

    // Zoom In stops once it passed the largest zoom, Zoom Out once it reached the fit zoom.
    while (actions.StateOf(cmd::kZoomIn).enabled) {
        ASSERT_TRUE(actions.Run(cmd::kZoomIn));
    }
    EXPECT_GE(window.GetZoom(), graphs::chrom::kLargestZoom);
    while (actions.StateOf(cmd::kZoomOut).enabled) {
        ASSERT_TRUE(actions.Run(cmd::kZoomOut));
    }
    EXPECT_LE(window.GetZoom(), window.GetFitZoom());

    // The picture of the traces goes to the clipboard as SVG and PNG.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(chrom->CopyPicture(false));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->data("image/svg+xml").indexOf("<svg"), -1);
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(data->data("image/png"), "PNG"));
    EXPECT_GT(picture.width(), 0);

    // Printed, the traces fill pages that show them in their colours.
    const test_support::TempFolder folder;
    const std::string pdf = folder.path() + "/read.pdf";
    const platform::Result<int> printed = window.PrintToPdf(pdf);
    ASSERT_TRUE(printed) << printed.reason();
    EXPECT_GE(printed.value(), 1);
    EXPECT_EQ(test_support::PdfPageCount(pdf), printed.value());
    const std::optional<QImage> page = chrom_testing::RenderFirstPdfPage(pdf, folder.path());
    if (!page) {
        GTEST_SKIP() << "pdftoppm (Debian package poppler-utils) is not installed";
    }
    EXPECT_GT(chrom_testing::CountColour(*page, page->rect(), graphs::chrom::TraceColor('A')), 100);
    EXPECT_GT(chrom_testing::CountColour(*page, page->rect(), graphs::chrom::TraceColor('T')), 100);
}

// The texts of the View menu's items between its hidden markers: "-" for a separator, "title>"
// for a submenu.
std::vector<std::string> PaneMenuTexts(const QMainWindow& window) {
    const QMenu* view = window.menuBar()->actions().at(2)->menu();
    std::vector<std::string> texts;
    bool inside = false;
    for (const QAction* action : view->actions()) {
        const auto id = action->data().value<platform::qt::CommandId>();
        if (action->isSeparator()) {
            if (inside) {
                texts.emplace_back("-");
            }
        } else if (action->menu() != nullptr) {
            texts.push_back(action->menu()->title().toStdString() + ">");
        } else if (id == cmd::kPaneMenuStart) {
            inside = true;
        } else if (id == cmd::kPaneMenuEnd) {
            break;
        } else if (inside) {
            texts.push_back(action->text().toStdString());
        }
    }
    return texts;
}

TEST_F(FragmentWindowInProgram, ItsToolbarsAndViewMenuFollowTheActivePane) {
    using Items = std::vector<std::string>;
    auto [read, frame] = OpenRow(0);
    ASSERT_NE(frame, nullptr);
    app::MainFrame& main = *application_.Frame();
    // Wide enough for the bars to show every button rather than fold some away.
    main.resize(1400, 800);
    platform::qt::CommandActions& actions = frame->Actions();
    frame->ActivatePane(Pane::chromatogram);
    // Coming forward, the window shows both bars: the user has not hidden them.
    frame->OnFrameActivated();
    ASSERT_TRUE(main.IsWindowToolBarVisible());
    EXPECT_EQ(main.WindowToolBarKind(), app::ToolBarKinds::windowFragment);
    EXPECT_EQ(app_test::ToolBarItems(*main.WindowToolBar()),
              (Items{"Text", "Sequence", "Chromatogram"}));
    EXPECT_EQ(main.WindowToolBar()->actions().at(1), actions.Find(cmd::kSequencePane));

    const Items folders{"&Expand One Level", "Expand &Branch",   "-",
                        "&Collapse Branch",  "Collapse A&round", "-",
                        "&Toggle Folder",    "&Select Folder"};
    const Items zoom{"Zoom &In", "Zoom &Out"};
    struct Step {
        const char* name;
        Pane activate;  // none: the command instead
        cmd::Id command;
        bool paneBarShown;
        int paneType;
        Items paneBar;
        Items paneMenu;
    };
    const std::vector<Step> steps = {
        {"chromatogram", Pane::chromatogram, 0, true, 3, {"Zoom In", "Zoom Out"}, zoom},
        {"sequence",
         Pane::sequence,
         0,
         true,
         2,
         {"Previous Ambiguous", "Next Ambiguous", "|", "Two Strands", "|", "Formatting mode",
          "Bold", "Italic", "Underline", "Color", "[combo]", "[combo]"},
         {"Find &Previous Ambiguous", "Find &Next Ambiguous", "-", "Show T&wo Strands",
          "Show 1-&Letter AA Code", "-", "&Translate Direct Strand",
          "Translate &Complementary Strand", "Clea&r All Translations", "-", "&Grouping>", "-",
          "Formatting &mode", "&Bold", "&Italic", "&Underline", "&Format Selection..."}},
        {"info", Pane::info, 0, true, 1, {"Expand", "Collapse", "Toggle"}, folders},
        {"pane toolbar off", Pane::none, cmd::kViewPaneToolBar, false, 0, {}, folders},
        {"chromatogram, bar hidden", Pane::chromatogram, 0, false, 0, {}, zoom},
        {"pane toolbar on",
         Pane::none,
         cmd::kViewPaneToolBar,
         true,
         3,
         {"Zoom In", "Zoom Out"},
         zoom},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.activate != Pane::none) {
            frame->ActivatePane(step.activate);
        } else {
            ASSERT_TRUE(actions.Run(step.command));
        }
        EXPECT_EQ(main.IsPaneToolBarVisible(), step.paneBarShown);
        EXPECT_EQ(main.PaneToolBarType(), step.paneType);
        EXPECT_EQ(actions.StateOf(cmd::kViewPaneToolBar).checked, step.paneBarShown);
        if (step.paneBarShown) {
            EXPECT_EQ(app_test::ToolBarItems(*main.PaneToolBar()), step.paneBar);
        }
        // The Sequence pane opens its colour menu under the bar's Color button, once the bar has
        // laid out its buttons.
        QCoreApplication::processEvents();
        EXPECT_EQ(main.GetPaneToolBar()->ColorButtonRect().has_value(),
                  step.paneBarShown && step.paneType == 2);
        EXPECT_EQ(PaneMenuTexts(*frame), step.paneMenu);
    }
    // The window toolbar's buttons stand for the panes; hidden, it stays hidden.
    EXPECT_TRUE(actions.StateOf(cmd::kChromatogramPane).checked);
    ASSERT_TRUE(actions.Run(cmd::kViewWindowToolBar));
    EXPECT_FALSE(main.IsWindowToolBarVisible());
    EXPECT_FALSE(actions.StateOf(cmd::kViewWindowToolBar).checked);
    frame->OnFrameActivated();
    EXPECT_FALSE(main.IsWindowToolBarVisible());
}

// A read window opens filling the main frame's window area, and the next at the size the user
// gave the last; maximised, it puts its title in brackets after the program's name, once. When
// the last read window closes, the window and pane toolbars go with its buttons (and the font
// boxes with them), and the next window brings them back.
TEST_F(FragmentWindowInProgram, OpensFillingTheWindowAreaAndLeavesNoEmptyBarsBehind) {
    // Qt is given no display name, which the desktop would add to every window title.
    app::SetProgramIdentity();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    auto [read, frame] = OpenRow(0);
    ASSERT_NE(frame, nullptr);
    app::MainFrame& main = *application_.Frame();
    const QWidget& area = *main.MdiArea()->viewport();
    auto* sub = qobject_cast<QMdiSubWindow*>(frame->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->size(), area.size());

    sub->showMaximized();
    EXPECT_EQ(main.windowTitle().toStdString(), "Tarnwickglade - [" + read->m_name + "]");
    sub->showNormal();
    EXPECT_EQ(main.windowTitle().toStdString(), "Tarnwickglade");

    frame->ActivatePane(Pane::sequence);
    frame->OnFrameActivated();
    ASSERT_TRUE(main.IsWindowToolBarVisible());
    ASSERT_TRUE(main.IsPaneToolBarVisible());
    ASSERT_TRUE(main.PaneToolBar()->IsControlShown(cmd::kFontNameCombo));
    const QSize chosen(area.width() * 2 / 3, area.height() * 3 / 4);
    sub->resize(chosen);
    ASSERT_TRUE(frame->Actions().Run(cmd::kFileClose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(main.MdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(main.IsWindowToolBarVisible());
    EXPECT_FALSE(main.IsPaneToolBarVisible());
    EXPECT_FALSE(main.PaneToolBar()->IsControlShown(cmd::kFontNameCombo));

    auto [next, nextFrame] = OpenRow(1);
    ASSERT_NE(nextFrame, nullptr);
    auto* nextSub = qobject_cast<QMdiSubWindow*>(nextFrame->parentWidget());
    ASSERT_NE(nextSub, nullptr);
    EXPECT_EQ(nextSub->size(), chosen);
    nextFrame->ActivatePane(Pane::chromatogram);
    nextFrame->OnFrameActivated();
    EXPECT_TRUE(main.IsWindowToolBarVisible());
    EXPECT_TRUE(main.IsPaneToolBarVisible());

    // The program's message boxes are captioned with its name all the same.
    {
        test_support::MessageBoxAnswer ok(QMessageBox::Ok);
        TwMessageBox(application_.Frames(), "Done.");
        ASSERT_EQ(ok.shown.size(), 1u);
        EXPECT_EQ(ok.shown[0].caption, "Tarnwickglade");
    }
}

// The command's button on a toolbar; null when the bar has none.
QAction* ToolBarButton(const QToolBar& bar, cmd::Id id) {
    for (QAction* action : bar.actions()) {
        if (!action->isSeparator() && action->data().value<platform::qt::CommandId>() == id) {
            return action;
        }
    }
    return nullptr;
}

// The command's item in the window's View menu, where the active pane's menu stands; null when
// the menu has none.
QAction* ViewMenuItem(const QMainWindow& window, cmd::Id id) {
    const QMenu* view = window.menuBar()->actions().at(2)->menu();
    for (QAction* action : view->actions()) {
        if (action->data().value<platform::qt::CommandId>() == id) {
            return action;
        }
    }
    return nullptr;
}

// How many pixels of the image are dark: the ink of the letters.
int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return dark;
}

// The pane toolbar's font boxes follow the Sequence pane: they name the family its bases are
// drawn in and their size, are enabled in the formatting mode only, and apply a new choice (or
// a size typed and Enter) to the selection.
TEST_F(FragmentWindowInProgram, ItsFontBoxesNameTheFontOfTheBasesAndApplyAChoice) {
    auto [read, frame] = OpenRow(0);
    ASSERT_NE(frame, nullptr);
    app::MainFrame& main = *application_.Frame();
    frame->ActivatePane(Pane::sequence);
    frame->OnFrameActivated();
    QComboBox* names = main.PaneToolBar()->FindControl(cmd::kFontNameCombo);
    QComboBox* sizes = main.PaneToolBar()->FindControl(cmd::kFontSizeCombo);
    ASSERT_NE(names, nullptr);
    ASSERT_NE(sizes, nullptr);
    SequenceViewer::CFragMolSeqManager& viewer = *frame->SequencePane()->Viewer();
    // The window's idle round brings the boxes up to date.
    frame->Actions().UpdateAll();
    QFont drawn(QString::fromStdString(viewer.SequenceFace()));
    drawn.setStyleStrategy(QFont::PreferMatch);
    EXPECT_EQ(names->currentText(), platform::qt::FamilyName(QFontInfo(drawn).family()));
    EXPECT_EQ(sizes->currentText(), QString::number(viewer.DefaultSize()));
    EXPECT_FALSE(names->isEnabled());
    EXPECT_FALSE(sizes->isEnabled());

    // The pane toolbar's Formatting mode button enables them.
    QAction* formatting = ToolBarButton(*main.PaneToolBar(), cmd::kFormattingMode);
    ASSERT_NE(formatting, nullptr);
    formatting->trigger();
    frame->Actions().UpdateAll();
    EXPECT_TRUE(formatting->isChecked());
    EXPECT_TRUE(names->isEnabled());
    EXPECT_TRUE(sizes->isEnabled());
    frame->SequencePane()->SelectRange(2, 5);
    const int other = names->currentIndex() == 0 ? 1 : 0;
    ASSERT_GT(names->count(), 1);
    names->setCurrentIndex(other);
    emit names->activated(other);
    EXPECT_EQ(viewer.Attributes().GetFontNameString(), names->itemText(other).toStdString());
    sizes->setEditText(QStringLiteral("14"));
    QTest::keyClick(sizes, Qt::Key_Return);
    EXPECT_EQ(viewer.Attributes().GetFontSize(), 14);
    frame->Actions().UpdateAll();
    EXPECT_EQ(names->currentIndex(), other);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("14"));
}

// A user switches the formatting mode on from the read window's View menu, where the Sequence
// pane's commands stand, makes a selection bold with the pane toolbar's button and 14 points in
// its size box, saves the read and the project, and starts the program anew on the project: the
// read's Sequence pane shows the bases as they were formatted, copies them as RTF with their
// style and size, and prints them so.
TEST(FragmentWindowFormatting, ABoldLargerSelectionIsSavedAndShownAgainAfterARestart) {
    constexpr int kFirst = 10;
    constexpr int kLast = 39;
    constexpr int kSize = 14;
    app_test::AppFolders folders;
    const test_support::TempFolder output;
    const std::string project = output.path() + "/formatted.twp";
    // The panes of both runs at one size, so that their pictures compare.
    const QSize frameSize(1200, 800);
    const auto showSequencePane = [&frameSize](app::SequenceApp& application,
                                               fragwin::CFragmentFrame& frame) {
        application.Frame()->resize(frameSize);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame.parentWidget())) {
            sub->showMaximized();
        }
        frame.ActivatePane(Pane::sequence);
        frame.OnFrameActivated();
        frame.SequencePane()->SelectRange(-1, -1);
        frame.SequencePane()->SetCaret(0);
        frame.Actions().UpdateAll();
    };
    std::string name;
    QImage formatted;
    std::optional<QImage> plainPage;
    {
        app::SequenceApp application(folders.Options(TwoStrands()));
        explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
        ASSERT_NE(explorer, nullptr);
        auto* frame = program_test::OpenRow<fragwin::CFragmentFrame>(application, *explorer);
        ASSERT_NE(frame, nullptr);
        name = frame->Document().Fragment().m_name;
        showSequencePane(application, *frame);
        fragwin::CFragmentSequenceView& pane = *frame->SequencePane();
        const QImage plain = pane.grab().toImage();
        const std::string pdf = output.path() + "/plain.pdf";
        ASSERT_TRUE(pane.PrintToPdf(pdf));
        plainPage = chrom_testing::RenderFirstPdfPage(pdf, output.path());

        // The style buttons and the size box wait for the formatting mode.
        app::MainFrame& main = *application.Frame();
        QAction* bold = ToolBarButton(*main.PaneToolBar(), cmd::kFontBold);
        QComboBox* sizes = main.PaneToolBar()->FindControl(cmd::kFontSizeCombo);
        QAction* mode = ViewMenuItem(*frame, cmd::kFormattingMode);
        ASSERT_NE(bold, nullptr);
        ASSERT_NE(sizes, nullptr);
        ASSERT_NE(mode, nullptr);
        EXPECT_FALSE(bold->isEnabled());
        EXPECT_FALSE(sizes->isEnabled());
        EXPECT_FALSE(mode->isChecked());
        mode->trigger();
        frame->Actions().UpdateAll();
        EXPECT_TRUE(mode->isChecked());
        EXPECT_TRUE(ToolBarButton(*main.PaneToolBar(), cmd::kFormattingMode)->isChecked());
        ASSERT_TRUE(bold->isEnabled());
        ASSERT_TRUE(sizes->isEnabled());

        pane.SelectRange(kFirst, kLast);
        frame->Actions().UpdateAll();
        EXPECT_FALSE(bold->isChecked());
        bold->trigger();
        sizes->setEditText(QString::number(kSize));
        QTest::keyClick(sizes, Qt::Key_Return);
        frame->Actions().UpdateAll();
        EXPECT_TRUE(bold->isChecked());
        EXPECT_EQ(sizes->currentText(), QString::number(kSize));

        showSequencePane(application, *frame);
        formatted = pane.grab().toImage();
        EXPECT_GT(DarkPixels(formatted), DarkPixels(plain));

        // Saved with the read, then the project saved under its new name.
        ASSERT_TRUE(frame->Actions().Run(cmd::kFileSave));
        ASSERT_TRUE(program_test::SaveProjectAs(*explorer, project));
        program_test::EndWithoutSaving(application);
    }

    app::SequenceApp again(folders.Options({project}));
    explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(again);
    ASSERT_NE(explorer, nullptr);
    int row = -1;
    for (int r = 0; r < explorer->List().Model().rowCount(); ++r) {
        const CObjInfo* entry =
            explorer->List().Model().ObjectAt(explorer->List().Model().index(r, 0));
        row = entry != nullptr && entry->m_name == name ? r : row;
    }
    ASSERT_GE(row, 0) << name;
    auto* frame = program_test::OpenRow<fragwin::CFragmentFrame>(again, *explorer, row);
    ASSERT_NE(frame, nullptr);
    showSequencePane(again, *frame);
    fragwin::CFragmentSequenceView& pane = *frame->SequencePane();
    EXPECT_EQ(pane.grab().toImage(), formatted);
    pane.SelectRange(kFirst, kLast);
    const SequenceViewer::CFragMolSeqManager& viewer = *pane.Viewer();
    EXPECT_TRUE(viewer.Attributes().GetFontMask(SequenceViewer::kStyleBold));
    EXPECT_EQ(viewer.Attributes().GetFontSize(), kSize);

    // Copied as RTF with the style and the size (in half points); printed in them.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(pane.CopyToClipboard(true));
    const QByteArray rtf = QGuiApplication::clipboard()->mimeData()->data("text/rtf");
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(rtf.contains("\\b1 ")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fs" + QByteArray::number(2 * kSize))) << rtf.toStdString();
    pane.SelectRange(-1, -1);
    const std::string pdf = output.path() + "/formatted.pdf";
    ASSERT_TRUE(pane.PrintToPdf(pdf));
    const std::optional<QImage> page = chrom_testing::RenderFirstPdfPage(pdf, output.path());
    if (!page || !plainPage) {
        program_test::EndWithoutSaving(again);
        GTEST_SKIP() << "pdftoppm (Debian package poppler-utils) is not installed";
    }
    EXPECT_GT(DarkPixels(*page), DarkPixels(*plainPage));
    program_test::EndWithoutSaving(again);
}

TEST_F(FragmentWindowInProgram, AMemberOfAnAssemblyOpensReadOnlyAndRefusesEdits) {
    explorer_->List().SelectAll();
    ASSERT_TRUE(explorer_->RunCommand(cmd::kAssemble));
    explorer_->RefreshAll();
    // Back in the main fragment list, the first read is now a member of the assembly.
    explorer_->ShowMainSet();
    explorer_->RefreshAll();
    explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
    auto [read, frame] = OpenRow(0);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(frame->Document().IsEditable());
    EXPECT_EQ(frame->windowTitle().toStdString(), read->m_name + " (read-only)");
    fragwin::CFragmentChromoView* chrom = ChromView(*frame);
    ASSERT_NE(chrom, nullptr);
    frame->ActivatePane(Pane::chromatogram);
    const std::string before = frame->Document().Fragment().m_sequence;
    chrom->SetCaret(10);
    EXPECT_FALSE(frame->Actions().StateOf(cmd::kEditDelete).enabled);
    EXPECT_FALSE(frame->Actions().StateOf(cmd::kEditPaste).enabled);
    // A typed base asks the assembly question; closed without Yes, nothing changes.
    int questions = 0;
    {
        test_support::ModalAnswer closeIt([&questions](QWidget& modal) {
            questions += dynamic_cast<baserow::CObjectMakeReadOnlyDlg*>(&modal) != nullptr ? 1 : 0;
            modal.close();
        });
        chrom->ProcessKey('A');
    }
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(frame->Document().Fragment().m_sequence, before);
    EXPECT_FALSE(frame->Document().IsModified());
}

}  // namespace
