/*
 * Turns each page of a print into one step of the step dialog it holds, and hands that dialog's
 * answer back.
 */
#include "platform/qt/draw/PrintProgressDialog.h"

namespace platform {

PrintProgressDialog::PrintProgressDialog(QWidget* parent, std::chrono::milliseconds showAfter)
    : steps_(parent, QStringLiteral("Printing"), showAfter) {}

bool PrintProgressDialog::BeforePage(int page, int done, int count) {
    // With a count of 0 the text leaves the total out.
    return steps_.BeforeStep(count > 0
                                 ? QStringLiteral("Printing page %1 of %2").arg(page).arg(count)
                                 : QStringLiteral("Printing page %1").arg(page),
                             done, count);
}

}  // namespace platform
