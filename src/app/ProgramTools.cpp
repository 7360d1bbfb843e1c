/*
 * Connects the tools object with the program's frames, in both directions. Each attached frame has
 * a receiver, kept under the frame's pointer, which turns a menu notice into a request for the
 * tools object, either for the frame's menu bar or for one popup. In return, the tools object asks
 * here what the active frame has selected and has its errors shown in a message box. A repeating
 * timer keeps the active frame's menu bar current. A frame must be attached before its popups can
 * receive tools.
 */
#include "app/ProgramTools.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/api/TWDialog.h"
#include "platform/qt/MessageBox.h"

namespace app {

void MarkToolsPlace(QWidget& menu) {
    for (QAction* action : menu.actions()) {
        // Only items that open a submenu count; a plain action with the property stays enabled.
        if (action->menu() != nullptr &&
            action->property(ToolMenus::kToolsAfterProperty).toBool()) {
            action->setEnabled(false);
        }
    }
}

// The explorer as a frame that shows tools: it cannot know the tools object, so the menu-change
// notices reach it here.
class ProgramTools::ExplorerReceiver final : public ToolMenuReceiver {
public:
    ExplorerReceiver(AppTools& tools, QWidget& frame) : tools_(tools), frame_(frame) {}

    void OnToolsMenuChange(QMenu* popup) override {
        MenuInsertRequest request = ExplorerMenuRequest(frame_, popup);
        if (popup != nullptr) {
            // A popup gets the tools at its end, after what the explorer offers.
            request.position = static_cast<int>(popup->actions().size());
        } else if (!tools_.HasMenu(request.name)) {
            // Marking comes before OnMenuChange because the tools object looks for the disabled
            // item when it registers the bar. Once it has a menu of that name the step is skipped,
            // or items it had enabled again would be disabled.
            if (auto* window = qobject_cast<QMainWindow*>(&frame_)) {
                MarkToolsPlace(*window->menuBar());
            }
        }
        tools_.OnMenuChange(request);
    }

private:
    AppTools& tools_;
    QWidget& frame_;
};

ProgramTools::ProgramTools(Application& application, Frames frames, ToolsSetup setup,
                           std::unique_ptr<ToolLauncher> launcher)
    : application_(application),
      user_([] { return platform::qt::ActiveTopFrame(); }, application.Frames()),
      frames_(std::move(frames)) {
    if (!launcher) {
        launcher = std::make_unique<SystemToolLauncher>();
    }
    // Made in the body, when the other members already exist, since the tools object receives this
    // object as its host.
    tools_ = std::make_unique<AppTools>(std::move(setup), *this, user_, std::move(launcher));
    // Tool items at the top of a menu bar are in no menu that shows: like the frames' own
    // commands, they follow the active frame's input while the program is idle.
    idle_.setInterval(platform::qt::CommandActions::IdleInterval);
    QObject::connect(&idle_, &QTimer::timeout, [this] {
        if (QWidget* active = frames_.active ? frames_.active() : nullptr) {
            UpdateMenuBar(*active);
        }
    });
    idle_.start();
}

void ProgramTools::UpdateMenuBar(QWidget& frame) {
    if (auto* window = qobject_cast<QMainWindow*>(&frame)) {
        tools_->UpdateMenuActions(*window->menuBar());
    }
}

ProgramTools::~ProgramTools() {
    // The tick uses tools_, so it stops before tools_ is emptied. Leaving the rest to member
    // destruction would reverse the order below: receivers_ is declared after tools_ and would go
    // first.
    idle_.stop();
    // The tools object goes first: nothing may reach the receivers while it goes.
    tools_.reset();
}

ToolContext ProgramTools::ActiveContext() {
    ToolContext context;
    QWidget* active = frames_.active ? frames_.active() : nullptr;
    if (active == nullptr) {
        return context;
    }
    ExplorerWindow* explorer = frames_.explorer ? frames_.explorer() : nullptr;
    if (explorer != nullptr && active == explorer->Widget()) {
        context.kind = ToolContext::Kind::explorer;
        context.selection = explorer->SelectedObjects();
        context.currentSet = explorer->CurrentSet();
        return context;
    }
    QWidget* mainFrame = frames_.mainFrame ? frames_.mainFrame() : nullptr;
    if (mainFrame == nullptr || active != mainFrame || !frames_.mainFrameWindow) {
        return context;
    }
    const ObjectWindowHub::OpenWindow window = frames_.mainFrameWindow();
    WindowSelection selection;
    // A window without a working object matches neither branch, so the context keeps its default
    // kind and takes the bounds of a default selection.
    if (window.fragment != nullptr && window.fragment->WorkingFragment() != nullptr) {
        context.kind = ToolContext::Kind::fragmentWindow;
        context.fragment = window.fragment->WorkingFragment();
        selection = window.fragment->Selection();
    } else if (window.contig != nullptr && window.contig->WorkingContig() != nullptr) {
        context.kind = ToolContext::Kind::contigWindow;
        context.contig = window.contig->WorkingContig();
        selection = window.contig->Selection();
    }
    context.selectionStart = selection.first;
    context.selectionEnd = selection.last;
    return context;
}

void ProgramTools::ShowToolError(const std::string& text) {
    TwMessageBox(application_.Frames(), text,
                 {platform::MessageButtons::Ok, platform::MessageIcon::Stop});
}

void ProgramTools::AttachMenuBar(QWidget& frame) {
    // Attaching the same frame again changes nothing, so it never has two receivers.
    if (receivers_.count(&frame) != 0) {
        return;
    }
    auto receiver = std::make_unique<ExplorerReceiver>(*tools_, frame);
    tools_->RegisterFrame(*receiver);
    // The reference is taken before the move empties the pointer; the receiver itself stays at the
    // same address in the map.
    ToolMenuReceiver& registered = *receiver;
    receivers_.emplace(&frame, std::move(receiver));
    tools_->BroadcastMenuChange(nullptr, &registered);
}

void ProgramTools::DetachMenuBar(QWidget& frame) {
    const auto found = receivers_.find(&frame);
    if (found == receivers_.end()) {
        return;
    }
    // Erasing destroys the receiver, so the tools object has to let go of it first.
    tools_->UnregisterFrame(*found->second);
    receivers_.erase(found);
}

void ProgramTools::PreparePopup(QWidget& frame, QMenu& popup) {
    const auto found = receivers_.find(&frame);
    if (found != receivers_.end()) {
        tools_->BroadcastMenuChange(&popup, found->second.get());
    }
}

}  // namespace app
