/*
 * Asks for one value through a line edit, an editable combo box or a list, whichever the flags
 * pick. The constructor builds just one of the three and leaves the other two pointers null, and
 * the later code chooses its path by testing those pointers. The members are copied into the
 * control at the first show, so the caller sets them between construction and opening. On OK,
 * accept() runs Check() on the raw entry if a checking flag is set, then Exchange(), which reads
 * it into the members; a failure in either goes to Refuse() and keeps the dialog open.
 */
#include "uikit/EditNameDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "platform/NumberText.h"
#include "platform/qt/AnsiText.h"
#include "uikit/WyvMessages.h"
#include "uikit/WyvStrings.h"

using platform::qt::FromAnsi;
using platform::qt::ToAnsi;

namespace uikit {

namespace {

// The characters that Identifier and NoReservedChars refuse. Both messages in Check() spell them
// out as well and must follow a change here.
constexpr std::string_view kReserved = "$|\\{}\"";

// The first match wins, so List | WideEdit (0x140) gives 30215 and the width flag has no effect.
int TemplateFor(unsigned flags) {
    if ((flags & CEditNameDlg::List) != 0) {
        return CEditNameDlg::ListTemplate;
    }
    if ((flags & CEditNameDlg::DropDown) != 0) {
        return CEditNameDlg::DropDownTemplate;
    }
    if ((flags & CEditNameDlg::WideEdit) != 0) {
        return CEditNameDlg::WideEditTemplate;
    }
    return CEditNameDlg::EditTemplate;
}

std::string Trimmed(std::string text) {
    WyvTrimLeft(text);
    WyvTrimRight(text);
    return text;
}

// A double of the whole text in the C convention, white space around it allowed.
std::optional<double> ParseDouble(const std::string& text) {
    const std::string trimmed = Trimmed(text);
    const platform::NumberPrefix number = platform::ReadNumber(trimmed);
    // The number must take up the whole trimmed text, and infinities and NaN are refused.
    if (!number.Covers(trimmed) || !number.inRange || !std::isfinite(number.value)) {
        return std::nullopt;
    }
    return number.value;
}

// An integer of the whole text, white space around it allowed, a leading "+" too.
template <class T>
std::optional<T> ParseInteger(const std::string& text) {
    const std::string trimmed = Trimmed(text);
    std::string_view digits = trimmed;
    // std::from_chars takes no leading "+", so it is removed here. The character after it is
    // tested because "+-5" would otherwise go on as "-5".
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
            return std::nullopt;
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    if constexpr (std::is_unsigned_v<T>) {
        if (digits.front() == '-') {
            return std::nullopt;
        }
    }
    T value{};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // An overflow sets `ec`, and trailing text leaves `end` short: read as 32 unsigned bits,
    // "4294967296" fails the first test and "12x" the second.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// A size in the dialog units of the layouts, in pixels of the widget's font.
int HorizontalUnits(const QWidget& widget, int units) {
    // A horizontal unit is a quarter of the average character width: 175 units at 6 pixels a
    // character give 1050 / 4 = 262.
    return units * widget.fontMetrics().averageCharWidth() / 4;
}
int VerticalUnits(const QWidget& widget, int units) {
    // A vertical unit is an eighth of the font's height: 117 units at 16 pixels give 234.
    return units * widget.fontMetrics().height() / 8;
}

}  // namespace

CEditNameDlg::CEditNameDlg(std::optional<std::string> title, std::optional<std::string> prompt,
                           unsigned flags, QWidget* parent)
    : CWyvDialog(TemplateFor(flags), parent),
      title_(std::move(title)),
      prompt_(std::move(prompt)),
      flags_(flags) {
    const bool isList = TemplateId() == ListTemplate;
    setWindowTitle(isList ? QStringLiteral("Select") : QStringLiteral("<Edit what?>"));
    promptLabel_ =
        new QLabel(isList ? QStringLiteral("<what>:") : QStringLiteral("<which name?>:"), this);
    // Without this a prompt such as "<what>:" could be taken for markup.
    promptLabel_->setTextFormat(Qt::PlainText);

    QWidget* input = nullptr;
    switch (TemplateId()) {
        case ListTemplate:
            list_ = new QListWidget(this);
            list_->setMinimumSize(HorizontalUnits(*this, 175), VerticalUnits(*this, 117));
            connect(list_, &QListWidget::itemDoubleClicked, this, &CEditNameDlg::accept);
            input = list_;
            break;
        case DropDownTemplate:
            combo_ = new QComboBox(this);
            combo_->setEditable(true);
            // Enter in the edit part would otherwise add the typed text to the choices.
            combo_->setInsertPolicy(QComboBox::NoInsert);
            combo_->setMinimumWidth(HorizontalUnits(*this, 166));
            input = combo_;
            break;
        default:
            edit_ = new QLineEdit(this);
            edit_->setMinimumWidth(
                HorizontalUnits(*this, TemplateId() == WideEditTemplate ? 185 : 130));
            input = edit_;
            break;
    }
    input->setObjectName(QStringLiteral("input"));
    promptLabel_->setBuddy(input);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CEditNameDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CEditNameDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel_);
    layout->addWidget(input);
    layout->addWidget(buttons);
}

QWidget* CEditNameDlg::InputControl() const {
    if (edit_ != nullptr) {
        return edit_;
    }
    if (combo_ != nullptr) {
        return combo_;
    }
    return list_;
}

void CEditNameDlg::showEvent(QShowEvent* event) {
    // Later shows skip this: the choices have been handed over and cleared, and the control keeps
    // what the user entered.
    if (!initialized_) {
        initialized_ = true;
        Initialize();
    }
    CWyvDialog::showEvent(event);
}

void CEditNameDlg::Initialize() {
    if (title_) {
        setWindowTitle(FromAnsi(*title_));
    }
    if (prompt_) {
        WyvSetDlgItemText(promptLabel_, FromAnsi(*prompt_));
    }
    if (combo_ != nullptr) {
        for (const std::string& choice : m_choices) {
            combo_->addItem(FromAnsi(choice));
        }
        m_choices.clear();
        // The first item added to an empty combo box becomes its current text. Clearing it leaves
        // FillFromValue as the one source of a starting entry.
        combo_->setEditText(QString());
        if ((flags_ & FillFromValue) != 0) {
            FillFromMembers();
        }
        combo_->lineEdit()->selectAll();
        combo_->setFocus();
    } else if (list_ != nullptr) {
        for (const std::string& choice : m_choices) {
            list_->addItem(FromAnsi(choice));
        }
        m_choices.clear();
        if ((flags_ & FillFromValue) != 0) {
            FillFromMembers();
        }
        list_->setFocus();
    } else {
        edit_->setEchoMode((flags_ & Password) != 0 ? QLineEdit::Password : QLineEdit::Normal);
        if ((flags_ & FillFromValue) != 0) {
            FillFromMembers();
        }
        edit_->selectAll();
        edit_->setFocus();
    }
}

void CEditNameDlg::FillFromMembers() {
    if (list_ != nullptr) {
        // The entry equal to the value, case and all.
        const QString value = FromAnsi(m_value);
        // Of several equal entries the first is taken; without an equal one no row is selected
        // here.
        for (int i = 0; i < list_->count(); ++i) {
            if (list_->item(i)->text() == value) {
                list_->setCurrentRow(i);
                break;
            }
        }
        return;
    }
    // The exchange writes the double and the long (when asked) and then the unsigned or the
    // text into the control in turn: the last one is what shows.
    const QString text =
        (flags_ & AsDword) != 0 ? QString::number(m_valueDword) : FromAnsi(m_value);
    if (combo_ != nullptr) {
        combo_->setEditText(text);
    } else {
        edit_->setText(text);
    }
}

std::optional<std::string> CEditNameDlg::Entry() const {
    if (list_ != nullptr) {
        const QListWidgetItem* current = list_->currentItem();
        // A row can be current, for the keyboard, without being selected; that doesn't count as a
        // choice.
        if (current == nullptr || !current->isSelected()) {
            return std::nullopt;
        }
        return ToAnsi(current->text());
    }
    return ToAnsi(combo_ != nullptr ? combo_->currentText() : edit_->text());
}

bool CEditNameDlg::Check(const std::string& entry) {
    // Tested first, so a blank entry is refused without a message even when Identifier is set too.
    if ((flags_ & NotBlank) != 0 && Trimmed(entry).empty()) {
        return false;
    }
    if ((flags_ & Identifier) != 0) {
        const std::string trimmed = Trimmed(entry);
        if (trimmed.empty()) {
            WyvMessageBox("Identifier cannot be empty or consist only of whitespace characters.");
            return false;
        }
        // Refused instead of trimmed, because Exchange() stores the text as typed and the white
        // space would go into m_value.
        if (trimmed != entry) {
            WyvMessageBox("Identifier cannot start or end with whitespace characters");
            return false;
        }
        if (entry.find_first_of(kReserved) != std::string::npos) {
            WyvMessageBox(
                "Identifier cannot contain any of the following characters:\n   $|\\{}\"");
            return false;
        }
    }
    if ((flags_ & NoReservedChars) != 0 && entry.find_first_of(kReserved) != std::string::npos) {
        WyvMessageBox("String value cannot contain any of the following characters:\n   $|\\{}\"");
        return false;
    }
    return true;
}

bool CEditNameDlg::Exchange() {
    if (list_ != nullptr) {
        m_value = Entry().value_or(std::string());
        return true;
    }
    // Only the list can be without an entry, and it has returned above, so the optional holds a
    // value here.
    const std::string text = *Entry();
    // The numbers asked for are parsed in turn from the same text, and the first failure ends the
    // exchange: with AsDouble | AsLong, "2.5" is stored as the double and then refused as a long.
    if ((flags_ & AsDouble) != 0) {
        const auto value = ParseDouble(text);
        if (!value) {
            WyvMessageBox("Please enter a number.");
            return false;
        }
        m_valueDouble = *value;
    }
    if ((flags_ & AsLong) != 0) {
        const auto value = ParseInteger<std::int32_t>(text);
        if (!value) {
            WyvMessageBox("Please enter an integer.");
            return false;
        }
        m_valueLong = *value;
    }
    if ((flags_ & AsDword) != 0) {
        const auto value = ParseInteger<std::uint32_t>(text);
        if (!value) {
            WyvMessageBox("Please enter a positive integer.");
            return false;
        }
        m_valueDword = *value;
    } else {
        m_value = text;
    }
    return true;
}

void CEditNameDlg::Refuse() {
    // With the refused text selected, the next key typed replaces it.
    if (edit_ != nullptr) {
        edit_->selectAll();
    }
    InputControl()->setFocus();
}

void CEditNameDlg::accept() {
    // These flags are what keeps the dialog open, without a message, when a list has no selection.
    // With none of them Exchange() sets m_value to an empty string and OK goes through.
    if ((flags_ & (NotBlank | NoReservedChars | Identifier)) != 0) {
        const std::optional<std::string> entry = Entry();
        if (!entry) {
            return;
        }
        if (!Check(*entry)) {
            Refuse();
            return;
        }
    }
    if (!Exchange()) {
        Refuse();
        return;
    }
    CWyvDialog::accept();
}

}  // namespace uikit
