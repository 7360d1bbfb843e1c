#pragma once

// Presses OK on a dialog as a user would, for tests of the program's dialogs: types texts into
// its edits, accepts it and reports whether it closed and the one message that refused it. The
// dialogs are made with no other top frame to disable while a message shows.

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ModalAnswer.h"
#include "tests/support/NoTopFrames.h"

namespace test_support {

// Whether the dialog closed, and the message that refused it (empty when none).
struct OkOutcome {
    bool accepted = false;
    std::string message;
};

inline OkOutcome PressOk(QDialog& dialog,
                         const std::vector<std::pair<QLineEdit*, const char*>>& texts) {
    for (const auto& [edit, text] : texts) {
        edit->setText(QString::fromUtf8(text));
    }
    dialog.setResult(QDialog::Rejected);
    MessageBoxAnswer answer(QMessageBox::Ok);
    dialog.accept();
    OkOutcome outcome;
    outcome.accepted = dialog.result() == QDialog::Accepted;
    if (!answer.shown.empty()) {
        outcome.message = answer.shown.back().text;
    }
    return outcome;
}

}  // namespace test_support
