/*
 * Follows a clicked link from its href to an opened address, and shows link titles in a window's
 * status bar. LinkOpener makes the decisions and leaves questions, opening and refusals to a
 * desktop interface, which DesktopLinks carries out with message boxes and the system's URL
 * handler.
 */
#include "textview/LinkOpener.h"

#include <QDesktopServices>
#include <QStatusBar>
#include <QUrl>
#include <QWidget>

#include "platform/qt/AnsiText.h"
#include "platform/qt/MessageBox.h"
#include "textview/model/Anchors.h"
#include "textview/model/LinkTargets.h"

namespace textview {

namespace {

constexpr const char* kCaption = "Quorvane";

}  // namespace

// Returns true only when the link was opened. A link that cannot be resolved or opened is
// explained to the user, but an answer of no to the question ends quietly. Molecule links go to
// their own handler without that question.
bool LinkOpener::FollowLink(const CAnchor& anchor) {
    const platform::Result<LinkTarget> target = ResolveLink(anchor.href);
    if (!target) {
        desktop_.ShowRefusal(target.reason());
        return false;
    }
    const LinkTarget& link = target.value();
    if (link.kind == LinkTarget::Kind::internalMolecule) {
        if (molecules_ == nullptr) {
            desktop_.ShowRefusal("The link \"" + link.address +
                                 "\" is not opened: molecule links are not available here.");
            return false;
        }
        return molecules_->OpenMoleculeLink(link.address);
    }
    if (!desktop_.ConfirmOpen(link.address))
        return false;
    if (desktop_.OpenAddress(link.address))
        return true;
    desktop_.ShowRefusal("The address \"" + link.address + "\" could not be opened.");
    return false;
}

bool DesktopLinks::ConfirmOpen(const std::string& address) {
    platform::MessageBoxType type;
    type.buttons = platform::MessageButtons::YesNo;
    type.icon = platform::MessageIcon::Question;
    const QString text = "Open this address?\n\n" + platform::qt::FromAnsi(address);
    return platform::qt::ShowMessageBox(owner_, text, kCaption, type) ==
           platform::MessageAnswer::Yes;
}

bool DesktopLinks::OpenAddress(const std::string& address) {
    // Strict parsing makes a malformed address an invalid URL instead of repairing it; openUrl
    // then returns false and FollowLink shows the refusal.
    return QDesktopServices::openUrl(QUrl(platform::qt::FromAnsi(address), QUrl::StrictMode));
}

void DesktopLinks::ShowRefusal(const std::string& message) {
    platform::MessageBoxType type;
    type.icon = platform::MessageIcon::Exclamation;
    platform::qt::ShowMessageBox(owner_, platform::qt::FromAnsi(message), kCaption, type);
}

void WindowStatusText::SetStatusText(const std::optional<std::string>& text) {
    // The bar is looked up at each call, so the view may move to another window; a window without
    // one shows nothing.
    auto* bar = widget_->window()->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (bar == nullptr)
        return;
    if (text)
        bar->showMessage(platform::qt::FromAnsi(*text));
    else
        bar->clearMessage();
}

}  // namespace textview
