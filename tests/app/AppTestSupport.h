#pragma once

// The application's tests: a start of the application in temporary folders (its profile, the
// suite's profile, a main data folder), a stand-in explorer window that records what the main
// frame asks of it, stand-in documents and templates of fragment and contig windows for the
// hub's window operations, a scripted file dialog, and the items a toolbar shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <QWidgetAction>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/AppShell.h"
#include "app/api/ObjectWindows.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/host/WindowAnswer.h"
#include "tests/support/CoreArchiveClasses.h"
#include "tests/support/TempFolder.h"
#include "uikit/model/FileDialog.h"

namespace app_test {

// What the stand-in explorers of one test were asked.
struct ExplorerLog {
    int made = 0;
    int activations = 0;
    int mainSetShown = 0;
    int refreshes = 0;
    int refreshesPending = 0;
    std::vector<std::uint32_t> progress;
};

class FakeExplorer final : public QWidget, public app::ExplorerWindow {
public:
    FakeExplorer(app::MainFrameHub& owner, ExplorerLog& log) : owner_(owner), log_(log) {
        setWindowTitle(QStringLiteral("Explorer"));
        resize(300, 200);
        ++log_.made;
    }

    QWidget* Widget() override { return this; }
    void Activate() override {
        show();
        ++log_.activations;
    }
    void ShowMainSet() override { ++log_.mainSetShown; }
    void RefreshAll() override { ++log_.refreshes; }
    void SetRefreshPending() override { ++log_.refreshesPending; }
    void BeginLoadProgress(const std::string&) override {}
    void SetLoadProgress(std::uint32_t percent) override { log_.progress.push_back(percent); }
    void EndLoadProgress() override {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        owner_.OnExplorerClosed();
    }

private:
    app::MainFrameHub& owner_;
    ExplorerLog& log_;
};

inline app::ExplorerFactory FakeExplorerFactory(ExplorerLog& log) {
    return [&log](app::Application&, app::MainFrameHub& owner) {
        return std::make_unique<FakeExplorer>(owner, log);
    };
}

// What a stand-in window document was asked, and how it answers.
struct StubDocumentState {
    std::int32_t key = 0;
    std::string name;
    bool modified = false;
    bool editable = true;
    bool outsideAction = false;
    bool outsideLock = false;                  // an outside action holds it
    bool detached = false;                     // its object left the project under it
    WindowAnswer answer = WindowAnswer::save;  // the answer to its own save question
    bool saveSucceeds = true;                  // whether its save does
    int questions = 0;
    int saves = 0;
    int reloads = 0;
    int broughtForward = 0;
    bool closed = false;
    std::vector<std::pair<std::int32_t, std::string>> renamedFragments;
    std::pair<std::int32_t, std::int32_t> range{-1, -1};
};

template <class Base>
class StubDocument : public Base {
public:
    explicit StubDocument(StubDocumentState initial) : state(std::move(initial)) {}

    std::int32_t ObjectKey() const override { return state.key; }
    bool IsModified() const override { return state.modified; }
    std::optional<WindowAnswer> AskSaveQuestion() override {
        if (!state.modified) {
            return std::nullopt;
        }
        ++state.questions;
        return state.answer;
    }
    bool SaveAsAnswered() override {
        ++state.saves;
        if (state.saveSucceeds) {
            state.modified = false;
        }
        return state.saveSucceeds;
    }
    void ReloadFromProject() override {
        ++state.reloads;
        state.modified = false;
    }
    void SetEditable(bool editable, bool outsideAction) override {
        state.editable = editable;
        state.outsideAction = outsideAction;
    }
    void SetOutsideLock(bool locked) override { state.outsideLock = locked; }
    void DetachFromProject() override {
        state.detached = true;
        state.editable = false;
    }
    bool IsEditable() const override { return state.editable && !state.outsideLock; }
    void SetObjectName(const std::string& name) override { state.name = name; }
    void BringForward() override { ++state.broughtForward; }
    bool CanCloseFrame() override {
        const std::optional<WindowAnswer> answer = AskSaveQuestion();
        return !answer || *answer == WindowAnswer::drop ||
               (*answer == WindowAnswer::save && SaveAsAnswered());
    }
    void CloseWithoutQuestion() override { state.closed = true; }

    StubDocumentState state;
};

class StubFragmentDocument final : public StubDocument<app::FragmentWindowDocument> {
public:
    using StubDocument::StubDocument;
    void SelectChromatogramRange(std::int32_t first, std::int32_t last) override {
        state.range = {first, last};
    }
};

class StubContigDocument final : public StubDocument<app::ContigWindowDocument> {
public:
    using StubDocument::StubDocument;
    void RenameFragment(std::int32_t key, const std::string& name) override {
        state.renamedFragments.emplace_back(key, name);
    }
};

// Opens stand-in documents; the test keeps a pointer to look at them. The end of the program
// takes the template down with the main frame: the states its documents ended with go into
// `ended` first, when the test gave one.
template <class Object, class Document, class Stub>
class StubTemplate final : public app::ObjectWindowTemplate<Object, Document> {
public:
    explicit StubTemplate(std::vector<StubDocumentState>* ended = nullptr) : ended_(ended) {}
    ~StubTemplate() override {
        if (ended_ != nullptr) {
            for (const auto& document : opened) {
                ended_->push_back(document->state);
            }
        }
    }

    Document* OpenWindow(Object& object, QWidget*) override {
        StubDocumentState state;
        state.key = KeyOf(object);
        state.name = object.m_name;
        opened.push_back(std::make_unique<Stub>(state));
        return opened.back().get();
    }
    std::vector<Document*> Documents() const override {
        std::vector<Document*> open;
        for (const auto& document : opened) {
            if (!document->state.closed) {
                open.push_back(document.get());
            }
        }
        return open;
    }
    Stub* Find(std::int32_t key) const {
        for (const auto& document : opened) {
            if (!document->state.closed && document->state.key == key) {
                return document.get();
            }
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<Stub>> opened;

private:
    static std::int32_t KeyOf(const CKySeqFrag& fragment) { return fragment.m_key; }
    static std::int32_t KeyOf(const CKyContig& contig) { return contig.GetId(); }

    std::vector<StubDocumentState>* ended_;
};

using StubFragmentTemplate =
    StubTemplate<CKySeqFrag, app::FragmentWindowDocument, StubFragmentDocument>;
using StubContigTemplate = StubTemplate<CKyContig, app::ContigWindowDocument, StubContigDocument>;

// Answers file dialogs from a list, in order; Cancel when it is empty.
class ScriptedFileDialogs final : public uikit::FileDialogService {
public:
    std::optional<uikit::FileDialogChoice> Run(const uikit::FileDialogRequest& request) override {
        requests.push_back(request);
        if (answers.empty()) {
            return std::nullopt;
        }
        uikit::FileDialogChoice choice{answers.front(), 1};
        answers.pop_front();
        return choice;
    }
    std::deque<std::string> answers;
    std::vector<uikit::FileDialogRequest> requests;
};

// The folders of one run of the application: the two profile files and a main data folder
// with the suite's user-data file.
class AppFolders {
public:
    AppFolders() {
        RegisterArchiveClasses();
        std::filesystem::create_directories(mainDir());
        std::filesystem::create_directories(runtimeDir());
        test_support::WriteFile(mainDir() + "/Wyvudat.def", "");
    }
    std::string mainDir() const { return folder_ / "main"; }
    // Where the run makes the user's private folder of the program.
    std::string runtimeDir() const { return folder_ / "runtime"; }
    std::string profilePath() const { return folder_ / "Quorvane.conf"; }
    std::string suiteProfilePath() const { return folder_ / "Orrinvale.conf"; }
    std::string path(const std::string& name) const { return folder_ / name; }

    // The options of a start with these folders, the arguments and the dialogs; nothing is
    // registered with the desktop, no socket is opened, no shipped data is copied, and the
    // user's private folder of the program is made in the runtime folder of these folders.
    app::StartOptions Options(std::vector<std::string> arguments = {},
                              uikit::FileDialogService* dialogs = nullptr) const {
        app::StartOptions options;
        options.arguments = std::move(arguments);
        options.profilePath = QString::fromStdString(profilePath());
        options.suiteProfilePath = QString::fromStdString(suiteProfilePath());
        options.mainDataFolder = mainDir();
        options.shippedDataFolder = "";
        options.registerFileTypes = false;
        options.listenForOtherStarts = false;
        options.ctrlHeld = [] { return false; };
        options.dialogs = dialogs;
        options.runtimeFolder = runtimeDir();
        return options;
    }

private:
    test_support::TempFolder folder_;
};

// Runs the GUI thread's queued calls until `done` holds (at most `ms` milliseconds).
template <class Done>
bool ProcessEventsUntil(Done done, int ms = 10000) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(ms);
    while (!done() && deadline.isActive()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

// What a toolbar shows: each button's text, "|" for a separator, "[combo]" for a placed
// control.
inline std::vector<std::string> ToolBarItems(const QToolBar& bar) {
    std::vector<std::string> items;
    for (const QAction* action : bar.actions()) {
        if (qobject_cast<const QWidgetAction*>(action) != nullptr) {
            if (action->isVisible()) {
                items.emplace_back("[combo]");
            }
        } else {
            items.push_back(action->isSeparator() ? "|" : action->iconText().toStdString());
        }
    }
    return items;
}

inline std::string TestData(const std::string& name) {
    return std::string(QV_TESTDATA_DIR) + "/" + name;
}

}  // namespace app_test
