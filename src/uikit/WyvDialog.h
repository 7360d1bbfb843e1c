#pragma once

// The kit's dialog base: every dialog of the kit derives from it, and through the program's own
// base every dialog of the program. It knows the number of the dialog's layout (which also
// names it for help), runs modally with the program's end codes, and shows message boxes it
// owns.

#include <QDialog>
#include <optional>
#include <string_view>

#include "platform/MessageBoxType.h"

namespace uikit {

class CWyvDialog : public QDialog {
public:
    // End codes of DoModal besides those a dialog passes to done().
    static constexpr int IdOk = 1;
    static constexpr int IdCancel = 2;

    CWyvDialog(int templateId, QWidget* parent);

    int TemplateId() const { return templateId_; }

    // Runs the dialog modally: IdOk when it was accepted, IdCancel when it was rejected, else
    // the code given to done().
    virtual int DoModal();

    // A message box owned by this dialog; a missing caption is the application's name.
    platform::MessageAnswer MessageBox(std::string_view text,
                                       std::optional<std::string_view> caption,
                                       platform::MessageBoxType type);

private:
    int templateId_;
};

}  // namespace uikit
