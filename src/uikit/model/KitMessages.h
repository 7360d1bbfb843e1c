#pragma once

// How the kit's window-free code shows a message to the user: the window side implements it
// with a message box owned by the active top-level frame; tests record the texts.

#include <string>

namespace uikit {

class WyvMessageSink {
public:
    virtual ~WyvMessageSink() = default;
    // Shows the text (Windows-1252 bytes) with an OK button and the warning icon.
    virtual void ShowWarning(const std::string& text) = 0;
};

}  // namespace uikit
