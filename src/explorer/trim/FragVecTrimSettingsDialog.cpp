/*
 * Builds the dialog's widgets and keeps the number fields, the checked list and the editor in step
 * with one working copy of the settings. Changes made in the editor go straight into the entry it
 * refers to, while field texts and list checks stay in the widgets until TakeFields and TakeChecks
 * carry them over. Rows and entries are matched by index alone, so FillList rebuilds the rows
 * after entries are loaded, removed or rescanned, and closes the editor as it does so. On OK the
 * fields are taken first, because they can be refused, then the checks; the positions are rebuilt
 * and the dialog ends.
 */
#include "explorer/trim/FragVecTrimSettingsDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "explorer/model/DialogIntegers.h"
#include "explorer/model/PolylinkerSites.h"
#include "explorer/model/TrimSettingsForms.h"
#include "explorer/trim/PolylinkerEditor.h"
#include "explorer/trim/SetupFiles.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/ShownFileName.h"
#include "sequencing/trim/ContaminationDesc.h"
#include "uikit/model/FileDialog.h"

using app::CTWDialog;

using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;

namespace explorer {

namespace {

// A filter is a chain of description and pattern pairs parted by bars and ended by two bars; the
// first pair is the setup files, the second every file.
constexpr char kSetupFilter[] =
    "Fragment Vector Trimmer Setup Files (*.vsf)|*.vsf|All Files (*.*)|*.*||";
constexpr char kEnzymeFilter[] = "Rebase Vector Database Files (*.dat)|*.dat|All Files (*.*)|*.*||";
constexpr char kHint[] =
    "Select a polylinker from the list to work with it here.\n\nTo add a polylinker to the list, "
    "open the\ncorresponding molecule in Orrinvale,\nselect the polylinker sequence and choose\n"
    "the Send To | Polylinker to Tarnwickglade\ncommand from the Tools menu";
constexpr char kListTip[] =
    "To add a polylinker to the list,\nopen the corresponding molecule in Orrinvale,\nselect the "
    "polylinker sequence and choose\nthe Send To | Polylinker to Tarnwickglade command\nfrom the "
    "Tools menu";
// The least size of the editor's place.
constexpr int kEditorWidth = 420;
constexpr int kEditorHeight = 220;

// The width of the editor that shows whole rows of a vector's bases, with their numbers.
int WholeRowsWidth() {
    // Measures a throwaway viewer over exactly one full row of bases instead of computing the
    // width. The entry is declared before the viewer, which holds a reference to it, and so is
    // destroyed after it.
    CContaminationDesc rows;
    rows.m_sequence.assign(CPolyLinkerCtrl::kBasesPerRibbon, 'A');
    rows.m_length = static_cast<std::int32_t>(rows.m_sequence.size());
    CPolyLinkerCtrl measured(rows);
    // A measured 380 still gives 420, while a measured 610 gives 610.
    return std::max(kEditorWidth, measured.WholeRibbonWidth());
}

// The vector's name as the list shows it: its file's own name where it has a file, else its name
// as the program's text.
QString ShownName(const CContaminationDesc& entry) {
    if (entry.GetFile().empty()) {
        return platform::qt::FromAnsi(entry.m_name);
    }
    // The stem drops both folder and extension, so a file "vectors/abc.seq" is listed as "abc".
    return platform::qt::ShownFileName(std::filesystem::path(entry.GetFile()).stem().string());
}

// The control number doubles as the object name, so button 1148 can be looked up as "1148".
QPushButton* Button(QWidget* parent, int id, const char* text) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::number(id));
    return button;
}

}  // namespace

// Leaves the fields and the list empty: SetSettings fills them, and it must be called before the
// dialog is of use.
FragVecTrimSettingsDialog::FragVecTrimSettingsDialog(const app::TopFrames& frames,
                                                     FileDialogService& files,
                                                     platform::Profile& profile, QWidget* parent)
    : CTWDialog(kTemplateId, frames, parent), m_files(files), m_profile(profile) {
    setWindowTitle(QStringLiteral("Fragment Vector Contamination Trimming Settings"));
    auto* column = new QVBoxLayout(this);

    auto* common = new QGroupBox(QStringLiteral("Common settings"), this);
    auto* form = new QFormLayout(common);
    for (const VectorTrimField& field : VectorTrimFields()) {
        auto* edit = new QLineEdit(common);
        edit->setObjectName(QString::number(field.controlId));
        // SetSettings and TakeFields index this map with the same field table and use the pointer
        // unchecked, so every field of the table needs its edit stored here.
        m_edits[field.controlId] = edit;
        auto* label = new QLabel(QString::fromLatin1(field.before), common);
        label->setBuddy(edit);
        // A field with no text after it takes the form row alone; otherwise the edit and the
        // trailing text share the row.
        if (*field.after == '\0') {
            form->addRow(label, edit);
        } else {
            auto* row = new QHBoxLayout;
            row->addWidget(edit);
            row->addWidget(new QLabel(QString::fromLatin1(field.after), common));
            form->addRow(label, row);
        }
    }
    column->addWidget(common);

    auto* listHead = new QHBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("Pol&ylinker List:"), this);
    listHead->addWidget(listLabel);
    m_autoRefresh = new QCheckBox(QStringLiteral("(A&uto-refresh)"), this);
    m_autoRefresh->setObjectName(QStringLiteral("1159"));
    // Checked before the signal is connected: the toggle would otherwise run Rescan while the list
    // is not yet created.
    m_autoRefresh->setChecked(true);
    connect(m_autoRefresh, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            Rescan();
        }
    });
    listHead->addWidget(m_autoRefresh);
    listHead->addStretch(1);
    column->addLayout(listHead);

    auto* middle = new QHBoxLayout;
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1143"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setToolTip(QString::fromLatin1(kListTip));
    listLabel->setBuddy(m_list);
    // The editor follows the current row, not the selection. With three rows selected one vector
    // is edited, while adding enzyme sites and removing polylinkers work on all three.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OpenEditor(); });
    middle->addWidget(m_list, 1);

    // The editor of the selected vector takes the hint's place.
    m_editorPlace = new QVBoxLayout;
    m_hint = new QLabel(QString::fromLatin1(kHint), this);
    m_hint->setObjectName(QStringLiteral("1132"));
    m_hint->setWordWrap(true);
    // The dialog opens wide enough for the editor to show whole rows.
    m_hint->setMinimumSize(WholeRowsWidth(), kEditorHeight);
    m_hint->setAlignment(Qt::AlignCenter);
    m_editorPlace->addWidget(m_hint, 1);
    middle->addLayout(m_editorPlace, 2);
    column->addLayout(middle, 1);

    auto* siteButtons = new QHBoxLayout;
    const struct {
        int id;
        const char* text;
        void (FragVecTrimSettingsDialog::*action)();
    } kButtons[] = {
        {1148, "Add &Insertion Point", &FragVecTrimSettingsDialog::AddInsertionPoint},
        {1149, "Remo&ve Insertion Point", &FragVecTrimSettingsDialog::RemoveInsertionPoint},
        {1150, "S&elect All", &FragVecTrimSettingsDialog::SelectAllSites},
        {1151, "Remove Sele&cted", &FragVecTrimSettingsDialog::RemoveSelectedSites},
        {1152, "Add &REN sites...", &FragVecTrimSettingsDialog::AddEnzymeSites},
        {1134, "Remove Polylinker(s)...", &FragVecTrimSettingsDialog::RemovePolylinkers},
        {1141, "&Load settings from file...", &FragVecTrimSettingsDialog::LoadSettings},
        {1142, "&Save settings to file...", &FragVecTrimSettingsDialog::SaveSettings},
    };
    auto* fileButtons = new QHBoxLayout;
    // Numbers 1148 to 1152 work on sites and go into the upper row; 1134, 1141 and 1142 go into
    // the lower one.
    for (const auto& b : kButtons) {
        QPushButton* button = Button(this, b.id, b.text);
        // The method pointer is copied into the lambda because the table is local to the
        // constructor and is gone when a button is clicked.
        connect(button, &QPushButton::clicked, this,
                [this, action = b.action] { (this->*action)(); });
        (b.id >= 1148 && b.id <= 1152 ? siteButtons : fileButtons)->addWidget(button);
    }
    column->addLayout(siteButtons);
    column->addLayout(fileButtons);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &FragVecTrimSettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FragVecTrimSettingsDialog::reject);
    column->addWidget(buttons);
}

FragVecTrimSettingsDialog::~FragVecTrimSettingsDialog() {
    // Left to the base class, the child widgets would be deleted after the members, and the editor
    // would for a while refer to an entry of destroyed settings.
    delete m_editor;
}

// An unknown number gives null, and looking it up adds nothing to the map.
QLineEdit* FragVecTrimSettingsDialog::Edit(int controlId) const {
    const auto it = m_edits.find(controlId);
    return it == m_edits.end() ? nullptr : it->second;
}

void FragVecTrimSettingsDialog::SetSettings(const CFragVecTimSettings& settings) {
    // The editor works on an entry of the settings replaced here.
    CloseEditor();
    m_settings = settings;
    for (const VectorTrimField& field : VectorTrimFields()) {
        // Each table row names its setting by a pointer to member, so one loop serves all fields;
        // TakeFields writes back through the same pointer.
        m_edits[field.controlId]->setText(QString::number(m_settings.*field.member));
    }
    FillList();
}

void FragVecTrimSettingsDialog::FillList() {
    // Closed explicitly, since the signals blocked below would not reach OpenEditor. After a
    // refill the hint is shown until a row becomes current again.
    CloseEditor();
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    // Rows are added in the order of the entries, one for each, which is what lets EntryOf and
    // TakeChecks use the row number as the index.
    for (std::size_t i = 0; i < m_settings.GetContaminationCount(); ++i) {
        const CContaminationDesc& entry = m_settings.GetContamination(i);
        auto* item = new QListWidgetItem(ShownName(entry), m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // From here on the check lives in the item: a click on it does not touch the entry until
        // TakeChecks runs.
        item->setCheckState(entry.IsUsed() ? Qt::Checked : Qt::Unchecked);
    }
}

// The pointer leads into the working settings, so it must not be kept across a change of their
// entries.
CContaminationDesc* FragVecTrimSettingsDialog::Current() {
    const std::optional<std::size_t> index = EntryOf(m_list->currentItem());
    return index ? &m_settings.GetContamination(*index) : nullptr;
}

std::optional<std::size_t> FragVecTrimSettingsDialog::EntryOf(const QListWidgetItem* item) const {
    // The list holds the entries in their order: a name may stand for two of them.
    const int row = item != nullptr ? m_list->row(item) : -1;
    // A missing item counts as row -1. The upper bound matters when rows and entries differ: with
    // two entries left, row 2 stands for none.
    if (row < 0 || static_cast<std::size_t>(row) >= m_settings.GetContaminationCount()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

// May be called with no editor open. Deleting the widget also takes it out of the layout, and the
// null pointer tells the button methods that there is nothing to act on.
void FragVecTrimSettingsDialog::CloseEditor() {
    if (m_editor != nullptr) {
        delete m_editor;
        m_editor = nullptr;
    }
    m_hint->show();
}

// Runs on each change of the current row. The old editor goes first, so at most one exists, and
// without a current entry the hint is what remains.
void FragVecTrimSettingsDialog::OpenEditor() {
    CloseEditor();
    CContaminationDesc* entry = Current();
    if (entry == nullptr) {
        return;
    }
    m_editor = new CVecMolSeqManager(*entry, this);
    m_editor->setObjectName(QStringLiteral("polylinker"));
    m_editor->setMinimumSize(std::max(kEditorWidth, m_editor->WholeRibbonWidth()), kEditorHeight);
    // The editor's own popup command asks for its file through this callback. Capturing the dialog
    // is sound because the dialog's destructor deletes the editor.
    m_editor->SetEnzymeListRequest([this] { return AskEnzymeList(); });
    m_hint->hide();
    m_editorPlace->addWidget(m_editor, 1);
    m_editor->show();
}

// Shared by the dialog's button and the editor's popup command; the file dialog is given the
// settings' folder.
std::optional<std::string> FragVecTrimSettingsDialog::AskEnzymeList() {
    const std::optional<FileDialogChoice> choice = m_files.Run(
        SetupFileRequest(FileDialogRequest::open, kEnzymeFilter, "dat", m_settings.GetFolder()));
    if (!choice) {
        return std::nullopt;
    }
    return choice->path;
}

void FragVecTrimSettingsDialog::AddInsertionPoint() {
    if (m_editor != nullptr) {
        m_editor->AddInsertionPoint(m_editor->GetCaretPosition());
    }
}

void FragVecTrimSettingsDialog::RemoveInsertionPoint() {
    if (m_editor != nullptr) {
        m_editor->RemoveInsertionPoint(m_editor->GetCaretPosition());
    }
}

void FragVecTrimSettingsDialog::SelectAllSites() {
    if (m_editor != nullptr) {
        m_editor->SelectAllSites();
    }
}

void FragVecTrimSettingsDialog::RemoveSelectedSites() {
    if (m_editor != nullptr) {
        m_editor->RemoveSelectedSites();
    }
}

// Adds the sites to every selected vector, whereas the editor's popup command adds them to the
// edited one alone.
void FragVecTrimSettingsDialog::AddEnzymeSites() {
    const std::optional<std::string> path = AskEnzymeList();
    if (!path) {
        return;
    }
    for (const QListWidgetItem* item : m_list->selectedItems()) {
        if (const std::optional<std::size_t> index = EntryOf(item)) {
            m_settings.GetContamination(*index).AddEnzymeSites(*path);
        }
    }
    // The edited entry may be among those just changed without the editor's knowledge, so it is
    // shown again with the caret kept.
    if (m_editor != nullptr) {
        m_editor->Refresh(m_editor->GetCaretPosition());
    }
}

void FragVecTrimSettingsDialog::RemovePolylinkers() {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const platform::MessageAnswer answer =
        MessageBox("Are you sure you want to delete the selected item(s)?", "Confirm Removal",
                   {platform::MessageButtons::YesNo, platform::MessageIcon::Question});
    if (answer != platform::MessageAnswer::Yes) {
        return;
    }
    // The checks are taken while rows and entries still match; FillList redraws them from the
    // entries and would lose any that were changed but not taken. The editor is closed before its
    // entry can be deleted.
    TakeChecks();
    CloseEditor();
    // The last first, so that the entries before each keep their places.
    std::vector<std::size_t> entries;
    for (const QListWidgetItem* item : selected) {
        if (const std::optional<std::size_t> index = EntryOf(item)) {
            entries.push_back(*index);
        }
    }
    // Sorting through reverse iterators gives descending order: 1, 4, 2 becomes 4, 2, 1. Deleting
    // entry 1 first would turn the old entry 4 into entry 3.
    std::sort(entries.rbegin(), entries.rend());
    for (const std::size_t index : entries) {
        m_settings.DeleteContaminationFile(index);
    }
    FillList();
}

void FragVecTrimSettingsDialog::LoadSettings() {
    const std::optional<FileDialogChoice> choice = m_files.Run(
        SetupFileRequest(FileDialogRequest::open, kSetupFilter, "vsf", m_settings.GetFolder()));
    if (!choice) {
        return;
    }
    // The file is read into a copy, and SetSettings runs only when the action reports success, so
    // a failed read leaves the working settings and the widgets as they were.
    CFragVecTimSettings loaded(m_settings);
    if (RunSetupFileAction(*this, "read from", choice->path,
                           [&] { loaded.ReadFile(choice->path); })) {
        SetSettings(loaded);
    }
}

void FragVecTrimSettingsDialog::SaveSettings() {
    // The fields come before the file dialog, so a refused value stops the save before a file name
    // is asked for.
    if (!TakeFields()) {
        return;
    }
    const std::optional<FileDialogChoice> choice = m_files.Run(
        SetupFileRequest(FileDialogRequest::save, kSetupFilter, "vsf", m_settings.GetFolder()));
    if (!choice) {
        return;
    }
    TakeChecks();
    RunSetupFileAction(*this, "written to", choice->path,
                       [&] { m_settings.WriteFile(choice->path); });
}

// Takes the checks first because a refill redraws them from the entries. When the rescan returns
// false the list is left alone, and with it the selection and the open editor.
void FragVecTrimSettingsDialog::Rescan() {
    TakeChecks();
    if (m_settings.RescanContaminationFiles(m_profile)) {
        FillList();
    }
}

// Qt sends the activation change both when a window gains and when it loses activation; the
// isActiveWindow test keeps the rescan to the first case.
void FragVecTrimSettingsDialog::changeEvent(QEvent* event) {
    CTWDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        m_autoRefresh->isChecked()) {
        Rescan();
    }
}

// Stops at the first value that cannot be taken. Fields before it are already written to the
// working settings: if the third is refused, the first two have their new values.
bool FragVecTrimSettingsDialog::TakeFields() {
    for (const VectorTrimField& field : VectorTrimFields()) {
        QLineEdit* edit = m_edits[field.controlId];
        const platform::Result<std::int32_t> value = TakeDialogInteger(edit->text().toStdString());
        if (!value) {
            MessageBox(value.reason(), std::nullopt, {});
            // Focus and selection are put on the refused text so that typing replaces it.
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        m_settings.*field.member = value.value();
    }
    return true;
}

// Copies the row checks into the entries of the same index; rows beyond the last entry are passed
// over.
void FragVecTrimSettingsDialog::TakeChecks() {
    for (int row = 0; row < m_list->count(); ++row) {
        if (static_cast<std::size_t>(row) < m_settings.GetContaminationCount()) {
            m_settings.GetContamination(static_cast<std::size_t>(row))
                .SetUsed(m_list->item(row)->checkState() == Qt::Checked);
        }
    }
}

void FragVecTrimSettingsDialog::accept() {
    if (!TakeFields()) {
        return;
    }
    TakeChecks();
    // Runs after all edits and checks are in, for unchecked vectors as well as checked ones, and
    // before the base class ends the dialog and the caller reads the settings.
    for (std::size_t i = 0; i < m_settings.GetContaminationCount(); ++i) {
        m_settings.GetContamination(i).RebuildPositions();
    }
    CTWDialog::accept();
}

}  // namespace explorer
