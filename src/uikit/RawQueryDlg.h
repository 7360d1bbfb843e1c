#pragma once

// Asks whether data that matched no known format is imported as a raw DNA/RNA or a raw protein
// sequence: for a named file ("Import") or for the clipboard ("Clipboard"). A caller that can
// import only one kind presets it, which locks the choice; after "Import" the choice is the kind
// the user picked, never another.

#include <optional>
#include <string>

#include "uikit/WyvDialog.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace uikit {

// The kinds of raw sequence the dialog offers.
enum class RawKind { None = 0, Nucleotide = 1, Protein = 2 };

class CRawQueryDlg : public CWyvDialog {
public:
    static constexpr int FileTemplateId = 3300;
    static constexpr int ClipboardTemplateId = 3301;

    // With a file name (Windows-1252) the dialog names the file; without, it asks about the
    // clipboard.
    CRawQueryDlg(std::optional<std::string> fileName, QWidget* parent);

    // Preselects the kind and locks it (before the dialog runs).
    void LimitTo(RawKind kind) { m_nChoice = static_cast<int>(kind); }
    RawKind Choice() const { return static_cast<RawKind>(m_nChoice); }

    // The file name, empty when none.
    std::string m_strFileName;
    // 0 none, 1 DNA/RNA, 2 protein; set before the run to preselect and lock it.
    int m_nChoice = 0;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateChoice();

    bool initialised_ = false;
    QLabel* file_ = nullptr;
    QRadioButton* nucleotide_;
    QRadioButton* protein_;
    QPushButton* ok_;
};

// Runs the dialog for the file (none: the clipboard) owned by `parent`: the kind chosen, or
// nothing when the user cancelled. With `only`, that kind is the one choice.
std::optional<RawKind> WyvAskRawImport(std::optional<std::string> fileName, QWidget* parent,
                                       std::optional<RawKind> only);

}  // namespace uikit
