/*
 * Captures what each explorer command works on and hands it to the handler through the context
 * interface. Begin pushes a snapshot of state, list selection and right-clicked set; the accessors
 * read the newest snapshot, and End drops it. Commands may nest, so each Begin needs its own End,
 * in reverse order. The constructor fills in whichever dialog services the caller left out.
 */
#include "explorer/ExplorerRouting.h"

#include "app/api/AppShell.h"
#include "app/model/ProjectDocument.h"
#include "explorer/ExplorerDisplay.h"
#include "explorer/ExplorerView.h"
#include "explorer/ObjListBox.h"
#include "explorer/ProjectFileCommands.h"
#include "platform/Windows1252.h"
#include "uikit/KitFileDialog.h"
#include "uikit/RawQueryDlg.h"

using app::DocumentPrompter;
using app::SaveAnswer;

using uikit::FileDialogService;
using uikit::QtFileDialogService;
using uikit::WyvAskRawImport;

namespace explorer {

namespace {

// The project document's questions in the program's message box and the kit's file dialog.
class OwnPrompter final : public DocumentPrompter {
public:
    OwnPrompter(app::Application& application, FileDialogService& dialogs)
        : prompter_(application.Host(), dialogs) {}
    SaveAnswer AskSaveChanges(const std::string& question) override {
        return prompter_.AskSaveChanges(question);
    }
    std::optional<std::string> AskSavePath(const std::string& suggestedName) override {
        return prompter_.AskSavePath(suggestedName);
    }
    void ReportError(const std::string& text) override { prompter_.ReportError(text); }

private:
    ExplorerDocumentPrompter prompter_;
};

}  // namespace

ExplorerRouting::ExplorerRouting(app::Application& application, app::MainFrameHub& hub,
                                 ExplorerView& view, QWidget& window,
                                 std::unique_ptr<ExplorerServices> services,
                                 std::function<void()> beforeCommand)
    : app_(application),
      hub_(hub),
      view_(view),
      window_(window),
      services_(std::move(services)),
      beforeCommand_(std::move(beforeCommand)) {
    if (!services_) {
        services_ = std::make_unique<ExplorerServices>();
    }
    // The file dialogs must be settled before the prompter, because the default prompter is built
    // on a reference to them, whether they are the caller's or Qt's.
    if (!services_->fileDialogs) {
        services_->fileDialogs = std::make_unique<QtFileDialogService>(&window_);
    }
    if (!services_->prompter) {
        services_->prompter = std::make_unique<OwnPrompter>(app_, *services_->fileDialogs);
    }
    if (!services_->confirmRawText) {
        services_->confirmRawText = [this](const std::string& path) {
            // The question names the file as the program's text.
            return WyvAskRawImport(platform::TextOfFileName(path), &window_, std::nullopt)
                .has_value();
        };
    }
}

ExplorerRouting::~ExplorerRouting() = default;

std::vector<const platform::qt::CommandTarget*> ExplorerRouting::Route() const {
    return {&stateTarget_, &windowTarget_};
}

// The hook runs first, so any change it makes to the window is already in the snapshot. The same
// object is returned for every command; only the top of the stack differs.
ExplorerCommandContext& ExplorerRouting::Begin() {
    if (beforeCommand_) {
        beforeCommand_();
    }
    Snapshot snapshot;
    const ExplorerState& shown = view_.GetState();
    snapshot.state = shown;
    // An active list wins over an open tree menu: the selection is captured and the context item
    // stays empty. With neither, only the state is set.
    if (view_.ActivePane() == ExplorerView::Pane::list) {
        snapshot.data = ListSelectionOf(view_.List());
    } else if (contextMenuItem_) {
        // The commands of the tree's context menu act on the right-clicked set.
        snapshot.contextItem = contextMenuItem_;
        // Just the set name is replaced; data kind and set type stay those of the window.
        snapshot.state =
            ExplorerState(shown.dataKind, shown.setType, contextMenuItem_->m_name.c_str());
    }
    snapshots_.push_back(std::move(snapshot));
    return *this;
}

void ExplorerRouting::End() {
    if (!snapshots_.empty()) {
        snapshots_.pop_back();
    }
}

// Null means that the list was not the active pane at Begin, or that no command is running; a
// selection captured from the list gives a non-null pointer. The pointer holds until the matching
// End, since pushing or popping later snapshots at the back of a deque leaves the earlier ones in
// place.
const ExplorerSelection* ExplorerRouting::Data() const {
    if (snapshots_.empty() || !snapshots_.back().data) {
        return nullptr;
    }
    return &*snapshots_.back().data;
}

const CObjInfo* ExplorerRouting::ContextItem() const {
    if (snapshots_.empty() || !snapshots_.back().contextItem) {
        return nullptr;
    }
    return &*snapshots_.back().contextItem;
}

// Outside a command this is the window's live state; inside one it is the captured copy, which
// does not follow later changes of the window.
const ExplorerState& ExplorerRouting::State() const {
    return snapshots_.empty() ? view_.GetState() : snapshots_.back().state;
}

FileDialogService& ExplorerRouting::FileDialogs() {
    return *services_->fileDialogs;
}

DocumentPrompter& ExplorerRouting::Prompter() {
    return *services_->prompter;
}

bool ExplorerRouting::ConfirmRawText(const std::string& path) {
    return services_->confirmRawText(path);
}

}  // namespace explorer
