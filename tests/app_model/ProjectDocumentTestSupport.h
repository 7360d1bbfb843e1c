#pragma once

// A scripted user for the project document (answers to the save question and the Save As
// dialog, given in advance; every question and error recorded) and the program's services as
// plain recordings.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/ProjectDocument.h"
#include "sequencing/project/KySeqProject.h"

namespace document_test {

class ScriptedPrompter : public app::DocumentPrompter {
public:
    app::SaveAnswer AskSaveChanges(const std::string& question) override {
        questions.push_back(question);
        if (saveAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << question;
            return app::SaveAnswer::cancel;
        }
        const app::SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> AskSavePath(const std::string& suggestedName) override {
        suggestedNames.push_back(suggestedName);
        if (savePaths.empty()) {
            ADD_FAILURE() << "unexpected Save As for " << suggestedName;
            return std::nullopt;
        }
        std::optional<std::string> path = savePaths.front();
        savePaths.pop_front();
        return path;
    }
    void ReportError(const std::string& text) override { errors.push_back(text); }

    std::deque<app::SaveAnswer> saveAnswers;
    std::deque<std::optional<std::string>> savePaths;
    std::vector<std::string> questions;
    std::vector<std::string> suggestedNames;
    std::vector<std::string> errors;
};

// The project's windows as a log of what the session asked of them ("ask", "save", "close",
// "keep": a close that went without carrying its answers out, "discard"), each question
// answered from a script (true: every window may close).
class ScriptedWindows : public app::ProjectWindows {
public:
    std::unique_ptr<Closing> AskToClose() override {
        log.push_back("ask");
        if (askAnswers.empty()) {
            ADD_FAILURE() << "the windows were asked unexpectedly";
            return nullptr;
        }
        const bool answer = askAnswers.front();
        askAnswers.pop_front();
        return answer ? std::make_unique<Scripted>(*this) : nullptr;
    }
    void Discard() override { log.push_back("discard"); }

    std::deque<bool> askAnswers;
    bool willSave = false;  // a window was answered Yes
    bool savesSucceed = true;
    std::vector<std::string> log;

private:
    // One close, which logs "keep" when it goes without closing the windows.
    class Scripted final : public Closing {
    public:
        explicit Scripted(ScriptedWindows& windows) : windows_(windows) {}
        Scripted(const Scripted&) = delete;
        Scripted& operator=(const Scripted&) = delete;
        ~Scripted() override {
            if (!closed_) {
                windows_.log.push_back("keep");
            }
        }
        bool WillSave() const override { return windows_.willSave; }
        bool SaveAnswered() override {
            windows_.log.push_back("save");
            return windows_.savesSucceed;
        }
        void CloseAnswered() override {
            windows_.log.push_back("close");
            closed_ = true;
        }

    private:
        ScriptedWindows& windows_;
        bool closed_ = false;
    };
};

class RecordingServices : public app::ProjectServices {
public:
    std::unique_ptr<CKySeqProject> MakeProject() override {
        ++projectsMade;
        return std::make_unique<CKySeqProject>();
    }
    bool ImportFragmentFile(CKySeqProject& project, DocumentFileType type,
                            const std::string& path) override {
        imports.push_back({&project, type, path});
        return true;
    }
    bool LoadAssemblySettings(const std::string& path) override {
        settingsLoaded.push_back(path);
        return true;
    }

    struct Import {
        CKySeqProject* project;
        DocumentFileType type;
        std::string path;
    };
    int projectsMade = 0;
    std::vector<Import> imports;
    std::vector<std::string> settingsLoaded;
};

}  // namespace document_test
