/*
 * Wraps one graph window in a pane: calls from the frame and the commands pass to window_, and
 * notices from that window come back through Send. When the window could not be made, window_
 * stays null, and the methods then do nothing or answer with a neutral value such as -1, false, an
 * empty string or Done. The searches take the selection or caret from the window, run over the
 * document's sequence, and show a hit through ShowBases. The document, the frames and the printer
 * are borrowed, so they must outlive the pane.
 */
#include "fragwin/panes/FragmentChromoView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QResizeEvent>

#include "app/api/CommandImages.h"
#include "app/api/FrameToolBars.h"
#include "app/api/TWDialog.h"
#include "baserow/EditableSequence.h"
#include "baserow/PastedSequence.h"
#include "fragwin/FragmentPrinting.h"
#include "fragwin/FragmentRowOwner.h"
#include "fragwin/frame/FragmentMenus.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/panes/ChromPaneCommands.h"
#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/framework/DataManagerWnd.h"
#include "platform/print/PrintJob.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/Commands.h"
#include "platform/qt/WaitCursor.h"
#include "platform/qt/draw/Printing.h"

using app::TwMessageBox;

namespace fragwin {

namespace {

constexpr platform::MessageBoxType kWarning{platform::MessageButtons::Ok,
                                            platform::MessageIcon::Exclamation, 0};

}  // namespace

CFragmentChromoView::CFragmentChromoView(const FragmentPaneContext& context)
    : QWidget(context.parent),
      document_(context.document),
      frames_(context.frames),
      printer_(context.printer) {
    setWindowTitle(QStringLiteral("Chromatogram pane"));
    window_ = std::make_unique<graphs::CChromoGraphWnd>(document_.GetFragment());
    // Both notify windows are set before Create, so that a notice sent while the window is being
    // made already has its receivers.
    window_->SetNotifyWindow(&context.frame);
    window_->SetSecondNotifyWindow(this);
    if (!window_->Create(rect(), this, std::make_unique<graphs::CChromoGraphDataManager>())) {
        // Dropping the window that could not be created leaves the null pointer that the other
        // methods test for.
        window_.reset();
    } else {
        window_->SetRowOwner(&context.rowOwner);
        window_->SetTipOwner(context.tips);
        setFocusProxy(window_.get());
    }
    // The commands are registered whether or not the window exists, so a handler may find Window()
    // null. They hold the pane by reference, and the pane owns their target.
    commands_ = std::make_unique<platform::qt::CommandTarget>();
    RegisterChromPaneCommands(*commands_, *this);
    popupImages_.AddImages(app::SharedCommandImages());
    popupImages_.LoadToolbar(FragmentPaneToolBar(app::ToolBarKinds::paneFragmentChromatogram));
}

// The window is a member and is destroyed only after this body has run. Its links are cut first,
// so that nothing it sends on its way out reaches the row owner, the frame or this half-destroyed
// pane.
CFragmentChromoView::~CFragmentChromoView() {
    if (window_) {
        window_->SetRowOwner(nullptr);
        window_->SetNotifyWindow(nullptr);
        window_->SetSecondNotifyWindow(nullptr);
    }
}

// The text is read before anything else happens, so unreadable text returns its reason and leaves
// the row as it was.
platform::Status CFragmentChromoView::PasteSequenceText(const std::string& text) {
    if (!window_) {
        return platform::Done{};
    }
    const platform::Result<std::string> sequence = ReadPastedSequence(text);
    if (!sequence) {
        return platform::Failure{sequence.reason()};
    }
    std::int32_t first = -1;
    std::int32_t last = -1;
    GetSelection(first, last);
    // The ends of a selection may come in either order: one dragged from 12 back to 8 pastes at 8.
    // Without a selection the caret gives the place.
    const std::int32_t position =
        window_->HasSelection() ? std::min(first, last) : window_->GetCaret();
    platform::qt::WaitCursor wait;
    // The scope lasts until the function returns, so the wait cursor covers the whole paste,
    // whether it succeeds or fails.
    const platform::qt::WaitCursor::Scope busy(wait);
    return window_->Paste({0, sequence.value(), position}, true);
}

platform::Status CFragmentChromoView::CopyPicture(bool toFile) {
    if (!window_) {
        return platform::Done{};
    }
    return window_->ExportPicture(false, toFile);
}

// The job belongs to this call and is deleted on return, so PrintPaneJob must be done with it by
// then, in the preview as well. Without a printer nothing is shown or reported.
void CFragmentChromoView::Print(bool preview) {
    if (!window_ || printer_ == nullptr) {
        return;
    }
    const std::unique_ptr<platform::PrintJob> job = window_->MakePrintJob();
    PrintPaneJob(*printer_, this, frames_, *job, preview);
}

void CFragmentChromoView::OpenFind() {
    if (!window_) {
        return;
    }
    // The callback keeps this pane's pointer and runs on later clicks, when the selection may have
    // changed. FindNext therefore reads the selection and caret afresh each time.
    find_.Open(StartingFindRequest(document_.Fragment().m_view_settings), this,
               [this](const FindRequest& request) { FindNext(request); });
}

void CFragmentChromoView::FindNext(const FindRequest& request) {
    if (!window_) {
        return;
    }
    std::int32_t first = -1;
    std::int32_t last = -1;
    GetSelection(first, last);
    std::optional<SymbolRange> selection;
    // The search gets a range only when the window reports a selection and both ends are real.
    // Ends 20 and 14 become the range 14 to 20; otherwise it gets no range and has just the caret
    // to start from.
    if (window_->HasSelection() && first != -1 && last != -1) {
        selection = SymbolRange{std::min(first, last), std::max(first, last)};
    }
    const platform::Result<FindHit> hit =
        FindInSequence(document_.Fragment().m_sequence, request, selection, GetCaret());
    if (!hit) {
        constexpr platform::MessageBoxType kPlain{platform::MessageButtons::Ok,
                                                  platform::MessageIcon::None, 0};
        // A miss is told here in a message box, because the dialog's callback returns nothing.
        // FindAmbiguous hands its reason back to the caller instead.
        TwMessageBox(frames_, this, hit.reason(), kPlain);
        return;
    }
    ShowBases(hit.value().range.first, hit.value().range.last, hit.value().caret);
}

platform::Status CFragmentChromoView::FindAmbiguous(bool next) {
    if (!window_) {
        return platform::Done{};
    }
    const platform::Result<std::int32_t> found =
        FindAmbiguityFrom(document_.Fragment().m_sequence, GetCaret(), next);
    if (!found) {
        return platform::Failure{found.reason()};
    }
    // One position serves as both ends and as the caret, so a letter found at 57 is selected
    // alone, and the next search sets out from 57.
    ShowBases(found.value(), found.value(), found.value());
    return platform::Done{};
}

// The caret is set after the selection, so the caller's caret is the one that stands. The scroll
// follows the caret, not the start of the selection.
void CFragmentChromoView::ShowBases(std::int32_t first, std::int32_t last, std::int32_t caret) {
    SetSelection(first, last);
    SetCaret(caret);
    ScrollToBase(caret);
}

// Both outputs start at -1, which is what callers get without a window. The ends are passed on
// unsorted, so a caller that needs a lower end must take the minimum itself.
void CFragmentChromoView::GetSelection(std::int32_t& first, std::int32_t& last) const {
    first = -1;
    last = -1;
    if (window_) {
        window_->GetSelection(&first, &last);
    }
}

void CFragmentChromoView::SetSelection(std::int32_t first, std::int32_t last) {
    if (window_) {
        window_->SetSelection(first, last, true, true);
    }
}

std::int32_t CFragmentChromoView::GetCaret() const {
    return window_ ? window_->GetCaret() : -1;
}

void CFragmentChromoView::SetCaret(std::int32_t position) {
    if (window_) {
        window_->SetCaret(position);
    }
}

void CFragmentChromoView::ScrollToBase(std::int32_t position) {
    if (window_) {
        window_->ScrollToBase(position);
    }
}

bool CFragmentChromoView::ProcessKey(int key) {
    return window_ && window_->ProcessKey(key);
}

void CFragmentChromoView::DeleteRange(std::int32_t first, std::int32_t last) {
    if (window_) {
        window_->DeleteRange(first, last, true);
    }
}

// The interface returns nothing here, so a failed paste is dropped on purpose; PasteSequenceText
// is the path that reports one.
void CFragmentChromoView::Paste(const notices::CPasteBuffer& buffer) {
    if (window_) {
        platform::IgnoreFailure(window_->Paste(buffer, true));
    }
}

void CFragmentChromoView::EndTypingRun() {
    // The window can exist without a base row, so both are tested before the row is used.
    if (window_ && window_->BaseRow() != nullptr) {
        window_->BaseRow()->SetOverwriteRun(false);
    }
}

bool CFragmentChromoView::CanUndo() const {
    return window_ && window_->CanUndo();
}

bool CFragmentChromoView::CanRedo() const {
    return window_ && window_->CanRedo();
}

std::string CFragmentChromoView::UndoName() const {
    return window_ ? window_->GetUndoText() : std::string();
}

std::string CFragmentChromoView::RedoName() const {
    return window_ ? window_->GetRedoText() : std::string();
}

void CFragmentChromoView::Undo() {
    if (window_) {
        window_->Undo();
    }
}

void CFragmentChromoView::Redo() {
    if (window_) {
        window_->Redo();
    }
}

void CFragmentChromoView::ClearUndoHistory() {
    if (window_) {
        window_->ClearUndoHistory();
    }
}

// The history lives inside the row's editor. The pointer is borrowed and must not be kept beyond
// the life of the row; it is null when there is no window or no row.
const baserow::UndoHistory* CFragmentChromoView::EditHistory() const {
    baserow::CEditableSequence* row = window_ ? window_->BaseRow() : nullptr;
    return row != nullptr ? &row->Editor().History() : nullptr;
}

void CFragmentChromoView::MarkEditsSaved() {
    if (baserow::CEditableSequence* row = window_ ? window_->BaseRow() : nullptr) {
        row->Editor().MarkClean();
    }
}

void CFragmentChromoView::SetEditOptions(bool editable, bool lock) {
    if (window_) {
        window_->SetEditPermission(editable ? 1 : 0, lock);
    }
}

void CFragmentChromoView::SetOutsideLock(bool locked) {
    if (window_) {
        window_->SetOutsideLock(locked);
    }
}

bool CFragmentChromoView::IsEditAllowed() const {
    return window_ && window_->BaseRow() != nullptr && window_->BaseRow()->IsEditAllowed();
}

std::int32_t CFragmentChromoView::GetEditFlags() const {
    int flags = 0;
    int context = 0;
    if (window_) {
        window_->GetDisplayFlags(&flags, &context);
    }
    return flags;
}

void CFragmentChromoView::SetEditFlags(std::int32_t flags) {
    if (!window_) {
        return;
    }
    int oldFlags = 0;
    int context = 0;
    // Flags and context can only be written together, so the present context is read first and
    // written back unchanged. The old flags are read along with it and ignored.
    window_->GetDisplayFlags(&oldFlags, &context);
    window_->SetDisplayFlags(flags, context);
}

void CFragmentChromoView::Refresh() {
    if (window_) {
        window_->Refresh();
    }
}

void CFragmentChromoView::RenewCaption() {
    if (window_) {
        window_->UpdateCaption();
    }
}

// Answers 1 for a notice it handles and 0 for anything else, including every message while there
// is no window.
platform::MessageResult CFragmentChromoView::Send(platform::Message message) {
    if (message.id != notices::kPaneNotify || !window_) {
        return 0;
    }
    const auto code = static_cast<int>(message.wParam);
    if (code == notices::kZoomIn || code == notices::kZoomOut) {
        window_->ZoomStep(code == notices::kZoomIn);
        return 1;
    }
    if (code == notices::kEditPermission) {
        // The base row's edit question was answered: Yes makes the window editable (its edits
        // are then modified, saved and asked about at closing), a locked No read-only.
        if (const auto* permission = message.Param<std::int32_t>()) {
            document_.SetEditable(*permission != 0, false);
        }
        // A permission notice without its parameter changes nothing but still counts as handled.
        return 1;
    }
    return 0;
}

void CFragmentChromoView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (window_) {
        // No layout manages the window, so its size must be set here for it to keep covering the
        // pane.
        window_->setGeometry(rect());
    }
}

void CFragmentChromoView::contextMenuEvent(QContextMenuEvent* event) {
    // The popup's commands run on the pane's route: this pane, then the window's.
    platform::qt::CommandActions actions(
        platform::qt::CommandRouter(
            [this]() -> std::vector<const platform::qt::CommandTarget*> {
                return {commands_.get()};
            },
            false),
        nullptr);
    QMenu* menu = platform::qt::CommandMenuBuilder(actions).BuildMenu(ChromPaneContextMenu(), this);
    popupImages_.DecorateMenu(*menu);
    menu->exec(event->globalPos());
    // The menu is a child of the pane and would otherwise stay until the pane is destroyed, one
    // more for each right click. exec returns only once the menu has closed, and the menu goes
    // before the local actions it was built from.
    delete menu;
}

}  // namespace fragwin
