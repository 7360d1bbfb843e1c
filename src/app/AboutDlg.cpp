/*
 * Fills the About box in its constructor, with the icon and the three text labels side by side
 * above the OK button. The version and date arrive as macros, and the build stops with an error
 * when the version is not defined.
 */
#include "app/AboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "app/model/AboutText.h"
#include "platform/qt/AnsiText.h"

#ifndef QV_PRODUCT_VERSION
#error "the build defines QV_PRODUCT_VERSION and QV_BUILD_DATE for the About box"
#endif

namespace app {

ProgramVersion ProgramVersion::Current() {
    return {QV_PRODUCT_VERSION, QV_BUILD_DATE};
}

CAboutDlg::CAboutDlg(const TopFrames& frames, const ProgramVersion& version, QWidget* parent)
    : CTWDialog(kTemplateId, frames, parent) {
    setWindowTitle(QStringLiteral("About Tarnwickglade"));
    auto* icon = new QLabel(this);
    // windowIcon() is null when the application has set none; the style's computer icon then
    // stands in.
    const QIcon programIcon = QApplication::windowIcon().isNull()
                                  ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                  : QApplication::windowIcon();
    icon->setPixmap(programIcon.pixmap(32, 32));
    firstLine_ = new QLabel(this);
    // findChild reaches this label by the object name, whatever version its text shows.
    firstLine_->setObjectName(QStringLiteral("1097"));
    firstLine_->setText(platform::qt::FromAnsi(
        FormatAboutLine(kFirstLineFormat, version.productVersion, version.buildDate)));
    auto* suite = new QLabel(QStringLiteral("(a component of Orrinvale Suite 6.0)"), this);
    auto* notice =
        new QLabel(QStringLiteral("Assembly and editing of DNA sequencing projects."), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // The two inner layouts start without a parent and pass to the dialog through addLayout.
    // Stretch 1 gives spare width to the texts, while 0 leaves the icon out of it.
    auto* texts = new QVBoxLayout;
    texts->addWidget(firstLine_);
    texts->addWidget(suite);
    texts->addWidget(notice);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

}  // namespace app
