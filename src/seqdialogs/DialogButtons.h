#pragma once

// The buttons that end the dialogs: OK and Cancel of a small dialog, wired to accept and reject
// it, and the column of a dialog over a setup file, whose Load and Save stand above them.

#include <QString>
#include <Qt>
#include <functional>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QVBoxLayout;

namespace seqdialogs {

// The two buttons, owned by the dialog, laid out in the orientation; the caller places them.
QDialogButtonBox* OkCancelButtons(QDialog& dialog, Qt::Orientation orientation);

// The buttons of a setup file's column.
struct SetupFileButtons {
    QPushButton* load = nullptr;
    QPushButton* save = nullptr;
    QPushButton* ok = nullptr;
};
// Ends the column with a stretch and four buttons owned by the dialog: Load (`loadText`) and
// "&Save to File...", which call `load` and `save`, then OK, the default button, which accepts
// the dialog, and Cancel, which rejects it.
SetupFileButtons AddSetupFileButtons(QDialog& dialog, QVBoxLayout& column, const QString& loadText,
                                     const std::function<void()>& load,
                                     const std::function<void()>& save);

}  // namespace seqdialogs
