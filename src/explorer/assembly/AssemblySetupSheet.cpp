/*
 * Lays out the setup pages and sheet, and moves values between the edits, a working settings block
 * and setup files. The table from AssemblySetupFields drives the layout, the showing and the
 * taking, so a page needs no code for a single value. The working block values_ changes only in
 * SetValues and in a TakeValues that succeeds as a whole. OK and Save both go through TakeValues
 * first, while Load fills the edits and leaves values_ alone.
 */
#include "explorer/assembly/AssemblySetupSheet.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "platform/qt/AnsiText.h"
#include "uikit/WyvMessages.h"

using uikit::CWyvPropertyPage;
using uikit::CWyvPropertySheet;
using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;
using uikit::SplitFileDialogFilter;

using platform::qt::FromAnsi;
using platform::qt::ToAnsi;

namespace explorer {

namespace {

// The object name is the one link between a field and its edit: control id 12 gives "edit12". The
// constructor names edits with it and Edit looks them up with it, so both must keep using this
// function.
QString EditName(int controlId) {
    return QStringLiteral("edit%1").arg(controlId);
}

// The page's fields in the order they stand on it.
std::vector<const AssemblySetupField*> FieldsByRow(AssemblySetupPage page) {
    std::vector<const AssemblySetupField*> fields;
    for (const AssemblySetupField& field : AssemblySetupFields()) {
        if (field.page == page) {
            fields.push_back(&field);
        }
    }
    // Row numbers only rank the fields and may have gaps, as the constructor counts grid rows
    // itself. Rows 2, 5 and 9 land in grid rows 0, 1 and 2. Rows should differ within a page,
    // since std::sort keeps no order between equal ones.
    std::sort(fields.begin(), fields.end(),
              [](const auto* a, const auto* b) { return a->row < b->row; });
    return fields;
}

}  // namespace

// --- Pages ---------------------------------------------------------------------------------

CAssemblySetupPage::CAssemblySetupPage(AssemblySetupPage page, int templateId,
                                       const QString& caption, QWidget* parent)
    : CWyvPropertyPage(templateId, caption, parent), page_(page) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const AssemblySetupField* field : FieldsByRow(page)) {
        auto* label = new QLabel(FromAnsi(field->label), this);
        auto* edit = new QLineEdit(QStringLiteral("0"), this);
        edit->setObjectName(EditName(field->controlId));
        edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * 12);
        // The buddy lets a mnemonic in the label move the focus to the edit.
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    // After the loop row is one past the last field, so this empty row takes the spare height and
    // the fields stay together at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(0, 1);
}

void CAssemblySetupPage::ShowValues(const CAssemblySettings& settings) {
    for (const AssemblySetupField& field : AssemblySetupFields()) {
        if (field.page == page_) {
            // The result of Edit is used unchecked: the constructor made an edit for each table
            // field of this same page.
            Edit(field.controlId)->setText(FromAnsi(FormatAssemblySetupValue(field, settings)));
        }
    }
}

std::optional<CAssemblySetupPage::Refusal> CAssemblySetupPage::TakeValues(
    CAssemblySettings& settings) const {
    // This walks the table, not the rows on screen, so with several bad values the one refused is
    // the first in table order.
    for (const AssemblySetupField& field : AssemblySetupFields()) {
        if (field.page != page_) {
            continue;
        }
        QLineEdit* edit = Edit(field.controlId);
        const platform::Status taken =
            TakeAssemblySetupValue(field, ToAnsi(edit->text()), settings);
        if (!taken) {
            return Refusal{edit, taken.reason()};
        }
    }
    return std::nullopt;
}

QLineEdit* CAssemblySetupPage::Edit(int controlId) const {
    return findChild<QLineEdit*>(EditName(controlId));
}

CCapContigAssemblyProperties::CCapContigAssemblyProperties(QWidget* parent)
    : CAssemblySetupPage(AssemblySetupPage::contigAssembly, 170, QStringLiteral("Contig assembly"),
                         parent) {}

CCapAlignmentProperties::CCapAlignmentProperties(QWidget* parent)
    : CAssemblySetupPage(AssemblySetupPage::alignment, 168, QStringLiteral("Alignment"), parent) {}

// --- The sheet -----------------------------------------------------------------------------

CAssemblyOptionsPropertySheet::CAssemblyOptionsPropertySheet(const QString& caption,
                                                             QWidget* parent,
                                                             FileDialogService& files,
                                                             const CAssemblySettings& application)
    : CWyvPropertySheet(caption, parent),
      files_(files),
      application_(application),
      values_(application) {
    contig_ = new CCapContigAssemblyProperties;
    alignment_ = new CCapAlignmentProperties;
    AddPage(contig_);
    AddPage(alignment_);

    load_ = new QPushButton(QStringLiteral("&Load..."), this);
    load_->setObjectName(QStringLiteral("load"));
    save_ = new QPushButton(QStringLiteral("&Save..."), this);
    save_->setObjectName(QStringLiteral("save"));
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("description"));
    auto* label = new QLabel(QStringLiteral("Description:"), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(description_);
    QObject::connect(load_, &QPushButton::clicked, this, [this] { OnLoad(); });
    QObject::connect(save_, &QPushButton::clicked, this, [this] { OnSaveToFile(); });

    // The description takes a row of its own above OK, Cancel, Apply and Help; Load and Save
    // stand at the start of their row.
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(description_, 1);
    // The base sheet's last layout item is taken to be its button row. If it is not a box layout,
    // Load and Save are not inserted there, but the description row still is.
    if (auto* column = qobject_cast<QBoxLayout*>(layout())) {
        QLayoutItem* last = column->count() > 0 ? column->itemAt(column->count() - 1) : nullptr;
        if (auto* buttons = last != nullptr ? qobject_cast<QBoxLayout*>(last->layout()) : nullptr) {
            buttons->insertWidget(0, load_);
            buttons->insertWidget(1, save_);
        }
        // Inserting at the last index pushes the button row down: with the pages at 0 and the
        // buttons at 1, the description becomes 1 and the buttons 2. In an empty column the index
        // is -1, which Qt treats as the end.
        column->insertLayout(column->count() - 1, row);
    }
    // This must come after the pages and the description edit are made, because it writes into
    // them.
    SetValues(application);
}

void CAssemblyOptionsPropertySheet::SetValues(const CAssemblySettings& settings) {
    // The whole block is kept, not just what is shown, because TakeValues starts from it and so
    // carries the other fields through.
    values_ = settings;
    contig_->ShowValues(settings);
    alignment_->ShowValues(settings);
    description_->setText(FromAnsi(settings.m_description));
}

bool CAssemblyOptionsPropertySheet::TakeValues() {
    // The pages write into a copy because a refusal can come after some values were already
    // stored. If the second page refuses, the first page's values are dropped with the copy and
    // values_ is unchanged.
    CAssemblySettings taken = values_;
    taken.m_description = ToAnsi(description_->text());
    for (CAssemblySetupPage* page : {static_cast<CAssemblySetupPage*>(contig_),
                                     static_cast<CAssemblySetupPage*>(alignment_)}) {
        if (const auto refusal = page->TakeValues(taken)) {
            // SetActivePage wants an index, so the page is looked up by pointer. It comes forward
            // before the message, so that the user sees the page the message is about.
            for (int i = 0; i < GetPageCount(); ++i) {
                if (GetPage(i) == page) {
                    SetActivePage(i);
                }
            }
            platform::MessageBoxType type;
            type.icon = platform::MessageIcon::Exclamation;
            MessageBox(refusal->message, std::nullopt, type);
            // The focus is set after the message box closes, since the box holds it while open;
            // selecting the text lets the user type straight over the refused value.
            refusal->edit->setFocus();
            refusal->edit->selectAll();
            return false;
        }
    }
    values_ = taken;
    return true;
}

void CAssemblyOptionsPropertySheet::accept() {
    // The base closes the sheet only after values_ has been filled, so a caller reading Values()
    // after OK gets what was accepted.
    if (TakeValues()) {
        CWyvPropertySheet::accept();
    }
}

void CAssemblyOptionsPropertySheet::OnLoad() {
    const std::optional<FileDialogChoice> choice =
        files_.Run(AssemblySetupFileRequest(FileDialogRequest::open));
    if (!choice) {
        return;
    }
    const platform::Result<CAssemblySettings> loaded = ReadAssemblySetupFile(choice->path);
    if (!loaded) {
        ReportError(loaded.reason());
        return;
    }
    // Only the sheet's values are shown; what it does not show stays as it was.
    CAssemblySettings shown = values_;
    CopyAssemblySetupValues(loaded.value(), shown);
    // values_ is not assigned here. The loaded values pass the usual checks when OK or Save takes
    // them from the edits, and text typed earlier is overwritten.
    contig_->ShowValues(shown);
    alignment_->ShowValues(shown);
    description_->setText(FromAnsi(shown.m_description));
}

void CAssemblyOptionsPropertySheet::OnSaveToFile() {
    // Values are checked before the file dialog opens, so a refused one never leads to a file
    // being chosen. Once taken they stay in values_, even if the file dialog is then cancelled.
    if (!TakeValues()) {
        return;
    }
    const std::optional<FileDialogChoice> choice =
        files_.Run(AssemblySetupFileRequest(FileDialogRequest::save));
    if (!choice) {
        return;
    }
    const platform::Status written =
        WriteAssemblySetupFile(choice->path, AssemblySetupFileBlock(values_, application_));
    if (!written) {
        ReportError(written.reason());
    }
}

void CAssemblyOptionsPropertySheet::ReportError(const std::string& text) {
    platform::MessageBoxType type;
    type.icon = platform::MessageIcon::Exclamation;
    MessageBox(text, std::nullopt, type);
}

FileDialogRequest AssemblySetupFileRequest(FileDialogRequest::Mode mode) {
    FileDialogRequest request;
    request.mode = mode;
    request.filter = kAssemblySetupFilter;
    request.entries = SplitFileDialogFilter(request.filter);
    request.defaultSuffixes = {kAssemblySetupExtension, ""};
    // The mode decides the checks: opening needs an existing file, while saving asks before
    // replacing one and does not return a read-only one.
    request.fileMustExist = mode == FileDialogRequest::open;
    request.overwritePrompt = mode == FileDialogRequest::save;
    request.noReadOnlyReturn = mode == FileDialogRequest::save;
    return request;
}

}  // namespace explorer
