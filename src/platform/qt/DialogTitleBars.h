#pragma once

// The title bars of the program's dialogs: a dialog (a message box, a file or print dialog, a
// dialog of the program's own) shows its title and a close button, without the minimise and
// maximise buttons a main window has. A dialog that chose its title-bar buttons itself keeps
// them.

#include <QObject>

namespace platform::qt {

class DialogTitleBars final : public QObject {
public:
    // Watches every dialog of the application from now on, as long as this object lives.
    DialogTitleBars();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform::qt
