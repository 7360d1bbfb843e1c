// A read's window with its real panes over a heterozygous read: which commands each active pane
// offers, printing through the frame's commands, the find dialogs and the ambiguity search of
// both panes, and Call Secondary Peaks with its settings dialog and what Undo does after it.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <numeric>

#include "app/api/CommandIds.h"
#include "fragwin/CallSecondaryPeaksDlg.h"
#include "fragwin/FindDialogs.h"
#include "fragwin/FragmentSequenceView.h"
#include "fragwin/ViewingOptionsPage.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/model/FragmentDocHost.h"
#include "fragwin/panes/FragmentChromoView.h"
#include "fragwin/panes/StandardFragmentPanes.h"
#include "graphs/chrom/model/ChromMath.h"
#include "platform/Profile.h"
#include "platform/qt/Commands.h"
#include "platform/qt/draw/Printing.h"
#include "sequencing/util/Iupac.h"
#include "tests/graphs_chrom/RealReadTestSupport.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/NoTopFrames.h"
#include "tests/support/PdfPages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceRead.h"
#include "uikit/model/FileDialog.h"

using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;

using fragwin::CCallSecondaryPeaksDlg;
using fragwin::CFragmentChromFindDialog;
using fragwin::CFragmentSeqFindDialog;
using fragwin::CViewingOptionsPage;

namespace {

namespace cmd = app::cmd;
using Pane = fragwin::FragmentView::Pane;

using test_support::NoTopFrames;

// Run hands back an empty optional for each request, so a command that asks for a file gets no
// choice and no dialog waits for input.
class NoFiles final : public FileDialogService {
public:
    std::optional<FileDialogChoice> Run(const FileDialogRequest&) override { return {}; }
};

// The document's messages, kept; no project.
class RecordingHost final : public fragwin::FragmentDocHost {
public:
    CKySeqProject* GetProject() const override { return nullptr; }
    // Records the text and returns 0 at once without opening a box. The second argument is
    // ignored, so tests can check wording and order but not the box style.
    std::int32_t MessageBox(const std::string& text, std::uint32_t) override {
        messages.push_back(text);
        return 0;
    }
    void SetProjectModified() override {}
    void RefreshExplorer() override {}
    std::optional<std::string> AskSaveAsName(const std::string&) override { return {}; }
    void BeginWait() override {}
    void EndWait() override {}

    // Texts stay in order of arrival and are not cleared when OpenWindow builds another window,
    // because the host belongs to the fixture.
    std::vector<std::string> messages;
};

// Prints into a PDF file; counts previews and printer setups.
class PdfPrinter final : public fragwin::FragmentPrinter {
public:
    explicit PdfPrinter(std::string path) : path_(std::move(path)) {}
    // Ignores the parent widget and passes the result of PrintToPdf straight back, so a failed
    // write reaches the caller as a failed print.
    platform::Result<int> Print(QWidget*, platform::PrintJob& job) override {
        return platform::PrintToPdf(path_, job);
    }
    void Preview(QWidget*, platform::PrintJob&) override { ++previews; }
    void Setup() override { ++setups; }

    // Counters stand in for real dialogs: a rise by one shows that the command reached the
    // printer.
    int previews = 0;
    int setups = 0;

private:
    std::string path_;
};

// The positions of the letter in the bases.
std::vector<std::size_t> PositionsOf(const std::string& bases, char letter) {
    // Indices are zero-based and ascending, and the match is case-sensitive. For "ARGR" and 'R'
    // the result is 1 and 3; without a match it is empty.
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        if (bases[i] == letter) {
            positions.push_back(i);
        }
    }
    return positions;
}

// Works on its own copy, so the caller's string keeps its gaps: "AC-G" gives "ACG".
std::string BasesWithoutGaps(std::string bases) {
    std::erase(bases, '-');
    return bases;
}

// GoogleTest builds a new fixture for each test, so settings, messages and counters start afresh.
// The order of the members matters: printer_ is built from folder_ and document_ from host_.
// frame_ comes last and is therefore destroyed first, while the objects its context points to
// still exist.
class FragmentWindowTools : public ::testing::Test {
protected:
    // The members are already initialised here, so the read is loaded. Its view settings are
    // replaced before the window opens, which gives each test the same starting layout.
    FragmentWindowTools() {
        read_->m_view_settings = FragViewSettings::Defaults();
        OpenWindow();
    }

    // A window over the read as it was saved.
    void OpenWindow() {
        // The old window goes before the document receives its fragment, so no pane is still
        // attached to the document while it is refilled.
        frame_.reset();
        document_.SetFragment(read_.get());
        // Clears the flag so that later IsModified checks reflect the test's own edits and not the
        // loading.
        document_.SetModifiedFlag(false);
        // The context carries plain pointers to fixture members, so these must outlive the frame.
        // It is moved into the frame and not used afterwards.
        fragwin::FragmentFrameContext context;
        context.frames = &frames_;
        context.profile = &profile_;
        context.files = &files_;
        context.panes = fragwin::StandardFragmentPanes();
        context.printer = &printer_;
        // The test reads peaks_ directly to see what the settings dialog stored.
        context.callPeaks = &peaks_;
        frame_ = std::make_unique<fragwin::CFragmentFrame>(document_, std::move(context));
        frame_->resize(900, 600);
        frame_->show();
    }

    // Looks the pane up anew on each call, so it stays right after OpenWindow replaces the frame;
    // a kept reference would not. A pane of another type makes the cast throw std::bad_cast.
    fragwin::CFragmentChromoView& Chrom() {
        return dynamic_cast<fragwin::CFragmentChromoView&>(*frame_->ChromPane());
    }
    platform::qt::CommandActions& Actions() { return frame_->Actions(); }
    // Refers to the document's live bases. A test that needs the state before an edit must copy
    // the string.
    const std::string& Bases() const { return document_.Fragment().m_sequence; }
    // Puts the smaller position first, whichever way round the pane reports the ends. Both ends
    // are inclusive: a hit of eight bases at 40 is the pair 40 and 47.
    std::pair<std::int32_t, std::int32_t> ChromSelection() {
        std::pair<std::int32_t, std::int32_t> range;
        Chrom().GetSelection(range.first, range.second);
        if (range.first > range.second) {
            std::swap(range.first, range.second);
        }
        return range;
    }

    test_support::TempFolder folder_;
    NoTopFrames frames_;
    NoFiles files_;
    platform::MemoryProfile profile_;
    RecordingHost host_;
    PdfPrinter printer_{folder_.path() + "/read.pdf"};
    CallPeaksSettings peaks_;
    std::unique_ptr<CKySeqFrag> read_ = test_support::LoadTraceRead("scf/heterozygous.scf");
    fragwin::CFragmentDoc document_{host_};
    std::unique_ptr<fragwin::CFragmentFrame> frame_;
};

TEST_F(FragmentWindowTools, EachPaneOffersItsFindPrintAndPeakCommands) {
    struct Case {
        Pane pane;
        cmd::Id id;
        bool enabled;
    };
    const Case cases[] = {
        // Find belongs to the two panes that show bases; the Info pane prints its outline.
        {Pane::info, cmd::kEditFind, false},
        {Pane::info, cmd::kFilePrint, true},
        {Pane::info, cmd::kFilePrintPreview, true},
        {Pane::info, cmd::kTextCamera, true},
        {Pane::sequence, cmd::kEditFind, true},
        {Pane::chromatogram, cmd::kEditFind, true},
        {Pane::chromatogram, cmd::kFilePrint, true},
        {Pane::chromatogram, cmd::kFilePrintPreview, true},
        {Pane::chromatogram, cmd::kTextCamera, true},
        {Pane::chromatogram, cmd::kSequenceFindNextAmbiguous, true},
        {Pane::chromatogram, cmd::kSequenceFindPrevAmbiguous, true},
    };
    for (const Case& c : cases) {
        frame_->ActivatePane(c.pane);
        // Stops the test if activation failed, since the states below would otherwise be judged
        // against the wrong pane.
        ASSERT_EQ(frame_->ActivePane(), c.pane);
        EXPECT_EQ(Actions().StateOf(c.id).enabled, c.enabled)
            << static_cast<int>(c.pane) << " " << c.id;
        // The window's own commands, whichever pane is active.
        EXPECT_TRUE(Actions().StateOf(cmd::kFilePrintSetup).enabled);
        EXPECT_TRUE(Actions().StateOf(cmd::kFragmentCallPeaks).enabled);
    }
    EXPECT_EQ(Actions().StateOf(cmd::kFragmentCallPeaks).text, "Ca&ll Secondary Peaks...");
    // Calling peaks rewrites bases, so a document that may not be edited must not offer the
    // command.
    document_.SetEditable(false, false);
    EXPECT_FALSE(Actions().StateOf(cmd::kFragmentCallPeaks).enabled);
}

TEST_F(FragmentWindowTools, PrintsTheActivePaneThroughTheFramesCommands) {
    frame_->ActivatePane(Pane::chromatogram);
    ASSERT_TRUE(Actions().Run(cmd::kFilePrint));
    const std::string pdf = folder_.path() + "/read.pdf";
    const int pages = test_support::PdfPageCount(pdf);
    EXPECT_GE(pages, 1);
    // The preview is just counted and writes nothing, so the PDF from the print above remains the
    // one examined below.
    ASSERT_TRUE(Actions().Run(cmd::kFilePrintPreview));
    EXPECT_EQ(printer_.previews, 1);
    ASSERT_TRUE(Actions().Run(cmd::kFilePrintSetup));
    EXPECT_EQ(printer_.setups, 1);

    // The first page shows the traces in their colours.
    const std::optional<QImage> page = chrom_testing::RenderFirstPdfPage(pdf, folder_.path());
    // The skip stands behind the command checks, so those still run where the tool is absent and
    // just the colour counts are dropped.
    if (!page) {
        GTEST_SKIP() << "pdftoppm (Debian package poppler-utils) is not installed";
    }
    EXPECT_GT(chrom_testing::CountColour(*page, page->rect(), graphs::chrom::TraceColor('G')), 100);
    EXPECT_GT(chrom_testing::CountColour(*page, page->rect(), graphs::chrom::TraceColor('C')), 100);
}

TEST_F(FragmentWindowTools, FindDialogsSelectHitsInTheirPanes) {
    // Taking the pattern from the read itself guarantees at least one hit. The hit may lie before
    // 40 if the same eight bases occur earlier, hence the separate search for the first.
    const std::string pattern = Bases().substr(40, 8);
    const std::size_t first = Bases().find(pattern);
    // Starting one base after the first hit also finds an overlapping one. The result may be npos,
    // and the check after the second Find Next handles both outcomes.
    const std::size_t second = Bases().find(pattern, first + 1);

    frame_->ActivatePane(Pane::chromatogram);
    ASSERT_TRUE(Actions().Run(cmd::kEditFind));
    CFragmentChromFindDialog* dialog = Chrom().FindDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Actions().StateOf(cmd::kEditFind).checked);
    // A second Find opens no second dialog.
    ASSERT_TRUE(Actions().Run(cmd::kEditFind));
    EXPECT_EQ(Chrom().FindDialog(), dialog);

    Chrom().SetCaret(0);
    dialog->PatternEdit()->setText(QString::fromStdString(pattern));
    dialog->FindNextButton()->click();
    EXPECT_EQ(ChromSelection(),
              std::pair(static_cast<std::int32_t>(first), static_cast<std::int32_t>(first + 7)));
    // The next Find Next goes on behind the hit, until there is none.
    test_support::MessageBoxAnswer ok(QMessageBox::Ok);
    // The answer object above must exist before this click, because the search may open a modal
    // message box that would otherwise wait for a user.
    dialog->FindNextButton()->click();
    if (second == std::string::npos) {
        ASSERT_EQ(ok.shown.size(), 1u);
        EXPECT_EQ(ok.shown[0].text, "Searched sequence not found");
    } else {
        EXPECT_EQ(ChromSelection().first, static_cast<std::int32_t>(second));
    }
    dialog->PatternEdit()->setText("ACGU");
    dialog->FindNextButton()->click();
    // The list may already hold the message about a sequence not found, so the newest entry is
    // checked and not the first.
    ASSERT_FALSE(ok.shown.empty());
    EXPECT_EQ(ok.shown.back().text, "Invalid symbols in search sequence!");

    // Closed, the dialog is gone; the next Find opens a fresh one.
    dialog->close();
    // The closed dialog is deleted by a deferred event, and no event loop runs here to deliver it.
    // Sending it by hand makes the deletion happen now; the dialog pointer must not be used after
    // this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Chrom().FindDialog(), nullptr);
    EXPECT_FALSE(Actions().StateOf(cmd::kEditFind).checked);

    // The ambiguity search of the Chromatogram pane selects the read's first R.
    const std::size_t firstR = Bases().find_first_of(kAmbiguityLetters);
    ASSERT_NE(firstR, std::string::npos);
    // Drops the selection left by the find dialog and puts the caret at the start, so the search
    // should meet the first ambiguity letter of the whole read.
    Chrom().SetSelection(-1, -1);
    Chrom().SetCaret(0);
    ASSERT_TRUE(Actions().Run(cmd::kSequenceFindNextAmbiguous));
    EXPECT_EQ(ChromSelection(),
              std::pair(static_cast<std::int32_t>(firstR), static_cast<std::int32_t>(firstR)));

    // The Sequence pane's dialog searches the Sequence pane from its caret.
    fragwin::CFragmentSequenceView* sequence = frame_->SequencePane();
    frame_->ActivatePane(Pane::sequence);
    sequence->SelectRange(-1, -1);
    sequence->SetCaret(0);
    ASSERT_TRUE(Actions().Run(cmd::kEditFind));
    // This dialog is reached through the frame, while the Chromatogram pane hands out its own.
    CFragmentSeqFindDialog* seqDialog = frame_->SequenceFind().Get();
    ASSERT_NE(seqDialog, nullptr);
    EXPECT_TRUE(Actions().StateOf(cmd::kEditFind).checked);
    seqDialog->PatternEdit()->setText(QString::fromStdString(pattern));
    seqDialog->FindNextButton()->click();
    EXPECT_EQ(sequence->GetSelection(),
              (fragwin::SymbolRange{static_cast<std::int32_t>(first),
                                    static_cast<std::int32_t>(first + 7)}));
    seqDialog->close();
}

TEST_F(FragmentWindowTools, CallSecondaryPeaksSetsAmbiguityCodesThatUndoKeeps) {
    frame_->ActivatePane(Pane::chromatogram);
    const std::string saved = Bases();
    // A base edit first, for Undo to take back later.
    constexpr int kTyped = 5;
    // Picks a letter that differs from the saved one, so the edit is a real change: a G becomes T,
    // anything else becomes G. Neither choice is an R, which keeps the counts below meaningful.
    const char letter = saved[kTyped] == 'G' ? 'T' : 'G';
    Chrom().SetCaret(kTyped);
    ASSERT_TRUE(Chrom().ProcessKey(letter));

    // Cancel leaves the read and the settings as they were.
    const auto answerDialog = [](bool accept, int percent) {
        // Captures by value because the returned callback runs after the outer lambda has finished
        // and its parameters are gone.
        return [accept, percent](QWidget& modal) {
            auto* dialog = dynamic_cast<CCallSecondaryPeaksDlg*>(&modal);
            ASSERT_NE(dialog, nullptr);
            // The slider runs against the percentage: position and percent add up to kPositionSum,
            // so a higher threshold means a lower position.
            dialog->Slider()->setValue(CCallSecondaryPeaksDlg::kPositionSum - percent);
            accept ? dialog->accept() : dialog->reject();
        };
    };
    const std::string typed = Bases();
    {
        test_support::ModalAnswer cancel(answerDialog(false, 30));
        ASSERT_TRUE(Actions().Run(cmd::kFragmentCallPeaks));
    }
    EXPECT_EQ(Bases(), typed);
    // The slider was moved to 30 percent before the dialog was rejected, so this shows that a
    // cancelled value is not stored.
    EXPECT_EQ(peaks_, CallPeaksSettings{});
    EXPECT_TRUE(host_.messages.empty());

    // OK stores the threshold and calls: more bases become R, and the count is reported.
    {
        test_support::ModalAnswer ok(answerDialog(true, 30));
        ASSERT_TRUE(Actions().Run(cmd::kFragmentCallPeaks));
    }
    EXPECT_EQ(peaks_.m_min_percent, 30);
    const std::string called = Bases();
    const std::vector<std::size_t> rBefore = PositionsOf(typed, 'R');
    const std::vector<std::size_t> rAfter = PositionsOf(called, 'R');
    EXPECT_GT(rAfter.size(), rBefore.size());
    // Compares the strings position by position and adds 1 for each difference: "ACGT" against
    // "ARGT" gives 1. This needs called to be at least as long as typed, which holds as long as
    // calling replaces bases in place.
    const auto changed = static_cast<std::size_t>(
        std::inner_product(typed.begin(), typed.end(), called.begin(), 0, std::plus<>(),
                           [](char a, char b) { return a != b ? 1 : 0; }));
    ASSERT_GT(changed, 1u);
    // One message in total also confirms that the cancelled run reported nothing.
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0], std::to_string(changed) + " peaks were changed");
    EXPECT_EQ(called[kTyped], letter);  // an edited base is left alone
    EXPECT_TRUE(document_.IsModified());
    EXPECT_EQ(frame_->windowTitle().toStdString(), read_->m_name + " *");

    // Undo takes back the typed base only; the called peaks stay and remain unsaved.
    ASSERT_TRUE(Actions().Run(cmd::kEditUndo));
    // Lengths are compared and not contents, because the called codes stay in the row and differ
    // from the saved bases. Gaps are left out so that they do not count as bases.
    EXPECT_EQ(BasesWithoutGaps(Bases()).size(), BasesWithoutGaps(saved).size());
    EXPECT_EQ(PositionsOf(Bases(), 'R').size(), rAfter.size());
    EXPECT_TRUE(document_.IsModified());
    EXPECT_TRUE(document_.CanSave());
}

TEST_F(FragmentWindowTools, ViewerSettingsAndLayoutChangesStayUnsavedThroughUndo) {
    struct Case {
        const char* what;
        // Runs between the typed base and Undo, so the settings change is newer than the edit that
        // Undo must take back.
        std::function<void()> change;
    };
    const Case cases[] = {
        {"View Options",
         [this] {
             test_support::ModalAnswer answer([](QWidget& modal) {
                 auto* page = dynamic_cast<CViewingOptionsPage*>(&modal);
                 ASSERT_NE(page, nullptr);
                 page->BlockLengthEdit()->setText("3");
                 page->accept();
             });
             ASSERT_TRUE(Actions().Run(cmd::kViewOptions));
             EXPECT_EQ(document_.Fragment().m_view_settings.m_block_length, 3u);
         }},
        {"Show Maximized",
         [this] {
             frame_->ActivatePane(Pane::chromatogram);
             ASSERT_TRUE(Actions().Run(cmd::kShowMaximized));
             EXPECT_EQ(document_.Fragment().m_view_settings.m_layout, "[2,(0,1)]");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the saved read with a new window, so neither edits nor settings of
        // the case before can keep the document modified.
        OpenWindow();
        frame_->ActivatePane(Pane::chromatogram);
        Chrom().SetCaret(5);
        ASSERT_TRUE(Chrom().ProcessKey('A'));
        c.change();
        // Undo takes the row back to the saved bases; the changed settings are still unsaved.
        ASSERT_TRUE(Actions().Run(cmd::kEditUndo));
        // One Undo empties the list although two changes were made, so the settings change is not
        // an undo step of its own. The modified state therefore cannot rest on the undo list
        // alone.
        EXPECT_FALSE(Actions().StateOf(cmd::kEditUndo).enabled);
        EXPECT_TRUE(document_.IsModified());
        EXPECT_TRUE(document_.CanSave());
    }
}

}  // namespace
