/*
 * Runs a dialog modally with the kit's end codes and opens message boxes owned by that dialog.
 */
#include "uikit/WyvDialog.h"

#include "uikit/WyvMessages.h"

namespace uikit {

CWyvDialog::CWyvDialog(int templateId, QWidget* parent)
    : QDialog(parent), templateId_(templateId) {}

int CWyvDialog::DoModal() {
    // Qt's Rejected is 0 and comes back as 2, so a dialog ended with done(2) looks cancelled too.
    const int code = exec();
    if (code == QDialog::Accepted) {
        return IdOk;
    }
    return code == QDialog::Rejected ? IdCancel : code;
}

platform::MessageAnswer CWyvDialog::MessageBox(std::string_view text,
                                               std::optional<std::string_view> caption,
                                               platform::MessageBoxType type) {
    return WyvMessageBoxEx(this, text, caption, type);
}

}  // namespace uikit
