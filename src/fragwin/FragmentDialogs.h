#pragma once

// The small dialogs of the fragment window: Save As (a new fragment name, the project's
// fragments listed), Edit (name, description and comment of a fragment or contig), Set Caret
// Position and Set Selection (1-based positions, counted with or without gaps) and the circular
// selection warning. Each fills its controls from its members, checks what the user typed on OK
// (refusing it with the message of the failing check, the dialog staying open) and hands the
// values back in its members; the callers decide what they mean.

#include <cstdint>
#include <string>

#include "app/api/TWDialog.h"

class CIconTextListBox;
class CKySeqProject;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

class CFragmentSaveAsDialog : public CTWDialog {
public:
    static constexpr int kTemplateId = 180;

    // `project` (may be null) lists the fragments and must outlive the dialog.
    CFragmentSaveAsDialog(const CKySeqProject* project, const app::TopFrames& frames,
                          QWidget* parent = nullptr);

    // The proposed name before the run; the accepted name after OK.
    std::string m_new_name;

    // Lists the project's fragments, selecting the one named as the proposed name, and shows the
    // name; done by DoModal and by tests that show the dialog without a modal run.
    void OnInitDialog();
    int DoModal() override;
    void accept() override;

    CIconTextListBox* List() const { return list_; }
    QLineEdit* NameEdit() const { return name_; }

private:
    void OnSelChangeFragmentList();

    const CKySeqProject* project_;
    CIconTextListBox* list_;
    QLineEdit* name_;
};

class CEditFragDialog : public CTWDialog {
public:
    static constexpr int kTemplateId = 172;

    // `objectType` is the explorer type of the object edited (its name is checked as a rename
    // of that type in `project`, which may be null).
    CEditFragDialog(const CKySeqProject* project, std::int32_t objectType,
                    const app::TopFrames& frames, QWidget* parent = nullptr);

    std::string m_comment;
    std::string m_description;
    std::string m_name;

    void OnInitDialog();
    int DoModal() override;
    void accept() override;

    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* DescriptionEdit() const { return description_; }
    QPlainTextEdit* CommentEdit() const { return comment_; }

private:
    const CKySeqProject* project_;
    std::int32_t objectType_;
    std::string openingName_;
    QLineEdit* name_;
    QLineEdit* description_;
    QPlainTextEdit* comment_;
};

class CSetCaretPosDialog : public CTWDialog {
public:
    static constexpr int kTemplateId = 169;

    CSetCaretPosDialog(const app::TopFrames& frames, QWidget* parent = nullptr);

    std::int32_t m_position = 0;  // 1-based
    std::int32_t m_dont_count_gaps = 0;

    // The controls from the members (false) or the members from the controls, checked (true).
    bool UpdateData(bool saveAndValidate);
    int DoModal() override;
    void accept() override;

    QLineEdit* PositionEdit() const { return position_; }
    QCheckBox* GapsCheck() const { return gaps_; }

private:
    QLineEdit* position_;
    QCheckBox* gaps_;
};

class CSetSelectionDialog : public CTWDialog {
public:
    static constexpr int kTemplateId = 167;

    // `hideGapBox`: the box is hidden (its value still goes back unchanged).
    CSetSelectionDialog(bool hideGapBox, const app::TopFrames& frames, QWidget* parent = nullptr);

    std::int32_t m_from = 0;  // 1-based, in either order
    std::int32_t m_to = 0;
    std::int32_t m_dont_count_gaps = 0;

    bool UpdateData(bool saveAndValidate);
    int DoModal() override;
    void accept() override;

    QLineEdit* FromEdit() const { return from_; }
    QLineEdit* ToEdit() const { return to_; }
    QCheckBox* GapsCheck() const { return gaps_; }

private:
    QLineEdit* from_;
    QLineEdit* to_;
    QCheckBox* gaps_;
};

class CCircularWarningDialog : public CTWDialog {
public:
    static constexpr int kTemplateId = 185;

    CCircularWarningDialog(const app::TopFrames& frames, QWidget* parent = nullptr);

    // Read only when the dialog closed with OK.
    std::int32_t m_do_not_show_again = 0;

    void accept() override;
    QCheckBox* AgainCheck() const { return again_; }

private:
    QCheckBox* again_;
};
