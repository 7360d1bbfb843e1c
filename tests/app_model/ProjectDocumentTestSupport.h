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
