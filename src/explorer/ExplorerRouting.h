#pragma once

// The routing of the explorer's commands: the two command targets in the order a command
// reaches them (the state's, then the window's), and the context that every handler runs with,
// captured from the window when the command is routed (explorer/ExplorerCommandTable.h). While
// the set tree's context menu is up, the commands act on the right-clicked set with a state of
// its own. The window owns one and registers its command groups in it.

#include <QPoint>
#include <Qt>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "explorer/ExplorerCommandTable.h"
#include "records/explorer/ObjInfo.h"

namespace app {
class DocumentPrompter;
}  // namespace app
namespace uikit {
class FileDialogService;
}  // namespace uikit
class QMenu;
class QWidget;
namespace explorer {

struct ObjectExchangeBlock;

class ExplorerView;

// The dialogs the explorer's commands show; the program's are Qt's, tests script them.
struct ExplorerServices {
    std::unique_ptr<uikit::FileDialogService> fileDialogs;
    std::unique_ptr<app::DocumentPrompter> prompter;
    // Asks whether a file that nothing recognised is imported as raw sequence text.
    std::function<bool(const std::string& path)> confirmRawText;
    // Runs a drag of the list's objects (empty: Qt's drag loop); the action taken.
    std::function<Qt::DropAction(QWidget* source, const ObjectExchangeBlock& block)> runDrag;
    // Shows the menu of a right-button drop (empty: the menu's own loop); the command id chosen,
    // 0 for none.
    std::function<int(QMenu& menu, QPoint globalPos)> runDropMenu;
};

class ExplorerRouting final : private ExplorerCommandContext,
                              private ExplorerCommandTable::Capture {
public:
    // `services` null: the program's own dialogs, owned by `window`. `beforeCommand` runs as each
    // command is routed, before its context is captured.
    ExplorerRouting(app::Application& application, app::MainFrameHub& hub, ExplorerView& view,
                    QWidget& window, std::unique_ptr<ExplorerServices> services,
                    std::function<void()> beforeCommand);
    ~ExplorerRouting() override;

    // The tables of the state's and the window's command targets, for the groups to register in.
    ExplorerCommandTable StateTable() { return ExplorerCommandTable(stateTarget_, *this); }
    ExplorerCommandTable WindowTable() { return ExplorerCommandTable(windowTarget_, *this); }
    // The targets in routing order.
    std::vector<const platform::qt::CommandTarget*> Route() const;

    // The set tree item whose context menu is up (null when none), kept as a copy: the command
    // it runs may take the item away (a dismissal) while its questions are up.
    const CObjInfo* ContextMenuItem() const {
        return contextMenuItem_ ? &*contextMenuItem_ : nullptr;
    }
    void SetContextMenuItem(const CObjInfo* item) {
        contextMenuItem_ = item != nullptr ? std::optional<CObjInfo>(*item) : std::nullopt;
    }

    // Runs the function with the context captured now, as a routed command's handler.
    void RunInContext(const std::function<void(ExplorerCommandContext&)>& run) { Run(run); }

    ExplorerServices& Services() { return *services_; }

private:
    struct Snapshot {
        ExplorerState state;
        std::optional<ExplorerSelection> data;
        std::optional<CObjInfo> contextItem;
    };

    // ExplorerCommandContext
    app::Application& App() override { return app_; }
    app::MainFrameHub& Hub() override { return hub_; }
    ExplorerView& View() override { return view_; }
    const ExplorerSelection* Data() const override;
    const CObjInfo* ContextItem() const override;
    const ExplorerState& State() const override;
    uikit::FileDialogService& FileDialogs() override;
    app::DocumentPrompter& Prompter() override;
    bool ConfirmRawText(const std::string& path) override;
    QWidget* DialogParent() override { return &window_; }
    // ExplorerCommandTable::Capture
    ExplorerCommandContext& Begin() override;
    void End() override;

    app::Application& app_;
    app::MainFrameHub& hub_;
    ExplorerView& view_;
    QWidget& window_;
    std::unique_ptr<ExplorerServices> services_;
    std::function<void()> beforeCommand_;
    std::optional<CObjInfo> contextMenuItem_;
    // A deque: what a command reads of its snapshot stays where it is while commands its
    // questions let run (the updates of the menus) push their own.
    std::deque<Snapshot> snapshots_;
    platform::qt::CommandTarget stateTarget_;
    platform::qt::CommandTarget windowTarget_;
};

}  // namespace explorer
