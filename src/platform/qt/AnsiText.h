#pragma once

// The one crossing between the program's text (std::string holding Windows-1252 bytes) and Qt's
// QString. Every byte has a character and comes back unchanged (the five bytes Windows-1252
// leaves undefined stand for the control characters of the same number); a character that has
// no byte becomes "?".

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace platform::qt {

QString FromAnsi(std::string_view text);
std::string ToAnsi(QStringView text);

}  // namespace platform::qt
