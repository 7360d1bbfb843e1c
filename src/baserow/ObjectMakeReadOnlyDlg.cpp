/*
 * Asks a yes/no question with a box that makes the object read-only, and returns both answers
 * together. AskAssemblyQuestion runs the dialog modally, gives the focus back to a window of the
 * program and then reads the result. The box and the Yes button are tied together, so a checked
 * box leaves only a refusal.
 */
#include "baserow/ObjectMakeReadOnlyDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QStyle>

using uikit::CWyvDialog;

namespace baserow {

namespace {

// The width of the question's text, in pixels.
constexpr int kQuestionWidth = 360;
// AskAssemblyQuestion compares the caller's word with this one and the box's text shows it, so a
// change here affects both; any other word reads as "fragment".
constexpr const char* kContigWord = "contig";

QString MakeReadOnlyText(bool objectIsContig) {
    return QStringLiteral("Make %1 read-only")
        .arg(objectIsContig ? QString::fromLatin1(kContigWord) : QStringLiteral("fragment"));
}

}  // namespace

CObjectMakeReadOnlyDlg::CObjectMakeReadOnlyDlg(bool objectIsContig, const std::string& question,
                                               QWidget* parent)
    : CWyvDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Warning"));
    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize));
    m_question = new QLabel(QString::fromStdString(question), this);
    m_question->setWordWrap(true);
    m_question->setFixedWidth(kQuestionWidth);
    m_read_only = new QCheckBox(MakeReadOnlyText(objectIsContig), this);
    m_yes = new QPushButton(QStringLiteral("&Yes"), this);
    m_no = new QPushButton(QStringLiteral("&No"), this);
    m_yes->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(m_question, 0, 1);
    layout->addWidget(m_read_only, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    layout->addLayout(buttons, 2, 0, 1, 2);

    // Keeps a copy of the box's state for GetMakeReadOnly and disables Yes while it is checked, so
    // accepting by that button and locking cannot be combined.
    connect(m_read_only, &QCheckBox::toggled, this, [this](bool checked) {
        m_make_read_only = checked;
        m_yes->setEnabled(!checked);
    });
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
}

AssemblyAnswer AskAssemblyQuestion(QWidget* parent, const std::string& question,
                                   const std::string& objectWord) {
    // The window the user worked in comes back in front, with the focus where it was: the one
    // in front before the question, or else the one the question belongs to.
    QPointer<QWidget> active = QApplication::activeWindow();
    CObjectMakeReadOnlyDlg dialog(objectWord == kContigWord, question, parent);
    const bool yes = dialog.DoModal() == CWyvDialog::IdOk;
    // The QPointer turns null if the window was destroyed while the question was open. A destroyed
    // or hidden window is replaced by the parent's top-level window; with no parent either, a
    // destroyed one leaves nothing to activate.
    if ((active.isNull() || !active->isVisible()) && parent != nullptr) {
        active = parent->window();
    }
    if (!active.isNull()) {
        active->activateWindow();
    }
    return {yes, dialog.GetMakeReadOnly()};
}

}  // namespace baserow
