#pragma once

// The outline text view: a window filled by its text box, over an outline it owns. It wires the
// text box to the outline logic (folders toggled by click, double click and Enter, popups of the
// item's menu, the wheel in lines or pages), carries the view's commands, prints and previews
// the outline, and copies it, whole or its selection, to the clipboard as text and RTF or to a
// file the user chooses. CTextView is the view the Info panes derive from: one popup for every
// item and a hook through which a pane fills the outline.

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "platform/qt/Commands.h"
#include "platform/qt/CoolMenuManager.h"
#include "resources/ProgramImages.h"
#include "textview/LinkOpener.h"
#include "textview/MeasuringDc.h"
#include "textview/TextBox.h"
#include "textview/TextPaneView.h"
#include "textview/model/OutlineController.h"
#include "textview/model/OutlinePrinting.h"
#include "textview/model/ParagraphResources.h"

namespace uikit {
class FileDialogService;
}  // namespace uikit
class QMenu;
namespace uikit {
class WyvMessageSink;
}  // namespace uikit

namespace platform {
class PrinterSetup;
}

namespace textview {

class CBaseTextView : public QWidget, public TextBoxOwner, public TextPaneView {
    Q_OBJECT

public:
    static constexpr int kTextBoxId = 3000;

    explicit CBaseTextView(QWidget* parent = nullptr);
    ~CBaseTextView() override;

    CTextBox& TextBox() const { return *box_; }
    OutlineController& Outline() override { return outline_; }
    ParagraphResources& Resources() { return resources_; }
    // The view's commands, for the route of the frame that hosts it.
    const platform::qt::CommandTarget& Commands() const { return target_; }
    // The view's own command actions (its popups use them).
    platform::qt::CommandActions& Actions() const { return *actions_; }

    // Where file choices, warnings, links and link titles go, and the printer setup prints
    // start from; each may stay unset (no file copy, warnings in message boxes, links refused,
    // no titles, the default printer with the page setup's defaults).
    void SetFileDialogs(uikit::FileDialogService* dialogs) { dialogs_ = dialogs; }
    void SetMessages(uikit::WyvMessageSink* messages) { messages_ = messages; }
    void SetLinkDesktop(LinkDesktop* desktop);
    void SetPrinterSetup(platform::PrinterSetup* printer) { printer_ = printer; }
    // The view on the program's desktop: Camera's file copies ask with the desktop's file
    // dialog, links open on the desktop after the user agrees, their titles show in the status
    // bar of the view's window, and prints start from the printer setup (may be null).
    void UseDesktop(platform::PrinterSetup* printer);
    // Where the titles of links under the mouse are shown (the main frame's message pane).
    void SetStatusText(StatusText* status) { resources_.status = status; }

    // The texts the page banners carry.
    virtual std::string GetHeaderText() const { return {}; }
    virtual std::string GetFooterText() const { return {}; }

    // TextBoxOwner
    void ToggleItem(int index) override { outline_.ToggleItem(index); }
    void TrackPopupForItem(int index, CPoint point) override;
    bool OnKeyCommand(int character, unsigned flags) override;

    // TextPaneView
    void RunCamera() override;
    void PrintOutline(PrintMode mode) override;

    // Puts the outline, or its selection, on the clipboard as text and as RTF.
    platform::Status CopyToClipboard(bool selectionOnly);
    // Asks for a file (RTF or text by its type) and writes the outline to it; false when
    // cancelled or failed (the failure shown).
    bool CopyToFile(bool selectionOnly);
    // The popup of the menu id over the view's actions, or null; owned by the view.
    QMenu* BuildPopup(int menuId);
    // A print job of the outline as it stands.
    std::unique_ptr<OutlinePrintJob> MakePrintJob();

protected:
    // A turn of the wheel over the text box (120 a notch): scrolls lines, or pages when the
    // desktop asks for pages. A pane that keeps still overrides it.
    virtual void Wheel(int delta);
    // The menu an item's popup shows; the paragraph's own by default.
    virtual std::optional<int> FixedPopupMenu() const { return std::nullopt; }
    // The view's command target, for a pane that adds commands of its own (the view's own
    // handlers come first).
    platform::qt::CommandTarget& CommandsToExtend() { return target_; }

    void resizeEvent(QResizeEvent* event) override;
    // A key sent to the view goes to its text box; one the box does not take comes back up to
    // the view on its way to the windows above, and goes on from here unaccepted.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowWarning(const std::string& text);

    MeasuringDc measuring_;
    ParagraphResources resources_;
    CTextBox* box_;  // a child window
    OutlineController outline_;
    platform::qt::CommandTarget target_;
    platform::qt::CommandActions* actions_;  // owned by this window
    std::unique_ptr<LinkOpener> links_;
    // What UseDesktop gives the view.
    std::unique_ptr<uikit::FileDialogService> desktopDialogs_;
    std::unique_ptr<DesktopLinks> desktopLinks_;
    std::unique_ptr<WindowStatusText> desktopStatus_;
    // The images of the popups' commands.
    platform::qt::CCoolMenuManager popupImages_{resources::ProgramImage};
    uikit::FileDialogService* dialogs_ = nullptr;
    uikit::WyvMessageSink* messages_ = nullptr;
    platform::PrinterSetup* printer_ = nullptr;
};

class CTextView : public CBaseTextView {
    Q_OBJECT

public:
    explicit CTextView(QWidget* parent = nullptr) : CBaseTextView(parent) {}

    // An empty open outline, then filled.
    void OnInitialUpdate();
    // Hint 0 fills the outline; other hints do nothing.
    void OnUpdate(int hint);

protected:
    // Fills the outline (Reset, the builder, CollapseAll); nothing by default.
    virtual void FillContents() {}
    std::optional<int> FixedPopupMenu() const override;
};

}  // namespace textview
