#pragma once

// The OK and Cancel buttons of a small dialog, wired to accept and reject it.

#include <Qt>

class QDialog;
class QDialogButtonBox;

namespace seqdialogs {

// The two buttons, owned by the dialog, laid out in the orientation; the caller places them.
QDialogButtonBox* OkCancelButtons(QDialog& dialog, Qt::Orientation orientation);

}  // namespace seqdialogs
