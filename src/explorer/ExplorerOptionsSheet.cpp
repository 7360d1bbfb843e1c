/*
 * Lets the user edit the list's columns, the status bar field and the copy format in modal
 * property sheets. A sheet holds working copies of these values, and its pages refer to those
 * copies and change them at each click. The profile section and the settings are written by
 * Store(), which the two Show functions at the end call after the dialog closed with OK; otherwise
 * the copies are dropped with the sheet. DetailsFields does the work on the columns, while the
 * details page passes it row numbers and redraws both lists from the result.
 */
#include "explorer/ExplorerOptionsSheet.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/api/AppShell.h"
#include "explorer/model/ExplorerColumns.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/WindowDisable.h"
#include "sequencing/project/AssemblySettings.h"

using uikit::CWyvDialog;
using uikit::CWyvPropertyPage;
using uikit::CWyvPropertySheet;

using platform::qt::FromAnsi;
using platform::qt::ToAnsi;

namespace explorer {

namespace {

constexpr int kDetailsPage = 139;
constexpr int kStatusPage = 140;
constexpr int kCopyPage = 154;

// A row of -1 leaves the list without a current item. Refilling makes the list emit
// currentRowChanged, so a caller that listens to it has to block signals meanwhile.
void FillList(QListWidget* list, const std::vector<std::string>& items, int row) {
    list->clear();
    for (const std::string& item : items) {
        list->addItem(FromAnsi(item));
    }
    list->setCurrentRow(row);
}

// The status bar can show a contig's columns, so the object type is fixed and just the data kind
// varies.
std::vector<std::string> ContigColumnTitles(int dataKind) {
    std::vector<std::string> titles;
    GetExplorerColumns(objContig, dataKind, titles);
    return titles;
}

// Null while the application has no main frame; the ScopedWindowDisable that receives the result
// has to accept that.
QWidget* MainWindow(app::Application& application) {
    return application.MainFrame() != nullptr ? application.MainFrame()->Widget() : nullptr;
}

}  // namespace

// The page keeps a reference to the fields, so they have to outlive it. Widgets created here
// without a parent get one when they are put into the page's layouts.
DetailsOptionsPage::DetailsOptionsPage(DetailsFields& fields, QWidget* parent)
    : CWyvPropertyPage(kDetailsPage, QStringLiteral("Details View"), parent),
      fields_(fields),
      available_(new QListWidget),
      displayed_(new QListWidget),
      show_(new QPushButton(QStringLiteral(">>"))),
      hide_(new QPushButton(QStringLiteral("<<"))),
      up_(new QPushButton(QStringLiteral("Move &Up"))),
      down_(new QPushButton(QStringLiteral("Move &Down"))),
      left_(new QRadioButton(QStringLiteral("&Left"))),
      center_(new QRadioButton(QStringLiteral("&Center"))),
      right_(new QRadioButton(QStringLiteral("&Right"))),
      alignment_(new QButtonGroup(this)) {
    // The button ids are the alignment values handed to DetailsFields: left 0, right 1, center 2.
    // They differ from the order on screen, which is left, center, right.
    alignment_->addButton(left_, 0);
    alignment_->addButton(right_, 1);
    alignment_->addButton(center_, 2);
    auto* order = new QGroupBox(QStringLiteral("Order"));
    auto* orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(up_);
    orderLayout->addWidget(down_);
    auto* align = new QGroupBox(QStringLiteral("Alignment"));
    auto* alignLayout = new QVBoxLayout(align);
    alignLayout->addWidget(left_);
    alignLayout->addWidget(center_);
    alignLayout->addWidget(right_);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(show_);
    middle->addWidget(hide_);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(order);
    right->addWidget(align);
    right->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Available Fields:")), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Displayed Fields:")), 0, 2);
    layout->addWidget(available_, 1, 0);
    layout->addLayout(middle, 1, 1);
    layout->addWidget(displayed_, 1, 2);
    layout->addLayout(right, 1, 3);

    connect(show_, &QPushButton::clicked, this, [this] { OnShow(); });
    connect(hide_, &QPushButton::clicked, this, [this] { OnHide(); });
    connect(available_, &QListWidget::itemDoubleClicked, this, [this] { OnShow(); });
    connect(displayed_, &QListWidget::itemDoubleClicked, this, [this] { OnHide(); });
    // The row that MoveUp returns becomes the current one in the refilled list, so repeated clicks
    // go on from there. The selection among the available fields is dropped.
    connect(up_, &QPushButton::clicked, this,
            [this] { Fill(-1, fields_.MoveUp(displayed_->currentRow())); });
    connect(down_, &QPushButton::clicked, this,
            [this] { Fill(-1, fields_.MoveDown(displayed_->currentRow())); });
    connect(available_, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
    connect(displayed_, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
    // idClicked comes from the user's clicks and not from setChecked, so UpdateControls can set
    // the radios without writing an alignment back.
    connect(alignment_, &QButtonGroup::idClicked, this,
            [this](int id) { fields_.SetAlignment(displayed_->currentRow(), id); });
    Fill(-1, -1);
}

// Null for a value that has no button.
QRadioButton* DetailsOptionsPage::AlignmentRadio(int alignment) const {
    return qobject_cast<QRadioButton*>(alignment_->button(alignment));
}

// Redraws both lists from the model. Signals stay blocked until the end, as the handlers would
// otherwise run UpdateControls on half filled lists; one call after both are complete replaces
// them.
void DetailsOptionsPage::Fill(int availableRow, int displayedRow) {
    const QSignalBlocker a(available_);
    const QSignalBlocker d(displayed_);
    FillList(available_, fields_.Available(), availableRow);
    FillList(displayed_, fields_.Displayed(), displayedRow);
    UpdateControls();
}

// Derives the state of the buttons from the two current rows. With nothing selected the row is -1,
// and it is passed on as it is, so CanMoveUp, CanMoveDown and Alignment have to accept it.
void DetailsOptionsPage::UpdateControls() {
    const int row = displayed_->currentRow();
    const bool shownSelected = row >= 0;
    show_->setEnabled(available_->currentRow() >= 0);
    hide_->setEnabled(shownSelected);
    up_->setEnabled(fields_.CanMoveUp(row));
    down_->setEnabled(fields_.CanMoveDown(row));
    const int alignment = fields_.Alignment(row);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the radios are set. That allows all three to be clear when no field is selected; an
    // alignment of 2 checks the center one.
    alignment_->setExclusive(false);
    for (QAbstractButton* radio : alignment_->buttons()) {
        radio->setEnabled(shownSelected);
        radio->setChecked(alignment_->id(radio) == alignment);
    }
    alignment_->setExclusive(true);
}

// Passes the current displayed row along with the field to show. A negative result leaves the
// lists and their selections as they are; otherwise the returned row is selected among the
// displayed fields.
void DetailsOptionsPage::OnShow() {
    const int row = fields_.Show(available_->currentRow(), displayed_->currentRow());
    if (row >= 0) {
        Fill(-1, row);
    }
}

// After a field is hidden neither list has a selection, so hiding another one needs a new choice.
void DetailsOptionsPage::OnHide() {
    if (fields_.Hide(displayed_->currentRow()) >= 0) {
        Fill(-1, -1);
    }
}

// The chosen field is kept by name in the caller's string, which has to outlive the page. An empty
// name stands for the "1 item selected" text.
StatusOptionsPage::StatusOptionsPage(std::vector<std::string> fields, std::string& chosen,
                                     QWidget* parent)
    : CWyvPropertyPage(kStatusPage, QStringLiteral("Status Bar"), parent),
      fields_(std::move(fields)),
      chosen_(chosen),
      list_(new QListWidget),
      count_(new QRadioButton(QStringLiteral("\"1 item selected\""))),
      field_(new QRadioButton(QStringLiteral("The value of the item's field:"))) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral(
        "When a single item is selected in the list view, the status bar displays:")));
    layout->addWidget(count_);
    layout->addWidget(field_);
    layout->addWidget(list_);
    int selected = -1;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        list_->addItem(FromAnsi(fields_[i]));
        if (fields_[i] == chosen_) {
            selected = static_cast<int>(i);
        }
    }
    // A stored name that is not among the titles is cleared: with "Length" stored and the fields
    // "Name" and "Date", selected stays -1 and the count radio is checked. The caller's string
    // changes here already, before any click.
    if (selected < 0) {
        chosen_.clear();
    }
    list_->setCurrentRow(selected);
    (chosen_.empty() ? count_ : field_)->setChecked(true);
    // Connected after the initial row is set, so that setting it does not run Choose.
    connect(count_, &QRadioButton::clicked, this, [this] { Choose(-1); });
    // Choosing the field option starts with the first field. Without fields it passes -1, and
    // Choose puts the check back on the count radio.
    connect(field_, &QRadioButton::clicked, this, [this] { Choose(fields_.empty() ? -1 : 0); });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { Choose(row); });
}

// Both radios and the list end up here, so the list, the radios and the chosen name are set
// together. The blocker keeps setCurrentRow from calling Choose again. Row 1 of "Name" and
// "Length" stores "Length" and checks the field radio; row -1 stores an empty name and checks the
// count radio.
void StatusOptionsPage::Choose(int row) {
    const QSignalBlocker block(list_);
    list_->setCurrentRow(row);
    if (row < 0) {
        // Qt keeps the highlighted items apart from the current row, so the highlight is removed
        // as well.
        list_->clearSelection();
    }
    chosen_ = row >= 0 && row < static_cast<int>(fields_.size())
                  ? fields_[static_cast<std::size_t>(row)]
                  : std::string();
    (chosen_.empty() ? count_ : field_)->setChecked(true);
}

// The id of each button is the index of its choice, and a click writes that id straight into the
// caller's variable, which therefore has to outlive the page. A selection outside the choices
// leaves all buttons unchecked and is kept until the first click.
RadioOptionsPage::RadioOptionsPage(int templateId, const QString& caption,
                                   const QStringList& choices, int& selection, QWidget* parent)
    : CWyvPropertyPage(templateId, caption, parent), group_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < choices.size(); ++i) {
        auto* radio = new QRadioButton(choices[i]);
        group_->addButton(radio, i);
        radio->setChecked(i == selection);
        layout->addWidget(radio);
    }
    layout->addStretch();
    connect(group_, &QButtonGroup::idClicked, this, [&selection](int id) { selection = id; });
}

QRadioButton* RadioOptionsPage::Radio(int index) const {
    return qobject_cast<QRadioButton*>(group_->button(index));
}

ExplorerOptionsSheet::ExplorerOptionsSheet(ViewProfileSection& section, int dataKind,
                                           std::optional<int> copyFormat, QWidget* frame,
                                           int firstPage)
    : CWyvPropertySheet(QStringLiteral("Options"), frame, firstPage),
      section_(section),
      fields_(DetailsFields::FromProfile(section, dataKind)),
      statusField_(section.GetStatusFieldName()),
      details_(new DetailsOptionsPage(fields_)),
      status_(new StatusOptionsPage(ContigColumnTitles(dataKind), statusField_)) {
    AddPage(details_);
    AddPage(status_);
    // The copy page exists just when the caller passes a format; Store() tests copy_ to find out.
    // The three choices have to stay in the order that CopyPageSelection and
    // ExchangeFormatOfCopyPage count by, starting at 0 for GenBank.
    if (copyFormat) {
        copySelection_ = CopyPageSelection(*copyFormat);
        copy_ = new RadioOptionsPage(kCopyPage, QStringLiteral("Copy Fragment/Contig"),
                                     {QStringLiteral("GenBank file"), QStringLiteral("EMBL file"),
                                      QStringLiteral("FASTA file")},
                                     copySelection_);
        AddPage(copy_);
    }
    HideApplyButton();
}

// Writes the columns and the status field to the profile section. The copy format is returned
// instead, because it belongs to the application's settings; the result is empty when the page was
// not offered.
std::optional<int> ExplorerOptionsSheet::Store() {
    fields_.Store(section_);
    section_.SetStatusFieldName(statusField_);
    if (copy_ == nullptr) {
        return std::nullopt;
    }
    return ExchangeFormatOfCopyPage(copySelection_);
}

// Offers the same details page as the options sheet, on its own copy of the fields, without the
// status and copy pages.
ExplorerColumnsSheet::ExplorerColumnsSheet(ViewProfileSection& section, int dataKind,
                                           QWidget* frame)
    : CWyvPropertySheet(QStringLiteral("Columns"), frame),
      section_(section),
      fields_(DetailsFields::FromProfile(section, dataKind)),
      details_(new DetailsOptionsPage(fields_)) {
    AddPage(details_);
    HideApplyButton();
}

void ExplorerColumnsSheet::Store() {
    fields_.Store(section_);
}

// Returns true when the user confirmed with OK and the changes were stored. The section is created
// first and outlives the sheet, which keeps a reference to it.
bool ShowOptionsSheet(app::Application& application, int dataKind, std::int32_t setType,
                      bool offerCopyPage, QWidget* frame, int firstPage) {
    ViewProfileSection section(application.Profile(), dataKind, setType);
    CAssemblySettings& settings = application.AssemblySettings();
    std::optional<int> copyFormat;
    if (offerCopyPage) {
        copyFormat = settings.m_fragment_exchange_format;
    }
    ExplorerOptionsSheet sheet(section, dataKind, copyFormat, frame, firstPage);
    int result = 0;
    {
        // The inner block ends the disabling as soon as the dialog has closed, before anything is
        // stored.
        const platform::qt::ScopedWindowDisable disable(MainWindow(application));
        result = sheet.DoModal();
    }
    if (result != CWyvDialog::IdOk) {
        return false;
    }
    // The settings are saved just when the copy page was offered; the columns and the status field
    // went to the profile section inside Store().
    if (const std::optional<int> format = sheet.Store()) {
        settings.m_fragment_exchange_format = *format;
        application.SaveSettings();
    }
    return true;
}

// Returns true after OK, like ShowOptionsSheet, but touches just the profile section and leaves
// the application's settings alone.
bool ShowColumnsSheet(app::Application& application, int dataKind, std::int32_t setType,
                      QWidget* frame) {
    ViewProfileSection section(application.Profile(), dataKind, setType);
    ExplorerColumnsSheet sheet(section, dataKind, frame);
    if (sheet.DoModal() != CWyvDialog::IdOk) {
        return false;
    }
    sheet.Store();
    return true;
}

}  // namespace explorer
