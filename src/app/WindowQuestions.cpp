#include "app/WindowQuestions.h"

#include <QString>
#include <algorithm>
#include <utility>

#include "app/api/AppShell.h"
#include "app/api/ObjectWindows.h"
#include "app/api/TWDialog.h"
#include "sequencing/host/SequencingHost.h"

namespace app {

Q_LOGGING_CATEGORY(kWindowRules, "quorvane.windows")

namespace {

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The windows a change reaches, each once: the contigs it dismisses, those it reloads, the reads
// it reloads and those it removes.
std::vector<WindowKey> WindowsOf(const WindowReach& reach) {
    std::vector<WindowKey> windows;
    const auto add = [&windows](const WindowKey& window) {
        if (std::find(windows.begin(), windows.end(), window) == windows.end()) {
            windows.push_back(window);
        }
    };
    for (const auto* ids : {&reach.dismissed, &reach.reloaded}) {
        for (const std::int32_t id : *ids) {
            add({ObjectWindowKind::contig, id});
        }
    }
    for (const auto* keys : {&reach.reloadedFragments, &reach.removedFragments}) {
        for (const std::int32_t key : *keys) {
            add({ObjectWindowKind::fragment, key});
        }
    }
    return windows;
}

}  // namespace

// --- The action ------------------------------------------------------------------------------

WindowQuestions::Action::Action(WindowQuestions& questions) : questions_(questions) {
    ++questions_.actions_;
}

WindowQuestions::Action::~Action() {
    if (--questions_.actions_ == 0) {
        questions_.answers_.Clear();
    }
}

WindowQuestions::InsideChange::InsideChange(WindowQuestions& questions) : questions_(questions) {
    ++questions_.changes_;
}

WindowQuestions::InsideChange::~InsideChange() {
    --questions_.changes_;
}

// The close of every window with the project: an action from its questions until it is carried
// out or given up, while which the windows answered No close with it.
class WindowQuestions::Closing final : public ProjectWindows::Closing {
public:
    explicit Closing(WindowQuestions& questions)
        : questions_(questions), action_(questions), wasClosing_(questions.closingAll_) {
        questions_.closingAll_ = true;
    }
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;
    ~Closing() override { questions_.closingAll_ = wasClosing_; }

    bool Ask() { return questions_.AskEach(questions_.windows_.OpenWindows()); }
    bool WillSave() const override { return questions_.answers_.Any(WindowAnswers::Answer::save); }
    bool SaveAnswered() override {
        return questions_.SaveEachAnswered(questions_.answers_.With(WindowAnswers::Answer::save));
    }
    void CloseAnswered() override {
        for (const WindowKey& window : questions_.windows_.OpenWindows()) {
            questions_.LetGo(window, Loss::close, "the close of every window");
        }
    }

private:
    WindowQuestions& questions_;
    const Action action_;
    const bool wasClosing_;
};

WindowQuestions::WindowQuestions(Application& application, WindowDirectory& windows)
    : application_(application), windows_(windows) {}

std::int32_t WindowQuestions::Question(const std::string& text, std::uint32_t type) {
    return static_cast<std::int32_t>(
        TwMessageBox(application_.Frames(), text, platform::MessageBoxType::FromFlags(type)));
}

// --- Asking and carrying out ---------------------------------------------------------------

bool WindowQuestions::AskEach(const std::vector<WindowKey>& windows) {
    for (const WindowKey& window : windows) {
        ObjectWindowDocument* document = windows_.Find(window);
        if (document == nullptr || answers_.Of(window)) {
            continue;
        }
        // A window that asks is in front while it asks.
        if (document->HasUnsavedEdits()) {
            document->BringForward();
        }
        const std::optional<WindowAnswer> answer = document->AskSaveQuestion();
        if (!answer) {
            continue;
        }
        if (*answer == WindowAnswer::cancel) {
            return false;
        }
        answers_.Set(window, *answer == WindowAnswer::save ? WindowAnswers::Answer::save
                                                           : WindowAnswers::Answer::drop);
    }
    return true;
}

bool WindowQuestions::SaveEachAnswered(const std::vector<WindowKey>& windows) {
    for (const WindowKey& window : windows) {
        if (answers_.Of(window) != WindowAnswers::Answer::save) {
            continue;
        }
        // Saved once: its save may reach windows whose saves reach it again.
        answers_.Set(window, WindowAnswers::Answer::saved);
        ObjectWindowDocument* document = windows_.Find(window);
        if (document != nullptr && !document->SaveAsAnswered()) {
            return false;
        }
    }
    return true;
}

bool WindowQuestions::ConfirmWindowReach(const WindowReach& reach) {
    if (RefuseWhileSaving(reach)) {
        return false;
    }
    // Every window asks before anything is done: a Cancel leaves each as it was. Then each Yes
    // saves its window, which may close or reload others of the reach (each is looked up again
    // when its turn comes), and each No drops its window's edits.
    const Action action(*this);
    const std::vector<WindowKey> windows = WindowsOf(reach);
    if (!AskEach(windows) || !SaveEachAnswered(windows)) {
        return false;
    }
    for (const WindowKey& window : windows) {
        if (answers_.Of(window) != WindowAnswers::Answer::drop) {
            continue;
        }
        const bool closes = window.kind == ObjectWindowKind::contig
                                ? Contains(reach.dismissed, window.key)
                                : Contains(reach.removedFragments, window.key);
        if (closes) {
            LetGo(window, Loss::close, "a change it reaches");
        } else if (!GoesWithTheClose(window)) {
            LetGo(window, Loss::reload, "a change it reaches");
        }
    }
    return true;
}

bool WindowQuestions::ClearForLock(const WindowKey& window, const std::string& question) {
    ObjectWindowDocument* open = windows_.Find(window);
    if (open == nullptr || !open->HasUnsavedEdits()) {
        return true;
    }
    const Action action(*this);
    // The window that asks is in front while it asks.
    windows_.BringToForeground();
    open->BringForward();
    switch (SequencingHost::AnswerOfButton(
        Question(question, SequencingHost::MbYesNoCancel | SequencingHost::MbIconQuestion))) {
        case WindowAnswer::save:
            // The window's own save question follows, as its close asks it.
            if (!AskEach({window}) || !SaveEachAnswered({window})) {
                return false;
            }
            break;
        case WindowAnswer::drop:
            answers_.Set(window, WindowAnswers::Answer::drop);
            break;
        case WindowAnswer::cancel:
            return false;
    }
    if (answers_.Of(window) == WindowAnswers::Answer::drop) {
        LetGo(window, Loss::reload, "a lock for a tool");
    }
    return true;
}

std::unique_ptr<ProjectWindows::Closing> WindowQuestions::AskToClose() {
    auto closing = std::make_unique<Closing>(*this);
    if (!closing->Ask()) {
        return nullptr;
    }
    return closing;
}

void WindowQuestions::DiscardAll() {
    // The user agreed to lose every change: each window's answer is No.
    const Action action(*this);
    const std::vector<WindowKey> windows = windows_.OpenWindows();
    for (const WindowKey& window : windows) {
        answers_.Set(window, WindowAnswers::Answer::drop);
    }
    for (const WindowKey& window : windows) {
        LetGo(window, Loss::close, "the revert of the project");
    }
}

bool WindowQuestions::GoesWithTheClose(const WindowKey& window) const {
    return closingAll_ && answers_.Of(window) == WindowAnswers::Answer::drop;
}

// --- The gate --------------------------------------------------------------------------------

void WindowQuestions::LetGo(const WindowKey& window, Loss loss, std::string_view road) {
    ObjectWindowDocument* document = windows_.Find(window);
    if (document == nullptr) {
        return;
    }
    if (KeepsAtTheGate(window, loss, road)) {
        return;
    }
    if (document->HasUnsavedEdits() && answers_.Of(window) != WindowAnswers::Answer::drop &&
        !AskAtLast(window, loss, road)) {
        return;
    }
    // An answer may have closed it.
    document = windows_.Find(window);
    if (document == nullptr) {
        return;
    }
    if (loss == Loss::close) {
        document->CloseWithoutQuestion();
    } else {
        document->ReloadFromProject();
    }
}

void WindowQuestions::TellOfFault(const WindowKey& window, Loss loss, std::string_view road) const {
    const std::string label = windows_.WindowLabel(window);
    qCCritical(kWindowRules).noquote() << QString::fromStdString(
        "The window of " + (label.empty() ? "the object " + std::to_string(window.key) : label) +
        " would " + (loss == Loss::close ? "close" : "reload") + " (" + std::string(road) +
        ") with unsaved edits its question was not asked about.");
}

bool WindowQuestions::KeepsAtTheGate(const WindowKey& window, Loss loss, std::string_view road) {
    ObjectWindowDocument* document = windows_.Find(window);
    if (changes_ == 0 || document == nullptr || !document->HasUnsavedEdits() ||
        answers_.Of(window) == WindowAnswers::Answer::drop) {
        return false;
    }
    // A road that came here without the window's question is a fault of the program: it is
    // told (a test fails on it). The window stays with its edits; its object may be on its way
    // out of the project, which the window lets go of.
    TellOfFault(window, loss, road);
    if (loss == Loss::close) {
        document->DetachFromProject();
    }
    return true;
}

bool WindowQuestions::AskAtLast(const WindowKey& window, Loss loss, std::string_view road) {
    // A road that came here without the window's question is a fault of the program: it is
    // told (a test fails on it), and the window asks now.
    TellOfFault(window, loss, road);
    const Action action(*this);
    if (!AskEach({window})) {
        // Cancel: a window that would reload keeps its edits; one whose object goes cannot.
        return loss == Loss::close;
    }
    SaveEachAnswered({window});
    return true;
}

bool WindowQuestions::RefuseWhileSaving(const WindowReach& reach) {
    const std::optional<WindowKey> saving = [this, &reach]() -> std::optional<WindowKey> {
        for (const WindowKey& window : WindowsOf(reach)) {
            if (window.kind == ObjectWindowKind::fragment &&
                !Contains(reach.reloadedFragments, window.key)) {
                continue;
            }
            const ObjectWindowDocument* document = windows_.Find(window);
            if (document != nullptr && document->IsSaving()) {
                return window;
            }
        }
        return std::nullopt;
    }();
    if (!saving) {
        return false;
    }
    // The change was asked for by that window's own save, which it would undo under it: it
    // does not go on, and neither does the save that asked.
    const std::string savingLabel = windows_.WindowLabel(*saving);
    const std::string savedLabel =
        reach.savedContig != 0 ? windows_.WindowLabel({ObjectWindowKind::contig, reach.savedContig})
        : reach.savedFragment != 0
            ? windows_.WindowLabel({ObjectWindowKind::fragment, reach.savedFragment})
            : std::string();
    if (!savingLabel.empty() && !savedLabel.empty()) {
        Question("The changes in " + savedLabel + " cannot be saved while " + savingLabel +
                     " is being saved: saving them would close or reload its window. Nothing "
                     "was saved.",
                 SequencingHost::MbOk | SequencingHost::MbIconWarning);
    } else if (!savingLabel.empty()) {
        Question("Nothing was changed: the change would close or reload the window of " +
                     savingLabel + ", which is being saved.",
                 SequencingHost::MbOk | SequencingHost::MbIconWarning);
    }
    return true;
}

}  // namespace app
