#include "app/ProgramIdentity.h"

#include <QApplication>

#include "resources/ProgramImages.h"

namespace app {

void SetProgramIdentity() {
    QApplication::setOrganizationName(QStringLiteral("Orrinvale"));
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    // Desktops match the program's windows to its desktop entry, which names its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));
    QApplication::setWindowIcon(resources::ProgramIcon());
}

}  // namespace app
