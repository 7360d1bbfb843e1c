#pragma once

// The explorer's "Options" sheet (the list's shown columns, the status-bar field and, for a
// fragment or contig, the file format of copied objects) and its "Columns" sheet (the shown
// columns alone). The pages edit lists of strings; the sheets store the choices in the view
// section of the profile ("View Local Fragments", ...) when the user presses OK.

#include <optional>
#include <string>
#include <vector>

#include "explorer/model/ViewOptions.h"
#include "uikit/WyvPropertySheet.h"

class QButtonGroup;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace app {
class Application;
}

namespace explorer {

// "Details View": the fields not shown and those shown, in order, with their alignment.
class DetailsOptionsPage : public uikit::CWyvPropertyPage {
public:
    explicit DetailsOptionsPage(DetailsFields& fields, QWidget* parent = nullptr);

    QListWidget* AvailableList() const { return available_; }
    QListWidget* DisplayedList() const { return displayed_; }
    QPushButton* ShowButton() const { return show_; }
    QPushButton* UpButton() const { return up_; }
    // The alignment radios: 0 "&Left", 1 "&Right", 2 "&Center".
    QRadioButton* AlignmentRadio(int alignment) const;

private:
    void Fill(int availableRow, int displayedRow);
    void UpdateControls();
    void OnShow();
    void OnHide();

    DetailsFields& fields_;
    QListWidget* available_;
    QListWidget* displayed_;
    QPushButton* show_;
    QPushButton* hide_;
    QPushButton* up_;
    QPushButton* down_;
    QRadioButton* left_;
    QRadioButton* center_;
    QRadioButton* right_;
    QButtonGroup* alignment_;
};

// "Status Bar": what the status bar shows for a single selected item.
class StatusOptionsPage : public uikit::CWyvPropertyPage {
public:
    StatusOptionsPage(std::vector<std::string> fields, std::string& chosen,
                      QWidget* parent = nullptr);

    QRadioButton* FieldRadio() const { return field_; }

private:
    void Choose(int row);

    std::vector<std::string> fields_;
    std::string& chosen_;
    QListWidget* list_;
    QRadioButton* count_;
    QRadioButton* field_;
};

// A page of one group of radio buttons; the selected button's index, -1 for none.
class RadioOptionsPage : public uikit::CWyvPropertyPage {
public:
    RadioOptionsPage(int templateId, const QString& caption, const QStringList& choices,
                     int& selection, QWidget* parent = nullptr);
    QRadioButton* Radio(int index) const;

private:
    QButtonGroup* group_;
};

// The "Options" sheet over a view section; the copy page is added when `copyFormat` is given
// (the application's fragment exchange format, 1 GenBank, 2 EMBL, 3 FASTA).
class ExplorerOptionsSheet : public uikit::CWyvPropertySheet {
public:
    ExplorerOptionsSheet(ViewProfileSection& section, int dataKind, std::optional<int> copyFormat,
                         QWidget* frame, int firstPage = 0);
    // Stores the choices in the section; the new exchange format when the copy page was shown.
    std::optional<int> Store();

    DetailsOptionsPage* Details() const { return details_; }
    StatusOptionsPage* Status() const { return status_; }
    RadioOptionsPage* Copy() const { return copy_; }

private:
    ViewProfileSection& section_;
    DetailsFields fields_;
    std::string statusField_;
    int copySelection_ = -1;
    DetailsOptionsPage* details_;
    StatusOptionsPage* status_;
    RadioOptionsPage* copy_ = nullptr;
};

// The "Columns" sheet: the Details page alone.
class ExplorerColumnsSheet : public uikit::CWyvPropertySheet {
public:
    ExplorerColumnsSheet(ViewProfileSection& section, int dataKind, QWidget* frame);
    void Store();
    DetailsOptionsPage* Details() const { return details_; }

private:
    ViewProfileSection& section_;
    DetailsFields fields_;
    DetailsOptionsPage* details_;
};

// "&Options...": runs the sheet over the view section of the kind and set type in the
// application's profile, with the main window disabled; with `offerCopyPage` (the object acted
// on is a fragment or contig) the copy page sets the application's exchange format, and the
// settings are saved. True on OK.
bool ShowOptionsSheet(app::Application& application, int dataKind, std::int32_t setType,
                      bool offerCopyPage, QWidget* frame, int firstPage = 0);
// "&Columns...": the Columns sheet; true on OK.
bool ShowColumnsSheet(app::Application& application, int dataKind, std::int32_t setType,
                      QWidget* frame);

}  // namespace explorer
