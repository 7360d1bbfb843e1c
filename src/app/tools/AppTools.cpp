/*
 * Puts external tools into the menus of frames, keeps them up to date and starts them. A change in
 * the watched menu folder marks the tool tree outdated and notifies the registered frames; the
 * tree itself is rebuilt later, when a menu is filled or Tree is called. OnMenuChange records a
 * menu's layout the first time it meets its name, then InsertToolItems takes out the earlier tool
 * items and merges in the current ones. A chosen item reaches ExecuteToolCommand by its own signal
 * or through the routed command range, where the run is checked, planned and launched.
 */
#include "app/tools/AppTools.h"

#include <sys/stat.h>

#include <QAction>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/tools/model/OldToolProfile.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/ShownFileName.h"

using uikit::WyvFolders;

namespace app {

namespace {

constexpr char kCommandProperty[] = "qvToolCommand";
// Set on a menu whose aboutToShow is already connected, so that filling it again does not connect
// it twice.
constexpr char kWatchedProperty[] = "qvToolWatched";

// Qt marks the shortcut letter of a title with an ampersand, so "&File" has to become "File"
// before titles are compared.
QString WithoutAmpersands(QString text) {
    return text.remove(QLatin1Char('&'));
}

// A tool's or folder's name in the menu: its file's own name, every letter of it.
QString MenuText(const CToolNode& node) {
    return node.fileName_.empty() ? platform::qt::FromAnsi(node.m_name)
                                  : platform::qt::ShownFileName(node.fileName_);
}

// An action without the property yields an invalid variant, which reads as false.
bool IsToolItem(const QAction* action) {
    return action->property(AppTools::kToolItemProperty).toBool();
}

// Takes the action out of the menu and deletes it (with its submenu) once control returns to
// the event loop, so that a menu being shown is never deleted under its own feet.
void Discard(QWidget& menu, QAction* action) {
    menu.removeAction(action);
    // A submenu owns its menu action, so deleting the submenu deletes both.
    if (QMenu* submenu = action->menu()) {
        submenu->deleteLater();
    } else {
        action->deleteLater();
    }
}

// Removes the tool items of the submenu at any depth, and the tools' own submenus left empty.
void RemoveToolCommands(QMenu& menu) {
    // actions() returns a list of its own, so items can be taken out of the menu during the loop.
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu()) {
            // The inner items go first, so the test for emptiness sees the result. It can, because
            // Discard detaches an action at once and defers just the deletion. A submenu without
            // the tool mark stays, even when empty.
            RemoveToolCommands(*submenu);
            if (IsToolItem(action) && submenu->actions().isEmpty()) {
                Discard(menu, action);
            }
        } else if (IsToolItem(action) ||
                   ToolCommandIds::IsToolCommand(action->property(kCommandProperty).toUInt())) {
            Discard(menu, action);
        }
    }
}

// The submenu of the menu titled `name` (ampersands ignored, case counts).
QMenu* FindSubmenu(const QWidget& menu, const QString& name,
                   const std::function<bool(int)>& skip = {}) {
    const QList<QAction*> actions = menu.actions();
    for (int i = 0; i < actions.size(); ++i) {
        QMenu* submenu = actions[i]->menu();
        if (submenu != nullptr && WithoutAmpersands(actions[i]->text()) == name &&
            !(skip && skip(i))) {
            return submenu;
        }
    }
    return nullptr;
}

// A position outside the menu passes null to insertAction, which appends: in a menu of 4 items,
// both -1 and 4 put the action at the end.
void InsertAt(QWidget& menu, int position, QAction* action) {
    const QList<QAction*> actions = menu.actions();
    menu.insertAction(position >= 0 && position < actions.size() ? actions[position] : nullptr,
                      action);
}

// The parent owns the new submenu. The mark sits on the menu action, since that is what IsToolItem
// is given.
QMenu* NewToolSubmenu(const QString& title, QWidget& parent) {
    auto* submenu = new QMenu(title, &parent);
    submenu->menuAction()->setProperty(AppTools::kToolItemProperty, true);
    return submenu;
}

}  // namespace

ToolsSetup MakeToolsSetup(const WyvFolders& folders, std::string inputFolder) {
    ToolsSetup setup;
    setup.toolsFolder = folders.toolsDir.GetPath();
    setup.menuFolder = folders.toolsMenuDir.GetPath();
    setup.programFolder = folders.exeDir.GetPath();
    setup.scriptHost = folders.scriptHostSpec.GetPath();
    setup.inputFolder = std::move(inputFolder);
    return setup;
}

// A request with a popup is temporary: its recorded layout is forgotten after the insertion, so
// the next popup under that name is read afresh. The offset is passed on for kinds 2 and 3 and is
// not used for other kinds.
MenuInsertRequest MainFrameMenuRequest(QWidget& frame, QMenu* popup, int documentKind, int offset) {
    MenuInsertRequest request;
    request.menu = popup;
    request.temporary = popup != nullptr;
    request.frame = &frame;
    switch (documentKind) {
        case 2:
            request.name = QStringLiteral("CFragViewerFrame_Menu");
            request.offset = offset;
            break;
        case 3:
            request.name = QStringLiteral("CContigViewerFrame_Menu");
            request.offset = offset;
            break;
        default:
            request.name = QStringLiteral("CMainFrame_Menu");
            break;
    }
    return request;
}

// The popup and the frame's own menu get different names, because layouts are recorded by name and
// must not mix.
MenuInsertRequest ExplorerMenuRequest(QWidget& frame, QMenu* popup) {
    MenuInsertRequest request;
    request.menu = popup;
    request.temporary = popup != nullptr;
    request.frame = &frame;
    request.name = popup != nullptr ? QStringLiteral("CExplorerFrame_PopupMenu")
                                    : QStringLiteral("CExplorerFrame_Menu");
    return request;
}

// The handlers hold `tools` by reference, so it must outlive the target's use of them.
void RouteToolCommands(platform::qt::CommandTarget& target, AppTools& tools) {
    target.OnCommandRange(ToolCommandIds::kFirstId, ToolCommandIds::kLastId,
                          [&tools](platform::qt::CommandId id) { tools.ExecuteToolCommand(id); });
    target.OnUpdateRange(ToolCommandIds::kFirstId, ToolCommandIds::kLastId,
                         [&tools](platform::qt::CommandId id, platform::qt::CommandState& state) {
                             state = tools.UpdateToolCommand(id);
                         });
}

// The project callback refers to `host`, which must outlive this object. tools_ is built from
// setup_.inputFolder, so setup_ has to be declared before it in the class.
AppTools::AppTools(ToolsSetup setup, ToolHost& host, ToolUser& user,
                   std::unique_ptr<ToolLauncher> launcher, QObject* parent)
    : QObject(parent),
      setup_(std::move(setup)),
      host_(host),
      tools_([&host] { return host.OpenProject(); }, setup_.inputFolder, user),
      launcher_(std::move(launcher)) {
    std::error_code ec;
    // With an error code the test does not throw; a folder that cannot be examined counts as
    // missing.
    if (!std::filesystem::is_directory(setup_.menuFolder, ec)) {
        // The first start without a menu folder takes the tools of the suite's old profile,
        // when there is one; the folder is made either way.
        platform::IgnoreFailure(
            MigrateOldToolProfile(setup_.toolsFolder + "/ToolProf.ini", setup_.menuFolder));
    }
    // Comes after the migration, which may have just made the menu folder. The first folder
    // refused ends the construction: its reason stays in refusal_, no watcher is made, and
    // RebuildIfOutdated then leaves the tree as it is.
    for (const std::string& folder : {setup_.toolsFolder, setup_.menuFolder}) {
        const platform::Status usable = CheckToolsFolder(folder);
        if (!usable) {
            refusal_ = usable.reason();
            return;
        }
    }
    watcher_ = std::make_unique<ToolsFolderWatcher>(QFile::decodeName(setup_.menuFolder.c_str()));
    connect(watcher_.get(), &ToolsFolderWatcher::changed, this, &AppTools::OnFolderChanged);
}

AppTools::~AppTools() = default;

// Several folder changes in a row cost one rebuild, made when the tree is next needed.
void AppTools::RebuildIfOutdated() {
    if (!outdated_) {
        return;
    }
    outdated_ = false;
    if (refusal_.empty()) {
        tree_.Rebuild(setup_.toolsFolder, setup_.menuFolder);
    }
}

const ToolTree& AppTools::Tree() {
    RebuildIfOutdated();
    return tree_;
}

void AppTools::OnFolderChanged() {
    // Set before the notices go out: a frame that refills its menu in response would otherwise
    // insert the old tree. The first such frame triggers the rebuild and later ones reuse it.
    outdated_ = true;
    BroadcastMenuChange();
    emit toolsChanged();
}

ToolFolders AppTools::Folders() const {
    return {setup_.toolsFolder, setup_.programFolder, setup_.scriptHost};
}

// --- Menu-change notices --------------------------------------------------------------------

void AppTools::RegisterFrame(ToolMenuReceiver& frame) {
    // A frame registered twice still gets one notice. The list holds plain pointers, so a frame
    // must unregister before it is destroyed.
    if (std::find(frames_.begin(), frames_.end(), &frame) == frames_.end()) {
        frames_.push_back(&frame);
    }
}

void AppTools::UnregisterFrame(ToolMenuReceiver& frame) {
    std::erase(frames_, &frame);
}

// With a target, that frame alone is told, whether registered or not.
void AppTools::BroadcastMenuChange(QMenu* popup, ToolMenuReceiver* target) {
    if (target != nullptr) {
        target->OnToolsMenuChange(popup);
        return;
    }
    // A copy: a frame may go away while it rebuilds.
    const std::vector<ToolMenuReceiver*> frames = frames_;
    for (ToolMenuReceiver* frame : frames) {
        // Looks in the live list again, because a frame called earlier in this loop may have
        // unregistered this one.
        if (std::find(frames_.begin(), frames_.end(), frame) != frames_.end()) {
            frame->OnToolsMenuChange(popup);
        }
    }
}

void AppTools::OnMenuChange(const MenuInsertRequest& request) {
    if (request.frame == nullptr || request.name.isEmpty()) {
        return;
    }
    QWidget* menu = request.menu;
    if (menu == nullptr) {
        if (auto* window = qobject_cast<QMainWindow*>(request.frame)) {
            menu = window->menuBar();
        }
    }
    if (menu == nullptr) {
        return;
    }
    // The layout is read once per name, since RegisterMenu clears the very marks it reads and a
    // second reading would not find them.
    if (!HasMenu(request.name)) {
        RegisterMenu(request.name, menu);
        // What was read counts positions without the extra items at the front: drop their
        // entries and move the marker with them.
        MenuHolder* holder = FindHolder(request.name);
        // Held between 0 and the number of entries, so the erase stays in range. With offset 1,
        // sizes 0, 3, 5 and the marker at 2, the sizes become 3, 5 and the marker 1; a marker
        // among the extra items becomes -1, meaning none.
        const auto extra = static_cast<std::ptrdiff_t>(std::min<std::size_t>(
            static_cast<std::size_t>(std::max(request.offset, 0)), holder->submenuSizes.size()));
        holder->submenuSizes.erase(holder->submenuSizes.begin(),
                                   holder->submenuSizes.begin() + extra);
        holder->reserved.erase(holder->reserved.begin(), holder->reserved.begin() + extra);
        if (holder->markerPosition >= 0) {
            holder->markerPosition = holder->markerPosition >= request.offset
                                         ? holder->markerPosition - request.offset
                                         : -1;
        }
    }
    InsertToolItems(request.name, menu, request.position, request.offset);
    menu->update();
    if (request.temporary) {
        RemoveMenu(request.name);
    }
}

// --- Merging ----------------------------------------------------------------------------------

AppTools::MenuHolder* AppTools::FindHolder(const QString& name) {
    // The pointer leads into holders_, so it should not be kept across RegisterMenu or RemoveMenu.
    for (MenuHolder& holder : holders_) {
        if (holder.name == name) {
            return &holder;
        }
    }
    return nullptr;
}

bool AppTools::HasMenu(const QString& name) const {
    return std::any_of(holders_.begin(), holders_.end(),
                       [&](const MenuHolder& h) { return h.name == name; });
}

void AppTools::RemoveMenu(const QString& name) {
    std::erase_if(holders_, [&](const MenuHolder& h) { return h.name == name; });
}

// Reads marks that the menu carries in its item states: a checked item is reserved, and a disabled
// submenu is the marker after which tools go. Both states are reset, so the user sees ordinary
// items.
void AppTools::RegisterMenu(const QString& name, QWidget* menu) {
    MenuHolder* holder = FindHolder(name);
    if (holder == nullptr) {
        holders_.push_back(MenuHolder{name, {}, {}, {}, -1});
        holder = &holders_.back();
    }
    holder->submenuSizes.clear();
    holder->reserved.clear();
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction* action = actions[i];
        const bool reserved = action->isCheckable() && action->isChecked();
        if (reserved) {
            action->setChecked(false);
            action->setCheckable(false);
        }
        int size = 0;
        if (QMenu* submenu = action->menu()) {
            // If several submenus are disabled, the last one becomes the marker.
            if (!action->isEnabled()) {
                holder->markerPosition = i;
                action->setEnabled(true);
            }
            const QList<QAction*> items = submenu->actions();
            // Separators at the top are not counted: two of them followed by three more items give
            // a size of 3.
            int leading = 0;
            while (leading < items.size() && items[leading]->isSeparator()) {
                ++leading;
            }
            size = static_cast<int>(items.size()) - leading;
        }
        // A reserved submenu of size 3 is kept as -3. Since 0 has no sign, the flag is also kept
        // by itself in `reserved`.
        holder->submenuSizes.push_back(reserved ? -size : size);
        holder->reserved.push_back(reserved);
    }
}

QAction* AppTools::MakeToolAction(const CToolNode& tool, QObject* parent) {
    auto* action = new QAction(MenuText(tool), parent);
    action->setProperty(kToolItemProperty, true);
    action->setProperty(kCommandProperty, tool.m_commandId);
    action->setIcon(ToolIcon(tool));
    action->setIconVisibleInMenu(true);
    // A program's description is its name.
    action->setStatusTip(tool.m_toolData.m_itemType == toolItemProgram
                             ? MenuText(tool)
                             : platform::qt::FromAnsi(tool.m_toolData.m_description));
    // The handler keeps the id and not the node, because a rebuild may replace the node while the
    // action still exists.
    const std::uint32_t id = tool.m_commandId;
    connect(action, &QAction::triggered, this, [this, id] { ExecuteToolCommand(id); });
    const platform::qt::CommandState state = UpdateToolCommand(id);
    action->setEnabled(state.enabled);
    return action;
}

// Adds the node's children below what the menu already holds. A folder whose title matches a
// submenu is merged into it, and the recursion carries this down through nested folders.
void AppTools::FillSubmenu(QMenu& menu, const CToolNode& node) {
    if (!menu.property(kWatchedProperty).toBool()) {
        menu.setProperty(kWatchedProperty, true);
        connect(&menu, &QMenu::aboutToShow, this, [this, &menu] { UpdateMenuActions(menu); });
    }
    for (const auto& child : node.m_children) {
        if (!child->IsFolder()) {
            // An id of 0 means that the tool has no command, so it gets no item.
            if (child->m_commandId != 0) {
                menu.addAction(MakeToolAction(*child, &menu));
            }
            continue;
        }
        const QString title = MenuText(*child);
        QMenu* submenu = FindSubmenu(menu, title);
        if (submenu == nullptr) {
            submenu = NewToolSubmenu(title, menu);
            menu.addMenu(submenu);
        }
        FillSubmenu(*submenu, *child);
    }
}

void AppTools::InsertToolItems(const QString& name, QWidget* menu, int position, int offset) {
    MenuHolder* holder = FindHolder(name);
    if (holder == nullptr || menu == nullptr) {
        return;
    }
    // Position -1 means right after the marker: marker 2 with offset 1 gives 2 + 1 + 1 = 4.
    // Without a marker it gives the offset itself, the first place after the extra items.
    int at = (position == -1 ? holder->markerPosition + 1 : position) + offset;

    // What was inserted before goes first: the top-level items, then the tool commands (and
    // the separators before them) left in merged submenus.
    for (QAction* action : menu->actions()) {
        if (IsToolItem(action)) {
            Discard(*menu, action);
        }
    }
    holder->insertedPositions.clear();
    for (QAction* action : menu->actions()) {
        if (QMenu* submenu = action->menu()) {
            RemoveToolCommands(*submenu);
        }
    }

    // Has to precede the walk below, which reads the tree's nodes.
    RebuildIfOutdated();
    // The recorded flags leave out the extra items at the front, so index 3 with offset 1 looks up
    // flag 2. A folder is not merged into a submenu found reserved here; it gets a submenu of its
    // own unless another one matches.
    const auto reserved = [holder, offset](int index) {
        const int i = index - offset;
        return i >= 0 && i < static_cast<int>(holder->reserved.size()) && holder->reserved[i];
    };
    for (const auto& child : tree_.Root().m_children) {
        const QString title = MenuText(*child);
        QMenu* existing = child->IsFolder() ? FindSubmenu(*menu, title, reserved) : nullptr;
        if (existing == nullptr) {
            if (!child->IsFolder() && child->m_commandId == 0) {
                continue;
            }
            QAction* item = nullptr;
            QMenu* submenu = nullptr;
            if (child->IsFolder()) {
                submenu = NewToolSubmenu(title, *menu);
                item = submenu->menuAction();
            } else {
                item = MakeToolAction(*child, menu);
                // A menu bar shows an item's icon in place of its name: a tool there shows its
                // name.
                if (qobject_cast<QMenuBar*>(menu) != nullptr) {
                    item->setIcon(QIcon());
                }
            }
            InsertAt(*menu, at, item);
            // Kept without the offset, in the same counting as the recorded layout: place 4 with
            // offset 1 is noted as 3.
            holder->insertedPositions.push_back(at - offset);
            // Moves on so that the next new item follows this one in tree order; a folder merged
            // into an existing submenu takes no place here.
            ++at;
            if (submenu != nullptr) {
                FillSubmenu(*submenu, *child);
            }
            continue;
        }
        const QList<QAction*> items = existing->actions();
        // A submenu holding just a separator counts as empty, and the separator is taken out so
        // that the tools do not start below a line.
        if (items.size() == 1 && items[0]->isSeparator()) {
            existing->removeAction(items[0]);
        }
        // Divides the submenu's own items from the tools. The tool mark lets RemoveToolCommands
        // take the separator out again at the next insertion.
        if (!existing->actions().isEmpty() && !existing->actions().back()->isSeparator()) {
            QAction* separator = existing->addSeparator();
            separator->setProperty(kToolItemProperty, true);
        }
        FillSubmenu(*existing, *child);
    }
}

// --- Commands ---------------------------------------------------------------------------------

platform::qt::CommandState AppTools::UpdateToolCommand(std::uint32_t id) {
    platform::qt::CommandState state;
    const CToolNode* tool = tree_.FindByCommand(id);
    if (tool == nullptr) {
        state.enabled = false;
        state.text = QStringLiteral("-No Tool-");
        return state;
    }
    state.enabled = tools_.IsCommandEnabled(host_.ActiveContext(), tool->m_toolData);
    return state;
}

// Connected to aboutToShow by FillSubmenu, so the items reflect the context that is active when
// the menu opens.
void AppTools::UpdateMenuActions(QWidget& menu) {
    for (QAction* action : menu.actions()) {
        const std::uint32_t id = action->property(kCommandProperty).toUInt();
        if (ToolCommandIds::IsToolCommand(id)) {
            const platform::qt::CommandState state = UpdateToolCommand(id);
            action->setEnabled(state.enabled);
            if (state.text) {
                action->setText(*state.text);
            }
        }
    }
}

void AppTools::ExecuteToolCommand(std::uint32_t id) {
    const CToolNode* node = tree_.FindByCommand(id);
    if (node == nullptr) {
        return;
    }
    // A copy: dialogs shown while the input is prepared let the tree be rebuilt.
    const CToolData tool = node->m_toolData;
    const std::string menuPath = node->m_menuPath;
    const ToolContext context = host_.ActiveContext();
    // Checked again, since the context may have changed after the item was last updated.
    if (!tools_.IsCommandEnabled(context, tool)) {
        return;
    }
    // The plan can come back with input files whatever its state, so each way out below either
    // removes them or hands them on.
    const ToolPlan plan = tools_.Plan(context, tool, Folders());
    switch (plan.state) {
        // Ends without a message, unlike a failed plan.
        case ToolPlan::State::declined:
            RemoveToolInputFiles(plan.inputFiles);
            return;
        case ToolPlan::State::failed:
            RemoveToolInputFiles(plan.inputFiles);
            host_.ShowToolError(plan.message);
            return;
        case ToolPlan::State::ready:
            break;
    }
    const platform::Status started = launcher_->Launch(plan.launch);
    if (!started) {
        RemoveToolInputFiles(plan.inputFiles);
        host_.ShowToolError(started.reason());
        return;
    }
    // The started tool may still read its input files, so they are handed over here instead of
    // being removed.
    inputFiles_.Keep(menuPath, plan.inputFiles);
}

// Tries the tool's own file first: the .url file for an internet shortcut, otherwise the resolved
// target. If that does not exist, the .tq file in the menu folder stands in, and without that the
// icon is empty.
QIcon AppTools::ToolIcon(const CToolNode& tool) const {
    QFileIconProvider provider;
    std::string path = tool.m_menuPath;
    // Menu paths separate their levels with '|': "Reports|Print" becomes "Reports/Print" under the
    // menu folder.
    std::replace(path.begin(), path.end(), '|', '/');
    const std::string itemFile = setup_.menuFolder + "/" + path;
    std::string standIn;
    if (tool.m_toolData.m_itemType == toolItemInternetShortcut) {
        standIn = itemFile + ".url";
    } else {
        standIn = ResolveToolTarget(tool.m_toolData.m_target, Folders());
    }
    QFileInfo info(QFile::decodeName(standIn.c_str()));
    if (!info.exists()) {
        info = QFileInfo(QFile::decodeName((itemFile + ".tq").c_str()));
    }
    if (!info.exists()) {
        return {};
    }
    return provider.icon(info);
}

}  // namespace app
