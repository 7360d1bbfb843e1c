/*
 * Exercises the sequence pane over a short read of 14 bases, both by direct calls and through the
 * commands the pane offers to menus and toolbars. The fixture puts a copy of the read into a
 * document, builds the pane on that document and routes command ids to the pane's own command
 * target. Results are read back in three places: the pane and its viewer for what is displayed,
 * the document's view settings for what is stored, and the listeners for what the pane passes on
 * to its frame. Commands that open a dialog are answered by a ModalAnswer installed beforehand,
 * because running them blocks until the dialog closes.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "app/api/CommandIds.h"
#include "app/api/PaneToolBar.h"
#include "fragwin/FragmentSequenceView.h"
#include "fragwin/model/FragmentDoc.h"
#include "platform/qt/Commands.h"
#include "seqviewer/MolSeqManager.h"
#include "seqviewer/RibbonWidthDialog.h"
#include "seqviewer/model/PropRanges.h"
#include "tests/support/FileContents.h"
#include "tests/support/LooseFragmentHost.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/NoTopFrames.h"
#include "tests/support/PdfPages.h"
#include "tests/support/TempFolder.h"
#include "uikit/CameraDlg.h"
#include "uikit/model/FileDialog.h"

using uikit::CCameraDlg;
using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;

namespace {

namespace cmd = app::cmd;
using SequenceViewer::FontDescription;

// The pane toolbar's two font boxes, without a Color button.
class FontBoxes final : public app::PaneToolBar {
public:
    // The size box has to be editable, since setEditText does nothing on a box that is not. The
    // name box offers only its two faces, so index -1 is its way of showing none.
    FontBoxes() {
        names.addItems({QStringLiteral("Courier New"), QStringLiteral("Serif")});
        sizes.setEditable(true);
    }
    // The interface is const but hands out boxes that can be changed, hence the cast. Ids other
    // than the two font boxes give null.
    QComboBox* FindCombo(std::uint32_t id) const override {
        auto* self = const_cast<FontBoxes*>(this);
        return id == cmd::kFontNameCombo ? &self->names
                                         : (id == cmd::kFontSizeCombo ? &self->sizes : nullptr);
    }
    std::optional<QRect> ColorButtonRect() const override { return std::nullopt; }

    QComboBox names;
    QComboBox sizes;
};

// The save dialog answers with one path.
class CameraFile final : public FileDialogService {
public:
    // Whatever is asked, the answer is the current path, so a test sets path before it runs the
    // command.
    std::optional<FileDialogChoice> Run(const FileDialogRequest&) override {
        return FileDialogChoice{path, 1};
    }
    std::string path;
};

class FragmentSequenceViewTest : public ::testing::Test {
protected:
    // The order matters: the view settings go into the read before SetFragment copies it, and the
    // pane is built once the document holds that copy. The commands come last, because their
    // router looks the pane up through the fixture.
    FragmentSequenceViewTest() {
        CKySeqFrag read(0, "ACGTNACGTRACGT", "1", "read");
        read.m_view_settings = FragViewSettings::Defaults();
        doc.SetFragment(&read);  // the working copy; the read itself is not kept
        pane = std::make_unique<fragwin::CFragmentSequenceView>(doc, frames);
        pane->resize(600, 300);
        for (const cmd::Id id : {cmd::kSetNumberOfBlocks, cmd::kFormattingMode, cmd::kFontNameCombo,
                                 cmd::kFontSizeCombo, cmd::kFontBold, cmd::kFormatSelection,
                                 cmd::kFontColor, cmd::kTextCamera}) {
            actions.Add(id, QString::number(id));
        }
        // The colour commands are registered as one run of consecutive ids, including two ids
        // inside it that stand for no colour.
        for (cmd::Id id = cmd::kColourBlack; id <= cmd::kColourTurquoise; ++id) {
            actions.Add(id, QString::number(id));
        }
    }
    // Refers to the document's working copy, so a call after a command sees the values that
    // command stored.
    const FragViewSettings& Settings() const { return doc.Fragment().m_view_settings; }
    FontDescription Look(int from, int to) const {
        return pane->Viewer()->Attributes().GetFontDescription(from, to);
    }

    fragwin_test::LooseHost host;
    fragwin::CFragmentDoc doc{host};
    test_support::NoTopFrames frames;
    std::unique_ptr<fragwin::CFragmentSequenceView> pane;
    // The pane's own commands.
    platform::qt::CommandActions actions{
        platform::qt::CommandRouter(
            [this] { return std::vector<const platform::qt::CommandTarget*>{&pane->Commands()}; },
            false),
        nullptr};
};

// The default of 10 blocks of 5 gives lines of 50 bases. Regrouping fits whole groups into the
// line instead of keeping the number of blocks, and apart from groups of 1 it stores the result
// and marks the document modified.
TEST_F(FragmentSequenceViewTest, GroupingKeepsTheLineWidthAndStoresTheSettings) {
    EXPECT_EQ(pane->GroupSize(), 5);
    EXPECT_EQ(pane->Viewer()->GetRibbonWide(), 50);
    pane->GroupBy(1);  // the display only
    EXPECT_EQ(pane->GroupSize(), 1);
    EXPECT_EQ(Settings().m_block_length, 5u);
    EXPECT_FALSE(doc.IsModified());

    // A line of 50 holds 16 whole groups of 3, so it shrinks to 16 * 3 = 48 bases.
    pane->GroupBy(3);
    EXPECT_EQ(pane->Viewer()->GetRibbonWide(), 48);
    EXPECT_EQ(Settings().m_block_length, 3u);
    EXPECT_EQ(Settings().m_blocks_per_line, 16u);
    EXPECT_TRUE(doc.IsModified());
    // No grouping is stored as a single block as long as the line, here 1 block of 48.
    pane->NoGrouping();
    EXPECT_EQ(Settings().m_block_length, 48u);
    EXPECT_EQ(Settings().m_blocks_per_line, 1u);

    pane->ToggleAminoAcidCode();
    EXPECT_TRUE(pane->IsOneLetterCode());
    EXPECT_EQ(Settings().m_three_letter_code, 0);
    pane->SelectRange(0, 5);
    pane->TranslateComplementary();  // one strand: two strands first, stored
    EXPECT_TRUE(pane->IsTwoStrands());
    EXPECT_EQ(Settings().m_two_strands, 1);
}

TEST_F(FragmentSequenceViewTest, SelectionKeysAndDeletionsGoToTheFrame) {
    std::vector<std::pair<int, int>> selections;
    std::vector<int> keys;
    std::vector<std::pair<int, int>> deletions;
    pane->SetSelectionListener([&](int first, int last) { selections.emplace_back(first, last); });
    pane->SetKeyListener([&](int key) { keys.push_back(key); });
    pane->SetDeleteListener([&](int first, int last) { deletions.emplace_back(first, last); });

    // The ends are given in reverse; the pane puts them in order, which is why 2 to 6 counts as
    // the same range afterwards.
    pane->SelectRange(6, 2);
    pane->SelectRange(2, 6);  // the same range: no second notice
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(pane->GetSelection(), (fragwin::SymbolRange{2, 6}));

    // Ambiguity codes from the caret: N at 4, R at 9.
    pane->SelectRange(-1, -1);
    // With the selection cleared, the caret alone decides where the search starts.
    pane->SetCaret(0);
    ASSERT_TRUE(pane->FindAmbiguous(true));
    EXPECT_EQ(pane->GetSelection(), (fragwin::SymbolRange{4, 4}));
    ASSERT_TRUE(pane->FindAmbiguous(true));
    EXPECT_EQ(pane->GetCaret(), 9);
    // The search does not wrap round: nothing ambiguous follows the R at 9, and the N at 4 is not
    // found again.
    EXPECT_FALSE(pane->FindAmbiguous(true));

    // Delete without a selection: the base at the caret, the caret stays.
    pane->SelectRange(-1, -1);
    pane->SetCaret(7);
    ASSERT_TRUE(pane->CanDeleteAtCaret());
    pane->DeleteAtCaret();
    ASSERT_EQ(deletions.size(), 1u);
    // Both ends of a reported range are included, so a single base is the pair (7, 7).
    EXPECT_EQ(deletions[0], std::make_pair(7, 7));
    EXPECT_EQ(pane->GetCaret(), 7);
    // The caret may stand at 14, one past the last base at 13, where there is no base to delete.
    pane->SetCaret(14);
    EXPECT_FALSE(pane->CanDeleteAtCaret());  // at the end

    // A paste goes to the selection's start, else the caret.
    std::vector<notices::CPasteBuffer> pastes;
    pane->SetPasteListener([&](const notices::CPasteBuffer& buffer) { pastes.push_back(buffer); });
    const std::pair<fragwin::SymbolRange, std::int32_t> places[] = {{{3, 6}, 3}, {{-1, -1}, 9}};
    for (const auto& [selection, caret] : places) {
        // Clearing first keeps the range of the previous round out of this one. The caret is set
        // before the selection, and selecting (-1, -1) leaves it where it is, so the second paste
        // lands at 9.
        pane->SelectRange(-1, -1);
        pane->SetCaret(caret);
        pane->SelectRange(selection.first, selection.last);
        // The text is in FASTA form; the header line is dropped and only GGA is passed on.
        ASSERT_TRUE(pane->PasteSequenceText(">x\nGGA\n"));
    }
    ASSERT_EQ(pastes.size(), 2u);
    EXPECT_EQ(pastes[0].position, 3);
    EXPECT_EQ(pastes[1].position, 9);
    EXPECT_EQ(pastes[1].text, "GGA");

    // A letter the viewer does not use goes to the frame.
    pane->show();
    pane->Viewer()->setFocus();
    QTest::keyClick(pane->Viewer(), Qt::Key_G);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), Qt::Key_G);

    // The menu key and a right click ask for the popup once each; the key is never typed.
    int popups = 0;
    pane->SetContextMenuListener([&popups](const QPoint&) { ++popups; });
    // The G typed above is still in the list and would hide whether the menu key was reported.
    keys.clear();
    QTest::keyClick(pane->Viewer(), Qt::Key_Menu);
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(keys.empty());
    // The event goes to the viewport, the child widget on which a Qt scroll area receives its
    // mouse events. sendEvent delivers it at once, so the count can be checked on the next line.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            pane->Viewer()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(pane->Viewer()->viewport(), &click);
    EXPECT_EQ(popups, 2);
}

// The line width is always the number of blocks times the group size: 300 blocks of 5 give 1500,
// and 20 ungrouped blocks give 20. Numbers outside 1 to 300 end at the nearer limit instead of
// being refused.
TEST_F(FragmentSequenceViewTest, SetNumberOfBlocksKeepsToItsLimits) {
    struct Case {
        bool grouped;  // false: No Grouping first
        int proposed;  // what the dialog proposes
        int typed;
        bool accepted;
        int group;  // afterwards
        int ribbon;
        std::uint32_t storedBlocks;
    };
    const Case cases[] = {
        {true, 10, 0, true, 5, 5, 1},  // below the least: one block
        {true, 10, 1, true, 5, 5, 1},        {true, 10, 300, true, 5, 1500, 300},
        {true, 10, 301, true, 5, 1500, 300},  // beyond the most: 300
        {true, 10, 7, false, 5, 50, 10},      // Cancel changes nothing
        {false, 50, 20, true, 1, 20, 20},     // without grouping: groups of 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The settings are reset in the document's copy and then applied to the pane, because
        // writing them alone would leave the pane in the state of the previous case.
        doc.GetFragment()->m_view_settings = FragViewSettings::Defaults();
        pane->ApplyViewSettings();
        if (!c.grouped) {
            // Without grouping the line of 50 counts as 50 groups of 1, so the dialog proposes 50
            // instead of 10.
            pane->NoGrouping();
        }
        test_support::ModalAnswer answer([&c](QWidget& modal) {
            auto* dialog = dynamic_cast<SequenceViewer::CGetSequenceRibbonWidthDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->BlocksEdit()->value(), c.proposed);
            dialog->BlocksEdit()->setValue(c.typed);
            c.accepted ? dialog->accept() : dialog->reject();
        });
        ASSERT_TRUE(actions.Run(cmd::kSetNumberOfBlocks));
        EXPECT_EQ(pane->GroupSize(), c.group);
        EXPECT_EQ(pane->Viewer()->GetRibbonWide(), c.ribbon);
        EXPECT_EQ(Settings().m_blocks_per_line, c.storedBlocks);
    }
}

// Follows one selection, bases 2 to 5, through the formatting commands. The steps build on each
// other: the size 18 set through the box is what the font dialog starts with, and the dark red set
// first must survive everything after it.
TEST_F(FragmentSequenceViewTest, FormattingGivesTheSelectionFontsStylesAndColours) {
    FontBoxes boxes;
    pane->SetPaneToolBar(&boxes);
    pane->SelectRange(2, 5);
    // Outside the formatting mode the font commands are disabled.
    for (const cmd::Id id : {cmd::kFontNameCombo, cmd::kFontSizeCombo, cmd::kFontBold,
                             cmd::kFormatSelection, cmd::kFontColor}) {
        EXPECT_FALSE(actions.StateOf(id).enabled) << id;
    }
    ASSERT_TRUE(actions.Run(cmd::kFormattingMode));
    EXPECT_TRUE(actions.StateOf(cmd::kFormattingMode).checked);
    EXPECT_TRUE(actions.StateOf(cmd::kFontColor).enabled);

    // Colours of the menu; the two ids of the range without a colour do nothing.
    ASSERT_TRUE(actions.Run(cmd::kColourDarkRed));
    EXPECT_TRUE(Look(2, 5).colourValid);
    EXPECT_EQ(Look(2, 5).colour, RGB(128, 0, 0));
    // Base 6 lies just outside the selection and keeps its own colour.
    EXPECT_NE(Look(6, 6).colour, RGB(128, 0, 0));
    // These ids lie between the colour commands but have no colour. The result of Run does not
    // matter here, only that the range stays dark red.
    for (const platform::qt::CommandId none : {1083u, 1092u}) {
        actions.Run(none);
        EXPECT_EQ(Look(2, 5).colour, RGB(128, 0, 0)) << none;
    }

    // Bold switches on over the range, and off again.
    ASSERT_TRUE(actions.Run(cmd::kFontBold));
    EXPECT_TRUE(actions.StateOf(cmd::kFontBold).checked);
    EXPECT_EQ(Look(2, 5).style & SequenceViewer::kStyleBold, SequenceViewer::kStyleBold);
    ASSERT_TRUE(actions.Run(cmd::kFontBold));
    EXPECT_EQ(Look(2, 5).style & SequenceViewer::kStyleBold, 0);

    // The size box: a size above 5 applies, a smaller one does not; the box shows the size.
    for (const auto& [typed, size] : {std::pair{"18", 18}, std::pair{"4", 18}}) {
        // The command takes its value from the box, so the text is entered first. The 4 is ignored
        // and the range stays at 18.
        boxes.sizes.setEditText(QString::fromUtf8(typed));
        ASSERT_TRUE(actions.Run(cmd::kFontSizeCombo));
        EXPECT_EQ(Look(2, 5).size, size) << typed;
    }
    pane->SelectRange(0, 5);  // mixed sizes: the box is emptied
    // Called for its side effect: asking for the command's state is what brings the box in line
    // with the selection. Bases 0 and 1 still have their old size while 2 to 5 have 18, so there
    // is no common size to show.
    actions.StateOf(cmd::kFontSizeCombo);
    EXPECT_EQ(boxes.sizes.currentText(), "");
    pane->SelectRange(2, 5);
    actions.StateOf(cmd::kFontSizeCombo);
    EXPECT_EQ(boxes.sizes.currentText(), "18");

    // The name box: the chosen face applies; over mixed faces the box shows none.
    boxes.names.setCurrentIndex(1);
    // Entry 1 of the box is Serif.
    ASSERT_TRUE(actions.Run(cmd::kFontNameCombo));
    EXPECT_EQ(Look(2, 5).face, "Serif");
    pane->SelectRange(0, 5);
    actions.StateOf(cmd::kFontNameCombo);
    EXPECT_EQ(boxes.names.currentIndex(), -1);
    pane->SelectRange(2, 5);
    actions.StateOf(cmd::kFontNameCombo);
    EXPECT_EQ(boxes.names.currentText(), "Serif");

    // Format Selection starts with the range's look and applies face, size and styles.
    QString face;
    {
        // The family is read back after setCurrentFont, since the dialog may settle on an
        // installed family other than the one requested. The look of the range is later compared
        // with that name.
        test_support::ModalAnswer answer([&face](QWidget& modal) {
            auto* dialog = qobject_cast<QFontDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            QFont font = dialog->currentFont();
            EXPECT_EQ(font.pointSize(), 18);
            font.setPointSize(14);
            font.setItalic(true);
            dialog->setCurrentFont(font);
            face = dialog->currentFont().family();
            dialog->accept();
        });
        ASSERT_TRUE(actions.Run(cmd::kFormatSelection));
    }
    const FontDescription formatted = Look(2, 5);
    EXPECT_EQ(formatted.size, 14);
    // The whole style value is compared, not one bit of it, so a leftover bold would fail here
    // too.
    EXPECT_EQ(formatted.style, SequenceViewer::kStyleItalic);
    EXPECT_EQ(formatted.face, face.toStdString());
    // The font dialog chooses no colour, so applying its font leaves the dark red alone.
    EXPECT_EQ(formatted.colour, RGB(128, 0, 0));
    EXPECT_GT(pane->DisplayChangeCount(), 0);
}

// Follows the selected bases out of the pane by three ways: the clipboard, a file and a PDF.
TEST_F(FragmentSequenceViewTest, CameraCopiesTextAndRtfAndPrintingFillsPages) {
    pane->SelectRange(2, 5);
    // Emptied first, so that text left from elsewhere cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    {
        // The selection is proposed; to the clipboard.
        test_support::ModalAnswer answer([](QWidget& modal) {
            auto* dialog = dynamic_cast<CCameraDlg*>(&modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->m_nRange, 1);
            static_cast<QDialog*>(dialog)->accept();
        });
        ASSERT_TRUE(actions.Run(cmd::kTextCamera));
    }
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // Bases 2 to 5 are G, T, N and A. The group of five ends after base 4, so the text has a space
    // before the A. ACG would need bases 0 and 1, which are not selected.
    EXPECT_TRUE(copied->text().contains("GTN A")) << copied->text().toStdString();
    EXPECT_FALSE(copied->text().contains("ACG"));
    EXPECT_TRUE(copied->data("text/rtf").startsWith("{\\rtf1"));

    // Into a file: RTF for the extension rtf in any case, plain text otherwise.
    const test_support::TempFolder folder;
    CameraFile files;
    pane->SetFiles(&files);
    for (const auto& [name, rtf] : {std::pair{"/copy.RTF", true}, std::pair{"/copy.txt", false}}) {
        // The path is set before the command runs, because the save dialog answers with it in the
        // middle of the command.
        files.path = folder.path() + name;
        test_support::ModalAnswer answer([](QWidget& modal) {
            auto* dialog = dynamic_cast<CCameraDlg*>(&modal);
            ASSERT_NE(dialog, nullptr);
            dialog->findChildren<QRadioButton*>().back()->setChecked(true);  // to a file
            static_cast<QDialog*>(dialog)->accept();
        });
        ASSERT_TRUE(actions.Run(cmd::kTextCamera));
        const std::string written = test_support::FileContents(files.path);
        EXPECT_EQ(written.starts_with("{\\rtf1"), rtf) << name;
        // GTN lies inside one group, so it can be searched for in both formats without regard to
        // what separates the groups.
        EXPECT_NE(written.find("GTN"), std::string::npos) << name;
    }

    // Printed: the short read fits one page, a long one fills several.
    const std::string pdf = folder.path() + "/pane.pdf";
    // The result holds the number of pages or the reason of a failure. The number is compared with
    // the pages found in the file itself.
    const platform::Result<int> printed = pane->PrintToPdf(pdf);
    ASSERT_TRUE(printed) << printed.reason();
    EXPECT_EQ(printed.value(), 1);
    EXPECT_EQ(test_support::PdfPageCount(pdf), 1);
    // At 50 bases a line this read takes 120 lines, too many for a single page.
    CKySeqFrag longRead(0, std::string(6000, 'A'), "2", "long read");
    longRead.m_view_settings = FragViewSettings::Defaults();
    fragwin::CFragmentDoc longDoc{host};
    longDoc.SetFragment(&longRead);
    fragwin::CFragmentSequenceView longPane(longDoc, frames);
    longPane.resize(600, 300);
    // The same path is used again, so the page count below also shows that the one-page file was
    // replaced.
    const platform::Result<int> pages = longPane.PrintToPdf(pdf);
    ASSERT_TRUE(pages) << pages.reason();
    EXPECT_GT(pages.value(), 1);
    EXPECT_EQ(test_support::PdfPageCount(pdf), pages.value());
}

}  // namespace
