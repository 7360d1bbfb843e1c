#pragma once

// The one crossing between the program's text (std::string holding Windows-1252 bytes, the
// characters of platform/Windows1252.h) and Qt's QString. Every byte has a character and comes
// back unchanged (the five bytes Windows-1252 leaves undefined stand for the control characters
// of the same number); a character that has no byte becomes "?". Paths are no text: they cross
// as the file system's bytes (QFile::encodeName and decodeName).

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace platform::qt {

QString FromAnsi(std::string_view text);
std::string ToAnsi(QStringView text);

}  // namespace platform::qt
