#pragma once

// What the explorer's window-free code needs of the application around it: the open project,
// a new empty one, questions and messages for the user, and showing the main fragment set.
// The application implements it; tests pass a fake.

#include <cstdint>
#include <string>
#include <vector>

#include "sequencing/host/WindowReach.h"

class CKySeqProject;

namespace explorer {

class ExplorerShell {
public:
    enum Answer { answerYes, answerNo, answerCancel };

    virtual ~ExplorerShell() = default;

    // The open project, or null.
    virtual CKySeqProject* GetProject() = 0;
    // Opens a new, empty project and returns it (null when that fails).
    virtual CKySeqProject* NewProject() = 0;
    // A question with Yes and No, with the warning icon.
    virtual Answer AskYesNo(const std::string& text) = 0;
    // A question with Yes, No and Cancel, with the warning icon.
    virtual Answer AskYesNoCancel(const std::string& text) = 0;
    // A message with an OK button only.
    virtual void ShowMessage(const std::string& text) = 0;
    // Shows the main fragment set in the explorer.
    virtual void ShowMainSet() = 0;
    // Before the objects the change reaches leave the project (contigs whose assemblies go,
    // reads deleted): each open window of one with unsaved edits asks its save question (Yes
    // saves, No drops the edits); false when the user cancelled one.
    virtual bool ConfirmWindowReach(const WindowReach& reach) = 0;
};

}  // namespace explorer
