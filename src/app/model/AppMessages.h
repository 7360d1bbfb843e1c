#pragma once

// How the shell's window-free code tells the user something: the window side shows the text in
// the program's message box (OK button, warning icon); tests record the texts.

#include <string>

namespace app {

class AppMessageSink {
public:
    virtual ~AppMessageSink() = default;
    // Shows the text (Windows-1252 bytes).
    virtual void ShowWarning(const std::string& text) = 0;
};

}  // namespace app
