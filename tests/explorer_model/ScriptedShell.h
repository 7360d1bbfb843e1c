#pragma once

// An explorer shell for the model tests: it answers the questions from a script (Cancel when the
// script has run out), records every question and message, and counts the main set's showings.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "explorer/model/ExplorerShell.h"

namespace explorer_test {

class ScriptedShell : public explorer::ExplorerShell {
public:
    CKySeqProject* GetProject() override { return project; }
    CKySeqProject* NewProject() override { return project; }
    Answer AskYesNo(const std::string& text) override {
        withCancel.push_back(false);
        return Next(text);
    }
    Answer AskYesNoCancel(const std::string& text) override {
        withCancel.push_back(true);
        return Next(text);
    }
    bool ConfirmWindowReach(const WindowReach& reach) override {
        contigWindowsAsked.push_back(reach.dismissed);
        readWindowsAsked.push_back(reach.removedFragments);
        return closeContigWindows;
    }
    void ShowMessage(const std::string& text) override { questions.push_back(text); }
    void ShowMainSet() override { ++mainSetShown; }

    CKySeqProject* project = nullptr;
    std::deque<Answer> answers;
    std::vector<std::string> questions;
    std::vector<bool> withCancel;  // of each question: whether it offered Cancel
    std::vector<std::vector<std::int32_t>> contigWindowsAsked;
    std::vector<std::vector<std::int32_t>> readWindowsAsked;
    bool closeContigWindows = true;  // the answer of the windows' save questions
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
