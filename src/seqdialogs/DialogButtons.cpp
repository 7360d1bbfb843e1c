/*
 * Builds the closing buttons that the dialogs share and wires them to the dialog's accept and
 * reject slots. Going through those virtual slots lets an accept override check the input first
 * and keep the dialog open.
 */
#include "seqdialogs/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace seqdialogs {

QDialogButtonBox* OkCancelButtons(QDialog& dialog, Qt::Orientation orientation) {
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, orientation, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

SetupFileButtons AddSetupFileButtons(QDialog& dialog, QVBoxLayout& column, const QString& loadText,
                                     const std::function<void()>& load,
                                     const std::function<void()>& save) {
    SetupFileButtons buttons;
    buttons.load = new QPushButton(loadText, &dialog);
    buttons.save = new QPushButton(QStringLiteral("&Save to File..."), &dialog);
    buttons.ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    buttons.ok->setDefault(true);
    // The callback is copied into the connection and called at each click, so it must not be
    // empty, and whatever it captures by reference must outlive the dialog. Neither Load nor Save
    // closes the dialog here.
    QObject::connect(buttons.load, &QPushButton::clicked, &dialog, load);
    QObject::connect(buttons.save, &QPushButton::clicked, &dialog, save);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // The stretch goes in first and takes the spare height, which pushes the four buttons to the
    // column's bottom.
    column.addStretch();
    column.addWidget(buttons.load);
    column.addWidget(buttons.save);
    column.addWidget(buttons.ok);
    column.addWidget(cancel);
    return buttons;
}

}  // namespace seqdialogs
