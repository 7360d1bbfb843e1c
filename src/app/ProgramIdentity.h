#pragma once

// The program's identity towards Qt and the desktop: the organisation and application names
// (which the desktop entry and the window manager's class of its windows carry) and its window
// icon. It gives Qt no display name: the desktop would add one to every window title, and the
// program's frames name the program themselves ("Tarnwickglade - [read]").

namespace app {

void SetProgramIdentity();

}  // namespace app
