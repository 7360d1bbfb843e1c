/*
 * Asks which kind of raw sequence unrecognised data is to be read as, and hands the answer back as
 * a RawKind or nothing. The constructor builds the widgets for a file or for the clipboard, the
 * first show applies a preset choice, and UpdateChoice then carries the state of the radio buttons
 * into m_nChoice and the import button. A preset has to be in place before the dialog is first
 * shown, because later shows skip that step.
 */
#include "uikit/RawQueryDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/AnsiText.h"

using platform::qt::FromAnsi;

namespace uikit {

CRawQueryDlg::CRawQueryDlg(std::optional<std::string> fileName, QWidget* parent)
    : CWyvDialog(fileName ? FileTemplateId : ClipboardTemplateId, parent),
      m_strFileName(fileName.value_or(std::string())) {
    const bool named = fileName.has_value();
    setWindowTitle(named ? QStringLiteral("Import") : QStringLiteral("Clipboard"));

    auto* column = new QVBoxLayout(this);
    if (named) {
        column->addWidget(new QLabel(QStringLiteral("Unexpected kind of data file: "), this));
        file_ = new QLabel(FromAnsi(m_strFileName), this);
        file_->setObjectName(QStringLiteral("fileName"));
        // Plain text shows a file name such as a<b>c.seq as it is; left to detect the format, the
        // label could take it for markup.
        file_->setTextFormat(Qt::PlainText);
        column->addWidget(file_);
        column->addWidget(
            new QLabel(QStringLiteral("Would you like to import this file as raw?"), this));
    } else {
        column->addWidget(new QLabel(QStringLiteral("Unexpected kind of Clipboard data.\nWould "
                                                    "you like to import this data as raw?"),
                                     this));
    }

    auto* group = new QGroupBox(QStringLiteral("Select type"), this);
    auto* groupLayout = new QVBoxLayout(group);
    nucleotide_ = new QRadioButton(QStringLiteral("Import as DNA/RNA raw sequence"), group);
    nucleotide_->setObjectName(QStringLiteral("nucleotide"));
    protein_ = new QRadioButton(QStringLiteral("Import as protein raw sequence"), group);
    protein_->setObjectName(QStringLiteral("protein"));
    groupLayout->addWidget(nucleotide_);
    groupLayout->addWidget(protein_);
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(nucleotide_);
    kinds->addButton(protein_);
    column->addWidget(group);

    ok_ = new QPushButton(named ? QStringLiteral("Import") : QStringLiteral("&Import"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    auto* cancel =
        new QPushButton(named ? QStringLiteral("Cancel") : QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    QObject::connect(ok_, &QPushButton::clicked, this, &CRawQueryDlg::accept);
    QObject::connect(cancel, &QPushButton::clicked, this, &CRawQueryDlg::reject);
    // clicked comes from the user and not from setChecked, which is why showEvent calls
    // UpdateChoice itself after ticking a preset button.
    QObject::connect(nucleotide_, &QRadioButton::clicked, this, [this] { UpdateChoice(); });
    QObject::connect(protein_, &QRadioButton::clicked, this, [this] { UpdateChoice(); });
    ok_->setEnabled(false);
}

void CRawQueryDlg::showEvent(QShowEvent* event) {
    if (!initialised_) {
        initialised_ = true;
        if (file_ != nullptr) {
            file_->setText(FromAnsi(m_strFileName));
        }
        // With m_nChoice 2, both buttons are disabled, protein_ is ticked, and the UpdateChoice
        // below enables the import button and writes 2 back. With 0 both buttons stay free and
        // unticked.
        if (m_nChoice == 1 || m_nChoice == 2) {
            // A preset choice is the only one.
            nucleotide_->setEnabled(false);
            protein_->setEnabled(false);
            (m_nChoice == 1 ? nucleotide_ : protein_)->setChecked(true);
        }
        UpdateChoice();
    }
    CWyvDialog::showEvent(event);
}

// With neither button ticked m_nChoice keeps its value; the disabled import button is what stops
// accept from passing it on.
void CRawQueryDlg::UpdateChoice() {
    ok_->setEnabled(nucleotide_->isChecked() || protein_->isChecked());
    if (nucleotide_->isChecked()) {
        m_nChoice = 1;
    } else if (protein_->isChecked()) {
        m_nChoice = 2;
    }
}

void CRawQueryDlg::accept() {
    // Only with a kind chosen, and the choice is the button the user sees selected.
    UpdateChoice();
    if (!ok_->isEnabled()) {
        return;
    }
    CWyvDialog::accept();
}

std::optional<RawKind> WyvAskRawImport(std::optional<std::string> fileName, QWidget* parent,
                                       std::optional<RawKind> only) {
    CRawQueryDlg dialog(std::move(fileName), parent);
    // RawKind::None counts as no limit, so both kinds stay on offer.
    if (only && *only != RawKind::None) {
        dialog.LimitTo(*only);
    }
    // The kind is read only after IdOk, since a cancelled dialog may already hold a ticked choice
    // in m_nChoice.
    if (dialog.DoModal() != CWyvDialog::IdOk) {
        return std::nullopt;
    }
    return dialog.Choice();
}

}  // namespace uikit
