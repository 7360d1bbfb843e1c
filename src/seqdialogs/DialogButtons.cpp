#include "seqdialogs/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>

namespace seqdialogs {

QDialogButtonBox* OkCancelButtons(QDialog& dialog, Qt::Orientation orientation) {
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, orientation, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

}  // namespace seqdialogs
