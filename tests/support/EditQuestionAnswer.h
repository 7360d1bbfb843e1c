#pragma once

// Answers the edit question of a contig's or a read's window (the "Warning" with "&Yes", "&No"
// and the box "Make ... read-only") while it lives, as its user does: a click on the button of
// the choice, with the box checked first for read-only. It keeps what each question showed.
// Fixtures that edit a contig through its window hold one that answers Yes.

#include <QCheckBox>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "baserow/ObjectMakeReadOnlyDlg.h"
#include "tests/support/ModalAnswer.h"

namespace test_support {

class EditQuestionAnswer {
public:
    enum class Choice { yes, no, readOnly };

    // What a question showed: its text and the text of its read-only box.
    struct Asked {
        std::string question;
        std::string box;
    };

    explicit EditQuestionAnswer(Choice answer = Choice::yes)
        : choice(answer), answer_([this](QWidget& modal) {
              auto* dialog = dynamic_cast<baserow::CObjectMakeReadOnlyDlg*>(&modal);
              if (dialog == nullptr) {
                  return;
              }
              asked.push_back({dialog->QuestionText().toStdString(),
                               dialog->ReadOnlyBox().text().toStdString()});
              if (onShow) {
                  onShow();
              }
              if (choice == Choice::readOnly) {
                  dialog->ReadOnlyBox().click();
              }
              (choice == Choice::yes ? dialog->YesButton() : dialog->NoButton()).click();
          }) {}

    // The answer to the next question; a test may change it.
    Choice choice;
    std::vector<Asked> asked;
    // Runs while a question shows, before it is answered.
    std::function<void()> onShow;

private:
    ModalAnswer answer_;
};

}  // namespace test_support
