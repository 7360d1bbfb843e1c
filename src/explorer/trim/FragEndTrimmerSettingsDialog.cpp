/*
 * Builds a form from a table of lines and pieces and moves values between its widgets and a copy
 * of the settings. The constructor, SetSettings and TakeFields walk the same EndTrimLines table: a
 * check or edit piece finds its widget by control id and its settings field by member pointer. OK
 * and saving first take the fields into a temporary copy, so a refused value leaves m_settings
 * untouched. SetSettings replaces both m_settings and what the fields show, and a successful load
 * goes through it.
 */
#include "explorer/trim/FragEndTrimmerSettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <string>

#include "explorer/model/TrimSettingsForms.h"
#include "explorer/trim/SetupFiles.h"
#include "platform/qt/AnsiText.h"
#include "uikit/model/FileDialog.h"

using app::CTWDialog;

using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;

namespace explorer {

namespace {

// Pairs of a shown text and its pattern, separated by single bars and closed by a double one.
constexpr char kEndSetupFilter[] =
    "Fragment Ends Trimmer Setup Files (*.esf)|*.esf|All Files (*.*)|*.*||";
constexpr char kEndSetupSuffix[] = "esf";
constexpr int kEditWidthChars = 6;

}  // namespace

CFragEndTrimmerSettingsDialog::CFragEndTrimmerSettingsDialog(const app::TopFrames& frames,
                                                             FileDialogService& files,
                                                             QWidget* parent)
    : CTWDialog(kTemplateId, frames, parent), m_files(files) {
    setWindowTitle(QStringLiteral("Fragment Ends Trimming Settings"));
    auto* column = new QVBoxLayout(this);
    // Kept in the order of EndTrimGroups, because a line names its group by index.
    std::vector<QVBoxLayout*> groups;
    for (const char* title : EndTrimGroups()) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        groups.push_back(new QVBoxLayout(box));
        column->addWidget(box);
    }
    for (const EndTrimLine& line : EndTrimLines()) {
        // Created without a parent; addLayout below hands the row to its group's layout, which
        // then owns it.
        auto* row = new QHBoxLayout;
        for (const EndTrimPiece& piece : line.pieces) {
            switch (piece.kind) {
                case EndTrimPiece::Kind::check: {
                    auto* check = new QCheckBox(QString::fromLatin1(piece.text), this);
                    // The decimal control id is the object name, so the widget can also be found
                    // by name; the map entry is what SetSettings and TakeFields rely on.
                    check->setObjectName(QString::number(piece.controlId));
                    m_checks[piece.controlId] = check;
                    row->addWidget(check);
                    break;
                }
                case EndTrimPiece::Kind::edit: {
                    auto* edit = new QLineEdit(this);
                    edit->setObjectName(QString::number(piece.controlId));
                    // Room for 6 characters plus 2 spare, so at most 8 average character widths.
                    edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() *
                                          (kEditWidthChars + 2));
                    m_edits[piece.controlId] = edit;
                    row->addWidget(edit);
                    break;
                }
                case EndTrimPiece::Kind::label:
                    row->addWidget(new QLabel(QString::fromLatin1(piece.text), this));
                    break;
            }
        }
        // The stretch takes the spare width and keeps the pieces together at the left.
        row->addStretch(1);
        // The group value must be a valid index into the titles of EndTrimGroups.
        groups[static_cast<std::size_t>(line.group)]->addLayout(row);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Buttons with the action role trigger neither accepted nor rejected, so the dialog stays open
    // and their clicks are connected separately below.
    QPushButton* load =
        buttons->addButton(QStringLiteral("&Load from File ..."), QDialogButtonBox::ActionRole);
    QPushButton* save =
        buttons->addButton(QStringLiteral("&Save to File..."), QDialogButtonBox::ActionRole);
    load->setObjectName(QStringLiteral("1038"));
    save->setObjectName(QStringLiteral("1039"));
    connect(load, &QPushButton::clicked, this, [this] { LoadFromFile(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveToFile(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CFragEndTrimmerSettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFragEndTrimmerSettingsDialog::reject);
    column->addWidget(buttons);
}

QCheckBox* CFragEndTrimmerSettingsDialog::Check(int controlId) const {
    // A lookup with find answers null for an unknown id and adds no empty entry to the map.
    const auto it = m_checks.find(controlId);
    return it == m_checks.end() ? nullptr : it->second;
}

QLineEdit* CFragEndTrimmerSettingsDialog::Edit(int controlId) const {
    const auto it = m_edits.find(controlId);
    return it == m_edits.end() ? nullptr : it->second;
}

void CFragEndTrimmerSettingsDialog::SetSettings(const CFragEndTimSettings& settings) {
    // The whole record is kept, so values that no piece shows survive until accept copies them on.
    m_settings = settings;
    for (const EndTrimLine& line : EndTrimLines()) {
        for (const EndTrimPiece& piece : line.pieces) {
            if (piece.kind == EndTrimPiece::Kind::check) {
                m_checks[piece.controlId]->setChecked(settings.*piece.member != 0);
            } else if (piece.kind == EndTrimPiece::Kind::edit) {
                m_edits[piece.controlId]->setText(QString::number(settings.*piece.member));
            }
        }
    }
}

bool CFragEndTrimmerSettingsDialog::TakeFields(CFragEndTimSettings& settings) {
    // Fields are taken in table order up to the first refused one. On false `settings` may already
    // hold the earlier values, which is why callers pass a temporary copy.
    for (const EndTrimLine& line : EndTrimLines()) {
        for (const EndTrimPiece& piece : line.pieces) {
            if (piece.kind == EndTrimPiece::Kind::check) {
                // Any nonzero value shows as checked but is taken back as 1, so a stored 5 becomes
                // 1 after OK.
                settings.*piece.member = m_checks[piece.controlId]->isChecked() ? 1 : 0;
                continue;
            }
            if (piece.kind != EndTrimPiece::Kind::edit) {
                continue;
            }
            QLineEdit* edit = m_edits[piece.controlId];
            const platform::Result<std::int32_t> value =
                TakeEndTrimValue(piece, edit->text().toStdString());
            if (!value) {
                MessageBox(value.reason(), std::nullopt, {});
                // Focus and selection go to the refused edit, so typing replaces its text at once.
                edit->setFocus();
                edit->selectAll();
                return false;
            }
            settings.*piece.member = value.value();
        }
    }
    return true;
}

void CFragEndTrimmerSettingsDialog::accept() {
    CFragEndTimSettings taken(m_settings);
    if (!TakeFields(taken)) {
        // Returning without the base class's accept is what keeps the dialog open.
        return;
    }
    m_settings = taken;
    CTWDialog::accept();
}

void CFragEndTrimmerSettingsDialog::LoadFromFile() {
    const std::optional<FileDialogChoice> choice =
        m_files.Run(SetupFileRequest(FileDialogRequest::open, kEndSetupFilter, kEndSetupSuffix));
    if (!choice) {
        return;
    }
    // Reading goes into a copy, so a read that fails partway changes neither m_settings nor the
    // fields.
    CFragEndTimSettings loaded(m_settings);
    // A file that does not open or is no setup file leaves the fields as they are.
    if (RunSetupFileAction(*this, "read from", choice->path,
                           [&] { loaded.ReadFile(choice->path); })) {
        SetSettings(loaded);
    }
}

void CFragEndTrimmerSettingsDialog::SaveToFile() {
    CFragEndTimSettings taken(m_settings);
    // The fields are checked before a file is asked for, so a refused value never reaches the file
    // dialog.
    if (!TakeFields(taken)) {
        return;
    }
    const std::optional<FileDialogChoice> choice =
        m_files.Run(SetupFileRequest(FileDialogRequest::save, kEndSetupFilter, kEndSetupSuffix));
    if (!choice) {
        return;
    }
    // The file gets what the fields show now; m_settings stays as it was, and only OK takes these
    // values over.
    RunSetupFileAction(*this, "written to", choice->path, [&] { taken.WriteFile(choice->path); });
}

}  // namespace explorer
