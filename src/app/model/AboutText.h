#pragma once

// The first line of the About box: the program's name with its product version and build date.

#include <string>
#include <string_view>

namespace app {

// The version shown when the program carries none, and the date with it.
inline constexpr const char* kAboutDefaultVersion = "1.0";
inline constexpr const char* kAboutDefaultDate = "January 1 1999";

// The product version as the box shows it: without blanks, each comma a point ("3, 0, 0, 0"
// gives "3.0.0.0").
std::string AboutVersionText(std::string_view productVersion);

// `format` holds one "%s" (the label's "Tarnwickglade %s"), which becomes the version, " (",
// the date and ")". An empty version or date takes the default. A format without "%s" is shown
// as it stands.
std::string FormatAboutLine(std::string_view format, std::string_view productVersion,
                            std::string_view buildDate);

}  // namespace app
