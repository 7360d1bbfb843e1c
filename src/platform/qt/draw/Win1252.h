#pragma once

// Windows-1252 text to QString and back, for the drawing backends' Qt boundary. Characters
// that Windows-1252 cannot hold become '?'.

#include <QString>
#include <string>
#include <string_view>

namespace platform::qtdraw {

QString FromWin1252(std::string_view text);
std::string ToWin1252(const QString& text);

}  // namespace platform::qtdraw
