/*
 * Keeps one image per command id and puts it on the frame's actions. Names come in through
 * LoadToolbar and AddImages, the loader turns each into an icon, and Decorate gives the icon to an
 * action once CommandOf has told its command. The names stay beside the icons so that a theme
 * change can load them all again. Images may be supplied before or after Install, as both ways end
 * in a pass over the frame's actions.
 */
#include "platform/qt/CoolMenuManager.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QMenu>
#include <QWidget>
#include <utility>

#include "platform/qt/Commands.h"

namespace platform::qt {

namespace {

// Marks the actions whose image the manager gave, so that a refresh renews them and an action
// with an image of its own is left alone.
constexpr char kImageGivenProperty[] = "qvCommandImage";

}  // namespace

CCoolMenuManager::CCoolMenuManager(ImageLoader loader) : loader_(std::move(loader)) {}

void CCoolMenuManager::Install(QWidget* frame) {
    Attach(frame);
    if (frame != nullptr) {
        Refresh();
    }
}

void CCoolMenuManager::LoadToolbar(std::span<const ToolButtonSpec> buttons) {
    for (const ToolButtonSpec& button : buttons) {
        if (button.id != 0) {
            Add(button.id, button.image);
        }
    }
    DecorateAll();
}

void CCoolMenuManager::AddImages(std::span<const CommandImage> images) {
    for (const CommandImage& image : images) {
        Add(image.id, image.image);
    }
    DecorateAll();
}

bool CCoolMenuManager::Add(CommandId id, const char* image) {
    if (image == nullptr || names_.contains(id)) {
        return false;
    }
    // Both maps gain an id together, which lets Refresh call names_.at without a check. The id is
    // taken even when the loader returns a null icon, so a later list cannot supply another name
    // for it; Refresh tries the same name again.
    names_.emplace(id, image);
    images_.emplace(id, loader_(image));
    return true;
}

QIcon CCoolMenuManager::ImageOf(CommandId id) const {
    const auto found = images_.find(id);
    return found != images_.end() ? found->second : QIcon();
}

std::string CCoolMenuManager::ImageNameOf(CommandId id) const {
    const auto found = names_.find(id);
    return found != names_.end() ? found->second : std::string();
}

void CCoolMenuManager::Refresh() {
    for (auto& [id, image] : images_) {
        image = loader_(names_.at(id));
    }
    DecorateAll();
}

bool CCoolMenuManager::WindowProc(QEvent& event) {
    switch (event.type()) {
        case QEvent::ActionAdded:
            if (QAction* action = static_cast<QActionEvent&>(event).action()) {
                // Setting an icon raises ActionChanged, not ActionAdded, so decorating here does
                // not set off another round.
                Decorate(*action);
            }
            break;
        case QEvent::ThemeChange:
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
            Refresh();
            break;
        default:
            break;
    }
    // The frame sees every event as well.
    return CSubclassWnd::WindowProc(event);
}

void CCoolMenuManager::Decorate(QAction& action) const {
    const std::optional<CommandId> id = CommandOf(action);
    if (!id) {
        return;  // not a command
    }
    // Tells an icon given here from the action's own. Without the mark, the next Refresh would
    // take the old image for a foreign one and never replace it.
    const bool given = action.property(kImageGivenProperty).toBool();
    if (!action.icon().isNull() && !given) {
        return;  // an image of its own
    }
    const QIcon image = ImageOf(*id);
    // A command without an entry and a name without an image both arrive as a null icon; the
    // action then keeps what it shows.
    if (image.isNull()) {
        return;
    }
    action.setIcon(image);
    // Set on the action itself, this overrides an application-wide setting that hides icons in
    // menus.
    action.setIconVisibleInMenu(true);
    action.setProperty(kImageGivenProperty, true);
}

void CCoolMenuManager::DecorateMenu(const QMenu& menu) const {
    for (QAction* action : menu.actions()) {
        // An item that opens a submenu gets no image; only the items below it do, at any depth.
        if (const QMenu* submenu = action->menu()) {
            DecorateMenu(*submenu);
        } else {
            Decorate(*action);
        }
    }
}

void CCoolMenuManager::DecorateAll() const {
    if (QWidget* frame = Window()) {
        for (QAction* action : frame->actions()) {
            Decorate(*action);
        }
    }
}

}  // namespace platform::qt
