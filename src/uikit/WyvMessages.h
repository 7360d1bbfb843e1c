#pragma once

// The kit's message boxes and window helpers. A kit message box is owned by the active
// top-level frame, so that it stays over the window the user works in, and a box of buttons
// that ask something gets the exclamation icon when its type names none.

#include <QString>
#include <optional>
#include <string_view>

#include "platform/MessageBoxType.h"

class QWidget;

namespace uikit {

// The active window of the program, or null.
QWidget* WyvGetActiveWindow();
// The top-level frame of the active window, or null when no window of the program is active.
QWidget* WyvGetActiveTopFrame();

// The type with the exclamation icon added when it names no icon and its buttons are OK,
// OK/Cancel, Yes/No/Cancel or Yes/No; Abort/Retry/Ignore and Retry/Cancel boxes stay without.
platform::MessageBoxType WyvAddDefaultIcon(platform::MessageBoxType type);

// The application's title, which captions the kit's message boxes that name no caption of
// their own. The application object sets it; until then it is Qt's application display name.
// It is kept apart from Qt's display name, which the desktop would add to every window title.
void WyvSetAppTitle(const QString& title);
QString WyvAppTitle();

// A message box with the text (Windows-1252) owned by the active top-level frame, or by no
// window when none is active, captioned with the application's title.
platform::MessageAnswer WyvMessageBox(std::string_view text, platform::MessageBoxType type = {});
// A message box owned by `owner` (null: none); a missing caption is the application's title.
// The default icon rule above applies.
platform::MessageAnswer WyvMessageBoxEx(QWidget* owner, std::string_view text,
                                        std::optional<std::string_view> caption,
                                        platform::MessageBoxType type);

// Sets the text of a label, button, group box, line edit or editable combo box only when it
// differs from the text shown; nothing for a null control.
void WyvSetDlgItemText(QWidget* control, const QString& text);
// The text such a control shows (empty for a null control or another kind).
QString WyvGetDlgItemText(const QWidget* control);

}  // namespace uikit
