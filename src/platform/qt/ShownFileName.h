#pragma once

// A name from the file system (its UTF-8 bytes) as a window shows it: every character the name
// holds, those the program's text has no byte for included, so that two names the program's
// text writes alike ("?" for each letter it lacks) look as different as they are. A name shown
// this way is never turned back into a path: the path the program keeps beside it finds the
// file.

#include <QString>
#include <string_view>

namespace platform::qt {

// The name composed (an accent written after its letter joins it), as text is shown.
QString ShownFileName(std::string_view name);

}  // namespace platform::qt
