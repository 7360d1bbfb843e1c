#pragma once

// Takes the whole number of a dialog's edit as the dialog closes: a text that is no number of
// the field's kind, or one outside its range, is refused with its message in a box the dialog
// owns, and the edit gets the focus with its text selected.

#include <cstdint>

#include "seqdialogs/model/DialogFields.h"

namespace uikit {
class CWyvDialog;
}  // namespace uikit
class QLineEdit;

namespace seqdialogs {

// The number, or false after the refusal.
bool TakeNumberEdit(uikit::CWyvDialog& dialog, QLineEdit& edit, const WholeNumberField& field,
                    std::int64_t& value);

}  // namespace seqdialogs
