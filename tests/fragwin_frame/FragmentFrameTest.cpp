/*
 * Runs a whole fragment window over a read with gaps and checks how its commands, status panes,
 * layout and options work together. Commands go through the frame's Actions(), and their effects
 * are read from the sequence pane, the document's view settings, and the fixture's application
 * defaults and save counter. Positions have two numberings, symbols with gaps and bases without,
 * and many expected values come from converting one into the other. The fixture keeps what
 * outlasts a window, such as the profile, so a test can close one frame and open another over the
 * same state.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QTest>

#include "app/api/CommandIds.h"
#include "fragwin/FragmentSequenceView.h"
#include "fragwin/ViewingOptionsPage.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "platform/Profile.h"
#include "platform/qt/Commands.h"
#include "seqdialogs/FragmentDialogs.h"
#include "tests/support/LooseFragmentHost.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/NoTopFrames.h"
#include "uikit/model/FileDialog.h"

using app::CTWDialog;

using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;

using fragwin::CViewingOptionsPage;

namespace {

namespace cmd = app::cmd;

// No file is ever chosen.
class NoFiles final : public FileDialogService {
public:
    // An empty result is what a cancelled file dialog gives.
    std::optional<FileDialogChoice> Run(const FileDialogRequest&) override { return {}; }
};

using test_support::NoTopFrames;

// A frame over a read of gaps and bases: A C - G T - - A (bases 1..5 at symbols 0, 1, 3, 4, 7),
// positions counted without gaps. No Info or Chromatogram pane is supplied.
class FragmentFrameTest : public ::testing::Test {
protected:
    // The window opens inside this constructor, so a test that needs another starting layout has
    // to pass it here. The settings are filled in before SetFragment, which the frame's document
    // relies on for its content.
    explicit FragmentFrameTest(const char* layout = "{(0,1),2}") {
        CKySeqFrag read(0, "AC-GT--A", "7", "gapped read");
        read.m_view_settings = FragViewSettings::Defaults();
        read.m_view_settings.m_dont_count_gaps = 1;
        read.m_view_settings.m_layout = layout;
        doc.SetFragment(&read);
        frame = OpenFrame();
    }

    // A window over the read, shown at a fixed size.
    std::unique_ptr<fragwin::CFragmentFrame> OpenFrame() {
        // The context carries plain pointers to the fixture's members, and the save callback only
        // counts its calls. Windows opened one after another share the same profile and defaults.
        fragwin::FragmentFrameContext context;
        context.frames = &frames;
        context.profile = &profile;
        context.files = &files;
        context.viewDefaults = &defaults;
        context.saveSettings = [this] { ++settingsSaved; };
        auto opened = std::make_unique<fragwin::CFragmentFrame>(doc, std::move(context));
        opened->resize(640, 480);
        opened->show();
        return opened;
    }

    // Runs the status pane's command, answering its dialog with the texts and the box.
    void RunDialogCommand(cmd::Id id, std::vector<std::string> texts, bool dontCountGaps) {
        // The handler is installed before the command runs, because the command does not return
        // until its dialog is closed. The texts fill the line edits in the order findChildren
        // gives them, and their number must match, or the dialog is not filled in.
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* dialog = dynamic_cast<CTWDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            const auto edits = dialog->findChildren<QLineEdit*>();
            ASSERT_EQ(edits.size(), static_cast<qsizetype>(texts.size()));
            for (qsizetype i = 0; i < edits.size(); ++i) {
                edits[i]->setText(QString::fromStdString(texts[static_cast<std::size_t>(i)]));
            }
            dialog->findChild<QCheckBox*>()->setChecked(dontCountGaps);
            dialog->accept();
        });
        ASSERT_TRUE(frame->Actions().Run(id));
    }
    std::string StatusText(cmd::Id id) {
        // A command state need not carry a text; one without it reads as an empty string here.
        return frame->Actions().StateOf(id).text.value_or(QString()).toStdString();
    }

    NoTopFrames frames;
    NoFiles files;
    platform::MemoryProfile profile;
    fragwin_test::LooseHost host;
    fragwin::CFragmentDoc doc{host};
    // The application's viewer settings and how often they were saved.
    FragViewSettings defaults = FragViewSettings::Defaults();
    int settingsSaved = 0;
    // Declared last, so it is destroyed first, while the document and the services it points to
    // still exist.
    std::unique_ptr<fragwin::CFragmentFrame> frame;
};

TEST_F(FragmentFrameTest, SetSelectionAndSetCaretNeverReachPastTheSequence) {
    fragwin::CFragmentSequenceView* pane = frame->SequencePane();
    ASSERT_NE(pane, nullptr);
    struct Case {
        std::vector<std::string> texts;
        bool dontCountGaps;
        fragwin::SymbolRange selection;
    };
    // Typed numbers start at 1, symbol indexes at 0. Without gaps, 2 and 4 are the bases C and T
    // at symbols 1 and 4; with gaps counted, 3 is simply symbol 2. There are only five bases, so 6
    // and 99 both end at the last symbol, 7.
    const Case selections[] = {
        {{"2", "4"}, true, {1, 4}},   // second to fourth base
        {{"4", "99"}, true, {4, 7}},  // a base number past the last base: the last symbol
        {{"99", "6"}, true, {7, 7}},
        {{"3", "99"}, false, {2, 7}},
    };
    for (const Case& c : selections) {
        RunDialogCommand(cmd::kPaneSelection, c.texts, c.dontCountGaps);
        EXPECT_EQ(pane->GetSelection(), c.selection) << c.texts[0] << ".." << c.texts[1];
        // The check box of the dialog is stored in the read's settings as well as used for this
        // one entry.
        EXPECT_EQ(doc.Fragment().m_view_settings.m_dont_count_gaps, c.dontCountGaps ? 1 : 0);
    }
    // Base 3 is the G at symbol 3 and base 5 the A at symbol 7, where 99 ends too.
    const std::pair<std::string, std::int32_t> carets[] = {{"3", 3}, {"5", 7}, {"99", 7}};
    frame->ActivatePane(fragwin::FragmentView::Pane::sequence);
    for (const auto& [text, caret] : carets) {
        RunDialogCommand(cmd::kPanePosition, {text}, true);
        EXPECT_EQ(pane->GetCaret(), caret) << text;
        // The selection left by the loop above is gone once the caret has been placed.
        EXPECT_FALSE(pane->GetSelection().has_value());
    }
}

TEST_F(FragmentFrameTest, StatusPanesAndCommandStatesWithoutAChromatogramPane) {
    fragwin::CFragmentSequenceView* pane = frame->SequencePane();
    frame->ActivatePane(fragwin::FragmentView::Pane::sequence);
    pane->SelectRange(1, 4);
    // Each end shows its symbol number and then its base number. Symbols 1 to 4 are C, gap, G and
    // T, so the selection runs from symbol 2, base 2, to symbol 5, base 4.
    EXPECT_EQ(StatusText(cmd::kPaneSelection), "Sel: 2/2 : 5/4");
    EXPECT_EQ(StatusText(cmd::kMessagePane), "2 bp to 5 bp");
    EXPECT_EQ(StatusText(cmd::kEditCopy), "&Copy sequence from 2 bp to 5 bp");
    ASSERT_TRUE(frame->Actions().Run(cmd::kEditCopy));
    // The gap is copied along with the bases.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "C-GT");
    pane->SelectRange(-1, -1);
    EXPECT_FALSE(frame->Actions().StateOf(cmd::kEditCopy).enabled);
    pane->SetCaret(5);
    // Index 5 is the sixth symbol and a gap. Four bases stand before it, so it shows the number of
    // the next base, 5.
    EXPECT_EQ(StatusText(cmd::kPanePosition), "Pos: 6/5");

    struct Case {
        cmd::Id id;
        bool enabled;
    };
    // Edits need the base row of a chromatogram pane; nothing is unsaved yet.
    const Case states[] = {{cmd::kEditUndo, false},
                           {cmd::kEditRedo, false},
                           {cmd::kEditDelete, false},
                           {cmd::kFileSave, false},
                           {cmd::kFragmentSaveAs, true},
                           {cmd::kFragmentRevertToSaved, false},
                           {cmd::kShowTwoStrands, true},
                           {cmd::kTranslateDirect, false},
                           {cmd::kChromatogramPane, true},
                           // No main frame's toolbars to show.
                           {cmd::kViewWindowToolBar, false},
                           {cmd::kViewPaneToolBar, false}};
    for (const Case& c : states) {
        // These states hold only while the document is unmodified and nothing is selected, so the
        // settings change comes after this loop.
        EXPECT_EQ(frame->Actions().StateOf(c.id).enabled, c.enabled) << c.id;
    }
    EXPECT_TRUE(frame->Actions().StateOf(cmd::kSequencePane).checked);
    EXPECT_EQ(frame->Actions().StateOf(cmd::kEditUndo).text, QStringLiteral("&Undo"));

    // A settings change of the pane makes the window savable and marks the title.
    ASSERT_TRUE(frame->Actions().Run(cmd::kGroupBy3));
    EXPECT_TRUE(frame->Actions().StateOf(cmd::kGroupBy3).checked);
    EXPECT_TRUE(frame->Actions().StateOf(cmd::kFileSave).enabled);
    EXPECT_EQ(frame->windowTitle(), "gapped read *");
}

TEST_F(FragmentFrameTest, PaneLayoutChangesMarkOnlyAnEditableWindowModified) {
    frame->ActivatePane(fragwin::FragmentView::Pane::sequence);
    // The layout editor left with Cancel changes nothing.
    {
        // Only a QDialog can be rejected, so the cast is tested before it is used.
        test_support::ModalAnswer cancel([](QWidget& modal) {
            if (auto* dialog = qobject_cast<QDialog*>(&modal)) {
                dialog->reject();
            }
        });
        ASSERT_TRUE(frame->Actions().Run(cmd::kEditPaneLayout));
    }
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Fragment().m_view_settings.m_layout, "{(0,1),2}");
    EXPECT_EQ(settingsSaved, 0);

    struct Case {
        bool editable;
        const char* layout;
        bool modified;
    };
    // The rows depend on their order. One command switches between the maximised and the normal
    // layout, so each run undoes the one before. The modified mark is not reset either, which is
    // why the editable rows come last.
    const Case cases[] = {
        {false, "[1,(0,2)]", false},  // maximised in a read-only window: stored, not modified
        {false, "{(0,1),2}", false},
        {true, "[1,(0,2)]", true},
        {true, "{(0,1),2}", true},
    };
    for (const Case& c : cases) {
        doc.SetEditable(c.editable, false);
        frame->ActivatePane(fragwin::FragmentView::Pane::sequence);
        ASSERT_TRUE(frame->Actions().Run(cmd::kShowMaximized)) << c.layout;
        EXPECT_EQ(doc.Fragment().m_view_settings.m_layout, c.layout);
        // Every layout change also becomes the layout of the reads imported later.
        EXPECT_EQ(defaults.m_layout, c.layout);
        EXPECT_EQ(doc.IsModified(), c.modified) << c.layout;
        // The layout can be edited only while no pane is maximised.
        EXPECT_EQ(frame->Actions().StateOf(cmd::kEditPaneLayout).enabled,
                  std::string(c.layout) == "{(0,1),2}");
    }
}

TEST_F(FragmentFrameTest, ViewOptionsApplyToTheSequencePaneAndTheRead) {
    const auto answer = [](const char* blockLength) {
        // Returns the handler instead of running it, so the block length can be chosen where the
        // answer is installed. The pointer is captured by value and refers to a string literal,
        // which lives as long as the program.
        return [blockLength](QWidget& modal) {
            auto* page = dynamic_cast<CViewingOptionsPage*>(&modal);
            ASSERT_NE(page, nullptr);
            page->BlockLengthEdit()->setText(QString::fromUtf8(blockLength));
            page->TwoStrandsCheck()->setChecked(true);
            page->accept();
        };
    };
    {
        // The values as they are: nothing changes.
        test_support::ModalAnswer same(
            [](QWidget& modal) { dynamic_cast<QDialog&>(modal).accept(); });
        ASSERT_TRUE(frame->Actions().Run(cmd::kViewOptions));
    }
    EXPECT_FALSE(doc.IsModified());
    {
        test_support::ModalAnswer changed(answer("3"));
        ASSERT_TRUE(frame->Actions().Run(cmd::kViewOptions));
    }
    EXPECT_EQ(doc.Fragment().m_view_settings.m_block_length, 3u);
    EXPECT_EQ(doc.Fragment().m_view_settings.m_two_strands, 1);
    EXPECT_EQ(frame->SequencePane()->GroupSize(), 3);
    EXPECT_TRUE(frame->SequencePane()->IsTwoStrands());
    EXPECT_TRUE(doc.IsModified());
    // The changed options are the application's too, and saved with its settings.
    EXPECT_TRUE(defaults == doc.Fragment().m_view_settings);
    // The count covers both runs: accepting the unchanged values saved nothing, and the real
    // change saved once.
    EXPECT_EQ(settingsSaved, 1);
    doc.SetEditable(false, false);
    EXPECT_FALSE(frame->Actions().StateOf(cmd::kViewOptions).enabled);
}

TEST_F(FragmentFrameTest, TheNextWindowOpensWithThePaneSizesTheLastOneClosedWith) {
    // Sizes are read only when the window is exposed, since a splitter has no settled sizes before
    // it is laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    const auto outer = [](QWidget& window) {
        // Gives the first splitter found in the window, or null when there is none.
        return window.findChildren<QSplitter*>().value(0, nullptr);
    };
    QSplitter* split = outer(*frame);
    ASSERT_NE(split, nullptr);
    const int room = split->sizes().value(0) + split->sizes().value(1);
    // The tolerance is a tenth of the room. With a room of 600, equal shares mean 240 to 360 and
    // the quarter expected later means 90 to 210, so one cannot pass for the other.
    EXPECT_NEAR(split->sizes().value(0), room / 2, room / 10) << "equal shares at first";
    split->setSizes({room / 4, room - room / 4});
    // The window is closed and destroyed before the next one opens, so the sizes can only come
    // from what the first one left behind.
    ASSERT_TRUE(frame->close());
    frame.reset();

    frame = OpenFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    split = outer(*frame);
    ASSERT_NE(split, nullptr);
    EXPECT_NEAR(split->sizes().value(0), room / 4, room / 10);
}

class BrokenLayoutFrameTest : public FragmentFrameTest {
protected:
    // The text lacks its closing brace. It goes through the base constructor because the window is
    // already open when this body runs.
    BrokenLayoutFrameTest() : FragmentFrameTest("{(0,1),2") {}
};

TEST_F(BrokenLayoutFrameTest, ALayoutThatDoesNotParseGivesWayToTheDefault) {
    ASSERT_NE(frame->SequencePane(), nullptr);
    // isVisibleTo asks whether the pane would show whenever the frame does, so the answer does not
    // depend on the window being on screen yet.
    EXPECT_TRUE(frame->SequencePane()->isVisibleTo(frame.get()));
    EXPECT_EQ(frame->menuBar()->actions().size(), 3);
}

}  // namespace
