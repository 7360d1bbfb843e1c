#pragma once

// The "Assembly setup" sheet: the thirteen assembly parameters on the pages "Contig assembly"
// and "Alignment", the description, and the buttons that load the values from an assembly setup
// file (".ysf") and save them to one. The sheet edits a copy of a settings block; the caller
// decides where the values go when the user ends it with OK (see AssemblyCommands.h).

#include <optional>
#include <string>

#include "explorer/model/AssemblySetup.h"
#include "uikit/WyvPropertySheet.h"
#include "uikit/model/FileDialog.h"

class QLineEdit;
class QPushButton;

namespace explorer {

// A page of the sheet: a label and an edit for each value of the page, top to bottom in the
// page's order. Every value starts at 0 until the sheet fills the page.
class CAssemblySetupPage : public uikit::CWyvPropertyPage {
public:
    CAssemblySetupPage(AssemblySetupPage page, int templateId, const QString& caption,
                       QWidget* parent = nullptr);

    // Shows the page's values of the block.
    void ShowValues(const CAssemblySettings& settings);

    // A value the page refused: its edit and the message the user is shown.
    struct Refusal {
        QLineEdit* edit;
        std::string message;
    };
    // Takes the page's values into the block, in the order of the block's members; at the first
    // value refused the block keeps the values taken before it and the refusal is answered.
    std::optional<Refusal> TakeValues(CAssemblySettings& settings) const;

    // The edit of a value by its control id; null when the page has none.
    QLineEdit* Edit(int controlId) const;

private:
    AssemblySetupPage page_;
};

// "Contig assembly" (170): 3' and 5' positions, cutoff score, jump increment, minimum identity
// and minimum overlap length.
class CCapContigAssemblyProperties final : public CAssemblySetupPage {
public:
    explicit CCapContigAssemblyProperties(QWidget* parent = nullptr);
};

// "Alignment" (168): the gap penalties and the scores of match, ambiguous match and mismatch.
class CCapAlignmentProperties final : public CAssemblySetupPage {
public:
    explicit CCapAlignmentProperties(QWidget* parent = nullptr);
};

class CAssemblyOptionsPropertySheet final : public uikit::CWyvPropertySheet {
public:
    static constexpr int IdLoad = 1038;
    static constexpr int IdSaveToFile = 1039;
    static constexpr int IdDescription = 1060;

    // A sheet with its two pages (Contig assembly first) whose file dialogs are `files`; saved
    // files take their exchange format, undo level and circular-warning flag from
    // `application`. Both must outlive the sheet.
    CAssemblyOptionsPropertySheet(const QString& caption, QWidget* parent,
                                  uikit::FileDialogService& files,
                                  const CAssemblySettings& application);

    // Shows the block's thirteen values and its description.
    void SetValues(const CAssemblySettings& settings);
    // The values as the sheet last took them from its controls: after OK, what the user chose.
    // The fields the sheet does not show are those SetValues was given.
    const CAssemblySettings& Values() const { return values_; }

    // Takes the description and every page's values from the controls; at the first value
    // refused its page comes forward, the user is told why and the edit gets the focus: false.
    bool TakeValues();

    // "&Load...": the values of a setup file the user picks are shown (only shown: OK takes
    // them). A file that cannot be read is reported and changes nothing.
    void OnLoad();
    // "&Save...": the values shown, once they pass their checks, are written to a setup file the
    // user picks. A file that cannot be written is reported; an old file stays as it was.
    void OnSaveToFile();

    CCapContigAssemblyProperties& ContigPage() const { return *contig_; }
    CCapAlignmentProperties& AlignmentPage() const { return *alignment_; }
    QLineEdit& DescriptionEdit() const { return *description_; }

protected:
    // OK ends the sheet only when every value passes its check.
    void accept() override;

private:
    void ReportError(const std::string& text);

    uikit::FileDialogService& files_;
    const CAssemblySettings& application_;
    CAssemblySettings values_;
    CCapContigAssemblyProperties* contig_;
    CCapAlignmentProperties* alignment_;
    QLineEdit* description_;
    QPushButton* load_;
    QPushButton* save_;
};

// The open and save dialogs of assembly setup files.
uikit::FileDialogRequest AssemblySetupFileRequest(uikit::FileDialogRequest::Mode mode);

}  // namespace explorer
