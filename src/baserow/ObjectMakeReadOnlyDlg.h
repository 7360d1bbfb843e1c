#pragma once

// The question a base row asks before the first edit of a fragment that belongs to assemblies:
// "&Yes" edits, "&No" refuses, and the box "Make ... read-only" locks the answer. While the box
// is checked only "&No" can be chosen.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "baserow/model/RowEditHost.h"
#include "uikit/WyvDialog.h"

namespace baserow {

class CObjectMakeReadOnlyDlg : public uikit::CWyvDialog {
public:
    static constexpr int kTemplateId = 217;

    // `objectIsContig` puts "contig" into the box's text, else "fragment".
    CObjectMakeReadOnlyDlg(bool objectIsContig, const std::string& question, QWidget* parent);

    // The box's state once the dialog closed, by either button.
    bool GetMakeReadOnly() const { return m_make_read_only; }

    QString QuestionText() const { return m_question->text(); }
    QCheckBox& ReadOnlyBox() { return *m_read_only; }
    QPushButton& YesButton() { return *m_yes; }
    QPushButton& NoButton() { return *m_no; }

private:
    QLabel* m_question = nullptr;
    QCheckBox* m_read_only = nullptr;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
    bool m_make_read_only = false;
};

// Asks the assembly question with the dialog; what a host answers to RowEditHost's question.
AssemblyAnswer AskAssemblyQuestion(QWidget* parent, const std::string& question,
                                   const std::string& objectWord);

}  // namespace baserow
