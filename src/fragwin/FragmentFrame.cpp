/*
 * Builds the fragment window's panes, hands them to a skeleton that runs layout, toolbars and
 * closing, and stands between the panes and the document. Keys, deletions and pastes from the
 * Sequence pane are carried out by the base row of the Chromatogram pane, which may be absent.
 * Notices from the panes enter through Send or Post and become calls on the Sequence pane and the
 * document in OnPaneNotice. The document reaches the panes through the frame once SetPanes has
 * registered it, so registration follows the building of the panes and its withdrawal precedes
 * their deletion.
 */
#include "fragwin/FragmentFrame.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMetaObject>

#include "app/api/CommandIds.h"
#include "app/api/FrameToolBars.h"
#include "app/api/PaneFrame.h"
#include "app/api/TWDialog.h"
#include "baserow/ObjectMakeReadOnlyDlg.h"
#include "baserow/model/RowEditor.h"
#include "fragwin/FragmentCommands.h"
#include "fragwin/FragmentMenus.h"
#include "fragwin/FragmentSequenceView.h"
#include "fragwin/SequencePaneCommands.h"
#include "fragwin/model/FragViewFile.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/model/FragmentFrameRules.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/Commands.h"
#include "records/explorer/ObjInfo.h"
#include "seqdialogs/FragmentDialogs.h"
#include "sequencing/project/AssemblySettings.h"
#include "seqviewer/MolSeqManager.h"
#include "uikit/ViewManager.h"
#include "uikit/WyvMessages.h"

using app::CTWDialog;
using app::TwMessageBox;

using uikit::CWyvDialog;

using seqdialogs::CCircularWarningDialog;
using seqdialogs::CEditFragDialog;

namespace fragwin {

using platform::qt::CommandActions;
using platform::qt::CommandMenuBuilder;
using platform::qt::CommandTarget;

namespace {

// Describes this kind of window to the general skeleton. The menu bar, window buttons and command
// images come from the tables of FragmentMenus; the panes themselves are added later, in
// CreatePanes.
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
    // The enum value doubles as the skeleton's pane number, so the enum and the order of the
    // AddPane calls must agree; ActivePane casts the number straight back.
    return {static_cast<int>(pane), toolBarType, MaximizedLayout(pane)};
}

}  // namespace

CFragmentFrame::CFragmentFrame(CFragmentDoc& document, FragmentFrameContext context,
                               QWidget* parent)
    : QMainWindow(parent), document_(document), context_(std::move(context)) {
    // Closing only hides the window. Qt must not delete it, because whoever created it still owns
    // it and has to destroy it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The profile and the top frames are dereferenced unchecked, so the context must supply both.
    // Its printer, settings, view defaults and peak settings may be null.
    skeleton_ = std::make_unique<app::PaneFrame>(*this, *context_.profile, *context_.frames,
                                                 FragmentFrameSpec());
    // The panes have to be known before a layout is opened for them, and the Chromatogram pane
    // must exist before its insertion flags are set.
    CreatePanes();
    skeleton_->OpenLayout(UsableFragmentLayout(document_.Fragment().m_view_settings.m_layout),
                          FragViewSettings::defaultLayout);
    ApplyGapChromatogramFlag();

    frameCommands_ = std::make_unique<CommandTarget>();
    RegisterFragmentDocumentCommands(*frameCommands_, *this);
    RegisterFragmentFrameCommands(*frameCommands_, *this);
    RegisterSequencePaneCommands(*frameCommands_, *this);
    skeleton_->Start(*frameCommands_, context_.applicationCommands, context_.toolBars);
    // From here on the document can call into the frame. Several of those methods use sequence_
    // without a check, so this must not move ahead of CreatePanes.
    document_.SetPanes(this);
    setWindowTitle(QString::fromStdString(document_.Title()));
}

CFragmentFrame::~CFragmentFrame() {
    // The panes go below: their focus moves must not reach the frame any more.
    skeleton_->Stop();
    // The panes show the document's working fragment: they go before the frame lets go of it.
    document_.SetPanes(nullptr);
    // A child widget held by a raw pointer. Left to its parent, it would be destroyed only after
    // this body, while the frame is already being taken apart. Deleting it here also removes it
    // from its parent, so it is not deleted twice.
    delete sequence_;
    sequence_ = nullptr;
    // This was built on the edit history of the Chromatogram pane, so it has to go before that
    // pane.
    unsaved_.reset();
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
    const FragmentPaneContext context{document_,        *this,  *this,      *this,
                                      *context_.frames, client, &Printer(), context_.printerSetup,
                                      context_.tips};
    // Calling an empty std::function would throw. Without a factory the pointer stays null, and
    // the methods that use the pane test for that.
    if (context_.panes.info) {
        info_ = context_.panes.info(context);
    }
    sequence_ = new CFragmentSequenceView(document_, *context_.frames, client);
    // The listeners look up chrom_ when they run, not now, so they can be connected before the
    // Chromatogram pane exists.
    ConnectSequencePane();
    if (context_.panes.chromatogram) {
        chrom_ = context_.panes.chromatogram(context);
    }
    // The history is null without trace data. unsaved_ then stays empty, and SetEditsModified has
    // only the display change count left to consult.
    if (chrom_ && chrom_->EditHistory() != nullptr) {
        unsaved_ = std::make_unique<FragmentUnsavedState>(*chrom_->EditHistory());
    }
    // The table's order is the layout's: 0 Info, 1 Sequence, 2 Chromatogram.
    skeleton_->AddPane({Rule(FragmentPane::info, app::ToolBarKinds::paneFragmentInfo),
                        info_ ? info_->Widget() : nullptr,
                        "Info pane",
                        [this] { return std::vector<const CommandTarget*>{info_->Commands()}; },
                        {}});
    skeleton_->AddPane(
        {Rule(FragmentPane::sequence, app::ToolBarKinds::paneFragmentSequence), sequence_,
         "Sequence pane",
         [this] { return std::vector<const CommandTarget*>{&sequence_->Commands()}; },
         [this]() -> QWidget* { return sequence_->Viewer(); }});
    // A pane that was not built is still added, with a null widget, so that the pane numbers do
    // not shift. The command callback dereferences chrom_ and may therefore run only when the pane
    // exists.
    skeleton_->AddPane(
        {Rule(FragmentPane::chromatogram, app::ToolBarKinds::paneFragmentChromatogram),
         chrom_ ? chrom_->Widget() : nullptr,
         "Chromatogram pane",
         [this] { return std::vector<const CommandTarget*>{chrom_->Commands()}; },
         {}});
}

FragmentPrinter& CFragmentFrame::Printer() {
    // The fallback is a member, so the address CreatePanes hands to the panes stays valid as long
    // as the frame lives.
    return context_.printer != nullptr ? *context_.printer : ownPrinter_;
}

std::unique_ptr<platform::PrintJob> CFragmentFrame::SequencePrintJob() {
    return sequence_ != nullptr ? sequence_->MakePrintJob() : nullptr;
}

CallPeaksSettings& CFragmentFrame::PeakSettings() {
    return context_.callPeaks != nullptr ? *context_.callPeaks : ownPeakSettings_;
}

void CFragmentFrame::FragmentChangedOutsideRow() {
    // Recorded apart from the row's history, so that an undo back to the saved row still finds
    // this change and leaves the window modified.
    if (unsaved_) {
        unsaved_->FragmentChangedOutsideRow();
    }
}

void CFragmentFrame::KeepViewSettingsAsDefaults() {
    // With no place to keep defaults nothing is copied, and the settings are not saved either.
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
    // This passes the selection from the letters to the base row; the opposite direction arrives
    // as a notice in OnPaneNotice.
    sequence_->SetSelectionListener([this](std::int32_t first, std::int32_t last) {
        if (chrom_) {
            chrom_->SetSelection(first, last);
        }
    });
    sequence_->SetKeyListener([this](int key) { TypeKey(key); });
    // Deletions and pastes start at the Sequence pane's caret, whose caret then follows the
    // base row's.
    sequence_->SetDeleteListener([this](std::int32_t first, std::int32_t last) {
        // Without a base row nothing can carry out the deletion, so the document must not be
        // marked changed.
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
        // exec blocks until the menu closes, and the pointer then deletes it. As mere children of
        // the frame, opened menus would pile up until the window goes.
        std::unique_ptr<QMenu> menu(
            CommandMenuBuilder(Actions()).BuildMenu(SequencePaneContextMenu(), this));
        menu->exec(position);
    });
    sequence_->SetPaneToolBar(context_.paneToolBar);
    sequence_->SetFiles(context_.files);
}

// Types a key from the Sequence pane into the base row and brings both carets together before and
// after. For example, with the row's caret at 12 and the Sequence pane's at 40, the typing run
// ends and the key is processed at 40; if the row's caret then stands at 41, the Sequence pane's
// follows to 41.
void CFragmentFrame::TypeKey(int key) {
    if (!chrom_) {
        return;
    }
    // This comparison has to come before SetCaret, which would hide the difference and let a key
    // typed elsewhere join the previous run.
    if (chrom_->GetCaret() != sequence_->GetCaret()) {
        chrom_->EndTypingRun();
    }
    chrom_->SetCaret(sequence_->GetCaret());
    const bool handled = chrom_->ProcessKey(key);
    chrom_->ScrollToBase(chrom_->GetCaret());
    sequence_->SetCaret(chrom_->GetCaret());
    if (handled) {
        document_.MarkChanged(true);
    }
}

void CFragmentFrame::OnFrameActivated() {
    skeleton_->OnFrameActivated();
}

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
    // Both insertion bits are cleared before one is set, so exactly one is on afterwards and the
    // row's other flags are kept. Without the clearing, the old choice would stay on beside the
    // new one once the setting is switched.
    const std::int32_t flags =
        chrom_->GetEditFlags() & ~(kEditBlanksOnEveryInsert | kEditSqueezeOnInsert);
    chrom_->SetEditFlags(flags | (gap ? kEditBlanksOnEveryInsert : kEditSqueezeOnInsert));
}

bool CFragmentFrame::EditPaneLayout() {
    return skeleton_->EditLayout();
}

bool CFragmentFrame::ToggleMaximized() {
    return skeleton_->ToggleMaximized(static_cast<int>(Pane::none));
}

bool CFragmentFrame::IsLayoutMaximized() const {
    return skeleton_->IsMaximized();
}

std::string CFragmentFrame::LayoutString() {
    return skeleton_->LayoutString();
}

int CFragmentFrame::RunDialog(CTWDialog& dialog) {
    return dialog.DoModal();
}

void CFragmentFrame::CloseWindow() {
    skeleton_->RequestClose();
}

void CFragmentFrame::closeEvent(QCloseEvent* event) {
    // The document's question goes in as a callback, so the skeleton decides when to ask it. On a
    // refusal the event must be ignored, or Qt would close the window.
    if (!skeleton_->OnClosing([this] { return document_.CanCloseFrame(); })) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

std::int32_t CFragmentFrame::DisplayChangeCount() const {
    return sequence_->DisplayChangeCount();
}

void CFragmentFrame::ResetDisplayChanges() {
    // The document saved or reloaded its fragment: nothing the panes hold is unsaved now.
    sequence_->ResetDisplayChanges();
    // The row's clean point, the other unsaved changes and the display count are reset together.
    // If one of the last two stayed behind, an undo back to this saved state would leave the
    // window modified.
    if (chrom_) {
        chrom_->MarkEditsSaved();
    }
    if (unsaved_) {
        unsaved_->Saved();
    }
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

void CFragmentFrame::UpdateViews(int hint) {
    if (hint == kFragmentRenamed) {
        // A new name: the caption over the traces, and the Info pane, which shows it.
        if (chrom_) {
            chrom_->RenewCaption();
        }
        RebuildInfo();
        return;
    }
    // Hints other than the two handled here leave the panes as they are.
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

void CFragmentFrame::TitleChanged(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

// --- The Info pane's host ----------------------------------------------------------------------

CKySeqFrag* CFragmentFrame::GetFragment() const {
    return document_.GetFragment();
}

bool CFragmentFrame::IsEditable() const {
    return document_.IsEditable();
}

// Works on copies: the dialog starts from the current values, and its fields are returned only on
// OK. The fragment itself is not touched here, and nullopt means the user cancelled.
std::optional<FragmentProperties> CFragmentFrame::AskProperties(const FragmentProperties& current) {
    CEditFragDialog dialog(document_.GetProject(), objFragment, *context_.frames, this);
    dialog.m_name = current.name;
    dialog.m_description = current.description;
    dialog.m_comment = current.comment;
    if (RunDialog(dialog) != CWyvDialog::IdOk) {
        return std::nullopt;
    }
    return FragmentProperties{dialog.m_name, dialog.m_description, dialog.m_comment};
}

void CFragmentFrame::PropertiesEdited() {
    if (unsaved_) {
        unsaved_->PropertiesEdited();
    }
    document_.MarkChanged(false);
}

platform::MessageSink* CFragmentFrame::GetFrame() const {
    // The frame is itself the sink for its panes' notices. The cast is needed because this method
    // is const while the sink it returns is not.
    return const_cast<CFragmentFrame*>(this);
}

bool CFragmentFrame::GetShowCircularWarning() const {
    // Without settings the warning is always shown, since SetShowCircularWarning then has nowhere
    // to keep the user's choice.
    return context_.settings == nullptr || context_.settings->m_show_circular_warning != 0;
}

void CFragmentFrame::SetShowCircularWarning(bool show) {
    if (context_.settings != nullptr) {
        context_.settings->m_show_circular_warning = show ? 1 : 0;
    }
}

bool CFragmentFrame::RunCircularWarning() {
    CCircularWarningDialog dialog(*context_.frames, this);
    // True means the user asked not to see the warning again, not merely that it was accepted: OK
    // with the box clear gives false, and so does cancelling with the box ticked.
    return RunDialog(dialog) == CWyvDialog::IdOk && dialog.m_do_not_show_again != 0;
}

// --- The base row's owner -------------------------------------------------------------------

void CFragmentFrame::SetEditsModified(bool modified) {
    if (modified) {
        document_.MarkChanged(true);
        return;
    }
    // Undo or redo brought the row back to its saved state: the window is unmodified unless the
    // properties, bases changed outside the row or the Sequence pane's display hold unsaved
    // changes.
    const bool otherChanges = unsaved_ && unsaved_->HasChangesBesidesRow();
    // With a display change count of 2, undoing every base edit still leaves the window modified.
    // Only with a count of 0 and no other changes are the flags cleared, on the fragment and the
    // document together so that they agree.
    if (!otherChanges && sequence_->DisplayChangeCount() == 0) {
        document_.GetFragment()->SetModified(false);
        document_.SetModifiedFlag(false);
    }
}

baserow::AssemblyAnswer CFragmentFrame::AskAssemblyEdit(const std::string& question,
                                                        const std::string& objectWord) {
    return baserow::AskAssemblyQuestion(this, question, objectWord);
}

bool CFragmentFrame::AskFeatureMapEdit(const std::string& text) {
    const platform::MessageBoxType type{platform::MessageButtons::YesNo,
                                        platform::MessageIcon::Exclamation, 0};
    // Only an explicit Yes allows the edit; any other answer counts as a refusal.
    return TwMessageBox(*context_.frames, text, type) == platform::MessageAnswer::Yes;
}

std::int32_t CFragmentFrame::GetUndoLevel() const {
    return context_.settings != nullptr ? context_.settings->m_undo_level : 0;
}

platform::MessageResult CFragmentFrame::Send(platform::Message message) {
    // Messages other than pane notices are dropped, and the result is 0 either way.
    if (message.id == notices::kPaneNotify) {
        OnPaneNotice(static_cast<int>(message.wParam), message.lParam);
    }
    return 0;
}

void CFragmentFrame::Post(platform::Message message) {
    // The call runs later, from the event loop. The frame is also the context object, so Qt
    // discards the call if the frame is destroyed first. The message moves into the lambda because
    // the parameter no longer exists by then.
    QMetaObject::invokeMethod(
        this, [this, message = std::move(message)] { Send(message); }, Qt::QueuedConnection);
}

void CFragmentFrame::OnPaneNotice(int code, const std::any& record) {
    const auto* range = notices::RecordOf<notices::BaseRangeNotice>(record);
    // One notice code may lead to several calls, made in the order the routing gives. A call whose
    // record is missing or of the wrong kind is skipped without stopping the rest.
    for (const FragmentCall call : RouteFragmentNotice(code)) {
        switch (call) {
            case FragmentCall::sequenceSelectRange:
                if (range != nullptr) {
                    sequence_->SelectRange(range->first, range->last);
                }
                break;
            case FragmentCall::sequenceRefreshFrom:
                if (range != nullptr) {
                    sequence_->RefreshFrom(range->first);
                }
                break;
            case FragmentCall::sequenceEditPiece:
                // Both ends of the piece are included, so bases 10 to 14 give a length of 5. The
                // last argument only tells an insertion from its opposite, so a replacement is
                // left out here.
                if (const auto* piece = notices::RecordOf<notices::CEditSnapshot>(record);
                    piece != nullptr && piece->kind != notices::kEditReplace) {
                    sequence_->OnSequenceEdit(piece->first, piece->last - piece->first + 1,
                                              piece->kind == notices::kEditInsert);
                }
                break;
            case FragmentCall::documentMarkChanged:
                document_.MarkChanged(true);
                break;
            case FragmentCall::documentSetEditable:
                // The pointer form of any_cast returns null instead of throwing when the record
                // holds another type, such as a bool, and the notice is then ignored.
                if (const auto* permission = std::any_cast<std::int32_t>(&record)) {
                    document_.SetEditable(*permission != 0, false);
                }
                break;
        }
    }
}

}  // namespace fragwin
