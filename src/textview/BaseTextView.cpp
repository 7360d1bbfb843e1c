/*
 * Joins a text box and the outline shown in it into one widget, and passes input, menus, copies
 * and printing between them. The box reports back through its owner interface and a double-click
 * notification, while an event filter catches the wheel and keyPressEvent hands keys to the box.
 * Camera ends in CopyToClipboard or CopyToFile, both of which have the outline write itself, and
 * printing runs on a job made from the outline's root. Dialogs, messages and the printer are
 * borrowed pointers that may be null; UseDesktop fills some of them with objects the view owns.
 */
#include "textview/BaseTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QWheelEvent>

#include "app/api/CommandImages.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/draw/Printing.h"
#include "textview/TextPaneCommands.h"
#include "textview/TextPaneMenus.h"
#include "uikit/CameraDlg.h"
#include "uikit/KitFileDialog.h"
#include "uikit/WyvMessages.h"
#include "uikit/model/BinaryFile.h"

using uikit::BinaryFileSink;
using uikit::CCameraDlg;
using uikit::CWyvBinaryFile;
using uikit::QtFileDialogService;
using uikit::WyvFileType;
using uikit::wyvFileTypeRichText;
using uikit::wyvFileTypeTextCopy;
using uikit::WyvMessageBoxEx;
using uikit::WyvMessageSink;

namespace textview {

namespace {

const char* const kRtfMimeType = "text/rtf";
const char* const kCopyToTitle = "Copy To";
constexpr int kRangeAll = 0;
constexpr int kRangeSelection = 1;

}  // namespace

// The initializers depend on the member order in the class: the resources need the measuring
// context, the box needs the resources, and the outline needs both. Moving a member in the header
// would hand an unbuilt object to the next one.
CBaseTextView::CBaseTextView(QWidget* parent)
    : QWidget(parent),
      resources_(measuring_.Dc()),
      box_(new CTextBox(resources_, this, this)),
      outline_(resources_, *box_) {
    box_->setObjectName(QStringLiteral("TextBox%1").arg(kTextBoxId));
    // The wheel arrives at the viewport, not at the box itself, so the filter has to sit there.
    box_->viewport()->installEventFilter(this);
    connect(box_, &CListWnd::notified, this, [this](int code) {
        if (code == notifyDoubleClick)
            outline_.OnDoubleClick();
    });
    actions_ = new platform::qt::CommandActions(
        platform::qt::CommandRouter(
            [this] { return std::vector<const platform::qt::CommandTarget*>{&target_}; }),
        this);
    platform::qt::CommandMenuBuilder(*actions_).AddCommands(TextPaneCommandTexts());
    popupImages_.Install(this);
    popupImages_.AddImages(app::SharedCommandImages());
    popupImages_.LoadToolbar(FolderCommandButtons());
    RegisterTextPaneCommands(target_, *this);
    setFocusProxy(box_);
    outline_.Rebuild();
}

// The box is a child window, deleted by the QWidget base only after this class's own members are
// gone. The filter comes off here, while the view is still whole.
CBaseTextView::~CBaseTextView() {
    box_->viewport()->removeEventFilter(this);
}

void CBaseTextView::SetLinkDesktop(LinkDesktop* desktop) {
    links_ = desktop != nullptr ? std::make_unique<LinkOpener>(*desktop) : nullptr;
    // The resources keep a plain pointer to the opener, so it must be renewed each time links_ is
    // replaced; a null desktop clears both.
    resources_.links = links_.get();
}

void CBaseTextView::UseDesktop(platform::PrinterSetup* printer) {
    desktopDialogs_ = std::make_unique<QtFileDialogService>(this);
    desktopLinks_ = std::make_unique<DesktopLinks>(this);
    desktopStatus_ = std::make_unique<WindowStatusText>(this);
    SetFileDialogs(desktopDialogs_.get());
    SetLinkDesktop(desktopLinks_.get());
    SetStatusText(desktopStatus_.get());
    SetPrinterSetup(printer);
}

void CBaseTextView::ShowWarning(const std::string& text) {
    if (messages_ != nullptr)
        messages_->ShowWarning(text);
    else
        WyvMessageBoxEx(this, text, std::nullopt, platform::MessageBoxType{});
}

QMenu* CBaseTextView::BuildPopup(int menuId) {
    const std::optional<platform::qt::MenuItemSpec> spec = TextPaneMenu(menuId);
    if (!spec)
        return nullptr;
    // A menu is built once for each id and found again by its object name, so repeated popups do
    // not pile up child menus.
    QMenu* menu =
        findChild<QMenu*>(QStringLiteral("Popup%1").arg(menuId), Qt::FindDirectChildrenOnly);
    if (menu == nullptr) {
        menu = platform::qt::CommandMenuBuilder(*actions_).BuildMenu(*spec, this);
        menu->setObjectName(QStringLiteral("Popup%1").arg(menuId));
    }
    return menu;
}

void CBaseTextView::TrackPopupForItem(int index, CPoint point) {
    // With no fixed menu, the outline picks the item's own; no id means that no popup is shown.
    const std::optional<int> menuId = outline_.PreparePopup(index, FixedPopupMenu());
    if (!menuId)
        return;
    if (QMenu* menu = BuildPopup(*menuId))
        menu->exec(box_->viewport()->mapToGlobal(QPoint(point.x, point.y)));
}

bool CBaseTextView::OnKeyCommand(int character, unsigned) {
    return outline_.OnKeyCommand(character);
}

void CBaseTextView::Wheel(int delta) {
    // The desktop's lines-per-notch setting decides both the scroll action and how often it is
    // repeated.
    const WheelScroll scroll = WheelScrollFor(delta, QApplication::wheelScrollLines());
    for (int i = 0; i < scroll.count; ++i)
        box_->List().ScrollVertical(scroll.action);
}

bool CBaseTextView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_->viewport() && event->type() == QEvent::Wheel) {
        Wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        // Returning true ends the event here; otherwise the box would handle the same turn as well
        // and could scroll twice.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CBaseTextView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    box_->setGeometry(rect());
}

void CBaseTextView::keyPressEvent(QKeyEvent* event) {
    // This function can be entered a second time for the same key, when the copy sent below comes
    // back from the box. This branch ends that second visit; without it the key would bounce
    // between view and box.
    if (box_->TakeLeftKey(event)) {
        // The box had the key and left it: it goes on up, untaken.
        event->ignore();
        return;
    }
    box_->setFocus(Qt::OtherFocusReason);
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(),
                   event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QCoreApplication::sendEvent(box_, &copy);
    // A copy the box left has gone on up from the box already.
    event->accept();
}

platform::Status CBaseTextView::CopyToClipboard(bool selectionOnly) {
    const auto text = outline_.WriteToMemory(CTVWriter::plainText, selectionOnly);
    const auto rtf = outline_.WriteToMemory(CTVWriter::rtf, selectionOnly);
    // One format is enough: the copy fails only when both do, and then gives the text writer's
    // reason. If just one fails, the clipboard gets the other and the call succeeds.
    if (!text && !rtf)
        return platform::Failure{text.reason()};
    auto mime = std::make_unique<QMimeData>();
    if (text)
        mime->setText(platform::qt::FromAnsi(text.value()));
    if (rtf)
        mime->setData(QString::fromLatin1(kRtfMimeType), QByteArray::fromStdString(rtf.value()));
    QGuiApplication::clipboard()->setMimeData(mime.release());  // the clipboard owns it
    return platform::Done{};
}

bool CBaseTextView::CopyToFile(bool selectionOnly) {
    if (dialogs_ == nullptr)
        return false;
    CWyvBinaryFile file;
    static constexpr WyvFileType kTypes[] = {wyvFileTypeRichText, wyvFileTypeTextCopy};
    if (!file.ChooseOutputFile(*dialogs_, kTypes, kCopyToTitle))
        return false;
    const CTVWriter::Format format =
        file.GetFileType() == wyvFileTypeRichText ? CTVWriter::rtf : CTVWriter::plainText;
    // Sends the file's own errors through the view's ShowWarning, so they reach the message sink
    // if one is set and a message box if not.
    struct Messages final : WyvMessageSink {
        explicit Messages(CBaseTextView& v) : view(v) {}
        void ShowWarning(const std::string& text) override { view.ShowWarning(text); }
        CBaseTextView& view;
    } messages(*this);
    if (!file.CreateOutput()) {
        file.ReportError(messages);
        return false;
    }
    BinaryFileSink sink(file);
    const platform::Status written = outline_.WriteOutline(sink, format, selectionOnly);
    if (!written) {
        ShowWarning(written.reason());
        return false;  // the output is abandoned: an old file stays as it was
    }
    // Closing comes only after a complete write, and its result is the answer, so a failure at
    // this last step also returns false.
    return file.CloseReporting(&messages);
}

void CBaseTextView::RunCamera() {
    const int selected = box_->GetSelCount();
    // The dialog starts on the selection only when more than one line is selected: 3 lines preset
    // the selection, while 0 or 1 preset the whole outline.
    CCameraDlg dialog(selected > 0, selected > 1 ? kRangeSelection : kRangeAll, true, nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool selectionOnly = dialog.m_nRange == kRangeSelection;
    if (dialog.m_bToClipboard) {
        // CopyToClipboard only returns its failure, so the warning is shown here. CopyToFile shows
        // its own, which is why its result is not looked at below.
        const platform::Status copied = CopyToClipboard(selectionOnly);
        if (!copied)
            ShowWarning(copied.reason());
    } else {
        CopyToFile(selectionOnly);
    }
}

std::unique_ptr<OutlinePrintJob> CBaseTextView::MakePrintJob() {
    return std::make_unique<OutlinePrintJob>(outline_.Root(), GetHeaderText(), GetFooterText());
}

void CBaseTextView::PrintOutline(PrintMode mode) {
    const std::unique_ptr<OutlinePrintJob> job = MakePrintJob();
    if (mode == PrintMode::preview) {
        // The preview gives back no result to check, so it returns before the shared failure
        // report that serves both ways of printing.
        platform::ShowPrintPreview(this, printer_, *job);
        return;
    }
    const platform::Result<int> printed = mode == PrintMode::direct
                                              ? platform::PrintDirect(printer_, *job)
                                              : platform::PrintWithDialog(this, printer_, *job);
    if (!printed)
        ShowWarning(printed.reason());
}

// OnUpdate is not virtual, so this runs the one below even for a pane that declares its own. A
// pane's content comes in through the virtual FillContents.
void CTextView::OnInitialUpdate() {
    Outline().Reset();
    OnUpdate(0);
}

void CTextView::OnUpdate(int hint) {
    if (hint == 0)
        FillContents();
}

std::optional<int> CTextView::FixedPopupMenu() const {
    return kTextViewMenu;
}

}  // namespace textview
