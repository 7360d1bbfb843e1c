/*
 * Reads the edit through TakeWholeNumber and writes the caller's value only on success; a refusal
 * shows its reason first, then selects the whole text so that typing replaces it.
 */
#include "seqdialogs/DialogNumberEdit.h"

#include <QLineEdit>

#include "uikit/WyvDialog.h"

using uikit::CWyvDialog;

namespace seqdialogs {

bool TakeNumberEdit(CWyvDialog& dialog, QLineEdit& edit, const WholeNumberField& field,
                    std::int64_t& value) {
    const auto taken = TakeWholeNumber(field, edit.text().toStdString());
    if (!taken) {
        dialog.MessageBox(taken.reason(), std::nullopt,
                          {platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
        edit.setFocus();
        edit.selectAll();
        return false;
    }
    value = taken.value();
    return true;
}

}  // namespace seqdialogs
