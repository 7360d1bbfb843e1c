#pragma once

// The active window of the program and modal message boxes owned by a window.

#include <QString>

#include "platform/MessageBoxType.h"

class QWidget;

namespace platform::qt {

// The active window of the program (a dialog or message box included), or null.
QWidget* ActiveWindow();
// The top-level frame of the active window: the outermost window it belongs to (the frame under
// a dialog, the dialog's frame under a message box), or null when no window of the program is
// active.
QWidget* ActiveTopFrame();

// Shows a modal message box owned by `owner` (none when null) with the text, caption and type,
// and returns the button pressed. Closing the box without a button answers Cancel when the box
// has one, else the box's only or last button (OK, No).
MessageAnswer ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                             MessageBoxType type);

}  // namespace platform::qt
