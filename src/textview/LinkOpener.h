#pragma once

// Follows the links of the outline. A link is checked first (textview/model/LinkTargets.h):
// refused links are reported to the user with their reason; web and mail addresses, and the
// database addresses made from the program's own schemes, are shown to the user and opened on
// the desktop only after the user agrees; the program's molecule links go to a handler inside
// the program. The title of the link under the mouse shows in the status bar of the view's
// window.

#include <optional>
#include <string>

#include "textview/model/ParagraphResources.h"

class QWidget;

namespace textview {

// What following a link needs of the desktop and the user (message boxes and the desktop's
// opener in the program, a fake in tests).
class LinkDesktop {
public:
    virtual ~LinkDesktop() = default;
    // Shows the address and asks whether to open it.
    virtual bool ConfirmOpen(const std::string& address) = 0;
    // False when the desktop could not open it.
    virtual bool OpenAddress(const std::string& address) = 0;
    virtual void ShowRefusal(const std::string& message) = 0;
};

// Opens the program's molecule links ("orvl:" links) inside the program.
class MoleculeLinkHandler {
public:
    virtual ~MoleculeLinkHandler() = default;
    virtual bool OpenMoleculeLink(const std::string& link) = 0;
};

class LinkOpener final : public LinkFollower {
public:
    explicit LinkOpener(LinkDesktop& desktop, MoleculeLinkHandler* molecules = nullptr)
        : desktop_(desktop), molecules_(molecules) {}
    bool FollowLink(const CAnchor& anchor) override;

private:
    LinkDesktop& desktop_;
    MoleculeLinkHandler* molecules_;
};

// The desktop of the program: message boxes owned by a window, and the desktop's own opener.
class DesktopLinks final : public LinkDesktop {
public:
    explicit DesktopLinks(QWidget* owner) : owner_(owner) {}
    bool ConfirmOpen(const std::string& address) override;
    bool OpenAddress(const std::string& address) override;
    void ShowRefusal(const std::string& message) override;

private:
    QWidget* owner_;
};

// The status bar of the widget's window (the main frame's, for a pane of a document window):
// a text shows there as a message, none clears it. Nothing happens in a window without one.
class WindowStatusText final : public StatusText {
public:
    explicit WindowStatusText(QWidget* widget) : widget_(widget) {}
    void SetStatusText(const std::optional<std::string>& text) override;

private:
    QWidget* widget_;
};

}  // namespace textview
