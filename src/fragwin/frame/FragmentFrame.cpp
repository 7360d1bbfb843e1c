/*
 * Assembles the fragment window around one document and keeps its panes in step. Construction
 * builds the panes, lays them out, registers the commands and lastly binds the frame to the
 * document, which from then on calls back for refreshes, locks, titles and the question of unsaved
 * display changes. Keys, deletions and pastes made in the Sequence pane are carried out by the
 * chromatogram pane's base row, and the caret it ends on is copied back. Either factory-made pane
 * may be absent, so calls to them are guarded, while the Sequence pane exists from construction
 * until the destructor.
 */
#include "fragwin/frame/FragmentFrame.h"

#include <QCloseEvent>
#include <QMenu>

#include "app/api/CommandIds.h"
#include "app/api/FrameToolBars.h"
#include "app/api/PaneFrame.h"
#include "baserow/model/RowEditor.h"
#include "fragwin/FragmentSequenceView.h"
#include "fragwin/SequencePaneCommands.h"
#include "fragwin/frame/FragmentCommands.h"
#include "fragwin/frame/FragmentMenus.h"
#include "fragwin/frame/FragmentSwitchboard.h"
#include "fragwin/model/FragViewFile.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/model/FragmentFrameRules.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/Commands.h"
#include "seqviewer/MolSeqManager.h"

namespace fragwin {

using platform::qt::CommandActions;
using platform::qt::CommandMenuBuilder;
using platform::qt::CommandTarget;

namespace {

app::PaneFrameSpec FragmentFrameSpec() {
    app::PaneFrameSpec spec;
    spec.profileSection = CFragmentFrame::kProfileSection;
    spec.layoutPresets = CFragmentFrame::kLayoutPresets;
    spec.menuBar = FragmentMenuBar();
    spec.windowKind = app::ToolBarKinds::windowFragment;
    spec.windowButtons = FragmentWindowToolBar();
    spec.paneBars = FragmentPaneBars();
    spec.images = FragmentMenuImages();
    spec.windowToolBarCommand = app::cmd::kViewWindowToolBar;
    spec.paneToolBarCommand = app::cmd::kViewPaneToolBar;
    // The range, position and selection panes; a click on the last two opens their dialogs.
    spec.statusPanes = {{app::cmd::kMessagePane, false},
                        {app::cmd::kPanePosition, true},
                        {app::cmd::kPaneSelection, true}};
    spec.disableUnhandled = false;
    return spec;
}

// The pane's row of the table.
app::PaneRule Rule(FragmentPane pane, int toolBarType) {
    return {static_cast<int>(pane), toolBarType, MaximizedLayout(pane)};
}

}  // namespace

// The frames and profile pointers in the context must not be null, as both are dereferenced here.
// The row owner and the questions read context_, not the parameter, which has been moved from by
// then; this relies on context_ being declared before them in the class.
CFragmentFrame::CFragmentFrame(CFragmentDoc& document, FragmentFrameContext context,
                               QWidget* parent)
    : QMainWindow(parent),
      document_(document),
      context_(std::move(context)),
      rowOwner_(document_, *this, *context_.frames, context_.settings, *this),
      questions_(*context_.frames, context_.files) {
    // Closing hides the window without deleting it, so the frame's lifetime stays with whoever
    // created it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // wParam carries the notice's code and lParam its argument. The handler is set before any pane
    // exists, and the Info pane is made before the switchboard, so a notice sent in between finds
    // switchboard_ null and is dropped.
    notices_.SetHandler(notices::kPaneNotify, [this](const platform::Message& message) {
        if (switchboard_) {
            switchboard_->Route(static_cast<int>(message.wParam), message.lParam);
        }
        return platform::MessageResult{0};
    });
    skeleton_ = std::make_unique<app::PaneFrame>(*this, *context_.profile, *context_.frames,
                                                 FragmentFrameSpec());
    CreatePanes();
    skeleton_->OpenLayout(UsableFragmentLayout(document_.Fragment().m_view_settings.m_layout),
                          FragViewSettings::defaultLayout);
    // Needs the chromatogram pane, so it has to follow CreatePanes.
    ApplyGapChromatogramFlag();

    frameCommands_ = std::make_unique<CommandTarget>();
    RegisterFragmentDocumentCommands(*frameCommands_, *this);
    RegisterFragmentFrameCommands(*frameCommands_, *this);
    RegisterSequencePaneCommands(*frameCommands_, *this);
    skeleton_->Start(*frameCommands_, context_.applicationCommands, context_.toolBars);
    // Comes after the panes and commands are in place, because the document may call any
    // FragmentDocPanes method once it is bound.
    document_.SetPanes(this);
    setWindowTitle(platform::qt::FromAnsi(document_.Title()));
}

CFragmentFrame::~CFragmentFrame() {
    // The panes go below: their focus moves must not reach the frame any more.
    skeleton_->Stop();
    // The panes show the document's working fragment: they go before the frame lets go of it.
    document_.SetPanes(nullptr);
    // The switchboard was built on the Sequence and Info panes without owning them, so it goes
    // before either.
    switchboard_.reset();
    // Deleting the widget also takes it out of its Qt parent, which therefore does not delete it a
    // second time. The null pointer makes HasSequencePane answer false from here on.
    delete sequence_;
    sequence_ = nullptr;
    // The row owner was given the chromatogram pane's edit history and has to drop it before that
    // pane is destroyed.
    rowOwner_.Track(nullptr);
    chrom_.reset();
    info_.reset();
}

platform::qt::CommandActions& CFragmentFrame::Actions() {
    return skeleton_->Actions();
}

void CFragmentFrame::SkipNextSaveQuestion() {
    skeleton_->ConfirmClose();
}

void CFragmentFrame::CreatePanes() {
    QWidget* client = skeleton_->Client();
    const FragmentPaneContext context{document_,     notices_,
                                      rowOwner_,     *context_.frames,
                                      client,        this,
                                      &Printer(),    context_.printerSetup,
                                      context_.tips, context_.settings};
    if (context_.panes.info) {
        info_ = context_.panes.info(context);
    }
    sequence_ = new CFragmentSequenceView(document_, *context_.frames, client);
    // A missing Info pane is passed on as null. The switchboard keeps the pointers it gets here,
    // so both panes must be created first.
    switchboard_ = std::make_unique<FragmentSwitchboard>(document_, *sequence_, info_.get());
    ConnectSequencePane();
    if (context_.panes.chromatogram) {
        chrom_ = context_.panes.chromatogram(context);
    }
    rowOwner_.Track(chrom_ ? chrom_->EditHistory() : nullptr);
    // The table's order is the layout's: 0 Info, 1 Sequence, 2 Chromatogram.
    skeleton_->AddPane({Rule(FragmentPane::info, app::ToolBarKinds::paneFragmentInfo),
                        info_ ? info_->Widget() : nullptr,
                        "Info pane",
                        [this] { return std::vector<const CommandTarget*>{info_->Commands()}; },
                        {}});
    // A pane without a widget is still added, so the numbers of the others do not shift: with no
    // Info pane, Sequence is still 1 in a layout such as {(0,1),2}.
    skeleton_->AddPane(
        {Rule(FragmentPane::sequence, app::ToolBarKinds::paneFragmentSequence), sequence_,
         "Sequence pane",
         [this] { return std::vector<const CommandTarget*>{&sequence_->Commands()}; },
         [this]() -> QWidget* { return sequence_->Viewer(); }});
    skeleton_->AddPane(
        {Rule(FragmentPane::chromatogram, app::ToolBarKinds::paneFragmentChromatogram),
         chrom_ ? chrom_->Widget() : nullptr,
         "Chromatogram pane",
         [this] { return std::vector<const CommandTarget*>{chrom_->Commands()}; },
         {}});
}

FragmentPrinter& CFragmentFrame::Printer() {
    return context_.printer != nullptr ? *context_.printer : ownPrinter_;
}

// Gives null when there is no Sequence pane, so callers must check the result.
std::unique_ptr<platform::PrintJob> CFragmentFrame::SequencePrintJob() {
    return sequence_ != nullptr ? sequence_->MakePrintJob() : nullptr;
}

CallPeaksSettings& CFragmentFrame::PeakSettings() {
    return context_.callPeaks != nullptr ? *context_.callPeaks : ownPeakSettings_;
}

void CFragmentFrame::FragmentChangedOutsideRow() {
    rowOwner_.FragmentChangedOutsideRow();
}

// Copies the working fragment's settings over the application's and then has them saved. Without a
// place for defaults nothing is saved either.
void CFragmentFrame::KeepViewSettingsAsDefaults() {
    if (context_.viewDefaults == nullptr) {
        return;
    }
    *context_.viewDefaults = document_.Fragment().m_view_settings;
    if (context_.saveSettings) {
        context_.saveSettings();
    }
}

void CFragmentFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    skeleton_->OnShown();
}

void CFragmentFrame::ConnectSequencePane() {
    sequence_->SetSelectionListener([this](std::int32_t first, std::int32_t last) {
        if (chrom_) {
            chrom_->SetSelection(first, last);
        }
    });
    sequence_->SetKeyListener([this](int key) { TypeKey(key); });
    // Deletions and pastes start at the Sequence pane's caret, whose caret then follows the
    // base row's.
    sequence_->SetDeleteListener([this](std::int32_t first, std::int32_t last) {
        // The base row makes the deletion, so without it the fragment is untouched and the
        // document must not be marked changed.
        if (!chrom_) {
            return;
        }
        EditForSequencePane(
            *this, [first, last](FragmentChromPane& chrom) { chrom.DeleteRange(first, last); });
        document_.MarkChanged(true);
    });
    sequence_->SetPasteListener([this](const notices::CPasteBuffer& buffer) {
        EditForSequencePane(*this, [&buffer](FragmentChromPane& chrom) { chrom.Paste(buffer); });
    });
    sequence_->SetContextMenuListener([this](const QPoint& position) {
        skeleton_->ShowPopup(SequencePaneContextMenu(), position, 0, this);
    });
    sequence_->SetPaneToolBar(context_.paneToolBar);
    sequence_->SetFiles(context_.files);
}

void CFragmentFrame::TypeKey(int key) {
    if (!chrom_) {
        return;
    }
    // Differing carets mean the user moved in the Sequence pane since the last key. If the row's
    // caret was left at 12 and the Sequence pane's is now at 40, the typing run at 12 ends before
    // the row moves to 40, so the new key does not join it. The comparison must come before
    // SetCaret, which makes the two equal.
    if (chrom_->GetCaret() != sequence_->GetCaret()) {
        chrom_->EndTypingRun();
    }
    chrom_->SetCaret(sequence_->GetCaret());
    const bool handled = chrom_->ProcessKey(key);
    chrom_->ScrollToBase(chrom_->GetCaret());
    // Copied back even when the key was not handled, so the carets agree at the next key and a run
    // of typing can continue.
    sequence_->SetCaret(chrom_->GetCaret());
    if (handled) {
        document_.MarkChanged(true);
    }
}

void CFragmentFrame::OnFrameActivated() {
    skeleton_->OnFrameActivated();
}

// The cast relies on the Pane values matching the order in which CreatePanes adds the panes.
FragmentView::Pane CFragmentFrame::ActivePane() const {
    return static_cast<Pane>(skeleton_->ActivePane());
}

void CFragmentFrame::ActivatePane(Pane pane) {
    skeleton_->ActivatePane(static_cast<int>(pane));
}

void CFragmentFrame::ApplyGapChromatogramFlag() {
    if (!chrom_) {
        return;
    }
    // An insertion opens a gap in the traces or squeezes a base between the peaks, as the read's
    // view settings choose.
    using baserow::kEditBlanksOnEveryInsert;
    using baserow::kEditSqueezeOnInsert;
    const bool gap = document_.Fragment().m_view_settings.m_gap_chromatogram != 0;
    // Both insert flags are cleared first so that exactly one is set afterwards, while the pane's
    // other edit flags keep their values. A setting of 0 gives the squeeze flag, any other value
    // the blanks flag.
    const std::int32_t flags =
        chrom_->GetEditFlags() & ~(kEditBlanksOnEveryInsert | kEditSqueezeOnInsert);
    chrom_->SetEditFlags(flags | (gap ? kEditBlanksOnEveryInsert : kEditSqueezeOnInsert));
}

app::PaneLayoutView& CFragmentFrame::Layout() {
    return *skeleton_;
}

void CFragmentFrame::CloseWindow() {
    skeleton_->RequestClose();
}

void CFragmentFrame::closeEvent(QCloseEvent* event) {
    // The document is asked through a callback, which leaves it to the skeleton whether the
    // question is needed, as after SkipNextSaveQuestion. A refusal ignores the event, and the
    // window stays open.
    if (!skeleton_->OnClosing([this] { return document_.CanCloseFrame(); })) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// Requires the Sequence pane; HasSequencePane tells whether it is there.
std::int32_t CFragmentFrame::DisplayChangeCount() const {
    return sequence_->DisplayChangeCount();
}

void CFragmentFrame::ResetDisplayChanges() {
    // The document saved or reloaded its fragment: nothing the panes hold is unsaved now.
    sequence_->ResetDisplayChanges();
    if (chrom_) {
        chrom_->MarkEditsSaved();
    }
    rowOwner_.Saved();
}

void CFragmentFrame::StoreDisplayAttributes(CKySeqFrag& fragment) {
    sequence_->StoreDisplayAttributes(fragment);
}

void CFragmentFrame::ClearEditHistory() {
    if (chrom_) {
        chrom_->ClearUndoHistory();
    }
}

void CFragmentFrame::RebuildInfo() {
    if (info_) {
        info_->Rebuild();
    }
}

// A rename leaves the bases alone, so it returns before the costlier refresh of the sequence and
// traces. Hints other than the two handled here do nothing.
void CFragmentFrame::UpdateViews(int hint) {
    if (hint == kFragmentRenamed) {
        // A new name: the caption over the traces, and the Info pane, which shows it.
        if (chrom_) {
            chrom_->RenewCaption();
        }
        RebuildInfo();
        return;
    }
    if (hint != kFragmentChanged) {
        return;
    }
    sequence_->OnUpdate();
    if (chrom_) {
        chrom_->Refresh();
    }
    RebuildInfo();
}

void CFragmentFrame::SetEditOptions(bool editable, bool lock) {
    if (chrom_) {
        chrom_->SetEditOptions(editable, lock);
    }
}

void CFragmentFrame::SetOutsideLock(bool locked) {
    if (chrom_) {
        chrom_->SetOutsideLock(locked);
    }
}

void CFragmentFrame::TitleChanged(const std::string& title) {
    setWindowTitle(platform::qt::FromAnsi(title));
}

}  // namespace fragwin
