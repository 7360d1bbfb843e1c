#pragma once

// An explorer shell for the model tests: it answers the questions from a script (Cancel when the
// script has run out), records every question and message, and counts the main set's showings.

#include <deque>
#include <string>
#include <vector>

#include "explorer/model/ExplorerShell.h"

namespace explorer_test {

class ScriptedShell : public ExplorerShell {
public:
    CKySeqProject* GetProject() override { return project; }
    CKySeqProject* NewProject() override { return project; }
    Answer AskYesNo(const std::string& text) override { return Next(text); }
    Answer AskYesNoCancel(const std::string& text) override { return Next(text); }
    void ShowMessage(const std::string& text) override { questions.push_back(text); }
    void ShowMainSet() override { ++mainSetShown; }

    CKySeqProject* project = nullptr;
    std::deque<Answer> answers;
    std::vector<std::string> questions;
    int mainSetShown = 0;

private:
    Answer Next(const std::string& text) {
        questions.push_back(text);
        if (answers.empty())
            return answerCancel;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace explorer_test
