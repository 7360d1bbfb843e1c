#include "fragwin/FragmentFrame.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/api/CommandIds.h"
#include "app/api/CommandImages.h"
#include "app/api/FramePaneActivation.h"
#include "app/api/FrameToolBarSwitch.h"
#include "app/api/FrameToolBars.h"
#include "app/api/TWDialog.h"
#include "explorer/records/ObjInfo.h"
#include "fragwin/FragmentCommands.h"
#include "fragwin/FragmentDialogs.h"
#include "fragwin/FragmentMenus.h"
#include "fragwin/FragmentSequenceView.h"
#include "fragwin/SequencePaneCommands.h"
#include "fragwin/baserow/ObjectMakeReadOnlyDlg.h"
#include "fragwin/model/FragViewFile.h"
#include "fragwin/model/FragmentDoc.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/Commands.h"
#include "sequencing/project/AssemblySettings.h"
#include "seqviewer/MolSeqManager.h"
#include "uikit/ViewManager.h"

namespace fragwin {

using platform::qt::CommandActions;
using platform::qt::CommandMenuBuilder;
using platform::qt::CommandRouter;
using platform::qt::CommandTarget;

namespace {

// The empty place of a pane that no library supplied.
QWidget* EmptyPane(const char* title, QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setWindowTitle(QString::fromUtf8(title));
    return pane;
}

}  // namespace

CFragmentFrame::CFragmentFrame(CFragmentDoc& document, FragmentFrameContext context,
                               QWidget* parent)
    : QMainWindow(parent), document_(document), context_(std::move(context)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    client_ = new QWidget(this);
    setCentralWidget(client_);
    layout_ = std::make_unique<CViewManager>(*context_.profile, [this](const std::string& text) {
        TwMessageBox(*context_.frames, text);
    });
    layout_->SetFrame(client_);
    CreatePanes();
    LayOutPanes();
    ApplyGapChromatogramFlag();

    frameCommands_ = std::make_unique<CommandTarget>();
    RegisterFragmentDocumentCommands(*frameCommands_, *this);
    RegisterFragmentFrameCommands(*frameCommands_, *this);
    RegisterSequencePaneCommands(*frameCommands_, *this);
    actions_ = new CommandActions(
        CommandRouter(
            [this]() -> std::vector<const CommandTarget*> {
                return {ActivePaneCommands(), frameCommands_.get(), context_.applicationCommands};
            },
            false),
        this);
    toolBars_ = std::make_unique<app::FrameToolBarSwitch>(
        context_.toolBars, *actions_, app::ToolBarKinds::windowFragment, FragmentWindowToolBar(),
        FragmentPaneToolBar);
    app::RegisterFrameToolBarCommands(*frameCommands_, *toolBars_, app::cmd::kViewWindowToolBar,
                                      app::cmd::kViewPaneToolBar,
                                      [this] { return FragmentPaneToolBarType(ActivePane()); });
    BuildMenus();
    menuManager_.Install(this);
    app::LoadDocumentWindowImages(
        menuManager_, FragmentWindowToolBar(), FragmentPaneToolBar,
        {app::ToolBarKinds::paneFragmentInfo, app::ToolBarKinds::paneFragmentSequence,
         app::ToolBarKinds::paneFragmentChromatogram},
        FragmentMenuImages());
    BuildStatusBar();
    document_.SetPanes(this);
    setWindowTitle(QString::fromStdString(document_.Title()));
}

CFragmentFrame::~CFragmentFrame() {
    // The panes go below: their focus moves must not reach the frame any more.
    activation_->Stop();
    // The panes show the document's working fragment: they go before the frame lets go of it.
    document_.SetPanes(nullptr);
    delete sequence_;
    sequence_ = nullptr;
    unsaved_.reset();
    chrom_.reset();
    info_.reset();
}

void CFragmentFrame::CreatePanes() {
    const FragmentPaneContext context{
        document_, *this, *this, *this, client_, &Printer(), context_.printerSetup, context_.tips};
    if (context_.panes.info) {
        info_ = context_.panes.info(context);
    }
    infoSlot_ = info_ ? info_->Widget() : EmptyPane("Info pane", client_);
    sequence_ = new CFragmentSequenceView(document_, client_);
    ConnectSequencePane();
    if (context_.panes.chromatogram) {
        chrom_ = context_.panes.chromatogram(context);
    }
    chromSlot_ = chrom_ ? chrom_->Widget() : EmptyPane("Chromatogram pane", client_);
    if (chrom_ && chrom_->EditHistory() != nullptr) {
        unsaved_ = std::make_unique<FragmentUnsavedState>(*chrom_->EditHistory());
    }
}

FragmentPrinter& CFragmentFrame::Printer() {
    return context_.printer != nullptr ? *context_.printer : ownPrinter_;
}

std::unique_ptr<platform::PrintJob> CFragmentFrame::SequencePrintJob() {
    return sequence_ != nullptr ? sequence_->MakePrintJob() : nullptr;
}

CallPeaksSettings& CFragmentFrame::PeakSettings() {
    return context_.callPeaks != nullptr ? *context_.callPeaks : ownPeakSettings_;
}

void CFragmentFrame::FragmentChangedOutsideRow() {
    if (unsaved_) {
        unsaved_->FragmentChangedOutsideRow();
    }
}

void CFragmentFrame::KeepViewSettingsAsDefaults() {
    if (context_.viewDefaults == nullptr) {
        return;
    }
    *context_.viewDefaults = document_.Fragment().m_view_settings;
    if (context_.saveSettings) {
        context_.saveSettings();
    }
}

const CommandTarget* CFragmentFrame::ActivePaneCommands() const {
    switch (ActivePane()) {
        case Pane::info:
            return info_ ? info_->Commands() : nullptr;
        case Pane::chromatogram:
            return chrom_ ? chrom_->Commands() : nullptr;
        case Pane::sequence:
            return &sequence_->Commands();
        case Pane::none:
            break;
    }
    return nullptr;
}

void CFragmentFrame::LayOutPanes() {
    // Pane numbers of the layout: 0 Info, 1 Sequence, 2 Chromatogram.
    layout_->AddView(infoSlot_);
    layout_->AddView(sequence_);
    layout_->AddView(chromSlot_);
    layout_->BuildOpeningLayout(UsableFragmentLayout(document_.Fragment().m_view_settings.m_layout),
                                FragViewSettings::defaultLayout, kProfileSection);
}

void CFragmentFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    layout_->RestoreSizesOnceShown();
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
        std::unique_ptr<QMenu> menu(
            CommandMenuBuilder(*actions_).BuildMenu(SequencePaneContextMenu(), this));
        menu->exec(position);
    });
    sequence_->SetPaneToolBar(context_.paneToolBar);
    sequence_->SetFiles(context_.files);
}

void CFragmentFrame::TypeKey(int key) {
    if (!chrom_) {
        return;
    }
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

void CFragmentFrame::BuildMenus() {
    const CommandMenuBuilder builder(*actions_);
    builder.BuildMenuBar(*menuBar(), FragmentMenuBar());
    builder.AddCommands(FragmentKeyCommands());
    activation_ = std::make_unique<app::FramePaneActivation>(
        *this, *actions_, *toolBars_, [this] { return FragmentPaneToolBarType(ActivePane()); },
        FragmentPaneMenu);
    activation_->PrepareMenus({app::ToolBarKinds::paneFragmentInfo,
                               app::ToolBarKinds::paneFragmentSequence,
                               app::ToolBarKinds::paneFragmentChromatogram});
}

void CFragmentFrame::OnFrameActivated() {
    activation_->OnFrameActivated();
}

void CFragmentFrame::BuildStatusBar() {
    // The range, position and selection panes; a click on the last two opens their dialogs.
    for (const app::cmd::Id id :
         {app::cmd::kMessagePane, app::cmd::kPanePosition, app::cmd::kPaneSelection}) {
        auto* pane = new QToolButton(statusBar());
        pane->setAutoRaise(true);
        pane->setEnabled(id != app::cmd::kMessagePane);
        connect(pane, &QToolButton::clicked, this, [this, id] { actions_->Run(id); });
        statusBar()->addPermanentWidget(pane);
        statusPanes_.emplace_back(id, pane);
    }
    auto* timer = new QTimer(this);
    timer->setInterval(CommandActions::IdleInterval);
    connect(timer, &QTimer::timeout, this, [this] { UpdateStatusBar(); });
    timer->start();
}

void CFragmentFrame::UpdateStatusBar() {
    for (const auto& [id, pane] : statusPanes_) {
        pane->setText(actions_->StateOf(id).text.value_or(QString()));
    }
}

QWidget* CFragmentFrame::PaneWidget(Pane pane) const {
    switch (pane) {
        case Pane::info:
            return info_ ? info_->Widget() : nullptr;
        case Pane::sequence:
            return sequence_;
        case Pane::chromatogram:
            return chrom_ ? chrom_->Widget() : nullptr;
        case Pane::none:
            break;
    }
    return nullptr;
}

FragmentView::Pane CFragmentFrame::ActivePane() const {
    const QWidget* focus = focusWidget();
    for (const Pane pane : {Pane::info, Pane::sequence, Pane::chromatogram}) {
        const QWidget* widget = PaneWidget(pane);
        if (widget != nullptr && focus != nullptr &&
            (focus == widget || widget->isAncestorOf(focus))) {
            return pane;
        }
    }
    return Pane::none;
}

void CFragmentFrame::ActivatePane(Pane pane) {
    if (QWidget* widget = PaneWidget(pane)) {
        QWidget* target = widget->focusProxy() != nullptr ? widget->focusProxy() : widget;
        if (pane == Pane::sequence && sequence_->Viewer() != nullptr) {
            target = sequence_->Viewer();
        }
        target->setFocus();
        activation_->NotePaneActivation();
    }
}

void CFragmentFrame::ApplyGapChromatogramFlag() {
    if (!chrom_) {
        return;
    }
    // An insertion opens a gap in the traces (0x1) or squeezes a base between the peaks (0x2).
    constexpr std::int32_t kGapTraces = 0x1;
    constexpr std::int32_t kSqueezeTraces = 0x2;
    const bool gap = document_.Fragment().m_view_settings.m_gap_chromatogram != 0;
    std::int32_t flags = chrom_->GetEditFlags() & ~(kGapTraces | kSqueezeTraces);
    chrom_->SetEditFlags(flags | (gap ? kGapTraces : kSqueezeTraces));
}

bool CFragmentFrame::EditPaneLayout() {
    return layout_->TuneUpLayout(kProfileSection, kLayoutPresets);
}

bool CFragmentFrame::ToggleMaximized() {
    // The pane the user worked in stays the active one through the new layout.
    const Pane active = ActivePane();
    bool changed = false;
    if (layout_->IsMaximized()) {
        changed = layout_->RestoreFromMaximized();
    } else {
        switch (active) {
            case Pane::info:
                changed = layout_->ApplyMaximizedLayout("[0,(1,2)]");
                break;
            case Pane::sequence:
                changed = layout_->ApplyMaximizedLayout("[1,(0,2)]");
                break;
            case Pane::chromatogram:
                changed = layout_->ApplyMaximizedLayout("[2,(0,1)]");
                break;
            case Pane::none:
                break;
        }
    }
    if (changed && active != Pane::none) {
        ActivatePane(active);
    }
    return changed;
}

bool CFragmentFrame::IsLayoutMaximized() const {
    return layout_->IsMaximized();
}

std::string CFragmentFrame::LayoutString() {
    return layout_->GetLayoutString(false);
}

int CFragmentFrame::RunDialog(CTWDialog& dialog) {
    return dialog.DoModal();
}

void CFragmentFrame::CloseWindow() {
    // Inside the main frame the child window closes, asking the frame first.
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        window->close();
    } else {
        close();
    }
}

void CFragmentFrame::closeEvent(QCloseEvent* event) {
    if (!closingConfirmed_ && !document_.CanCloseFrame()) {
        event->ignore();
        return;
    }
    layout_->SaveLastLayout(kProfileSection);
    QMainWindow::closeEvent(event);
}

std::int32_t CFragmentFrame::DisplayChangeCount() const {
    return sequence_->DisplayChangeCount();
}

void CFragmentFrame::ResetDisplayChanges() {
    // The document saved or reloaded its fragment: nothing the panes hold is unsaved now.
    sequence_->ResetDisplayChanges();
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
    if (hint != 0) {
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
    return const_cast<CFragmentFrame*>(this);
}

bool CFragmentFrame::GetShowCircularWarning() const {
    return context_.settings == nullptr || context_.settings->m_show_circular_warning != 0;
}

void CFragmentFrame::SetShowCircularWarning(bool show) {
    if (context_.settings != nullptr) {
        context_.settings->m_show_circular_warning = show ? 1 : 0;
    }
}

bool CFragmentFrame::RunCircularWarning() {
    CCircularWarningDialog dialog(*context_.frames, this);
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
    return TwMessageBox(*context_.frames, text, type) == platform::MessageAnswer::Yes;
}

std::int32_t CFragmentFrame::GetUndoLevel() const {
    return context_.settings != nullptr ? context_.settings->m_undo_level : 0;
}

platform::MessageResult CFragmentFrame::Send(platform::Message message) {
    if (message.id == notices::kPaneNotify) {
        OnPaneNotice(static_cast<int>(message.wParam), message.lParam);
    }
    return 0;
}

void CFragmentFrame::Post(platform::Message message) {
    QMetaObject::invokeMethod(
        this, [this, message = std::move(message)] { Send(message); }, Qt::QueuedConnection);
}

void CFragmentFrame::OnPaneNotice(int code, const std::any& record) {
    switch (code) {
        case notices::kBaseSelection:
            if (const auto* range = notices::RecordOf<notices::BaseRangeNotice>(record)) {
                sequence_->SelectRange(range->first, range->last);
            }
            return;
        case notices::kBasesEdited:
            if (const auto* range = notices::RecordOf<notices::BaseRangeNotice>(record)) {
                sequence_->RefreshFrom(range->first);
            }
            document_.MarkChanged(true);
            return;
        case notices::kEditPiece:
            if (const auto* piece = notices::RecordOf<notices::CEditSnapshot>(record);
                piece != nullptr && piece->kind != notices::kEditReplace) {
                sequence_->OnSequenceEdit(piece->first, piece->last - piece->first + 1,
                                          piece->kind == notices::kEditInsert);
            }
            return;
        case notices::kEditPermission:
            if (const auto* permission = std::any_cast<std::int32_t>(&record)) {
                document_.SetEditable(*permission != 0, false);
            }
            return;
        default:
            return;
    }
}

}  // namespace fragwin
