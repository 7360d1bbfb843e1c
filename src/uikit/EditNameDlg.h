#pragma once

// The kit's "enter a value" dialog: a prompt and one input control (an edit box, a password
// box, an editable drop-down list or a plain list, by the flags), with optional checks that the
// entry is not blank, is a valid identifier, or holds none of the characters the suite's text
// formats reserve. The entry can also be read as a number.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "uikit/WyvDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace uikit {

class CEditNameDlg : public CWyvDialog {
public:
    // The flags, combined.
    static constexpr unsigned NotBlank = 0x001;         // OK refuses a blank entry, silently
    static constexpr unsigned Password = 0x002;         // the edit box hides what is typed
    static constexpr unsigned AsDouble = 0x004;         // the entry is also read as a double
    static constexpr unsigned AsLong = 0x008;           // the entry is also read as a long
    static constexpr unsigned AsDword = 0x010;          // read as an unsigned, instead of text
    static constexpr unsigned FillFromValue = 0x020;    // the control starts with the value
    static constexpr unsigned WideEdit = 0x040;         // layout 30217, a wide edit box
    static constexpr unsigned DropDown = 0x080;         // layout 30216, an editable drop-down
    static constexpr unsigned List = 0x100;             // layout 30215, a list of the choices
    static constexpr unsigned NoReservedChars = 0x200;  // OK refuses $ | \ { } "
    static constexpr unsigned Identifier = 0x400;       // OK refuses what is no identifier

    // The layouts, by the flags: List, else DropDown, else WideEdit, else a narrow edit box.
    static constexpr int ListTemplate = 30215;
    static constexpr int DropDownTemplate = 30216;
    static constexpr int WideEditTemplate = 30217;
    static constexpr int EditTemplate = 30218;

    // A missing title or prompt keeps the layout's own ("Select" and "<what>:" for the list,
    // "<Edit what?>" and "<which name?>:" for the others).
    CEditNameDlg(std::optional<std::string> title, std::optional<std::string> prompt,
                 unsigned flags, QWidget* parent);

    // The entry (Windows-1252), also the choice of the list.
    std::string m_value;
    // The choices of the drop-down or list, filled by the caller before the dialog opens;
    // the dialog moves them into its control.
    std::vector<std::string> m_choices;
    double m_valueDouble = 0.0;
    std::int32_t m_valueLong = 0;
    std::uint32_t m_valueDword = 0;

    // The input control: a QLineEdit, an editable QComboBox or a QListWidget.
    QWidget* InputControl() const;

protected:
    void showEvent(QShowEvent* event) override;
    void accept() override;

private:
    void Initialize();
    void FillFromMembers();
    // The entry as OK checks it; nothing when the list has no selection.
    std::optional<std::string> Entry() const;
    bool Check(const std::string& entry);
    // Reads the control into the members; false, after telling the user, when it holds no
    // number where one is wanted.
    bool Exchange();
    void Refuse();

    std::optional<std::string> title_;
    std::optional<std::string> prompt_;
    unsigned flags_;
    bool initialized_ = false;
    QLabel* promptLabel_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QComboBox* combo_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace uikit
