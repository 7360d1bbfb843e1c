/*
 * Builds two pairs of radio buttons and turns them into the public members on OK. The constructor
 * checks the buttons from its arguments; after that a click on a destination only rewords the OK
 * button through ShowDestination(), and accept() alone reads the buttons back into m_nRange and
 * m_bToClipboard before it closes the dialog. The caller therefore finds the user's choices in the
 * members after an OK and the opening ones after a Cancel.
 */
#include "uikit/CameraDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "uikit/WyvMessages.h"

namespace uikit {

namespace {

// The caption of the OK button for the destination.
QString CopyCaption(bool toClipboard) {
    return toClipboard ? QStringLiteral("Copy") : QStringLiteral("Copy To...");
}

// The group box must have its layout before this is called, as the button goes into
// group.layout(). The object name lets findChild() reach the button.
QRadioButton* AddChoice(QGroupBox& group, QButtonGroup& buttons, const QString& text,
                        const QString& name) {
    auto* button = new QRadioButton(text, &group);  // owned by the group box
    button->setObjectName(name);
    group.layout()->addWidget(button);
    buttons.addButton(button);
    return button;
}

}  // namespace

CCameraDlg::CCameraDlg(bool hasSelection, int range, bool toClipboard, QWidget* parent,
                       int templateId)
    : CWyvDialog(templateId == -1 ? DefaultTemplateId : templateId, parent),
      m_bHasSelection(hasSelection),
      m_nRange(range),
      m_bToClipboard(toClipboard) {
    setWindowTitle(QStringLiteral("Camera"));

    auto* rangeBox = new QGroupBox(QStringLiteral("Range"), this);
    rangeBox->setLayout(new QVBoxLayout);
    // The button group makes the two choices exclude each other; the dialog owns it.
    auto* rangeButtons = new QButtonGroup(this);
    all_ = AddChoice(*rangeBox, *rangeButtons, QStringLiteral("&All"), QStringLiteral("all"));
    selection_ = AddChoice(*rangeBox, *rangeButtons, QStringLiteral("&Selection"),
                           QStringLiteral("selection"));

    auto* destinationBox = new QGroupBox(QStringLiteral("Copy To"), this);
    destinationBox->setLayout(new QVBoxLayout);
    auto* destinationButtons = new QButtonGroup(this);
    clipboard_ = AddChoice(*destinationBox, *destinationButtons, QStringLiteral("&Clipboard"),
                           QStringLiteral("clipboard"));
    file_ = AddChoice(*destinationBox, *destinationButtons, QStringLiteral("&File"),
                      QStringLiteral("file"));

    ok_ = new QPushButton(CopyCaption(true), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* choices = new QVBoxLayout;
    choices->addWidget(rangeBox);
    choices->addWidget(destinationBox);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(buttons);

    // The choices as given.
    selection_->setEnabled(m_bHasSelection);
    // "Selection" is disabled in this case, so a range of 1 passed in must not check it below.
    if (!m_bHasSelection) {
        m_nRange = 0;
    }
    (m_nRange != 0 ? selection_ : all_)->setChecked(true);
    (m_bToClipboard ? clipboard_ : file_)->setChecked(true);
    // setChecked() emits no clicked(), so the caption for the opening destination has to be set
    // here.
    WyvSetDlgItemText(ok_, CopyCaption(m_bToClipboard));

    // The choices are read when the user copies; until then the buttons only change the
    // caption, so that Cancel leaves the members as the dialog opened.
    connect(clipboard_, &QRadioButton::clicked, this, [this] { ShowDestination(true); });
    connect(file_, &QRadioButton::clicked, this, [this] { ShowDestination(false); });
    connect(ok_, &QPushButton::clicked, this, &CCameraDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CCameraDlg::reject);
}

void CCameraDlg::ShowDestination(bool toClipboard) {
    WyvSetDlgItemText(ok_, CopyCaption(toClipboard));
}

void CCameraDlg::accept() {
    // Any range but 0 checks "Selection" at the start and comes back as 1, so a 2 passed in reads
    // 1 after OK.
    m_nRange = selection_->isChecked() ? 1 : 0;
    m_bToClipboard = clipboard_->isChecked();
    // Comes last, so that the members are set by the time the dialog closes.
    CWyvDialog::accept();
}

}  // namespace uikit
