#pragma once

// The small dialogs on a fragment or contig: Save As (a new fragment name, the project's
// fragments listed), Edit (name, description and comment of a fragment or contig; the contig
// window edits its contig with it too) and the fragment window's circular selection warning (the
// position dialogs are in seqdialogs/PositionDialogs.h). Each
// fills its controls from its members, checks what the user typed on OK (refusing it with the
// message of the failing check, the dialog staying open) and hands the values back in its members;
// the callers decide what they mean.

#include <cstdint>
#include <optional>
#include <string>

#include "app/api/TWDialog.h"
#include "seqdialogs/model/FragmentProperties.h"

namespace uikit {
class CIconTextListBox;
}  // namespace uikit
class CKySeqProject;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace seqdialogs {

class CFragmentSaveAsDialog : public app::CTWDialog {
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

    uikit::CIconTextListBox* List() const { return list_; }
    QLineEdit* NameEdit() const { return name_; }

private:
    void OnSelChangeFragmentList();

    const CKySeqProject* project_;
    uikit::CIconTextListBox* list_;
    QLineEdit* name_;
};

class CEditFragDialog : public app::CTWDialog {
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

// The Edit dialog asked modally over `parent`, filled from the properties of an object of
// `objectType` (its name checked as in CEditFragDialog): the properties the user accepted,
// nothing on Cancel.
std::optional<FragmentProperties> AskProperties(const CKySeqProject* project,
                                                std::int32_t objectType,
                                                const FragmentProperties& current,
                                                const app::TopFrames& frames,
                                                QWidget* parent = nullptr);

class CCircularWarningDialog : public app::CTWDialog {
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

}  // namespace seqdialogs
