#pragma once

// Gives a frame's menus the images of its commands: the frame says which toolbars and which
// lists of images supply them, and every item of a command, in a menu or on a toolbar, shows
// that command's one image (the first toolbar or list that names the command decides it).
// Qt's menus then draw the image beside the text, the check mark of a checked command (the
// image shown pressed), the image greyed for a disabled command, and the desktop's menu font.
//
// The manager is a hook on its frame (CSubclassWnd): it sees each command's action as the
// frame gets it, and reloads every image when the desktop's theme, style or colours change. An
// action that carries an image of its own (a user tool's) is never touched.

#include <QIcon>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "platform/qt/CommandId.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/SubclassWnd.h"

class QAction;
class QMenu;

namespace platform::qt {

// A command and the name of its image.
struct CommandImage {
    CommandId id = 0;
    const char* image = nullptr;
};

class CCoolMenuManager final : public CSubclassWnd {
public:
    // Makes the image of a name; a null icon when there is none.
    using ImageLoader = std::function<QIcon(const std::string& name)>;

    explicit CCoolMenuManager(ImageLoader loader);

    // Hooks the frame and gives every command action it has its image; null unhooks.
    void Install(QWidget* frame);

    // The images of the toolbar's buttons (`ToolButtonSpec::image`). A command that has an
    // image already keeps it.
    void LoadToolbar(std::span<const ToolButtonSpec> buttons);
    // The images of commands that no toolbar shows, the same way.
    void AddImages(std::span<const CommandImage> images);

    // The command's image, or a null icon.
    QIcon ImageOf(CommandId id) const;
    // The name of the command's image, or empty.
    std::string ImageNameOf(CommandId id) const;

    // Makes every image anew and gives it to the frame's actions again.
    void Refresh();
    // Gives the command actions of a popup made over actions that are not the frame's (and of
    // its submenus) their images.
    void DecorateMenu(const QMenu& menu) const;

protected:
    bool WindowProc(QEvent& event) override;

private:
    // Adds the command's image unless it has one; false when it had one.
    bool Add(CommandId id, const char* image);
    // Gives the action its command's image, unless it carries one of its own.
    void Decorate(QAction& action) const;
    void DecorateAll() const;

    ImageLoader loader_;
    std::map<CommandId, std::string> names_;
    std::map<CommandId, QIcon> images_;
};

}  // namespace platform::qt
