// The project document's questions in the program's message box, and its Save As through the
// file dialog service: a modified new project closed with Yes asks for a file and saves there.

#include <gtest/gtest.h>

#include <QMessageBox>

#include <deque>
#include <memory>
#include <optional>

#include "app/ProjectDialogs.h"
#include "app/api/TopFrames.h"
#include "app/model/ProjectDocument.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/support/CoreArchiveClasses.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace {

// Reports no other top-level frame, so the case runs without a main frame or an explorer window.
struct NoFrames : app::TopFrames {
    QWidget* OtherTopFrame() const override { return nullptr; }
};

// Stands in for the file dialog: answers are handed out front to back, and an empty queue gives
// nullopt, just as a queued nullopt would. Each request is recorded first, so one that finds no
// answer still counts.
struct ScriptedDialogs : FileDialogService {
    std::optional<FileDialogChoice> Run(const FileDialogRequest& request) override {
        requests.push_back(request);
        if (answers.empty()) {
            return std::nullopt;
        }
        // Copied before the pop, which destroys the element that front() refers to.
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<FileDialogChoice>> answers;
    std::vector<FileDialogRequest> requests;
};

// Only making a project works here; importing a fragment or loading settings reports failure.
struct Services : ProjectServices {
    std::unique_ptr<CKySeqProject> MakeProject() override {
        return std::make_unique<CKySeqProject>();
    }
    bool ImportFragmentFile(CKySeqProject&, DocumentFileType, const std::string&) override {
        return false;
    }
    bool LoadAssemblySettings(const std::string&) override { return false; }
};

TEST(AppDocumentPrompter, CloseAsksInTheMessageBoxAndSavesThroughTheFileDialog) {
    RegisterArchiveClasses();
    test_support::TempFolder folder;
    NoFrames frames;
    // Declared before the prompter and the session built on them, so they are destroyed after
    // both.
    ScriptedDialogs dialogs;
    app::AppDocumentPrompter prompter(frames, dialogs);
    Services services;
    ProjectSession session(prompter, services);
    ASSERT_TRUE(session.NewProject());
    // Cancel leaves the project modified, so the second close below asks again.
    session.GetDocument()->SetModifiedFlag(true);

    {
        // Cancel keeps the project.
        test_support::MessageBoxAnswer answer(QMessageBox::Cancel);
        EXPECT_FALSE(session.CloseProject());
        ASSERT_EQ(answer.shown.size(), 1u);
        EXPECT_EQ(answer.shown[0].text, "Save changes to Project?");
        EXPECT_EQ(answer.shown[0].buttons,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_NE(session.GetDocument(), nullptr);
    }
    {
        // Yes, then the file dialog's choice: saved there, then closed.
        test_support::MessageBoxAnswer answer(QMessageBox::Yes);
        dialogs.answers = {FileDialogChoice{folder / "Saved.twp", 1}};
        EXPECT_TRUE(session.CloseProject());
        EXPECT_EQ(session.GetDocument(), nullptr);
        // The list is never cleared, so a count of 1 also shows that the cancelled close asked for
        // no file.
        ASSERT_EQ(dialogs.requests.size(), 1u);
        EXPECT_EQ(dialogs.requests[0].mode, FileDialogRequest::save);
        EXPECT_EQ(dialogs.requests[0].initialPath, "Project.twp");
        EXPECT_EQ(SniffFileType(folder / "Saved.twp", false), docTypeProject);
    }
    {
        // A failure is shown in the message box.
        test_support::MessageBoxAnswer answer(QMessageBox::Ok);
        EXPECT_EQ(session.OpenDocumentFile(folder / "Saved.twp"), ProjectSession::Opened::project);
        // Overwritten while the project is open, so that reverting has to read contents that fail
        // to load.
        test_support::WriteFile(folder / "Saved.twp", "obj|SequencingProject|broken\r\n");
        EXPECT_FALSE(session.RevertProject());
        // One box for both calls: the successful open showed none.
        ASSERT_EQ(answer.shown.size(), 1u);
        // rfind from position 0 can match only at the start, so this checks the prefix and leaves
        // the rest of the message free.
        EXPECT_EQ(answer.shown[0].text.rfind("Failed to open document.", 0), 0u);
    }
}

}  // namespace
